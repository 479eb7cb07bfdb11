// Standings engine on a full season (30 stages, 30 pilots, 30 teams, shown
// after the last stage): totals plus all four orders, once for ordinary
// results and once for a season where every entry ties on everything, so
// each comparison runs through the whole count-back. The word-for-word
// version from the tests runs beside it for scale.
//
// Budget for the engine: median at most 20 us ordinary, 50 us all tied.
//
// The one standings call, standingsAfter, runs on the largest season the
// file holds beside the sequence of procedures it replaced, for one view
// (the table, the chart's stages) and for both views stored into the
// record (the board on a stage change). It must not be the slower.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "engine/standings.h"
#include "engine_reference.h"
#include "support/full_season.h"

namespace {

using season::Int;
using season::kCapacity;
using season::Season;

Season full_season()
{
    Season s;
    s.etap_count = kCapacity;
    s.posle_etapa = kCapacity;
    s.pil_count = kCapacity;
    s.com_count = kCapacity;
    return s;
}

// Every stage a shuffled finishing order of all 30 pilots, classifying
// 10 to 30 of them; pilots race in pairs, and the pairs move to the other
// half of the teams every other stage so that all 30 teams score.
Season ordinary_season()
{
    Season s = full_season();
    std::mt19937 rng(1987);
    std::array<Int, kCapacity> places{};
    std::iota(places.begin(), places.end(), Int{1});
    for (int e = 1; e <= kCapacity; ++e) {
        s.etap_klass[e] = static_cast<Int>(10 + rng() % 21);
        std::shuffle(places.begin(), places.end(), rng);
        for (int p = 1; p <= kCapacity; ++p) {
            s.rez_tabl[p][e] = places[p - 1];
            s.com_tabl[p][e] = static_cast<Int>(((p - 1) / 2 + 15 * (e % 2)) % kCapacity + 1);
        }
    }
    return s;
}

// A Latin square: every pilot takes every place exactly once, every stage
// classifies the same number, and each team is one pilot all season. All
// totals and all place counts agree, so no comparison ends before the
// last non-classified place.
Season all_tied_season()
{
    Season s = full_season();
    for (int e = 1; e <= kCapacity; ++e) {
        s.etap_klass[e] = 15;
        for (int p = 1; p <= kCapacity; ++p) {
            s.rez_tabl[p][e] = static_cast<Int>((p + e) % kCapacity + 1);
            s.com_tabl[p][e] = static_cast<Int>(p);
        }
    }
    return s;
}

struct Engine {
    static void run(Season& s)
    {
        engine::summa_pil(s);
        engine::Summa_com(s);
        for (const Int vybor : {Int{1}, Int{2}}) {
            engine::sort_all(s, vybor);
            engine::sort_com(s, vybor);
        }
    }
};

struct Reference {
    static void run(Season& s)
    {
        reference::summa_pil(s);
        reference::Summa_com(s);
        for (const Int vybor : {Int{1}, Int{2}}) {
            reference::sort_all(s, vybor);
            reference::sort_com(s, vybor);
        }
    }
};

bool all_equal(const season::List<Int>& list)
{
    return std::all_of(list.begin() + 1, list.end(), [&](Int v) { return v == list[1]; });
}

void BM_Standings(benchmark::State& state, void (*run)(Season&), Season (*make)(), bool tied)
{
    Season s = make();
    run(s);
    if (tied && !(all_equal(s.pil_new) && all_equal(s.pil_old) && all_equal(s.com_new) &&
                  all_equal(s.com_old))) {
        state.SkipWithError("all-tied season does not tie");
        return;
    }
    for (auto _ : state) {
        run(s);
        benchmark::DoNotOptimize(s.pil_order_new.data());
        benchmark::DoNotOptimize(s.com_order_old.data());
        benchmark::ClobberMemory();
    }
}

constexpr int kRepetitions = 15;

using engine::View;

Season shown_after_last_stage()
{
    Season s = fullSeason();
    s.posle_etapa = s.etap_count;
    return s;
}

void BM_StandingsAfter(benchmark::State& state, View view)
{
    const Season s = shown_after_last_stage();
    for (auto _ : state) {
        engine::Standings standings = engine::standingsAfter(s, s.posle_etapa, view);
        benchmark::DoNotOptimize(standings);
        benchmark::ClobberMemory();
    }
}

// One view's totals and both orders, in place, as the table and the chart
// worked them out before.
void BM_Sequence(benchmark::State& state, View view)
{
    Season s = shown_after_last_stage();
    for (auto _ : state) {
        if (view == View::Pilots) {
            engine::summa_pil(s);
            engine::sort_all(s, 1);
            engine::sort_all(s, 2);
        } else {
            engine::Summa_com(s);
            engine::sort_com(s, 1);
            engine::sort_com(s, 2);
        }
        benchmark::DoNotOptimize(s.pil_order_old.data());
        benchmark::DoNotOptimize(s.com_order_old.data());
        benchmark::ClobberMemory();
    }
}

void BM_BothViewsStored(benchmark::State& state)
{
    Season s = shown_after_last_stage();
    for (auto _ : state) {
        engine::storeStandings(s, engine::standingsAfter(s, s.posle_etapa, View::Pilots));
        engine::storeStandings(s, engine::standingsAfter(s, s.posle_etapa, View::Teams));
        benchmark::DoNotOptimize(s.pil_order_old.data());
        benchmark::DoNotOptimize(s.com_order_old.data());
        benchmark::ClobberMemory();
    }
}

void BM_BothViewsSequence(benchmark::State& state)
{
    Season s = shown_after_last_stage();
    for (auto _ : state) {
        Engine::run(s);
        benchmark::DoNotOptimize(s.pil_order_old.data());
        benchmark::DoNotOptimize(s.com_order_old.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE(BM_StandingsAfter, pilots, View::Pilots)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Sequence, pilots, View::Pilots)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StandingsAfter, teams, View::Teams)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Sequence, teams, View::Teams)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BothViewsStored)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BothViewsSequence)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

BENCHMARK_CAPTURE(BM_Standings, engine_ordinary, &Engine::run, &ordinary_season, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Standings, engine_all_tied, &Engine::run, &all_tied_season, true)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Standings, reference_ordinary, &Reference::run, &ordinary_season, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Standings, reference_all_tied, &Reference::run, &all_tied_season, true)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
