// The places and teams views of the grid, and the team legend.
#include <QLineEdit>
#include <QRadioButton>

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

void Form2::Frame1_MouseMove() { Option2->setToolTip(editor::teamLegend(s_)); }
