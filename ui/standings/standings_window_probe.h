#pragma once

// What the tests and benchmarks reach inside the standings window: its
// controls by the names they carry on screen, read from the components
// that own them. The window itself hands out no widgets.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

class BoardView;
class QAccessibleInterface;
class ResultsEditor;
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

// One cell of the board as a label shows it: its text, colours and place,
// and the interface accessibility tools read it through. `->` reads as on
// the labels the board was once made of.
class BoardCellProbe {
public:
    BoardCellProbe(BoardView* view, int column, int row) : view_(view), column_(column), row_(row)
    {
    }
    const BoardCellProbe* operator->() const { return this; }

    QString text() const;
    QColor textColour() const;
    QColor background() const;
    Qt::Alignment alignment() const;
    QString toolTip() const;
    // The board's own widget, the cell's rectangle in it and in `window`.
    QWidget* widget() const;
    QRect geometry() const;
    QRect rectIn(const QWidget* window) const;
    QPoint centre() const { return geometry().center(); }
    // A point `offset` from the cell's top left, in the board's widget.
    QPoint at(const QPoint& offset) const { return geometry().topLeft() + offset; }
    // The part of the cell on screen, in the board's widget.
    QRect shown() const;
    // On the board: a row built now.
    bool isBuilt() const;
    // As a label answers them, in the cell's own coordinates.
    QString objectName() const;
    QFont font() const;
    QPalette palette() const;  // Window: the background; WindowText: the text
    QSize size() const { return geometry().size(); }
    QRect rect() const { return QRect(QPoint(0, 0), size()); }
    int width() const { return geometry().width(); }
    int height() const { return geometry().height(); }
    QPoint mapTo(const QWidget* parent, const QPoint& pos) const;
    QPoint mapToGlobal(const QPoint& pos) const;
    QRegion visibleRegion() const;
    bool isVisible() const;
    bool isVisibleTo(const QWidget* ancestor) const;
    // The board draws every caption as typed, never as markup.
    Qt::TextFormat textFormat() const { return Qt::PlainText; }
    // The cell as it is drawn.
    QPixmap grab() const;
    // Through the board's accessibility interface: its child for the cell.
    QAccessibleInterface* accessible() const;
    int row() const { return row_; }

private:
    BoardView* view_;
    int column_;
    int row_;
};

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

    // Board columns: element 0 is no row, an empty cell in the column's
    // look; element i is board row i of those built.
    std::vector<BoardCellProbe> Label_position_new() const;
    std::vector<BoardCellProbe> Label_names_new() const;
    std::vector<BoardCellProbe> Label_points_new() const;
    std::vector<BoardCellProbe> Label_position_old() const;
    std::vector<BoardCellProbe> Label_names_old() const;
    std::vector<BoardCellProbe> Label_points_old() const;
    // The widget that paints the rows.
    BoardView* board() const;

    // The board built again from the standings in the season record.
    void rebuildBoard() const;

    // Made on first use: null before.
    ResultsEditor* editor() const;
    chart::ChartWindow* chartWindow() const;

private:
    StandingsWindow& w_;
};

inline StandingsWindowProbe probe(StandingsWindow& window)
{
    return StandingsWindowProbe(window);
}
