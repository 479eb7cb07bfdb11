/*
 * Paints the standings rows from a vector of cells and offers accessibility tools one interface
 * per cell, though no cell is a widget. A single table holds the columns' places, colours and
 * tips; cellRect() turns a cell into a rectangle and cellAt() turns a point into a cell, and
 * painting, mouse, tooltips and accessibility share them. Rows count from 1 and columns from 0, so
 * a row's data sits at rows_[row - 1]. Accessible cells read the board afresh on each query, so
 * new rows need no copying to them.
 */
#include "ui/standings/board_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <map>

#include "report/board_rules.h"
#include "ui/ui_setup.h"

namespace {

// The fixed look of one column; `left` and `width` are in widget pixels, and a null `toolTip`
// means the column has none.
struct ColumnLook {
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

// In the order of BoardView::Column.
const ColumnLook kColumnLooks[BoardView::kColumns] = {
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

// One cell as accessibility tools see it: a label of the board.
class CellAccessible final : public QAccessibleInterface {
public:
    CellAccessible(BoardView* view, int index) : view_(view), index_(index) {}

    // False once the board is gone or has fewer rows than this cell needs; the same object becomes
    // valid again when the rows grow back.
    bool isValid() const override { return view_ && row() <= view_->rowCount(); }
    // No QObject stands behind a cell, so it is registered and found by its id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(view_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return QString();
        switch (t) {
            case QAccessible::Name:
                return view_->cell(column(), row()).text;
            case QAccessible::Description:
                return view_->toolTipOf(column());
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return QRect();
        const QRect r = view_->cellRect(column(), row());
        return QRect(view_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid() || !view_->isVisible()) {
            s.invisible = true;
            return s;
        }
        s.readOnly = true;
        // The visible region leaves out what parent widgets clip, so a cell scrolled out of view
        // counts as offscreen.
        if (!view_->visibleRegion().intersects(view_->cellRect(column(), row())))
            s.offscreen = true;
        return s;
    }

private:
    // The flat index runs row by row: 13 is 13 / 6 + 1 = row 3 and 13 % 6 = column 1.
    int row() const { return index_ / BoardView::kColumns + 1; }
    int column() const { return index_ % BoardView::kColumns; }

    // Turns null by itself when the board is destroyed, which the checks above rely on if a tool
    // still holds the cell.
    QPointer<BoardView> view_;
    int index_;
};

// The board: one child per cell of the rows built, row by row in column
// order. The cells' interfaces are made when first asked for and kept
// while the board lives.
class BoardAccessible final : public QAccessibleWidget {
public:
    explicit BoardAccessible(BoardView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~BoardAccessible() override
    {
        // Registered interfaces belong to QAccessible's cache and would stay there after the board
        // unless deleted by id.
        for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return view()->rowCount() * BoardView::kColumns; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        // Each index is registered once, so asking again returns the same interface. Entries past
        // the last row are kept when the board shrinks; the range check above hides them.
        auto it = cells_.find(index);
        if (it == cells_.end())
            it = cells_
                     .emplace(index, QAccessible::registerAccessibleInterface(
                                         new CellAccessible(view(), index)))
                     .first;
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const auto& [index, id] : cells_) {
            // Compares by pointer, and a cell beyond the present rows counts as no child.
            if (QAccessible::accessibleInterface(id) == child && index < childCount()) return index;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        int column = 0, row = 0;
        if (!view()->cellAt(view()->mapFromGlobal(QPoint(x, y)), &column, &row)) return nullptr;
        // The reverse of the cell's own arithmetic: row 3, column 1 gives 2 * 6 + 1 = 13.
        return child((row - 1) * BoardView::kColumns + column);
    }

private:
    BoardView* view() const { return static_cast<BoardView*>(widget()); }
    // Mutable because child() is const yet registers cells on demand.
    mutable std::map<int, QAccessible::Id> cells_;
};

// Qt passes a class name as the key; null lets it go on to other factories. The cast relies on the
// key naming BoardView itself.
QAccessibleInterface* boardFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("BoardView") && object && object->isWidgetType())
        return new BoardAccessible(static_cast<BoardView*>(object));
    return nullptr;
}

}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent)
{
    // A static initialiser runs once, so the factory is installed once however many boards are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("board_canvas"));
    setFocusPolicy(Qt::NoFocus);
    setFont(ui::sansSerif(true));
}

BoardView::~BoardView() = default;

void BoardView::setRows(std::vector<Row> rows)
{
    rows_ = std::move(rows);
    // Queues a repaint of the whole widget, so rows that went away are cleared too.
    update();
}

BoardView::Cell BoardView::cell(int column, int row) const
{
    // Only the row is checked; `column` must be 0 to 5 here and in the other column lookups.
    if (row < 1 || row > rowCount()) return {QString(), plainColour()};
    return rows_[row - 1][column];
}

QRect BoardView::cellRect(int column, int row) const
{
    const ColumnLook& look = kColumnLooks[column];
    return QRect(look.left, board::rowTop(row), look.width, board::kRowHeight);
}

QColor BoardView::background(int column) const
{
    return kColumnLooks[column].background;
}

Qt::Alignment BoardView::alignment(int column) const
{
    return kColumnLooks[column].alignment | Qt::AlignTop;
}

QString BoardView::toolTipOf(int column) const
{
    const char16_t* tip = kColumnLooks[column].toolTip;
    // An empty string stands for no tip, and event() tests for that.
    return tip ? QString::fromUtf16(tip) : QString();
}

QString BoardView::columnName(int column) const
{
    return QString::fromLatin1(kColumnLooks[column].name);
}

QColor BoardView::plainColour() const
{
    return palette().color(QPalette::WindowText);
}

bool BoardView::cellAt(const QPoint& pos, int* column, int* row) const
{
    // Finds the row by its step, which includes any gap below the cell; the rectangle test in the
    // loop then rejects a point in the gap.
    const int r = (pos.y() - board::rowTop(0)) / board::kRowStep;
    if (pos.y() < board::rowTop(1) || r < 1 || r > rowCount()) return false;
    for (int c = 0; c < kColumns; ++c) {
        // Neighbouring columns can share a pixel: x = 104 is the last of PositionNew (72 + 33 =
        // 105, exclusive) and the first of NamesNew. The lower column number wins.
        if (cellRect(c, r).contains(pos)) {
            *column = c;
            *row = r;
            return true;
        }
    }
    return false;
}

bool BoardView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int column = 0, row = 0;
        const QString tip = cellAt(help->pos(), &column, &row) ? toolTipOf(column) : QString();
        if (tip.isEmpty()) {
            // Takes down a tip left from another cell when the pointer is now over a gap or a
            // column without one.
            QToolTip::hideText();
            event->ignore();
        } else {
            // Given the cell's rectangle, Qt hides the tip as soon as the pointer leaves that
            // cell.
            QToolTip::showText(help->globalPos(), ui::toolTipMarkup(tip), this,
                               cellRect(column, row));
        }
        return true;
    }
    return QWidget::event(event);
}

void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QFontMetricsF metrics(font());
    const QRect dirty = event->rect();
    for (int row = 1; row <= rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QRect box = cellRect(column, row);
            // Cells outside the area to repaint are skipped, which keeps small updates cheap.
            if (!dirty.intersects(box)) continue;
            // Filled before the text check, so an empty cell still shows its column's colour.
            painter.fillRect(box, background(column));
            const Cell& c = rows_[row - 1][column];
            if (c.text.isEmpty()) continue;
            painter.setPen(c.colour);
            // The one line straight on the background, as a plain label
            // with no margins draws it.
            const QRectF line(box);
            // Right-aligned text starts its own width before the edge: in PointsNew, 328 + 41 =
            // 369, so text 20 wide starts at 349. drawText() takes the baseline, hence the ascent
            // added to the top.
            qreal x = line.left();
            if (alignment(column) & Qt::AlignRight)
                x = line.right() - metrics.horizontalAdvance(c.text);
            painter.drawText(QPointF(x, line.top() + metrics.ascent()), c.text);
        }
    }
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    int column = -1, row = 0;
    if (!cellAt(event->position().toPoint(), &column, &row)) column = -1, row = 0;
    // Sent for presses away from the cells as well, with column -1 and row 0, so receivers must
    // check before using them as a cell.
    emit pressed(column, row, event->button(), event->globalPosition().toPoint());
    // Presses of other buttons are ignored and so travel on to the parent widget.
    event->setAccepted(event->button() == Qt::RightButton);
}

// Replaces the base handler, which would pass the second press to mousePressEvent(); a double
// click thus gives one pressed and one doubleClicked.
void BoardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    int column = -1, row = 0;
    if (!cellAt(event->position().toPoint(), &column, &row)) column = -1, row = 0;
    emit doubleClicked(column, row, event->button());
}
