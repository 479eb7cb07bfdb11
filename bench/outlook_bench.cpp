// The championship outlook on the largest seasons: the maximal season (30
// pilots, 30 teams, 30 stages) after stage 15, whole pilots' and teams'
// outlook for both systems with the clinch places; and 50 random maximal
// seasons after random stages, reporting the slowest and how many entries
// were left not computed.
//
// Budgets: pilots' outlook at most 50 ms, teams' at most 50 ms; over the
// random seasons the slowest at most 200 ms and none left not computed.
// The random seasons that miss it are also run one by one, so that work on
// the search can be measured on them alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

#include "outlook/outlook.h"
#include "support/full_season.h"

namespace {

void BM_MaximalSeasonAfter15(benchmark::State& state, outlook::View view)
{
    const season::Season s = fullSeason();
    for (auto _ : state) {
        outlook::Outlook o = outlook::outlookAfter(s, 15, view);
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK_CAPTURE(BM_MaximalSeasonAfter15, Pilots, outlook::View::Pilots)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MaximalSeasonAfter15, Teams, outlook::View::Teams)
    ->Unit(benchmark::kMillisecond);

// The same worked out as the window has it, on up to four threads: the
// time until the answer is there.
void BM_MaximalSeasonAfter15Away(benchmark::State& state, outlook::View view)
{
    const season::Season s = fullSeason();
    for (auto _ : state) {
        outlook::Outlook o = outlook::outlookAfterAsync(s, 15, view).get();
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK_CAPTURE(BM_MaximalSeasonAfter15Away, Pilots, outlook::View::Pilots)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MaximalSeasonAfter15Away, Teams, outlook::View::Teams)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A maximal season with random results, classified counts and team changes
// (so teams have from none to several pilots), and a random stage.
season::Season randomMaximal(std::mt19937& random, int& stage)
{
    season::Season s = fullSeason();
    std::vector<season::Int> places(season::kCapacity);
    for (int e = 1; e <= season::kCapacity; ++e) {
        s.etap_klass[e] = static_cast<season::Int>(random() % 31);
        std::iota(places.begin(), places.end(), season::Int{1});
        std::shuffle(places.begin(), places.end(), random);
        for (int p = 1; p <= season::kCapacity; ++p) {
            s.rez_tabl[p][e] = random() % 10 == 0 ? season::Int{0} : places[p - 1];
            if (e == 1 || random() % 8 == 0)
                s.com_tabl[p][e] = static_cast<season::Int>(random() % season::kCapacity + 1);
            else
                s.com_tabl[p][e] = s.com_tabl[p][e - 1];
        }
    }
    stage = static_cast<int>(random() % (season::kCapacity + 1));
    return s;
}

void BM_RandomMaximalSeasons(benchmark::State& state)
{
    double slowest = 0;
    long notComputed = 0;
    for (auto _ : state) {
        std::mt19937 random(static_cast<unsigned>(state.range(0)));
        slowest = 0;
        notComputed = 0;
        for (int i = 0; i < 50; ++i) {
            int stage = 0;
            const season::Season s = randomMaximal(random, stage);
            for (outlook::View view : {outlook::View::Pilots, outlook::View::Teams}) {
                const auto start = std::chrono::steady_clock::now();
                const outlook::Outlook o = outlook::outlookAfter(s, stage, view);
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                slowest = std::max(slowest, took.count());
                for (const auto* rows : {&o.newSystem, &o.oldSystem}) {
                    for (const outlook::Row& row : *rows) notComputed += !row.best || !row.worst;
                }
            }
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["not_computed"] = static_cast<double>(notComputed);
}
// The budget's set is seed 2003; another set beside it shows the search was
// not fitted to that one.
BENCHMARK(BM_RandomMaximalSeasons)
    ->ArgName("seed")
    ->Arg(2003)
    ->Arg(2027)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The random season `index` of the set of `seed` above, with its stage.
season::Season randomMaximalAt(unsigned seed, int index, int& stage)
{
    std::mt19937 random(seed);
    season::Season s;
    for (int i = 0; i <= index; ++i) s = randomMaximal(random, stage);
    return s;
}

// One random season and view of a set above, by seed, index and view (0
// pilots, 1 teams): its time and how many entries were left not computed.
void BM_HardRandomSeason(benchmark::State& state)
{
    int stage = 0;
    const season::Season s = randomMaximalAt(static_cast<unsigned>(state.range(0)),
                                             static_cast<int>(state.range(1)), stage);
    const outlook::View view = state.range(2) == 0 ? outlook::View::Pilots : outlook::View::Teams;
    long notComputed = 0;
    for (auto _ : state) {
        const outlook::Outlook o = outlook::outlookAfter(s, stage, view);
        notComputed = 0;
        for (const auto* rows : {&o.newSystem, &o.oldSystem}) {
            for (const outlook::Row& row : *rows) notComputed += !row.best || !row.worst;
        }
    }
    state.counters["stage"] = stage;
    state.counters["not_computed"] = static_cast<double>(notComputed);
}
// Those that took over a second (an entry out of time) before the search
// had the linear relaxation; 22 teams is the slowest that finished then.
BENCHMARK(BM_HardRandomSeason)
    ->ArgNames({"seed", "season", "teams"})
    ->Args({2003, 2, 1})
    ->Args({2003, 8, 0})
    ->Args({2003, 10, 0})
    ->Args({2003, 20, 1})
    ->Args({2003, 21, 1})
    ->Args({2003, 22, 1})
    ->Args({2003, 29, 0})
    ->Args({2003, 31, 1})
    ->Args({2003, 32, 1})
    ->Args({2003, 39, 1})
    ->Args({2003, 44, 1})
    ->Args({2003, 46, 1})
    ->Args({2003, 48, 1})
    ->Args({2003, 49, 0})
    ->Args({2003, 49, 1})
    // The slowest of the other set while the relaxation was being made.
    ->Args({2027, 1, 0})
    ->Args({2027, 9, 0})
    ->Args({2027, 42, 1})
    ->Args({2027, 46, 1})
    ->Args({2027, 47, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
