#pragma once

// What the tests and benchmarks reach inside the standings window: its
// controls by the names they carry on screen, read from the components
// that own them. The window itself hands out no widgets.

#include <vector>

class Form2;
class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QWidget;
class StandingsMenuBar;
class StandingsWindow;

namespace chart {
class ChartWindow;
}

class StandingsWindowProbe {
public:
    explicit StandingsWindowProbe(StandingsWindow& window) : w_(window) {}

    // The client area under the menu bar: every control's place is
    // measured from its top left corner.
    QWidget* clientArea() const;
    // Null in a window made without the bar.
    QMenuBar* menuBar() const;
    StandingsMenuBar* menuBarComponent() const;
    QMenu* seasonMenu() const;
    QMenu* tableMenu() const;
    QMenu* viewMenu() const;
    QMenu* helpMenu() const;
    QAction* newSeasonItem() const;
    QAction* openSeasonItem() const;
    QAction* calendarItem() const;
    QAction* exitItem() const;
    QAction* pilotsItem() const;
    QAction* teamsItem() const;
    QAction* aboutItem() const;

    QGroupBox* Frame1() const;
    QLabel* Label4() const;
    QListWidget* List1() const;
    QRadioButton* Option1() const;
    QRadioButton* Option2() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QPushButton* Rezults() const;
    QPushButton* Comm_sezon() const;
    QPushButton* Comm_about() const;
    QPushButton* Exit() const;

    // The board's right-button menu as it is (null before its first
    // right press), and made when it is not yet.
    QMenu* mnu_pop() const;
    QMenu* popupMenu() const;
    // Null, like the menu, before the first right press.
    QAction* mnu_rename_pil() const;
    QAction* mnu_rename_com() const;
    QAction* mnu_copy() const;
    QAction* mnu_save() const;
    QAction* mnu_print() const;
    QAction* mnu_chart() const;

    // Board label families: element 0 is the hidden template, element i
    // board row i.
    const std::vector<QLabel*>& Label_position_new() const;
    const std::vector<QLabel*>& Label_names_new() const;
    const std::vector<QLabel*>& Label_points_new() const;
    const std::vector<QLabel*>& Label_position_old() const;
    const std::vector<QLabel*>& Label_names_old() const;
    const std::vector<QLabel*>& Label_points_old() const;

    // The board built again from the standings in the season record.
    void rebuildBoard() const;

    // Made on first use: null before.
    Form2* editor() const;
    chart::ChartWindow* chartWindow() const;

private:
    StandingsWindow& w_;
};

inline StandingsWindowProbe probe(StandingsWindow& window)
{
    return StandingsWindowProbe(window);
}
