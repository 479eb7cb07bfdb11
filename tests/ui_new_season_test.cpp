// «Новый сезон…»: the dialog starts from the open season, its lists are
// edited in place, «Создать» refuses a bad draft in one box and writes a
// good one as a new season file, then asks whether to open it.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <ostream>

#include "season/new_season.h"
#include "season/season_caption.h"
#include "support/fits_screen.h"
#include "support/sample_file.h"
#include "support/table_input.h"
#include "ui/seasons/new_season_dialog.h"
#include "ui/standings/season_commands.h"
#include "ui_standings_fixture.h"

namespace {

using platform::Answer;
using season::Season;

// Each test starts with the dialog already open on the 2003 sample. `live_` is the season the
// standings window holds and serves as the unedited original, so tests compare the dialog's draft
// with it instead of repeating the sample's contents.
class NewSeasonTest : public StandingsWindowTest {
protected:
    // A failed ASSERT here also keeps the test's body from running, so the bodies may use
    // `dialog_` without checking it for null.
    void SetUp() override
    {
        QFile file(sampleFile(QStringLiteral("2003.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The sample has to lie in the folder under the default suffix before start(), which is
        // given no suffix of its own.
        dir_.writeBytes(season::kDefaultSuffix, file.readAll());
        form_ = std::make_unique<StandingsWindow>(live_, platform_);
        ASSERT_TRUE(form_->start(QString()));
        // Taken after start(), so whatever the window itself might do to the file is part of the
        // baseline, and a later difference is due to the dialog.
        sample_ = fileBytes();
        form_->findChild<SeasonCommands*>()->newSeason();
        dialog_ = form_->findChild<NewSeasonDialog*>();
        ASSERT_NE(dialog_, nullptr);
        ASSERT_TRUE(dialog_->isVisible());
        ASSERT_TRUE(dialog_->isModal());
        dialog_->activateWindow();
        // Keyboard focus only takes effect in the active window; without this wait the keys typed
        // by the tests could go astray.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_));
    }

    QTableWidget* stages() const { return listOf(dialog_, "Stages"); }
    QTableWidget* teams() const { return listOf(dialog_, "Teams"); }
    QTableWidget* pilots() const { return listOf(dialog_, "Pilots"); }
    QLineEdit* year() const { return dialog_->findChild<QLineEdit*>(QStringLiteral("Year")); }
    // `pilot` is a zero-based row. The result is null when that row holds no combo box in its
    // second column.
    QComboBox* chooser(int pilot) const
    {
        return qobject_cast<QComboBox*>(pilots()->cellWidget(pilot, 1));
    }

    // Replaces the year by keyboard alone. Deleting the selected text first matters for an empty
    // `text`: typing nothing over a selection would leave the old year in place, and the "NoYear"
    // case needs an empty field.
    void typeYear(const QString& text)
    {
        year()->setFocus();
        QTest::keyClick(year(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(year(), Qt::Key_Delete);
        typeText(year(), text);
    }

    // A row chosen with a real click, then one of the list's buttons.
    void onRow(QTableWidget* list, int row, const char* button)
    {
        // The row is scrolled into sight before its rectangle is asked for: visualRect() is in
        // viewport coordinates at the current scroll position, so a low row's click would
        // otherwise land outside the viewport.
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        clickButton(dialog_, button);
    }

    // File names only, in QDir's default order by name, so two listings compare directly. A file
    // added or removed shows up; a change inside a file does not.
    QStringList seasonFiles() const { return QDir(dir_.dir()).entryList(QDir::Files); }

    QByteArray sample_;
    // Found anew by a test that opens the dialog a second time. Once the deferred deletion has
    // been delivered this pointer must not be used.
    NewSeasonDialog* dialog_ = nullptr;
};

TEST_F(NewSeasonTest, StartsFromTheOpenSeason)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Новый сезон"));
    // The sample is the 2003 season, and the dialog proposes the year after it.
    EXPECT_EQ(year()->text(), QStringLiteral("2004"));
    const season::SeasonDraft expected = season::draftFrom(live_);
    const season::SeasonDraft shown = dialog_->draft();
    ASSERT_EQ(shown.stages.size(), expected.stages.size());
    for (size_t e = 0; e < expected.stages.size(); ++e) {
        EXPECT_EQ(shown.stages[e].name, expected.stages[e].name);
        EXPECT_EQ(shown.stages[e].shortName, expected.stages[e].shortName);
    }
    EXPECT_EQ(shown.teams, expected.teams);
    ASSERT_EQ(shown.pilots.size(), expected.pilots.size());
    for (size_t p = 0; p < expected.pilots.size(); ++p) {
        EXPECT_EQ(shown.pilots[p].name, expected.pilots[p].name);
        EXPECT_EQ(shown.pilots[p].team, expected.pilots[p].team);
        // A pilot's team is a one-based number while the draft's team list is zero-based: team 1
        // is teams[0]. The lookup therefore needs every pilot of the sample to have a team, as 0
        // stands for none.
        EXPECT_EQ(chooser(static_cast<int>(p))->currentText(),
                  expected.teams[expected.pilots[p].team - 1]);
    }
}

// On a laptop's screen too the three lists stand whole in the dialog.
TEST_F(NewSeasonTest, FitsTheScreenWithEveryTextWhole)
{
    expectFitsTheScreen(*dialog_);
    // A list hidden to save room would also let the dialog fit, so visibility is checked
    // separately.
    for (QTableWidget* list : {stages(), teams(), pilots()}) EXPECT_TRUE(list->isVisible());
}

// One long path through the dialog: edit all three lists, compare the draft with the edits, press
// «Создать», then read the written file back and compare it with that same draft.
TEST_F(NewSeasonTest, CreatesTheSeasonAsTypedWithNoResultsAndTheTeamsAtEveryStage)
{
    // Attached before anything is pressed, so that an early request to open the season is counted
    // too.
    QSignalSpy open(dialog_, &NewSeasonDialog::openSeasonRequested);
    typeYear(QStringLiteral("2004"));
    typeInCell(stages(), 0, 0, QStringLiteral("Приморья"));
    typeInCell(stages(), 0, 1, QStringLiteral("Прм"));
    // A stage at the end, then moved up one place.
    clickButton(dialog_, "StageAdd");
    // No cell is named here: the text goes to the editor that adding a stage has opened on the new
    // row.
    typeInEditor(stages(), QStringLiteral("Холмов"));
    // The sample's sixteen stages fill rows 0 to 15, so the added one is row 16. After "StageUp"
    // it is row 15 and the old last stage is row 16.
    typeInCell(stages(), 16, 1, QStringLiteral("Хлм"));
    onRow(stages(), 16, "StageUp");
    // The second team renamed, then moved to the top: its pilots follow.
    typeInCell(teams(), 1, 0, QStringLiteral("Новая команда"));
    // Rows 0 and 1 trade places, so team numbers 1 and 2 trade too, and the pilots' numbers have
    // to be rewritten to keep them in the same teams.
    onRow(teams(), 1, "TeamUp");
    // The first pilot moves to the next team down; a new pilot joins.
    chooser(0)->setFocus();
    // Down on a closed combo box steps to its next entry, which is the next team's number. This
    // pilot, at index 0, is left out of the swap check below because its team was changed by hand.
    QTest::keyClick(chooser(0), Qt::Key_Down);
    clickButton(dialog_, "PilotAdd");
    typeInEditor(pilots(), QStringLiteral("Новичок Первый"));
    const int newcomer = pilots()->rowCount() - 1;
    chooser(newcomer)->setFocus();
    QTest::keyClick(chooser(newcomer), Qt::Key_Down);

    // Kept as a copy, since the dialog is gone by the time the file is read.
    const season::SeasonDraft typed = dialog_->draft();
    ASSERT_EQ(typed.stages.size(), 17u);
    EXPECT_EQ(typed.stages[0].name, QStringLiteral("Приморья"));
    EXPECT_EQ(typed.stages[15].name, QStringLiteral("Холмов"));
    // `etap_name` counts from 1, so its element 16 is the old last stage, now seventeenth and at
    // draft index 16.
    EXPECT_EQ(typed.stages[16].name, live_.etap_name[16]);
    EXPECT_EQ(typed.teams[0], QStringLiteral("Новая команда"));
    EXPECT_EQ(typed.teams[1], live_.com_name[1]);
    // A pilot of the old second team is in the first now, and back.
    for (int p = 1; p < newcomer; ++p) {
        // `p` is a draft index and latestTeam() wants a one-based pilot, hence p + 1. Teams 1 and
        // 2 are swapped and others stay: 1 gives 2, 2 gives 1, 3 gives 3.
        const int before = season::latestTeam(live_, p + 1);
        EXPECT_EQ(typed.pilots[p].team, before == 1 ? 2 : before == 2 ? 1 : before) << p;
    }
    EXPECT_EQ(typed.pilots[newcomer].name, QStringLiteral("Новичок Первый"));
    // The newcomer began on the chooser's entry 0, no team, so a single Down gives team 1, which
    // is the renamed one.
    EXPECT_EQ(typed.pilots[newcomer].team, 1);

    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    platform_.answers = {Answer::No};
    clickButton(dialog_, "Create");

    ASSERT_EQ(platform_.boxes.size(), 1u) << platform_.boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(platform_.boxes[0].text, QStringLiteral("Открыть сезон 2004 г.?"));
    EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Внимание!"));
    EXPECT_EQ(platform_.boxes[0].icon, platform::Icon::Question);
    EXPECT_EQ(platform_.boxes[0].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(open.isEmpty());
    EXPECT_TRUE(platform_.started.empty());
    // The closed dialog is waiting for its deferred deletion, which normally needs the event loop.
    // Delivering that event by hand lets the next line see that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form_->findChild<NewSeasonDialog*>(), nullptr) << "the dialog closed";

    Season made;
    ASSERT_TRUE(season::readSeasonFile(made, dir_.path(QStringLiteral("\\2004.txt"))).ok());
    ASSERT_EQ(made.etap_count, 17);
    // The season's arrays count from 1 and the draft's lists from 0, hence the `- 1` in this and
    // the following loops.
    for (int e = 1; e <= 17; ++e) {
        EXPECT_EQ(made.etap_name[e], typed.stages[e - 1].name);
        EXPECT_EQ(made.etap_short[e], typed.stages[e - 1].shortName);
        EXPECT_EQ(made.etap_klass[e], 0);
    }
    ASSERT_EQ(made.com_count, typed.teams.size());
    for (int t = 1; t <= made.com_count; ++t) EXPECT_EQ(made.com_name[t], typed.teams[t - 1]);
    ASSERT_EQ(made.pil_count, static_cast<int>(typed.pilots.size()));
    for (int p = 1; p <= made.pil_count; ++p) {
        EXPECT_EQ(made.pil_name[p], typed.pilots[p - 1].name);
        for (int e = 1; e <= 17; ++e) {
            EXPECT_EQ(made.rez_tabl[p][e], 0) << p << ' ' << e;
            // The team is stored for all seventeen stages although nothing has been run, so a
            // pilot's team can be told at whichever stage is asked about.
            EXPECT_EQ(made.com_tabl[p][e], typed.pilots[p - 1].team) << p << ' ' << e;
        }
    }
    EXPECT_EQ(fileBytes(), sample_) << "the open season is left alone";
}

TEST_F(NewSeasonTest, ANameStillBeingTypedIsTheOneCreated)
{
    typeYear(QStringLiteral("2007"));
    // The last argument leaves the cell's editor open, so the text is not yet committed when
    // «Создать» is clicked. Creating has to take it in before reading the draft.
    typeInCell(stages(), 0, 0, QStringLiteral("Недописанный"), false);
    platform_.answers = {Answer::No};
    clickButton(dialog_, "Create");
    Season made;
    ASSERT_TRUE(season::readSeasonFile(made, dir_.path(QStringLiteral("\\2007.txt"))).ok());
    EXPECT_EQ(made.etap_name[1], QStringLiteral("Недописанный"));
}

TEST_F(NewSeasonTest, YesStartsTheProgramOnTheNewSeasonAndEndsThisOne)
{
    QSignalSpy open(dialog_, &NewSeasonDialog::openSeasonRequested);
    typeYear(QStringLiteral("2005"));
    platform_.answers = {Answer::Yes};
    clickButton(dialog_, "Create");

    ASSERT_EQ(open.size(), 1);
    // The signal carries the suffix, backslash included, rather than a full path, and the same
    // string becomes the new program's single argument.
    EXPECT_EQ(open[0][0].toString(), QStringLiteral("\\2005.txt"));
    ASSERT_EQ(platform_.started.size(), 1u);
    EXPECT_EQ(platform_.started[0].program, form_->otherSeasonProgram());
    EXPECT_EQ(platform_.started[0].arguments, QStringList{QStringLiteral("\\2005.txt")});
    // Exactly one end, with 0; a second one would make the vector longer.
    EXPECT_EQ(platform_.ended, std::vector<int>{0});
    EXPECT_TRUE(QFile::exists(dir_.path(QStringLiteral("\\2005.txt"))));
}

// --- Refusals: one warning box, the dialog open, nothing written ----------

struct Refusal {
    // Doubles as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Takes the base fixture because the derived one is declared later. The cases cast it down to
    // NewSeasonRefusal, which is valid because the test body passes itself.
    std::function<void(NewSeasonTest&)> type;
    // Null when no particular line is expected; "{dir}" stands for the test's folder, known only
    // at run time.
    const char* line;  // one of the box's lines
};

// Lets a failure show the case's name; googletest would otherwise print the struct as raw bytes.
void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

// The cases are lambdas outside the class and cannot reach protected members, so the helpers they
// use are made public here.
class NewSeasonRefusal : public NewSeasonTest, public ::testing::WithParamInterface<Refusal> {
public:
    using NewSeasonTest::onRow;
    using NewSeasonTest::pilots;
    using NewSeasonTest::stages;
    using NewSeasonTest::teams;
    using NewSeasonTest::typeYear;
    QWidget* dialog() const { return dialog_; }
    QString folder() const { return dir_.dir(); }
};

TEST_P(NewSeasonRefusal, SaysWhatIsWrongInOneBoxAndKeepsWhatWasTyped)
{
    const Refusal& c = GetParam();
    const QStringList before = seasonFiles();
    c.type(*this);
    // Taken after the bad edit and before the click: it is both what validate() is asked about and
    // what must still be in the dialog afterwards.
    const season::SeasonDraft typed = dialog_->draft();
    QSignalSpy open(dialog_, &NewSeasonDialog::openSeasonRequested);

    clickButton(dialog_, "Create");

    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(platform_.boxes[0].icon, platform::Icon::Warning);
    EXPECT_EQ(platform_.boxes[0].buttons, platform::Buttons::Ok);
    // All complaints share one box, a line for each, so a draft with several faults still gives
    // the single box asserted above.
    EXPECT_EQ(platform_.boxes[0].text, season::validate(typed, dir_.dir()).join(u'\n'));
    if (c.line) {
        // The text is split so that the expected string must be a whole line, not part of a longer
        // one.
        EXPECT_TRUE(platform_.boxes[0].text.split(u'\n').contains(QString::fromUtf8(c.line).replace(
            QStringLiteral("{dir}"), QDir::toNativeSeparators(dir_.dir()))))
            << platform_.boxes[0].text.toStdString();
    }
    EXPECT_TRUE(dialog_->isVisible());
    const season::SeasonDraft after = dialog_->draft();
    EXPECT_EQ(after.year, typed.year);
    EXPECT_EQ(after.teams, typed.teams);
    EXPECT_EQ(after.stages.size(), typed.stages.size());
    EXPECT_EQ(seasonFiles(), before) << "no file written";
    EXPECT_TRUE(open.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Drafts, NewSeasonRefusal,
    ::testing::Values(
        Refusal{"NoYear",
                [](NewSeasonTest& tc) { static_cast<NewSeasonRefusal&>(tc).typeYear({}); },
                "Не указан год сезона."},
        Refusal{"YearOfAnExistingFile",
                [](NewSeasonTest& tc) {
                    // SetUp has put the 2003 season into the folder, so this year's file exists
                    // already.
                    static_cast<NewSeasonRefusal&>(tc).typeYear(QStringLiteral("2003"));
                },
                "Сезон 2003 г. уже есть: {dir}"
                "/2003.txt"},
        Refusal{"EmptyStageName",
                [](NewSeasonTest& tc) {
                    // Row 2 is reported as «Этап 3»: messages count from 1.
                    typeInCell(static_cast<NewSeasonRefusal&>(tc).stages(), 2, 0, QString());
                },
                "Этап 3: нет названия"},
        Refusal{"ShortNameTooLong",
                [](NewSeasonTest& tc) {
                    // Four characters, one more than a short name may have.
                    typeInCell(static_cast<NewSeasonRefusal&>(tc).stages(), 0, 1,
                               QStringLiteral("Побе"));
                },
                "Этап 1: короткое название «Побе» длиннее 3 знаков."},
        Refusal{"TeamNameOutsideTheFileCodePage",
                [](NewSeasonTest& tc) {
                    // The ☺ has no place in the file's code page. No line is pinned, so the case
                    // rests on the comparison with validate().
                    typeInCell(static_cast<NewSeasonRefusal&>(tc).teams(), 0, 0,
                               QStringLiteral("Команда ☺"));
                },
                nullptr},
        Refusal{"EmptyPilotName",
                [](NewSeasonTest& tc) {
                    typeInCell(static_cast<NewSeasonRefusal&>(tc).pilots(), 1, 0, QString());
                },
                "Пилот 2: нет имени"},
        Refusal{"TooFewStages",
                [](NewSeasonTest& tc) {
                    auto& r = static_cast<NewSeasonRefusal&>(tc);
                    // Row 15 is the last of sixteen; removing it leaves 15, one under the minimum.
                    r.onRow(r.stages(), 15, "StageRemove");
                },
                "Этапов 15, а должно быть от 16 до 18."},
        Refusal{"TooManyTeams",
                [](NewSeasonTest& tc) {
                    auto& r = static_cast<NewSeasonRefusal&>(tc);
                    // Runs until the list holds one row more than the capacity: with 30 allowed it
                    // stops at 31. Each new row gets a name, so that it is not refused for lacking
                    // one.
                    while (r.teams()->rowCount() <= season::kCapacity) {
                        clickButton(r.dialog(), "TeamAdd");
                        typeInEditor(r.teams(), QStringLiteral("Ещё"));
                    }
                },
                "Команд 31, а больше 30 быть не может."}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(NewSeasonTest, EscapeAndCancelCloseTheDialogWritingNothing)
{
    const QStringList before = seasonFiles();
    QTest::keyClick(dialog_, Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(seasonFiles(), before);
    EXPECT_TRUE(platform_.boxes.empty());

    // The first dialog must really be deleted before the second is opened, or findChild() could
    // return the closed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form_->findChild<SeasonCommands*>()->newSeason();
    dialog_ = form_->findChild<NewSeasonDialog*>();
    ASSERT_NE(dialog_, nullptr);
    auto* cancel = dialog_->findChild<QPushButton*>(QStringLiteral("Cancel"));
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(seasonFiles(), before);
}

TEST_F(NewSeasonTest, EnterOnTheFocusedCreateButtonPressesIt)
{
    typeYear(QStringLiteral("2006"));
    auto* create = dialog_->findChild<QPushButton*>(QStringLiteral("Create"));
    create->setFocus();
    platform_.answers = {Answer::No};
    // Key_Enter is the keypad's key, distinct from the main Key_Return used on «Отмена» above.
    QTest::keyClick(create, Qt::Key_Enter);
    EXPECT_TRUE(QFile::exists(dir_.path(QStringLiteral("\\2006.txt"))));
}

TEST_F(NewSeasonTest, RemovingATeamTakesItsPilotsOffItAndRenumbersTheRest)
{
    const int last = teams()->rowCount();
    onRow(teams(), 0, "TeamRemove");
    ASSERT_EQ(teams()->rowCount(), last - 1);
    const season::SeasonDraft d = dialog_->draft();
    for (size_t p = 0; p < d.pilots.size(); ++p) {
        const int before = season::latestTeam(live_, static_cast<int>(p) + 1);
        // Pilots of the removed first team, and those with no team, end up at 0; the others move
        // down by one, so team 3 becomes 2.
        EXPECT_EQ(d.pilots[p].team, before <= 1 ? 0 : before - 1) << p;
        // The chooser's entry 0 means no team, so its index equals the team number. That extra
        // entry is also why its count is one more than the team list's.
        EXPECT_EQ(chooser(static_cast<int>(p))->currentIndex(), d.pilots[p].team);
    }
    // Every chooser lists what the team list holds.
    EXPECT_EQ(chooser(0)->count(), teams()->rowCount() + 1);
    EXPECT_EQ(chooser(0)->itemText(1), teams()->item(0, 0)->text());
    onRow(pilots(), 0, "PilotDown");
    EXPECT_EQ(dialog_->draft().pilots[1].name, d.pilots[0].name);
    // Moving a pilot must carry the team along with the name; the old first pilot is now at index
    // 1.
    EXPECT_EQ(dialog_->draft().pilots[1].team, d.pilots[0].team);
    onRow(pilots(), 1, "PilotRemove");
    EXPECT_EQ(dialog_->draft().pilots.size(), d.pilots.size() - 1);
}

}  // namespace
