// Reading the grid back into the season data, with its warnings.
#include "ui/editor/grid_read_back.h"

#include "editing/grid_rules.h"
#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/editor/results_grid.h"

GridReadBack::GridReadBack(const ResultsGrid& grid, season::Season& season,
                           platform::Platform& platform, QWidget& window)
    : grid_(grid), s_(season), platform_(platform), window_(window)
{
}

void GridReadBack::readBackGrid()
{
    if (!grid_.hasGrid()) return;
    const bool teamsView = s_.grid_mode == season::GridMode::Teams;
    season::Matrix& target = teamsView ? s_.com_tabl : s_.rez_tabl;
    editor::ReadFlags flags;

    const int pilots = grid_.rows() - 1;
    const int columns = grid_.columns();
    for (int p = 1; p <= pilots; ++p) {
        s_.pil_name[p] = grid_.rowName(p).mid(1);
        for (int c = 1; c <= columns; ++c) {
            const std::optional<season::Int> value = season::leading_number(grid_.cellText(p, c));
            // Beyond 16 bits no value can be kept; the range check reports
            // it for the stages it covers.
            flags.overflow[p][c] = !value;
            target[p][c] = value.value_or(0);
        }
    }

    const int u = grid_.rows();
    for (int c = 1; c <= columns; ++c) {
        if (const std::optional<season::Int> klass = editor::wholeNumber(grid_.cellText(u, c)))
            s_.etap_klass[c] = *klass;
        else
            flags.klassUnreadable[c] = true;  // the stage keeps its count
    }

    for (const QString& message : editor::checkGrid(s_, teamsView, flags))
        platform_.warning(&window_, message);
}
