#pragma once

// The row of buttons along the bottom of the standings window: the
// results editor, the other season, about, exit. The results button only
// asks for the editor; the other three do their work here.

#include <QList>
#include <QObject>
#include <QString>

#include "season/season.h"

class QPushButton;
class QWidget;

namespace platform {
class Platform;
}

class StandingsWindowProbe;

class CommandButtons final : public QObject {
    Q_OBJECT

public:
    CommandButtons(season::Season& season, platform::Platform& platform, QWidget& window);

    // Names the other season on its button, once the season file's
    // suffix is known.
    void nameOtherSeason();

    // Starts the program on the other season and ends this one.
    void openOtherSeason();
    // Starts the program on the season `suffix` ("\\2004.txt") names and
    // ends this one; when it cannot start, says so and goes on.
    void openSeason(const QString& suffix);
    void showAbout();
    void exitProgram();

    // The program to start for the other season, and its one argument.
    QString otherSeasonProgram() const;
    QString otherSeasonSuffix() const;

    // The four buttons, left to right.
    QList<QWidget*> tabStops() const;

signals:
    void resultsRequested();

private:
    friend class StandingsWindowProbe;

    season::Season& s_;
    platform::Platform& platform_;
    QWidget& window_;
    QPushButton* results_ = nullptr;
    QPushButton* otherSeason_ = nullptr;
    QPushButton* about_ = nullptr;
    QPushButton* exit_ = nullptr;
};
