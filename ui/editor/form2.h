#pragma once

// The results editor: a modal window over the window that opens it, with
// one row of cells per pilot, one column per stage and the classified row
// below, the places/teams switch with its team legend, and four commands.
// It is created on first use and afterwards only hidden and shown again.
// It knows nothing of the window that opens it: what that window has to
// redo is announced by signals.
//
// The grid is built from control arrays: element 0 of each is a hidden
// template, elements 1 and up are created by Sozdanie_tabl as copies of it
// and destroyed by remove_tabl.

#include <QDialog>
#include <QHash>

#include <array>
#include <utility>
#include <vector>

#include "season/season.h"
#include "ui/editor/grid_rules.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace platform {
class Platform;
}

class Form2 : public QDialog {
    Q_OBJECT

public:
    Form2(season::Season& season, platform::Platform& platform, QWidget& opener);
    ~Form2() override;

    // Shows the editor modally over the grid already built; returns once
    // the editor has been hidden again.
    void showEditor();

    // The grid (form2_grid.cpp).
    void Sozdanie_tabl();
    void remove_tabl();
    bool hasGrid() const { return grid_present_; }
    // Cell (i, k): row i, column k; nullptr where the grid has no such cell.
    QLineEdit* cell(int i, int k) const;

    // Views and team legend (form2_views.cpp).
    void Option1_Click();
    void Option2_Click();
    void Zapolnenie_tabl();
    void Frame1_MouseMove();

    // Read-back with its warnings (form2_readback.cpp).
    void Read_from_tabl();

    // Commands (form2_commands.cpp).
    void Comm_add_pilot_Click();
    void Comm_remove_pil_Click();
    void Comm_save_Click();
    void Comm_zakr_Click();

    // Static controls, public for the tests.
    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Comm_add_pilot = nullptr;
    QPushButton* Comm_remove_pil = nullptr;
    QPushButton* Comm_save = nullptr;
    QPushButton* Comm_zakr = nullptr;
    // Holds the pilot rows and the classified row; scrolls only when the
    // season has more pilots than the window has room for.
    QScrollArea* grid_area = nullptr;

    // Control arrays: Label_etap[i] is the header of stage i,
    // Label_pilot_names[i] the label of grid row i, Text[k][i] cell (i, k)
    // of column k (Text[0] is unused). Element 0 is the template.
    std::vector<QLabel*> Label_etap;
    std::vector<QLabel*> Label_pilot_names;
    std::array<std::vector<QLineEdit*>, editor::kMaxColumns + 1> Text;

    // The grid's canvas starts this far below the window's top: where
    // pilot row 1 does, so that a grid scrolled by whole rows shows no
    // sliver of the row above.
    static constexpr int kGridTop = editor::kGridTop;

signals:
    // The close command has read the season file again (or tried to: the
    // data in memory stands when it fails) and its stages are to be
    // listed anew, which rebuilds the standings. Emitted while the editor
    // is still open, before its grid goes.
    void seasonReloaded();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildTemplates();  // form2_grid.cpp
    QLabel* takeLabel(const QLabel* model, QWidget* parent, std::vector<QLabel*>& spare);
    QLineEdit* takeCell(int k);
    void resizeCanvas(int bottom);
    bool Text_KeyPress(QLineEdit* cell, QKeyEvent* event);
    void moveTo(int i, int k);
    void showCell(const QLineEdit* cell);
    void updateAddPilot();
    void markChanged();
    void centreOnScreen();
    void showView(const QString& mode, const QString& caption);  // form2_views.cpp

    season::Season& s_;
    platform::Platform& platform_;

    QWidget* canvas_ = nullptr;
    // Where the grid's view may stand (editor::scrollStops), and where it
    // stood last, so that a scroll settles in the direction it moved.
    std::vector<int> scroll_stops_{0};
    int scroll_at_ = 0;
    bool centred_ = false;
    // What the last build made, so that the removal matches it exactly.
    bool grid_present_ = false;
    int built_headers_ = 0;
    int built_rows_ = 0;  // grid rows, classified row included
    int built_columns_ = 0;
    QHash<const QObject*, std::pair<int, int>> cell_pos_;
    // Elements a removal took off the grid, hidden, for the next build to
    // reset and reuse: creating text boxes is the slow part of opening.
    std::vector<QLabel*> spare_headers_;
    std::vector<QLabel*> spare_names_;
    std::array<std::vector<QLineEdit*>, editor::kMaxColumns + 1> spare_cells_;
};
