/*
 * Holds the code page work for season files: encoding text with a check for loss, recognising
 * UTF-8 sequences and UTF-16 or UTF-32 data, and wording pieces of text for messages. What the
 * code page can do is found by trying all 256 bytes once; codePageFacts keeps that result, and
 * codePageTable builds its reverse map from it. CodePage::encode does not use the map: it checks
 * its own result by decoding it again.
 */
#include "season/code_page.h"

#include <QDir>
#include <algorithm>
#include <memory>

#include "season/season_file.h"

namespace season::detail {
namespace {

// A piece of the file quoted in a message is cut to this many characters.
constexpr qsizetype kQuoted = 40;

// Decodes all 256 byte values in one run, so that characters[b] is the character of byte b. That
// indexing holds only when the result has 256 units, which is why fill checks the size again.
CodePageFacts makeFacts()
{
    CodePageFacts facts;
    QStringDecoder decoder(kCodePage);
    QStringEncoder encoder(kCodePage);
    facts.available = decoder.isValid() && encoder.isValid();
    if (!facts.available) return facts;
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    facts.characters = decoder.decode(all);
    // One byte for each character, substitutes included: the whole text
    // encodes back to the bytes only if each character does.
    facts.lossless = facts.characters.size() == 256 && encoder.encode(facts.characters) == all;
    return facts;
}

// Maps a UTF-16 unit to its byte, with -1 for no byte. A character is entered only if it encodes
// back to the very byte it came from; byte 0 and kUndefinedByte are left out on purpose. Without a
// usable code page the whole table stays at -1.
void fill(CodePageTable& table)
{
    table.byteOf.fill(-1);
    const CodePageFacts& facts = codePageFacts();
    if (!facts.available || facts.characters.size() != 256) return;
    QStringEncoder encoder(kCodePage);
    for (int b = 0; b < 256; ++b) {
        const QByteArray back = encoder.encode(QStringView(facts.characters).sliced(b, 1));
        if (back.size() == 1 && static_cast<unsigned char>(back[0]) == b && b != kUndefinedByte &&
            b != 0)
            table.byteOf[facts.characters[b].unicode()] = static_cast<std::int16_t>(b);
    }
}

}  // namespace

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Makes line breaks, nulls and the range 0x80 to 0x9F visible, so 0x85 becomes [U+0085]. The cut
// counts characters of the source, not of the output, and takes 39 instead of 40 when the 40th is
// the first half of a surrogate pair.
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

QString tooLong(qsizetype length)
{
    return QStringLiteral("длиннее ") + QString::number(kMaxNameLength) +
           QStringLiteral(" знаков (длина ") + QString::number(length) + u')';
}

// Gives the length, 2 to 4, of the well-formed UTF-8 multi-byte sequence at p, or 0. Plain ASCII
// gives 0 as well, so a caller has to tell it apart. p must be before end, as the first byte is
// read unchecked.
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
    // The length test comes first so that p[1] is not read past the end. E2 82 AC has more = 2 and
    // needs 3 bytes; with 2 left the result is 0.
    if (end - p <= more || p[1] < low || p[1] > high) return 0;
    for (int k = 2; k <= more; ++k) {
        if (p[k] < 0x80 || p[k] > 0xBF) return 0;
    }
    return more + 1;
}

Wide wideEncoding(QByteArrayView data)
{
    // UTF-32 is tested before UTF-16 because its little-endian mark FF FE 00 00 begins with the
    // UTF-16 mark FF FE.
    if (data.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) ||
        data.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return Wide::Utf32;
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) return Wide::Utf16;
    const qsizetype n = std::min<qsizetype>(data.size(), 4096);
    if (n < 4 || std::memchr(data.data(), 0, n) == nullptr) return Wide::None;
    // Without a mark, the place of the zero bytes decides. They are counted by offset within four
    // bytes: "A" in little-endian UTF-32 is 41 00 00 00, so offsets 2 and 3 fill up; in big-endian
    // it is 0 and 1.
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
    // One side must be zero in at least a quarter of the two-byte units, and the other side at
    // most a tenth as often. For 4096 bytes that is 512 of 2048 units against 51. The share is low
    // because Cyrillic letters have the high byte 04, leaving the zeros to blanks, digits and the
    // like.
    if (more * 4 >= n / 2 && std::min(even, odd) * 10 <= more) return Wide::Utf16;
    return Wide::None;
}

const CodePageFacts& codePageFacts()
{
    static const CodePageFacts facts = makeFacts();
    return facts;
}

const CodePageTable& codePageTable()
{
    // On the heap: 128 KiB.
    static const std::unique_ptr<const CodePageTable> table = [] {
        auto made = std::make_unique<CodePageTable>();
        fill(*made);
        return made;
    }();
    return *table;
}

// Look at the fault, not at the bytes: an empty text gives empty bytes with no fault, while
// MissingCharacters comes with the lossy bytes still returned. The earlier faults return nothing.
// The fault pointer is written unconditionally and must not be null.
QByteArray CodePage::encode(const QString& text, TextFault* fault)
{
    *fault = TextFault::None;
    if (!encoder_.isValid() || !decoder_.isValid()) {
        *fault = TextFault::NoCodePage;
        return {};
    }
    // Tested before the length, so a text that is both too long and broken over lines is reported
    // for its line breaks.
    const bool lf = text.contains(u'\n');
    const bool cr = text.contains(u'\r');
    if (lf || cr) {
        *fault = lf && cr ? TextFault::LineFeedAndCarriageReturn
                 : lf     ? TextFault::LineFeed
                          : TextFault::CarriageReturn;
        return {};
    }
    if (text.size() > kMaxNameLength) {
        *fault = TextFault::TooLong;
        return {};
    }
    if (text.contains(QChar(u'\0'))) {
        *fault = TextFault::NullCharacter;
        return {};
    }
    QByteArray bytes = encoder_.encode(text);
    // ICU puts a substitute byte for a character the code page lacks
    // and reports no error, so only the way back shows what was lost.
    if (QString(decoder_.decode(bytes)) != text || bytes.contains(char(kUndefinedByte)))
        *fault = TextFault::MissingCharacters;
    return bytes;
}

// Needs at least one unit, and reads a pair as one character: D83D DE00 gives U+1F600. Shorter
// numbers are padded to four digits, as in U+0041.
QString codePoint(QStringView character)
{
    const char32_t u =
        character.size() == 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate()
            ? QChar::surrogateToUcs4(character[0], character[1])
            : character[0].unicode();
    return QStringLiteral("U+") +
           QString::number(static_cast<uint>(u), 16).toUpper().rightJustified(4, u'0');
}

}  // namespace season::detail
