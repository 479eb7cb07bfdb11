// `varnek --outlook` of the 2003 sample as a whole process, beside
// `varnek --print` of it, the two alternating in the same iterations.
//
// Budget: the outlook at most 2 x the print (median ratio of a pair).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds from starting `args` to its end, its output thrown away; negative
// when it failed.
double runProcess(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
    double outlookTotal = 0, printTotal = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        double o, p;
        if (state.iterations() % 2) {
            o = runProcess(outlook);
            p = runProcess(print);
        } else {
            p = runProcess(print);
            o = runProcess(outlook);
        }
        if (o < 0 || p < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        outlookTotal += o;
        printTotal += p;
        ratios.push_back(o / p);
        state.SetIterationTime(o);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["outlook_ms"] = outlookTotal / n * 1e3;
    state.counters["print_ms"] = printTotal / n * 1e3;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_OutlookProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
