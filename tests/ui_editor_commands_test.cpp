// The editor's commands, driven as the user drives them: the editor opened
// with a click on "Результаты гонок" and worked from inside its modal loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "season/season_file.h"
#include "support/case_names.h"
#include "support/editor_probe.h"
#include "support/in_editor.h"
#include "support/modal_guard.h"
#include "support/qt_print.h"
#include "support/scripted_platform.h"
#include "support/temp_season_dir.h"
#include "support/window_fixture.h"
#include "ui/editor/results_editor.h"
#include "ui/standings/standings_window.h"
#include "ui/standings/standings_window_probe.h"

namespace {

using platform::Answer;
using season::Int;

const QString kCloseQuestion = QStringLiteral(
    "В таблицу результатов были внесены изменения, которые без сохранения будут потеряны. "
    "Сохранить их сейчас?");
const QString kRemoveQuestion =
    QStringLiteral("Будет удален последний пилот в списке. Продолжить?");

// Sixteen stages, two teams; places at stage 1 only, so the standings open
// after stage 1.
season::Season startSeason(int pilots)
{
    season::Season s = smallSeason(16, 2, pilots);
    for (int p = 1; p <= pilots; ++p) {
        // Pilot p takes place p, and the teams alternate: pilot 1 drives for team 2, pilot 2 for
        // team 1, pilot 3 for team 2. Both tables are indexed from 1.
        s.rez_tabl[p][1] = static_cast<Int>(p);
        s.com_tabl[p][1] = static_cast<Int>(1 + p % 2);
    }
    return s;
}

// The one box shown so far is the editor's question with these buttons.
void expectQuestion(const std::vector<BoxCall>& boxes, const QString& text,
                    platform::Buttons buttons, Answer defaultButton)
{
    // Guards the index below. A failed ASSERT leaves only this helper, so the calling test goes on
    // after it.
    ASSERT_EQ(boxes.size(), 1u);
    const BoxCall& box = boxes[0];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.title, QStringLiteral("Внимание!"));
    EXPECT_EQ(box.icon, platform::Icon::Question);
    EXPECT_EQ(box.buttons, buttons);
    EXPECT_EQ(box.defaultButton, defaultButton);
}

// A test writes its season with start(), which also opens the standings window, then passes
// inEditor() a body to run while the editor is modal. The window and the editor share live_, and
// questions and name prompts are answered from the queues in platform_. An answer has to be queued
// before the click that needs it, and the body has to close the editor before it ends.
class EditorCommands : public WindowFixture {
protected:
    // Called by each test and not from SetUp(), because the tests differ in the season they need.
    // The file is written first, since the window loads it on starting.
    void start(const season::Season& onDisk)
    {
        dir_.write(season::kDefaultSuffix, onDisk);
        form_ = std::make_unique<StandingsWindow>(live_, platform_);
        ASSERT_TRUE(form_->start(QString()));
    }

    // The leading :: picks the free function; without it the name would find this member again.
    void inEditor(const std::function<void(ResultsEditor&)>& body) { ::inEditor(*form_, body); }
    static void type(QLineEdit* cell, const QString& text) { typeInto(cell, text); }

    // Index 0 of the label list is not a row, so four pilots give five entries. The cast comes
    // before the subtraction, so an empty list would give -1 and not a huge unsigned number.
    int boardRows() const { return static_cast<int>(probe(*form_).Label_names_new().size()) - 1; }

    season::Season fileSeason() const
    {
        season::Season s;
        const season::FileResult read = season::Read_from_file(s, season::kDefaultSuffix);
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
        // After a failure the caller still gets a season, with whatever was read.
        EXPECT_TRUE(read.ok()) << read.message().toStdString();
        return s;
    }

    // The season file replaced by a directory: reading and writing fail.
    void breakFile()
    {
        // The file has to go first: mkpath() cannot create a directory where a file of that name
        // exists.
        QFile::remove(dir_.path(season::kDefaultSuffix));
        ASSERT_TRUE(QDir().mkpath(dir_.path(season::kDefaultSuffix)));
    }

    // An editor that opens where it should not, or is left open, fails
    // the test instead of hanging it.
    ModalGuard guard_;
};

TEST_F(EditorCommands, TypeSaveAndCloseWithTheMouseAndKeyboard)
{
    start(startSeason(4));
    ASSERT_EQ(probe(*form_).List1()->currentRow(), 0);
    inEditor([&](ResultsEditor& f) {
        EXPECT_EQ(QApplication::activeModalWidget(), &f);
        // The standings are emptied while the editor is open and filled again when it closes;
        // several tests use the empty list to tell that closing has not gone through.
        EXPECT_EQ(probe(*form_).List1()->count(), 0);
        EXPECT_EQ(boardRows(), 0);
        EXPECT_EQ(probe(f).Label1()->text(), QStringLiteral("Пилоты (Всего 4)"));
        // Stage 2 typed down its column, Enter after each place.
        QTest::mouseClick(f.cell(1, 2), Qt::LeftButton);
        // Five places for four pilots: the fifth Enter-driven step lands in the classified row
        // under the last pilot. So 3, 1, 4, 2 go to rez_tabl[1..4][2] and the final 4 to
        // etap_klass[2].
        for (const char* place : {"3", "1", "4", "2", "4"}) {
            // The focused widget is looked up again for each place, so the typing follows Enter
            // down the column. If focus left the cells, the assertion would stop the loop.
            QWidget* cell = QApplication::focusWidget();
            ASSERT_TRUE(qobject_cast<QLineEdit*>(cell));
            // Selects the old text, so that the typed digit replaces it and is not appended to it.
            QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(cell, QString::fromLatin1(place));
            QTest::keyClick(cell, Qt::Key_Return);
        }
        EXPECT_TRUE(live_.grid_changed);
        QTest::mouseClick(probe(f).Comm_save(), Qt::LeftButton);
        EXPECT_FALSE(live_.grid_changed);
        const season::Season saved = fileSeason();
        EXPECT_EQ(saved.rez_tabl[1][2], 3);
        EXPECT_EQ(saved.rez_tabl[4][2], 2);
        EXPECT_EQ(saved.etap_klass[2], 4);
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);  // saved: no question
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(platform_.boxes.empty());
    EXPECT_FALSE(probe(*form_).editor()->hasGrid());
    EXPECT_EQ(probe(*form_).List1()->count(), 16);
    // List rows count from 0 and stages from 1, so row 1 here and posle_etapa 2 below are the same
    // stage.
    EXPECT_EQ(probe(*form_).List1()->currentRow(), 1);  // the newest stage with results
    EXPECT_EQ(live_.posle_etapa, 2);
    EXPECT_EQ(boardRows(), 4);
    EXPECT_FALSE(live_.board_empty);
}

TEST_F(EditorCommands, SaveWritesTheWholeFile)
{
    start(smallSeason(2, 1, 2));
    inEditor([&](ResultsEditor& f) {
        type(f.cell(1, 1), QStringLiteral("2"));
        type(f.cell(2, 1), QStringLiteral("1"));
        // With two pilots, row 3 is the classified row, so this sets the number classified at
        // stage 2.
        type(f.cell(3, 2), QStringLiteral("1"));
        QTest::mouseClick(probe(f).Option2(), Qt::LeftButton);
        // The same cell position now means something else: after the switch it holds pilot 2's
        // team at stage 1, not the place typed there before.
        type(f.cell(2, 1), QStringLiteral("1"));
        // Saved with the teams in view, so the places typed earlier must have been kept when the
        // view was switched.
        QTest::mouseClick(probe(f).Comm_save(), Qt::LeftButton);
        // Each pilot's values go stage by stage, place before team. Pilot 2 has place 1 and team 1
        // at stage 1, then nothing at stage 2, which gives 1, 1, 0, 0; all places followed by all
        // teams would give 1, 0, 1, 0.
        EXPECT_EQ(dir_.bytes(season::kDefaultSuffix),
                  seasonFileBytes({"2", "Этап 1",    "Э1", "2",       "Этап 2", "Э2", "1",
                                   "1", "Команда 1", "2",  "Пилот 1", "2",      "0",  "0",
                                   "0", "Пилот 2",   "1",  "1",       "0",      "0"}));
        // Switching back after the save must not count as a change, or closing would ask and the
        // list of boxes would not stay empty.
        QTest::mouseClick(probe(f).Option1(), Qt::LeftButton);
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_TRUE(platform_.boxes.empty()) << platform_.boxTexts().join(u'|').toStdString();
}

TEST_F(EditorCommands, AddPilotReadsBackThenAddsAnEmptyRow)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        // Cleared so that the flag found set further down can only come from adding the pilot.
        live_.grid_changed = false;
        // setText() sends no key press, so neither the flag nor live_ follows it. The 1 reaches
        // rez_tabl[2][3] only because the command reads the grid before rebuilding it.
        f.cell(2, 3)->setText(QStringLiteral("1"));  // unread text in the grid
        platform_.inputs = {QStringLiteral(" Новый Пилотов ")};
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);
        ASSERT_EQ(platform_.prompts.size(), 1u);
        EXPECT_EQ(platform_.prompts[0].prompt, QStringLiteral("Введите имя нового пилота"));
        EXPECT_EQ(platform_.prompts[0].title, QStringLiteral("Новый пилот"));
        EXPECT_EQ(live_.pil_count, 4);
        EXPECT_EQ(live_.pil_name[4], QStringLiteral(" Новый Пилотов "));
        EXPECT_EQ(live_.rez_tabl[2][3], 1);
        EXPECT_EQ(f.cell(2, 3)->text(), QStringLiteral("1"));
        // The name is stored just as entered, blanks included, and the label puts one more blank
        // in front, hence two here.
        EXPECT_EQ(probe(f).Label_pilot_names()[4]->text(), QStringLiteral("  Новый Пилотов "));
        for (int k = 1; k <= 16; ++k) EXPECT_EQ(f.cell(4, k)->text(), QStringLiteral("0"));
        // The classified row moves down from row 4 to row 5 to make room for the new pilot.
        EXPECT_EQ(probe(f).Label_pilot_names()[5]->text(), QStringLiteral(" Всего классифицир."));
        EXPECT_EQ(probe(f).Label1()->text(), QStringLiteral("Пилоты (Всего 4)"));
        EXPECT_TRUE(live_.grid_changed);
        platform_.answers = {Answer::No};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_EQ(live_.pil_count, 3);  // "No" drops the added pilot
}

TEST_F(EditorCommands, AddPilotClearsTheRowOfAnEarlierPilot)
{
    season::Season s = startSeason(3);
    s.rez_tabl[4][1] = 2;  // beyond the count: not in the file
    start(s);
    // One leftover value in each table, in the row the new pilot takes over. If the command did
    // not clear the row, the pilot would start with a place at stage 1 and a team at stage 5.
    live_.rez_tabl[4][1] = 2;
    live_.com_tabl[4][5] = 1;
    inEditor([&](ResultsEditor& f) {
        platform_.inputs = {QStringLiteral("Д")};
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);
        EXPECT_EQ(live_.rez_tabl[4][1], 0);
        EXPECT_EQ(live_.com_tabl[4][5], 0);
        platform_.answers = {Answer::No};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
}

TEST_F(EditorCommands, CancelledAddChangesNothing)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        live_.grid_changed = false;
        f.cell(1, 2)->setText(QStringLiteral("2"));
        // An input without text stands for a cancelled prompt. The command then stops before it
        // reads the grid, so the 2 stays in the cell only.
        platform_.inputs = {QString()};
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);
        EXPECT_EQ(live_.pil_count, 3);
        EXPECT_EQ(live_.rez_tabl[1][2], 0);  // not read back
        EXPECT_EQ(f.cell(1, 2)->text(), QStringLiteral("2"));
        EXPECT_FALSE(live_.grid_changed);
        // Closing goes by the grid_changed flag and does not compare cells with live_, so the text
        // set above raises no question and no answer is queued.
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_TRUE(platform_.boxes.empty());
}

class EditorBadName : public EditorCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(EditorBadName, IsRefusedAndNothingIsAdded)
{
    const QString name = QString::fromUtf8(GetParam());
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        live_.grid_changed = false;
        platform_.inputs = {name};
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);
        ASSERT_EQ(platform_.boxes.size(), 1u);
        // The second half comes from season::textProblem(), so the test follows the season code's
        // own wording and fixes only the editor's introduction.
        EXPECT_EQ(platform_.boxes[0].text, QStringLiteral("Имя нельзя сохранить в файле сезона: ") +
                                               season::textProblem(name));
        EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
        EXPECT_EQ(live_.pil_count, 3);
        // Index 0, three pilots and the classified row make five entries, so no row was added.
        EXPECT_EQ(probe(f).Label_pilot_names().size(), 5u);
        EXPECT_FALSE(live_.grid_changed);
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
}

// Two kinds of line break, an emoji, and Latin letters with umlauts. The values cannot serve as
// test names themselves, so textName() supplies those.
INSTANTIATE_TEST_SUITE_P(Names, EditorBadName,
                         ::testing::Values("Два\nслова", "Возврат\rкаретки", "Смайл 😀", "Jürgen Ä"),
                         [](const auto& param) { return textName(param.param); });

struct NameLengthCase {
    const char* what;
    int length;
    bool taken;
};

void PrintTo(const NameLengthCase& c, std::ostream* os)
{
    *os << c.what;
}

class EditorNameLength : public EditorCommands,
                         public ::testing::WithParamInterface<NameLengthCase> {};

// A name too long for the season file is refused in the editor's own
// words before anything is read back; what was typed in the grid stays.
TEST_P(EditorNameLength, IsTakenUpToTheLimitAndRefusedBeyondIt)
{
    const NameLengthCase& c = GetParam();
    // The prefix is six characters with its blank, so the rest is filled up to the wanted length:
    // 249 letters for 255. The assertion below checks this sum, which would go wrong for a length
    // under 6.
    const QString name = QStringLiteral("Пилот ") + QString(c.length - 6, u'ы');
    ASSERT_EQ(name.size(), c.length);
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        live_.grid_changed = false;
        f.cell(2, 3)->setText(QStringLiteral("3"));
        platform_.inputs = {name};
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);
        if (c.taken) {
            EXPECT_TRUE(platform_.boxes.empty()) << platform_.boxTexts().join(u'\n').toStdString();
            EXPECT_EQ(live_.pil_count, 4);
            EXPECT_EQ(live_.pil_name[4], name);
            // Only an accepted pilot leaves a change behind, so only this branch needs an answer
            // for the closing question. After a refusal the flag is still clear and the editor
            // closes without asking.
            platform_.answers = {Answer::No};
        } else {
            ASSERT_EQ(platform_.boxes.size(), 1u);
            const BoxCall& box = platform_.boxes[0];
            EXPECT_EQ(box.text, QStringLiteral("Имя пилота слишком длинное: ") +
                                    QString::number(c.length) +
                                    QStringLiteral(" знаков, а в имени может быть не больше 255."));
            EXPECT_EQ(box.title, QStringLiteral("Ошибка!"));
            EXPECT_EQ(box.icon, platform::Icon::Warning);
            EXPECT_EQ(box.buttons, platform::Buttons::Ok);
            EXPECT_EQ(live_.pil_count, 3);
            EXPECT_EQ(probe(f).Label_pilot_names().size(), 5u);
            // Together with the clear flag this shows that the refusal comes before the grid is
            // rebuilt.
            EXPECT_EQ(f.cell(2, 3)->text(), QStringLiteral("3")) << "the grid keeps its edits";
            EXPECT_FALSE(live_.grid_changed);
        }
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_FALSE(probe(*form_).editor()->isVisible());
}

// 255 and 256 sit on either side of the limit; the third case checks that a far longer name gets
// the same message, with its own length in it.
INSTANTIATE_TEST_SUITE_P(Lengths, EditorNameLength,
                         ::testing::Values(NameLengthCase{"AtTheLimit", 255, true},
                                           NameLengthCase{"OneOver", 256, false},
                                           NameLengthCase{"FiveThousand", 5000, false}),
                         [](const ::testing::TestParamInfo<NameLengthCase>& param) {
                             return param.param.what;
                         });

// The add button is enabled exactly while there is room for one more.
TEST_F(EditorCommands, AddButtonFollowsThePilotCount)
{
    // One below the limit of 25, so a single added pilot fills the season and disables the button.
    start(startSeason(24));
    inEditor([&](ResultsEditor& f) {
        EXPECT_TRUE(probe(f).Comm_add_pilot()->isEnabled());
        platform_.inputs = {QStringLiteral("Двадцать пятый")};
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);
        EXPECT_EQ(live_.pil_count, 25);
        EXPECT_FALSE(probe(f).Comm_add_pilot()->isEnabled());
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);  // disabled: nothing
        // Still the one prompt from the first click, so the click on the disabled button never
        // reached the command.
        EXPECT_EQ(platform_.prompts.size(), 1u);
        platform_.answers = {Answer::Ok};
        QTest::mouseClick(probe(f).Comm_remove_pil(), Qt::LeftButton);
        EXPECT_EQ(live_.pil_count, 24);
        EXPECT_TRUE(probe(f).Comm_add_pilot()->isEnabled());
        platform_.inputs = {QStringLiteral("Снова")};
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);
        EXPECT_FALSE(probe(f).Comm_add_pilot()->isEnabled());
        platform_.answers = {Answer::No};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    // Back to the file's 24 pilots on the next opening.
    inEditor([&](ResultsEditor& f) {
        // The last editor was left with the button disabled at 25 pilots. Its state has to be
        // worked out again on opening, from the count reloaded after "No".
        EXPECT_TRUE(probe(f).Comm_add_pilot()->isEnabled());
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
}

TEST_F(EditorCommands, SeasonWithMoreThanRoomForPilotsOpensWithAddDisabled)
{
    // Two more than adding can reach: the limit applies to the add command, and a file with more
    // pilots still opens and shows them all.
    start(startSeason(27));
    inEditor([&](ResultsEditor& f) {
        EXPECT_FALSE(probe(f).Comm_add_pilot()->isEnabled());
        EXPECT_EQ(probe(f).Label_pilot_names().size(), 29u);
        // Called directly because a disabled button swallows clicks. This reaches the command's
        // own check of the count, which must hold without the button.
        f.addPilot();  // only disables, asks nothing
        EXPECT_TRUE(platform_.prompts.empty());
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_EQ(boardRows(), 27);
}

TEST_F(EditorCommands, RemoveAsksFirstAndKeepsWhatWasTypedInOtherRows)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        live_.grid_changed = false;
        type(f.cell(1, 2), QStringLiteral("2"));
        type(f.cell(3, 2), QStringLiteral("1"));
        // Typing has set the flag, so it is cleared again to show that a cancelled removal does
        // not set it.
        live_.grid_changed = false;
        platform_.answers = {Answer::Cancel};
        QTest::mouseClick(probe(f).Comm_remove_pil(), Qt::LeftButton);
        expectQuestion(platform_.boxes, kRemoveQuestion, platform::Buttons::OkCancel, Answer::Ok);
        EXPECT_EQ(live_.pil_count, 3);
        EXPECT_EQ(f.cell(1, 2)->text(), QStringLiteral("2"));
        EXPECT_FALSE(live_.grid_changed);

        platform_.answers = {Answer::Ok};
        QTest::mouseClick(probe(f).Comm_remove_pil(), Qt::LeftButton);
        EXPECT_EQ(live_.pil_count, 2);
        EXPECT_EQ(live_.pil_name[3], QStringLiteral("Пилот 3"));  // left beyond the count
        // Removal zeroes the pilot's places and teams but leaves the name, so code that walks the
        // tables must stop at pil_count.
        EXPECT_EQ(live_.rez_tabl[3][1], 0);
        EXPECT_EQ(live_.rez_tabl[3][2], 0);
        EXPECT_EQ(live_.com_tabl[3][1], 0);
        // The removal rebuilds the grid, so this value survives only if the cells were read back
        // first.
        EXPECT_EQ(f.cell(1, 2)->text(), QStringLiteral("2"));  // kept
        // With two pilots left, row 3 is the classified row and shows etap_klass where the removed
        // pilot's place used to be.
        EXPECT_EQ(f.cell(3, 1)->text(), QString::number(live_.etap_klass[1]));
        EXPECT_EQ(probe(f).Label1()->text(), QStringLiteral("Пилоты (Всего 2)"));
        EXPECT_TRUE(live_.grid_changed);
        platform_.answers = {Answer::Yes};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    const season::Season saved = fileSeason();
    EXPECT_EQ(saved.pil_count, 2);
    EXPECT_EQ(saved.rez_tabl[1][2], 2);
}

TEST_F(EditorCommands, RemovingTheOnlyPilotLeavesTheClassifiedRow)
{
    start(startSeason(1));
    inEditor([&](ResultsEditor& f) {
        platform_.answers = {Answer::Ok};
        QTest::mouseClick(probe(f).Comm_remove_pil(), Qt::LeftButton);
        EXPECT_EQ(live_.pil_count, 0);
        // Only the unused index 0 and the classified row are left.
        EXPECT_EQ(probe(f).Label_pilot_names().size(), 2u);
        EXPECT_EQ(probe(f).Label_pilot_names()[1]->text(), QStringLiteral(" Всего классифицир."));
        // y() is relative to the parent widget, so the top of the grid is added to get the
        // position the row should have.
        EXPECT_EQ(probe(f).Label_pilot_names()[1]->y() + editor::kGridTop, 34);

        // Nothing left to remove: the question still comes, then nothing.
        live_.grid_changed = false;
        platform_.answers = {Answer::Ok};
        QTest::mouseClick(probe(f).Comm_remove_pil(), Qt::LeftButton);
        EXPECT_EQ(platform_.boxes.size(), 2u);
        EXPECT_EQ(platform_.boxes[1].text, kRemoveQuestion);
        EXPECT_EQ(live_.pil_count, 0);
        // Removing from an empty list leaves the flag clear, so the close below asks nothing and
        // needs no answer.
        EXPECT_FALSE(live_.grid_changed);
        EXPECT_EQ(probe(f).Label_pilot_names().size(), 2u);
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
}

// --- Closing --------------------------------------------------------------

TEST_F(EditorCommands, CloseAsksWhenChangedAndYesSavesAndReloads)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        type(f.cell(2, 4), QStringLiteral("1"));
        platform_.answers = {Answer::Yes};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
        expectQuestion(platform_.boxes, kCloseQuestion, platform::Buttons::YesNoCancel,
                       Answer::Yes);
    });
    EXPECT_EQ(fileSeason().rez_tabl[2][4], 1);
    EXPECT_FALSE(live_.grid_changed);
    EXPECT_EQ(probe(*form_).List1()->count(), 16);
    // Stage 4 is selected, at list row 3, although stages 2 and 3 have no places: the newest stage
    // with a result counts, not the end of an unbroken run.
    EXPECT_EQ(probe(*form_).List1()->currentRow(), 3);
    EXPECT_EQ(boardRows(), 3);
}

TEST_F(EditorCommands, CloseWithNoDropsEverythingSinceTheLastSave)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        type(f.cell(1, 2), QStringLiteral("3"));
        platform_.inputs = {QStringLiteral("Лишний")};
        QTest::mouseClick(probe(f).Comm_add_pilot(), Qt::LeftButton);
        platform_.answers = {Answer::No};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    // "No" reads the file again, which undoes the typed place and the added pilot together. The
    // first stage is then once more the newest with results, so the list goes back to row 0.
    EXPECT_EQ(live_.pil_count, 3);
    EXPECT_EQ(live_.rez_tabl[1][2], 0);
    EXPECT_FALSE(live_.grid_changed);
    EXPECT_EQ(probe(*form_).List1()->count(), 16);
    EXPECT_EQ(probe(*form_).List1()->currentRow(), 0);
    EXPECT_EQ(boardRows(), 3);
    EXPECT_EQ(fileSeason().pil_count, 3);
}

TEST_F(EditorCommands, CloseWithCancelStaysOpenAndAsksAgain)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        type(f.cell(1, 2), QStringLiteral("3"));
        platform_.answers = {Answer::Cancel};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.cell(1, 2)->text(), QStringLiteral("3"));
        EXPECT_TRUE(live_.grid_changed);
        // Cancelling must not start the return to the standings: the list stays empty until the
        // editor really closes.
        EXPECT_EQ(probe(*form_).List1()->count(), 0);
        platform_.answers = {Answer::No};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
        // Asked twice, because cancelling leaves grid_changed set.
        EXPECT_EQ(platform_.boxTexts(), (QStringList{kCloseQuestion, kCloseQuestion}));
    });
}

TEST_F(EditorCommands, SavedOrOnlySwitchedCloseWithoutAQuestion)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        type(f.cell(1, 2), QStringLiteral("2"));
        QTest::mouseClick(probe(f).Comm_save(), Qt::LeftButton);
        // Saving clears the flag and going through both views must leave it clear, although each
        // switch fills the cells anew.
        QTest::mouseClick(probe(f).Option2(), Qt::LeftButton);
        QTest::mouseClick(probe(f).Option1(), Qt::LeftButton);
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_TRUE(platform_.boxes.empty());
    EXPECT_EQ(live_.rez_tabl[1][2], 2);  // reloaded from the file just written
}

TEST_F(EditorCommands, KeyPressThatChangesNoTextStillMakesCloseAsk)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        QLineEdit* cell = f.cell(2, 5);
        QTest::mouseClick(cell, Qt::LeftButton);
        // Emptied by code, which leaves the flag alone, as the assertion confirms. Backspace then
        // has nothing to delete, so the flag it sets comes from the key press and not from a
        // change of text.
        cell->clear();
        ASSERT_FALSE(live_.grid_changed);
        QTest::keyClick(cell, Qt::Key_Backspace);
        platform_.answers = {Answer::No};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_EQ(platform_.boxTexts(), QStringList{kCloseQuestion});
}

enum class Way { EscapeInCell, EscapeOnWindow, WindowManagerClose };

// Runs one scenario for each way of leaving, so a way that skips the question or does not restore
// the standings fails under its own name.
class EditorCloseWays : public EditorCommands, public ::testing::WithParamInterface<Way> {
protected:
    static void request(ResultsEditor& f, Way way)
    {
        switch (way) {
            case Way::EscapeInCell:
                // Sent to the cell and not to the window, so the key has to find its way up from
                // the line edit to the editor.
                QTest::keyClick(f.cell(1, 1), Qt::Key_Escape);
                break;
            case Way::EscapeOnWindow:
                QTest::keyClick(&f, Qt::Key_Escape);
                break;
            case Way::WindowManagerClose:
                // close() delivers a close event that the window may refuse; after Cancel the
                // editor has to refuse it to stay visible.
                f.close();  // what the title bar and Alt+F4 ask for
                break;
        }
    }
};

// Every way out goes through the close command, question included.
TEST_P(EditorCloseWays, GoThroughTheCloseCommand)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        type(f.cell(1, 2), QStringLiteral("2"));
        platform_.answers = {Answer::Cancel};
        request(f, GetParam());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(platform_.boxTexts(), QStringList{kCloseQuestion});
        platform_.answers = {Answer::No};
        request(f, GetParam());
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(probe(*form_).List1()->count(), 16);
    EXPECT_EQ(boardRows(), 3);

    // Unchanged: out at once, with the standings back.
    inEditor([&](ResultsEditor& f) { request(f, GetParam()); });
    // Still the two boxes from the first opening, so leaving an unchanged editor asked nothing.
    EXPECT_EQ(platform_.boxes.size(), 2u);
    EXPECT_EQ(probe(*form_).List1()->count(), 16);
    EXPECT_EQ(boardRows(), 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, EditorCloseWays,
                         ::testing::Values(Way::EscapeInCell, Way::EscapeOnWindow,
                                           Way::WindowManagerClose),
                         [](const auto& param) {
                             switch (param.param) {
                                 case Way::EscapeInCell:
                                     return "EscapeInACell";
                                 case Way::EscapeOnWindow:
                                     return "EscapeOnTheWindow";
                                 case Way::WindowManagerClose:
                                     break;
                             }
                             // Placed after the switch so that the function returns a name on
                             // every path, with the last case breaking out to it.
                             return "WindowManagerClose";
                         });

TEST_F(EditorCommands, ViewAndButtonsCarryOverToTheNextOpening)
{
    season::Season s = startSeason(3);
    start(s);
    inEditor([&](ResultsEditor& f) {
        const QPoint centre = f.screen()->availableGeometry().center();
        // Compares the centres with the window frame included. The two pixels allow for rounding
        // when a width or height is even.
        EXPECT_LE((f.frameGeometry().center() - centre).manhattanLength(), 2);
        QTest::mouseClick(probe(f).Option2(), Qt::LeftButton);
        // The pointer over the frame (sent to it: offscreen, the standings
        // window lies under the same spot and would get a cursor move).
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4),
                         probe(f).Frame1()->mapToGlobal(QPointF(4, 4)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(probe(f).Frame1(), &move);
        // The tool tip is there only after the pointer has moved over the frame; the second
        // opening below expects it without another move.
        EXPECT_FALSE(probe(f).Option2()->toolTip().isEmpty());
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    inEditor([&](ResultsEditor& f) {
        EXPECT_TRUE(probe(f).Option2()->isChecked());
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("Команды, за которые выступали пилоты на каждом Гран-При"));
        EXPECT_FALSE(probe(f).Option2()->toolTip().isEmpty());
        // The cells must show teams from the start, without another click: 2, 1, 2 for pilots 1 to
        // 3 by the rule in startSeason(), where the places would be 1, 2, 3.
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(f.cell(p, 1)->text(), QString::number(s.com_tabl[p][1]));
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_EQ(probe(*form_).editor(), probe(*form_).editor());
    EXPECT_TRUE(platform_.boxes.empty());
}

// --- The keyboard on the editor's controls -----------------------------------

TEST_F(EditorCommands, TabFromTheLastCellGoesToTheControlsBelowTheGrid)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        // Three pilots put the classified row at 4, and 16 is the last stage, so no cell follows
        // this one in the tab order.
        QLineEdit* last = f.cell(4, 16);  // the classified row's last cell
        ASSERT_NE(last, nullptr);
        QTest::mouseClick(last, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), last);
        QTest::keyClick(last, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), probe(f).Option1())
            << "focus went to " << QApplication::focusWidget()->objectName().toStdString();
        // The step back checks the same link in the other direction: from the first control below
        // the grid to the last cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), last);
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
}

struct EnterCase {
    const char* what;
    // A pointer to a probe method and not to a button, because the table of cases is built before
    // an editor exists. The test applies it to a probe of the open editor.
    QPushButton* (EditorProbe::*button)() const;
    Qt::Key key;
};

void PrintTo(const EnterCase& c, std::ostream* os)
{
    *os << c.what;
}

class EditorEnterOnButton : public EditorCommands,
                            public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EditorEnterOnButton, PressesTheFocusedButton)
{
    start(startSeason(3));
    int pressed = 0;
    inEditor([&](ResultsEditor& f) {
        QPushButton* button = (probe(f).*GetParam().button)();
        QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
        // The answers the command asks for, if it asks: cancel them.
        platform_.inputs = {QString()};
        // Both queues are filled for every case. Adding meets the empty input and removing meets
        // Cancel, so neither changes the season, and the editor can later close without a
        // question.
        platform_.answers = {Answer::Cancel};
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, GetParam().key);
        EXPECT_EQ(pressed, 1);
        // The close cases have already hidden the editor by this point; the others still need
        // closing so that the modal loop ends.
        if (f.isVisible()) QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
    EXPECT_FALSE(probe(*form_).editor()->isVisible());
}

// Return and the keypad's Enter are different key codes in Qt, so closing is tried with both.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EditorEnterOnButton,
    ::testing::Values(EnterCase{"AddPilotWithReturn", &EditorProbe::Comm_add_pilot, Qt::Key_Return},
                      EnterCase{"RemovePilotWithReturn", &EditorProbe::Comm_remove_pil,
                                Qt::Key_Return},
                      EnterCase{"SaveWithReturn", &EditorProbe::Comm_save, Qt::Key_Return},
                      EnterCase{"CloseWithReturn", &EditorProbe::Comm_zakr, Qt::Key_Return},
                      EnterCase{"CloseWithKeypadEnter", &EditorProbe::Comm_zakr, Qt::Key_Enter}),
    [](const ::testing::TestParamInfo<EnterCase>& param) { return param.param.what; });

TEST_F(EditorCommands, EnterInACellPressesNoButton)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        int pressed = 0;
        for (QPushButton* b : {probe(f).Comm_add_pilot(), probe(f).Comm_remove_pil(),
                               probe(f).Comm_save(), probe(f).Comm_zakr()})
            QObject::connect(b, &QPushButton::clicked, [&] { ++pressed; });
        QTest::mouseClick(probe(f).Comm_save(), Qt::LeftButton);  // a button had the focus last
        QTest::mouseClick(f.cell(1, 2), Qt::LeftButton);
        QTest::keyClick(f.cell(1, 2), Qt::Key_Return);
        // Enter in a cell moves down the column, from pilot 1 to pilot 2 at the same stage.
        EXPECT_EQ(QApplication::focusWidget(), f.cell(2, 2));
        // The one press is the save click above, made so that a button held the focus before the
        // cell. Enter has added none.
        EXPECT_EQ(pressed, 1);
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
    });
}

// --- Files that cannot be read or written ------------------------------------

TEST_F(EditorCommands, FailedSaveKeepsTheChangeAndTheEditorOpen)
{
    start(startSeason(3));
    inEditor([&](ResultsEditor& f) {
        // Broken only once the editor is open, because opening reads the file and would fail
        // already.
        breakFile();
        type(f.cell(1, 2), QStringLiteral("2"));
        QTest::mouseClick(probe(f).Comm_save(), Qt::LeftButton);
        // Repeats the failing write to learn the expected message, which can depend on the system,
        // so the text is not fixed in the test.
        const QString reason = season::Write_to_file(live_, season::kDefaultSuffix).message();
        ASSERT_FALSE(reason.isEmpty());
        EXPECT_EQ(platform_.boxTexts(), QStringList{reason});
        EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
        EXPECT_TRUE(live_.grid_changed);

        // Yes with a failing save: still open, the standings untouched.
        platform_.answers = {Answer::Yes};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.hasGrid());
        EXPECT_EQ(f.cell(1, 2)->text(), QStringLiteral("2"));
        EXPECT_EQ(probe(*form_).List1()->count(), 0);
        // The list grows through the whole test: the error from the save button, then the question
        // and a second error from answering "Yes". The failed save stops the closing.
        EXPECT_EQ(platform_.boxTexts(), (QStringList{reason, kCloseQuestion, reason}));
        EXPECT_TRUE(live_.grid_changed);

        // No with a failing reload: out, with the data in memory.
        platform_.answers = {Answer::No};
        QTest::mouseClick(probe(f).Comm_zakr(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        // Two more than before: the closing question and the error from the reload.
        ASSERT_EQ(platform_.boxes.size(), 5u);
        EXPECT_EQ(platform_.boxes[4].title, QStringLiteral("Ошибка!"));
        EXPECT_FALSE(platform_.boxes[4].text.isEmpty());
    });
    // The failed reload does not hold up the return: the standings are filled from what live_
    // still has, and the flag is cleared even though nothing was saved.
    EXPECT_EQ(probe(*form_).List1()->count(), 16);
    EXPECT_EQ(boardRows(), 3);
    EXPECT_FALSE(live_.grid_changed);
}

TEST_F(EditorCommands, EditorDoesNotOpenOnAFileItCannotRead)
{
    start(startSeason(3));
    // A full copy from before the failed opening, to show at the end that the bad file left live_
    // as it was.
    const season::Season before = live_;
    dir_.writeBytes(season::kDefaultSuffix, seasonFileBytes({"31"}));
    // Read into a spare season, so the expected message is obtained without touching live_.
    season::Season readBack;
    const QString reason = season::Read_from_file(readBack, season::kDefaultSuffix).message();
    ASSERT_FALSE(reason.isEmpty());

    // Clicked directly and not through inEditor(), because no editor is expected to open. If one
    // did, guard_ would keep its modal loop from hanging the test.
    QTest::mouseClick(probe(*form_).Rezults(), Qt::LeftButton);
    EXPECT_EQ(platform_.boxTexts(), QStringList{reason});
    // Both outcomes are accepted: no editor created at all, or one that exists but stays hidden
    // and without a grid.
    EXPECT_TRUE(probe(*form_).editor() == nullptr || !probe(*form_).editor()->isVisible());
    EXPECT_FALSE(probe(*form_).editor() && probe(*form_).editor()->hasGrid());
    EXPECT_EQ(probe(*form_).List1()->count(), 16);
    EXPECT_EQ(boardRows(), 3);
    EXPECT_EQ(live_.pil_count, before.pil_count);
    EXPECT_EQ(live_.rez_tabl, before.rez_tabl);
}

}  // namespace
