// Benchmarks run with a QApplication on the offscreen platform, so window
// benchmarks and core benchmarks share one main.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/ui_setup.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setupApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
