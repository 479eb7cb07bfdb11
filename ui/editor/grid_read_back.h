#pragma once

// Reading the editor's grid back into the season data: the names, the
// values of the view shown and the classified counts, then the warnings
// of the grid's rules (editing/grid_rules.h), each in its own box.

#include "season/season.h"

class QWidget;
class ResultsGrid;

namespace platform {
class Platform;
}

class GridReadBack {
public:
    // Boxes open over `window`.
    GridReadBack(const ResultsGrid& grid, season::Season& season, platform::Platform& platform,
                 QWidget& window);

    // Does nothing while no grid is built.
    void readBackGrid();

private:
    const ResultsGrid& grid_;
    season::Season& s_;
    platform::Platform& platform_;
    QWidget& window_;
};
