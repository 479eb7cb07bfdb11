#include "ui/standings/standings_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QScreen>

#include "catalog/season_catalog.h"
#include "platform/platform.h"
#include "season/season_caption.h"
#include "season/season_file.h"
#include "ui/seasons/open_season_dialog.h"
#include "ui/standings/chart_opener.h"
#include "ui/standings/command_buttons.h"
#include "ui/standings/editor_opener.h"
#include "ui/standings/entry_renamer.h"
#include "ui/standings/outlook_opener.h"
#include "ui/standings/publish_commands.h"
#include "ui/standings/season_commands.h"
#include "ui/standings/stage_selector.h"
#include "ui/standings/standings_board.h"
#include "ui/standings/standings_menu_bar.h"
#include "ui/standings/window_icon.h"
#include "ui/ui_setup.h"

StandingsWindow::StandingsWindow(season::Season& season, platform::Platform& platform,
                                 QWidget* parent, MenuBar menuBar)
    : QWidget(parent), s_(season), platform_(platform)
{
    setObjectName(QStringLiteral("Form1"));
    ui::setBackground(this, 255, 255, 192);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->resize(794, 575);
    // The components read the caption from the widget they are built on.
    connect(this, &QWidget::windowTitleChanged, client_, &QWidget::setWindowTitle);
    setWindowIcon(ui::standingsIcon());
    // The bold face resolved for the common script, like the regular one
    // in ui::setupApplication: Qt then reuses the stand-ins it found for
    // the missing family instead of looking them up again.
    (void)QFontMetrics(ui::sansSerif(true)).height();

    QWidget& client = *client_;
    stages_ = new StageSelector(s_, client);
    commands_ = new CommandButtons(s_, platform_, client);
    board_ = new StandingsBoard(s_, client);
    publish_ = new PublishCommands(s_, platform_, client);
    chartOpener_ = new ChartOpener(s_, platform_, client);
    renamer_ = new EntryRenamer(s_, platform_, client);
    outlookOpener_ = new OutlookOpener(s_, client);
    editorOpener_ = new EditorOpener(s_, platform_, client, *board_, *stages_);
    seasonCommands_ = new SeasonCommands(s_, platform_, client, *board_, *stages_);

    int barHeight = 0;
    if (menuBar == MenuBar::Shown) {
        resize(794, 575);
        menuBar_ = new StandingsMenuBar(*this, publish_->actions(), chartOpener_->action());
        barHeight = menuBar_->height();
        connect(menuBar_, &StandingsMenuBar::openSeasonRequested, this,
                &StandingsWindow::openSeasonList);
        connect(menuBar_, &StandingsMenuBar::exitRequested, commands_,
                &CommandButtons::exitProgram);
        connect(menuBar_, &StandingsMenuBar::aboutRequested, commands_, &CommandButtons::showAbout);
        connect(menuBar_, &StandingsMenuBar::pilotsRequested, stages_,
                [this] { stages_->chooseView(true); });
        connect(menuBar_, &StandingsMenuBar::teamsRequested, stages_,
                [this] { stages_->chooseView(false); });
        connect(stages_, &StageSelector::viewShown, menuBar_, &StandingsMenuBar::showView);
        connect(menuBar_, &StandingsMenuBar::newSeasonRequested, seasonCommands_,
                &SeasonCommands::newSeason);
        connect(menuBar_, &StandingsMenuBar::calendarRequested, seasonCommands_,
                &SeasonCommands::editCalendar);
        menuBar_->addViewAction(outlookOpener_->action());
    }
    client_->move(0, barHeight);
    ui::setFixedFrame(this, 794, 575 + barHeight);

    // Tab as the controls stand, left to right along the top row, then
    // along the bottom; the options were made before the list, inside the
    // frame, so the order is set here.
    const QList<QWidget*> tabOrder = stages_->tabStops() + commands_->tabStops();
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    board_->setMenuCommands(publish_->actions(), chartOpener_->action(), outlookOpener_->action());
    connect(stages_, &StageSelector::stageChosen, board_, &StandingsBoard::showStage);
    connect(stages_, &StageSelector::pilotsChosen, board_, &StandingsBoard::showPilots);
    connect(stages_, &StageSelector::teamsChosen, board_, &StandingsBoard::showTeams);
    connect(board_, &StandingsBoard::renameRequested, renamer_, &EntryRenamer::renameEntry);
    connect(renamer_, &EntryRenamer::renamed, board_, &StandingsBoard::rebuildBoard);
    connect(board_, &StandingsBoard::entryDoubleClicked, chartOpener_,
            [this](int entry) { chartOpener_->openChart(entry); });
    connect(board_, &StandingsBoard::standingsShown, chartOpener_, &ChartOpener::updateChart);
    connect(board_, &StandingsBoard::standingsShown, outlookOpener_, &OutlookOpener::updateOutlook);
    connect(board_, &StandingsBoard::standingsShown, this, &StandingsWindow::standingsShown);
    connect(commands_, &CommandButtons::resultsRequested, editorOpener_, &EditorOpener::openEditor);

    // Qt runs its gesture recognizers on every event of a widget inside
    // one that takes gestures, as the stage list's viewport takes the
    // touch pan. It gets it back once the window is built (start): the
    // events of filling the list skip the recognizers.
    stages_->setPanGestures(false);
}

StandingsWindow::~StandingsWindow() = default;

bool StandingsWindow::start(const QString& argument)
{
    s_.sezon_file = argument.isEmpty() ? season::kDefaultSuffix : argument;
    setWindowTitle(season::seasonCaption(s_.sezon_file));
    commands_->nameOtherSeason();
    s_.board_empty = true;
    s_.board_mode = season::BoardMode::Pilots;
    s_.grid_mode = season::GridMode::Places;
    // Centred on the screen when it first opens; once shown, the frame's
    // size is known and the whole window is centred.
    auto centre = [this] {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() -
                 QRect(QPoint(), frameGeometry().size()).center());
    };
    auto open = [this, centre] {
        centre();
        show();
        centre();
        stages_->setPanGestures(true);
    };

    const season::FileResult read = season::Read_from_file(s_, s_.sezon_file);
    if (!read.ok()) {
        open();
        platform_.warning(this, read.message());
        return false;
    }
    stages_->fillStages();
    open();
    return true;
}

void StandingsWindow::openEditor()
{
    editorOpener_->openEditor();
}

void StandingsWindow::openChart(int highlight)
{
    chartOpener_->openChart(highlight);
}

QString StandingsWindow::otherSeasonProgram() const
{
    return commands_->otherSeasonProgram();
}

void StandingsWindow::openSeasonList()
{
    OpenSeasonDialog dialog(catalog::listSeasons(season::applicationDirectory()), this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenSuffix().isEmpty()) return;
    commands_->openSeason(dialog.chosenSuffix());
}

void StandingsWindow::closeEvent(QCloseEvent* event)
{
    // The window has no close control; a close from the window manager
    // ends the program as Exit does (every change is already saved).
    event->accept();
    platform_.endProgram(0);
}
