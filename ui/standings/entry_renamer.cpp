/*
 * Changes one pilot or team name in the season record in a fixed order: check the index, ask,
 * validate, assign, save. Each early return leaves the record with its old name, and the signal
 * goes out only after a successful save.
 */
#include "ui/standings/entry_renamer.h"

#include <QWidget>
#include <algorithm>

#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/season_save.h"

EntryRenamer::EntryRenamer(season::Season& season, platform::Platform& platform, QWidget& window)
    : QObject(&window), s_(season), platform_(platform), window_(window)
{
}

void EntryRenamer::renameEntry(bool pilot)
{
    const int index = s_.rename_index;
    // Entries count from 1, and the count is capped at the capacity so that a larger count can't
    // let the index run past it.
    const int count = std::min<int>(pilot ? s_.pil_count : s_.com_count, season::kCapacity);
    if (index < 1 || index > count) return;
    // A reference into the season record, so assigning to it below renames the entry itself.
    QString& name = pilot ? s_.pil_name[index] : s_.com_name[index];
    const QString prompt = (pilot ? QStringLiteral("Введите новое имя для пилота ")
                                  : QStringLiteral("Введите новое название команды ")) +
                           name + u'.';
    const QString title = pilot ? QStringLiteral("Изменение имени пилота")
                                : QStringLiteral("Изменение названия команды");
    const QString answer = platform_.inputBox(&window_, prompt, title);
    if (answer.isEmpty()) return;

    // A name the season file cannot hold would be lost at the next read.
    QString problem = answer.size() > season::kMaxNameLength
                          ? QStringLiteral("оно длиннее %1 знаков.").arg(season::kMaxNameLength)
                          : season::textProblem(answer);
    // A name of exactly kMaxNameLength passes the length test; textProblem is asked only about
    // names that do.
    if (!problem.isEmpty()) {
        platform_.warning(&window_,
                          (pilot ? QStringLiteral("Имя нельзя сохранить в файле сезона: ")
                                 : QStringLiteral("Название нельзя сохранить в файле сезона: ")) +
                              problem);
        return;
    }

    // The window shows only what the file holds: a failed save takes the
    // old name back.
    const QString previous = name;
    // The save takes the whole record, so the new name must be in place first.
    name = answer;
    if (!ui::saveSeason(platform_, &window_, s_)) {
        name = previous;
        return;
    }
    emit renamed();
}
