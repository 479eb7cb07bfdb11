// Opening the results editor from the standings window.
#include <QListWidget>
#include <QSignalBlocker>

#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/editor/results_editor.h"
#include "ui/standings/form1.h"

void Form1::Rezults_Click()
{
    if (!form2_) {
        form2_ = new ResultsEditor(s_, platform_, *this);
        // The editor's close reloads the season; the list and the board
        // follow it here, before the editor is gone.
        connect(form2_, &ResultsEditor::seasonReloaded, this, [this] { Sozdanie_spiska_etapov(); });
    }
    Udalenie_pozicii();
    if (const season::FileResult read = season::Read_from_file(s_, s_.sezon_file); !read.ok) {
        // The editor never opens on a file it cannot read; the board comes
        // back from the data in memory, which the failed read left alone.
        platform_.warning(this, read.message);
        Sozdanie_posicii();
        return;
    }
    form2_->buildGrid();
    {
        // Clearing must not run the stage handler: the list is refilled
        // when the editor closes.
        const QSignalBlocker quiet(List1);
        List1->clear();
    }
    form2_->showEditor();
}
