// The places and teams views of the grid, and the team legend.
#include <QFontMetrics>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolTip>

#include "ui/editor/form2.h"

void Form2::Option1_Click() { showView(QStringLiteral("rez"), editor::kPlacesCaption); }

void Form2::Option2_Click() { showView(QStringLiteral("com"), editor::kTeamsCaption); }

// Switching reads the grid back first, so what was typed in the view left
// reaches the season data instead of being refilled away.
void Form2::showView(const QString& mode, const QString& caption)
{
    if (grid_present_)
        Read_from_tabl();
    s_.grid_mode = mode;
    Zapolnenie_tabl();
    setWindowTitle(caption);
}

void Form2::Zapolnenie_tabl()
{
    if (!grid_present_)
        return;
    const season::Matrix& shown = s_.grid_mode == QStringLiteral("rez") ? s_.rez_tabl : s_.com_tabl;
    const int pilots = built_rows_ - 1;
    for (int i = 1; i <= pilots; ++i) {
        for (int k = 1; k <= built_columns_; ++k)
            Text[k][i]->setText(editor::decimalText(shown[i][k]));
    }
}

// On a screen too narrow for the whole legend on one line it takes as
// many lines as it needs; a tip wider than the screen would be cut off.
void Form2::Frame1_MouseMove()
{
    const QString legend = editor::teamLegend(s_);
    const QScreen* screen = Option2->screen();
    // The tip's own margins and frame around the text.
    constexpr int kTipMargins = 24;
    const int room = screen ? screen->availableGeometry().width() - kTipMargins : 0;
    Option2->setToolTip(room > 0 ? editor::wrappedLegend(legend, QFontMetrics(QToolTip::font()),
                                                         room)
                                 : legend);
}
