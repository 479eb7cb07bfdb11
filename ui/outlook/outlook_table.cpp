/*
 * Draws a grid of text cells under a strip of headings, moves a current cell by mouse and
 * keyboard, and describes both to screen readers. Headings go in first and rows after them, since
 * column widths are worked out only when rows are set, from the widest texts and the heading
 * hints. The scroll bar's value is a row index, and one function turns it into a pixel offset that
 * painting, hit testing and cell rectangles share. Accessible children are numbered with the
 * headings first, then the cells row by row, and focus events use the same numbers.
 */
#include "ui/outlook/outlook_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeaderV2>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <map>

#include "ui/outlook/banded_scroll_bar.h"

namespace outlook {

namespace {

// Lookups return a reference, so an index out of range needs an empty cell that outlives the call.
const OutlookTable::Cell kNoCell{};

}  // namespace

// The column headings above the rows, drawn as the style draws a table's
// header: a section per column, raised, the text centred.
class HeadingStrip final : public QWidget {
public:
    // The strip is a child of the table, not of the viewport: it fills the margin above the rows
    // and so does not scroll with them.
    explicit HeadingStrip(OutlookTable* table) : QWidget(table), table_(table)
    {
        setObjectName(QStringLiteral("outlook_headings"));
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
        // Without tracking, moves arrive only while a button is held, and the hovered heading
        // would not follow the mouse.
        setMouseTracking(true);
    }

    // The style's options for one heading, as a table's header gives them.
    void headingOption(QStyleOptionHeaderV2* option, int column) const
    {
        option->initFrom(this);
        // The state that initFrom took from the strip as a whole is replaced, so that hover or
        // focus of the strip does not show on each heading. The enabled flag is put back below;
        // paintEvent adds the active, hovered and pressed flags.
        option->state = QStyle::State_None | QStyle::State_Raised | QStyle::State_Horizontal;
        option->orientation = Qt::Horizontal;
        if (isEnabled()) option->state |= QStyle::State_Enabled;
        option->section = column;
        option->textAlignment = Qt::AlignCenter;
        option->iconAlignment = Qt::AlignVCenter;
        option->text = table_->heading(column);
        option->textElideMode = Qt::ElideNone;
        option->position = column == 0                            ? QStyleOptionHeader::Beginning
                           : column == OutlookTable::kColumns - 1 ? QStyleOptionHeader::End
                                                                  : QStyleOptionHeader::Middle;
        option->selectedPosition = QStyleOptionHeader::NotAdjacent;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect dirty = event->rect();
        // Holds the right edge of the last section once the loop ends, so it is set before the
        // test that skips clean sections. With sections ending at 299 and a dirty area reaching
        // 399, the empty area below starts at 300 and is 100 wide.
        int right = -1;
        for (int c = 0; c < OutlookTable::kColumns; ++c) {
            const QRect section = table_->headingRect(c);
            right = section.right();
            if (!section.intersects(dirty)) continue;
            QStyleOptionHeaderV2 option;
            headingOption(&option, c);
            if (window()->isActiveWindow()) option.state |= QStyle::State_Active;
            if (c == hovered_) option.state |= QStyle::State_MouseOver;
            if (c == pressed_) option.state |= QStyle::State_Sunken;
            option.rect = section;
            // paintHeading leaves its clip on the painter; without the restore the next section
            // and the empty area would be cut to this one.
            painter.save();
            paintHeading(painter, option);
            painter.restore();
        }
        if (right < dirty.right()) {
            QStyleOption option;
            option.initFrom(this);
            option.state |= QStyle::State_Horizontal;
            option.rect = QRect(right + 1, 0, dirty.right() - right, height());
            style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        setHovered(columnAt(event->position().toPoint()));
    }
    void leaveEvent(QEvent*) override { setHovered(-1); }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Outside the sections this is -1, which shows nothing as pressed and leaves the current
        // cell alone.
        pressed_ = columnAt(event->position().toPoint());
        // As a table does: the current cell goes to that column.
        if (pressed_ >= 0 && table_->rowCount() > 0)
            table_->setCurrent(std::max(0, table_->rowAt(0)), pressed_);
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        pressed_ = -1;
        update();
    }

private:
    // Sections at most this wide are drawn whole.
    static constexpr int kPiece = 64;

    // As the style draws a heading: its section, then its label over it,
    // both within the section. The style draws a section into a picture
    // of its own size, and the raster engine hands each line across a
    // wider one to its threads and waits for them: a wider section is
    // drawn as pieces of one background, the separator on the last alone.
    void paintHeading(QPainter& painter, const QStyleOptionHeaderV2& option) const
    {
        if (option.rect.width() <= kPiece || option.sortIndicator != QStyleOptionHeader::None) {
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            return;
        }
        // The text is not elided, so the clip is what keeps a long heading from running into its
        // neighbour.
        painter.setClipRect(option.rect);
        QStyleOptionHeaderV2 piece = option;
        // A section 150 wide that starts at 0 is drawn as pieces at 0, 64 and 128, which are 64,
        // 64 and 22 wide.
        for (int left = option.rect.left(); left <= option.rect.right(); left += kPiece) {
            const int width = std::min(kPiece, option.rect.right() - left + 1);
            piece.rect = QRect(left, option.rect.top(), width, option.rect.height());
            const bool last = left + width > option.rect.right();
            // Sections that end the row draw no separator after them.
            piece.position = last ? option.position : QStyleOptionHeader::End;
            style()->drawControl(QStyle::CE_HeaderSection, &piece, &painter, this);
        }
        QStyleOptionHeaderV2 label = option;
        // Taken from the whole section and not from the last piece, so that the text is centred
        // across the full heading.
        label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
        if (label.rect.isValid())
            style()->drawControl(QStyle::CE_HeaderLabel, &label, &painter, this);
    }

    // Gives -1 to the right of the last section; the hovered and pressed fields use the same value
    // for none.
    int columnAt(const QPoint& pos) const
    {
        for (int c = 0; c < OutlookTable::kColumns; ++c)
            if (table_->headingRect(c).contains(pos)) return c;
        return -1;
    }
    void setHovered(int column)
    {
        // With tracking on, this runs for each mouse move; only a change of section is worth a
        // repaint.
        if (column == hovered_) return;
        hovered_ = column;
        update();
    }

    // The parent, which owns the strip.
    OutlookTable* table_;
    int hovered_ = -1;
    int pressed_ = -1;
};

namespace {

// One cell or heading as accessibility tools see it. Row -1 is the
// headings.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Holds only a place in the table and no text, so an interface made earlier answers with
    // whatever the table has at that place now.
    CellAccessible(OutlookTable* table, int row, int column)
        : table_(table), row_(row), column_(column)
    {
    }

    // Interfaces outlast the rows they were made for: when ten rows become three, the one for row
    // 5 turns invalid while the one for row 2 reads the new row 2. A heading's -1 is below any row
    // count, so it stays valid while the table lives.
    bool isValid() const override { return table_ && row_ < table_->rowCount(); }
    // A cell has no QObject to be looked up by, which is why TableAccessible registers its cells
    // and finds them again by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_ ? table_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(table_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name) return QString();
        return row_ < 0 ? table_->heading(column_) : table_->text(row_, column_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // Screen coordinates are wanted. Headings are measured from the strip and cells from the
        // viewport, so each is mapped through its own widget.
        if (!isValid()) return QRect();
        if (row_ < 0) {
            const QRect r = table_->headingRect(column_);
            return QRect(table_->headings()->mapToGlobal(r.topLeft()), r.size());
        }
        const QRect r = table_->cellRect(row_, column_);
        return QRect(table_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid() || !table_->isVisible()) {
            s.invisible = true;
            return s;
        }
        s.readOnly = true;
        // Only cells can take the focus. One scrolled out of the viewport is still reported,
        // marked as offscreen, so that a reader can walk the whole table.
        if (row_ >= 0) {
            s.focusable = true;
            s.focused = table_->hasFocus() && row_ == table_->currentRow() &&
                        column_ == table_->currentColumn();
            if (!table_->viewport()->rect().intersects(table_->cellRect(row_, column_)))
                s.offscreen = true;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The caller turns the void pointer straight back into the requested interface. With two
        // base classes that one lies at its own address, so the cast must come before the pointer
        // loses its type.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Becomes null when the table is destroyed, which the checks in this class rely on.
    QPointer<OutlookTable> table_;
    int row_;
    int column_;
};

// The table: its children the headings, then the cells row by row. The
// children's interfaces are made when first asked for and kept while the
// table lives.
class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(OutlookTable* table) : QAccessibleWidget(table, QAccessible::Table) {}
    ~TableAccessible() override
    {
        // The interfaces were handed to Qt's registry, which keeps them until they are deleted by
        // id; the map alone would not free them.
        for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The headings count as one row more. With 4 columns, say, and 10 rows there are 44 children.
    int childCount() const override { return (table()->rowCount() + 1) * OutlookTable::kColumns; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) return nullptr;
        auto it = cells_.find(index);
        if (it == cells_.end()) {
            // The inverse of the sum in cellAt. With 4 columns, say, child 2 is row -1, column 2,
            // a heading; child 9 is row 1, column 1, and cellAt(1, 1) gives (1 + 1) * 4 + 1 = 9
            // again.
            const int row = index / OutlookTable::kColumns - 1;
            const int column = index % OutlookTable::kColumns;
            it = cells_
                     .emplace(index, QAccessible::registerAccessibleInterface(
                                         new CellAccessible(table(), row, column)))
                     .first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only interfaces already made by child() can match, and the map holds no others. The
        // index is checked against the present count because entries stay in the map after the
        // table has lost rows.
        for (const auto& [index, id] : cells_)
            if (QAccessible::accessibleInterface(id) == child && index < childCount()) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int c = 0; c < OutlookTable::kColumns; ++c) {
            const QPoint inHeadings = table()->headings()->mapFromGlobal(QPoint(x, y));
            if (table()->headingRect(c).contains(inHeadings)) return child(c);
        }
        // Rows scrolled out of view have rectangles too, above and below the viewport, so a point
        // outside it is refused before any cell is tried.
        const QPoint inRows = table()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!table()->viewport()->rect().contains(inRows)) return nullptr;
        // Starts one row early: scrolled to the end, the rows are aligned to the bottom and the
        // row before the first counted one may show its lower part. A point on a grid line is in
        // no cell and finds nothing.
        for (int r = std::max(0, table()->firstShownRow() - 1); r < table()->rowCount(); ++r)
            for (int c = 0; c < OutlookTable::kColumns; ++c)
                if (table()->cellRect(r, c).contains(inRows)) return cellAt(r, c);
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Refuses row -1 as well; headings are reached through headingAt, where the column is
        // itself the child index.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return child((row + 1) * OutlookTable::kColumns + column);
    }
    QAccessibleInterface* headingAt(int column) const { return child(column); }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return table()->heading(column); }
    int columnCount() const override { return OutlookTable::kColumns; }
    QString rowDescription(int) const override { return QString(); }
    int rowCount() const override { return table()->rowCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to rebuild on a reset: cells are kept by index and read the table when asked.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Holds because the constructor takes nothing but an OutlookTable.
    OutlookTable* table() const { return static_cast<OutlookTable*>(widget()); }
    // Filled from child(), which is const, as interfaces are asked for. The key is the child
    // index.
    mutable std::map<int, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    if (!table_ || row_ < 0) return {};
    // The cast relies on tableFactory, which makes a TableAccessible for the table. A heading has
    // no heading of its own and returned an empty list above.
    auto* whole = static_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(table_));
    return {whole->headingAt(column_)};
}

// Qt offers each factory a class name and the object; a null answer lets it go on to the others.
// The name must match for the cast to be right.
QAccessibleInterface* tableFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String(OutlookTable::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new TableAccessible(static_cast<OutlookTable*>(object));
    return nullptr;
}

}  // namespace

OutlookTable::OutlookTable(QWidget* parent) : QAbstractScrollArea(parent)
{
    // A static local runs its initialiser once, so the factory is installed with the first table
    // and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    (void)installed;
    // Made here because resizing, measuring and painting use the strip without checking that it
    // exists.
    headings_ = new HeadingStrip(this);
    setVerticalScrollBar(new BandedScrollBar(Qt::Vertical, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One step is one row, as the bar counts rows and not pixels.
    verticalScrollBar()->setSingleStep(1);
}

OutlookTable::~OutlookTable() = default;

void OutlookTable::setHeadings(const QStringList& headings)
{
    headingTexts_ = headings;
    // The cached hints are checked by style and font only, so new texts must drop them by hand.
    hintsStyle_ = nullptr;
    int height = 0;
    for (const QSize& hint : headingHints()) height = std::max(height, hint.height());
    headingHeight_ = height;
    // The margin opens the gap that layoutHeadings then places the strip in, so the height has to
    // be known first. Column widths are left as they are until the next setRows.
    setViewportMargins(0, headingHeight_, 0, 0);
    layoutHeadings();
}

const std::array<QSize, OutlookTable::kColumns>& OutlookTable::headingHints() const
{
    // Style and font are the whole key: a change of either measures the headings again at the next
    // call.
    if (hintsStyle_ == style() && hintsFont_ == headings_->font()) return headingHints_;
    hintsStyle_ = style();
    hintsFont_ = headings_->font();
    for (int c = 0; c < kColumns; ++c) {
        QStyleOptionHeaderV2 option;
        static_cast<HeadingStrip*>(headings_)->headingOption(&option, c);
        QFont bold = headings_->font();
        bold.setBold(true);
        // Measured in bold, so that a heading drawn in bold still fits its section.
        option.fontMetrics = QFontMetrics(bold);
        headingHints_[static_cast<size_t>(c)] =
            style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), headings_);
    }
    return headingHints_;
}

void OutlookTable::setRowHeight(int height)
{
    // Set before the scroll bar is updated, because the number of rows that fit is worked out from
    // it.
    rowHeight_ = height;
    updateScrollBar();
    viewport()->update();
}

// A column whose heading and cells are all empty still gets the least width given here.
int OutlookTable::headingSizeHintWidth(int column) const
{
    const int hint = headingHints()[static_cast<size_t>(column)].width();
    // The narrowest a table's header lets a section be.
    const int least =
        headings_->fontMetrics().maxWidth() + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin);
    return std::max(hint, least);
}

void OutlookTable::setRows(std::vector<Row> rows, const std::array<int, kColumns>& widestText)
{
    rows_ = std::move(rows);
    // A text 80 wide with a margin of 3 needs 80 + 6 + 1 = 87. cellRect takes the grid line off
    // again and paintCell the two margins, which leaves exactly 80 for the text.
    const int margins = 2 * textMargin(this) + 1;  // and the grid line
    for (int c = 0; c < kColumns; ++c)
        widths_[static_cast<size_t>(c)] =
            std::max(widestText[static_cast<size_t>(c)] + margins, headingSizeHintWidth(c));
    // The range must fit the new rows before setCurrent runs, as that may scroll.
    updateScrollBar();
    // A current row past the end moves to the new last row, or to none when the table is now
    // empty. A lower one keeps its index, whatever row now stands there.
    if (currentRow_ >= rowCount()) setCurrent(rowCount() - 1, currentColumn_);
    // Screen readers read the table anew.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    layoutHeadings();
    // The size hint depends on the column widths and the row count, both of which may just have
    // changed.
    updateGeometry();
    headings_->update();
    viewport()->update();
}

// The reference points into the stored rows and holds until setRows replaces them.
const OutlookTable::Cell& OutlookTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns) return kNoCell;
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

QString OutlookTable::heading(int column) const
{
    // A column without a heading text reads as empty, so the list may be shorter than the number
    // of columns.
    return column >= 0 && column < headingTexts_.size() ? headingTexts_[column] : QString();
}

int OutlookTable::columnLeft(int column) const
{
    int left = 0;
    // Adds up the columns before this one; asked for kColumns, it gives the width of them all.
    for (int c = 0; c < column; ++c) left += widths_[static_cast<size_t>(c)];
    return left;
}

int OutlookTable::contentWidth() const
{
    return columnLeft(kColumns);
}

int OutlookTable::firstShownRow() const
{
    return verticalScrollBar()->value();
}

int OutlookTable::rowOffset() const
{
    // Ten rows of 20 in a viewport 90 high: four whole rows fit, so the range ends at 6. At 6 the
    // offset is 200 - 90 = 110 and not 120, and row 5 shows its lower 10 pixels at the top.
    const QScrollBar* bar = verticalScrollBar();
    // Scrolled to the end, the last row stands at the bottom, as in a
    // table that scrolls a row at a time.
    if (bar->maximum() > 0 && bar->value() == bar->maximum())
        return rowCount() * rowHeight_ - viewport()->height();
    return bar->value() * rowHeight_;
}

QRect OutlookTable::cellRect(int row, int column) const
{
    // In viewport coordinates, negative for rows scrolled off the top. The last pixel to the right
    // and at the bottom is left out for the grid line, so cells and lines never paint over each
    // other.
    return QRect(columnLeft(column), row * rowHeight_ - rowOffset(), columnWidth(column) - 1,
                 rowHeight_ - 1);
}

QRect OutlookTable::headingRect(int column) const
{
    // Takes the full column width, unlike a cell, so that the sections meet without a gap.
    return QRect(columnLeft(column), 0, columnWidth(column), headings_->height());
}

int OutlookTable::textMargin(const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

QSize OutlookTable::sizeHint() const
{
    const int frame = 2 * frameWidth();
    // The scroll bar's width is counted whether or not it is shown, so that its appearance does
    // not cover the last column. Short tables still ask for four rows.
    return QSize(contentWidth() + frame + verticalScrollBar()->sizeHint().width(),
                 headingHeight_ + frame + std::max(rowCount(), 4) * rowHeight_);
}

int OutlookTable::rowsInViewport() const
{
    // Only whole rows count. At least 1 is given, so that paging moves even in a very low
    // viewport, and a row height of 0 does not divide by zero.
    return std::max(1, viewport()->height() / std::max(1, rowHeight_));
}

void OutlookTable::updateScrollBar()
{
    // A whole row at a time, the last row at the bottom at the end.
    const int shown = rowsInViewport();
    // Ten rows with four shown give 0 to 6. When they all fit the range is 0 to 0, and a value
    // beyond the new range is pulled back by the bar.
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - shown));
    verticalScrollBar()->setPageStep(shown);
}

void OutlookTable::layoutHeadings()
{
    const QRect rows = viewport()->geometry();
    // The strip is as wide as the viewport, not as the columns; what lies past the last column is
    // drawn as empty header.
    headings_->setGeometry(rows.left(), rows.top() - headingHeight_, rows.width(), headingHeight_);
}

void OutlookTable::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range comes first: with it the bar may appear or vanish and change the width of the
    // viewport, which the strip then takes on.
    updateScrollBar();
    layoutHeadings();
}

void OutlookTable::scrollContentsBy(int, int)
{
    // The amounts passed in count rows, and the step to the end can be shorter than a row: with
    // the numbers in rowOffset, going from 5 to 6 moves 10 pixels, not 20. So the viewport is
    // repainted and not shifted.
    viewport()->update();
}

int OutlookTable::rowAt(int y) const
{
    // Division rounds towards zero, so without this test a point just above the viewport could
    // count as being in a row.
    if (y < 0) return -1;
    const int row = (y + rowOffset()) / std::max(1, rowHeight_);
    return row < rowCount() ? row : -1;
}

int OutlookTable::columnAt(int x) const
{
    // A column's grid line belongs to it here, so a click on the line still finds a cell. Beyond
    // the last column the answer is -1.
    for (int c = 0, left = 0; c < kColumns; left += widths_[static_cast<size_t>(c)], ++c)
        if (x >= left && x < left + widths_[static_cast<size_t>(c)]) return c;
    return -1;
}

void OutlookTable::paintCell(QPainter& painter, const QStyleOptionViewItem& option, int row,
                             int column) const
{
    const Cell& c = cell(row, column);
    const Qt::Alignment align = Qt::AlignVCenter | (c.alignRight ? Qt::AlignRight : Qt::AlignLeft);
    if (option.state & QStyle::State_HasFocus) {
        // The style frames the current cell: it draws that one whole.
        QStyleOptionViewItem item = option;
        item.fontMetrics = QFontMetrics(item.font);
        item.displayAlignment = align;
        item.features |= QStyleOptionViewItem::HasDisplay;
        item.text = c.text;
        item.backgroundBrush = c.background;
        style()->drawControl(QStyle::CE_ItemViewItem, &item, &painter, this);
        return;
    }
    // The rest as the style draws an item with one line of text, without
    // laying the line out three times as it does.
    painter.fillRect(option.rect, c.background);
    if (c.text.isEmpty()) return;
    // Disabled goes before inactive. paintEvent takes the active flag away when the table has no
    // focus, so its text is then in the inactive colour.
    QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const int margin = textMargin(this);
    const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
    // The line's whole height centred in whole pixels, the text at the
    // left or the right of the room.
    const QFontMetricsF metrics(option.font);
    // An ascent of 11.2 and a descent of 3.1 make a line of 15 pixels. In a cell 19 high it starts
    // at (19 - 15) / 2 = 2, with the baseline at 13.2.
    const int height = qCeil(metrics.ascent() + metrics.descent());
    const int top = room.y() + (room.height() - height) / 2;
    qreal x = room.x();
    // A negative advance means not known, and the text is measured here. In a room of 80, an
    // advance of 52.5 starts the text 27.5 from the left.
    if (c.alignRight)
        x += room.width() - (c.advance >= 0 ? c.advance : metrics.horizontalAdvance(c.text));
    painter.setPen(option.palette.color(group, QPalette::Text));
    painter.drawText(QPointF(x, top + metrics.ascent()), c.text);
}

void OutlookTable::paintEvent(QPaintEvent* event)
{
    if (rowCount() == 0) return;
    QPainter painter(viewport());
    painter.setFont(font());

    // The options an item view gives its cells.
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~QStyle::State_MouseOver;
    option.font = font();
    // initFrom describes the table as a whole. Its focus flag would frame each cell, so it is
    // removed here and given back to the current cell alone.
    if (!hasFocus()) option.state &= ~QStyle::State_Active;
    option.state &= ~QStyle::State_HasFocus;
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    option.decorationSize = QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideNone;
    option.showDecorationSelected =
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = this;
    option.palette.setCurrentColorGroup(QPalette::Normal);
    const bool focused = hasFocus() || viewport()->hasFocus();

    // The hint is an int that carries the colour's four channels, so it is read back as unsigned
    // with its alpha.
    const QColor gridColour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool leftLine =
        style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);

    const int offset = rowOffset();
    const int lastX = contentWidth() - 1;
    // The last pixel the rows reach, in viewport coordinates. Dirty areas are cut to it, so
    // nothing is drawn below the last row or right of the last column.
    const int lastY = rowCount() * rowHeight_ - offset - 1;
    // The region may have several rectangles crossing one cell. A cell is drawn whole and the
    // painter clips to the entire region, so drawing it for the first rectangle serves the others
    // too.
    std::vector<bool> drawn(static_cast<size_t>(rowCount() * kColumns), false);
    for (QRect dirty : event->region()) {
        dirty.setBottom(std::min(dirty.bottom(), lastY));
        dirty.setRight(std::min(dirty.right(), lastX));
        // A rectangle that lay wholly outside the rows has become empty by the cut.
        if (!dirty.isValid()) continue;
        const int left = std::max(0, columnAt(dirty.left()));
        int right = columnAt(dirty.right());
        if (right < 0) right = kColumns - 1;
        const int top = rowAt(dirty.top());
        int bottom = rowAt(dirty.bottom());
        if (bottom < 0) bottom = rowCount() - 1;
        if (top < 0 || top > bottom) continue;
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                const size_t bit = static_cast<size_t>(r * kColumns + c);
                if (drawn[bit]) continue;
                drawn[bit] = true;
                QStyleOptionViewItem cellOption = option;
                cellOption.rect = cellRect(r, c);
                if (focused && r == currentRow_ && c == currentColumn_)
                    cellOption.state |= QStyle::State_HasFocus;
                paintCell(painter, cellOption, r, c);
            }
        }
        // The grid's lines are a pixel wide and straight: filled as
        // rectangles, they cover the pixels the pen would.
        for (int r = top; r <= bottom; ++r) {
            // The last pixel of the row: with rows of 20 and no offset, row 2 has its cells from
            // 40 to 58 and its line at 59.
            const int y = r * rowHeight_ - offset + rowHeight_ - 1;
            painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), gridColour);
        }
        for (int c = left; c <= right; ++c) {
            const int x = columnLeft(c) + columnWidth(c) - 1;
            painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), gridColour);
        }
        if (leftLine) painter.fillRect(QRect(0, dirty.top(), 1, dirty.height()), gridColour);
    }
}

// Until new rows bring new advances, paintCell measures right-aligned text itself. The column
// widths are not worked out again here.
void OutlookTable::changeEvent(QEvent* event)
{
    // Advances measured in another font no longer hold.
    if (event->type() == QEvent::FontChange)
        for (Row& row : rows_)
            for (Cell& c : row) c.advance = -1;
    QAbstractScrollArea::changeEvent(event);
}

void OutlookTable::setCurrent(int row, int column)
{
    // The lower bound of -1 keeps the clamp valid for an empty table, where the upper bound is -1
    // too. Row and column are -1 together or not at all.
    row = std::clamp(row, -1, rowCount() - 1);
    column = row < 0 ? -1 : std::clamp(column, 0, kColumns - 1);
    if (row == currentRow_ && column == currentColumn_) return;
    currentRow_ = row;
    currentColumn_ = column;
    if (row >= 0) scrollToRow(row);
    viewport()->update();
    // Told only while the table has the focus, or a screen reader would be drawn away from the
    // widget in use. The child number counts the row of headings first, as TableAccessible does.
    if (row >= 0 && hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild((row + 1) * kColumns + column);
        QAccessible::updateAccessibility(&focus);
    }
}

void OutlookTable::scrollToRow(int row)
{
    const int first = firstShownRow();
    const int shown = rowsInViewport();
    // Scrolls no further than needed: with rows 0 to 3 shown, going to row 6 sets the bar to 3,
    // which shows rows 3 to 6.
    if (row < first)
        verticalScrollBar()->setValue(row);
    else if (row >= first + shown)
        verticalScrollBar()->setValue(row - shown + 1);
}

void OutlookTable::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    // A press below the rows or right of the columns leaves the current cell where it is.
    if (row >= 0 && column >= 0) setCurrent(row, column);
    event->accept();
}

void OutlookTable::keyPressEvent(QKeyEvent* event)
{
    // The keys may step outside the table here. The row is clamped below and the column in
    // setCurrent, so Left in the first column stays there and does not wrap.
    int row = currentRow_;
    int column = currentColumn_;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Left:
            --column;
            break;
        case Qt::Key_Right:
            ++column;
            break;
        case Qt::Key_Home:
            column = 0;
            if (control) row = 0;
            break;
        case Qt::Key_End:
            column = kColumns - 1;
            if (control) row = rowCount() - 1;
            break;
        case Qt::Key_PageUp:
            row -= rowsInViewport();
            break;
        case Qt::Key_PageDown:
            row += rowsInViewport();
            break;
        default:
            // Left to the parent widgets, so that keys such as Escape still work in the window.
            event->ignore();
            return;
    }
    // As a table does, the first key with no current cell goes to the
    // first one.
    if (currentRow_ < 0) row = column = 0;
    // setCurrent takes row -1 as no current cell, so the row is clamped to 0 first; otherwise Up
    // on the first row would clear it.
    if (rowCount() > 0) setCurrent(std::clamp(row, 0, rowCount() - 1), column);
    event->accept();
}

void OutlookTable::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // As a table does, the keyboard starts on the first cell unless a
    // click put it elsewhere.
    if (currentRow_ < 0 && rowCount() > 0 && event->reason() != Qt::MouseFocusReason)
        setCurrent(0, 0);
    // Focus changes the text colour and the frame of the current cell, so a repaint is needed even
    // when the current cell stays the same.
    viewport()->update();
}

void OutlookTable::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

}  // namespace outlook
