/*
 * Edits a season's stage and team lists on a private copy shown in two tables. Adding or removing
 * an entry changes copy_ at once through the calendar rules, then the table to match, while typed
 * names stay in the cells until save() reads them with takeNames(). save() writes copy_ to the
 * file, then hands its records to the open season and emits seasonChanged. Season arrays count
 * from 1 and table rows from 0, so entry n stands in row n - 1.
 */
#include "ui/seasons/calendar_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/platform.h"
#include "season/season_calendar.h"
#include "ui/season_save.h"
#include "ui/seasons/season_lists.h"

using seasons::cellText;
using seasons::setCellText;

// `season` and `platform` are held by reference and must outlive the dialog. The tables are filled
// from copy_, not from live_.
CalendarDialog::CalendarDialog(season::Season& season, platform::Platform& platform,
                               QWidget* parent)
    : QDialog(parent), live_(season), copy_(season), platform_(platform)
{
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Календарь и команды"));
    setModal(true);

    stages_ = seasons::makeNameList(this, QStringLiteral("Stages"),
                                    {QStringLiteral("Этап"), QStringLiteral("Кратко")});
    teams_ = seasons::makeNameList(this, QStringLiteral("Teams"), {QStringLiteral("Команда")});
    fillLists();

    QPushButton* addStage =
        seasons::makeButton(this, QStringLiteral("Добавить этап"), QStringLiteral("StageAdd"));
    QPushButton* removeStage = seasons::makeButton(this, QStringLiteral("Удалить последний"),
                                                   QStringLiteral("StageRemove"));
    QPushButton* addTeam =
        seasons::makeButton(this, QStringLiteral("Добавить команду"), QStringLiteral("TeamAdd"));
    QPushButton* removeTeam = seasons::makeButton(this, QStringLiteral("Удалить последнюю"),
                                                  QStringLiteral("TeamRemove"));
    QPushButton* save =
        seasons::makeButton(this, QStringLiteral("Сохранить"), QStringLiteral("Save"));
    QPushButton* cancel =
        seasons::makeButton(this, QStringLiteral("Отмена"), QStringLiteral("Cancel"));
    connect(addStage, &QPushButton::clicked, this, &CalendarDialog::addStage);
    connect(removeStage, &QPushButton::clicked, this, &CalendarDialog::removeStage);
    connect(addTeam, &QPushButton::clicked, this, &CalendarDialog::addTeam);
    connect(removeTeam, &QPushButton::clicked, this, &CalendarDialog::removeTeam);
    connect(save, &QPushButton::clicked, this, &CalendarDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    QList<QGridLayout*> buttonRows;
    auto listBox = [this, &buttonRows](const QString& title, QTableWidget* list, QPushButton* add,
                                       QPushButton* remove) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(list, 1);
        buttonRows << seasons::makeButtonRow({add, remove});
        layout->addLayout(buttonRows.back());
        return box;
    };
    auto* lists = new QHBoxLayout;
    lists->addWidget(listBox(QStringLiteral("Календарь"), stages_, addStage, removeStage), 3);
    lists->addWidget(listBox(QStringLiteral("Команды"), teams_, addTeam, removeTeam), 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    seasons::fitToScreen(*this, buttonRows, QSize(720, 500));
}

void CalendarDialog::fillLists()
{
    // The clamp keeps the loop within 0..kCapacity whatever count the season carries: a count of
    // -1 gives an empty list.
    const int stages = std::clamp<int>(copy_.etap_count, 0, season::kCapacity);
    stages_->setRowCount(stages);
    for (int e = 1; e <= stages; ++e) {
        setCellText(stages_, e - 1, 0, copy_.etap_name[e]);
        setCellText(stages_, e - 1, 1, copy_.etap_short[e]);
    }
    const int teams = std::clamp<int>(copy_.com_count, 0, season::kCapacity);
    teams_->setRowCount(teams);
    for (int t = 1; t <= teams; ++t) setCellText(teams_, t - 1, 0, copy_.com_name[t]);
}

QStringList CalendarDialog::takeNames()
{
    // Every row is tried even after a refusal, so that one warning can list all the problems.
    // Names accepted along the way are already in copy_ by then, and save() has to undo them.
    QStringList problems;
    for (int e = 1; e <= stages_->rowCount(); ++e) {
        const QString why =
            season::renameStage(copy_, e, cellText(stages_, e - 1, 0), cellText(stages_, e - 1, 1));
        if (!why.isEmpty()) problems << why;
    }
    for (int t = 1; t <= teams_->rowCount(); ++t) {
        const QString why = season::renameTeam(copy_, t, cellText(teams_, t - 1, 0));
        if (!why.isEmpty()) problems << why;
    }
    return problems;
}

// A change to the lists' length goes through the copy, so that the names
// typed so far are kept and the refusal's reason is the calendar rules'.
void CalendarDialog::addStage()
{
    // With 5 stages e is 6: the new one is offered as «Этап 6», short name «6», and goes into row
    // 5. The table grows only after the rules agree, so a refusal leaves it alone.
    const int e = copy_.etap_count + 1;
    const QString why =
        season::addStage(copy_, QStringLiteral("Этап %1").arg(e), QString::number(e));
    if (!why.isEmpty()) {
        platform_.warning(this, why);
        return;
    }
    stages_->insertRow(e - 1);
    setCellText(stages_, e - 1, 0, copy_.etap_name[e]);
    setCellText(stages_, e - 1, 1, copy_.etap_short[e]);
    stages_->setCurrentCell(e - 1, 0);
}

void CalendarDialog::removeStage()
{
    if (const QString why = season::removeLastStage(copy_); !why.isEmpty()) {
        platform_.warning(this, why);
        return;
    }
    // Cutting the table to the count left after the removal drops the last row with whatever was
    // typed there; the other rows keep their unsaved text.
    stages_->setRowCount(copy_.etap_count);
}

void CalendarDialog::addTeam()
{
    const int t = copy_.com_count + 1;
    if (const QString why = season::addTeam(copy_, QStringLiteral("Команда %1").arg(t));
        !why.isEmpty()) {
        platform_.warning(this, why);
        return;
    }
    teams_->insertRow(t - 1);
    setCellText(teams_, t - 1, 0, copy_.com_name[t]);
    teams_->setCurrentCell(t - 1, 0);
}

void CalendarDialog::removeTeam()
{
    if (const QString why = season::removeLastTeam(copy_); !why.isEmpty()) {
        platform_.warning(this, why);
        return;
    }
    teams_->setRowCount(copy_.com_count);
}

void CalendarDialog::save()
{
    // Text in a cell editor that is still open is not in the table's item yet, so both lists must
    // take it before takeNames() reads the cells.
    stages_->takeOpenEdit();
    teams_->takeOpenEdit();
    // Taken before takeNames(), which renames one entry at a time: if stage 1 is accepted and team
    // 2 refused, going back to this drops the stage's new name too. Entries added or removed
    // earlier are part of it and stay.
    const season::Season before = copy_;
    const QStringList problems = takeNames();
    if (!problems.isEmpty()) {
        // The copy keeps the names it had; the lists keep what was typed.
        copy_ = before;
        platform_.warning(this, problems.join(u'\n'));
        return;
    }
    // The open season takes the change only once its file holds it.
    if (!ui::saveSeason(platform_, this, copy_)) return;
    // Only the season's records: what the window shows (the stage, the
    // view) is its own.
    live_.etap_count = copy_.etap_count;
    // These lines must cover every record the dialog can change in copy_: one left out would be in
    // the file but not in the open season.
    live_.etap_name = copy_.etap_name;
    live_.etap_short = copy_.etap_short;
    live_.etap_klass = copy_.etap_klass;
    live_.com_count = copy_.com_count;
    live_.com_name = copy_.com_name;
    live_.pil_count = copy_.pil_count;
    live_.pil_name = copy_.pil_name;
    live_.rez_tabl = copy_.rez_tabl;
    live_.com_tabl = copy_.com_tabl;
    live_.file_stamp = copy_.file_stamp;
    accept();
    // Comes last, when live_ is complete, so that a listener reading the season finds the new
    // records.
    emit seasonChanged();
}
