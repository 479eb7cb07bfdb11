#pragma once

// One points system's table in the outlook window, painted by itself: a
// row of column headings, then rows of cells, each a rectangle of its
// colour with one line of plain text, a grid between them; the rows scroll
// a whole row at a time, the columns never. It looks as the style draws
// an item view's table and reads like one to accessibility tools (a table
// of cells with their role, text and place on screen), without the item
// model and the header views that made the window slow to open. The
// current cell moves with a click and the arrow keys, as in any table.

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QStyleOptionViewItem;

namespace outlook {

class OutlookTable final : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kColumns = 7;

    struct Cell {
        QString text;
        QColor background;
        bool alignRight = false;
        // The text's advance in the table's font, where the rows' maker
        // measured it already; below 0 it is measured when painted.
        qreal advance = -1;
    };
    using Row = std::array<Cell, kColumns>;

    explicit OutlookTable(QWidget* parent);
    ~OutlookTable() override;

    void setHeadings(const QStringList& headings);
    void setRowHeight(int height);

    // The rows, each column as wide as its widest text (`widestText`, the
    // line alone), its margins and the grid line, or as its heading.
    void setRows(std::vector<Row> rows, const std::array<int, kColumns>& widestText);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return kColumns; }
    const Cell& cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }
    QColor background(int row, int column) const { return cell(row, column).background; }
    QString heading(int column) const;

    int columnWidth(int column) const { return widths_[static_cast<size_t>(column)]; }
    int columnLeft(int column) const;
    // All the columns side by side.
    int contentWidth() const;
    int rowHeight() const { return rowHeight_; }
    int headingHeight() const { return headingHeight_; }
    // Where the rows are scrolled to: the first row shown whole at the
    // top.
    int firstShownRow() const;

    // A cell as it is painted, in the viewport's coordinates, wherever the
    // rows are scrolled to (the grid line after it left out).
    QRect cellRect(int row, int column) const;
    // A heading in the headings' own coordinates.
    QRect headingRect(int column) const;
    QWidget* headings() const { return headings_; }

    // The cell the keyboard is on; -1, -1 before there is one.
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }

    // The space either side of a cell's text, as the style leaves it.
    static int textMargin(const QWidget* widget);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class HeadingStrip;

    void paintCell(QPainter& painter, const QStyleOptionViewItem& option, int row,
                   int column) const;
    void layoutHeadings();
    void updateScrollBar();
    int rowsInViewport() const;
    // How far the rows are scrolled up, in pixels.
    int rowOffset() const;
    int rowAt(int y) const;
    int columnAt(int x) const;
    void setCurrent(int row, int column);
    void scrollToRow(int row);
    int headingSizeHintWidth(int column) const;
    // The style's size of each heading, measured once for the font and
    // the style they were measured with: the height sets the headings',
    // the width each column's least.
    const std::array<QSize, kColumns>& headingHints() const;

    QStringList headingTexts_;
    std::vector<Row> rows_;
    std::array<int, kColumns> widths_{};
    int rowHeight_ = 16;
    int headingHeight_ = 0;
    int currentRow_ = -1;
    int currentColumn_ = -1;
    QWidget* headings_ = nullptr;
    mutable std::array<QSize, kColumns> headingHints_{};
    mutable QFont hintsFont_;
    mutable const QStyle* hintsStyle_ = nullptr;
};

}  // namespace outlook
