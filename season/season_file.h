#pragma once

// The season file: one value per line, Windows-1251, CR LF.
//
//   etap_count
//   per stage: etap_name, etap_short, etap_klass
//   com_count
//   per team: com_name
//   pil_count
//   per pilot: pil_name, then per stage: rez_tabl, com_tabl
//
// Numbers are read by the leading-number rule; lines after the last pilot
// are ignored. Entries beyond the counts read are left as they were.
//
// Also read: LF line ends, and any number of CRs before an LF; UTF-8 with
// or without a byte-order mark (a file whose bytes are all valid UTF-8
// and include a byte of 0x80 or above). Everything read can be written
// back: a stray CR inside a line, a UTF-8 character Windows-1251 lacks,
// the byte 0x98 (which Windows-1251 leaves undefined), a zero byte in a
// name (UTF-16 and UTF-32 are told by their zero bytes), a name longer than
// kMaxNameLength, CR alone as the line end, or a UTF-16 or UTF-32 file
// (with a byte-order mark or without) make the file a bad one.
//
// Half UTF-8: without a mark, the bytes of 0x80 and above are sorted into
// valid multi-byte UTF-8 sequences and strays (bytes in no such sequence).
// No strays: UTF-8. At least four sequences for every stray: UTF-8 with a
// piece in another encoding (a line appended by another tool, a character
// cut), a bad file; the message names the line of the first stray.
// Otherwise Windows-1251. Every small Cyrillic letter in Windows-1251 is a
// stray, and a valid pair needs a capital followed by a byte such as «, »,
// Ё, ё or №, so Windows-1251 text comes nowhere near four pairs a stray;
// nor does a save write such names (it refuses them).

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

#include "season/file_result.h"
#include "season/season.h"

namespace season {

// The directory that holds the season files: the executable's directory,
// unless a test has set another one.
QString applicationDirectory();
void setApplicationDirectory(const QString& dir);

// The directory followed by the suffix as it stands; backslashes in the
// suffix are taken as the directory separator where that is "/".
QString seasonPath(const QString& dir, const QString& suffix);

// Leading-number rule: blanks skipped, the longest leading decimal
// (optional sign, digits, optional fraction) taken, the rest ignored, no
// number at all reads as 0; rounded half to even. Empty when the rounded
// value lies outside the 16-bit range.
std::optional<Int> leading_number(QStringView text);

// Whether the reader takes `bytes` for UTF-8 without a byte-order mark:
// all of them valid UTF-8, at least one of 0x80 or above.
bool looksLikeUtf8(QByteArrayView bytes);

// Whether the reader refuses `bytes`, without a byte-order mark, as half
// UTF-8: at least four valid multi-byte UTF-8 sequences for every byte of
// 0x80 or above that is in none, and at least one such byte.
bool looksLikeHalfUtf8(QByteArrayView bytes);

// The longest name or heading, in characters, that the season file holds.
// The reader refuses a longer one, and every window that takes a name
// refuses it through textProblem.
constexpr qsizetype kMaxNameLength = 255;

// Why `text` cannot be stored as one line of the season file (a line
// break, a character Windows-1251 has no code for, more than
// kMaxNameLength characters); empty when it can. A Russian sentence.
QString textProblem(const QString& text);

// Reads the season from `path` into `s` and remembers in `s.file_stamp`
// what the file held. Reads into a copy and commits only on success, so
// on failure `s` is exactly as it was.
FileResult readSeasonFile(Season& s, const QString& path);

// Writes the season records of `s` to `path`, whatever the file holds now.
// The file is replaced only once the whole content is on disk; on any
// failure the old file stays whole. Texts the file cannot hold make
// the write fail before the file is touched.
FileResult writeSeasonFile(const Season& s, const QString& path);

enum class Overwrite {
    IfUnchanged,  // refuse (changedElsewhere) when the file changed since
    Always,       // the user has agreed to save over the other changes
};

// The program's save: atomic, and unless told otherwise only while the
// file still holds what `s` last read or saved there. A record that has
// not seen this file saves without asking; so does one that finds the
// file gone, or a folder or an unreadable file there, which the write then
// reports. On
// success `s.file_stamp` describes the new content.
FileResult saveSeasonFile(Season& s, const QString& path,
                          Overwrite overwrite = Overwrite::IfUnchanged);

// The same two, on the season file named by `suffix` in the application
// directory. The read, which the program makes at start-up, first removes
// the temporary files that killed saves left beside that season file and
// that are older than a minute (removeStaleTemporaries).
FileResult Read_from_file(Season& s, const QString& suffix);
FileResult Write_to_file(Season& s, const QString& suffix,
                         Overwrite overwrite = Overwrite::IfUnchanged);

}  // namespace season
