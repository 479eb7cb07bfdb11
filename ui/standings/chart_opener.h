#pragma once

// Opens the season chart from the standings window and keeps it in step
// with the board. The chart is made on first use.

#include <QObject>

#include "season/season.h"

class QAction;
class QWidget;

namespace chart {
class ChartWindow;
}
namespace platform {
class Platform;
}

class StandingsWindowProbe;

class ChartOpener final : public QObject {
    Q_OBJECT

public:
    ChartOpener(season::Season& season, platform::Platform& platform, QWidget& window);

    // Opens the chart, or brings it to the front, on the current view;
    // `highlight` (a pilot or team number) is drawn over the other lines.
    void openChart(int highlight = 0);

    // Brings an open chart up to date with the board.
    void updateChart();

    // «График сезона…», one of the window's actions.
    QAction* action() const { return action_; }

private:
    friend class StandingsWindowProbe;

    season::Season& s_;
    platform::Platform& platform_;
    QWidget& window_;
    QAction* action_ = nullptr;
    chart::ChartWindow* chart_ = nullptr;
};
