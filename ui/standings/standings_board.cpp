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
#include "ui/standings/board_cell.h"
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
constexpr int kTemplateTop = 72;

enum Family { PositionNew, PositionOld, NamesNew, NamesOld, PointsNew, PointsOld };

struct TemplateSpec {
    const char* name;
    int left;
    int width;
    QColor background;
    Qt::Alignment alignment;
    const char16_t* toolTip;
};

constexpr char16_t kRedTip[] =
    u" Красным цветом выделяются позиции, которые гонщики или команды обеспечили себе в "
    u"чемпионате. ";

// In the family order of families().
const TemplateSpec kTemplates[] = {
    {"Label_position_new", 72, 33, QColor(255, 255, 128), Qt::AlignLeft, kRedTip},
    {"Label_position_old", 416, 33, QColor(192, 192, 255), Qt::AlignLeft, kRedTip},
    {"Label_names_new", 104, 225, QColor(192, 255, 192), Qt::AlignLeft,
     u" Для изменения имени пилота или названия команды воспользуйтесь правой кнопкой мыши. "},
    {"Label_names_old", 448, 225, QColor(192, 255, 255), Qt::AlignLeft,
     u" Синим цветом выделяются отличия в турнирной таблице по старой и новой системе "
     u"начисления очков. "},
    {"Label_points_new", 328, 41, QColor(255, 224, 192), Qt::AlignRight, nullptr},
    {"Label_points_old", 672, 41, QColor(192, 255, 192), Qt::AlignRight, nullptr},
};

QLabel* makeHeading(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(ui::sansSerif(true));
    return label;
}

QPalette withText(QPalette palette, const QColor& colour)
{
    palette.setColor(QPalette::WindowText, colour);
    return palette;
}

// A palette change costs an event and a repaint: only when the colour
// of the text is to change.
void setTextPalette(QLabel* label, const QPalette& palette)
{
    if (label->palette().color(QPalette::WindowText) != palette.color(QPalette::WindowText))
        label->setPalette(palette);
}

}  // namespace

StandingsBoard::StandingsBoard(season::Season& season, QWidget& window)
    : QObject(&window), s_(season), window_(window)
{
    buildHeadings();
    buildTemplates();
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

std::array<std::vector<QLabel*>*, StandingsBoard::kFamilies> StandingsBoard::families()
{
    return {&positionsNew_, &positionsOld_, &namesNew_, &namesOld_, &pointsNew_, &pointsOld_};
}

void StandingsBoard::buildTemplates()
{
    // The rows live on a canvas whose coordinates are the window's, seen
    // through a scroll area over the board region; the scroll bar appears
    // only when the rows do not fit.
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

    canvas_ = new QWidget(area_->viewport());
    canvas_->setObjectName(QStringLiteral("board_canvas"));
    canvas_->installEventFilter(this);  // right presses open the menu
    canvas_->setFocusPolicy(Qt::NoFocus);
    // Every cell inherits the board's bold font instead of setting its own.
    canvas_->setFont(ui::sansSerif(true));
    canvas_->setGeometry(-kBoardLeft, -kBoardTop, kBoardLeft + kBoardWidth,
                         board::rowTop(season::kCapacity + 1));
    // The scroll bar counts rows, not pixels.
    QScrollBar* bar = area_->verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(kVisibleRows);
    connect(bar, &QScrollBar::valueChanged, canvas_, [this](int value) {
        canvas_->move(-kBoardLeft, -kBoardTop - value * board::kRowStep);
    });

    const auto rows = families();
    for (int f = 0; f < kFamilies; ++f) {
        const TemplateSpec& look = kTemplates[f];
        auto* label = new BoardCell(canvas_);
        label->setObjectName(QString::fromLatin1(look.name));
        ui::setBackground(label, look.background.red(), look.background.green(),
                          look.background.blue());
        // The rows copy this palette object as it is (see ui::everyRoleSet).
        label->setPalette(ui::everyRoleSet(label->palette()));
        label->setAlignment(look.alignment | Qt::AlignTop);
        if (look.toolTip) label->setToolTip(QString::fromUtf16(look.toolTip));
        label->setGeometry(look.left, kTemplateTop, look.width, board::kRowHeight);
        label->hide();
        rows[f]->assign(1, label);
    }
    redNew_ = withText(positionsNew_[0]->palette(), QColor(255, 0, 0));
    redOld_ = withText(positionsOld_[0]->palette(), QColor(255, 0, 0));
    blue_ = withText(namesOld_[0]->palette(), QColor(66, 39, 184));
}

QLabel* StandingsBoard::copyTemplate(int family, int row)
{
    const QLabel* tmpl = families()[family]->front();
    auto* label = new BoardCell(canvas_);
    label->setObjectName(tmpl->objectName() + u'_' + QString::number(row));
    label->setPalette(tmpl->palette());
    label->setAutoFillBackground(tmpl->autoFillBackground());
    label->setAlignment(tmpl->alignment());
    label->setToolTip(tmpl->toolTip());
    label->setGeometry(tmpl->geometry());
    if (family == NamesNew || family == NamesOld) label->installEventFilter(this);
    // Not shown yet: a child of the hidden canvas appears when it is shown.
    return label;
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
    const int n = static_cast<int>(table.rows.size());

    const auto rows = families();
    for (std::vector<QLabel*>* family : rows) family->resize(1);
    // Rows are filled while the canvas is hidden and shown in one go: one
    // show of the canvas costs far less than hiding and showing every label.
    canvas_->hide();
    for (int i = n + 1; i < static_cast<int>(spare_.size()); ++i) {
        for (QLabel* label : spare_[i]) {
            if (label) label->hide();
        }
    }
    if (spare_.size() < static_cast<size_t>(n + 1)) spare_.resize(n + 1, {});

    // Every label gets its top, colour, caption and visibility anew, so
    // nothing shows through from an earlier build.
    auto place = [&](int family, int row) -> QLabel* {
        QLabel*& label = spare_[row][family];
        if (!label) label = copyTemplate(family, row);
        label->move(label->x(), board::rowTop(row));
        return label;
    };
    auto finish = [&](int family, QLabel* label, const QString& caption) {
        label->setText(caption);
        label->show();  // marks it shown; it appears with the canvas
        rows[family]->push_back(label);
    };

    showRows(n);
    for (const report::TableRow& row : table.rows) {
        const int i = row.position;
        const QString position = board::positionCaption(i);

        QLabel* label = place(PositionNew, i);
        setTextPalette(label, row.newSystem.safe ? redNew_ : positionsNew_[0]->palette());
        finish(PositionNew, label, position);

        label = place(PositionOld, i);
        setTextPalette(label, row.oldSystem.safe ? redOld_ : positionsOld_[0]->palette());
        finish(PositionOld, label, position);

        finish(NamesNew, place(NamesNew, i), u' ' + row.newSystem.name);

        label = place(NamesOld, i);
        setTextPalette(label, row.differs ? blue_ : namesOld_[0]->palette());
        finish(NamesOld, label, u' ' + row.oldSystem.name);

        finish(PointsNew, place(PointsNew, i), board::pointsCaption(row.newSystem.points));
        finish(PointsOld, place(PointsOld, i), board::pointsCaption(row.oldSystem.points));
    }
    rows_ = n;
    canvas_->show();
    emit standingsShown();
}

void StandingsBoard::clearBoard()
{
    // Removes the rows the last build made, whatever the counts say now:
    // they leave the screen with the canvas, and the next build hides
    // those it does not need.
    canvas_->hide();
    for (std::vector<QLabel*>* family : families()) family->resize(1);
    rows_ = 0;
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
    if (s_.board_empty == -1)
        s_.board_empty = 0;
    else
        clearBoard();
    buildBoard();
}

void StandingsBoard::showPilots()
{
    computeStandings(Totals::Pilots);
    clearBoard();
    s_.board_mode = QStringLiteral("pil");
    buildBoard();
}

void StandingsBoard::showTeams()
{
    computeStandings(Totals::Teams);
    clearBoard();
    s_.board_mode = QStringLiteral("com");
    buildBoard();
}

void StandingsBoard::setPanGestures(bool on)
{
    if (on)
        area_->viewport()->grabGesture(Qt::PanGesture);
    else
        area_->viewport()->ungrabGesture(Qt::PanGesture);
}

void StandingsBoard::setMenuCommands(const QList<QAction*>& table, QAction* chart,
                                     QAction* outlook)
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
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    // Only the rows on screen answer; spare labels are hidden anyway.
    auto rowOf = [watched](const std::vector<QLabel*>& family) {
        const auto it = std::find(family.begin() + 1, family.end(), watched);
        return it == family.end() ? 0 : static_cast<int>(it - family.begin());
    };
    const int rowNew = rowOf(namesNew_);
    const int rowOld = rowNew ? 0 : rowOf(namesOld_);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on a name opens the chart with that entry drawn
        // over the others; elsewhere on the board it means nothing.
        if (mouse->button() != Qt::LeftButton || (!rowNew && !rowOld))
            return QObject::eventFilter(watched, event);
        const bool pilots = board::showsPilots(s_);
        const auto& order = rowNew ? (pilots ? s_.pil_order_new : s_.com_order_new)
                                   : (pilots ? s_.pil_order_old : s_.com_order_old);
        const int row = rowNew ? rowNew : rowOld;
        if (row <= rows_) emit entryDoubleClicked(order[row]);
        return true;
    }
    if (!rowNew && !rowOld) {
        // The rest of the board: presses on it, and those that other
        // labels pass on, reach its canvas; the headings above it.
        if (watched != canvas_ && watched != headingNew_ && watched != headingOld_)
            return QObject::eventFilter(watched, event);
        menuAtPress_ = true;
        menuPos_ = mouse->globalPosition().toPoint();
        boardPressed(mouse->button());
        menuAtPress_ = false;
        return mouse->button() == Qt::RightButton;
    }

    menuAtPress_ = true;
    menuPos_ = mouse->globalPosition().toPoint();
    if (rowNew)
        namePressed(s_.pil_order_new, s_.com_order_new, rowNew, mouse->button());
    else
        namePressed(s_.pil_order_old, s_.com_order_old, rowOld, mouse->button());
    menuAtPress_ = false;
    return mouse->button() == Qt::RightButton;
}

void StandingsBoard::namePressed(const season::List<season::Int>& pilotOrder,
                                 const season::List<season::Int>& teamOrder, int row,
                                 Qt::MouseButton button)
{
    if (button != Qt::RightButton || row < 1 || row > rows_) return;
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
    // item runs, so the rebuild never pulls a label from under its event.
    popupMenu()->popup(menuAtPress_ ? menuPos_ : QCursor::pos());
}
