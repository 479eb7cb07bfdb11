#pragma once

// Renaming a pilot or a team from the board: asks for the new name,
// refuses one the season file cannot hold, saves the season and takes the
// old name back when the save fails.

#include <QObject>

#include "season/season.h"

class QWidget;

namespace platform {
class Platform;
}

class EntryRenamer final : public QObject {
    Q_OBJECT

public:
    EntryRenamer(season::Season& season, platform::Platform& platform, QWidget& window);

    // Renames the season's rename_index: a pilot, or a team.
    void renameEntry(bool pilot);

signals:
    // The new name is in the season and in its file.
    void renamed();

private:
    season::Season& s_;
    platform::Platform& platform_;
    QWidget& window_;
};
