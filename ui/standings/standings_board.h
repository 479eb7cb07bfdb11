#pragma once

// The standings board: the two headings and the two columns of rows, one
// row per pilot or team, marked red where a position is safe and blue
// where the systems differ; its right-button menu and the presses that
// ask for a rename or the chart.
//
// The rows are painted by one widget (BoardView), seen through a scroll
// area that shows up to 25 of them.

#include <QObject>
#include <QPoint>

#include "season/season.h"

class BoardView;
class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QWidget;

class StandingsWindowProbe;

class StandingsBoard final : public QObject {
    Q_OBJECT

public:
    StandingsBoard(season::Season& season, QWidget& window);

    // The standings after `stage` (0: before the first), in the view the
    // season record holds.
    void showStage(season::Int stage);
    // The current stage for pilots, or for teams.
    void showPilots();
    void showTeams();

    // Fills the rows from the standings already computed.
    void buildBoard();
    // Takes the rows off the screen.
    void clearBoard();
    // Both, after a change the standings do not depend on (a rename).
    void rebuildBoard();

    // The commands the right-button menu offers below the renames: those
    // on the table, then the chart and the outlook.
    void setMenuCommands(const QList<QAction*>& table, QAction* chart, QAction* outlook = nullptr);

signals:
    // The board has just been built: after a stage change, a view switch,
    // a rename, the editor's close.
    void standingsShown();
    // The rename menu's items; the entry is the season's rename_index.
    void renameRequested(bool pilot);
    // A left double click on a name: `entry` is a pilot or team number.
    void entryDoubleClicked(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class StandingsWindowProbe;

    // Which totals and orders the engine works out again.
    enum class Totals { Both, Pilots, Teams };
    void computeStandings(Totals which);

    void buildHeadings();
    void buildView();
    QMenu* popupMenu();
    void showRows(int rows);

    // A press or a double click on the board: `column` is a BoardView
    // column, or -1 away from the cells and on the headings.
    void cellPressed(int column, int row, Qt::MouseButton button, const QPoint& globalPos);
    void cellDoubleClicked(int column, int row, Qt::MouseButton button);

    // A press on a name of one column: the entry on that row of the
    // column's order is the one to rename.
    void namePressed(const season::List<season::Int>& pilotOrder,
                     const season::List<season::Int>& teamOrder, int row, Qt::MouseButton button);
    void boardPressed(Qt::MouseButton button);
    void showMenu();

    season::Season& s_;
    QWidget& window_;

    QLabel* headingNew_ = nullptr;
    QLabel* headingOld_ = nullptr;
    QScrollArea* area_ = nullptr;
    BoardView* view_ = nullptr;

    // Made on the first right press; the commands with keys are the
    // window's from the start.
    QMenu* menu_ = nullptr;
    QAction* renamePilot_ = nullptr;
    QAction* renameTeam_ = nullptr;
    QList<QAction*> tableCommands_;
    QAction* chartCommand_ = nullptr;
    QAction* outlookCommand_ = nullptr;

    // Where the pressed button was, so the menu opens under the pointer
    // even when no real cursor moved.
    bool menuAtPress_ = false;
    QPoint menuPos_;
};
