#pragma once

// «Календарь и команды…»: the open season's stage names and short names
// and its team names, renamed in place; a stage or a team added at the end
// or the last one removed while nothing depends on it. The changes stay
// on a copy until «Сохранить» writes the season file; only then does the
// open season take them.

#include <QDialog>

#include "season/season.h"

class QPushButton;

namespace seasons {
class NameList;
}

namespace platform {
class Platform;
}

class CalendarDialog final : public QDialog {
    Q_OBJECT

public:
    CalendarDialog(season::Season& season, platform::Platform& platform, QWidget* parent = nullptr);

signals:
    // The open season and its file hold the new calendar and teams.
    void seasonChanged();

private:
    void fillLists();
    void addStage();
    void removeStage();
    void addTeam();
    void removeTeam();
    // Takes the typed names into the copy; the Russian reasons it refused.
    QStringList takeNames();
    void save();

    season::Season& live_;
    season::Season copy_;
    platform::Platform& platform_;
    seasons::NameList* stages_ = nullptr;
    seasons::NameList* teams_ = nullptr;
};
