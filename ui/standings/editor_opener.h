#pragma once

// Opens the results editor from the standings window: the season is read
// again first, the board and the stage list are taken down while the
// editor is open and come back when it closes. The editor is made on
// first use.

#include <QObject>

#include "season/season.h"

class ResultsEditor;
class QWidget;
class StageSelector;
class StandingsBoard;

namespace platform {
class Platform;
}

class StandingsWindowProbe;

class EditorOpener final : public QObject {
    Q_OBJECT

public:
    EditorOpener(season::Season& season, platform::Platform& platform, QWidget& window,
                 StandingsBoard& board, StageSelector& stages);

    void openEditor();

private:
    friend class StandingsWindowProbe;

    season::Season& s_;
    platform::Platform& platform_;
    QWidget& window_;
    StandingsBoard& board_;
    StageSelector& stages_;
    ResultsEditor* editor_ = nullptr;
};
