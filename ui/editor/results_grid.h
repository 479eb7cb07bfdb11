#pragma once

// The editor's grid: one row of cells per pilot, one column per stage and
// the classified row below, under the stage headers and the pilot count.
// It builds and removes itself, fills its cells from the season data,
// keeps a scrolled view on whole rows, and moves the focus between cells
// with Enter and the arrows.
//
// The grid is built from control arrays: element 0 of each is a hidden
// template, elements 1 and up are created by buildGrid as copies of it
// and taken off again by removeGrid.

#include <QHash>
#include <QObject>
#include <array>
#include <utility>
#include <vector>

#include "editing/grid_rules.h"
#include "season/season.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;

class ResultsGrid : public QObject {
    Q_OBJECT

public:
    // Places the pilot count and the scrolling area on `window`; the
    // templates come later (createTemplates), after the window's other
    // controls, so that they keep their place among its children.
    ResultsGrid(season::Season& season, QWidget& window);

    void createTemplates();

    void buildGrid();
    void removeGrid();
    // Writes the season's values for the current view into the cells.
    void fillGrid();
    bool hasGrid() const { return grid_present_; }

    // What the last build made: pilot rows, classified row included, and
    // stage columns.
    int rows() const { return built_rows_; }
    int columns() const { return built_columns_; }
    // Cell (i, k): row i, column k; nullptr where the grid has no such cell.
    QLineEdit* cell(int i, int k) const;
    // The text of cell (i, k), empty where the grid has no such cell.
    QString cellText(int i, int k) const;
    // The text of grid row i's name label, as shown (a space before it).
    QString rowName(int i) const;
    // Gives the focus to cell (1, 1) with its text selected, if it exists.
    void focusFirstCell();

    // The control arrays, template first: the stage headers, the row
    // names, and column k's cells (column 0 is unused).
    const std::vector<QLabel*>& stageHeaders() const { return headers_; }
    const std::vector<QLabel*>& rowNames() const { return row_names_; }
    const std::vector<QLineEdit*>& column(int k) const { return cells_[k]; }

signals:
    // A cell's text was changed by the user (typed, pasted, deleted).
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The values the current view shows: places or teams.
    const season::Matrix& shownValues() const;
    QLabel* takeLabel(const QLabel* model, QWidget* parent, std::vector<QLabel*>& spare);
    QLineEdit* takeCell(int k);
    void resizeCanvas(int bottom);
    bool moveOnKey(QLineEdit* cell, QKeyEvent* event);
    void moveTo(int i, int k);
    void showCell(const QLineEdit* cell);

    season::Season& s_;
    QWidget& window_;

    QLabel* count_label_ = nullptr;  // "Пилоты (Всего N)"
    // Holds the pilot rows and the classified row; scrolls only when the
    // season has more pilots than the window has room for.
    QScrollArea* area_ = nullptr;
    QWidget* canvas_ = nullptr;

    // headers_[i] is the header of stage i, row_names_[i] the label of
    // grid row i, cells_[k][i] cell (i, k) of column k.
    std::vector<QLabel*> headers_;
    std::vector<QLabel*> row_names_;
    std::array<std::vector<QLineEdit*>, editor::kMaxColumns + 1> cells_;

    // Where the grid's view may stand (editor::scrollStops), and where it
    // stood last, so that a scroll settles in the direction it moved.
    std::vector<int> scroll_stops_{0};
    int scroll_at_ = 0;
    // What the last build made, so that the removal matches it exactly.
    bool grid_present_ = false;
    int built_headers_ = 0;
    int built_rows_ = 0;  // grid rows, classified row included
    int built_columns_ = 0;
    QHash<const QObject*, std::pair<int, int>> cell_pos_;
    // Elements a removal took off the grid, hidden, for the next build to
    // reset and reuse: creating text boxes is the slow part of opening.
    std::vector<QLabel*> spare_headers_;
    std::vector<QLabel*> spare_names_;
    std::array<std::vector<QLineEdit*>, editor::kMaxColumns + 1> spare_cells_;
};
