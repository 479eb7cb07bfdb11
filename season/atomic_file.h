#pragma once

// Writing a whole file so that a reader only ever sees the old content or
// the new one.

#include <QByteArray>
#include <QString>
#include <chrono>

#include "season/season_file.h"

namespace season {

// Replaces `path` with `bytes` once every byte is on disk: written to a
// temporary file beside it (named by temporaryName), forced to disk, then
// renamed over it. The new file keeps the old one's permissions. On any
// failure the old file stays whole, no temporary file is left behind, and
// the result's message (Russian) names the file and what went wrong: a
// full disk or a size limit, a write-protected file, folder or disk, a
// missing folder, ..., with the system's own words where they say more.
FileResult saveFileAtomically(const QString& path, const QByteArray& bytes);

// A fresh name for a save's temporary file: `path` followed by
// ".varnek-", six random letters or digits and ".tmp".
QString temporaryName(const QString& path);

// Whether `candidate` (a file name, no folder) is such a temporary file of
// the file named `fileName`.
bool isTemporaryOf(const QString& fileName, const QString& candidate);

// Removes the temporary files of `path` that a killed save left beside it
// and that nothing has touched for longer than `age`: a younger one may
// belong to a save of another copy of the program under way. Returns how
// many went.
int removeStaleTemporaries(const QString& path,
                           std::chrono::seconds age = std::chrono::seconds(60));

}  // namespace season
