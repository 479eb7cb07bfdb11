#pragma once

// What the tests and benchmarks reach inside the chart's window: its
// parts, read from the window that owns them. The window itself hands out
// no widgets.

#include "ui/chart/chart_window.h"

class QPushButton;
class QRadioButton;

namespace chart {

class SeasonChart;

class ChartWindowProbe {
public:
    explicit ChartWindowProbe(const ChartWindow& window) : w_(window) {}

    SeasonChart* chart() const { return w_.chart; }
    QRadioButton* newSystem() const { return w_.newSystem; }
    QRadioButton* oldSystem() const { return w_.oldSystem; }
    QPushButton* save() const { return w_.save; }
    QPushButton* closeButton() const { return w_.closeButton; }

private:
    const ChartWindow& w_;
};

inline ChartWindowProbe probe(const ChartWindow& window)
{
    return ChartWindowProbe(window);
}

}  // namespace chart
