#pragma once

// Windows-1251 and the telling of UTF-8, UTF-16 and UTF-32 apart from it,
// for the season file's reader and writer.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>
#include <array>
#include <cstdint>
#include <cstring>

#include "season/file_result.h"

namespace season::detail {

constexpr const char* kCodePage = "windows-1251";

// Windows-1251 leaves this one byte without a character; ICU maps it to
// the control character U+0098 and back, which no season should hold.
// No name holds a zero byte either: then a saved file has none, and is
// never taken for UTF-16 or UTF-32, which the reader tells by their zero
// bytes.
constexpr unsigned char kUndefinedByte = 0x98;

// The length of the valid UTF-8 sequence of two to four bytes at `p`, or 0
// when the byte there starts none (overlong forms, surrogates and code
// points above U+10FFFF are no valid sequences).
int sequenceAt(const unsigned char* p, const unsigned char* end);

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

inline Guess guess(const Utf8Count& count)
{
    if (count.sequences == 0) return Guess::Windows1251;
    if (count.strays == 0) return Guess::Utf8;
    return count.sequences >= kSequencesPerStray * count.strays ? Guess::BrokenUtf8
                                                                : Guess::Windows1251;
}

// Whether `count` is Windows-1251 however the `left` bytes still to come
// turn out: each of them adds half a sequence at most. A Windows-1251 file
// is settled within its first names, long before its end.
inline bool settledAsWindows1251(const Utf8Count& count, qsizetype left)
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

// UTF-16 and UTF-32, with a byte-order mark or without one: then the zero
// bytes of the ASCII every season file holds (its numbers and line ends)
// give them away, at the same places of every unit.
enum class Wide { None, Utf16, Utf32 };

Wide wideEncoding(QByteArrayView data);

// Windows-1251 as the converter at hand has it, from one decode of all 256
// bytes: whether it is there at all, and whether every byte decodes to one
// character that encodes back to it, so that a Windows-1251 file's lines
// need no check of their characters.
struct CodePageFacts {
    bool available = false;
    bool lossless = true;
    QString characters;  // the character of each byte, when available
};

const CodePageFacts& codePageFacts();

// For each UTF-16 unit the Windows-1251 byte that stands for it, or -1.
// Made from codePageFacts() when a file's characters need checking; a
// plain Windows-1251 file never asks for it.
struct CodePageTable {
    std::array<std::int16_t, 0x10000> byteOf;
};

const CodePageTable& codePageTable();

// Texts to and from Windows-1251, with a check that nothing is lost.
class CodePage {
public:
    CodePage() : encoder_(kCodePage), decoder_(kCodePage) {}

    // The bytes of `text`; `fault` says why they do not hold it (a line
    // break, a character the code page lacks) and stays None when they do.
    QByteArray encode(const QString& text, TextFault* fault);

private:
    QStringEncoder encoder_;
    QStringDecoder decoder_;
};

// A file's path as the user's system writes it.
QString shown(const QString& path);

// A piece of text for a message: at most 40 characters, line breaks,
// NUL and the invisible controls U+0080..U+009F made visible, never half a
// surrogate pair.
QString quoted(QStringView text);

// Why a name of `length` characters is refused, said after the name.
QString tooLong(qsizetype length);

// "U+0401" for the one character (or surrogate pair) in `character`.
QString codePoint(QStringView character);

}  // namespace season::detail
