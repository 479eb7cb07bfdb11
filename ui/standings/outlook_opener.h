#pragma once

// Opens the championship outlook from the standings window and keeps it in
// step with the board. The window is made on first use.

#include <QObject>
#include <future>

#include "outlook/outlook.h"
#include "season/season.h"

class QAction;
class QWidget;

namespace outlook {
class OutlookWindow;
}

class OutlookOpener final : public QObject {
    Q_OBJECT

public:
    OutlookOpener(season::Season& season, QWidget& window);

    // Opens the outlook, or brings it to the front, on the current stage
    // and view.
    void openOutlook();

    // Brings an open outlook up to date with the board.
    void updateOutlook();

    // «Расклад борьбы…», one of the window's actions.
    QAction* action() const { return action_; }

private:
    // The outlook of the stage and view the board shows, under way.
    std::future<outlook::Outlook> startOutlook() const;

    season::Season& s_;
    QWidget& window_;
    QAction* action_ = nullptr;
    outlook::OutlookWindow* outlook_ = nullptr;
};
