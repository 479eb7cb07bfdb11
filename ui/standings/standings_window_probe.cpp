#include "ui/standings/standings_window_probe.h"

#include "ui/standings/chart_opener.h"
#include "ui/standings/command_buttons.h"
#include "ui/standings/editor_opener.h"
#include "ui/standings/publish_commands.h"
#include "ui/standings/stage_selector.h"
#include "ui/standings/standings_board.h"
#include "ui/standings/standings_menu_bar.h"
#include "ui/standings/standings_window.h"

QWidget* StandingsWindowProbe::clientArea() const
{
    return w_.client_;
}
QMenuBar* StandingsWindowProbe::menuBar() const
{
    return w_.menuBar_ ? w_.menuBar_->bar_ : nullptr;
}
StandingsMenuBar* StandingsWindowProbe::menuBarComponent() const
{
    return w_.menuBar_;
}
QMenu* StandingsWindowProbe::seasonMenu() const
{
    return w_.menuBar_->seasonMenu_;
}
QMenu* StandingsWindowProbe::tableMenu() const
{
    return w_.menuBar_->tableMenu_;
}
QMenu* StandingsWindowProbe::viewMenu() const
{
    return w_.menuBar_->viewMenu_;
}
QMenu* StandingsWindowProbe::helpMenu() const
{
    return w_.menuBar_->helpMenu_;
}
QAction* StandingsWindowProbe::newSeasonItem() const
{
    return w_.menuBar_->newSeason_;
}
QAction* StandingsWindowProbe::openSeasonItem() const
{
    return w_.menuBar_->openSeason_;
}
QAction* StandingsWindowProbe::calendarItem() const
{
    return w_.menuBar_->calendar_;
}
QAction* StandingsWindowProbe::exitItem() const
{
    return w_.menuBar_->exit_;
}
QAction* StandingsWindowProbe::pilotsItem() const
{
    return w_.menuBar_->pilots_;
}
QAction* StandingsWindowProbe::teamsItem() const
{
    return w_.menuBar_->teams_;
}
QAction* StandingsWindowProbe::aboutItem() const
{
    return w_.menuBar_->about_;
}
QGroupBox* StandingsWindowProbe::Frame1() const
{
    return w_.stages_->frame_;
}
QLabel* StandingsWindowProbe::Label4() const
{
    return w_.stages_->caption_;
}
QListWidget* StandingsWindowProbe::List1() const
{
    return w_.stages_->list_;
}
QRadioButton* StandingsWindowProbe::Option1() const
{
    return w_.stages_->pilots_;
}
QRadioButton* StandingsWindowProbe::Option2() const
{
    return w_.stages_->teams_;
}
QLabel* StandingsWindowProbe::Label1() const
{
    return w_.board_->headingNew_;
}
QLabel* StandingsWindowProbe::Label2() const
{
    return w_.board_->headingOld_;
}
QPushButton* StandingsWindowProbe::Rezults() const
{
    return w_.commands_->results_;
}
QPushButton* StandingsWindowProbe::Comm_sezon() const
{
    return w_.commands_->otherSeason_;
}
QPushButton* StandingsWindowProbe::Comm_about() const
{
    return w_.commands_->about_;
}
QPushButton* StandingsWindowProbe::Exit() const
{
    return w_.commands_->exit_;
}

QMenu* StandingsWindowProbe::mnu_pop() const
{
    return w_.board_->menu_;
}
QMenu* StandingsWindowProbe::popupMenu() const
{
    return w_.board_->popupMenu();
}
QAction* StandingsWindowProbe::mnu_rename_pil() const
{
    return w_.board_->renamePilot_;
}
QAction* StandingsWindowProbe::mnu_rename_com() const
{
    return w_.board_->renameTeam_;
}
QAction* StandingsWindowProbe::mnu_copy() const
{
    return w_.publish_->copy_;
}
QAction* StandingsWindowProbe::mnu_save() const
{
    return w_.publish_->save_;
}
QAction* StandingsWindowProbe::mnu_print() const
{
    return w_.publish_->print_;
}
QAction* StandingsWindowProbe::mnu_chart() const
{
    return w_.chartOpener_->action_;
}

const std::vector<QLabel*>& StandingsWindowProbe::Label_position_new() const
{
    return w_.board_->positionsNew_;
}
const std::vector<QLabel*>& StandingsWindowProbe::Label_names_new() const
{
    return w_.board_->namesNew_;
}
const std::vector<QLabel*>& StandingsWindowProbe::Label_points_new() const
{
    return w_.board_->pointsNew_;
}
const std::vector<QLabel*>& StandingsWindowProbe::Label_position_old() const
{
    return w_.board_->positionsOld_;
}
const std::vector<QLabel*>& StandingsWindowProbe::Label_names_old() const
{
    return w_.board_->namesOld_;
}
const std::vector<QLabel*>& StandingsWindowProbe::Label_points_old() const
{
    return w_.board_->pointsOld_;
}

void StandingsWindowProbe::rebuildBoard() const
{
    w_.board_->rebuildBoard();
}

Form2* StandingsWindowProbe::editor() const
{
    return w_.editorOpener_->editor_;
}
chart::ChartWindow* StandingsWindowProbe::chartWindow() const
{
    return w_.chartOpener_->chart_;
}
