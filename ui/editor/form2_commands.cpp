// The editor's four commands.
#include <QPushButton>

#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/editor/form2.h"
#include "ui/season_save.h"

using platform::Answer;

// Works on the season data between tearing the grid down and building it again: checks run first,
// so a refused name leaves grid and data untouched.
void Form2::Comm_add_pilot_Click()
{
    // Same limit as updateAddPilot, so the add that reaches kRoomyPilots also disables the button.
    if (s_.pil_count >= editor::kRoomyPilots) {
        Comm_add_pilot->setEnabled(false);
        return;
    }
    const QString name = platform_.inputBox(this, QStringLiteral("Введите имя нового пилота"),
                                            QStringLiteral("Новый пилот"));
    if (name.isEmpty())
        return;
    if (const QString problem = editor::nameProblem(name); !problem.isEmpty()) {
        platform_.warning(this, problem);
        return;
    }
    // A name the season file cannot hold would make every later save fail.
    if (const QString problem = season::textProblem(name); !problem.isEmpty()) {
        platform_.warning(this, QStringLiteral("Имя нельзя сохранить в файле сезона: ") +
                                    problem);
        return;
    }
    // Typed cells must reach the season before remove_tabl takes them off the grid.
    Read_from_tabl();
    remove_tabl();
    // A negative count is treated as zero, so the first pilot lands in row 1.
    s_.pil_count = static_cast<season::Int>(std::max<int>(s_.pil_count, 0) + 1);
    s_.pil_name[s_.pil_count] = name;
    // Both tables are cleared whichever view is open, since the grid shows only one of them.
    for (int e = 1; e <= std::min<int>(s_.etap_count, season::kCapacity); ++e) {
        s_.rez_tabl[s_.pil_count][e] = 0;
        s_.com_tabl[s_.pil_count][e] = 0;
    }
    Sozdanie_tabl();
    s_.grid_changed = -1;
    updateAddPilot();
}

void Form2::Comm_remove_pil_Click()
{
    const Answer answer = platform_.messageBox(
        this, QStringLiteral("Будет удален последний пилот в списке. Продолжить?"),
        QStringLiteral("Внимание!"), platform::Icon::Question, platform::Buttons::OkCancel,
        Answer::Ok);
    if (answer != Answer::Ok)
        return;
    if (s_.pil_count < 1)
        return;
    // What was typed in the remaining rows is kept.
    Read_from_tabl();
    remove_tabl();
    // Cleared before the count drops, because pil_count still indexes the row being removed: with
    // 5 pilots, row 5 is zeroed and then the count becomes 4.
    for (int e = 1; e <= std::min<int>(s_.etap_count, season::kCapacity); ++e) {
        s_.rez_tabl[s_.pil_count][e] = 0;
        s_.com_tabl[s_.pil_count][e] = 0;
    }
    s_.pil_count = static_cast<season::Int>(s_.pil_count - 1);
    Sozdanie_tabl();
    s_.grid_changed = -1;
    updateAddPilot();
}

void Form2::Comm_save_Click()
{
    Read_from_tabl();
    // Nothing saved (a failure, or "Нет" to writing over changes made
    // elsewhere), so closing must still ask.
    if (!ui::saveSeason(platform_, this, s_))
        return;
    // Reached only after a successful save; Comm_zakr_Click then closes without asking.
    s_.grid_changed = 0;
}

// Also the target of Escape and the window's close request, through reject and closeEvent. With no
// pending changes the answer stays No, so the file is read again without a question.
void Form2::Comm_zakr_Click()
{
    Answer answer = Answer::No;
    if (s_.grid_changed == -1) {
        answer = platform_.messageBox(
            this,
            QStringLiteral("В таблицу результатов были внесены изменения, которые без "
                           "сохранения будут потеряны. Сохранить их сейчас?"),
            QStringLiteral("Внимание!"), platform::Icon::Question, platform::Buttons::YesNoCancel,
            Answer::Yes);
    }
    if (answer == Answer::Yes) {
        Read_from_tabl();
        // The edits are in no file yet: stay open with them.
        if (!ui::saveSeason(platform_, this, s_))
            return;
        s_.board_empty = -1;
        if (const season::FileResult read = season::Read_from_file(s_, s_.sezon_file); !read.ok)
            platform_.warning(this, read.message);
        emit seasonReloaded();
        remove_tabl();
    } else if (answer == Answer::No) {
        // The cells are dropped without a read-back. Reading the file is still needed, since
        // switching views, adding or removing a pilot has already written edits into the season.
        remove_tabl();
        s_.board_empty = -1;
        if (const season::FileResult read = season::Read_from_file(s_, s_.sezon_file); !read.ok)
            platform_.warning(this, read.message);
        emit seasonReloaded();
    } else {
        // Cancel keeps the window, the grid and the change flag as they were.
        return;
    }
    // Ends the exec in showEditor. Going through reject or close would lead back into this
    // command.
    hide();
    s_.grid_changed = 0;
}
