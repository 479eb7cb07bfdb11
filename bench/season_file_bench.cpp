// The season file at its largest: 30 stages, 30 teams, 30 pilots, every
// name 40 Cyrillic letters. Reading it (as the program writes it, and as a
// text editor's UTF-8), the UTF-8 check on its own, writing it with and
// without the atomic replace, and the program's save with its check for
// changes made elsewhere. Then a broken file's start-up report: a 1 MB
// number line read and shown in a real message box; and a 10 MB name line
// refused for its length.
//
// Budgets: reading, median at most 100 us, of which the UTF-8 checks (all
// UTF-8, or half) at most a tenth; the atomic save within 1.2 times the
// plain atomic write of before (about 550-700 us here). The rest is
// reported.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/qt_platform.h"
#include "season/season_file.h"

namespace {

using season::Int;
using season::kCapacity;
using season::Season;

QString cyrillic40(int seed)
{
    static const QString letters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗ");
    QString name;
    for (int i = 0; i < 40; ++i) name += letters[(seed * 7 + i * 13) % letters.size()];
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

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

struct Files {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("2003.txt"));
    QString utf8Path = dir.filePath(QStringLiteral("utf8.txt"));
    std::unique_ptr<Season> season = maximalSeason();

    Files()
    {
        if (!season::writeSeasonFile(*season, path).ok()) std::abort();
        // The same season as a text editor saves it: UTF-8 with a mark.
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.decode(readAll(path));
        QFile utf8(utf8Path);
        if (!utf8.open(QIODevice::WriteOnly)) std::abort();
        utf8.write("\xEF\xBB\xBF" + text.toUtf8());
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
        if (!result.ok()) state.SkipWithError("read failed");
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

void BM_Read_from_file_utf8(benchmark::State& state)
{
    Files& f = files();
    auto target = std::make_unique<Season>();
    for (auto _ : state) {
        if (!season::readSeasonFile(*target, f.utf8Path).ok()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(target.get());
    }
    state.SetLabel("UTF-8 with a mark");
}
BENCHMARK(BM_Read_from_file_utf8)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The check that tells UTF-8 from Windows-1251, on the whole file: arg 0 is
// the program's own file (Cyrillic: decided at the first letter), arg 1 the
// worst case, the file as UTF-8 without a mark (every byte looked at).
void BM_Utf8_check(benchmark::State& state)
{
    Files& f = files();
    QByteArray bytes = readAll(state.range(0) ? f.utf8Path : f.path);
    if (state.range(0)) bytes.remove(0, 3);
    for (auto _ : state) benchmark::DoNotOptimize(season::looksLikeUtf8(bytes));
    state.SetLabel(state.range(0) ? "UTF-8 file, whole scan" : "Windows-1251 file");
}
BENCHMARK(BM_Utf8_check)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The reader's other look at a file that is not UTF-8 throughout: whether
// it is UTF-8 but for a few bytes. A Windows-1251 file is settled within
// its first names; a UTF-8 file is settled at once.
void BM_Half_utf8_check(benchmark::State& state)
{
    Files& f = files();
    QByteArray bytes = readAll(state.range(0) ? f.utf8Path : f.path);
    if (state.range(0)) bytes.remove(0, 3);
    for (auto _ : state) benchmark::DoNotOptimize(season::looksLikeHalfUtf8(bytes));
    state.SetLabel(state.range(0) ? "UTF-8 file, whole scan" : "Windows-1251 file");
}
BENCHMARK(BM_Half_utf8_check)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_Write_to_file(benchmark::State& state)
{
    Files& f = files();
    const QString path = f.dir.filePath(QStringLiteral("written.txt"));
    for (auto _ : state) {
        if (!season::writeSeasonFile(*f.season, path).ok()) state.SkipWithError("write failed");
    }
    state.SetLabel("atomic (temporary file, fsync, rename)");
}
BENCHMARK(BM_Write_to_file)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The program's save: the same atomic write, after comparing the file on
// disk with what this record last read or saved there.
void BM_Save_season(benchmark::State& state)
{
    Files& f = files();
    const QString path = f.dir.filePath(QStringLiteral("saved.txt"));
    auto s = std::make_unique<Season>(*f.season);
    if (!season::saveSeasonFile(*s, path).ok()) std::abort();
    for (auto _ : state) {
        const season::FileResult saved = season::saveSeasonFile(*s, path);
        if (!saved.ok()) state.SkipWithError("save failed");
    }
    state.SetLabel("atomic, checked for changes elsewhere");
}
BENCHMARK(BM_Save_season)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// A 1 MB number line: the read that fails on it, and its report shown in
// the program's real message box, closed as soon as it is up.
void BM_Huge_line_report(benchmark::State& state)
{
    Files& f = files();
    const QString path = f.dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile huge(path);
        if (!huge.open(QIODevice::WriteOnly)) std::abort();
        huge.write("1\r\nYuga\r\nYu\r\n9" + QByteArray(1024 * 1024, '7') + "\r\n");
    }
    platform::QtPlatform desktop;
    auto target = std::make_unique<Season>();
    qsizetype length = 0;
    for (auto _ : state) {
        const season::FileResult read = season::readSeasonFile(*target, path);
        if (read.ok()) state.SkipWithError("the huge line was read");
        length = read.message().size();
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        desktop.warning(nullptr, read.message());
    }
    state.counters["message_chars"] = static_cast<double>(length);
}
BENCHMARK(BM_Huge_line_report)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A 10 MB name line, which the reader refuses for its length: the whole
// read, from the file to the message.
void BM_Huge_name_refused(benchmark::State& state)
{
    Files& f = files();
    const QString path = f.dir.filePath(QStringLiteral("huge_name.txt"));
    {
        QFile huge(path);
        if (!huge.open(QIODevice::WriteOnly)) std::abort();
        huge.write("1\r\n" + QByteArray(10 * 1024 * 1024, '\xE0') + "\r\n");
    }
    auto target = std::make_unique<Season>();
    for (auto _ : state) {
        if (season::readSeasonFile(*target, path).ok())
            state.SkipWithError("the huge name was read");
    }
    state.SetLabel("10 MB name line");
}
BENCHMARK(BM_Huge_name_refused)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
