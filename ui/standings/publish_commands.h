#pragma once

// Publishing the standings the board shows: copied as cells and as an
// HTML table, saved as a page, CSV or JSON, printed on A4. The three
// commands are the window's actions, so their keys work whenever it is
// active; the board's menu shows them too.

#include <QList>
#include <QObject>

#include "season/season.h"

class QAction;
class QWidget;

namespace platform {
class Platform;
}

class StandingsWindowProbe;

class PublishCommands final : public QObject {
    Q_OBJECT

public:
    PublishCommands(season::Season& season, platform::Platform& platform, QWidget& window);

    void copyTable();
    void saveTable();
    void printTable();

    // Copy, save and print, in the menu's order.
    QList<QAction*> actions() const;

private:
    friend class StandingsWindowProbe;

    season::Season& s_;
    platform::Platform& platform_;
    QWidget& window_;
    QAction* copy_ = nullptr;
    QAction* save_ = nullptr;
    QAction* print_ = nullptr;
};
