#pragma once

// The rows of the standings board in one widget that paints them: six
// columns of cells, each a rectangle of its column's colour with one line
// of plain text. Accessibility tools still read every cell as a label of
// its own, with its text and its place on screen; each cell has its
// column's tooltip.

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class BoardView final : public QWidget {
    Q_OBJECT

public:
    // In the order a row is filled: positions, names, points, each new
    // column before the old one.
    enum Column { PositionNew, PositionOld, NamesNew, NamesOld, PointsNew, PointsOld };
    static constexpr int kColumns = 6;

    struct Cell {
        QString text;
        QColor colour;  // of the text
    };
    using Row = std::array<Cell, kColumns>;

    explicit BoardView(QWidget* parent);
    ~BoardView() override;

    // Rows 1..rows.size(); an empty list takes every row off.
    void setRows(std::vector<Row> rows);
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // Row 0 is no row on screen: an empty cell in the column's own look.
    Cell cell(int column, int row) const;
    // In the widget's coordinates, wherever the row is (rows beyond those
    // built included).
    QRect cellRect(int column, int row) const;
    QColor background(int column) const;
    Qt::Alignment alignment(int column) const;
    QString toolTipOf(int column) const;
    // The column's name, as the tests and tools know it.
    QString columnName(int column) const;
    // The text colour of a cell with no mark.
    QColor plainColour() const;

    // The built cell under `pos` (widget coordinates): false between
    // cells and below the rows.
    bool cellAt(const QPoint& pos, int* column, int* row) const;

signals:
    // `row` is 0 and `column` -1 away from the cells.
    void pressed(int column, int row, Qt::MouseButton button, const QPoint& globalPos);
    void doubleClicked(int column, int row, Qt::MouseButton button);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<Row> rows_;
};
