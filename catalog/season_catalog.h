#pragma once

// The seasons kept in one folder: every file named like "2004.txt", as the
// season list of the standings window shows them.

#include <QString>
#include <vector>

#include "season/file_result.h"

namespace catalog {

struct SeasonEntry {
    int year = 0;
    QString suffix;  // "\2004.txt", as the command line takes it
    QString path;    // the file itself
    // False when the file cannot be read; `problem` then says why.
    bool openable = false;
    QString problem;
    int stagesRun = 0;  // stages where some pilot has a place
    int stageCount = 0;
    // The first pilot of the new system after the last stage run; empty
    // while no stage has been run.
    QString leader;
};

// Every season file of `folder` (a file, not a folder, named by four ASCII
// digits and ".txt"; pipes and devices are left out, as reading them could
// wait for ever), newest year first. Files that cannot be read are
// listed too, with the reader's reason shortened for a list line.
std::vector<SeasonEntry> listSeasons(const QString& folder);

// Why `read` failed, short for a list line: without the file's name, which
// the list shows anyway, starting with a capital letter and without a
// closing full stop.
QString shortReason(const season::FileResult& read);

}  // namespace catalog
