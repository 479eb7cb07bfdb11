#pragma once

// The season commands of the standings window: a new season and the open
// season's calendar and teams, each in its dialog. After the calendar is
// saved the window shows the new names at once, on the stage it showed.

#include <QObject>

#include "season/season.h"

class QWidget;
class StageSelector;
class StandingsBoard;

namespace platform {
class Platform;
}

class SeasonCommands final : public QObject {
    Q_OBJECT

public:
    SeasonCommands(season::Season& season, platform::Platform& platform, QWidget& window,
                   StandingsBoard& board, StageSelector& stages);

public slots:
    // «Новый сезон…»
    void newSeason();
    // «Календарь и команды…»
    void editCalendar();

private:
    void showChangedSeason();
    void openSeason(const QString& suffix);

    season::Season& s_;
    platform::Platform& platform_;
    QWidget& window_;
    StandingsBoard& board_;
    StageSelector& stages_;
};
