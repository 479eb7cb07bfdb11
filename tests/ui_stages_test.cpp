// The stage selector and the pilots/teams switch: the stage shown first,
// rebuilding at every change, a season without stages.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "support/editor_probe.h"
#include "ui/editor/results_editor.h"
#include "ui_standings_fixture.h"

namespace {

using season::Int;
using season::Season;

// One season as the window finds it at start, and the stage it should choose. Pilots, stages and
// teams count from 1, as in the season's tables.
struct StartCase {
    const char* what;
    int stages;
    // {pilot, stage, place, team}; a place 0 with a team is a team number
    // without a result.
    std::vector<std::array<int, 4>> results;
    int selected;  // stage chosen at start
};

// gtest finds this function through the argument's namespace, so it must stay in the same one as
// StartCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.what;
}

class StageAtStart : public StandingsWindowTest, public ::testing::WithParamInterface<StartCase> {};

// Each case fills a season of four pilots and two teams with the given results, opens it and
// compares the list, the selected row and posle_etapa with the stage expected.
TEST_P(StageAtStart, IsTheLastStageWithAPlace)
{
    const StartCase& c = GetParam();
    Season s = smallSeason(c.stages, 2, 4);
    for (const auto& [pilot, stage, place, team] : c.results) {
        // Both tables are indexed by pilot first and stage second. Cells that no case names keep
        // what smallSeason() put there.
        s.rez_tabl[pilot][stage] = static_cast<Int>(place);
        s.com_tabl[pilot][stage] = static_cast<Int>(team);
    }
    StandingsWindow& form = open(s);

    // This has to be an ASSERT: with a shorter list, item() below would return null and the test
    // would crash.
    ASSERT_EQ(probe(form).List1()->count(), c.stages);
    for (int e = 1; e <= c.stages; ++e)
        EXPECT_EQ(probe(form).List1()->item(e - 1)->text(), QStringLiteral("Этап %1").arg(e));
    // Rows count from 0 and stages from 1, so stage 3 is row 2. The selection and the current row
    // are separate things in a QListWidget and are checked separately.
    EXPECT_EQ(probe(form).List1()->currentRow(), c.selected - 1);
    EXPECT_EQ(probe(form).List1()->selectedItems().size(), 1);
    EXPECT_EQ(live_.posle_etapa, c.selected);
    EXPECT_FALSE(live_.board_empty);
    // Four pilots and the unused slot 0 make five.
    EXPECT_EQ(probe(form).Label_names_new().size(), 5u) << "one build of the pilot board";
    EXPECT_TRUE(probe(form).Option1()->isChecked());
}

// Without results the choice falls on stage 1, not on none. Empty stages in between do not end the
// search: with places in 1, 2 and 5 the answer is 5. In the last case stage 6 has only a team
// number, so stage 2 stays the last one run.
INSTANTIATE_TEST_SUITE_P(Seasons, StageAtStart,
                         ::testing::Values(StartCase{"no results at all", 4, {}, 1},
                                           StartCase{"places in stages 1 to 3 of 16",
                                                     16,
                                                     {{1, 1, 1, 1}, {2, 2, 3, 2}, {3, 3, 2, 1}},
                                                     3},
                                           StartCase{"stage 5 last with a place, 3 and 4 empty",
                                                     8,
                                                     {{1, 1, 1, 1}, {2, 2, 1, 1}, {4, 5, 9, 2}},
                                                     5},
                                           StartCase{
                                               "a team number alone does not make a stage run",
                                               6,
                                               {{1, 1, 1, 1}, {2, 2, 2, 1}, {3, 6, 0, 2}},
                                               2}),
                         ByPrintTo());

// All totals are equal here, so the order rests on the pilot numbers alone. The captions are bare
// names; once the results give a pilot a team, the caption goes on with a slash and the team, as
// in kAfter.
TEST_F(StandingsWindowTest, WithoutResultsEveryPilotHasNoPoints)
{
    StandingsWindow& form = open(smallSeason(3, 2, 4));
    EXPECT_EQ(captions(probe(form).Label_points_new()), (QStringList{"0 ", "0 ", "0 ", "0 "}));
    EXPECT_EQ(captions(probe(form).Label_points_old()), (QStringList{"0 ", "0 ", "0 ", "0 "}));
    // Equal in everything: the higher number stands first.
    EXPECT_EQ(captions(probe(form).Label_names_new()),
              (QStringList{" Пилот 4", " Пилот 3", " Пилот 2", " Пилот 1"}));
}

// The parameter is the stage count written into the season, 0 or the impossible -2. Both must
// behave the same.
class NoStages : public StandingsWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoStages, LeaveTheListEmptyAndShowEveryEntryWithNoPoints)
{
    Season s = smallSeason(0, 2, 3);
    // The season is built with no stages and the count is then overwritten, so that a negative
    // value can get in.
    s.etap_count = static_cast<Int>(GetParam());
    StandingsWindow& form = open(s);

    EXPECT_EQ(probe(form).List1()->count(), 0);
    EXPECT_EQ(probe(form).List1()->currentRow(), -1);
    EXPECT_TRUE(probe(form).List1()->selectedItems().isEmpty());
    // Stage 0 stands for "no stage" and goes with row -1 in the list.
    EXPECT_EQ(live_.posle_etapa, 0);
    // A season without stages is a valid one, so no error box may come up.
    EXPECT_TRUE(platform_.boxes.empty());
    EXPECT_EQ(captions(probe(form).Label_names_new()),
              (QStringList{" Пилот 3", " Пилот 2", " Пилот 1"}));
    EXPECT_EQ(captions(probe(form).Label_points_old()), (QStringList{"0 ", "0 ", "0 "}));
    EXPECT_TRUE(rowsIn(probe(form).Label_position_new(), kRed).empty());
    EXPECT_TRUE(rowsIn(probe(form).Label_names_old(), kBlue).empty());

    // The switch still works, both ways.
    QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    // Teams with equal totals follow the same rule as pilots: the higher number comes first.
    EXPECT_EQ(captions(probe(form).Label_names_new()), (QStringList{" Команда 2", " Команда 1"}));
    EXPECT_EQ(captions(probe(form).Label_points_new()), (QStringList{"0 ", "0 "}));
    QTest::mouseClick(probe(form).Option1(), Qt::LeftButton);
    // Three pilots and slot 0: the pilots are back on the board, with no team rows left over.
    EXPECT_EQ(probe(form).Label_names_new().size(), 4u);
    // Keys in the empty list select nothing.
    probe(form).List1()->setFocus();
    QTest::keyClick(probe(form).List1(), Qt::Key_Down);
    EXPECT_EQ(probe(form).List1()->currentRow(), -1);
    EXPECT_EQ(live_.posle_etapa, 0);
}

// gtest allows only letters, digits and underscores in a test name, so the minus of -2 cannot go
// in as it is and the number passes through textName().
INSTANTIATE_TEST_SUITE_P(Counts, NoStages, ::testing::Values(0, -2), [](const auto& param) {
    return "StageCount" + textName(std::to_string(param.param));
});

// Three pilots over four stages, a different winner every time.
Season rotatingWinners()
{
    Season s = smallSeason(4, 3, 3);
    // A row is a stage and a column a pilot, both shifted down by one. Stage 3 is {3, 2, 1}: pilot
    // 1 came third, pilot 2 second and pilot 3 first.
    const int places[4][3] = {{1, 2, 3}, {2, 1, 3}, {3, 2, 1}, {1, 3, 2}};
    for (int e = 1; e <= 4; ++e) {
        for (int p = 1; p <= 3; ++p) {
            s.rez_tabl[p][e] = static_cast<Int>(places[e - 1][p - 1]);
            // Pilot p always scores for team p, so every team's total equals its pilot's. The
            // tests below use the same figures for both sides.
            s.com_tabl[p][e] = static_cast<Int>(p);
        }
    }
    return s;
}

// Expected leader and his new-system total after each stage.
const struct {
    // Entry 0 holds null pointers and only shifts the table, so that kAfter[stage] can be read
    // with a stage from 1 to 4.
    const char* leader;
    // Places 1, 2 and 3 give 10, 8 and 6 points. Pilot 1 goes 10, 18, 24, 34 and pilot 2 goes 8,
    // 18, 26, 32. After stage 2 they are level at 18, and pilot 2 leads by his higher number.
    const char* points;
} kAfter[5] = {{},
               {" Пилот 1 / Команда 1", "10 "},
               {" Пилот 2 / Команда 2", "18 "},
               {" Пилот 2 / Команда 2", "26 "},
               {" Пилот 1 / Команда 1", "34 "}};

// Goes from the last stage up to the first and down again, and compares the leader's row with
// kAfter after each key. A board that lagged one step behind would show the figures of the
// neighbouring stage.
TEST_F(StandingsWindowTest, ArrowKeysRebuildTheBoardAtEveryStep)
{
    StandingsWindow& form = open(rotatingWinners());
    ASSERT_EQ(probe(form).List1()->currentRow(), 3);
    probe(form).List1()->setFocus();
    for (int stage = 3; stage >= 1; --stage) {
        QTest::keyClick(probe(form).List1(), Qt::Key_Up);
        SCOPED_TRACE(stage);
        EXPECT_EQ(live_.posle_etapa, stage);
        EXPECT_EQ(probe(form).Label_names_new()[1]->text(),
                  QString::fromUtf8(kAfter[stage].leader));
        EXPECT_EQ(probe(form).Label_points_new()[1]->text(),
                  QString::fromUtf8(kAfter[stage].points));
        // Still three pilots and slot 0, so each rebuild replaces the old rows and does not add to
        // them.
        EXPECT_EQ(probe(form).Label_names_new().size(), 4u);
    }
    // One more Up at the top must neither wrap round to stage 4 nor clear the selection.
    QTest::keyClick(probe(form).List1(), Qt::Key_Up);
    EXPECT_EQ(live_.posle_etapa, 1) << "no stage above the first";
    for (int stage = 2; stage <= 4; ++stage) {
        QTest::keyClick(probe(form).List1(), Qt::Key_Down);
        SCOPED_TRACE(stage);
        EXPECT_EQ(live_.posle_etapa, stage);
        EXPECT_EQ(probe(form).Label_points_new()[1]->text(),
                  QString::fromUtf8(kAfter[stage].points));
    }
}

TEST_F(StandingsWindowTest, AClickOnAStageShowsTheStandingsAfterIt)
{
    StandingsWindow& form = open(rotatingWinners());
    // The row is scrolled into view first, since a click only reaches it there. visualItemRect
    // gives viewport coordinates, so the click goes to the viewport and not to the list itself.
    probe(form).List1()->scrollToItem(probe(form).List1()->item(1));
    const QRect second = probe(form).List1()->visualItemRect(probe(form).List1()->item(1));
    QTest::mouseClick(probe(form).List1()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(live_.posle_etapa, 2);
    EXPECT_EQ(probe(form).Label_points_new()[1]->text(), QStringLiteral("18 "));
    // Teams are recomputed as well, though not shown.
    EXPECT_EQ(live_.com_new[live_.com_order_new[1]], 18);
}

TEST_F(StandingsWindowTest, SwitchingToTeamsAndBackShowsEachSideForTheSameStage)
{
    StandingsWindow& form = open(rotatingWinners());
    // The row is set from code here, without key or mouse, and the board has to follow that as
    // well.
    probe(form).List1()->setCurrentRow(1);  // after stage 2
    QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    EXPECT_TRUE(probe(form).Option2()->isChecked());
    EXPECT_EQ(live_.board_mode, season::BoardMode::Teams);
    // Teams 1 and 2 are level at 18, so team 2 stands first by its higher number. Team 3 has 6 + 6
    // = 12.
    EXPECT_EQ(captions(probe(form).Label_names_new()),
              (QStringList{" Команда 2", " Команда 1", " Команда 3"}));
    EXPECT_EQ(captions(probe(form).Label_points_new()), (QStringList{"18 ", "18 ", "12 "}));

    // The board follows stage changes while it shows teams.
    probe(form).List1()->setFocus();
    QTest::keyClick(probe(form).List1(), Qt::Key_Down);
    EXPECT_EQ(captions(probe(form).Label_names_new()),
              (QStringList{" Команда 2", " Команда 1", " Команда 3"}));
    // Stage 3 adds 8, 6 and 10 points to teams 2, 1 and 3: 18 + 8 = 26, 18 + 6 = 24 and 12 + 10 =
    // 22.
    EXPECT_EQ(captions(probe(form).Label_points_new()), (QStringList{"26 ", "24 ", "22 "}));

    QTest::mouseClick(probe(form).Option1(), Qt::LeftButton);
    EXPECT_TRUE(probe(form).Option1()->isChecked());
    EXPECT_EQ(live_.board_mode, season::BoardMode::Pilots);
    EXPECT_EQ(
        captions(probe(form).Label_names_new()),
        (QStringList{" Пилот 2 / Команда 2", " Пилот 1 / Команда 1", " Пилот 3 / Команда 3"}));
    // Same stage, same totals as the teams had, since each team has one pilot; only the captions
    // differ.
    EXPECT_EQ(captions(probe(form).Label_points_new()), (QStringList{"26 ", "24 ", "22 "}));
}

TEST_F(StandingsWindowTest, TheSwitchRecomputesOnlyTheSideItShows)
{
    StandingsWindow& form = open(rotatingWinners());
    // Results changed in memory after the last stage change: only the side
    // switched to sees them, the other keeps the stage change's figures.
    live_.rez_tabl[3][1] = 1;
    // Pilots 1 and 3 change places in stage 1. Pilot 3 and team 3 rise from 6 + 6 + 10 + 8 = 30 to
    // 34, but only where the totals are worked out again.
    live_.rez_tabl[1][1] = 3;
    // A copy, not a reference; otherwise the comparison below would hold the figures against
    // themselves.
    const auto pilotsBefore = live_.pil_new;
    QTest::mouseClick(probe(form).Option2(), Qt::LeftButton);
    // The pilots still have the old figures, with pilot 3 at 30, although the results behind them
    // have changed.
    EXPECT_EQ(live_.pil_new, pilotsBefore);
    EXPECT_EQ(live_.com_new[3], 10 + 6 + 10 + 8) << "team 3 with the changed first stage";
    const auto teamsNow = live_.com_new;
    QTest::mouseClick(probe(form).Option1(), Qt::LeftButton);
    // Going back to the pilots works out their side anew, and now pilot 3 has his 34 too.
    EXPECT_EQ(live_.pil_new[3], 10 + 6 + 10 + 8);
    EXPECT_EQ(live_.com_new, teamsNow);
}

// ---------------------------------------------------------------------------
// Keyboard focus: the board is read, never focused.

TEST_F(StandingsWindowTest, AClickOnANameLeavesTheFocusOnTheStageList)
{
    StandingsWindow& form = open(rotatingWinners());
    form.activateWindow();
    // QApplication::focusWidget() is null as long as no window of the program is active, so the
    // focus checks need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    probe(form).List1()->scrollToItem(probe(form).List1()->item(1));
    const QRect second = probe(form).List1()->visualItemRect(probe(form).List1()->item(1));
    QTest::mouseClick(probe(form).List1()->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(QApplication::focusWidget(), probe(form).List1());
    ASSERT_EQ(live_.posle_etapa, 2);

    // The names of both boards are tried, each in its second row.
    for (const auto& family : {probe(form).Label_names_new(), probe(form).Label_names_old()}) {
        clickCell(family[2], Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), probe(form).List1());
    }
    // The arrow keys go where the keyboard goes and still pick stages.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The clicks on the board have left stage 2 as it was: Down leads to 3, and two Ups lead to 1.
    EXPECT_EQ(live_.posle_etapa, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(live_.posle_etapa, 1);
}

// The window as the user finds it: active, with the keyboard where it
// starts.
void activate(StandingsWindow& form)
{
    form.activateWindow();
    // ASSERT macros return without a value, so a helper that uses them has to be void. A failure
    // here ends activate() only; the calling test runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

TEST_F(StandingsWindowTest, TheStageListHasTheFocusAtStartSoTheArrowsPickStages)
{
    StandingsWindow& form = open(rotatingWinners());
    activate(form);
    ASSERT_EQ(live_.posle_etapa, 4);
    // Checked before the next line, whose failure message reads the name of the focused widget and
    // would crash on null.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), probe(form).List1())
        << "the focus is on " << QApplication::focusWidget()->objectName().toStdString();

    // Keys are sent to whatever has the focus and not to the list by name, as a real keyboard
    // would do it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(live_.posle_etapa, 3);
    EXPECT_EQ(probe(form).Label_names_new()[1]->text(), QString::fromUtf8(kAfter[3].leader));
    // Sideways arrows leave the view alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // The two radio buttons stand side by side, and a Right arrow that reached them would switch
    // to the teams.
    EXPECT_EQ(live_.board_mode, season::BoardMode::Pilots);
    EXPECT_TRUE(probe(form).Option1()->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(live_.posle_etapa, 4);
}

// Tab goes along the controls as they stand: the top row left to right,
// then the bottom row; Shift+Tab goes back the same way. It never stops
// on the board.
TEST_F(StandingsWindowTest, TabWalksTheControlsAsTheyStandAndNeverStopsOnTheBoard)
{
    StandingsWindow& form = open(rotatingWinners());
    activate(form);
    // The expected order along the controls. It names each stop once; the checks below add the
    // list again where the walk closes its circle.
    const QList<QWidget*> order = {probe(form).List1(),      probe(form).Option1(),
                                   probe(form).Option2(),    probe(form).Rezults(),
                                   probe(form).Comm_sezon(), probe(form).Comm_about(),
                                   probe(form).Exit()};
    // Joins the object names into one string, so a failure shows the whole walk at a glance. A
    // step that ends with no focus at all appears as "(none)" instead of crashing.
    auto names = [](const QList<QWidget*>& widgets) {
        QStringList out;
        for (const QWidget* w : widgets) out << (w ? w->objectName() : QStringLiteral("(none)"));
        return out.join(QStringLiteral(", ")).toStdString();
    };

    probe(form).List1()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> forward = {QApplication::focusWidget()};
    // Seven steps from the list pass the other six controls and come back to it, so the walk has
    // eight entries, with the list first and last.
    for (int step = 1; step <= order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget();
    }
    EXPECT_EQ(names(forward), names(order + QList<QWidget*>{probe(form).List1()}))
        << "Tab comes back round to the list";

    // The first walk ended on the list, so the second one starts there without setting the focus
    // again.
    QList<QWidget*> backward = {QApplication::focusWidget()};
    for (int step = 1; step <= order.size(); ++step) {
        // Qt delivers Shift+Tab as a key of its own, Key_Backtab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backward << QApplication::focusWidget();
    }
    QList<QWidget*> reversed(order.rbegin(), order.rend());
    EXPECT_EQ(names(backward), names(QList<QWidget*>{probe(form).List1()} + reversed));
}

// Enter on a focused command presses it, as Space and a click do.
struct EnterCase {
    const char* what;
    // A pointer to the probe's getter, because the case table is made before any window exists.
    // The test applies it to its own window.
    QPushButton* (StandingsWindowProbe::*button)() const;
    Qt::Key key;
};

void PrintTo(const EnterCase& c, std::ostream* os)
{
    *os << c.what;
}

class EnterOnButton : public StandingsWindowTest,
                      public ::testing::WithParamInterface<EnterCase> {};

// One test serves all the buttons. It counts the clicked signals and then checks the effect that
// belongs to the button, as the fake platform recorded it.
TEST_P(EnterOnButton, PressesTheFocusedButton)
{
    const EnterCase& c = GetParam();
    StandingsWindow& form = open(rotatingWinners());
    activate(form);
    QPushButton* button = (probe(form).*c.button)();
    int pressed = 0;
    // Exactly one signal is wanted: none means the key was ignored, two that it was handled twice.
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    bool editorShown = false;
    if (button == probe(form).Rezults()) {
        // The timer is set before the key press because the editor runs while the key is still
        // being handled. It fires then, notes that the editor is visible and closes it; without
        // that the key press would not come back.
        QTimer::singleShot(0, &form, [&] {
            ResultsEditor* editor = probe(form).editor();
            editorShown = editor && editor->isVisible();
            if (editorShown) QTest::mouseClick(probe(*editor).Comm_zakr(), Qt::LeftButton);
        });
    }
    button->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, c.key);

    EXPECT_EQ(pressed, 1);
    if (button == probe(form).Rezults()) {
        EXPECT_TRUE(editorShown) << "the editor opened";
        // After closing, the editor may be gone or only hidden; both count as closed.
        EXPECT_TRUE(!probe(form).editor() || !probe(form).editor()->isVisible());
    } else if (button == probe(form).Comm_about()) {
        ASSERT_EQ(platform_.boxes.size(), 1u);
        EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("О программе"));
    } else if (button == probe(form).Comm_sezon()) {
        ASSERT_EQ(platform_.started.size(), 1u);
        // Changing the season starts the program again with the other suffix and ends this one
        // with code 0. The platform object only records both, so the test program lives on.
        EXPECT_EQ(platform_.started[0].arguments, QStringList{season::kOtherSuffix});
        EXPECT_EQ(platform_.ended, std::vector<int>{0});
    } else {
        // Exit is the last button left: it ends the program with code 0 and starts nothing.
        EXPECT_TRUE(platform_.started.empty());
        EXPECT_EQ(platform_.ended, std::vector<int>{0});
    }
}

// Return and the Enter of the number pad are different keys in Qt, so Exit is tried with both. The
// names go into the test names unchanged and may contain letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EnterOnButton,
    ::testing::Values(
        EnterCase{"ResultsWithReturn", &StandingsWindowProbe::Rezults, Qt::Key_Return},
        EnterCase{"SeasonWithReturn", &StandingsWindowProbe::Comm_sezon, Qt::Key_Return},
        EnterCase{"AboutWithReturn", &StandingsWindowProbe::Comm_about, Qt::Key_Return},
        EnterCase{"ExitWithReturn", &StandingsWindowProbe::Exit, Qt::Key_Return},
        EnterCase{"ExitWithKeypadEnter", &StandingsWindowProbe::Exit, Qt::Key_Enter}),
    [](const ::testing::TestParamInfo<EnterCase>& param) { return param.param.what; });

// ---------------------------------------------------------------------------
// The list keeps exactly one stage selected, whatever the user presses.

struct SelectionWay {
    const char* what;
    // Is called with the list focused and stage 4 selected.
    std::function<void(StandingsWindow&)> act;
    int expectedStage;  // stage shown afterwards (the list starts on 4)
};

void PrintTo(const SelectionWay& c, std::ostream* os)
{
    *os << c.what;
}

// The row counts from 0 and the point is in viewport coordinates. Scrolling has to come first,
// since it moves the rectangle.
QPoint centreOf(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

class StageSelection : public StandingsWindowTest,
                       public ::testing::WithParamInterface<SelectionWay> {};

// A QListWidget keeps the selected items and the current row apart, so Ctrl can pull them away
// from each other. The test wants both, and the stage on the board, to name the same stage.
TEST_P(StageSelection, KeepsExactlyOneStageSelected)
{
    StandingsWindow& form = open(rotatingWinners());
    probe(form).List1()->setFocus();
    GetParam().act(form);

    const QList<QListWidgetItem*> selected = probe(form).List1()->selectedItems();
    // An ASSERT, as front() on an empty list is not allowed.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(probe(form).List1()->row(selected.front()), GetParam().expectedStage - 1);
    EXPECT_EQ(probe(form).List1()->currentRow(), GetParam().expectedStage - 1);
    EXPECT_EQ(live_.posle_etapa, GetParam().expectedStage) << "the board shows the selected stage";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StageSelection,
    ::testing::Values(
        SelectionWay{"CtrlClickOnTheSelectedStage",
                     [](StandingsWindow& f) {
                         // Row 3 is stage 4, already selected. In Qt's usual single selection a
                         // Ctrl click there would take the selection away and leave none.
                         QTest::mouseClick(probe(f).List1()->viewport(), Qt::LeftButton,
                                           Qt::ControlModifier, centreOf(probe(f).List1(), 3));
                     },
                     4},
        SelectionWay{"CtrlSpaceOnTheSelectedStage",
                     [](StandingsWindow& f) {
                         // The same from the keyboard, where Ctrl+Space acts on the current row.
                         QTest::keyClick(probe(f).List1(), Qt::Key_Space, Qt::ControlModifier);
                     },
                     4},
        SelectionWay{"CtrlClickOnAnotherStageSelectsIt",
                     [](StandingsWindow& f) {
                         // Ctrl must not keep stage 4 beside the new one: row 1, stage 2, becomes
                         // the only selection.
                         QTest::mouseClick(probe(f).List1()->viewport(), Qt::LeftButton,
                                           Qt::ControlModifier, centreOf(probe(f).List1(), 1));
                     },
                     2},
        SelectionWay{"CtrlDownMovesTheSelection",
                     [](StandingsWindow& f) {
                         QTest::keyClick(probe(f).List1(), Qt::Key_Up);
                         // Up leads from stage 4 to 3 and Ctrl+Up on to 2. The selection and the
                         // board have to go along with the second key too, not just the current
                         // row.
                         QTest::keyClick(probe(f).List1(), Qt::Key_Up, Qt::ControlModifier);
                     },
                     2},
        SelectionWay{"CtrlSpaceAfterAnArrowKey",
                     [](StandingsWindow& f) {
                         QTest::keyClick(probe(f).List1(), Qt::Key_Up);
                         // The arrow key has moved to stage 3, and pressing Ctrl+Space twice must
                         // leave it selected.
                         QTest::keyClick(probe(f).List1(), Qt::Key_Space, Qt::ControlModifier);
                         QTest::keyClick(probe(f).List1(), Qt::Key_Space, Qt::ControlModifier);
                     },
                     3}),
    [](const ::testing::TestParamInfo<SelectionWay>& param) { return param.param.what; });

// The names are far wider than the list. They may be cut off, but must not bring up a horizontal
// scroll bar, which would take height from the rows.
TEST_F(StandingsWindowTest, ALongStageNameLeavesTheListItsRows)
{
    Season s = rotatingWinners();
    for (int e = 1; e <= 4; ++e)
        s.etap_name[e] = QStringLiteral("Гран-при Соединённых Штатов, этап %1").arg(e);
    StandingsWindow& form = open(s);
    probe(form).List1()->setFocus();
    // Moving to another long entry is what could make the list scroll sideways, so the checks come
    // after a key press.
    QTest::keyClick(probe(form).List1(), Qt::Key_Up);
    ASSERT_EQ(live_.posle_etapa, 3);
    // The list lays its entries out and sets up its scroll bars later.
    QApplication::processEvents();

    EXPECT_FALSE(probe(form).List1()->horizontalScrollBar()->isVisible());
    const QRect inside = probe(form).List1()->viewport()->rect();
    // A visible horizontal scroll bar would make the viewport lower than the contents rectangle,
    // so equal heights mean that no room was lost.
    EXPECT_EQ(inside.height(), probe(form).List1()->contentsRect().height())
        << "the entries keep the whole height of the list";
    // The long entry starts at the list's left edge and runs past its right.
    const QRect entry = probe(form).List1()->visualItemRect(probe(form).List1()->currentItem());
    // The entry begins at the left edge or before it, so the row is filled from there and not
    // pushed to the right.
    EXPECT_LE(entry.left(), 0);
    EXPECT_TRUE(inside.contains(QPoint(inside.left(), entry.center().y())));
    // The key press has not scrolled the list sideways, so the beginning of the name is what can
    // be read.
    EXPECT_EQ(probe(form).List1()->horizontalScrollBar()->value(), 0);
}

}  // namespace
