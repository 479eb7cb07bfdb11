#pragma once

// The menu bar above the standings window's client area: every command of
// the window in one place. The table and chart items are the very actions
// the board's menu shows; the rest are asked for through signals, and the
// window decides what they do.

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

class StandingsWindowProbe;

class StandingsMenuBar final : public QObject {
    Q_OBJECT

public:
    // `tableActions` are copy, save and print; `chartAction` opens the
    // season chart. The bar is put at the top of `window`.
    StandingsMenuBar(QWidget& window, const QList<QAction*>& tableActions, QAction* chartAction);

    QMenuBar* bar() const { return bar_; }
    int height() const;

    // Appends an item to «Вид», after the ones already there.
    void addViewAction(QAction* action);

    // Marks the radio pair as the window's own switch stands.
    void showView(bool pilots);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void newSeasonRequested();
    void openSeasonRequested();
    void calendarRequested();
    void exitRequested();
    void pilotsRequested();
    void teamsRequested();
    void aboutRequested();

private:
    friend class StandingsWindowProbe;

    QMenuBar* bar_ = nullptr;
    QMenu* seasonMenu_ = nullptr;
    QMenu* tableMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* newSeason_ = nullptr;
    QAction* openSeason_ = nullptr;
    QAction* calendar_ = nullptr;
    QAction* exit_ = nullptr;
    QActionGroup* viewGroup_ = nullptr;
    QAction* pilots_ = nullptr;
    QAction* teams_ = nullptr;
    QAction* about_ = nullptr;
};
