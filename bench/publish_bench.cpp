// Publishing the standings of a maximal season (30 stages, 30 teams, 30
// pilots, results everywhere), shown after stage 29 so the red rule has a
// stage to come.
//
// BM_PrintProcess: `varnek --print` as a whole process, from its start to
// its end, beside a bare Qt Core program that prints one line, started the
// same way in the same iterations. Budget: ratio at most 1.5.
//
// BM_TableAndHtml: totals, orders, the standings table and the HTML page
// in one process. Budget: at most 200 us.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "report/render.h"
#include "report/standings_table.h"
#include "season/season_file.h"
#include "support/paired_runs.h"

namespace {

using season::Int;
using season::kCapacity;

season::Season maximalSeason()
{
    season::Season s;
    s.etap_count = kCapacity;
    s.com_count = kCapacity;
    s.pil_count = kCapacity;
    std::mt19937 rng(2003);
    std::vector<Int> places(kCapacity);
    std::iota(places.begin(), places.end(), Int{1});
    for (int e = 1; e <= kCapacity; ++e) {
        s.etap_name[e] = QStringLiteral("Верхнего Приречья %1").arg(e);
        s.etap_short[e] = QStringLiteral("В%1").arg(e);
        s.etap_klass[e] = static_cast<Int>(10 + rng() % 21);
        std::shuffle(places.begin(), places.end(), rng);
        for (int p = 1; p <= kCapacity; ++p) {
            s.rez_tabl[p][e] = places[p - 1];
            s.com_tabl[p][e] = static_cast<Int>(((p - 1) / 2 + 15 * (e % 2)) % kCapacity + 1);
        }
    }
    for (int t = 1; t <= kCapacity; ++t)
        s.com_name[t] = QStringLiteral("Северное сияние Рейсинг %1").arg(t);
    for (int p = 1; p <= kCapacity; ++p)
        s.pil_name[p] = QStringLiteral("Всеволод Длиннофамильный-%1").arg(p);
    return s;
}

void BM_PrintProcess(benchmark::State& state, const char* format)
{
    // A copy of the program beside the season file it is to read.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("varnek"));
    if (!QFile::copy(QStringLiteral(VARNEK_PROGRAM), program) ||
        !season::writeSeasonFile(maximalSeason(), dir.filePath(QStringLiteral("2003.txt"))).ok()) {
        state.SkipWithError("no program or season file");
        return;
    }
    const std::vector<std::string> print{
        program.toStdString(), "--print", "--stage", "29", "--format", format};
    const std::vector<std::string> bare{BARE_CORE_LINE};
    // The first runs load the libraries into the page cache; not counted.
    runProcess(print);
    runProcess(bare);

    measurePair(
        state, [&] { return runProcess(print); }, [&] { return runProcess(bare); }, 1e3, "ms",
        "print_", "bare_");
}
BENCHMARK_CAPTURE(BM_PrintProcess, text, "text")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PrintProcess, html, "html")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TableAndHtml(benchmark::State& state)
{
    const season::Season s = maximalSeason();
    const report::View view = state.range(0) ? report::View::Teams : report::View::Pilots;
    const QString caption = report::seasonCaption(season::kDefaultSuffix);
    for (auto _ : state) {
        const report::StandingsTable table = report::standingsTable(s, caption, 29, view);
        QString page = report::renderHtml(table);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_TableAndHtml)
    ->ArgName("teams")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
