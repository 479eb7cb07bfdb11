// Start-up to the standings window on screen: StandingsWindow built, started on the
// 2003 sample (read, stage list, standings, board), until the window has
// been painted. Beside it, in the same iterations, a bare window with one
// label built and shown the same way, so the ratio says what the program
// adds to what any Qt window costs here.
//
// BM_Startup_Process is start-up as the user meets it: a fresh process
// each time (this executable again, in a child mode), from its start until
// the window is painted, then it exits. BM_Startup_Warm builds the windows
// again and again in one process whose fonts and styles are already
// loaded: the program's own share, magnified.
//
// Budget: ratio (StandingsWindow / bare window) of a fresh start at most 1.15.
//
// BM_Startup_MenuBar_Warm and BM_Startup_MenuBar_Process compare the window
// with its menu bar to the same window made without it, in the same way.
// Budget: ratio (with the bar / without it) at most 1.05.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/silent_platform.h"
#include "season/season.h"
#include "season/season_file.h"
#include "support/paired_runs.h"
#include "ui/standings/standings_window.h"
#include "ui/ui_setup.h"

namespace {

// No box is expected on the way up; one would spoil the figure.
class QuietPlatform final : public platform::SilentPlatform {
protected:
    void onBox(const QString& text) override { qFatal("unexpected box: %s", qPrintable(text)); }
};

// Notes the first paint of a window.
class PaintWatch final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void untilPainted(QWidget* window, PaintWatch& watch)
{
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    (void)window;
}

using Clock = std::chrono::steady_clock;

// The standings window on the 2003 sample, shown and painted.
struct StandingsRun {
    std::unique_ptr<season::Season> season = std::make_unique<season::Season>();
    PaintWatch watch;
    std::unique_ptr<StandingsWindow> window;

    explicit StandingsRun(platform::Platform& platform,
                          StandingsWindow::MenuBar bar = StandingsWindow::MenuBar::Shown)
        : window(std::make_unique<StandingsWindow>(*season, platform, nullptr, bar))
    {
        window->installEventFilter(&watch);
        if (!window->start(QString())) std::_Exit(2);
        untilPainted(window.get(), watch);
    }
};

// A bare window with one label, shown and painted.
struct BareRun {
    PaintWatch watch;
    QWidget window;

    BareRun()
    {
        window.setFixedSize(794, 575);
        window.setWindowTitle(QStringLiteral("Чемпионат 2003 г."));
        auto* label = new QLabel(QStringLiteral("Положение после этапа"), &window);
        label->setGeometry(104, 23, 153, 17);
        window.installEventFilter(&watch);
        window.show();
        untilPainted(&window, watch);
    }
};

double startStandings(platform::Platform& platform,
                      StandingsWindow::MenuBar bar = StandingsWindow::MenuBar::Shown)
{
    const auto start = Clock::now();
    {
        StandingsRun run(platform, bar);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double startBareWindow()
{
    const auto start = Clock::now();
    {
        BareRun run;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool copySample(const QTemporaryDir& dir)
{
    return QFile::copy(QStringLiteral(VARNEK_SOURCE_DIR "/data/2003.txt"),
                       dir.filePath(QStringLiteral("2003.txt")));
}

void BM_Startup_Warm(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!copySample(dir)) {
        state.SkipWithError("no sample season");
        return;
    }
    season::setApplicationDirectory(dir.path());
    QuietPlatform platform;
    // The first window of a process pays for fonts and styles; not counted.
    startBareWindow();
    startStandings(platform);

    measurePair(
        state, [&] { return startStandings(platform); }, [] { return startBareWindow(); }, 1e6,
        "us", "standings_", "bare_");
    season::setApplicationDirectory(QString());
}
BENCHMARK(BM_Startup_Warm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Child mode: before main, when the parent asks for it, start one window
// the way the program does (QApplication, the program's set-up, the
// window), and leave as soon as it has been painted.
const bool childRan = [] {
    const QByteArray mode = qgetenv("VARNEK_STARTUP_CHILD");
    if (mode.isEmpty()) return false;
    static int argc = 1;
    static char name[] = "startup_bench";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ui::setupApplication(app);
    season::setApplicationDirectory(QString::fromLocal8Bit(qgetenv("VARNEK_STARTUP_DIR")));
    // Shown: the time to tear the window down is no part of start-up.
    if (mode == "standings" || mode == "standings-without-bar") {
        static QuietPlatform platform;
        StandingsRun run(platform, mode == "standings" ? StandingsWindow::MenuBar::Shown
                                                       : StandingsWindow::MenuBar::Left);
        std::_Exit(0);
    }
    BareRun run;
    std::_Exit(0);
}();

double runChild(const QString& mode, const QString& dir)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARNEK_STARTUP_CHILD"), mode);
    env.insert(QStringLiteral("VARNEK_STARTUP_DIR"), dir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = Clock::now();
    child.start();
    if (!child.waitForFinished(30000) || child.exitCode() != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Startup_Process(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!copySample(dir)) {
        state.SkipWithError("no sample season");
        return;
    }
    measurePair(
        state, [&] { return runChild(QStringLiteral("standings"), dir.path()); },
        [&] { return runChild(QStringLiteral("bare"), dir.path()); }, 1e3, "ms", "standings_",
        "bare_");
}
BENCHMARK(BM_Startup_Process)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_Startup_MenuBar_Warm(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!copySample(dir)) {
        state.SkipWithError("no sample season");
        return;
    }
    season::setApplicationDirectory(dir.path());
    QuietPlatform platform;
    startStandings(platform, StandingsWindow::MenuBar::Left);
    startStandings(platform);

    measurePair(
        state, [&] { return startStandings(platform); },
        [&] { return startStandings(platform, StandingsWindow::MenuBar::Left); }, 1e6, "us",
        "with_bar_", "without_bar_");
    season::setApplicationDirectory(QString());
}
BENCHMARK(BM_Startup_MenuBar_Warm)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_Startup_MenuBar_Process(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!copySample(dir)) {
        state.SkipWithError("no sample season");
        return;
    }
    measurePair(
        state, [&] { return runChild(QStringLiteral("standings"), dir.path()); },
        [&] { return runChild(QStringLiteral("standings-without-bar"), dir.path()); }, 1e3, "ms",
        "with_bar_", "without_bar_");
}
BENCHMARK(BM_Startup_MenuBar_Process)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
