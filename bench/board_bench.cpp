// A stage change on the standings window, end to end (stage handler,
// engine, board rebuild, a full paint of the window), against a full paint
// of the same board without any rebuild. Full season: 30 stages, 30 teams,
// 30 pilots, shown after stage 30. The stage moves between 29 and 30 so
// every rebuild changes what the board shows.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>

#include "platform/platform.h"
#include "season/season_file.h"
#include "support/full_season.h"
#include "support/standings_on_disk.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

// The window on the full season, started as the program starts it.
struct Window : StandingsOnDisk {
    Window() : StandingsOnDisk(fullSeason()) {}

    // Select stage 29 or 30: the list's signal shows that stage on the board.
    void nextStage()
    {
        probe(*form).List1()->setCurrentRow(probe(*form).List1()->currentRow() == 29 ? 28 : 29);
    }

    // Paints the whole window, board and all.
    void repaint() { form->grab(); }

    // What the event loop would do next (the pending partial repaints),
    // kept out of the figures so both sides paint exactly once.
    static void settle() { QCoreApplication::processEvents(); }
};

void BM_Repaint(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        w.repaint();
        state.PauseTiming();
        Window::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly();

void BM_StageChange(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        w.nextStage();
        w.repaint();
        state.PauseTiming();
        Window::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageChange)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly();

// Both in the same run, interleaved, with their ratio (at most 1.5 wanted).
void BM_StageChangeOverRepaint(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Window w;
    Clock::duration repaint{}, change{};
    for (auto _ : state) {
        auto start = Clock::now();
        w.repaint();
        repaint += Clock::now() - start;
        Window::settle();
        start = Clock::now();
        w.nextStage();
        w.repaint();
        change += Clock::now() - start;
        Window::settle();
    }
    const auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["repaint_us"] = us(repaint);
    state.counters["stage_change_us"] = us(change);
    state.counters["ratio"] = us(change) / us(repaint);
}
BENCHMARK(BM_StageChangeOverRepaint)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

}  // namespace
