// `varnek --outlook` of the 2003 sample as a whole process, beside
// `varnek --print` of it, the two alternating in the same iterations.
//
// Budget: the outlook at most 2 x the print (median ratio of a pair).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "support/paired_runs.h"

namespace {

void BM_OutlookProcess(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("varnek"));
    if (!QFile::copy(QStringLiteral(VARNEK_PROGRAM), program) ||
        !QFile::copy(QStringLiteral(VARNEK_SOURCE_DIR "/data/2003.txt"),
                     dir.filePath(QStringLiteral("2003.txt")))) {
        state.SkipWithError("no program or season file");
        return;
    }
    const std::vector<std::string> outlook{program.toStdString(), "--outlook"};
    const std::vector<std::string> print{program.toStdString(), "--print"};
    runProcess(outlook);
    runProcess(print);
    measurePair(
        state, [&] { return runProcess(outlook); }, [&] { return runProcess(print); }, 1e3, "ms",
        "outlook_", "print_");
}
BENCHMARK(BM_OutlookProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
