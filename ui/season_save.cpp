/*
 * Writes a season in at most two attempts. If the first reports a file changed elsewhere, the user
 * is asked, with «Нет» as the default, and only «Да» leads to a second write that is told to
 * overwrite.
 */
#include "ui/season_save.h"

#include <QDir>

#include "platform/platform.h"
#include "season/season_file.h"

namespace ui {

QString changedElsewhereQuestion(const QString& path)
{
    return QStringLiteral("Файл сезона ") + QDir::toNativeSeparators(path) +
           QStringLiteral(
               " изменён в другом месте (другой копией программы или текстовым "
               "редактором) с тех пор, как эта программа его прочитала или "
               "сохранила. Сохранить поверх него? Изменения, сделанные там, будут "
               "потеряны.");
}

bool saveSeason(platform::Platform& platform, QWidget* parent, season::Season& s)
{
    season::FileResult saved = season::Write_to_file(s, s.sezon_file);
    if (saved.changedElsewhere()) {
        const QString path = season::seasonPath(season::applicationDirectory(), s.sezon_file);
        const platform::Answer answer = platform.messageBox(
            parent, changedElsewhereQuestion(path), QStringLiteral("Внимание!"),
            platform::Icon::Question, platform::Buttons::YesNo, platform::Answer::No);
        // "Нет" keeps the other program's work; the caller treats it as a
        // save that did not happen.
        if (answer != platform::Answer::Yes) return false;
        saved = season::Write_to_file(s, s.sezon_file, season::Overwrite::Always);
    }
    // Judges whichever write came last: the first one, or the overwriting one, which can fail as
    // well. Either way the message is shown here, so the caller need not report it again.
    if (!saved.ok()) {
        platform.warning(parent, saved.message());
        return false;
    }
    return true;
}

}  // namespace ui
