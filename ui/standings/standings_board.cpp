#include "ui/standings/standings_board.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "engine/standings.h"
#include "report/board_rules.h"
#include "report/standings_table.h"
#include "ui/standings/board_view.h"
#include "ui/ui_setup.h"

namespace {

// The board region of the window: from row 1 down to just above the
// command buttons (top 536). Up to 25 rows fit; more scroll, a whole row
// at a time, so no row is ever shown cut.
constexpr int kBoardLeft = 72;
constexpr int kBoardTop = board::rowTop(1);
constexpr int kBoardWidth = 713 - kBoardLeft;
constexpr int kVisibleRows =
    (533 - kBoardTop + board::kRowStep - board::kRowHeight) / board::kRowStep;
constexpr int kBoardHeight = kVisibleRows * board::kRowStep;
static_assert(kVisibleRows == 25 && kBoardTop + kBoardHeight <= 533);
QLabel* makeHeading(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(ui::sansSerif(true));
    return label;
}

}  // namespace

StandingsBoard::StandingsBoard(season::Season& season, QWidget& window)
    : QObject(&window), s_(season), window_(window)
{
    buildHeadings();
    buildView();
}

void StandingsBoard::buildHeadings()
{
    headingNew_ =
        makeHeading(&window_, QStringLiteral("По новой системе:"), QRect(72, 57, 281, 17));
    headingNew_->setObjectName(QStringLiteral("Label1"));
    headingOld_ =
        makeHeading(&window_, QStringLiteral("По старой системе:"), QRect(416, 57, 297, 17));
    headingOld_->setObjectName(QStringLiteral("Label2"));
    headingNew_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    headingOld_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A right press on the headings opens the board's menu too.
    headingNew_->installEventFilter(this);
    headingOld_->installEventFilter(this);
}

void StandingsBoard::buildView()
{
    // The rows are painted on a canvas whose coordinates are the window's,
    // seen through a scroll area over the board region; the scroll bar
    // appears only when the rows do not fit.
    area_ = new QScrollArea(&window_);
    area_->setObjectName(QStringLiteral("board_area"));
    area_->setFrameShape(QFrame::NoFrame);
    // The board is read, never typed into: a click on a name leaves the
    // focus on the stage list, and Tab never stops on the board.
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setAutoFillBackground(false);
    area_->viewport()->setAutoFillBackground(false);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int barWidth = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                      area_->verticalScrollBar());
    area_->setGeometry(kBoardLeft, kBoardTop, kBoardWidth + barWidth, kBoardHeight);
    area_->viewport()->grabGesture(Qt::PanGesture);

    view_ = new BoardView(area_->viewport());
    view_->setGeometry(-kBoardLeft, -kBoardTop, kBoardLeft + kBoardWidth,
                       board::rowTop(season::kCapacity + 1));
    // The scroll bar counts rows, not pixels.
    QScrollBar* bar = area_->verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(kVisibleRows);
    connect(bar, &QScrollBar::valueChanged, view_,
            [this](int value) { view_->move(-kBoardLeft, -kBoardTop - value * board::kRowStep); });
    connect(view_, &BoardView::pressed, this, &StandingsBoard::cellPressed);
    connect(view_, &BoardView::doubleClicked, this, &StandingsBoard::cellDoubleClicked);
}

void StandingsBoard::showRows(int rows)
{
    QScrollBar* bar = area_->verticalScrollBar();
    const int overflow = rows - kVisibleRows;
    bar->setRange(0, std::max(0, overflow));
    area_->setVerticalScrollBarPolicy(overflow > 0 ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
}

void StandingsBoard::buildBoard()
{
    // What every row shows and how it is marked comes from the standings
    // table, which the copies, files and printouts are made from too.
    const report::StandingsTable table = report::currentTable(s_, window_.windowTitle());
    const QColor plain = view_->plainColour();
    const QColor red(255, 0, 0);
    const QColor blue(66, 39, 184);
    std::vector<BoardView::Row> rows;
    rows.reserve(table.rows.size());
    for (const report::TableRow& row : table.rows) {
        const QString position = board::positionCaption(row.position);
        BoardView::Row cells;
        cells[BoardView::PositionNew] = {position, row.newSystem.safe ? red : plain};
        cells[BoardView::PositionOld] = {position, row.oldSystem.safe ? red : plain};
        cells[BoardView::NamesNew] = {u' ' + row.newSystem.name, plain};
        cells[BoardView::NamesOld] = {u' ' + row.oldSystem.name, row.differs ? blue : plain};
        cells[BoardView::PointsNew] = {board::pointsCaption(row.newSystem.points), plain};
        cells[BoardView::PointsOld] = {board::pointsCaption(row.oldSystem.points), plain};
        rows.push_back(cells);
    }
    showRows(static_cast<int>(rows.size()));
    view_->setRows(std::move(rows));
    emit standingsShown();
}

void StandingsBoard::clearBoard()
{
    view_->setRows({});
    // The scroll position stays for the next build of the same size.
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void StandingsBoard::rebuildBoard()
{
    clearBoard();
    buildBoard();
}

// Every engine call the board makes, in one place: the totals after the
// chosen stage and both orders, for pilots, teams or both.
void StandingsBoard::computeStandings(Totals which)
{
    // The board keeps its standings in the record, where the renamer and
    // the publishing commands read them.
    const int stage = s_.posle_etapa;
    if (which != Totals::Teams)
        engine::storeStandings(s_, engine::standingsAfter(s_, stage, engine::View::Pilots));
    if (which != Totals::Pilots)
        engine::storeStandings(s_, engine::standingsAfter(s_, stage, engine::View::Teams));
}

void StandingsBoard::showStage(season::Int stage)
{
    // The engine and the board run in microseconds without giving the
    // event loop a turn, so no other command can start halfway through.
    s_.posle_etapa = stage;
    computeStandings(Totals::Both);
    // The first stage shown finds no rows to take off.
    if (s_.board_empty)
        s_.board_empty = false;
    else
        clearBoard();
    buildBoard();
}

void StandingsBoard::showPilots()
{
    computeStandings(Totals::Pilots);
    clearBoard();
    s_.board_mode = season::BoardMode::Pilots;
    buildBoard();
}

void StandingsBoard::showTeams()
{
    computeStandings(Totals::Teams);
    clearBoard();
    s_.board_mode = season::BoardMode::Teams;
    buildBoard();
}

void StandingsBoard::setMenuCommands(const QList<QAction*>& table, QAction* chart, QAction* outlook)
{
    tableCommands_ = table;
    chartCommand_ = chart;
    outlookCommand_ = outlook;
}

QMenu* StandingsBoard::popupMenu()
{
    // Made on first use: most runs never open it, and start-up need not
    // pay for a menu. The commands with keys are already the window's.
    if (menu_) return menu_;
    menu_ = new QMenu(QStringLiteral("PopupMenu"), &window_);
    menu_->setObjectName(QStringLiteral("mnu_pop"));
    renamePilot_ = menu_->addAction(QStringLiteral("Изменить имя пилота"));
    renamePilot_->setObjectName(QStringLiteral("mnu_rename_pil"));
    renameTeam_ = menu_->addAction(QStringLiteral("Изменить название команды"));
    renameTeam_->setObjectName(QStringLiteral("mnu_rename_com"));
    connect(renamePilot_, &QAction::triggered, this, [this] { emit renameRequested(true); });
    connect(renameTeam_, &QAction::triggered, this, [this] { emit renameRequested(false); });
    if (!tableCommands_.isEmpty()) {
        menu_->addSeparator();
        menu_->addActions(tableCommands_);
    }
    if (chartCommand_) {
        menu_->addSeparator();
        menu_->addAction(chartCommand_);
    }
    if (outlookCommand_) {
        if (!chartCommand_) menu_->addSeparator();
        menu_->addAction(outlookCommand_);
    }
    return menu_;
}

bool StandingsBoard::eventFilter(QObject* watched, QEvent* event)
{
    // The headings above the board open its menu too.
    if (event->type() != QEvent::MouseButtonPress ||
        (watched != headingNew_ && watched != headingOld_))
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    cellPressed(-1, 0, mouse->button(), mouse->globalPosition().toPoint());
    return mouse->button() == Qt::RightButton;
}

void StandingsBoard::cellPressed(int column, int row, Qt::MouseButton button,
                                 const QPoint& globalPos)
{
    menuAtPress_ = true;
    menuPos_ = globalPos;
    if (column == BoardView::NamesNew)
        namePressed(s_.pil_order_new, s_.com_order_new, row, button);
    else if (column == BoardView::NamesOld)
        namePressed(s_.pil_order_old, s_.com_order_old, row, button);
    else
        boardPressed(button);
    menuAtPress_ = false;
}

void StandingsBoard::cellDoubleClicked(int column, int row, Qt::MouseButton button)
{
    // A double click on a name opens the chart with that entry drawn over
    // the others; elsewhere on the board it means nothing.
    if (button != Qt::LeftButton ||
        (column != BoardView::NamesNew && column != BoardView::NamesOld))
        return;
    const bool pilots = board::showsPilots(s_);
    const bool newColumn = column == BoardView::NamesNew;
    const auto& order = newColumn ? (pilots ? s_.pil_order_new : s_.com_order_new)
                                  : (pilots ? s_.pil_order_old : s_.com_order_old);
    if (row >= 1 && row <= view_->rowCount()) emit entryDoubleClicked(order[row]);
}

void StandingsBoard::namePressed(const season::List<season::Int>& pilotOrder,
                                 const season::List<season::Int>& teamOrder, int row,
                                 Qt::MouseButton button)
{
    if (button != Qt::RightButton || row < 1 || row > view_->rowCount()) return;
    const bool pilots = board::showsPilots(s_);
    s_.rename_index = pilots ? pilotOrder[row] : teamOrder[row];
    popupMenu();
    renamePilot_->setEnabled(pilots);
    renameTeam_->setEnabled(!pilots);
    showMenu();
}

// Outside the names there is nothing to rename; the table commands stay.
void StandingsBoard::boardPressed(Qt::MouseButton button)
{
    if (button != Qt::RightButton) return;
    popupMenu();
    renamePilot_->setEnabled(false);
    renameTeam_->setEnabled(false);
    showMenu();
}

void StandingsBoard::showMenu()
{
    // Non-blocking: the press that opened the menu has returned before an
    // item runs, so the rebuild never pulls a row from under its event.
    popupMenu()->popup(menuAtPress_ ? menuPos_ : QCursor::pos());
}
