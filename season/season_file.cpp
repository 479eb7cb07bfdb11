/*
 * Reads and writes the season file, a plain sequence of lines: stages, then teams, then pilots
 * with a place and a team for each stage. readInto and encodeSeason must keep the same order,
 * since nothing in the file labels a line. Reading fills a copy that replaces the caller's record
 * only once the whole file has proved good, and writing encodes everything in memory before the
 * disk is touched. A read or a successful save leaves a stamp in the record, and the next save
 * compares it with the file to notice someone else's change. The last two functions do the same
 * work for a suffix in the application directory.
 */
#include "season/season_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <cstdint>
#include <limits>
#include <memory>

#include "season/atomic_file.h"
#include "season/code_page.h"
#include "season/line_reader.h"

namespace season {
namespace {

using detail::CodePage;
using detail::countUtf8;
using detail::guess;
using detail::Guess;
using detail::LineReader;
using detail::Scan;

// A function-local static is built on first use, so the getter and the setter share one string
// whatever the start-up order.
QString& directoryOverride()
{
    static QString dir;
    return dir;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool readInto(Season& s, LineReader& in)
{
    // The loops run up to the counts with no limit of their own, so a count above kCapacity must
    // not get past in.count().
    if (!in.count(s.etap_count, "число этапов")) return false;
    for (int e = 1; e <= s.etap_count; ++e) {
        if (!in.text(s.etap_name[e], "название этапа") ||
            !in.text(s.etap_short[e], "краткое название этапа") ||
            !in.number(s.etap_klass[e], "число классифицированных пилотов этапа"))
            return false;
    }
    if (!in.count(s.com_count, "число команд")) return false;
    for (int t = 1; t <= s.com_count; ++t) {
        if (!in.text(s.com_name[t], "название команды")) return false;
    }
    if (!in.count(s.pil_count, "число пилотов")) return false;
    for (int p = 1; p <= s.pil_count; ++p) {
        if (!in.text(s.pil_name[p], "имя пилота")) return false;
        for (int e = 1; e <= s.etap_count; ++e) {
            if (!in.number(s.rez_tabl[p][e], "место пилота на этапе") ||
                !in.number(s.com_tabl[p][e], "номер команды пилота на этапе"))
                return false;
        }
    }
    // Has to come last, as it judges the names gathered while the lines were read.
    return in.savable();
}

FileStamp stampOf(const QString& path, const QByteArray& bytes)
{
    // The fixed seed makes equal bytes give equal hashes, which comparing stamps relies on.
    return {path, bytes.size(), qHash(QByteArrayView(bytes), 0)};
}

// The season's bytes as the file holds them, or a failure for a text the
// file cannot hold.
FileResult encodeSeason(const Season& s, const QString& path, QByteArray& out)
{
    out.reserve(16 * 1024);
    CodePage page;
    TextFault fault = TextFault::None;
    QString faultText;
    QString highText;
    // Encoding goes on after a fault, but only the first fault and its text are kept for the
    // message. highText keeps the first text with a character beyond ASCII, to quote if the
    // finished bytes look like UTF-8.
    auto text = [&](const QString& value) {
        TextFault found = TextFault::None;
        out += page.encode(value, &found);
        out += "\r\n";
        if (fault == TextFault::None && found != TextFault::None) {
            fault = found;
            faultText = value;
        }
        if (highText.isEmpty()) {
            for (QChar c : value) {
                if (c.unicode() >= 0x80) {
                    highText = value;
                    break;
                }
            }
        }
    };
    auto number = [&](Int value) {
        out += QByteArray::number(value);
        out += "\r\n";
    };

    number(s.etap_count);
    for (int e = 1; e <= std::min<int>(s.etap_count, kCapacity); ++e) {
        text(s.etap_name[e]);
        text(s.etap_short[e]);
        number(s.etap_klass[e]);
    }
    number(s.com_count);
    for (int t = 1; t <= std::min<int>(s.com_count, kCapacity); ++t) text(s.com_name[t]);
    number(s.pil_count);
    for (int p = 1; p <= std::min<int>(s.pil_count, kCapacity); ++p) {
        text(s.pil_name[p]);
        for (int e = 1; e <= std::min<int>(s.etap_count, kCapacity); ++e) {
            number(s.rez_tabl[p][e]);
            number(s.com_tabl[p][e]);
        }
    }
    // Judged on the finished bytes, because the encoding is guessed for the file as a whole and
    // not text by text. Without a character beyond ASCII there is nothing to mistake, so the test
    // is skipped.
    if (fault == TextFault::None && !highText.isEmpty()) {
        // The reader would take such a file for UTF-8.
        if (guess(countUtf8<Scan::UntilSettled>(out.constData(), out.size())) !=
            Guess::Windows1251) {
            fault = TextFault::LooksLikeUtf8;
            faultText = highText;
        }
    }
    if (fault != TextFault::None) {
        FileResult result = FileResult::failure(FileStatus::UnsavableText, path);
        result.textFault = fault;
        result.text = faultText;
        return result;
    }
    return {};
}

}  // namespace

QString applicationDirectory()
{
    // An empty override means the program's own folder, so setting an empty directory undoes an
    // earlier one.
    if (!directoryOverride().isEmpty()) return directoryOverride();
    return QCoreApplication::applicationDirPath();
}

void setApplicationDirectory(const QString& dir)
{
    directoryOverride() = dir;
}

QString seasonPath(const QString& dir, const QString& suffix)
{
    QString tail = suffix;
    // Suffixes are kept with a backslash, which is an ordinary file name character where the
    // separator is a slash. Only the suffix is changed, and it brings the only separator put
    // between `dir` and the name.
    if (QDir::separator() == u'/') tail.replace(u'\\', u'/');
    return dir + tail;
}

// Takes blanks, a sign, digits and a fraction from the front of the text and ignores the rest.
// Halves round to the even number: "2.5" gives 2, "3.5" gives 4 and "-2.6" gives -3. Text without
// a number gives 0; only a value outside 16 bits gives nullopt.
std::optional<Int> leading_number(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The whole part saturates well above the 16-bit range, so a long run
    // of digits is still reported as out of range rather than wrapping.
    constexpr std::int64_t kSaturated = 1'000'000;
    std::int64_t whole = 0;
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        // Capping at each digit also keeps the next multiplication small, so no length of input
        // can overflow.
        whole = std::min<std::int64_t>(whole * 10 + (text[i].unicode() - u'0'), kSaturated);
        digits = true;
        ++i;
    }
    // Fraction: only how it compares with one half matters.
    int half = -1;  // -1 below, 0 exactly, 1 above a half
    // A point counts only with a digit after it: "5." is 5, and ".6" is a number that rounds to 1.
    if (i + 1 < n && text[i] == u'.' && text[i + 1] >= u'0' && text[i + 1] <= u'9') {
        ++i;
        const int first = text[i].unicode() - u'0';
        bool restNonZero = false;
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            // Any later digit other than 0 lifts a 5 above the half: 2.5 stays 2, but 2.5001
            // becomes 3.
            restNonZero = restNonZero || text[i] != u'0';
            ++i;
        }
        digits = true;
        if (first > 5 || (first == 5 && restNonZero))
            half = 1;
        else if (first == 5)
            half = 0;
    }
    if (!digits) return Int{0};
    // Rounds the magnitude before the sign is applied, so -3.5 gives -4 just as 3.5 gives 4.
    if (half > 0 || (half == 0 && whole % 2 == 1)) ++whole;
    const std::int64_t value = negative ? -whole : whole;
    // Checked after rounding: 32767.5 becomes 32768 and is refused, while -32768.5 rounds to the
    // even -32768 and fits.
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(value);
}

bool looksLikeUtf8(QByteArrayView bytes)
{
    return guess(countUtf8<Scan::UntilStray>(bytes.data(), bytes.size())) == Guess::Utf8;
}

bool looksLikeHalfUtf8(QByteArrayView bytes)
{
    return guess(countUtf8<Scan::UntilSettled>(bytes.data(), bytes.size())) == Guess::BrokenUtf8;
}

QString textProblem(const QString& text)
{
    // A trial run through the converter that encodeSeason uses; the bytes are dropped and only the
    // fault counts. The UTF-8 look of the whole file is not judged here, so a save can still
    // refuse texts that pass one by one.
    CodePage page;
    TextFault fault = TextFault::None;
    (void)page.encode(text, &fault);
    return textFaultMessage(fault, text);
}

FileResult readSeasonFile(Season& s, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QFileInfo info(path);
        FileStatus status = FileStatus::OpenFailed;
        // The order matters: a missing file is not readable either, so it must be recognised
        // first. If no test explains the failure, the status stays OpenFailed and the system's own
        // words are added.
        if (!info.exists())
            status = FileStatus::NotFound;
        else if (info.isDir())
            status = FileStatus::FolderInstead;
        else if (!info.isReadable())
            status = FileStatus::NoReadPermission;
        FileResult result = FileResult::failure(status, path);
        if (status == FileStatus::OpenFailed) result.reason = file.errorString();
        return result;
    }
    const QByteArray data = file.readAll();
    // readAll() returns what it got even when it stops early, so only error() tells a cut-off read
    // from a whole file.
    if (file.error() != QFileDevice::NoError) {
        FileResult result = FileResult::failure(FileStatus::ReadFailed, path);
        result.reason = file.errorString();
        return result;
    }
    file.close();

    LineReader in(data, path);
    if (!in.usable()) return in.error();
    // The copy keeps the entries beyond the new counts, as a direct read
    // would, and leaves `s` untouched if the file turns out to be broken.
    auto copy = std::make_unique<Season>(s);
    if (!readInto(*copy, in)) return in.error();
    // Stamps the raw bytes and not the decoded text, because saveSeasonFile compares raw bytes
    // too.
    copy->file_stamp = stampOf(path, data);
    s = std::move(*copy);
    return {};
}

FileResult writeSeasonFile(const Season& s, const QString& path)
{
    QByteArray out;
    // The record is const, so no stamp is updated here; saveSeasonFile is the one that does that.
    if (FileResult encoded = encodeSeason(s, path, out); !encoded.ok()) return encoded;
    return saveFileAtomically(path, out);
}

FileResult saveSeasonFile(Season& s, const QString& path, Overwrite overwrite)
{
    QByteArray out;
    if (FileResult encoded = encodeSeason(s, path, out); !encoded.ok()) return encoded;
    // The comparison makes sense only for the path this record last read or saved. With another
    // path there is nothing to compare, and the save goes ahead.
    if (overwrite == Overwrite::IfUnchanged && s.file_stamp.path == path) {
        // Only a file with other content holds work that a save would
        // destroy. A file gone since needs no question; a folder or an
        // unreadable file is left to the write to report. Nothing is
        // locked: a save elsewhere between this look and the replace below
        // goes unseen, a window of a fraction of a millisecond.
        const QFileInfo info(path);
        bool changed = false;
        // A different size settles the matter without reading the file; with an equal size the
        // content has to be hashed.
        if (info.isFile() && info.size() != s.file_stamp.size) {
            changed = true;
        } else if (info.isFile()) {
            QFile current(path);
            if (current.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = current.readAll();
                changed =
                    current.error() == QFileDevice::NoError && stampOf(path, bytes) != s.file_stamp;
            }
        }
        if (changed) return FileResult::failure(FileStatus::ChangedElsewhere, path);
    }
    FileResult written = saveFileAtomically(path, out);
    // The next save then compares against these bytes. After a failed write the old stamp stays.
    if (written.ok()) s.file_stamp = stampOf(path, out);
    return written;
}

FileResult Read_from_file(Season& s, const QString& suffix)
{
    const QString path = seasonPath(applicationDirectory(), suffix);
    removeStaleTemporaries(path);
    return readSeasonFile(s, path);
}

FileResult Write_to_file(Season& s, const QString& suffix, Overwrite overwrite)
{
    // Builds the path as Read_from_file does, so the stamp's path matches for the same suffix. If
    // the application directory changes in between, the paths differ and the check for outside
    // changes does not run.
    return saveSeasonFile(s, seasonPath(applicationDirectory(), suffix), overwrite);
}

}  // namespace season
