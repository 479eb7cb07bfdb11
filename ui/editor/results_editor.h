#pragma once

// The results editor: a modal window over the window that opens it, made
// of the grid (ResultsGrid), the places/teams switch with its team legend
// (GridViews), the read-back with its warnings (GridReadBack) and the four
// commands (ResultsCommands). It is created on first use and afterwards
// only hidden and shown again. It knows nothing of the window that opens
// it: what that window has to redo is announced by signals.

#include <QDialog>
#include <memory>

#include "season/season.h"

class ResultsCommands;
class GridReadBack;
class GridViews;
class QLineEdit;
class ResultsGrid;

namespace platform {
class Platform;
}

class ResultsEditor : public QDialog {
    Q_OBJECT

public:
    ResultsEditor(season::Season& season, platform::Platform& platform, QWidget& opener);
    ~ResultsEditor() override;

    // Shows the editor modally over the grid already built; returns once
    // the editor has been hidden again.
    void showEditor();

    void buildGrid();
    void removeGrid();
    bool hasGrid() const;
    // Cell (i, k): row i, column k; nullptr where the grid has no such cell.
    QLineEdit* cell(int i, int k) const;
    const ResultsGrid& grid() const { return *grid_; }

    void updateTeamLegend();

    void readBackGrid();

    void addPilot();
    void save();
    void closeEditor();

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

private:
    void centreOnScreen();

    season::Season& s_;
    // Owned by the window as its children; the read-back is no QObject.
    ResultsGrid* grid_ = nullptr;
    GridViews* views_ = nullptr;
    std::unique_ptr<GridReadBack> read_back_;
    ResultsCommands* commands_ = nullptr;
    bool centred_ = false;
};
