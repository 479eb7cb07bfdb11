#pragma once

// Timing helpers the benchmarks share: a whole process's run, and two kinds
// of run measured side by side.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

// Seconds from starting `args` to its end, its output thrown away; a
// negative time when it failed.
inline double runProcess(const std::vector<std::string>& args)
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

// Times `first` and `second` (each returning seconds, negative when it
// failed) once per iteration, alternating which goes first so neither
// always finds the caches warm. Prints both means as `firstName` and
// `secondName` followed by `unit` (`scale` per second) and the median
// ratio of the pairs: the two runs of a pair lie next to each other in
// time, so their ratio is steadier against the machine's load than a ratio
// of sums. The iteration's time is the first's.
template <typename First, typename Second>
void measurePair(benchmark::State& state, First first, Second second, double scale,
                 const char* unit, const char* firstName, const char* secondName)
{
    double firstTotal = 0, secondTotal = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        double f, s;
        if (state.iterations() % 2) {
            f = first();
            s = second();
        } else {
            s = second();
            f = first();
        }
        if (f < 0 || s < 0) {
            state.SkipWithError("a run failed");
            return;
        }
        firstTotal += f;
        secondTotal += s;
        ratios.push_back(f / s);
        state.SetIterationTime(f);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[std::string(firstName) + unit] = firstTotal / n * scale;
    state.counters[std::string(secondName) + unit] = secondTotal / n * scale;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
