// The season list of a folder holding 50 of the largest season files (30
// stages, teams and pilots, every pilot placed at every stage): each one
// read, its stages run counted and its leader found.
//
// Budget: listing the folder, median at most 50 ms.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "catalog/season_catalog.h"
#include "season/season_caption.h"
#include "season/season_file.h"
#include "support/full_season.h"

namespace {

void ListFiftyFullSeasons(benchmark::State& state)
{
    QTemporaryDir dir;
    const season::Season full = fullSeason();
    for (int year = 1975; year < 2025; ++year) {
        const QString path = season::seasonPath(dir.path(), season::yearSuffix(year));
        if (!season::writeSeasonFile(full, path).ok()) {
            state.SkipWithError("cannot write the season files");
            return;
        }
    }
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto list = catalog::listSeasons(dir.path());
        listed = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    if (listed != 50) state.SkipWithError("not every season was listed");
    state.counters["seasons"] = static_cast<double>(listed);
}
BENCHMARK(ListFiftyFullSeasons)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
