#pragma once

// The standings window: the menu bar, and under it the client area: the
// stage selector and the pilots/teams switch at the top, the two-column
// board in the middle, the four buttons at the bottom. It is put together from components that each
// own their controls and talk through signals; the season record they work on is handed in.

#include <QWidget>

#include "season/season.h"

namespace platform {
class Platform;
}

class ChartOpener;
class CommandButtons;
class EditorOpener;
class EntryRenamer;
class OutlookOpener;
class PublishCommands;
class SeasonCommands;
class StageSelector;
class StandingsBoard;
class StandingsMenuBar;
class StandingsWindowProbe;

class StandingsWindow : public QWidget {
    Q_OBJECT

public:
    // Without the bar, only for measuring what the bar costs at start-up.
    enum class MenuBar { Shown, Left };

    StandingsWindow(season::Season& season, platform::Platform& platform, QWidget* parent = nullptr,
                    MenuBar menuBar = MenuBar::Shown);
    ~StandingsWindow() override;

    // Start-up with the command-line argument (empty when there is none).
    // Returns false when the season file could not be read; the reason has
    // been shown to the user then.
    bool start(const QString& argument);

    // The results editor, as its button opens it.
    void openEditor();

    // The season chart on the current view, `highlight` (a pilot or team
    // number) drawn over the other lines.
    void openChart(int highlight = 0);

    // The program to start for the other season.
    QString otherSeasonProgram() const;

    // «Открыть сезон…»: the seasons of the program's folder to choose
    // from; the one chosen is started as the season button does.
    void openSeasonList();

    // The menu bar (null without it), for the dialogs that join it.
    StandingsMenuBar* menuBar() const { return menuBar_; }

    const season::Season& season() const { return s_; }

signals:
    // The board has just been built: after a stage change, a view switch,
    // a rename, the editor's close.
    void standingsShown();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class StandingsWindowProbe;

    season::Season& s_;
    platform::Platform& platform_;
    // Every control lives here, so it keeps its place under the bar.
    QWidget* client_ = nullptr;
    StandingsMenuBar* menuBar_ = nullptr;
    StageSelector* stages_ = nullptr;
    CommandButtons* commands_ = nullptr;
    StandingsBoard* board_ = nullptr;
    PublishCommands* publish_ = nullptr;
    ChartOpener* chartOpener_ = nullptr;
    OutlookOpener* outlookOpener_ = nullptr;
    EntryRenamer* renamer_ = nullptr;
    EditorOpener* editorOpener_ = nullptr;
    SeasonCommands* seasonCommands_ = nullptr;
};
