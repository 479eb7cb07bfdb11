// The results editor: opening it on a full season, and saving from it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "season/season_file.h"
#include "support/standings_on_disk.h"
#include "ui/editor/results_editor.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

using season::Int;

// Both counts also size the bare-box benchmark, so changing either one changes the two window
// benchmarks together.
constexpr int kPilots = 25;
constexpr int kStages = 18;

// 25 pilots, 18 stages, 10 teams; every value passes the read-back.
season::Season fullSeason()
{
    season::Season s;
    s.etap_count = kStages;
    for (int e = 1; e <= kStages; ++e) {
        s.etap_name[e] = QStringLiteral("Гран-при номер %1").arg(e);
        s.etap_short[e] = QStringLiteral("Г%1").arg(e);
        s.etap_klass[e] = 20;
    }
    s.com_count = 10;
    for (int t = 1; t <= 10; ++t)
        s.com_name[t] = QStringLiteral("Команда Северного ветра %1").arg(t);
    s.pil_count = kPilots;
    for (int p = 1; p <= kPilots; ++p) {
        s.pil_name[p] = QStringLiteral("Пилот Пилотович Пилотов %1").arg(p);
        for (int e = 1; e <= kStages; ++e) {
            // Within a stage the 25 sums are consecutive, so each place from 1 to 25 falls to
            // exactly one pilot: in stage 1, pilot 1 gets 2 % 25 + 1 = 3 and pilot 24 gets 0 + 1 =
            // 1.
            s.rez_tabl[p][e] = static_cast<Int>((p + e) % kPilots + 1);
            // Pilots are grouped in threes for the whole season: pilots 1 to 3 get team 1 and
            // pilot 25 gets 24 / 3 + 1 = 9, which leaves team 10 without pilots.
            s.com_tabl[p][e] = static_cast<Int>((p - 1) / 3 + 1);
        }
    }
    return s;
}

struct Setup : StandingsOnDisk {
    Setup() : StandingsOnDisk(fullSeason()) {}
};

// From the click on "Результаты гонок" until the grid has been shown and
// painted; closing again is not timed.
void BM_OpenEditor(benchmark::State& state)
{
    Setup setup;
    for (auto _ : state) {
        QElapsedTimer timer;
        double seconds = 0;
        // Queued before openEditor because it has to fire from the event loop running inside that
        // call; it writes to this iteration's locals by reference, and seconds would otherwise
        // still be 0 when reported.
        QTimer::singleShot(0, [&] {
            QCoreApplication::processEvents();
            // The clock is read after the pending show and paint events and before closeEditor,
            // which keeps the closing out of the figure.
            seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            probe(*setup.form).editor()->closeEditor();
        });
        timer.start();
        setup.form->openEditor();
        state.SetIterationTime(seconds);
    }
    if (setup.platform.boxes != 0) state.SkipWithError("a box was shown");
}
BENCHMARK(BM_OpenEditor)
    ->UseManualTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same number of bare text boxes, created and shown, for comparison.
void BM_BareTextBoxes(benchmark::State& state)
{
    QWidget window;
    window.resize(794, 575);
    window.show();
    // One extra row above the pilots: 26 * 18 = 468 boxes.
    const int count = (kPilots + 1) * kStages;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::vector<QLineEdit*> boxes;
        boxes.reserve(count);
        for (int i = 0; i < count; ++i) {
            auto* box = new QLineEdit(QStringLiteral("0"), &window);
            // Boxes fill row by row: i = 19 is column 1, row 1, at (187, 50). The last, i = 467,
            // ends at (777, 525), inside the window, so all of them get painted.
            box->setGeometry((i % kStages) * 35 + 152, (i / kStages) * 19 + 31, 30, 19);
            // A child added to a window already visible stays hidden until it is shown itself.
            box->show();
            boxes.push_back(box);
        }
        QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        qDeleteAll(boxes);
        // Handles what the deletion left queued, so the next iteration's clock doesn't pay for it.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BareTextBoxes)
    ->UseManualTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

struct OpenGrid : Setup {
    // The base is constructed first and destroyed last, so the season, platform and form passed
    // here outlive the editor.
    ResultsEditor editor{season, platform, *form};
    OpenGrid()
    {
        editor.buildGrid();
        editor.show();
        QCoreApplication::processEvents();
    }
};

// "Сохранить" with no warnings: read-back and the atomic write.
void BM_SaveEditor(benchmark::State& state)
{
    OpenGrid grid;
    for (auto _ : state) grid.editor.save();
    if (grid.platform.boxes != 0) state.SkipWithError("a box was shown");
}
BENCHMARK(BM_SaveEditor)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The save's parts: the read-back alone, and the file written alone with
// its atomic commit (the disk's share).
void BM_SaveReadBackOnly(benchmark::State& state)
{
    OpenGrid grid;
    for (auto _ : state) grid.editor.readBackGrid();
}
BENCHMARK(BM_SaveReadBackOnly)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_SaveFileOnly(benchmark::State& state)
{
    Setup setup;
    const QString path = season::seasonPath(setup.dir.path(), season::kDefaultSuffix);
    for (auto _ : state) benchmark::DoNotOptimize(season::writeSeasonFile(setup.season, path));
}
BENCHMARK(BM_SaveFileOnly)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
