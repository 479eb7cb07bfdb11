#include "season/season_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "season/atomic_file.h"

namespace season {
namespace {

constexpr const char* kCodePage = "windows-1251";
// A piece of the file quoted in a message is cut to this many characters.
constexpr qsizetype kQuoted = 40;

QString& directoryOverride()
{
    static QString dir;
    return dir;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A piece of text for a message: at most kQuoted characters, line breaks,
// NUL and the invisible controls U+0080..U+009F made visible, never half a
// surrogate pair.
QString quoted(QStringView text)
{
    QString out;
    qsizetype n = text.size();
    const bool cut = n > kQuoted;
    if (cut) {
        n = kQuoted;
        if (text[n - 1].isHighSurrogate()) --n;
    }
    out.reserve(n + 8);
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u'\r')
            out += QStringLiteral("[CR]");
        else if (text[i] == u'\n')
            out += QStringLiteral("[LF]");
        else if (text[i].unicode() == 0)
            out += QStringLiteral("[U+0000]");
        else if (text[i].unicode() >= 0x80 && text[i].unicode() <= 0x9F)
            out +=
                QStringLiteral("[U+00") + QString::number(text[i].unicode(), 16).toUpper() + u']';
        else
            out += text[i];
    }
    if (cut) out += u'…';
    return out;
}

// Why a name of `length` characters is refused, said after the name.
QString tooLong(qsizetype length)
{
    return QStringLiteral("длиннее ") + QString::number(kMaxNameLength) +
           QStringLiteral(" знаков (длина ") + QString::number(length) + u')';
}

// The length of the valid UTF-8 sequence of two to four bytes at `p`, or 0
// when the byte there starts none (overlong forms, surrogates and code
// points above U+10FFFF are no valid sequences).
int sequenceAt(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = *p;
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        if (c == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (c == 0xED)
            high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (end - p <= more || p[1] < low || p[1] > high) return 0;
    for (int k = 2; k <= more; ++k) {
        if (p[k] < 0x80 || p[k] > 0xBF) return 0;
    }
    return more + 1;
}

// The bytes of 0x80 and above, sorted: how many valid multi-byte UTF-8
// sequences there are, how many bytes belong to none (strays), and where
// the first stray lies.
struct Utf8Count {
    qsizetype sequences = 0;
    qsizetype strays = 0;
    qsizetype firstStray = -1;

    Utf8Count& operator+=(const Utf8Count& other)
    {
        sequences += other.sequences;
        strays += other.strays;
        return *this;
    }
};

// How the reader takes bytes without a byte-order mark (see season_file.h):
// UTF-8 when every byte of 0x80 and above is in a valid sequence; broken
// UTF-8 when valid sequences are at least four times as many as strays.
enum class Guess { Windows1251, Utf8, BrokenUtf8 };

constexpr qsizetype kSequencesPerStray = 4;

Guess guess(const Utf8Count& count)
{
    if (count.sequences == 0) return Guess::Windows1251;
    if (count.strays == 0) return Guess::Utf8;
    return count.sequences >= kSequencesPerStray * count.strays ? Guess::BrokenUtf8
                                                                : Guess::Windows1251;
}

// Whether `count` is Windows-1251 however the `left` bytes still to come
// turn out: each of them adds half a sequence at most. A Windows-1251 file
// is settled within its first names, long before its end.
bool settledAsWindows1251(const Utf8Count& count, qsizetype left)
{
    return count.strays > 0 && kSequencesPerStray * count.strays > count.sequences + left / 2;
}

enum class Scan {
    Whole,         // every byte counted
    UntilStray,    // stops at the first stray: only "all valid" is asked
    UntilSettled,  // stops once guess() can only say Windows-1251
};

template <Scan scan = Scan::Whole>
Utf8Count countUtf8(const char* data, qsizetype size)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(data);
    const auto* p = begin;
    const unsigned char* const end = p + size;
    Utf8Count count;
    while (p < end) {
        if (*p < 0x80) {
            // Runs of plain ASCII, eight bytes at a time.
            ++p;
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                if ((word & 0x8080808080808080ULL) != 0) break;
                p += 8;
            }
            continue;
        }
        if (*p >= 0xC2 && *p <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            // Two-byte characters, Cyrillic among them: the common case.
            ++count.sequences;
            p += 2;
            continue;
        }
        if (const int length = sequenceAt(p, end)) {
            ++count.sequences;
            p += length;
            continue;
        }
        if (count.firstStray < 0) count.firstStray = p - begin;
        ++count.strays;
        ++p;
        if constexpr (scan == Scan::UntilStray) break;
        if constexpr (scan == Scan::UntilSettled) {
            if (settledAsWindows1251(count, end - p)) break;
        }
    }
    return count;
}

// Windows-1251 leaves this one byte without a character; ICU maps it to
// the control character U+0098 and back, which no season should hold.
// No name holds a zero byte either: then a saved file has none, and is
// never taken for UTF-16 or UTF-32, which the reader tells by their zero
// bytes.
constexpr unsigned char kUndefinedByte = 0x98;

// UTF-16 and UTF-32, with a byte-order mark or without one: then the zero
// bytes of the ASCII every season file holds (its numbers and line ends)
// give them away, at the same places of every unit.
enum class Wide { None, Utf16, Utf32 };

Wide wideEncoding(QByteArrayView data)
{
    if (data.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) ||
        data.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return Wide::Utf32;
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) return Wide::Utf16;
    const qsizetype n = std::min<qsizetype>(data.size(), 4096);
    if (n < 4 || std::memchr(data.data(), 0, n) == nullptr) return Wide::None;
    std::array<qsizetype, 4> zeros{};
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] == 0) ++zeros[i % 4];
    }
    const qsizetype units = n / 4;
    // Nine in ten units, to allow for a cut last unit.
    auto most = [&](qsizetype z) { return z * 10 >= units * 9; };
    if ((most(zeros[2]) && most(zeros[3])) || (most(zeros[0]) && most(zeros[1])))
        return Wide::Utf32;
    const qsizetype even = zeros[0] + zeros[2];
    const qsizetype odd = zeros[1] + zeros[3];
    const qsizetype more = std::max(even, odd);
    if (more * 4 >= n / 2 && std::min(even, odd) * 10 <= more) return Wide::Utf16;
    return Wide::None;
}

// Whether Windows-1251 is at hand, and whether every byte decodes to one
// character that encodes back to it, so that a Windows-1251 file's lines
// need no check of their characters.
struct CodePageFacts {
    bool available = false;
    bool lossless = true;

    CodePageFacts()
    {
        QStringDecoder decoder(kCodePage);
        QStringEncoder encoder(kCodePage);
        available = decoder.isValid() && encoder.isValid();
        if (!available) return;
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        // One byte for each character, substitutes included: the whole
        // text encodes back to the bytes only if each character does.
        const QString chars = decoder.decode(all);
        lossless = chars.size() == 256 && encoder.encode(chars) == all;
    }
};

const CodePageFacts& codePageFacts()
{
    static const CodePageFacts facts;
    return facts;
}

// The code page's characters: for each UTF-16 unit the Windows-1251 byte
// that stands for it, or -1. Made when a file's characters need checking;
// a plain Windows-1251 file never asks for it.
struct CodePageTable {
    std::array<std::int16_t, 0x10000> byteOf;

    CodePageTable()
    {
        byteOf.fill(-1);
        if (!codePageFacts().available) return;
        QStringDecoder decoder(kCodePage);
        QStringEncoder encoder(kCodePage);
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        const QString chars = decoder.decode(all);
        if (chars.size() != 256) return;
        for (int b = 0; b < 256; ++b) {
            const QByteArray back = encoder.encode(QStringView(chars).sliced(b, 1));
            if (back.size() == 1 && static_cast<unsigned char>(back[0]) == b &&
                b != kUndefinedByte && b != 0)
                byteOf[chars[b].unicode()] = static_cast<std::int16_t>(b);
        }
    }
};

const CodePageTable& codePageTable()
{
    static const CodePageTable table;
    return table;
}

// Texts to and from Windows-1251, with a check that nothing is lost.
class CodePage {
public:
    CodePage() : encoder_(kCodePage), decoder_(kCodePage) {}

    // The bytes of `text`; `problem` says why they do not hold it (a line
    // break, a character the code page lacks) and stays empty when they do.
    QByteArray encode(const QString& text, QString* problem)
    {
        if (!encoder_.isValid() || !decoder_.isValid()) {
            *problem = QStringLiteral("кодировка Windows-1251 недоступна.");
            return {};
        }
        const bool lf = text.contains(u'\n');
        const bool cr = text.contains(u'\r');
        if (lf || cr) {
            QString kind = QStringLiteral("возврат каретки (показан как [CR])");
            if (lf && cr)
                kind =
                    QStringLiteral("перевод строки и возврат каретки (показаны как [LF] и [CR])");
            else if (lf)
                kind = QStringLiteral("перевод строки (показан как [LF])");
            *problem = u'«' + quoted(text) + QStringLiteral("» содержит ") + kind + u'.';
            return {};
        }
        if (text.size() > kMaxNameLength) {
            *problem = u'«' + quoted(text) + QStringLiteral("» ") + tooLong(text.size()) + u'.';
            return {};
        }
        if (text.contains(QChar(u'\0'))) {
            *problem = u'«' + quoted(text) + QStringLiteral("» содержит нулевой символ (U+0000).");
            return {};
        }
        QByteArray bytes = encoder_.encode(text);
        // ICU puts a substitute byte for a character the code page lacks
        // and reports no error, so only the way back shows what was lost.
        if (QString(decoder_.decode(bytes)) != text || bytes.contains(char(kUndefinedByte)))
            *problem = QStringLiteral("в «") + quoted(text) +
                       QStringLiteral("» есть символы, которых нет в кодировке Windows-1251.");
        return bytes;
    }

private:
    QStringEncoder encoder_;
    QStringDecoder decoder_;
};

QString codePoint(QStringView character)
{
    const char32_t u =
        character.size() == 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate()
            ? QChar::surrogateToUcs4(character[0], character[1])
            : character[0].unicode();
    return QStringLiteral("U+") +
           QString::number(static_cast<uint>(u), 16).toUpper().rightJustified(4, u'0');
}

// Walks the lines of a file held in memory. The whole file is decoded at
// once: one call into the code page converter instead of one per line,
// which is most of the time a read takes. A line ends at LF, and every CR
// right before the LF belongs to the line end (CR CR LF is what one more
// text-mode copy makes of CR LF); a CR anywhere else is a fault, since no
// save could write that line back.
class LineReader {
public:
    LineReader(const QByteArray& data, QString path) : path_(std::move(path)), raw_(data)
    {
        const CodePageFacts& codePage = codePageFacts();
        if (const Wide wide = wideEncoding(data); wide != Wide::None) {
            error_ = QStringLiteral("Файл сезона ") + shown(path_) +
                     QStringLiteral(" записан в кодировке ") +
                     (wide == Wide::Utf32 ? QStringLiteral("UTF-32") : QStringLiteral("UTF-16")) +
                     QStringLiteral(". Сохраните его в кодировке Windows-1251.");
            return;
        }
        if (const qsizetype cr = data.indexOf('\r');
            cr >= 0 && cr + 1 < data.size() && !data.contains('\n')) {
            error_ = QStringLiteral("В файле сезона ") + shown(path_) +
                     QStringLiteral(
                         " строки кончаются одним знаком возврата каретки (CR), без "
                         "перевода строки (LF). Сохраните его с концами строк CR LF.");
            return;
        }
        if (data.startsWith("\xEF\xBB\xBF")) {
            utf8_ = true;
            text_ = QString::fromUtf8(QByteArrayView(data).sliced(3));
        } else if (const Utf8Count count =
                       countUtf8<Scan::UntilSettled>(data.constData(), data.size());
                   guess(count) == Guess::Utf8) {
            utf8_ = true;
            text_ = QString::fromUtf8(data);
        } else if (guess(count) == Guess::BrokenUtf8) {
            const int line =
                static_cast<int>(QByteArrayView(data).first(count.firstStray).count('\n')) + 1;
            error_ = QStringLiteral("Файл сезона ") + shown(path_) +
                     QStringLiteral(" записан в кодировке UTF-8 лишь отчасти: строка ") +
                     QString::number(line) +
                     QStringLiteral(
                         " — не в UTF-8. Сохраните весь файл в одной кодировке "
                         "(Windows-1251 или UTF-8).");
            return;
        } else {
            QStringDecoder decoder(kCodePage);
            if (!decoder.isValid() || !codePage.available) {
                error_ = QStringLiteral("Кодировка Windows-1251 недоступна.");
                return;
            }
            text_ = decoder.decode(data);
        }
        // A Windows-1251 file's characters stand one for one at the bytes'
        // places, so its own bytes are what a save writes for a line; only
        // the byte without a character and the zero byte need looking for.
        checkCharacters_ = utf8_ || !codePage.lossless || text_.size() != data.size() ||
                           data.contains(char(kUndefinedByte)) || data.contains('\0');
        usable_ = true;
    }

    // False when the file cannot be read at all (error() says why).
    bool usable() const { return usable_; }

    // The next line, or a failure naming what was expected there.
    bool text(QString& out, const char* what)
    {
        QStringView line;
        if (!next(line, what)) return false;
        if (line.size() > kMaxNameLength) {
            error_ = where() + u' ' + QString::fromUtf8(what) + u' ' + tooLong(line.size()) +
                     QStringLiteral(": «") + quoted(line) + QStringLiteral("».");
            return false;
        }
        if (checkCharacters_ && !storable(line)) return false;
        noteNameBytes(line);
        out = line.toString();
        return true;
    }

    bool number(Int& out, const char* what)
    {
        QStringView line;
        if (!next(line, what)) return false;
        const std::optional<Int> value = leading_number(line);
        if (!value) {
            error_ = where() + QStringLiteral(" число «") + quoted(line.trimmed()) +
                     QStringLiteral(
                         "» выходит за пределы от -32768 до 32767 (здесь должно "
                         "стоять ") +
                     QString::fromUtf8(what) + QStringLiteral(").");
            return false;
        }
        out = *value;
        return true;
    }

    bool count(Int& out, const char* what)
    {
        if (!number(out, what)) return false;
        if (out > kCapacity) {
            error_ = where() + u' ' + QString::fromUtf8(what) + QStringLiteral(" равно ") +
                     QString::number(out) + QStringLiteral(", а больше ") +
                     QString::number(kCapacity) + QStringLiteral(" быть не может.");
            return false;
        }
        return true;
    }

    // After the last line read: whether a save of what was read would read
    // back the same. The writer writes Windows-1251, and if its names
    // happened to be valid UTF-8, all of them or nearly, the saved file
    // would be taken for UTF-8 or refused as half UTF-8.
    bool savable()
    {
        if (guess(names_) == Guess::Windows1251) return true;
        error_ = QStringLiteral("Файл сезона ") + shown(path_) +
                 QStringLiteral(
                     " нельзя сохранить так, чтобы он читался как прежде: его "
                     "названия в кодировке Windows-1251 выглядят как текст UTF-8 "
                     "(например, в строке ") +
                 QString::number(highLine_) + QStringLiteral(" «") + quoted(nameWithHighByte_) +
                 QStringLiteral("»). Добавьте в одно из названий русскую букву.");
        return false;
    }

    const QString& error() const { return error_; }

private:
    QString where() const
    {
        return QStringLiteral("В строке ") + QString::number(line_) +
               QStringLiteral(" файла сезона ") + shown(path_);
    }

    bool next(QStringView& line, const char* what)
    {
        if (pos_ >= text_.size()) {
            error_ = QStringLiteral("Файл сезона ") + shown(path_) +
                     QStringLiteral(" кончается раньше, чем ожидалось: в строке ") +
                     QString::number(line_ + 1) + QStringLiteral(" должно стоять ") +
                     QString::fromUtf8(what) + u'.';
            return false;
        }
        // One pass finds the line's end and any CR in it; most lines are
        // a few digits, where a plain loop beats a library search.
        const char16_t* d = reinterpret_cast<const char16_t*>(text_.constData());
        const qsizetype n = text_.size();
        qsizetype end = pos_;
        qsizetype firstCr = -1;
        for (;;) {
            while (d[end] > u'\r')  // the text ends in a NUL
                ++end;
            if (end >= n || d[end] == u'\n') break;
            if (d[end] == u'\r' && firstCr < 0) firstCr = end;
            ++end;
        }
        qsizetype stop = end;
        if (firstCr >= 0) {
            while (stop > pos_ && d[stop - 1] == u'\r') --stop;
        }
        line = QStringView(text_).sliced(pos_, stop - pos_);
        linePos_ = pos_;
        pos_ = end + 1;
        ++line_;
        if (firstCr >= 0 && firstCr < stop) {
            error_ = where() + QStringLiteral(
                                   " посреди строки стоит лишний знак возврата "
                                   "каретки (CR), а не конец строки.");
            return false;
        }
        return true;
    }

    // Every character of a name must have a Windows-1251 byte, or the next
    // save would refuse the name.
    bool storable(QStringView line)
    {
        const CodePageTable& table = codePageTable();
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (table.byteOf[line[i].unicode()] >= 0) continue;
            const qsizetype len =
                line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()
                    ? 2
                    : 1;
            const QStringView character = line.sliced(i, len);
            if (character[0] == QChar::ReplacementCharacter) {
                error_ = where() + QStringLiteral(
                                       " есть байты, которые не составляют символа "
                                       "UTF-8.");
            } else if (character[0].unicode() == 0) {
                error_ = where() + QStringLiteral(
                                       " стоит нулевой байт (0x00), а в названиях "
                                       "его быть не может.");
            } else if (!utf8_ && character[0].unicode() == kUndefinedByte) {
                error_ = where() + QStringLiteral(
                                       " стоит байт 0x98, которому в кодировке "
                                       "Windows-1251 не соответствует никакой символ.");
            } else if (character[0].category() == QChar::Other_Control) {
                error_ = where() + QStringLiteral(" есть управляющий символ ") +
                         codePoint(character) +
                         QStringLiteral(", которого нет в кодировке Windows-1251.");
            } else {
                error_ = where() + QStringLiteral(" есть символ «") + character.toString() +
                         QStringLiteral("» (") + codePoint(character) +
                         QStringLiteral("), которого нет в кодировке Windows-1251.");
            }
            return false;
        }
        return true;
    }

    // Counts the UTF-8 look of the names as a save would write them, and
    // keeps the first name with a valid multi-byte sequence to quote.
    void noteNameBytes(QStringView line)
    {
        if (settledAsWindows1251(names_, text_.size() - linePos_))
            return;  // a name's bytes are at most its characters
        Utf8Count count;
        if (!checkCharacters_) {
            count = countUtf8(raw_.constData() + linePos_, line.size());
        } else {
            QVarLengthArray<char, 256> bytes;
            const CodePageTable& table = codePageTable();
            for (QChar c : line) bytes.append(static_cast<char>(table.byteOf[c.unicode()]));
            count = countUtf8(bytes.constData(), bytes.size());
        }
        names_ += count;
        if (count.sequences > 0 && nameWithHighByte_.isEmpty()) {
            nameWithHighByte_ = line.toString();
            highLine_ = line_;
        }
    }

    QString path_;
    QByteArray raw_;
    QString text_;
    bool usable_ = false;
    bool utf8_ = false;
    bool checkCharacters_ = true;
    qsizetype pos_ = 0;
    qsizetype linePos_ = 0;
    int line_ = 0;
    Utf8Count names_;
    QString nameWithHighByte_;
    int highLine_ = 0;
    QString error_;
};

bool readInto(Season& s, LineReader& in)
{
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
    return in.savable();
}

FileStamp stampOf(const QString& path, const QByteArray& bytes)
{
    return {path, bytes.size(), qHash(QByteArrayView(bytes), 0)};
}

// The season's bytes as the file holds them, or a failure for a text the
// file cannot hold.
FileResult encodeSeason(const Season& s, const QString& path, QByteArray& out)
{
    out.reserve(16 * 1024);
    CodePage page;
    QString problem;
    QString highText;
    auto text = [&](const QString& value) {
        QString found;
        out += page.encode(value, &found);
        out += "\r\n";
        if (problem.isEmpty()) problem = found;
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
    if (problem.isEmpty() && !highText.isEmpty()) {
        // The reader would take such a file for UTF-8.
        if (guess(countUtf8<Scan::UntilSettled>(out.constData(), out.size())) != Guess::Windows1251)
            problem = QStringLiteral(
                          "в кодировке Windows-1251 названия сезона выглядят как "
                          "текст UTF-8, и файл прочитался бы неверно (например, «") +
                      quoted(highText) +
                      QStringLiteral("»). Добавьте в одно из названий русскую букву.");
    }
    if (!problem.isEmpty())
        return FileResult::failure(QStringLiteral("Сезон не сохранён в файл ") + shown(path) +
                                   QStringLiteral(": ") + problem);
    return {};
}

}  // namespace

QString applicationDirectory()
{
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
    if (QDir::separator() == u'/') tail.replace(u'\\', u'/');
    return dir + tail;
}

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
        whole = std::min<std::int64_t>(whole * 10 + (text[i].unicode() - u'0'), kSaturated);
        digits = true;
        ++i;
    }
    // Fraction: only how it compares with one half matters.
    int half = -1;  // -1 below, 0 exactly, 1 above a half
    if (i + 1 < n && text[i] == u'.' && text[i + 1] >= u'0' && text[i + 1] <= u'9') {
        ++i;
        const int first = text[i].unicode() - u'0';
        bool restNonZero = false;
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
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
    if (half > 0 || (half == 0 && whole % 2 == 1)) ++whole;
    const std::int64_t value = negative ? -whole : whole;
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
    CodePage page;
    QString problem;
    (void)page.encode(text, &problem);
    return problem;
}

FileResult readSeasonFile(Season& s, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QString reason = file.errorString();
        const QFileInfo info(path);
        if (!info.exists())
            reason = QStringLiteral("такого файла нет");
        else if (info.isDir())
            reason = QStringLiteral("на месте файла стоит папка");
        else if (!info.isReadable())
            reason = QStringLiteral("нет прав на чтение файла");
        return FileResult::failure(QStringLiteral("Не удалось открыть файл сезона ") + shown(path) +
                                   QStringLiteral(": ") + reason);
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileResult::failure(QStringLiteral("Не удалось прочитать файл сезона ") +
                                   shown(path) + QStringLiteral(": ") + file.errorString());
    file.close();

    LineReader in(data, path);
    if (!in.usable()) return FileResult::failure(in.error());
    // The copy keeps the entries beyond the new counts, as a direct read
    // would, and leaves `s` untouched if the file turns out to be broken.
    auto copy = std::make_unique<Season>(s);
    if (!readInto(*copy, in)) return FileResult::failure(in.error());
    copy->file_stamp = stampOf(path, data);
    s = std::move(*copy);
    return {};
}

FileResult writeSeasonFile(const Season& s, const QString& path)
{
    QByteArray out;
    if (FileResult encoded = encodeSeason(s, path, out); !encoded.ok) return encoded;
    return saveFileAtomically(path, out);
}

FileResult saveSeasonFile(Season& s, const QString& path, Overwrite overwrite)
{
    QByteArray out;
    if (FileResult encoded = encodeSeason(s, path, out); !encoded.ok) return encoded;
    if (overwrite == Overwrite::IfUnchanged && s.file_stamp.path == path) {
        // Only a file with other content holds work that a save would
        // destroy. A file gone since needs no question; a folder or an
        // unreadable file is left to the write to report. Nothing is
        // locked: a save elsewhere between this look and the replace below
        // goes unseen, a window of a fraction of a millisecond.
        const QFileInfo info(path);
        bool changed = false;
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
        if (changed) {
            FileResult result = FileResult::failure(QString());
            result.changedElsewhere = true;
            return result;
        }
    }
    FileResult written = saveFileAtomically(path, out);
    if (written.ok) s.file_stamp = stampOf(path, out);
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
    return saveSeasonFile(s, seasonPath(applicationDirectory(), suffix), overwrite);
}

}  // namespace season
