// The season file at its largest: 30 stages, 30 teams, 30 pilots, every
// name 40 Cyrillic letters. Reading it, and writing it with and without the
// atomic replace.
//
// Budget: reading, median at most 100 us. Writing is reported only.

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "season/season_file.h"

namespace {

using season::Int;
using season::kCapacity;
using season::Season;

QString cyrillic40(int seed)
{
    static const QString letters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗ");
    QString name;
    for (int i = 0; i < 40; ++i)
        name += letters[(seed * 7 + i * 13) % letters.size()];
    return name;
}

std::unique_ptr<Season> maximalSeason()
{
    auto s = std::make_unique<Season>();
    s->etap_count = kCapacity;
    s->com_count = kCapacity;
    s->pil_count = kCapacity;
    for (int i = 1; i <= kCapacity; ++i) {
        s->etap_name[i] = cyrillic40(i);
        s->etap_short[i] = cyrillic40(100 + i);
        s->etap_klass[i] = static_cast<Int>(10 + i % 21);
        s->com_name[i] = cyrillic40(200 + i);
        s->pil_name[i] = cyrillic40(300 + i);
    }
    for (int p = 1; p <= kCapacity; ++p) {
        for (int e = 1; e <= kCapacity; ++e) {
            s->rez_tabl[p][e] = static_cast<Int>((p + e * 11) % kCapacity + 1);
            s->com_tabl[p][e] = static_cast<Int>((p + e) % kCapacity + 1);
        }
    }
    return s;
}

struct Files {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("2003.txt"));
    std::unique_ptr<Season> season = maximalSeason();

    Files()
    {
        if (!season::writeSeasonFile(*season, path).ok)
            std::abort();
    }
};

Files& files()
{
    static Files f;
    return f;
}

void BM_Read_from_file(benchmark::State& state)
{
    Files& f = files();
    auto target = std::make_unique<Season>();
    for (auto _ : state) {
        const season::FileResult result = season::readSeasonFile(*target, f.path);
        if (!result.ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(target.get());
    }
    state.counters["file_bytes"] = static_cast<double>(QFile(f.path).size());
}
BENCHMARK(BM_Read_from_file)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });

void BM_Write_to_file(benchmark::State& state)
{
    Files& f = files();
    const auto mode = state.range(0) ? season::WriteMode::Atomic : season::WriteMode::InPlace;
    const QString path = f.dir.filePath(QStringLiteral("written.txt"));
    for (auto _ : state) {
        if (!season::writeSeasonFile(*f.season, path, mode).ok)
            state.SkipWithError("write failed");
    }
    state.SetLabel(mode == season::WriteMode::Atomic ? "atomic (QSaveFile)" : "in place");
}
BENCHMARK(BM_Write_to_file)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
