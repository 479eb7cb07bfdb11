#pragma once

// Writing a whole file so that a reader only ever sees the old content or
// the new one.

#include <QByteArray>
#include <QString>

#include "season/season_file.h"

namespace season {

// Replaces `path` with `bytes` once every byte is on disk. On any failure
// the old file stays whole, no temporary file is left behind, and the
// result's message (Russian) names the file and what went wrong: a full
// disk or a size limit, a write-protected file or folder, a missing
// folder, ..., with the system's own words where they say more.
FileResult saveFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace season
