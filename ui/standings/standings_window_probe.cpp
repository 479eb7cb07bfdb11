/*
 * Gives read access to the private widgets, menus and actions of a standings window, going through
 * the window to the component that owns each one. The getters read a pointer at the moment of the
 * call, so parts made on demand can be null first and set later. Board cells are not widgets: a
 * cell probe keeps just the view, a column and a row, and asks the view for text, colours and
 * place when called. It therefore follows changes of the board, and must not outlive the view.
 */
#include "ui/standings/standings_window_probe.h"

#include <QAccessible>

#include "ui/standings/board_view.h"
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
// Unlike menuBar(), this and the other menu and item getters read through the bar itself, so they
// need a window made with one.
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
// Calls the board's method where mnu_pop() reads its field, so this getter can have the side
// effect of making the menu.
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

namespace {

std::vector<BoardCellProbe> column(BoardView* view, int column)
{
    std::vector<BoardCellProbe> cells;
    // The bound is inclusive because row 0 stands for no row: with 3 built rows this gives 4
    // probes, and index 3 is board row 3. An empty board still gives one element.
    for (int row = 0; row <= view->rowCount(); ++row) cells.emplace_back(view, column, row);
    return cells;
}

}  // namespace

BoardView* StandingsWindowProbe::board() const
{
    return w_.board_->view_;
}
std::vector<BoardCellProbe> StandingsWindowProbe::Label_position_new() const
{
    return column(board(), BoardView::PositionNew);
}
std::vector<BoardCellProbe> StandingsWindowProbe::Label_names_new() const
{
    return column(board(), BoardView::NamesNew);
}
std::vector<BoardCellProbe> StandingsWindowProbe::Label_points_new() const
{
    return column(board(), BoardView::PointsNew);
}
std::vector<BoardCellProbe> StandingsWindowProbe::Label_position_old() const
{
    return column(board(), BoardView::PositionOld);
}
std::vector<BoardCellProbe> StandingsWindowProbe::Label_names_old() const
{
    return column(board(), BoardView::NamesOld);
}
std::vector<BoardCellProbe> StandingsWindowProbe::Label_points_old() const
{
    return column(board(), BoardView::PointsOld);
}

QString BoardCellProbe::text() const
{
    return view_->cell(column_, row_).text;
}
QColor BoardCellProbe::textColour() const
{
    return view_->cell(column_, row_).colour;
}
// Background, alignment and tooltip are asked for by column alone, so row 0 answers as the built
// rows do.
QColor BoardCellProbe::background() const
{
    return view_->background(column_);
}
Qt::Alignment BoardCellProbe::alignment() const
{
    return view_->alignment(column_);
}
QString BoardCellProbe::toolTip() const
{
    return view_->toolTipOf(column_);
}
QWidget* BoardCellProbe::widget() const
{
    return view_;
}
QRect BoardCellProbe::geometry() const
{
    return view_->cellRect(column_, row_);
}
// Only the corner is mapped, since moving between widgets shifts a rectangle without resizing it.
// `window` must be an ancestor of the view, as QWidget::mapTo requires.
QRect BoardCellProbe::rectIn(const QWidget* window) const
{
    return QRect(view_->mapTo(window, geometry().topLeft()), geometry().size());
}
// Stays in the view's coordinates, while visibleRegion() moves the same overlap to the cell's own.
// Being a bounding box, it can take in hidden pixels when the visible part is not a rectangle.
QRect BoardCellProbe::shown() const
{
    return view_->visibleRegion().intersected(geometry()).boundingRect();
}
// The row count is read afresh, so a probe for row 5 stops being built once the board shrinks to 4
// rows.
bool BoardCellProbe::isBuilt() const
{
    return row_ >= 1 && row_ <= view_->rowCount();
}
QString BoardCellProbe::objectName() const
{
    const QString name = view_->columnName(column_);
    return row_ == 0 ? name : name + u'_' + QString::number(row_);
}
QFont BoardCellProbe::font() const
{
    return view_->font();
}
QPalette BoardCellProbe::palette() const
{
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Window, background());
    palette.setColor(QPalette::WindowText, textColour());
    return palette;
}
QPoint BoardCellProbe::mapTo(const QWidget* parent, const QPoint& pos) const
{
    return view_->mapTo(parent, geometry().topLeft() + pos);
}
QPoint BoardCellProbe::mapToGlobal(const QPoint& pos) const
{
    return view_->mapToGlobal(geometry().topLeft() + pos);
}
QRegion BoardCellProbe::visibleRegion() const
{
    if (!isBuilt()) return QRegion();
    // Subtracting the cell's corner turns view coordinates into cell ones: for a cell at (40, 20),
    // visible pixels starting at (45, 20) give a region starting at (5, 0).
    return view_->visibleRegion().intersected(geometry()).translated(-geometry().topLeft());
}
bool BoardCellProbe::isVisible() const
{
    return isBuilt() && view_->isVisible();
}
bool BoardCellProbe::isVisibleTo(const QWidget* ancestor) const
{
    return isBuilt() && view_->isVisibleTo(ancestor);
}
QPixmap BoardCellProbe::grab() const
{
    return view_->grab(geometry());
}
QAccessibleInterface* BoardCellProbe::accessible() const
{
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(view_);
    if (!board || !isBuilt()) return nullptr;
    // Children are numbered row by row from the first built row: row 1, column 0 is child 0, and
    // row 2, column 0 is child kColumns. Row 0 is turned away above, as its index would be
    // negative.
    return board->child((row_ - 1) * BoardView::kColumns + column_);
}

// Const for the probe alone: it holds a reference, so the window's board does change. Cell probes
// taken earlier may then name rows no longer built.
void StandingsWindowProbe::rebuildBoard() const
{
    w_.board_->rebuildBoard();
}

ResultsEditor* StandingsWindowProbe::editor() const
{
    return w_.editorOpener_->editor_;
}
chart::ChartWindow* StandingsWindowProbe::chartWindow() const
{
    return w_.chartOpener_->chart_;
}
