#pragma once

// The season file's lines, one by one, in whichever encoding it is written.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "season/code_page.h"
#include "season/file_result.h"
#include "season/season.h"

namespace season::detail {

// Walks the lines of a file held in memory. The whole file is decoded at
// once: one call into the code page converter instead of one per line,
// which is most of the time a read takes. A line ends at LF, and every CR
// right before the LF belongs to the line end (CR CR LF is what one more
// text-mode copy makes of CR LF); a CR anywhere else is a fault, since no
// save could write that line back.
class LineReader {
public:
    LineReader(const QByteArray& data, QString path);

    // False when the file cannot be read at all (error() says why).
    bool usable() const { return usable_; }

    // The next line, or a failure naming what was expected there.
    bool text(QString& out, const char* what);

    bool number(Int& out, const char* what);

    bool count(Int& out, const char* what);

    // After the last line read: whether a save of what was read would read
    // back the same. The writer writes Windows-1251, and if its names
    // happened to be valid UTF-8, all of them or nearly, the saved file
    // would be taken for UTF-8 or refused as half UTF-8.
    bool savable();

    const FileResult& error() const { return error_; }

private:
    // Sets the error: `status` at the current line.
    bool fail(FileStatus status);

    bool next(QStringView& line, const char* what);

    // Every character of a name must have a Windows-1251 byte, or the next
    // save would refuse the name.
    bool storable(QStringView line);

    // Counts the UTF-8 look of the names as a save would write them, and
    // keeps the first name with a valid multi-byte sequence to quote.
    void noteNameBytes(QStringView line);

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
    FileResult error_;
};

}  // namespace season::detail
