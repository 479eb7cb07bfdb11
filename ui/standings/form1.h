#pragma once

// The standings window: the stage selector and the pilots/teams switch at
// the top, the two-column board in the middle, the four commands at the
// bottom. Its handlers keep their historical names (List1_Click,
// Sozdanie_posicii, ...); the season record they work on is handed in.

#include <QWidget>

#include <array>
#include <vector>

#include <QPalette>
#include <QPoint>

#include "season/season.h"

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace platform {
class Platform;
}

class ResultsEditor;

namespace chart {
class ChartWindow;
}

class Form1 : public QWidget {
    Q_OBJECT

public:
    Form1(season::Season& season, platform::Platform& platform, QWidget* parent = nullptr);
    ~Form1() override;

    // Start-up with the command-line argument (empty when there is none).
    // Returns false when the season file could not be read; the reason has
    // been shown to the user then.
    bool Form_Load(const QString& argument);

    // Stage selector and view switch (form1_stages.cpp).
    void Sozdanie_spiska_etapov();
    season::Int posle_kakogo_etapa() const;
    void List1_Click();
    void Option1_Click();
    void Option2_Click();

    // The board (form1_board.cpp).
    void Sozdanie_posicii();
    void Udalenie_pozicii();

    // Renaming (form1_rename.cpp).
    void Label_names_new_MouseDown(int index, Qt::MouseButton button);
    void Label_names_old_MouseDown(int index, Qt::MouseButton button);
    void mnu_rename_pil_Click();
    void mnu_rename_com_Click();

    // Publishing what the board shows (form1_publish.cpp): the table on
    // the clipboard, in a file, on paper.
    void mnu_copy_Click();
    void mnu_save_Click();
    void mnu_print_Click();

    // The results editor (form1_rezults.cpp). Created on first use.
    void Rezults_Click();
    ResultsEditor* editor() const { return form2_; }

    // The season chart (form1_chart.cpp), created on first use. Opens it,
    // or brings it to the front, on the current view; `highlight` (a pilot
    // or team number) is drawn over the other lines.
    void openChart(int highlight = 0);
    chart::ChartWindow* chartWindow() const { return chart_; }

    // The board's right-button menu, made on first use.
    QMenu* popupMenu();

    // Commands (form1.cpp).
    void Comm_sezon_Click();
    void Comm_about_Click();
    void Exit_Click();

    // The program to start for the other season, and its one argument.
    QString otherSeasonProgram() const;
    QString otherSeasonSuffix() const;

    season::Season& season() { return s_; }
    platform::Platform& platform() { return platform_; }

    // Controls, public for the tests.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* List1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Rezults = nullptr;
    QPushButton* Comm_sezon = nullptr;
    QPushButton* Comm_about = nullptr;
    QPushButton* Exit = nullptr;
    // Made on the first right press (see popupMenu); its table and chart
    // commands exist from the start, so their keys work before that.
    QMenu* mnu_pop = nullptr;
    QAction* mnu_rename_pil = nullptr;
    QAction* mnu_rename_com = nullptr;
    QAction* mnu_copy = nullptr;
    QAction* mnu_save = nullptr;
    QAction* mnu_print = nullptr;
    QAction* mnu_chart = nullptr;

    // Board label families; element 0 of each is the hidden template,
    // element i is board row i.
    std::vector<QLabel*> Label_position_new;
    std::vector<QLabel*> Label_names_new;
    std::vector<QLabel*> Label_points_new;
    std::vector<QLabel*> Label_position_old;
    std::vector<QLabel*> Label_names_old;
    std::vector<QLabel*> Label_points_old;

signals:
    // The board has just been built: after a stage change, a view switch,
    // a rename, the editor's close.
    void standingsShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void setPanGestures(bool on);
    void buildBoardTemplates();  // form1_board.cpp
    void addCommandActions();    // form1_rename.cpp
    void addPublishActions();    // form1_publish.cpp

    season::Season& s_;
    platform::Platform& platform_;
    ResultsEditor* form2_ = nullptr;
    chart::ChartWindow* chart_ = nullptr;
    void updateChart();

    // Board container (form1_board.cpp).
    QScrollArea* board_area_ = nullptr;
    QWidget* board_canvas_ = nullptr;

    // The six families in the order a row is filled: positions, names,
    // points, each new column before the old one.
    static constexpr int kFamilies = 6;
    std::array<std::vector<QLabel*>*, kFamilies> boardFamilies();
    QLabel* copyTemplate(int family, int row);
    void showBoardRows(int rows);

    // Labels of rows built once are kept hidden and refilled by the next
    // build; board_spare_[i] holds row i of every family. The public
    // families only ever hold the rows on screen.
    std::vector<std::array<QLabel*, kFamilies>> board_spare_;
    int board_rows_ = 0;  // rows built and not yet removed
    QPalette palette_red_new_, palette_red_old_, palette_blue_;

    // Renaming (form1_rename.cpp): where the pressed button was, so the
    // menu opens under the pointer even when no real cursor moved.
    void nameColumnPressed(const season::List<season::Int>& pilotOrder,
                           const season::List<season::Int>& teamOrder, int index,
                           Qt::MouseButton button);
    void boardPressed(Qt::MouseButton button);
    void showRenameMenu();
    void renameEntry(bool pilot);
    bool popup_at_press_ = false;
    QPoint popup_pos_;
};
