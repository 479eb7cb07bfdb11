// The championship outlook's window: opening it from the standings window
// (the board's menu, Ctrl+R), what its heading, tables and sentences say,
// following the board, closing, and names shown as typed.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <random>

#include "outlook/outlook.h"
#include "outlook/render_outlook.h"
#include "report/board_rules.h"
#include "support/editor_probe.h"
#include "support/in_editor.h"
#include "support/sample_file.h"
#include "ui/editor/results_editor.h"
#include "ui/outlook/banded_scroll_bar.h"
#include "ui/outlook/glyph_advances.h"
#include "ui/outlook/outlook_table.h"
#include "ui/outlook/outlook_window.h"
#include "ui/outlook/outlook_window_probe.h"
#include "ui/outlook/sentence_list.h"
#include "ui/ui_setup.h"
#include "ui_standings_fixture.h"

namespace {

using outlook::OutlookWindow;
using season::Int;
using season::Season;

// The same season with its last stage entered too: nothing left to run.
Season finishedSixPilots()
{
    Season s = namedSixPilots();
    // Finishing places by pilot number, with element 0 unused: pilot 2 wins, pilot 3 is second,
    // pilot 1 third.
    const int places[7] = {0, 3, 1, 2, 6, 5, 4};
    for (int p = 1; p <= 6; ++p) {
        s.rez_tabl[p][4] = static_cast<Int>(places[p]);
        // Integer division pairs the pilots off into teams: 1 and 2 in team 1, 3 and 4 in team 2,
        // 5 and 6 in team 3.
        s.com_tabl[p][4] = static_cast<Int>((p + 1) / 2);
    }
    return s;
}

// A whole column as strings, top to bottom, so one comparison covers both its contents and its
// order.
QStringList column(const outlook::OutlookTable* table, int c)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) out << table->text(r, c);
    return out;
}

QStringList headers(const outlook::OutlookTable* table)
{
    QStringList out;
    for (int c = 0; c < table->columnCount(); ++c) out << table->heading(c);
    return out;
}

// Opens nothing by itself: a test first opens a season, with open() or openSample(), and then the
// outlook, from the menu or with Ctrl+R. The helpers are public because the parameter lambdas,
// which stand outside the class, call on the fixture.
class OutlookTest : public StandingsWindowTest {
public:
    // The checks are EXPECT and not ASSERT because ASSERT returns without a value, which a
    // function returning a reference does not allow.
    StandingsWindow& openSample(const char* name)
    {
        QFile file(sampleFile(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        dir_.writeBytes(season::kDefaultSuffix, file.readAll());
        form_ = std::make_unique<StandingsWindow>(live_, platform_);
        EXPECT_TRUE(form_->start(QString()));
        return *form_;
    }

    // Looked up afresh at each call, as is the outlook window; both are null while no such child
    // of the standings window exists.
    QAction* menuItem() const { return form_->findChild<QAction*>(QStringLiteral("mnu_outlook")); }
    OutlookWindow* window() const { return form_->findChild<OutlookWindow*>(); }

    // Right press on a name of the board, then a click on the outlook item.
    void openFromMenu()
    {
        // Element 1 is the first name on the board, as the labels count from 1. The point lies a
        // little inside the label's top left corner.
        pressCell(probe(*form_).Label_names_new()[1], Qt::RightButton, QPoint(30, 7));
        // A failed ASSERT in this helper ends the helper and not the test that called it.
        ASSERT_NE(menuItem(), nullptr);
        chooseInMenu(*form_, menuItem());
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }

    void pressCtrlR()
    {
        // The shortcut belongs to the standings window, and an outlook opened earlier may be in
        // front of it, so that window is made active first.
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), Qt::Key_R, Qt::ControlModifier);
    }

    // What the window should show for the board as it stands: the
    // outlook's own figures, the names as the board shows them.
    void expectShowsTheBoard()
    {
        ASSERT_NE(window(), nullptr);
        const bool pilots = board::showsPilots(live_);
        const outlook::View view = pilots ? outlook::View::Pilots : outlook::View::Teams;
        // Worked out anew from the live season and not from the window, so a window left on an
        // older stage, view or name fails the comparisons below.
        const outlook::Outlook expected = outlook::outlookAfter(live_, live_.posle_etapa, view);
        EXPECT_EQ(window()->shown().stage, live_.posle_etapa);
        EXPECT_EQ(window()->shown().view, view);
        EXPECT_EQ(probe(*window()).heading()->text(), outlook::headingText(live_, expected));
        // Both scoring systems rank the same entries, so one loop body serves the two tables and
        // the two blocks of sentences.
        for (const bool newSystem : {true, false}) {
            const auto& rows = newSystem ? expected.newSystem : expected.oldSystem;
            const outlook::OutlookTable* table =
                newSystem ? probe(*window()).newTable() : probe(*window()).oldTable();
            QStringList names, points, best, worst, titles;
            for (const outlook::Row& row : rows) {
                // `entry` is a pilot's or a team's number depending on the view, which is why
                // displayName() is told which of the two it is.
                names << board::displayName(live_, pilots, row.entry);
                points << QString::number(row.points);
                // Best and worst are dereferenced unchecked, so the outlook must have worked both
                // out for every row it returns.
                best << QString::number(*row.best);
                worst << QString::number(*row.worst);
                titles << outlook::titleText(row.title);
            }
            // Column numbers follow the headings: 1 is the name, 2 the points, 4 and 5 the best
            // and worst place, 6 the title.
            EXPECT_EQ(column(table, 1), names) << "new system: " << newSystem;
            EXPECT_EQ(column(table, 2), points);
            EXPECT_EQ(column(table, 4), best);
            EXPECT_EQ(column(table, 5), worst);
            EXPECT_EQ(column(table, 6), titles);
            EXPECT_EQ(
                (newSystem ? probe(*window()).newSentences() : probe(*window()).oldSentences())
                    ->text(),
                outlook::sentences(live_, expected, rows).join(u'\n'));
        }
    }

    // The leading `::` names the shared helper; without it the call would be taken for this method
    // itself.
    void inEditor(const std::function<void(ResultsEditor&)>& body) { ::inEditor(*form_, body); }

    // The outlook active and staying so: the standings window's own
    // activation, asked for before the outlook opened, may still be on its
    // way.
    bool activateOutlook()
    {
        // Being active once is not enough: after a short wait the outlook is checked again, and if
        // the standings window has taken over meanwhile, another of the ten tries begins. Callers
        // assert the result, since focus and key checks mean nothing in an inactive window.
        for (int attempt = 0; attempt < 10; ++attempt) {
            window()->activateWindow();
            if (!QTest::qWaitForWindowActive(window())) continue;
            QTest::qWait(10);
            if (QApplication::activeWindow() == window()) return true;
        }
        return false;
    }

protected:
    // What the pixel comparison drew, its own table and the toolkit's; they are members so that
    // both outlive the loop that fills them.
    QImage mineDrawn_, referenceDrawn_;
};

// --- Opening ---------------------------------------------------------------

TEST_F(OutlookTest, OpensFromTheMenuBelowTheChartAsAModelessWindowOfItsOwn)
{
    open(namedSixPilots());
    pressCell(probe(*form_).Label_names_new()[1], Qt::RightButton, QPoint(30, 7));
    QMenu* menu = probe(*form_).mnu_pop();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    const qsizetype chartAt = items.indexOf(probe(*form_).mnu_chart());
    // Both bounds are checked before the item after the chart's is read, as indexing a QList past
    // its end is undefined.
    ASSERT_GE(chartAt, 0);
    ASSERT_LT(chartAt + 1, items.size());
    EXPECT_EQ(items[chartAt + 1], menuItem()) << "right below «График сезона…»";
    EXPECT_EQ(menuItem()->text(), QStringLiteral("Расклад борьбы…"));
    EXPECT_EQ(menuItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    // Chosen from the menu that is still open from the right press above, so the item checked is
    // also the item used.
    chooseInMenu(*form_, menuItem());

    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    // The window is a child object of the standings window, which is how window() finds it, and
    // yet a top-level window on screen.
    EXPECT_TRUE(window()->isWindow());
    EXPECT_FALSE(window()->isModal());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Расклад борьбы — Чемпионат 2003 г."));
    // Three of the season's four stages have been run, which leaves one.
    EXPECT_EQ(probe(*window()).heading()->text(),
              QStringLiteral("после этапа Долины, осталось этапов: 1"));
    EXPECT_EQ(probe(*window()).model()->text(), outlook::modelText());
    EXPECT_EQ(probe(*window()).newCaption()->text(), QStringLiteral("По новой системе:"));
    EXPECT_EQ(probe(*window()).oldCaption()->text(), QStringLiteral("По старой системе:"));
    const QStringList wanted{QStringLiteral("Место"),  QStringLiteral("Имя"),
                             QStringLiteral("Очки"),   QStringLiteral("Максимум"),
                             QStringLiteral("Лучшее"), QStringLiteral("Худшее"),
                             QStringLiteral("Титул")};
    EXPECT_EQ(headers(probe(*window()).newTable()), wanted);
    EXPECT_EQ(headers(probe(*window()).oldTable()), wanted);
    EXPECT_EQ(column(probe(*window()).newTable(), 0),
              (QStringList{"1.", "2.", "3.", "4.", "5.", "6."}));
    // The literal texts above fix the wording; this compares the figures, names and sentences with
    // the outlook's own.
    expectShowsTheBoard();
    // The standings window stays usable beside it.
    QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);
    EXPECT_EQ(live_.board_mode, season::BoardMode::Teams);
}

TEST_F(OutlookTest, CtrlROpensItAndOpeningAgainBringsBackTheSameWindow)
{
    open(namedSixPilots());
    pressCtrlR();
    // Kept to compare identity later: a window closed and rebuilt would look alike but be another
    // object.
    OutlookWindow* first = window();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    EXPECT_TRUE(first->isVisible());

    // Behind the standings window, then asked for again: the same one.
    pressCtrlR();
    // Counts the children as well, because window() returns just one and would not reveal a
    // second.
    EXPECT_EQ(form_->findChildren<OutlookWindow*>().size(), 1);
    EXPECT_EQ(window(), first);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));

    // Closed, then opened from the menu: still the same one.
    QTest::mouseClick(probe(*first).closeButton(), Qt::LeftButton);
    // Closing merely hides the window. Were it deleted on closing, `first` would dangle in the
    // checks that follow.
    EXPECT_FALSE(first->isVisible());
    openFromMenu();
    EXPECT_EQ(window(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(form_->findChildren<OutlookWindow*>().size(), 1);
}

// Escape and Enter on the focused «Закрыть» close it.
struct CloseCase {
    // Also the test's name suffix, so letters, digits and underscores only, and no two alike in
    // one suite.
    const char* what;
    std::function<void(OutlookWindow&)> act;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.what;
}

class OutlookClose : public OutlookTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OutlookClose, ClosesTheWindowAndCtrlROpensItAgain)
{
    open(namedSixPilots());
    openFromMenu();
    // The cases set the focus inside the outlook, which takes effect only while it is the active
    // window.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    GetParam().act(*window());
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(form_->isVisible()) << "only the outlook closes";
    // Standing open again proves that closing left the shortcut and the window in working order.
    pressCtrlR();
    EXPECT_TRUE(window()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OutlookClose,
    ::testing::Values(CloseCase{"Escape",
                                [](OutlookWindow& w) {
                                    // Escape is sent to the table and not to the window, so the
                                    // table has to let it through for the window to close.
                                    probe(w).newTable()->setFocus();
                                    QTest::keyClick(probe(w).newTable(), Qt::Key_Escape);
                                }},
                      CloseCase{"EnterOnClose",
                                [](OutlookWindow& w) {
                                    // With the button focused, Return has to press it; the key
                                    // goes to the button itself.
                                    probe(w).closeButton()->setFocus();
                                    QTest::keyClick(probe(w).closeButton(), Qt::Key_Return);
                                }},
                      CloseCase{"ClickOnClose",
                                [](OutlookWindow& w) {
                                    QTest::mouseClick(probe(w).closeButton(), Qt::LeftButton);
                                }}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return param.param.what; });

// --- Following the standings window ------------------------------------------

struct FollowCase {
    const char* what;
    // Receives the fixture, the standings window and the scripted platform, so that a case can
    // open the editor, work the board or queue a reply.
    std::function<void(OutlookTest&, StandingsWindow&, ScriptedPlatform&)> act;
    int stage;  // the board's after it
    // Whether the board shows pilots, and not teams, after the change.
    bool pilots;
};

void PrintTo(const FollowCase& c, std::ostream* os)
{
    *os << c.what;
}

class OutlookFollows : public OutlookTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(OutlookFollows, TheStandingsWindowAtOnce)
{
    open(namedSixPilots());
    // The outlook is open before the change is made, so it has to follow by itself; opening it
    // afterwards would hide a missed update.
    openFromMenu();
    GetParam().act(*this, *form_, platform_);
    // The board is checked first: if the action had no effect, the outlook would agree with an
    // unchanged board and the case would prove nothing.
    ASSERT_EQ(live_.posle_etapa, GetParam().stage);
    ASSERT_EQ(board::showsPilots(live_), GetParam().pilots);
    expectShowsTheBoard();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OutlookFollows,
    ::testing::Values(
        FollowCase{"StageChangeWithTheArrowKey",
                   [](OutlookTest&, StandingsWindow& f, ScriptedPlatform&) {
                       // The board starts after stage 3, so one Up in the stage list makes it
                       // stage 2.
                       probe(f).List1()->setFocus();
                       QTest::keyClick(probe(f).List1(), Qt::Key_Up);
                   },
                   2, true},
        FollowCase{"StageChangeWithAClick",
                   [](OutlookTest&, StandingsWindow& f, ScriptedPlatform&) {
                       QListWidget* list = probe(f).List1();
                       const QRect first = list->visualItemRect(list->item(0));
                       // Item 0 of the list is stage 1; the click goes to the viewport because
                       // item rectangles are given in its coordinates.
                       QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
                   },
                   1, true},
        FollowCase{"SwitchToTeams",
                   [](OutlookTest&, StandingsWindow& f, ScriptedPlatform&) {
                       // Switches to teams without touching the stage, so 3 is expected still.
                       QTest::mouseClick(probe(f).Option2(), Qt::LeftButton);
                   },
                   3, false},
        FollowCase{"RenameOfTheLeader",
                   [](OutlookTest&, StandingsWindow& f, ScriptedPlatform& p) {
                       // The new name is queued before the menu item is chosen, since the rename
                       // asks for it and gets the reply while the choice is being handled.
                       p.inputs.push_back(QStringLiteral("Новый лидер"));
                       pressCell(probe(f).Label_names_new()[1], Qt::RightButton, QPoint(30, 7));
                       chooseInMenu(f, probe(f).mnu_rename_pil());
                       // Pilot 3 leads after stage 3, so the first name on the board is this
                       // pilot's.
                       ASSERT_EQ(f.season().pil_name[3], QStringLiteral("Новый лидер"));
                   },
                   3, true},
        FollowCase{"EditorClosedAfterStageFourIsEntered",
                   [](OutlookTest& tc, StandingsWindow&, ScriptedPlatform&) {
                       // The cell is pilot 5 at stage 4, as the season has just four stages. A
                       // single result there is enough for the board to move on to stage 4 once
                       // the editor is saved and closed.
                       tc.inEditor([](ResultsEditor& editor) {
                           QLineEdit* cell = editor.cell(5, 4);
                           ASSERT_NE(cell, nullptr);
                           QTest::mouseClick(cell, Qt::LeftButton);
                           // Selects what the cell holds, so the typed figure replaces it and is
                           // not added to it.
                           QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
                           QTest::keyClicks(cell, QStringLiteral("1"));
                           QTest::mouseClick(probe(editor).Comm_save(), Qt::LeftButton);
                           QTest::mouseClick(probe(editor).Comm_zakr(), Qt::LeftButton);
                       });
                   },
                   4, true}),
    [](const ::testing::TestParamInfo<FollowCase>& param) { return param.param.what; });

TEST_F(OutlookTest, RenameShowsTheNewNameInTheTableAtOnce)
{
    open(namedSixPilots());
    openFromMenu();
    // Taken before the rename; renaming changes the text and not the ranking, so the same number
    // still names the first row.
    const int leader = live_.pil_order_new[1];
    platform_.inputs.push_back(QStringLiteral("Новый лидер"));
    pressCell(probe(*form_).Label_names_new()[1], Qt::RightButton, QPoint(30, 7));
    chooseInMenu(*form_, probe(*form_).mnu_rename_pil());
    EXPECT_EQ(probe(*window()).newTable()->text(0, 1), board::displayName(live_, true, leader));
    // Checked by its beginning, because the displayed name may go on after the pilot's own, as
    // with a team added behind a slash.
    EXPECT_TRUE(probe(*window()).newTable()->text(0, 1).startsWith(QStringLiteral("Новый лидер")));
}

TEST_F(OutlookTest, AClosedWindowCatchesUpWhenOpenedAgain)
{
    open(namedSixPilots());
    openFromMenu();
    window()->close();
    // Switches the board to teams while the outlook is hidden. The view stays as it was until the
    // window is opened again, and opening must bring it up to date.
    QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);
    EXPECT_EQ(window()->shown().view, outlook::View::Pilots) << "a hidden window is left alone";
    pressCtrlR();
    EXPECT_EQ(window()->shown().view, outlook::View::Teams);
    expectShowsTheBoard();
}

// --- What it says ------------------------------------------------------------

TEST_F(OutlookTest, Sample2003SaysWhatTheLeaderNeedsAtTheNextStage)
{
    openSample("2003.txt");
    // The sample is opened first and the shortcut pressed after, so the outlook is built from a
    // season read from a file, with more stages and rows than the small one.
    pressCtrlR();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(probe(*window()).heading()->text(),
              QStringLiteral("после этапа Приморья, осталось этапов: 4"));
    EXPECT_EQ(probe(*window()).newTable()->text(0, 1),
              QStringLiteral("Егор Ясенев / Северный ветер"));
    EXPECT_EQ(probe(*window()).newTable()->text(0, 6), QStringLiteral("Может стать чемпионом"));
    const QStringList said = probe(*window()).newSentences()->text().split(u'\n');
    // Guards the two lookups below; the text holds one sentence a line, in the order of the
    // outlook.
    ASSERT_GE(said.size(), 2);
    EXPECT_EQ(said[0], QStringLiteral("Егор Ясенев станет чемпионом на Гран-при Запада, если "
                                      "займёт 7-е место или выше"));
    EXPECT_EQ(said[1], QStringLiteral("Тимур Калинов не может решить исход на Гран-при Запада"));
    // isVisibleTo() asks whether the sentences would show once the window does, so the answer does
    // not depend on the window having reached the screen yet.
    EXPECT_TRUE(probe(*window()).newSentences()->isVisibleTo(window()));
}

TEST_F(OutlookTest, AfterTheLastStageItSaysTheSeasonIsOverAndWhoIsChampion)
{
    open(finishedSixPilots());
    // Confirms that the added results moved the board to the last stage, on which the whole test
    // rests.
    ASSERT_EQ(live_.posle_etapa, 4);
    pressCtrlR();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(probe(*window()).heading()->text(),
              QStringLiteral("после этапа Озёр, сезон окончен"));
    for (const bool newSystem : {true, false}) {
        // The two systems keep separate rankings, so the champion is taken from the one that
        // belongs to the table. Element 1 is the leader.
        const int champion = newSystem ? live_.pil_order_new[1] : live_.pil_order_old[1];
        const outlook::OutlookTable* table =
            newSystem ? probe(*window()).newTable() : probe(*window()).oldTable();
        EXPECT_EQ(
            (newSystem ? probe(*window()).newSentences() : probe(*window()).oldSentences())->text(),
            QStringLiteral("Сезон окончен, чемпион — ") + live_.pil_name[champion]);
        EXPECT_EQ(table->text(0, 6), QStringLiteral("Чемпион"));
        // Starts at 1 because row 0 is the champion's; with the season over no other row may keep
        // a chance at the title.
        for (int r = 1; r < table->rowCount(); ++r)
            EXPECT_EQ(table->text(r, 6), QStringLiteral("Не может стать чемпионом"));
    }
    expectShowsTheBoard();
}

// With no results yet the board stands after the first stage, with
// nothing scored; with no stages at all, before the first one.
struct EmptyCase {
    const char* what;
    // How many stages the season has; 0 is allowed and tests a season with nothing to run.
    int stages;
    // Where the board is expected to stand: 1 for a season without results, 0 for one without
    // stages.
    int shownStage;
    const char16_t* heading;
};

void PrintTo(const EmptyCase& c, std::ostream* os)
{
    *os << c.what;
}

class OutlookBeforeResults : public OutlookTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(OutlookBeforeResults, WorksAsForAnyOtherStage)
{
    // Four pilots, hence the four rows expected below.
    Season s = smallSeason(GetParam().stages, 2, 4);
    // Runs not at all when there are no stages, and leaves such a season unnamed.
    for (int e = 1; e <= GetParam().stages; ++e) s.etap_name[e] = QStringLiteral("Этапа %1").arg(e);
    open(s);
    ASSERT_EQ(live_.posle_etapa, GetParam().shownStage);
    pressCtrlR();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(probe(*window()).heading()->text(), QString::fromUtf16(GetParam().heading));
    EXPECT_EQ(probe(*window()).newTable()->rowCount(), 4);
    // Four strings "0": with nothing scored, the pilots are still listed, with no points.
    EXPECT_EQ(column(probe(*window()).newTable(), 2), QStringList(4, QStringLiteral("0")));
    // Also confirms that best places, worst places and titles can be worked out before a single
    // result is in.
    expectShowsTheBoard();
}

// With three stages and the board after the first, 3 - 1 = 2 are left. With none there is nothing
// left to run, so the heading calls the season over though it stands before the first stage.
INSTANTIATE_TEST_SUITE_P(
    Seasons, OutlookBeforeResults,
    ::testing::Values(EmptyCase{"NoResultsYet", 3, 1, u"после этапа Этапа 1, осталось этапов: 2"},
                      EmptyCase{"NoStagesAtAll", 0, 0, u"до первого этапа, сезон окончен"}),
    [](const ::testing::TestParamInfo<EmptyCase>& param) { return param.param.what; });

// A name is never markup: in the table, in the sentences and in the
// season-over line, it shows as typed.
std::string markupCaseName(const ::testing::TestParamInfo<const char*>& info)
{
    // The values are markup and cannot serve as test names, so the names are listed here in the
    // values' order. at() throws if a value is added without its name.
    return std::vector<std::string>{"Bold", "EscapedAmpersandAndItalic", "Image"}.at(info.index);
}

class OutlookPlainNames : public OutlookTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OutlookPlainNames, ShowAsTyped)
{
    // The parameter is UTF-8 text, as it stands in the source.
    const QString typed = QString::fromUtf8(GetParam());
    Season s = namedSixPilots();
    const int leaderBefore = 3;  // 16 points and the best count-back after stage 3
    s.pil_name[leaderBefore] = typed;
    open(s);
    // The renamed pilot must still lead, or the first row and the first sentence would be about
    // somebody else.
    ASSERT_EQ(live_.pil_order_new[1], leaderBefore);
    pressCtrlR();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(probe(*window()).newTable()->text(0, 1),
              board::displayName(live_, true, leaderBefore));
    // Besides matching the board's name, the cell has to begin with the raw text, so markup
    // altered in both places alike would still be noticed.
    EXPECT_TRUE(probe(*window()).newTable()->text(0, 1).startsWith(typed));
    // A QLabel left at its default format guesses from the text and would render `<b>` as bold;
    // plain text is therefore required of every label in the window, whatever it shows now.
    for (QLabel* label : window()->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    // The leader is the first to be spoken of, so the sentences open with the name, tags and
    // entities included.
    EXPECT_TRUE(probe(*window()).newSentences()->text().startsWith(typed))
        << probe(*window()).newSentences()->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, OutlookPlainNames,
                         ::testing::Values("<b>Жирный</b> Пилот", "Тимур &amp; <i>Ко</i>",
                                           "<img src=x> Дым"),
                         markupCaseName);

// Screen readers find every cell with its role, its text and its place,
// and every label of the window.
TEST_F(OutlookTest, EveryCellAndLabelIsReadableByAccessibilityTools)
{
    openSample("2003.txt");
    pressCtrlR();
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    for (outlook::OutlookTable* table :
         {probe(*window()).newTable(), probe(*window()).oldTable()}) {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(table);
        ASSERT_NE(grid, nullptr);
        // Reached through the table interface, by row and column, as a screen reader would walk
        // the grid.
        QAccessibleTableInterface* cells = grid->tableInterface();
        ASSERT_NE(cells, nullptr);
        ASSERT_EQ(cells->rowCount(), table->rowCount());
        ASSERT_EQ(cells->columnCount(), 7);
        // Two rows are enough here: row 0 alone could not show a cell that ignores its row number.
        for (const int r : {0, 1}) {
            for (int c = 0; c < 7; ++c) {
                SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
                QAccessibleInterface* cell = cells->cellAt(r, c);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->role(), QAccessible::Cell);
                EXPECT_EQ(cell->text(QAccessible::Name), table->text(r, c));
                const QRect painted = table->cellRect(r, c);
                // cellRect() is in viewport coordinates and accessible rectangles are in screen
                // coordinates, so the corner is mapped and the size kept.
                const QRect onScreen(table->viewport()->mapToGlobal(painted.topLeft()),
                                     painted.size());
                EXPECT_EQ(cell->rect(), onScreen);
            }
        }
    }
    for (outlook::SentenceList* lines :
         {probe(*window()).heading(), probe(*window()).model(), probe(*window()).newCaption(),
          probe(*window()).oldCaption()}) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(lines);
        ASSERT_NE(read, nullptr);
        // These lines paint their own text, so the role and the name have to be supplied for them;
        // neither follows from a ready-made label.
        EXPECT_EQ(read->role(), QAccessible::StaticText);
        EXPECT_EQ(read->text(QAccessible::Name), lines->text());
    }
    QAccessibleInterface* said =
        QAccessible::queryAccessibleInterface(probe(*window()).newSentences());
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->role(), QAccessible::StaticText);
    // The block of sentences as a whole reads as its full text, line breaks included.
    EXPECT_EQ(said->text(QAccessible::Name), probe(*window()).newSentences()->text());
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(probe(*window()).closeButton());
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Закрыть"));
}

// --- The tables against the toolkit's own -----------------------------------

// The toolkit's own table set up as the outlook's tables were before they
// painted themselves, with the same rows, placed over `mine` in the same
// window: what they must look like and how the keys must move in them.
QTableWidget* referenceTable(const outlook::OutlookTable& mine)
{
    // Has the same parent as `mine`, so that geometry() can be copied as it is. The caller deletes
    // it when done; left in place it would lie over the outlook's table.
    auto* table = new QTableWidget(mine.rowCount(), mine.columnCount(), mine.parentWidget());
    QStringList headings;
    for (int c = 0; c < mine.columnCount(); ++c) headings << mine.heading(c);
    table->setHorizontalHeaderLabels(headings);
    table->setFont(mine.font());
    // The heading has a font of its own to set, so that headings and cells are both measured and
    // drawn as in `mine`.
    table->horizontalHeader()->setFont(mine.font());
    // Keeps the columns at the widths given below instead of letting the view stretch them.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Otherwise the heading of the current cell's column would be drawn differently once the table
    // has the focus.
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(mine.rowHeight());
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without selection the current cell still moves with keys and clicks, which is the behaviour
    // compared by the key tests.
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideNone);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is shown whether needed or not and the horizontal one is switched off, so
    // the room left for cells does not depend on the contents.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setPalette(mine.palette());
    for (int r = 0; r < mine.rowCount(); ++r) {
        for (int c = 0; c < mine.columnCount(); ++c) {
            const outlook::OutlookTable::Cell& cell = mine.cell(r, c);
            auto* item = new QTableWidgetItem(cell.text);
            // Enabled and nothing more: a cell can be current but cannot be edited or selected.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignVCenter |
                                   (cell.alignRight ? Qt::AlignRight : Qt::AlignLeft));
            item->setBackground(cell.background);
            // The table takes ownership of the item, so nothing here has to free it.
            table->setItem(r, c, item);
        }
    }
    // Widths are copied, which makes the pixel and key comparisons independent of how columns are
    // measured; the width test replaces them with the toolkit's own.
    for (int c = 0; c < mine.columnCount(); ++c) table->setColumnWidth(c, mine.columnWidth(c));
    table->setGeometry(mine.geometry());
    // A child added to a window already on screen stays hidden until it is shown.
    table->show();
    return table;
}

TEST_F(OutlookTest, ColumnsAreAsWideAsTheToolkitsTableMakesThemForTheirContents)
{
    openSample("2003.txt");
    pressCtrlR();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    for (outlook::OutlookTable* mine : {probe(*window()).newTable(), probe(*window()).oldTable()}) {
        QTableWidget* reference = referenceTable(*mine);
        // Throws away the copied widths and lets the toolkit measure headings and cells, so the
        // comparison below does not check a number against itself.
        reference->resizeColumnsToContents();
        for (int c = 0; c < mine->columnCount(); ++c)
            EXPECT_EQ(mine->columnWidth(c), reference->columnWidth(c)) << "column " << c;
        EXPECT_EQ(mine->headingHeight(), reference->horizontalHeader()->height());
        // Removed before the next round, so that the second table is not compared with the first
        // one's reference still in the window.
        delete reference;
    }
}

// Both tables brought to the same state and drawn: the same pixels.
struct LookCase {
    const char* what;
    // Takes the scroll area that both tables are, so the same steps, without a word of difference,
    // drive either.
    std::function<void(QAbstractScrollArea&)> act;
};

void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << c.what;
}

class OutlookTableLook : public OutlookTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(OutlookTableLook, IsTheToolkitsTablesPixelForPixel)
{
    openSample("2003.txt");
    pressCtrlR();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    outlook::OutlookTable* mine = probe(*window()).oldTable();
    // Made before either table is touched, so it copies `mine` as opened and both start from the
    // same state.
    QTableWidget* reference = referenceTable(*mine);
    for (QAbstractScrollArea* table :
         std::initializer_list<QAbstractScrollArea*>{mine, reference}) {
        // Done anew for each table: the focus mark is drawn differently, or not at all, in an
        // inactive window.
        ASSERT_TRUE(activateOutlook());
        GetParam().act(*table);
        // Lets pending layout and scrolling finish, so the picture shows the state after the
        // action.
        QCoreApplication::processEvents();
        // grab() draws the widget itself, so it does not matter that the reference covers the
        // other table on screen.
        const QImage drawn = table->grab().toImage();
        (table == mine ? mineDrawn_ : referenceDrawn_) = drawn;
    }
    // Compared before the pictures, since a differing scroll position explains differing pixels
    // better than the images do.
    EXPECT_EQ(mine->verticalScrollBar()->value(), reference->verticalScrollBar()->value());
    EXPECT_EQ(mineDrawn_.size(), referenceDrawn_.size());
    EXPECT_TRUE(mineDrawn_ == referenceDrawn_) << "the tables differ in their pixels";
    delete reference;
}

INSTANTIATE_TEST_SUITE_P(States, OutlookTableLook,
                         ::testing::Values(LookCase{"AsOpened", [](QAbstractScrollArea&) {}},
                                           LookCase{"ScrolledFiveRows",
                                                    [](QAbstractScrollArea& area) {
                                                        // The scroll bar counts rows and not pixels, so 5
                                                        // puts the sixth row at the top.
                                                        area.verticalScrollBar()->setValue(5);
                                                    }},
                                           LookCase{"ScrolledToTheEnd",
                                                    [](QAbstractScrollArea& area) {
                                                        // The maximum is read from the table being driven,
                                                        // so a table with a wrong scroll range ends
                                                        // elsewhere and fails.
                                                        area.verticalScrollBar()->setValue(
                                                            area.verticalScrollBar()->maximum());
                                                    }},
                                           LookCase{"FocusedOnTheCurrentCell",
                                                    [](QAbstractScrollArea& area) {
                                                        area.setFocus(Qt::TabFocusReason);
                                                        // Moves off the first cell both ways, so the focus
                                                        // mark is compared inside the table and not in its
                                                        // corner.
                                                        QTest::keyClick(&area, Qt::Key_Down);
                                                        QTest::keyClick(&area, Qt::Key_Right);
                                                    }},
                                           LookCase{"FocusedAndScrolledByTheKeys",
                                                    [](QAbstractScrollArea& area) {
                                                        area.setFocus(Qt::TabFocusReason);
                                                        // Jumps to the last cell, which also has to scroll
                                                        // it into sight: the picture covers focus and
                                                        // scrolling together.
                                                        QTest::keyClick(&area, Qt::Key_End,
                                                                        Qt::ControlModifier);
                                                    }}),
                         [](const ::testing::TestParamInfo<LookCase>& param) {
                             return param.param.what;
                         });

// Keys and clicks move the current cell as in the toolkit's table, and
// the rows scroll to keep it in sight.
struct MoveCase {
    const char* what;
    // Keys in the order pressed, with their modifiers; may be empty, which compares the cell the
    // tables take on receiving the focus.
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    bool clickFirst;  // a click on the third row's name before the keys
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.what;
}

class OutlookTableKeys : public OutlookTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(OutlookTableKeys, MoveTheCurrentCellAsInTheToolkitsTable)
{
    openSample("2003.txt");
    pressCtrlR();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    outlook::OutlookTable* mine = probe(*window()).newTable();
    QTableWidget* reference = referenceTable(*mine);
    // Plays the same script on either table. The click is passed as a point because each table
    // works out the cell's place by its own means. A failed ASSERT inside ends the lambda and not
    // the test.
    auto play = [&](QAbstractScrollArea* table, const QPoint& click) {
        ASSERT_TRUE(activateOutlook());
        table->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(table->hasFocus());
        // The click comes before the keys, so they go on from the clicked cell.
        if (GetParam().clickFirst) QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, click);
        for (const auto& [key, modifiers] : GetParam().keys) QTest::keyClick(table, key, modifiers);
    };
    // Row 2, column 1 is the third row's name, counting from 0.
    play(mine, mine->cellRect(2, 1).center());
    play(reference, reference->visualItemRect(reference->item(2, 1)).center());
    EXPECT_EQ(mine->currentRow(), reference->currentRow());
    EXPECT_EQ(mine->currentColumn(), reference->currentColumn());
    // The toolkit's bar counts rows, so its value is the first row shown and can be set against
    // firstShownRow().
    EXPECT_EQ(mine->firstShownRow(), reference->verticalScrollBar()->value());
    EXPECT_TRUE(window()->isVisible()) << "the keys stay in the table";
    delete reference;
}

// Typed as the flags and not as a bare enumerator: `std::vector(20, std::pair{...})` deduces its
// element type from the pair, and it has to be exactly the one MoveCase holds.
const auto kNone = Qt::KeyboardModifiers(Qt::NoModifier);
const auto kControl = Qt::KeyboardModifiers(Qt::ControlModifier);

// The runs are longer than the table where an edge is to be met: seven columns allow six steps to
// the right, so nine Rights must stop at the last. Twenty Downs go past the rows first in sight
// and force scrolling.
INSTANTIATE_TEST_SUITE_P(
    Keys, OutlookTableKeys,
    ::testing::Values(
        MoveCase{"FirstKeyGoesToTheFirstCell", {}, false},
        MoveCase{"DownPastTheShownRows", std::vector(20, std::pair{Qt::Key_Down, kNone}), false},
        MoveCase{"UpAndLeftStopAtTheEdge",
                 {{Qt::Key_Up, kNone}, {Qt::Key_Left, kNone}, {Qt::Key_Left, kNone}},
                 false},
        MoveCase{"RightStopsAtTheLastColumn", std::vector(9, std::pair{Qt::Key_Right, kNone}),
                 false},
        MoveCase{"EndAndHome",
                 {{Qt::Key_End, kNone}, {Qt::Key_Down, kNone}, {Qt::Key_Home, kNone}},
                 false},
        MoveCase{"ControlEndThenControlHome",
                 {{Qt::Key_End, kControl}, {Qt::Key_Home, kControl}},
                 false},
        MoveCase{"PageDownTwiceAndUp",
                 {{Qt::Key_PageDown, kNone}, {Qt::Key_PageDown, kNone}, {Qt::Key_PageUp, kNone}},
                 false},
        MoveCase{"ClickThenDown", {{Qt::Key_Down, kNone}, {Qt::Key_Right, kNone}}, true}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return param.param.what; });

// Tab goes on to the next control rather than from cell to cell, so that
// the keyboard reaches «Закрыть» without walking through every cell.
TEST_F(OutlookTest, TabLeavesTheTableForTheNextControl)
{
    openSample("2003.txt");
    pressCtrlR();
    // Needs the outlook steadily active, because focus is what this test is about and a late
    // activation of the other window would take it away.
    ASSERT_TRUE(activateOutlook());
    probe(*window()).newTable()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(probe(*window()).newTable()->hasFocus());
    QTest::keyClick(probe(*window()).newTable(), Qt::Key_Tab);
    EXPECT_FALSE(probe(*window()).newTable()->hasFocus());
    // The focus must pass to another control of this window, not leave it or vanish.
    EXPECT_TRUE(window()->isAncestorOf(QApplication::focusWidget()));
}

// The headings and the cells are there for accessibility tools wherever
// the rows are scrolled: a cell's place follows the rows, and a cell
// scrolled out of sight says so.
TEST_F(OutlookTest, HeadingsAndScrolledCellsReadAsTheTableShowsThem)
{
    openSample("2003.txt");
    pressCtrlR();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    outlook::OutlookTable* table = probe(*window()).newTable();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = grid->tableInterface();
    ASSERT_NE(cells, nullptr);
    for (int c = 0; c < table->columnCount(); ++c) {
        // The table's first children are its headings, one for each column, ahead of the cells.
        QAccessibleInterface* heading = grid->child(c);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(heading->text(QAccessible::Name), table->heading(c));
        EXPECT_EQ(cells->columnDescription(c), table->heading(c));
        QAccessibleTableCellInterface* cell = cells->cellAt(0, c)->tableCellInterface();
        ASSERT_NE(cell, nullptr);
        // Checked before element 0 is read; a cell belongs to a single column and so has one
        // heading.
        ASSERT_EQ(cell->columnHeaderCells().size(), 1);
        // Compares pointers: the heading reached through a cell must be the very object the table
        // lists as its child, not an equal copy.
        EXPECT_EQ(cell->columnHeaderCells()[0], heading);
    }
    // Scrolls by three rows, so rows 0 to 2 lie above the visible part and row 3 is at its top.
    table->verticalScrollBar()->setValue(3);
    // One row scrolled out, the first one shown and one further down that is still in sight.
    for (const int r : {0, 3, 10}) {
        QAccessibleInterface* cell = cells->cellAt(r, 1);
        const QRect painted = table->cellRect(r, 1);
        // A row out of sight keeps a rectangle too, above the viewport; it has to match cellRect()
        // as a visible one does.
        EXPECT_EQ(cell->rect(),
                  QRect(table->viewport()->mapToGlobal(painted.topLeft()), painted.size()));
        EXPECT_EQ(cell->state().offscreen, r < 3) << "row " << r;
        EXPECT_EQ(cell->text(QAccessible::Name), table->text(r, 1));
    }
}

// --- The sentences against the toolkit's label -------------------------------

// Sentences and the width they are shown at (0: as wide as they would like).
struct SentenceCase {
    const char* what;
    std::vector<const char16_t*> sentences;
    int width;
};

void PrintTo(const SentenceCase& c, std::ostream* os)
{
    *os << c.what;
}

class OutlookSentences : public OutlookTest, public ::testing::WithParamInterface<SentenceCase> {
protected:
    // The case's UTF-16 literals as strings, built anew at each call and in the case's order.
    QStringList said() const
    {
        QStringList out;
        for (const char16_t* sentence : GetParam().sentences) out << QString::fromUtf16(sentence);
        return out;
    }
};

// The sentences as the window showed them before they laid themselves out:
// a word-wrapped label of plain text. Sizes and pixels must agree at every
// width, wrapped or not.
TEST_P(OutlookSentences, SizeAndDrawAsTheToolkitsWordWrappedLabel)
{
    // Never shown: size hints and grab() work without a window on screen, so no waiting is needed.
    QWidget parent;
    // Parent, label and sentences get one colour, so that a differing pixel can come only from the
    // text or its place.
    ui::setBackground(&parent, 255, 255, 192);
    auto* reference = new QLabel(&parent);
    reference->setTextFormat(Qt::PlainText);
    reference->setWordWrap(true);
    reference->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    reference->setFont(ui::sansSerif(true));
    ui::setBackground(reference, 255, 255, 192);
    // The label gets one text with line breaks while SentenceList gets a list; the first check
    // makes sure both hold the same text.
    reference->setText(said().join(u'\n'));
    auto* mine = new outlook::SentenceList(&parent);
    mine->setFont(ui::sansSerif(true));
    ui::setBackground(mine, 255, 255, 192);
    mine->setSentences(said());
    EXPECT_EQ(mine->text(), reference->text());

    // Without sentences the window hides them, and a label's sizes then
    // depend on whether it ever had a text.
    if (!said().isEmpty()) {
        // Layouts ask for these hints, so a difference here would move everything else in the
        // window even if the text were drawn alike.
        EXPECT_EQ(mine->sizeHint(), reference->sizeHint());
        EXPECT_EQ(mine->minimumSizeHint(), reference->minimumSizeHint());
        EXPECT_TRUE(mine->hasHeightForWidth());
        // From no width at all to the largest a widget can have: the narrow ones force a break at
        // almost every word, the widest allows none but those between sentences.
        for (const int width : {0, 40, 150, 333, 640, QWIDGETSIZE_MAX})
            EXPECT_EQ(mine->heightForWidth(width), reference->heightForWidth(width)) << width;
    }

    // A case with width 0 takes the toolkit's preferred width, not the one being tested.
    const int width = GetParam().width ? GetParam().width : reference->sizeHint().width();
    // Three pixels more than the text needs, so text that is centred or stretched, and not kept at
    // the top, shows up in the picture.
    const QSize size(width, mine->heightForWidth(width) + 3);
    QImage drawn[2];
    for (QWidget* shown : std::initializer_list<QWidget*>{mine, reference}) {
        shown->resize(size);
        // Index 0 is the widget under test, index 1 the toolkit's label.
        drawn[shown == mine ? 0 : 1] = shown->grab().toImage();
    }
    EXPECT_EQ(drawn[0].size(), drawn[1].size());
    EXPECT_TRUE(drawn[0] == drawn[1]) << "the sentences differ in their pixels";

    // Each sentence stands below the one before, within the text.
    int below = 0;
    // Walks down the sentences. QRect's bottom() is its last row of pixels, so a sentence 16 high
    // at 0 ends at 15 and the next may start at 16; overlaps of more than that one row fail.
    for (int i = 0; i < said().size(); ++i) {
        const QRect stands = mine->sentenceRect(i);
        EXPECT_GE(stands.top(), below) << "sentence " << i;
        EXPECT_FALSE(stands.isEmpty()) << "sentence " << i;
        below = stands.bottom();
    }
    // The last sentence has to end within the height that heightForWidth() asked for, plus the
    // spare pixels.
    EXPECT_LE(below, size.height());
}

// Each text aims at one way of breaking or measuring a line. Those with width 0 show unwrapped
// lines, the narrow ones wrap, and the empty list checks that drawing nothing also matches.
INSTANTIATE_TEST_SUITE_P(
    Texts, OutlookSentences,
    ::testing::Values(
        SentenceCase{"OneShortLine", {u"Сезон окончен, чемпион — Егор Ясенев"}, 0},
        SentenceCase{"TwoLines",
                     {u"Егор Ясенев станет чемпионом на Гран-при Запада, если займёт 7-е место "
                      u"или выше",
                      u"Тимур Калинов не может решить исход на Гран-при Запада"},
                     0},
        SentenceCase{"FiveLinesWide",
                     {u"Пилот с фамилией 27 не может решить исход на Гран-при Долины 16",
                      u"Пилот с фамилией 14 не может решить исход на Гран-при Долины 16",
                      u"Пилот с фамилией 23 не может решить исход на Гран-при Долины 16",
                      u"Пилот с фамилией 25 не может решить исход на Гран-при Долины 16",
                      u"Пилот с фамилией 4 не может решить исход на Гран-при Долины 16"},
                     700},
        SentenceCase{"WrappedNarrow",
                     {u"Егор Ясенев станет чемпионом на Гран-при Запада, если займёт 7-е место "
                      u"или выше",
                      u"Тимур Калинов не может решить исход на Гран-при Запада"},
                     190},
        SentenceCase{"WordWiderThanTheWidth",
                     {u"Пилотсоченьдлиннойфамилиейбезпробелов не может решить исход"},
                     60},
        SentenceCase{"TabsAndSpacesInAName",
                     {u"Имя\tс табуляцией  и   пробелами станет чемпионом на Гран-при Юга, "
                      u"если займёт 3-е место или выше",
                      u"<b>Жирный</b> &amp; Ко не может решить исход на Гран-при Юга"},
                     260},
        // The narrowest width is the widest word's, each word (up to its
        // spaces) on a line of its own, broken further at hyphens.
        SentenceCase{
            "RepeatedWordsAndHyphens",
            {u"Анна-Мария Ли-Сун не может решить исход на Гран-при Запада-Востока",
             u"Ли-Сун станет чемпионом на Гран-при Запада-Востока, если займёт 12-е "
             u"место или выше",
             u"Ли-Сун  двумя   пробелами не может решить исход на Гран-при Запада-Востока"},
            120},
        SentenceCase{"WidestWordAtTheEnd",
                     {u"Ли не может решить исход на Гран-при Широчайшегонаименования",
                      u"Ли не может решить исход на Гран-при Юга"},
                     0},
        SentenceCase{"SoftHyphenAndSpaceFirst",
                     {u" Пробел первым не может решить исход",
                      u"Мягкий\u00adперенос\u00adв\u00adимени не может решить исход"},
                     90},
        // Lines measured by their characters' advances, wide and narrow:
        // a last glyph reaching past its advance, Latin and digits among
        // Cyrillic, punctuation beyond Latin-1, a no-break space, and a
        // line that ends in spaces (laid out whole instead).
        SentenceCase{"PunctuationLatinAndDigits",
                     {u"Jean-Luc «Быстрый» № 7 — не может решить исход на Гран-при Юга…",
                      u"Ёлкин\u00a0Пётр станет чемпионом на Гран-при Запада, если займёт 3-е "
                      u"место или выше",
                      u"Тимур Калинов не может решить исход на Гран-при Запада"},
                     0},
        SentenceCase{"PunctuationLatinAndDigitsWrapped",
                     {u"Jean-Luc «Быстрый» № 7 — не может решить исход на Гран-при Юга…",
                      u"Тимур Калинов не может решить исход на Гран-при Запада"},
                     200},
        SentenceCase{"SpacesAtTheEnd",
                     {u"Пилот с пробелами в конце   ", u"Тимур Калинов не может решить исход"},
                     0},
        SentenceCase{"Nothing", {}, 100}),
    [](const ::testing::TestParamInfo<SentenceCase>& param) { return param.param.what; });

// Texts measured by their characters' advances measure as laid out, in
// both of the window's fonts: names of every kind, numbers, punctuation.
TEST(GlyphAdvances, AddUpToWhatTheLayoutMeasures)
{
    // Mixes Cyrillic, Latin, Greek, digits, punctuation and a no-break space, so that random texts
    // put side by side letters that seldom meet in names.
    const QString alphabet = QStringLiteral(
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
        "abcdefghijklmnopqrstuvwxyzAVTWY0123456789 .,;:!?-()/«»—–№…'\"\u00a0"
        "αβγΩЂЉЊЋЏђљњћџÄÖÜßéèç");
    // A fixed seed makes a failure repeatable. The engine's sequence is laid down by the standard
    // while the distributions' results are not, hence the plain `%` below.
    std::mt19937 random(2026);
    // 400 texts in either weight, 800 in all.
    for (const bool bold : {false, true}) {
        outlook::GlyphAdvances glyphs(ui::sansSerif(bold));
        const QFontMetricsF metrics(ui::sansSerif(bold));
        for (int n = 0; n < 400; ++n) {
            QString text;
            // From 1 to 40 characters; an empty text does not occur.
            const int length = 1 + static_cast<int>(random() % 40);
            for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
            // No value would mean the text was handed over to the layout. The alphabet holds
            // nothing that calls for that, so a missing value is a failure here.
            const std::optional<qreal> added = glyphs.advance(text);
            ASSERT_TRUE(added.has_value()) << text.toStdString();
            // Compared exactly, without a tolerance: a sum off by a fraction could break a line
            // elsewhere than the layout does.
            EXPECT_EQ(*added, metrics.horizontalAdvance(text)) << text.toStdString();
        }
    }
}

// What is not drawn glyph by glyph is left to the layout.
TEST(GlyphAdvances, LeaveToTheLayoutWhatTheyCannotAddUp)
{
    outlook::GlyphAdvances glyphs(ui::sansSerif(true));
    // In turn a tab, whose width depends on where it stands; a combining accent, drawn over its
    // letter; a soft hyphen; right-to-left text; and a line separator. For none of them is the
    // width a plain sum of characters.
    for (const char16_t* text : {u"Имя\tс табуляцией", u"е\u0301лка", u"Мягкий\u00adперенос",
                                 u"שלום", u"Строка\u2028вторая"})
        EXPECT_FALSE(glyphs.advance(QString::fromUtf16(text)).has_value())
            << QString::fromUtf16(text).toStdString();
    QFont shaped = ui::sansSerif(true);
    // With the default strategy even plain letters are refused: adding up is tied to the font set
    // up as ui::sansSerif() does it, not just to the characters.
    shaped.setStyleStrategy(QFont::PreferDefault);
    EXPECT_FALSE(outlook::GlyphAdvances(shaped).advance(u"Егор").has_value());
}

// A scroll bar drawn a band at a time is the toolkit's, pixel for pixel,
// across its bands' edges, wherever its handle stands.
struct BarCase {
    const char* what;
    Qt::Orientation orientation;
    // The bar's extent along its orientation; the other side comes from its size hint.
    int length;
    // Where the handle stands, within the range of 0 to 16 set in the test.
    int value;
};

void PrintTo(const BarCase& c, std::ostream* os)
{
    *os << c.what;
}

class BandedBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(BandedBar, IsTheToolkitsScrollBarPixelForPixel)
{
    const BarCase& c = GetParam();
    QImage drawn[2];
    // Draws the banded bar first and the toolkit's second, through the same steps, so the class is
    // the one difference between the pictures.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<QScrollBar> bar(i == 0 ? new outlook::BandedScrollBar(c.orientation)
                                               : new QScrollBar(c.orientation));
        bar->setRange(0, 16);
        // A page of 14 beside a range of 16 makes the handle 14 / 30 of its groove, a little under
        // half, so it is long enough to cross from one band into another on the tall bars.
        bar->setPageStep(14);
        bar->setValue(c.value);
        const int thickness = bar->sizeHint().width();
        // The thickness is the size hint's width for a vertical bar and its height for a
        // horizontal one.
        bar->resize(c.orientation == Qt::Vertical ? QSize(thickness, c.length)
                                                  : QSize(c.length, bar->sizeHint().height()));
        drawn[i] = bar->grab().toImage();
    }
    EXPECT_EQ(drawn[0].size(), drawn[1].size());
    EXPECT_TRUE(drawn[0] == drawn[1]) << "the bars differ in their pixels";
}

// The lengths put the bar's end inside a band, and exactly at the edge of the fourth. The values
// 0, 8 and 16 place the handle at the start, in the middle and at the end of its range.
INSTANTIATE_TEST_SUITE_P(
    Bars, BandedBar,
    ::testing::Values(BarCase{"ShorterThanABand", Qt::Vertical, 30, 0},
                      BarCase{"TallAtTheTop", Qt::Vertical, 239, 0},
                      BarCase{"TallInTheMiddle", Qt::Vertical, 239, 8},
                      BarCase{"TallAtTheEnd", Qt::Vertical, 241, 16},
                      BarCase{"ExactBands", Qt::Vertical, 4 * outlook::BandedScrollBar::kBand, 5},
                      // Drawn whole, as any bar.
                      BarCase{"Horizontal", Qt::Horizontal, 300, 3}),
    [](const ::testing::TestParamInfo<BarCase>& param) { return param.param.what; });

// Accessibility tools read each sentence on its own, where it stands on
// screen, as well as the whole text.
TEST_F(OutlookTest, EachSentenceIsReadableWhereItStands)
{
    openSample("2003.txt");
    pressCtrlR();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    outlook::SentenceList* list = probe(*window()).newSentences();
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect(), QRect(list->mapToGlobal(QPoint(0, 0)), list->size()));
    // At least two, or the checks on order and on hitting the right sentence would have nothing to
    // tell apart.
    ASSERT_GE(list->sentences().size(), 2);
    // Makes it valid to use the child's number as the sentence's index below.
    ASSERT_EQ(whole->childCount(), list->sentences().size());
    for (int i = 0; i < whole->childCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "sentence " << i);
        QAccessibleInterface* sentence = whole->child(i);
        ASSERT_NE(sentence, nullptr);
        EXPECT_EQ(sentence->role(), QAccessible::StaticText);
        EXPECT_EQ(sentence->text(QAccessible::Name), list->sentences()[i]);
        EXPECT_EQ(sentence->parent(), whole);
        // child() and indexOfChild() must undo each other, or a reader stepping from one sentence
        // to the next would lose its place.
        EXPECT_EQ(whole->indexOfChild(sentence), i);
        const QRect stands = list->sentenceRect(i);
        // sentenceRect() is relative to the list, so its corner is mapped to the screen, as for
        // the table's cells.
        EXPECT_EQ(sentence->rect(), QRect(list->mapToGlobal(stands.topLeft()), stands.size()));
        EXPECT_TRUE(whole->rect().contains(sentence->rect()));
        // The way back from a point to a sentence, in screen coordinates; the centre keeps clear
        // of the neighbours' edges.
        EXPECT_EQ(whole->childAt(sentence->rect().center().x(), sentence->rect().center().y()),
                  sentence);
    }
}

// --- Look --------------------------------------------------------------------

// The 2003 sample as the README shows it. With VARNEK_OUTLOOK_PICTURES set
// to a folder, the window is saved there as outlook.png.
TEST_F(OutlookTest, Sample2003PictureShowsEveryColumnWholeWithinTheScreen)
{
    openSample("2003.txt");
    pressCtrlR();
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    // The available geometry leaves out what the desktop keeps for itself, and the frame's
    // includes the title bar, so the whole window has to fit the usable part.
    const QRect screen = window()->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window()->frameGeometry())) << "the window stays within the screen";
    for (const outlook::OutlookTable* table :
         {probe(*window()).newTable(), probe(*window()).oldTable()}) {
        // Measured in the table's own font; in another the widths would not be comparable.
        const QFontMetrics metrics(table->font());
        for (int c = 0; c < table->columnCount(); ++c) {
            // Starts from 0 and takes in the cells alone; the headings are not part of this check.
            int widest = 0;
            for (int r = 0; r < table->rowCount(); ++r)
                widest = std::max(widest, metrics.horizontalAdvance(table->text(r, c)));
            // A lower bound, since a column also needs room around its text.
            EXPECT_GE(table->columnWidth(c), widest) << "column " << c << " cut";
        }
        // With no horizontal scroll bar to help, columns wider than the viewport would be out of
        // reach.
        EXPECT_GE(table->viewport()->width(), table->contentWidth())
            << "every column shows without scrolling sideways";
        // The board's colours: the name column as the board's names.
        EXPECT_EQ(table->background(0, 1), table == probe(*window()).newTable()
                                               ? QColor(192, 255, 192)
                                               : QColor(192, 255, 255));
    }
    // Empty when the variable is not set, and then no picture is written; the checks above run
    // either way.
    const QString folder = qEnvironmentVariable("VARNEK_OUTLOOK_PICTURES");
    if (!folder.isEmpty()) {
        const QString file = QDir(folder).filePath(QStringLiteral("outlook.png"));
        // Saving is checked as well: save() returns false when the folder is missing or cannot be
        // written to.
        EXPECT_TRUE(window()->grab().save(file)) << file.toStdString();
    }
}

}  // namespace
