/*
 * Decodes a season file's bytes once, then hands out its lines in order as names, numbers and
 * counts. The constructor settles the encoding and sets usable_ only if it gets to its end;
 * otherwise error_ says why. text(), number() and count() take their line from next(), which moves
 * the shared position and line number, and a false return means error_ is filled. Names are also
 * counted as the bytes a save would write, so savable() belongs after the last name is read.
 */
#include "season/line_reader.h"

#include <QVarLengthArray>
#include <algorithm>
#include <optional>

#include "season/season_file.h"

namespace season::detail {
namespace {

// As much of a line as a message quotes (it cuts after 40 characters, and
// the 41st tells it to): a 10 MB line is not copied into the error.
QString forMessage(QStringView line)
{
    return line.first(std::min<qsizetype>(line.size(), 41)).toString();
}

}  // namespace

LineReader::LineReader(const QByteArray& data, QString path) : path_(std::move(path)), raw_(data)
{
    const CodePageFacts& codePage = codePageFacts();
    // Comes first because the later tests look at single bytes: ASCII text in UTF-16 has no byte
    // of 0x80 or above and would pass for Windows-1251.
    if (const Wide wide = wideEncoding(data); wide != Wide::None) {
        error_ =
            FileResult::failure(wide == Wide::Utf32 ? FileStatus::Utf32 : FileStatus::Utf16, path_);
        return;
    }
    // A single CR as the very last byte is let through, and next() trims it: "12\r" is read as 12,
    // while "12\r34" is refused.
    if (const qsizetype cr = data.indexOf('\r');
        cr >= 0 && cr + 1 < data.size() && !data.contains('\n')) {
        error_ = FileResult::failure(FileStatus::CrLineEnds, path_);
        return;
    }
    if (data.startsWith("\xEF\xBB\xBF")) {
        utf8_ = true;
        // The mark is cut off so that it does not become part of the first line. The bytes are not
        // counted here; broken ones decode to U+FFFD, which storable() reports.
        text_ = QString::fromUtf8(QByteArrayView(data).sliced(3));
    } else if (const Utf8Count count = countUtf8<Scan::UntilSettled>(data.constData(), data.size());
               guess(count) == Guess::Utf8) {
        utf8_ = true;
        text_ = QString::fromUtf8(data);
    } else if (guess(count) == Guess::BrokenUtf8) {
        // BrokenUtf8 needs at least one stray, so firstStray is set. With six line feeds before
        // it, the line is 7.
        const int line =
            static_cast<int>(QByteArrayView(data).first(count.firstStray).count('\n')) + 1;
        error_ = FileResult::failure(FileStatus::HalfUtf8, path_, line);
        return;
    } else {
        QStringDecoder decoder(kCodePage);
        if (!decoder.isValid() || !codePage.available) {
            error_ = FileResult::failure(FileStatus::NoCodePage, path_);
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

bool LineReader::text(QString& out, const char* what)
{
    QStringView line;
    if (!next(line, what)) return false;
    if (line.size() > kMaxNameLength) {
        fail(FileStatus::TooLong);
        error_.what = QString::fromUtf8(what);
        error_.number = line.size();
        error_.text = forMessage(line);
        return false;
    }
    if (checkCharacters_ && !storable(line)) return false;
    // Must come after storable(), which makes sure that each character has a byte to count.
    noteNameBytes(line);
    out = line.toString();
    return true;
}

bool LineReader::number(Int& out, const char* what)
{
    QStringView line;
    if (!next(line, what)) return false;
    const std::optional<Int> value = leading_number(line);
    if (!value) {
        fail(FileStatus::NumberOutOfRange);
        error_.text = forMessage(line.trimmed());
        error_.what = QString::fromUtf8(what);
        return false;
    }
    // `out` is written only on success; a failed read leaves it as it was.
    out = *value;
    return true;
}

bool LineReader::count(Int& out, const char* what)
{
    if (!number(out, what)) return false;
    if (out > kCapacity) {
        fail(FileStatus::CountTooLarge);
        error_.what = QString::fromUtf8(what);
        error_.number = out;
        return false;
    }
    return true;
}

bool LineReader::savable()
{
    // Broken UTF-8 is refused as well as valid UTF-8, since the reader would take neither for
    // Windows-1251.
    if (guess(names_) == Guess::Windows1251) return true;
    error_ = FileResult::failure(FileStatus::LooksLikeUtf8, path_, highLine_);
    error_.text = nameWithHighByte_;
    return false;
}

bool LineReader::fail(FileStatus status)
{
    // Replaces the whole of error_, so callers must fill in `what`, `number` and `text` after this
    // call, not before.
    error_ = FileResult::failure(status, path_, line_);
    return false;
}

bool LineReader::next(QStringView& line, const char* what)
{
    // A line feed at the end of the text opens no further line: the position then equals the size,
    // and the next read ends early.
    if (pos_ >= text_.size()) {
        error_ = FileResult::failure(FileStatus::EndsEarly, path_, line_ + 1);
        error_.what = QString::fromUtf8(what);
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
        // Tabs and zero characters inside the text stop the inner loop too, so the position, not
        // the NUL, tells the end.
        if (end >= n || d[end] == u'\n') break;
        if (d[end] == u'\r' && firstCr < 0) firstCr = end;
        ++end;
    }
    // All CRs at the end of the line are dropped, so "12\r\r\n" gives "12". In "1\r2\r\n" the
    // first CR lies before the trimmed end and is a stray.
    qsizetype stop = end;
    if (firstCr >= 0) {
        while (stop > pos_ && d[stop - 1] == u'\r') --stop;
    }
    line = QStringView(text_).sliced(pos_, stop - pos_);
    linePos_ = pos_;
    pos_ = end + 1;
    // Counted before the stray CR is reported, because fail() takes the number from line_.
    ++line_;
    if (firstCr >= 0 && firstCr < stop) {
        fail(FileStatus::StrayCr);
        return false;
    }
    return true;
}

bool LineReader::storable(QStringView line)
{
    const CodePageTable& table = codePageTable();
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (table.byteOf[line[i].unicode()] >= 0) continue;
        // A surrogate pair is taken whole, so that the message names one character and not half of
        // it.
        const qsizetype len =
            line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QStringView character = line.sliced(i, len);
        // The order matters: U+0000 and U+0098 are control characters too, so they are tested
        // before the category. In a UTF-8 file U+0098 was not the byte 0x98 and is reported as a
        // control character.
        FileStatus status = FileStatus::MissingCharacter;
        if (character[0] == QChar::ReplacementCharacter)
            status = FileStatus::BadUtf8;
        else if (character[0].unicode() == 0)
            status = FileStatus::ZeroByte;
        else if (!utf8_ && character[0].unicode() == kUndefinedByte)
            status = FileStatus::UndefinedByte;
        else if (character[0].category() == QChar::Other_Control)
            status = FileStatus::ControlCharacter;
        fail(status);
        error_.text = character.toString();
        return false;
    }
    return true;
}

void LineReader::noteNameBytes(QStringView line)
{
    // With one stray and no sequences, 6 characters left settle it (4 > 3), but 8 do not (4 > 4
    // fails).
    if (settledAsWindows1251(names_, text_.size() - linePos_))
        return;  // a name's bytes are at most its characters
    Utf8Count count;
    if (!checkCharacters_) {
        // Characters and bytes share their places here, so linePos_ from the last next() also
        // finds the line in the raw data.
        count = countUtf8(raw_.constData() + linePos_, line.size());
    } else {
        QVarLengthArray<char, 256> bytes;
        const CodePageTable& table = codePageTable();
        for (QChar c : line) bytes.append(static_cast<char>(table.byteOf[c.unicode()]));
        count = countUtf8(bytes.constData(), bytes.size());
    }
    names_ += count;
    // Only the first such name is kept, as the example savable() gives.
    if (count.sequences > 0 && nameWithHighByte_.isEmpty()) {
        nameWithHighByte_ = line.toString();
        highLine_ = line_;
    }
}

}  // namespace season::detail
