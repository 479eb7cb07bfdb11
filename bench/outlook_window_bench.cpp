// Opening the championship outlook's window on a full season (30 stages,
// 30 teams, 30 pilots) beside opening the season chart, interleaved in one
// run: from the command until the window's first paint, each window made
// anew as on first use. The ratio is the figure wanted (at most 1.3). After
// the last stage nothing is left to run; after stage 15 the outlook's
// search runs for half a season.
//
// The search's share is timed on its own, as the window starts it (on a
// few threads, outlookAfterAsync), on the same season and stage between
// the openings: window_ms is the opening less it, and window_ratio that
// part over opening the chart. In the window the search runs while the
// window is built, so the window's own part is at least window_ms.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <chrono>
#include <memory>

#include "outlook/outlook.h"
#include "support/full_season.h"
#include "support/paint_wait.h"
#include "support/standings_on_disk.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/chart_window_probe.h"
#include "ui/chart/season_chart.h"
#include "ui/outlook/outlook_table.h"
#include "ui/outlook/outlook_window.h"
#include "ui/outlook/outlook_window_probe.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Standings : StandingsOnDisk {
    explicit Standings(int stage) : StandingsOnDisk(fullSeason())
    {
        probe(*form).List1()->setCurrentRow(stage - 1);
        QCoreApplication::processEvents();
        if (season.posle_etapa != stage) qFatal("the stage was not chosen");
    }
};

Clock::duration openChart(int stage)
{
    auto standings = std::make_unique<Standings>(stage);
    const auto start = Clock::now();
    standings->form->openChart();
    waitForPaint(chart::probe(*probe(*standings->form).chartWindow()).chart());
    return Clock::now() - start;
}

Clock::duration openOutlook(int stage)
{
    auto standings = std::make_unique<Standings>(stage);
    auto* command = standings->form->findChild<QAction*>(QStringLiteral("mnu_outlook"));
    if (!command) qFatal("no outlook command");
    const auto start = Clock::now();
    command->trigger();
    // The lower table is the last thing the window paints.
    waitForPaint(
        probe(*standings->form->findChild<outlook::OutlookWindow*>()).oldTable()->viewport());
    return Clock::now() - start;
}

// The outlook the window shows for `s`, as the standings window asks for
// it.
Clock::duration search(const season::Season& s)
{
    const auto start = Clock::now();
    const outlook::Outlook o =
        outlook::outlookAfterAsync(s, s.posle_etapa, outlook::View::Pilots).get();
    benchmark::DoNotOptimize(o);
    return Clock::now() - start;
}

void BM_OpenOutlookOverOpenChart(benchmark::State& state)
{
    const int stage = static_cast<int>(state.range(0));
    // The season as the standings window holds it after the stage.
    const season::Season shown = Standings(stage).season;
    Clock::duration chart{}, outlook{}, searched{};
    for (auto _ : state) {
        chart += openChart(stage);
        outlook += openOutlook(stage);
        searched += search(shown);
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["chart_ms"] = ms(chart);
    state.counters["outlook_ms"] = ms(outlook);
    state.counters["ratio"] = ms(outlook) / ms(chart);
    state.counters["search_ms"] = ms(searched);
    state.counters["window_ms"] = ms(outlook) - ms(searched);
    state.counters["window_ratio"] = (ms(outlook) - ms(searched)) / ms(chart);
}
BENCHMARK(BM_OpenOutlookOverOpenChart)
    ->ArgName("stage")
    ->Arg(30)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
