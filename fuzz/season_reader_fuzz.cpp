// Feeds arbitrary bytes to the season file reader. For every input:
//  - a reported error leaves the season exactly as it was (a known pattern);
//  - a successful read saves back, reads again and saves again, and both
//    records and both saved files are equal: whatever loads can be saved,
//    and reads back as what was loaded.
// Anything else aborts, which libFuzzer reports as a finding.

#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "season/season_file.h"

namespace {

using season::Int;
using season::Season;

// Every member holds a value of its own, beyond the counts as well.
void fillPattern(Season& s)
{
    // The counts are small while the lists are filled to kCapacity, so a stray write past a count
    // shows up in difference.
    s.etap_count = 3;
    s.com_count = 2;
    s.pil_count = 4;
    // Index 0 is filled too, since the lists have kCapacity + 1 entries.
    for (int i = 0; i <= season::kCapacity; ++i) {
        s.etap_name[i] = QStringLiteral("Этап ") + QString::number(i);
        s.etap_short[i] = QStringLiteral("Э") + QString::number(i);
        s.etap_klass[i] = static_cast<Int>(i % 7);
        s.com_name[i] = QStringLiteral("Команда ") + QString::number(i);
        s.pil_name[i] = QStringLiteral("Пилот ") + QString::number(i);
        // The bases lie a hundred apart, so at any one index the four totals differ and a mix-up
        // between these lists is noticed.
        s.pil_new[i] = static_cast<Int>(100 + i);
        s.pil_old[i] = static_cast<Int>(200 + i);
        s.com_new[i] = static_cast<Int>(300 + i);
        s.com_old[i] = static_cast<Int>(400 + i);
        s.pil_order_new[i] = static_cast<Int>(i);
        s.pil_order_old[i] = static_cast<Int>(30 - i);
        s.com_order_new[i] = static_cast<Int>(i / 2);
        s.com_order_old[i] = static_cast<Int>(i / 3);
        for (int j = 0; j <= season::kCapacity; ++j) {
            // Row and column weigh differently, so swapped indices show: [2][3] holds 17 and
            // [3][2] holds 0.
            s.rez_tabl[i][j] = static_cast<Int>((i * 7 + j) % 23);
            s.com_tabl[i][j] = static_cast<Int>((i + j) % 5);
        }
    }
    s.sezon_file = QStringLiteral("\\2003.txt");
    s.posle_etapa = 2;
    s.board_mode = season::BoardMode::Teams;
    s.grid_mode = season::GridMode::Teams;
    s.board_empty = false;
    s.rename_index = 1;
    s.grid_changed = true;
}

// The name of the first member that differs, or empty.
std::string difference(const Season& a, const Season& b, bool withStamp)
{
    // A negative j stands for a plain list, giving "pil_name[4]"; otherwise both indices are
    // printed, as in "rez_tabl[2][3]".
    auto at = [](const char* name, int i, int j = -1) {
        std::string out = std::string(name) + "[" + std::to_string(i) + "]";
        if (j >= 0) out += "[" + std::to_string(j) + "]";
        return out;
    };
    if (a.etap_count != b.etap_count) return "etap_count";
    if (a.com_count != b.com_count) return "com_count";
    if (a.pil_count != b.pil_count) return "pil_count";
    // Compares whole lists, not just the entries within the counts. That suits both uses: a failed
    // read must not have touched the rest, and in the round trip both records started from the
    // same pattern.
    for (int i = 0; i <= season::kCapacity; ++i) {
        if (a.etap_name[i] != b.etap_name[i]) return at("etap_name", i);
        if (a.etap_short[i] != b.etap_short[i]) return at("etap_short", i);
        if (a.etap_klass[i] != b.etap_klass[i]) return at("etap_klass", i);
        if (a.com_name[i] != b.com_name[i]) return at("com_name", i);
        if (a.pil_name[i] != b.pil_name[i]) return at("pil_name", i);
        if (a.pil_new[i] != b.pil_new[i] || a.pil_old[i] != b.pil_old[i] ||
            a.com_new[i] != b.com_new[i] || a.com_old[i] != b.com_old[i])
            return at("totals", i);
        if (a.pil_order_new[i] != b.pil_order_new[i] || a.pil_order_old[i] != b.pil_order_old[i] ||
            a.com_order_new[i] != b.com_order_new[i] || a.com_order_old[i] != b.com_order_old[i])
            return at("orders", i);
        for (int j = 0; j <= season::kCapacity; ++j) {
            if (a.rez_tabl[i][j] != b.rez_tabl[i][j]) return at("rez_tabl", i, j);
            if (a.com_tabl[i][j] != b.com_tabl[i][j]) return at("com_tabl", i, j);
        }
    }
    if (a.sezon_file != b.sezon_file || a.posle_etapa != b.posle_etapa ||
        a.board_mode != b.board_mode || a.grid_mode != b.grid_mode ||
        a.board_empty != b.board_empty || a.rename_index != b.rename_index ||
        a.grid_changed != b.grid_changed)
        return "session state";
    // The stamp counts only when the caller asks. The failed-read check does, as nothing may have
    // changed; the round trip does not, as its two records were read from different files.
    if (withStamp && !(a.file_stamp == b.file_stamp)) return "file_stamp";
    return {};
}

[[noreturn]] void finding(const char* what, const std::string& detail, const QString& message)
{
    // The temporary from toLocal8Bit lives until the call ends, so the pointer into it stays valid
    // while printing.
    std::fprintf(stderr, "FINDING: %s: %s\n%s\n", what, detail.c_str(),
                 message.toLocal8Bit().constData());
    // abort runs no destructors of static objects, so Cleanup does not run and the files of a
    // finding stay in the work directory.
    std::abort();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // Without this check an unreadable file would look like an empty one, and two of them would
    // compare equal.
    if (!f.open(QIODevice::ReadOnly)) finding("cannot read back", path.toStdString(), QString());
    return f.readAll();
}

// Files go to memory where the system has it: the atomic save forces its
// data to disk, which on a real disk would be most of every run.
const QString& workDir()
{
    // Chosen and created once per process. The process id in the name keeps fuzzers running side
    // by side from overwriting each other's files.
    static const QString dir = [] {
        QString base = QStringLiteral("/dev/shm");
        if (!QFileInfo(base).isDir() || !QFileInfo(base).isWritable()) base = QDir::tempPath();
        const QString path = base + QStringLiteral("/varnek-fuzz-") + QString::number(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    return dir;
}

struct Cleanup {
    ~Cleanup() { QDir(workDir()).removeRecursively(); }
};

}  // namespace

// Each run works on fresh copies of the pattern and rewrites its three files, so no season data
// carries over from one input to the next. An input the reader refuses is a normal outcome: it
// returns 0 just like a full round trip.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Cleanup cleanup;
    const QString input = workDir() + QStringLiteral("/input.txt");
    const QString first = workDir() + QStringLiteral("/first.txt");
    const QString second = workDir() + QStringLiteral("/second.txt");
    {
        // The inner scope closes the file, which flushes buffered bytes before the reader opens
        // the same path. Truncate matters because a shorter input would otherwise keep the tail of
        // the previous one. A partial write counts as failure too.
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
            finding("cannot write the input", input.toStdString(), QString());
    }

    // Built on the first run and only read afterwards; changing it would spoil the reference for
    // later inputs.
    static auto pattern = [] {
        auto s = std::make_unique<Season>();
        fillPattern(*s);
        return s;
    }();
    auto read = std::make_unique<Season>(*pattern);
    const season::FileResult result = season::readSeasonFile(*read, input);
    if (!result.ok()) {
        if (result.message().isEmpty())
            finding("a failed read says nothing", std::string(), result.message());
        // read began as a copy of pattern, so even the stamp must still match.
        if (const std::string d = difference(*read, *pattern, true); !d.empty())
            finding("a failed read changed the season", d, result.message());
        return 0;
    }

    const season::FileResult saved = season::writeSeasonFile(*read, first);
    if (!saved.ok()) finding("what loads cannot be saved", std::string(), saved.message());
    // Starts from the pattern, not from read. A value lost in saving then shows as a difference
    // instead of being hidden by a copy that already holds it, while members the reader leaves
    // alone match on both sides.
    auto again = std::make_unique<Season>(*pattern);
    const season::FileResult reread = season::readSeasonFile(*again, first);
    if (!reread.ok()) finding("a saved file does not read", std::string(), reread.message());
    if (const std::string d = difference(*read, *again, false); !d.empty())
        finding("the saved file reads as another season", d, QString());
    if (!season::writeSeasonFile(*again, second).ok())
        finding("the second save failed", std::string(), QString());
    // Comparing bytes also catches differences in the written text that load into equal records.
    if (fileBytes(first) != fileBytes(second))
        finding("two saves of one season differ", std::string(), QString());
    return 0;
}
