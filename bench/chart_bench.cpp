// The season chart on a full season (30 stages, 30 teams, 30 pilots, shown
// after stage 30): opening it from the standings window until it is
// painted, a repaint at 1600 × 1000, and the update after a stage change
// (new series, new layout, repaint) beside a plain repaint.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

#include "report/season_series.h"
#include "season/season_file.h"
#include "support/full_season.h"
#include "support/paint_wait.h"
#include "support/standings_on_disk.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/chart_window_probe.h"
#include "ui/chart/season_chart.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

// The standings window on the full season, started as the program starts it.
struct Standings : StandingsOnDisk {
    Standings() : StandingsOnDisk(fullSeason()) {}

    chart::ChartWindow* chart() const { return probe(*form).chartWindow(); }

    // The chart's own widget at `width` × `height`.
    void sizeChart(int width, int height)
    {
        chart::ChartWindow* w = chart();
        w->resize(1000, 700);
        QCoreApplication::processEvents();
        const QSize extra = w->size() - chart::probe(*w).chart()->size();
        w->resize(QSize(width, height) + extra);
        QCoreApplication::processEvents();
        if (chart::probe(*w).chart()->size() != QSize(width, height))
            qFatal("the chart did not take the size asked for");
    }

    void nextStage()
    {
        probe(*form).List1()->setCurrentRow(probe(*form).List1()->currentRow() == 29 ? 28 : 29);
    }
};

// From the menu command to the chart's first paint, the window made anew
// each time as on first use.
void BM_OpenChart(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto standings = std::make_unique<Standings>();
        state.ResumeTiming();
        standings->form->openChart();
        waitForPaint(chart::probe(*standings->chart()).chart());
        state.PauseTiming();
        standings.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChart)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_Repaint1600x1000(benchmark::State& state)
{
    Standings standings;
    standings.form->openChart();
    standings.sizeChart(1600, 1000);
    chart::SeasonChart* c = chart::probe(*standings.chart()).chart();
    for (auto _ : state) c->repaint();
}
BENCHMARK(BM_Repaint1600x1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

// The chart's update after a stage change (the series for the new stage,
// a new layout, the repaint) against a plain repaint, interleaved in one
// run; the ratio is the figure wanted (at most 1.5). The stage handler and
// the board are left out: the board has its own benchmark.
void BM_StageChangeUpdateOverRepaint(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Standings standings;
    standings.form->openChart();
    standings.sizeChart(1600, 1000);
    chart::ChartWindow* w = standings.chart();
    const QString caption = standings.form->windowTitle();
    Clock::duration repaint{}, update{};
    for (auto _ : state) {
        auto start = Clock::now();
        chart::probe(*w).chart()->repaint();
        repaint += Clock::now() - start;

        state.PauseTiming();
        // Stage change in the season alone; the chart is fed below.
        standings.season.posle_etapa = standings.season.posle_etapa == 30 ? 29 : 30;
        state.ResumeTiming();
        start = Clock::now();
        w->showSeries(report::seasonSeries(standings.season, true), caption);
        chart::probe(*w).chart()->repaint();
        update += Clock::now() - start;
    }
    const auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["repaint_us"] = us(repaint);
    state.counters["update_us"] = us(update);
    state.counters["ratio"] = us(update) / us(repaint);
}
BENCHMARK(BM_StageChangeUpdateOverRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

// For reference: a stage change on the standings window with the chart
// open, end to end (stage handler, engine, board, chart), and the chart's
// repaint.
void BM_StageChangeWithChartOpen(benchmark::State& state)
{
    Standings standings;
    standings.form->openChart();
    standings.sizeChart(1600, 1000);
    chart::SeasonChart* c = chart::probe(*standings.chart()).chart();
    for (auto _ : state) {
        standings.nextStage();
        c->repaint();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageChangeWithChartOpen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

}  // namespace
