/*
 * Opens the two season dialogs and acts on what they report. Neither command waits for its dialog:
 * the outcome comes back later as a signal. A season to open starts the program again and ends
 * this one, while a changed calendar has the board and stage list rebuilt from the shared season.
 */
#include "ui/standings/season_commands.h"

#include <QWidget>
#include <algorithm>

#include "platform/platform.h"
#include "season/season_file.h"
#include "ui/seasons/calendar_dialog.h"
#include "ui/seasons/new_season_dialog.h"
#include "ui/standings/stage_list.h"
#include "ui/standings/stage_selector.h"
#include "ui/standings/standings_board.h"

SeasonCommands::SeasonCommands(season::Season& season, platform::Platform& platform,
                               QWidget& window, StandingsBoard& board, StageSelector& stages)
    : QObject(&window),
      s_(season),
      platform_(platform),
      window_(window),
      board_(board),
      stages_(stages)
{
}

void SeasonCommands::newSeason()
{
    auto* dialog = new NewSeasonDialog(s_, season::applicationDirectory(), platform_, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NewSeasonDialog::openSeasonRequested, this, &SeasonCommands::openSeason);
    dialog->open();
}

void SeasonCommands::editCalendar()
{
    auto* dialog = new CalendarDialog(s_, platform_, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CalendarDialog::seasonChanged, this, &SeasonCommands::showChangedSeason);
    dialog->open();
}

void SeasonCommands::showChangedSeason()
{
    // Read before the refill, which overwrites it with its own choice.
    const int shown = s_.posle_etapa;
    board_.clearBoard();
    // Filling only appends, so the old names must go first; clearing emits no stage choice.
    stages_.clearStages();
    // Filling chooses the newest stage with results; the window goes back
    // to the one it showed, while the calendar still has it.
    stages_.fillStages();
    auto* list = window_.findChild<StageList*>();
    // Stages count from 1 and rows from 0: stage 3 is row 2. If only 2 stages remain, or none was
    // shown (0), the refill's choice stands.
    if (list && shown >= 1 && shown <= std::min<int>(s_.etap_count, season::kCapacity) &&
        list->currentRow() != shown - 1)
        list->setCurrentRow(shown - 1);
}

void SeasonCommands::openSeason(const QString& suffix)
{
    // As the season button does: the program again on that season, and
    // this one ends.
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("varnek.exe");
#else
    const QString name = QStringLiteral("varnek");
#endif
    QString error;
    if (!platform_.startProcess(season::applicationDirectory() + u'/' + name, {suffix}, &error)) {
        platform_.warning(&window_, QStringLiteral("Не удалось открыть сезон. %1").arg(error));
        return;
    }
    // Reached only once the new process has started; a failed start leaves this window running.
    platform_.endProgram(0);
}
