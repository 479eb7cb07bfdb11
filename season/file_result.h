#pragma once

// What a read or a save of a file came to: a status, the path, the line
// where there is one, and the particulars of the reason. The Russian
// sentence for the user is worded from those in one place, message().

#include <QString>
#include <QtGlobal>

namespace season {

enum class FileStatus {
    Ok,
    // Opening and reading.
    NotFound,
    FolderInstead,
    NoReadPermission,
    OpenFailed,  // `reason`: the system's words
    ReadFailed,  // `reason`: the system's words
    // The file as a whole.
    Utf16,
    Utf32,
    CrLineEnds,     // CR alone ends the lines
    HalfUtf8,       // line of the first byte not in UTF-8
    NoCodePage,     // Windows-1251 is not at hand
    LooksLikeUtf8,  // a save would not read back; `text`: a name
    // One line.
    EndsEarly,  // `what` was expected at `line`
    StrayCr,    // a CR inside the line
    TooLong,    // `what` of `number` characters, `text`
    BadUtf8,    // bytes that make no UTF-8 character
    ZeroByte,
    UndefinedByte,     // 0x98
    ControlCharacter,  // `text`: the character
    MissingCharacter,  // `text`: the character, not in Windows-1251
    NumberOutOfRange,  // `text`: the number, `what`
    CountTooLarge,     // `what` equals `number`
    // Saving.
    UnsavableText,     // `textFault` of `text`
    WriteFailed,       // `systemError` at `step`; `reason` where it says more
    ChangedElsewhere,  // the file is no longer what was read; no message
    // A new season.
    BadDraft,      // `reason`: the draft's problems, one a line
    SeasonExists,  // `number`: the year
};

// Why a text cannot be stored as one line of the season file.
enum class TextFault {
    None,
    NoCodePage,
    LineFeed,
    CarriageReturn,
    LineFeedAndCarriageReturn,
    TooLong,
    NullCharacter,
    MissingCharacters,
    LooksLikeUtf8,  // the names together, not one of them
};

// The Russian sentence for `fault` in `text`; empty for TextFault::None.
QString textFaultMessage(TextFault fault, const QString& text);

// The step of a save that failed.
enum class SaveStep {
    Check,   // seen before writing
    Create,  // the temporary file
    Write,
    Replace,  // the rename over the old file
    InPlace,  // a write straight into the file; `reason`: Qt's words
};

struct FileResult {
    FileStatus status = FileStatus::Ok;
    QString path;
    int line = 0;  // 0 where the reason has no line
    QString what;  // what the line should hold
    QString text;  // the piece of the file or the text the reason names
    qint64 number = 0;
    TextFault textFault = TextFault::None;
    int systemError = 0;  // errno of the failing call
    SaveStep step = SaveStep::Check;
    QString reason;

    bool ok() const { return status == FileStatus::Ok; }
    bool changedElsewhere() const { return status == FileStatus::ChangedElsewhere; }
    // The sentence for the user; empty on success and for ChangedElsewhere.
    QString message() const;
    // The same reason without the file's name, for a list that names the
    // file beside it: "строка 7: …" where the sentence starts from a line
    // of the file, else the sentence's own words but the name.
    QString reasonWithoutFile() const;

    static FileResult failure(FileStatus status, QString path, int line = 0)
    {
        FileResult r;
        r.status = status;
        r.path = std::move(path);
        r.line = line;
        return r;
    }
};

}  // namespace season
