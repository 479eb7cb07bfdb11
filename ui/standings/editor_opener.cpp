#include "ui/standings/editor_opener.h"

#include <QWidget>

#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/editor/results_editor.h"
#include "ui/standings/stage_selector.h"
#include "ui/standings/standings_board.h"

EditorOpener::EditorOpener(season::Season& season, platform::Platform& platform, QWidget& window,
                           StandingsBoard& board, StageSelector& stages)
    : QObject(&window),
      s_(season),
      platform_(platform),
      window_(window),
      board_(board),
      stages_(stages)
{
}

void EditorOpener::openEditor()
{
    if (!editor_) {
        editor_ = new ResultsEditor(s_, platform_, window_);
        // The editor's close reloads the season; the list and the board
        // follow it here, before the editor is gone.
        connect(editor_, &ResultsEditor::seasonReloaded, this, [this] { stages_.fillStages(); });
    }
    board_.clearBoard();
    if (const season::FileResult read = season::Read_from_file(s_, s_.sezon_file); !read.ok()) {
        // The editor never opens on a file it cannot read; the board comes
        // back from the data in memory, which the failed read left alone.
        platform_.warning(&window_, read.message());
        board_.buildBoard();
        return;
    }
    editor_->buildGrid();
    // The list is refilled when the editor closes; emptying it chooses
    // no stage.
    stages_.clearStages();
    editor_->showEditor();
}
