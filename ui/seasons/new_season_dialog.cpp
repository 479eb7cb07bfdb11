/*
 * Builds a new season from a draft of the open one, edited in three tables of stages, teams and
 * pilots. A pilot's team is kept only as the index of the chooser in his row: 0 is no team, and n
 * is the team in row n - 1. Changes to the team list therefore read those numbers with
 * pilotTeams(), adjust them, and rebuild the choosers with fillTeamChoosers(). create() gathers
 * the tables into a draft, has it written to the folder, and may then ask for the new season to be
 * opened.
 */
#include "ui/seasons/new_season_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/platform.h"
#include "season/season_caption.h"
#include "season/season_file.h"
#include "ui/seasons/season_lists.h"

using seasons::cellText;
using seasons::setCellText;

NewSeasonDialog::NewSeasonDialog(const season::Season& open, const QString& folder,
                                 platform::Platform& platform, QWidget* parent)
    : QDialog(parent), folder_(folder), platform_(platform)
{
    setObjectName(QStringLiteral("NewSeason"));
    setWindowTitle(QStringLiteral("Новый сезон"));
    setModal(true);

    auto* yearLabel = new QLabel(QStringLiteral("Год сезона:"), this);
    yearLabel->setTextFormat(Qt::PlainText);
    year_ = new QLineEdit(this);
    year_->setObjectName(QStringLiteral("Year"));
    year_->setMaxLength(4);
    // Limits typing to digits, but an empty or short year passes here; the text goes as typed into
    // the draft, and writeNewSeason() gives the verdict.
    year_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), year_));
    year_->setFixedWidth(year_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    year_->setText(QString::number(season::seasonYear(open.sezon_file) + 1));
    yearLabel->setBuddy(year_);

    stages_ = seasons::makeNameList(this, QStringLiteral("Stages"),
                                    {QStringLiteral("Этап"), QStringLiteral("Кратко")});
    teams_ = seasons::makeNameList(this, QStringLiteral("Teams"), {QStringLiteral("Команда")});
    pilots_ = seasons::makeNameList(this, QStringLiteral("Pilots"),
                                    {QStringLiteral("Пилот"), QStringLiteral("Команда")});

    const season::SeasonDraft from = season::draftFrom(open);
    stages_->setRowCount(static_cast<int>(from.stages.size()));
    for (int e = 0; e < stages_->rowCount(); ++e) {
        setCellText(stages_, e, 0, from.stages[e].name);
        setCellText(stages_, e, 1, from.stages[e].shortName);
    }
    // Teams go in before pilots, because addPilotRow() builds its chooser from the rows of teams_.
    // With no teams there yet, a pilot of team 3 would find only the entry for no team and fall
    // back to it.
    teams_->setRowCount(static_cast<int>(from.teams.size()));
    for (int t = 0; t < teams_->rowCount(); ++t) setCellText(teams_, t, 0, from.teams[t]);
    for (int p = 0; p < static_cast<int>(from.pilots.size()); ++p)
        addPilotRow(p, from.pilots[p].name, from.pilots[p].team);
    // A renamed team is renamed in every pilot's chooser.
    connect(teams_, &QTableWidget::itemChanged, this, [this] { fillTeamChoosers(pilotTeams()); });

    create_ = seasons::makeButton(this, QStringLiteral("Создать"), QStringLiteral("Create"));
    cancel_ = seasons::makeButton(this, QStringLiteral("Отмена"), QStringLiteral("Cancel"));
    connect(create_, &QPushButton::clicked, this, &NewSeasonDialog::create);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(year_);
    yearRow->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(makeListBox(QStringLiteral("Календарь"), stages_, QStringLiteral("Stage")), 3);
    lists->addWidget(makeListBox(QStringLiteral("Команды"), teams_, QStringLiteral("Team")), 2);
    lists->addWidget(makeListBox(QStringLiteral("Пилоты"), pilots_, QStringLiteral("Pilot")), 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(yearRow);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    seasons::fitToScreen(*this, buttonRows_, QSize(900, 520));
    year_->setFocus(Qt::OtherFocusReason);
}

QWidget* NewSeasonDialog::makeListBox(const QString& title, QTableWidget* list,
                                      const QString& buttonPrefix)
{
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list, 1);
    QList<QPushButton*> buttons;
    const struct {
        const char* text;
        const char* name;
        Edit what;
    } edits[] = {{"Добавить", "Add", Edit::Add},
                 {"Удалить", "Remove", Edit::Remove},
                 {"Вверх", "Up", Edit::Up},
                 {"Вниз", "Down", Edit::Down}};
    for (const auto& e : edits) {
        QPushButton* button = seasons::makeButton(box, QString::fromUtf8(e.text),
                                                  buttonPrefix + QString::fromLatin1(e.name));
        // The click handler outlives both the loop and the local `edits` array, so it captures
        // this copy and not the reference `e`.
        const Edit what = e.what;
        connect(button, &QPushButton::clicked, this, [this, list, what] { edit(list, what); });
        buttons << button;
    }
    buttonRows_ << seasons::makeButtonRow(buttons);
    layout->addLayout(buttonRows_.back());
    return box;
}

void NewSeasonDialog::addPilotRow(int row, const QString& name, int team)
{
    pilots_->insertRow(row);
    setCellText(pilots_, row, 0, name);
    auto* chooser = new QComboBox(pilots_);
    chooser->setAccessibleName(QStringLiteral("Команда пилота"));
    pilots_->setCellWidget(row, 1, chooser);
    // Read after the row and its chooser are in place, so the vector already has an entry for the
    // new pilot: 0, as the chooser is still empty. `row` must be within 0..rowCount(), since
    // teams[row] is not checked.
    std::vector<int> teams = pilotTeams();
    teams[row] = team;
    fillTeamChoosers(teams);
}

std::vector<int> NewSeasonDialog::pilotTeams() const
{
    // An empty chooser reports index -1, which counts as 0, no team; so does a row without a
    // chooser.
    std::vector<int> out(pilots_->rowCount(), 0);
    for (int p = 0; p < pilots_->rowCount(); ++p) {
        if (const auto* chooser = qobject_cast<QComboBox*>(pilots_->cellWidget(p, 1)))
            out[p] = std::max(0, chooser->currentIndex());
    }
    return out;
}

// Clearing a chooser loses its selection, so the caller must have read the numbers into `teamOf`
// beforehand. With 2 teams there are 3 entries and 0..2 are valid; a 3, or a pilot past the end of
// `teamOf`, becomes 0.
void NewSeasonDialog::fillTeamChoosers(const std::vector<int>& teamOf)
{
    QStringList names{QStringLiteral("без команды")};
    for (int t = 0; t < teams_->rowCount(); ++t) names << cellText(teams_, t, 0);
    for (int p = 0; p < pilots_->rowCount(); ++p) {
        auto* chooser = qobject_cast<QComboBox*>(pilots_->cellWidget(p, 1));
        if (!chooser) continue;
        chooser->clear();
        chooser->addItems(names);
        const int team = p < static_cast<int>(teamOf.size()) ? teamOf[p] : 0;
        chooser->setCurrentIndex(team < names.size() ? team : 0);
    }
}

// Swaps the texts of the two rows in place. A column holding a widget is skipped, so for pilots
// the caller has to swap the teams itself.
void NewSeasonDialog::moveRow(QTableWidget* list, int from, int to)
{
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->cellWidget(from, c)) continue;
        const QString text = cellText(list, from, c);
        setCellText(list, from, c, cellText(list, to, c));
        setCellText(list, to, c, text);
    }
}

void NewSeasonDialog::edit(QTableWidget* list, Edit what)
{
    const int row = list->currentRow();
    std::vector<int> teamOf = pilotTeams();
    // Team numbers a pilot's chooser holds follow the team list's edits.
    auto renumber = [&](auto map) {
        if (list != teams_) return;
        for (int& t : teamOf) t = map(t);
    };
    // Keeps itemChanged from rebuilding the choosers halfway through, while names and numbers are
    // out of step; the branches that change teams_ refill them at the end instead.
    const QSignalBlocker quiet(teams_);
    switch (what) {
        case Edit::Add: {
            const int at = list->rowCount();
            if (list == pilots_) {
                addPilotRow(at, QString(), 0);
            } else {
                list->insertRow(at);
                for (int c = 0; c < list->columnCount(); ++c) setCellText(list, at, c, QString());
            }
            list->setCurrentCell(at, 0);
            // A team added at the end shifts no numbers, so `teamOf` is still right and only the
            // new name is missing. What is typed into the new cell is committed after `quiet` has
            // gone, and so reaches the choosers through itemChanged.
            if (list == teams_) fillTeamChoosers(teamOf);
            list->setFocus(Qt::OtherFocusReason);
            list->editItem(list->item(at, 0));
            return;
        }
        case Edit::Remove:
            if (row < 0) return;
            // Removing row 1, which is team 2, sends its pilots from 2 to 0 and turns 3 into 2,
            // while 1 stays.
            renumber([row](int t) { return t == row + 1 ? 0 : t > row + 1 ? t - 1 : t; });
            if (list == pilots_) teamOf.erase(teamOf.begin() + row);
            list->removeRow(row);
            break;
        case Edit::Up:
        case Edit::Down: {
            const int to = what == Edit::Up ? row - 1 : row + 1;
            // Stops at the ends of the list: the first row has nowhere to go up, nor the last
            // down. With no current row, Down would give `to` 0, hence the separate check of
            // `row`.
            if (row < 0 || to < 0 || to >= list->rowCount()) return;
            moveRow(list, row, to);
            // Moving row 2 up swaps teams 3 and 2, so pilots holding 3 now hold 2 and the other
            // way round; each keeps the team he had by name.
            renumber([row, to](int t) {
                return t == row + 1 ? to + 1 : t == to + 1 ? row + 1 : t;
            });
            if (list == pilots_) std::swap(teamOf[row], teamOf[to]);
            list->setCurrentCell(to, list->currentColumn());
            break;
        }
    }
    fillTeamChoosers(teamOf);
}

season::SeasonDraft NewSeasonDialog::draft() const
{
    season::SeasonDraft d;
    d.year = year_->text();
    for (int e = 0; e < stages_->rowCount(); ++e)
        d.stages.push_back({cellText(stages_, e, 0), cellText(stages_, e, 1)});
    for (int t = 0; t < teams_->rowCount(); ++t) d.teams << cellText(teams_, t, 0);
    const std::vector<int> teamOf = pilotTeams();
    for (int p = 0; p < pilots_->rowCount(); ++p)
        d.pilots.push_back({cellText(pilots_, p, 0), teamOf[p]});
    return d;
}

void NewSeasonDialog::create()
{
    // Open cell edits have to be taken before draft() reads the tables, or the last name typed
    // would be missing from the new season.
    for (seasons::NameList* list : {stages_, teams_, pilots_}) list->takeOpenEdit();
    const season::SeasonDraft d = draft();
    // One box with everything that is wrong; the dialog keeps what was typed.
    const season::FileResult written = season::writeNewSeason(d, folder_);
    if (!written.ok()) {
        platform_.warning(this, written.message());
        return;
    }
    const int year = d.year.trimmed().toInt();
    const platform::Answer open = platform_.messageBox(
        this, QStringLiteral("Открыть сезон %1 г.?").arg(year), QStringLiteral("Внимание!"),
        platform::Icon::Question, platform::Buttons::YesNo, platform::Answer::Yes);
    // The file is already written at this point, so «Нет» only leaves the new season unopened. The
    // dialog is accepted before the signal goes out with the year's suffix.
    accept();
    if (open == platform::Answer::Yes) emit openSeasonRequested(season::yearSuffix(year));
}
