// The places and teams views of the grid, and the team legend.
#include "ui/editor/grid_views.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QToolTip>

#include "editing/grid_rules.h"
#include "ui/ui_setup.h"

GridViews::GridViews(season::Season& season, QWidget& window) : QObject(&window), s_(season)
{
    frame_ = new QGroupBox(&window);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setGeometry(8, 530, 185, 33);
    ui::setEtchedFrame(frame_);
    ui::setBackground(frame_, 255, 224, 192);
    // The legend follows the pointer over the frame, with no button held.
    frame_->setMouseTracking(true);
    frame_->installEventFilter(this);

    places_ = new QRadioButton(QStringLiteral("Места"), frame_);
    places_->setObjectName(QStringLiteral("Option1"));
    places_->setGeometry(16, 11, 65, 17);
    places_->setToolTip(
        QStringLiteral("Места, занятые пилотами на всех Гран-при (0 - не участвовал)"));
    teams_ = new QRadioButton(QStringLiteral("Команды"), frame_);
    teams_->setObjectName(QStringLiteral("Option2"));
    teams_->setGeometry(96, 11, 81, 17);
    for (QRadioButton* option : {places_, teams_}) {
        option->setFont(ui::sansSerif(true));
        ui::setBackground(option, 255, 224, 192);
    }
    places_->setChecked(true);
    // `clicked` comes from the user (mouse or keyboard), never from code.
    connect(places_, &QRadioButton::clicked, this, [this] { showPlaces(); });
    connect(teams_, &QRadioButton::clicked, this, [this] { showTeams(); });
}

void GridViews::showPlaces()
{
    showView(season::GridMode::Places, editor::kPlacesCaption);
}

void GridViews::showTeams()
{
    showView(season::GridMode::Teams, editor::kTeamsCaption);
}

void GridViews::showView(season::GridMode mode, const QString& caption)
{
    emit leavingView();
    s_.grid_mode = mode;
    emit viewShown(caption);
}

// On a screen too narrow for the whole legend on one line it takes as
// many lines as it needs; a tip wider than the screen would be cut off.
void GridViews::updateTeamLegend()
{
    const QString legend = editor::teamLegend(s_);
    const QScreen* screen = teams_->screen();
    // The tip's own margins and frame around the text.
    constexpr int kTipMargins = 24;
    const int room = screen ? screen->availableGeometry().width() - kTipMargins : 0;
    const QFontMetrics metrics(QToolTip::font());
    const auto textWidth = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text);
    };
    teams_->setToolTip(room > 0 ? editor::wrappedLegend(legend, textWidth, room) : legend);
}

bool GridViews::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == frame_ && event->type() == QEvent::MouseMove) {
        // Over the option buttons the movement belongs to them.
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!frame_->childAt(move->position().toPoint())) updateTeamLegend();
    }
    return QObject::eventFilter(watched, event);
}
