#pragma once

// The editor's four commands and their buttons: add a pilot, remove the
// last one, save, and close.

#include <QObject>

#include "season/season.h"

class GridReadBack;
class QPushButton;
class QWidget;
class ResultsGrid;

namespace platform {
class Platform;
}

class ResultsCommands : public QObject {
    Q_OBJECT

public:
    // Places the buttons on `window`, over which their boxes open.
    ResultsCommands(ResultsGrid& grid, GridReadBack& readBack, season::Season& season,
                    platform::Platform& platform, QWidget& window);

    void addPilot();
    void removePilot();
    void save();
    // Asks about unsaved changes, reads the season file again and lets
    // the editor go; a cancel, or a failed save, keeps it open.
    void closeEditor();
    // "Добавить пилота" is only offered while the grid has room.
    void updateAddPilot();

signals:
    // The close command has read the season file again (or tried to: the
    // data in memory stands when it fails). Emitted while the editor is
    // still open, before its grid goes.
    void seasonReloaded();
    // The close command let the editor go.
    void closed();

private:
    void reloadSeason();

    ResultsGrid& grid_;
    GridReadBack& read_back_;
    season::Season& s_;
    platform::Platform& platform_;
    QWidget& window_;
    QPushButton* add_pilot_ = nullptr;
    QPushButton* remove_pilot_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
};
