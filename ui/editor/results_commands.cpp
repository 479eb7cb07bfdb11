// The editor's four commands.
#include "ui/editor/results_commands.h"

#include <QPushButton>
#include <algorithm>

#include "editing/grid_rules.h"
#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/editor/grid_read_back.h"
#include "ui/editor/results_grid.h"
#include "ui/season_save.h"
#include "ui/ui_setup.h"

using platform::Answer;

namespace {

// Makes one button of the command row: all share the same top and size, so only `left` sets them
// apart. The button belongs to `parent`, which deletes it.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, int left)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 536, 105, 25);
    // Enter in a cell moves to the next cell; it must never press a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

// As a child of `window` this object goes when the window does. It keeps references only, so the
// grid, the read-back, the season and the platform must outlive it.
ResultsCommands::ResultsCommands(ResultsGrid& grid, GridReadBack& readBack, season::Season& season,
                                 platform::Platform& platform, QWidget& window)
    : QObject(&window),
      grid_(grid),
      read_back_(readBack),
      s_(season),
      platform_(platform),
      window_(window)
{
    add_pilot_ = makeButton(&window, "Comm_add_pilot", QStringLiteral("Добавить пилота"), 216);
    remove_pilot_ = makeButton(&window, "Comm_remove_pil", QStringLiteral("Удалить пилота"), 344);
    save_ = makeButton(&window, "Comm_save", QStringLiteral("Сохранить"), 472);
    close_ = makeButton(&window, "Comm_zakr", QStringLiteral("Закрыть"), 600);
    for (QPushButton* button : {add_pilot_, remove_pilot_, save_, close_}) ui::pressOnEnter(button);
    connect(add_pilot_, &QPushButton::clicked, this, [this] { addPilot(); });
    connect(remove_pilot_, &QPushButton::clicked, this, [this] { removePilot(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(close_, &QPushButton::clicked, this, [this] { closeEditor(); });
}

// Follows `pil_count`, so it has to be called again after each change of the count and before the
// editor is shown.
void ResultsCommands::updateAddPilot()
{
    add_pilot_->setEnabled(s_.pil_count < editor::kRoomyPilots);
}

void ResultsCommands::addPilot()
{
    // The button is not the only way in: the editor's own addPilot() calls this directly, so the
    // limit is checked here too.
    if (s_.pil_count >= editor::kRoomyPilots) {
        add_pilot_->setEnabled(false);
        return;
    }
    const QString name = platform_.inputBox(&window_, QStringLiteral("Введите имя нового пилота"),
                                            QStringLiteral("Новый пилот"));
    // An empty answer ends the command quietly, with nothing touched yet.
    if (name.isEmpty()) return;
    if (const QString problem = editor::nameProblem(name); !problem.isEmpty()) {
        platform_.warning(&window_, problem);
        return;
    }
    // A name the season file cannot hold would make every later save fail.
    if (const QString problem = season::textProblem(name); !problem.isEmpty()) {
        platform_.warning(&window_,
                          QStringLiteral("Имя нельзя сохранить в файле сезона: ") + problem);
        return;
    }
    // The cells must be read back while they still exist and `pil_count` still matches them;
    // buildGrid() later refills them from the season data, and anything not read back would be
    // lost.
    read_back_.readBackGrid();
    grid_.removeGrid();
    // Pilots are numbered from 1, so the new count is also the new pilot's row: 11 becomes 12 and
    // the name goes to row 12. A negative count is taken as 0, giving row 1.
    s_.pil_count = static_cast<season::Int>(std::max<int>(s_.pil_count, 0) + 1);
    s_.pil_name[s_.pil_count] = name;
    // The new row starts at 0 in both tables, so nothing left there from earlier data shows up in
    // either view.
    for (int e = 1; e <= std::min<int>(s_.etap_count, season::kCapacity); ++e) {
        s_.rez_tabl[s_.pil_count][e] = 0;
        s_.com_tabl[s_.pil_count][e] = 0;
    }
    grid_.buildGrid();
    s_.grid_changed = true;
    updateAddPilot();
}

void ResultsCommands::removePilot()
{
    const Answer answer = platform_.messageBox(
        &window_, QStringLiteral("Будет удален последний пилот в списке. Продолжить?"),
        QStringLiteral("Внимание!"), platform::Icon::Question, platform::Buttons::OkCancel,
        Answer::Ok);
    if (answer != Answer::Ok) return;
    // With no pilots there is no last row, and going on would take the count below zero.
    if (s_.pil_count < 1) return;
    // What was typed in the remaining rows is kept.
    read_back_.readBackGrid();
    grid_.removeGrid();
    // The row is cleared before the count drops, since the count is its index: with 12 pilots row
    // 12 is zeroed, then 11 remain.
    for (int e = 1; e <= std::min<int>(s_.etap_count, season::kCapacity); ++e) {
        s_.rez_tabl[s_.pil_count][e] = 0;
        s_.com_tabl[s_.pil_count][e] = 0;
    }
    s_.pil_count = static_cast<season::Int>(s_.pil_count - 1);
    grid_.buildGrid();
    s_.grid_changed = true;
    updateAddPilot();
}

void ResultsCommands::save()
{
    read_back_.readBackGrid();
    // Nothing saved (a failure, or "Нет" to writing over changes made
    // elsewhere), so closing must still ask.
    if (!ui::saveSeason(platform_, &window_, s_)) return;
    s_.grid_changed = false;
}

void ResultsCommands::reloadSeason()
{
    // Set before the read, so it holds whether or not the read succeeds. A failed read only warns,
    // and the signal still goes out.
    s_.board_empty = true;
    if (const season::FileResult read = season::Read_from_file(s_, s_.sezon_file); !read.ok())
        platform_.warning(&window_, read.message());
    emit seasonReloaded();
}

void ResultsCommands::closeEditor()
{
    // Without changes no question is asked, and the No branch below closes the editor.
    Answer answer = Answer::No;
    if (s_.grid_changed) {
        answer = platform_.messageBox(
            &window_,
            QStringLiteral("В таблицу результатов были внесены изменения, которые без "
                           "сохранения будут потеряны. Сохранить их сейчас?"),
            QStringLiteral("Внимание!"), platform::Icon::Question, platform::Buttons::YesNoCancel,
            Answer::Yes);
    }
    if (answer == Answer::Yes) {
        read_back_.readBackGrid();
        // The edits are in no file yet: stay open with them.
        if (!ui::saveSeason(platform_, &window_, s_)) return;
        reloadSeason();
        grid_.removeGrid();
    } else if (answer == Answer::No) {
        // The cells are dropped without being read back. Reading the file again then replaces
        // edits already in the season data, such as an added pilot or values stored at a switch of
        // view.
        grid_.removeGrid();
        reloadSeason();
    } else {
        return;
    }
    // The editor hides its window on this signal. A cancel or a failed save has returned earlier,
    // so `grid_changed` stays set and the next close asks again.
    emit closed();
    s_.grid_changed = false;
}
