// The season chart, opened from the standings window and kept in step
// with its board.
#include "ui/standings/form1.h"

#include "report/board_rules.h"
#include "report/season_series.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/season_chart.h"

void Form1::openChart(int highlight)
{
    // Made on first use only: most runs never open it, and start-up stays
    // as cheap as it was.
    if (!chart_) {
        chart_ = new chart::ChartWindow(platform_, this);
        connect(this, &Form1::standingsShown, this, &Form1::updateChart);
    }
    // Brought up to date even when hidden: it missed the changes since.
    chart_->showSeries(report::seasonSeries(s_, board::showsPilots(s_)), windowTitle());
    if (highlight)
        chart_->chart->setHighlighted(highlight);
    chart_->open();
}

void Form1::updateChart()
{
    // A closed chart is brought up to date when it opens again.
    if (chart_ && chart_->isVisible())
        chart_->showSeries(report::seasonSeries(s_, board::showsPilots(s_)), windowTitle());
}
