// The season chart: opening it from the standings window (menu, Ctrl+G,
// double click), what it draws and says on hover, the legend and the
// system switch, following the board, saving a picture, and a layout that
// keeps texts, legend and lines apart for every kind of season.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "report/season_series.h"
#include "support/editor_probe.h"
#include "support/in_editor.h"
#include "support/sample_file.h"
#include "ui/chart/chart_rules.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/chart_window_probe.h"
#include "ui/chart/season_chart.h"
#include "ui/editor/results_editor.h"
#include "ui_standings_fixture.h"

namespace {

using chart::ChartWindow;
using chart::SeasonChart;
using season::Int;
using season::Season;

// The legend the chart should show: the board's order for that system.
QStringList expectedLegend(const Season& s, bool pilots, bool newSystem)
{
    // The order arrays map a rank to an entry number, both counted from 1.
    const auto& order = pilots ? (newSystem ? s.pil_order_new : s.pil_order_old)
                               : (newSystem ? s.com_order_new : s.com_order_old);
    // Totals are indexed by entry and not by rank, which is why the loop goes through order first.
    const auto& totals =
        pilots ? (newSystem ? s.pil_new : s.pil_old) : (newSystem ? s.com_new : s.com_old);
    const int count = pilots ? s.pil_count : s.com_count;
    QStringList out;
    // Entries ranked past the coloured lines get no row: thirty pilots give ten rows, five pilots
    // give five.
    for (int i = 1; i <= std::min(count, chart::kColouredLines); ++i) {
        const int entry = order[i];
        out << chart::legendCaption(i, pilots ? s.pil_name[entry] : s.com_name[entry],
                                    totals[entry]);
    }
    return out;
}

QStringList legendTexts(const SeasonChart& c)
{
    QStringList out;
    for (const SeasonChart::LegendRow& row : c.legendRows()) out << row.text;
    return out;
}

// What a tooltip shows, as plain text.
QString shownText(const QString& toolTip)
{
    // The tooltip is kept as HTML. Turning it back into plain text shows what the user reads, so a
    // name with tags in it can be compared as typed.
    return QTextDocumentFragment::fromHtml(toolTip).toPlainText();
}

// The members are public because the lambdas of the follow cases, which stand outside the class,
// call inEditor on the fixture.
class ChartTest : public StandingsWindowTest {
public:
    void TearDown() override
    {
        // The tooltip is a window of its own; it goes when hidden.
        QToolTip::hideText();
        // Objects waiting for a deferred delete go now, while the season and the platform they may
        // refer to still exist; the base class tears down after that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StandingsWindowTest::TearDown();
    }

    // Opens a sample file instead of a season built in code. It uses EXPECT throughout, because
    // ASSERT cannot be used in a function that returns a value.
    StandingsWindow& openSample(const char* name)
    {
        QFile file(sampleFile(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The sample is copied into the test's own folder, so whatever a test saves there leaves
        // the original alone. The copy must exist before the window starts.
        dir_.writeBytes(season::kDefaultSuffix, file.readAll());
        form_ = std::make_unique<StandingsWindow>(live_, platform_);
        EXPECT_TRUE(form_->start(QString()));
        return *form_;
    }

    // Null until the chart is opened for the first time, and still valid after it is closed.
    ChartWindow* window() const { return probe(*form_).chartWindow(); }
    // Null as long as there is no window; tests assert on window() before they use the chart.
    SeasonChart* chart() const { return window() ? chart::probe(*window()).chart() : nullptr; }

    // Right press on a name of the board, then a click on the chart item.
    void openFromMenu()
    {
        // Row 1 is the first name on the board, that is the leader; the rows count from 1 as ranks
        // do.
        pressCell(probe(*form_).Label_names_new()[1], Qt::RightButton, QPoint(30, 7));
        chooseInMenu(*form_, probe(*form_).mnu_chart());
        ASSERT_NE(window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }

    // Does not check that a chart appeared; that is left to the tests.
    void pressCtrlG()
    {
        // A shortcut works in the active window, so the standings window is brought forward first,
        // even when the chart was in front.
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), Qt::Key_G, Qt::ControlModifier);
    }

    // The leading colons reach the free function; without them the name would mean this member.
    void inEditor(const std::function<void(ResultsEditor&)>& body) { ::inEditor(*form_, body); }
};

// --- Opening ---------------------------------------------------------------

TEST_F(ChartTest, OpensFromTheMenuAsAModelessResizableWindowOfItsOwn)
{
    open(namedSixPilots());
    EXPECT_EQ(window(), nullptr) << "made on first use only";
    const QList<QAction*> items = probe(*form_).popupMenu()->actions();
    // After the table's commands, set apart; the outlook follows it.
    const qsizetype at = items.indexOf(probe(*form_).mnu_chart());
    // Also stops the test when the item is not in the menu at all, since indexOf then gives -1,
    // before the line below looks at its neighbour.
    ASSERT_GE(at, 1);
    EXPECT_TRUE(items[at - 1]->isSeparator());
    // Second from the end: exactly one item comes after the chart's.
    EXPECT_EQ(at, items.size() - 2);
    EXPECT_EQ(probe(*form_).mnu_chart()->text(), QStringLiteral("График сезона…"));
    EXPECT_EQ(probe(*form_).mnu_chart()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    openFromMenu();
    ChartWindow* w = window();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("График сезона 2003 г."));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A window of fixed size has equal minimum and maximum widths.
    EXPECT_LT(w->minimumWidth(), w->maximumWidth()) << "resizable";
    EXPECT_GE(w->minimumWidth(), 500);
    EXPECT_GE(w->minimumHeight(), 350);
    EXPECT_TRUE(chart::probe(*w).newSystem()->isChecked()) << "new system by default";
    EXPECT_EQ(chart::probe(*w).newSystem()->text(), QStringLiteral("По новой системе"));
    EXPECT_EQ(chart::probe(*w).oldSystem()->text(), QStringLiteral("По старой системе"));
    EXPECT_EQ(chart::probe(*w).save()->text(), QStringLiteral("Сохранить изображение…"));
    EXPECT_EQ(legendTexts(*chart()), expectedLegend(live_, true, true));
    EXPECT_EQ(chart()->series().stages, 3);

    // The standings window still takes input while the chart is open.
    QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);
    EXPECT_EQ(live_.board_mode, season::BoardMode::Teams);
}

TEST_F(ChartTest, CtrlGOpensItAndOpeningAgainBringsBackTheSameWindow)
{
    open(namedSixPilots());
    pressCtrlG();
    ChartWindow* first = window();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    // Activation is checked as well as exposure: the user should be able to press Escape in the
    // chart at once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));

    // Back on the standings window, Ctrl+G raises the open chart.
    pressCtrlG();
    EXPECT_EQ(window(), first);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));

    // Closed and opened again from the menu: the same window.
    first->close();
    // Closing only hides the window. The object stays, so the pointer taken at the start can be
    // compared below.
    EXPECT_FALSE(first->isVisible());
    openFromMenu();
    EXPECT_EQ(window(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(ChartTest, OpensOnASeasonWithNoStagesShowingEveryoneAtTheStart)
{
    open(smallSeason(0, 2, 3));
    pressCtrlG();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(chart()->series().stages, 0);
    // With all totals at zero the entry with the higher number ranks first, hence pilots 3, 2, 1.
    EXPECT_EQ(legendTexts(*chart()),
              (QStringList{QStringLiteral("1. Пилот 3 — 0"), QStringLiteral("2. Пилот 2 — 0"),
                           QStringLiteral("3. Пилот 1 — 0")}));
    // Pilot 1's start is asked for, but the text that comes back is pilot 3's, because all three
    // share this point.
    const QPointF start = chart()->pointAt(1, 0);
    EXPECT_EQ(start.y(), chart()->plotRect().bottom());
    // All start on one point; the leader's line, drawn last, answers.
    EXPECT_EQ(chart()->textAt(start.toPoint()),
              QStringLiteral("Пилот 3\nДо первого этапа\nОчки: 0\nМесто: 1"));
}

// One double click on the board: which table is shown, which of its two columns is used, and the
// row.
struct DoubleClickCase {
    const char* what;
    bool teams;
    bool newColumn;
    // The rank on the board, counted from 1, not the number of the entry standing there.
    int row;
};

void PrintTo(const DoubleClickCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartDoubleClick : public ChartTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(ChartDoubleClick, OnABoardNameOpensTheChartHighlightingThatEntry)
{
    const DoubleClickCase& c = GetParam();
    open(namedSixPilots());
    // The board starts with pilots, so the teams must be chosen before a cell is picked.
    if (c.teams) QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);
    const BoardCellProbe name =
        (c.newColumn ? probe(*form_).Label_names_new() : probe(*form_).Label_names_old())[c.row];
    doubleClickCell(name, Qt::LeftButton, QPoint(30, 7));
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_FALSE(probe(*form_).popupMenu()->isVisible()) << "a left double click opens no menu";
    const auto& order = c.teams ? (c.newColumn ? live_.com_order_new : live_.com_order_old)
                                : (c.newColumn ? live_.pil_order_new : live_.pil_order_old);
    // The row is translated through the order of the column that was clicked. Taking the other
    // system's order would highlight somebody else wherever the two differ.
    EXPECT_EQ(chart()->highlighted(), order[c.row]);
    EXPECT_EQ(chart()->series().pilots, !c.teams);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChartDoubleClick,
    ::testing::Values(DoubleClickCase{"LeaderInTheNewColumn", false, true, 1},
                      // Rows 4 and 5 are ranked the other way round by the old system.
                      DoubleClickCase{"FifthInTheOldColumn", false, false, 5},
                      DoubleClickCase{"SecondTeamInTheNewColumn", true, true, 2}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& param) { return param.param.what; });

// --- Closing, keys and placing ---------------------------------------------------

struct CloseCase {
    const char* what;
    std::function<void(ChartWindow&)> close;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartClose : public ChartTest, public ::testing::WithParamInterface<CloseCase> {};

// Without a window manager the window has no frame to close it by: its
// own button and Escape do it. A double click's highlight goes with it,
// so Ctrl+G opens the chart again without one.
TEST_P(ChartClose, ClosesTheChartAndCtrlGOpensItAgainWithoutTheHighlight)
{
    open(namedSixPilots());
    const int leader = live_.pil_order_new[1];
    // The chart is opened by a double click and not from the menu, so that there is a highlight to
    // lose.
    doubleClickCell(probe(*form_).Label_names_new()[1], Qt::LeftButton, QPoint(30, 7));
    ASSERT_NE(window(), nullptr);
    // Some of the cases press keys, which need the chart to be the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    ASSERT_EQ(chart()->highlighted(), leader);
    EXPECT_EQ(chart::probe(*window()).closeButton()->text(), QStringLiteral("Закрыть"));

    GetParam().close(*window());
    EXPECT_FALSE(window()->isVisible());
    // An Enter meant for the close button but taken by the save button would have asked for a file
    // name.
    EXPECT_TRUE(platform_.fileDialogs.empty()) << "no other button was pressed";

    pressCtrlG();
    ASSERT_TRUE(window()->isVisible());
    // Entries count from 1, so 0 means that no line is highlighted.
    EXPECT_EQ(chart()->highlighted(), 0);
    // Every legend row is looked at too: highlighted() could be 0 while the colours were still
    // those of the dimmed state.
    for (const SeasonChart::LegendRow& row : chart()->legendRows())
        EXPECT_NE(row.colour.alpha(), 60) << "nothing dimmed";
    // A new double click highlights again.
    doubleClickCell(probe(*form_).Label_names_new()[2], Qt::LeftButton, QPoint(30, 7));
    // The chart is still open here, so this also shows that a double click moves the highlight in
    // an open window.
    EXPECT_EQ(chart()->highlighted(), live_.pil_order_new[2]);
}

// Escape is tried on the chart and on a radio button because the key first goes to the focused
// widget, and the window has to get it from there in both cases.
INSTANTIATE_TEST_SUITE_P(
    Ways, ChartClose,
    ::testing::Values(CloseCase{"CloseButtonClicked",
                                [](ChartWindow& w) {
                                    QTest::mouseClick(chart::probe(w).closeButton(),
                                                      Qt::LeftButton);
                                }},
                      CloseCase{"EscapeOnTheChart",
                                [](ChartWindow& w) {
                                    QTest::keyClick(chart::probe(w).chart(), Qt::Key_Escape);
                                }},
                      CloseCase{"EscapeOnTheSystemSwitch",
                                [](ChartWindow& w) {
                                    chart::probe(w).oldSystem()->setFocus(Qt::TabFocusReason);
                                    QTest::keyClick(chart::probe(w).oldSystem(), Qt::Key_Escape);
                                }},
                      CloseCase{"ReturnOnTheFocusedCloseButton",
                                [](ChartWindow& w) {
                                    chart::probe(w).closeButton()->setFocus(Qt::TabFocusReason);
                                    QTest::keyClick(chart::probe(w).closeButton(), Qt::Key_Return);
                                }},
                      CloseCase{"KeypadEnterOnTheFocusedCloseButton",
                                [](ChartWindow& w) {
                                    chart::probe(w).closeButton()->setFocus(Qt::TabFocusReason);
                                    // The keypad's Enter is a key code of its own with its own
                                    // modifier, separate from Return, so handling one does not
                                    // cover the other.
                                    QTest::keyClick(chart::probe(w).closeButton(), Qt::Key_Enter,
                                                    Qt::KeypadModifier);
                                }},
                      CloseCase{"WindowManagersClose", [](ChartWindow& w) { w.close(); }}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return param.param.what; });

// A button of the chart window and the key to press on it.
struct EnterCase {
    const char* what;
    // Finds the button in a given window, as no window exists yet when the list of cases is built.
    std::function<QAbstractButton*(ChartWindow&)> button;
    Qt::Key key;
};

void PrintTo(const EnterCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartEnterOnButton : public ChartTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(ChartEnterOnButton, PressesTheFocusedButtonOnce)
{
    const EnterCase& c = GetParam();
    open(namedSixPilots());
    openFromMenu();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QAbstractButton* button = c.button(*window());
    int pressed = 0;
    // Counts clicked signals: a key handled both by the button and by the window would press it
    // twice and give 2.
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++pressed; });
    // Queued in every case, though only the save cases use it. The empty path is how the scripted
    // platform answers for a user who cancels.
    platform_.fileNames.push_back({QString(), QString()});  // the save asks; cancel it
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(pressed, 1);
    // Besides the count, the effect is checked: the save asks once and leaves the window open, the
    // switch changes the system, the close button hides the window.
    if (button == chart::probe(*window()).save()) {
        EXPECT_EQ(platform_.fileDialogs.size(), 1u);
        EXPECT_TRUE(window()->isVisible());
    } else if (button == chart::probe(*window()).oldSystem()) {
        EXPECT_FALSE(chart()->newSystem());
    } else if (button == chart::probe(*window()).closeButton()) {
        EXPECT_FALSE(window()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ChartEnterOnButton,
    ::testing::Values(
        EnterCase{"SaveWithReturn",
                  [](ChartWindow& w) -> QAbstractButton* { return chart::probe(w).save(); },
                  Qt::Key_Return},
        EnterCase{"SaveWithKeypadEnter",
                  [](ChartWindow& w) -> QAbstractButton* { return chart::probe(w).save(); },
                  Qt::Key_Enter},
        EnterCase{"CloseWithReturn",
                  [](ChartWindow& w) -> QAbstractButton* { return chart::probe(w).closeButton(); },
                  Qt::Key_Return},
        EnterCase{"OldSystemWithReturn",
                  [](ChartWindow& w) -> QAbstractButton* { return chart::probe(w).oldSystem(); },
                  Qt::Key_Return}),
    [](const ::testing::TestParamInfo<EnterCase>& param) { return param.param.what; });

// A frame's outer rectangle; without a window manager, the window itself.
QRect outerFrame(const QWidget* w)
{
    return w->frameGeometry();
}

// Uses a bare widget as opener, small and in the corner, so that the free room does not depend on
// the size of the standings window.
TEST(ChartWindowPlacement, OpensBesideASmallParentWhereTheScreenHasRoom)
{
    // Declared before the opener so that it is destroyed after it, and therefore after the chart
    // window that holds on to it.
    ScriptedPlatform platform;
    QWidget opener;
    opener.setGeometry(0, 0, 200, 300);
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
    // Not deleted here: the opener is its parent and destroys it at the end of the test.
    auto* w = new ChartWindow(platform, &opener);
    w->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QRect screen = opener.screen()->availableGeometry();
    // QRect::right() is the last column inside the rectangle. For an opener without a frame, 200
    // wide at x 0, it is 199, so the chart begins at 200 and the two windows touch without
    // overlapping.
    EXPECT_EQ(outerFrame(w).left(), outerFrame(&opener).right() + 1);
    EXPECT_EQ(outerFrame(w).top(), outerFrame(&opener).top());
    EXPECT_FALSE(outerFrame(w).intersects(outerFrame(&opener)));
    EXPECT_TRUE(screen.contains(outerFrame(w)));

    // Moved by the user, closed and opened again: where it was left.
    w->move(w->pos() + QPoint(0, 10));
    // The position is read back after the move instead of being calculated, so the test compares
    // with where the window really ended up.
    const QPoint left = w->pos();
    w->close();
    w->open();
    // Placing beside the opener happens on the first opening only; repeating it would undo the
    // user's move.
    EXPECT_EQ(w->pos(), left);
}

TEST_F(ChartTest, OpensWithinTheScreenBesideTheStandingsWindowOrOverItWhereNoRoom)
{
    open(namedSixPilots());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    pressCtrlG();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    const QRect screen = form_->screen()->availableGeometry();
    const QRect opener = outerFrame(form_.get());
    const QRect placed = outerFrame(window());
    EXPECT_TRUE(screen.contains(placed));
    // The thickness of the frame on each side, from the difference between the outer rectangle and
    // the area inside it. All four are zero without a window manager.
    const QMargins frame(window()->geometry().left() - placed.left(),
                         window()->geometry().top() - placed.top(),
                         placed.right() - window()->geometry().right(),
                         placed.bottom() - window()->geometry().bottom());
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The size hint and the minimum size leave the frame out, while the placement rule works on
    // outer rectangles, so the frame is added to both sizes.
    EXPECT_EQ(placed, chart::chartPlacement(opener, window()->sizeHint() + frameSize,
                                            window()->minimumSize() + frameSize, screen));
    // Room on either side is enough, and it is measured against the minimum width, since the chart
    // may be narrowed to fit. With 480 pixels free on both sides and a minimum of at least 500
    // there is no room.
    const bool roomBeside = screen.right() - opener.right() >= window()->minimumWidth() ||
                            opener.left() - screen.left() >= window()->minimumWidth();
    // The chart covers the opener exactly when neither side has room.
    EXPECT_EQ(placed.intersects(opener), !roomBeside);
}

// --- What it shows -----------------------------------------------------------

TEST_F(ChartTest, SystemSwitchShowsTheOldSystemsTotalsAndOrder)
{
    open(namedSixPilots());
    openFromMenu();
    QTest::mouseClick(chart::probe(*window()).oldSystem(), Qt::LeftButton);
    EXPECT_FALSE(chart()->newSystem());
    EXPECT_EQ(legendTexts(*chart()), expectedLegend(live_, true, false));
    // Pilot 3 leads on 19 old-system points after stage 3.
    EXPECT_EQ(legendTexts(*chart()).front(), QStringLiteral("1. Пилот 3 — 19"));
    // The arguments are the entry and then the stage: pilot 3 after stage 3. Stage 0 is the common
    // start before the first one.
    const QPointF top = chart()->pointAt(3, 3);
    const QPointF start = chart()->pointAt(3, 0);
    EXPECT_EQ(start.y(), chart()->plotRect().bottom()) << "every line starts at zero";
    // Widget coordinates grow downwards, so the larger total has the smaller y.
    EXPECT_LT(top.y(), chart()->pointAt(4, 3).y()) << "19 above pilot 4's 14";

    QTest::mouseClick(chart::probe(*window()).newSystem(), Qt::LeftButton);
    EXPECT_TRUE(chart()->newSystem());
    // Switching back restores the new system's legend, with its own total for the same leader.
    EXPECT_EQ(legendTexts(*chart()).front(), QStringLiteral("1. Пилот 3 — 23"));
}

// One point of pilot 3's line and the text expected there.
struct HoverCase {
    const char* what;
    const char16_t* name;  // pilot 3's name
    // Stage 0 stands for the start, before any stage has been held.
    int stage;
    const char16_t* text;
    // Comes last and has a default, so the cases for the new system can leave it out.
    bool newSystem = true;
};

void PrintTo(const HoverCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartHover : public ChartTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(ChartHover, NamesTheEntryStagePointsAndPositionAsTyped)
{
    const HoverCase& c = GetParam();
    Season s = namedSixPilots();
    // Renamed before the season is opened, so the name travels the whole way from the season to
    // the tooltip.
    s.pil_name[3] = QString::fromUtf16(c.name);
    open(s);
    openFromMenu();
    if (!c.newSystem) QTest::mouseClick(chart::probe(*window()).oldSystem(), Qt::LeftButton);
    ASSERT_EQ(chart()->newSystem(), c.newSystem);
    // Pilot 3 leads after stage 3 in both systems, so his line is drawn
    // over the others.
    const QPoint at = chart()->pointAt(3, c.stage).toPoint();
    QTest::mouseMove(chart(), at);
    ASSERT_TRUE(QToolTip::isVisible());
    // The same text is checked in two places: the tooltip, which is HTML and is read back as plain
    // text, and textAt, which gives plain text directly.
    EXPECT_EQ(shownText(QToolTip::text()), QString::fromUtf16(c.text));
    EXPECT_EQ(chart()->textAt(at), QString::fromUtf16(c.text));
}

// The numbers of the two systems hang together: pilot 3 goes from 15 to 23 in the new system and
// from 13 to 19 in the old one, gaining 8 and 6 at stage 3.
INSTANTIATE_TEST_SUITE_P(
    Points, ChartHover,
    ::testing::Values(
        HoverCase{"SecondAfterStageTwo", u"Пилот 3", 2,
                  u"Пилот 3\nЭтап 2: Гран-при Приморья\nОчки: 15\nМесто: 2"},
        HoverCase{"MarkupInTheNameShownLiterally", u"<b>Заря</b> & <i>Ко</i>", 3,
                  u"<b>Заря</b> & <i>Ко</i>\nЭтап 3: Гран-при Долины\nОчки: 23\nМесто: 1"},
        // Everyone starts at zero; pilot 3 of six stands fourth by number.
        HoverCase{"CommonStart", u"Пилот 3", 0, u"Пилот 3\nДо первого этапа\nОчки: 0\nМесто: 4"},
        // By hand, 10-6-4-3-2-1 with four classified at stage 2: 3 + 10
        // points, ahead of pilot 2's 6 + 6 (the new system has him
        // second on 15, behind pilot 2's 16).
        HoverCase{"OldSystemSecondAfterStageTwoIsFirstOnThirteen", u"Пилот 3", 2,
                  u"Пилот 3\nЭтап 2: Гран-при Приморья\nОчки: 13\nМесто: 1", false},
        HoverCase{"OldSystemAfterStageThree", u"Пилот 3", 3,
                  u"Пилот 3\nЭтап 3: Гран-при Долины\nОчки: 19\nМесто: 1", false}),
    [](const ::testing::TestParamInfo<HoverCase>& param) { return param.param.what; });

TEST_F(ChartTest, MovingAwayFromTheLinesHidesTheText)
{
    open(namedSixPilots());
    openFromMenu();
    QTest::mouseMove(chart(), chart()->pointAt(3, 3).toPoint());
    // The text has to be there first, or the check that it goes away would pass without proving
    // anything.
    ASSERT_TRUE(QToolTip::isVisible());
    // The plot's upper left corner is empty: nobody has many points early.
    const QPoint empty = chart()->plotRect().topLeft().toPoint() + QPoint(30, 20);
    EXPECT_TRUE(chart()->textAt(empty).isEmpty());
    QTest::mouseMove(chart(), empty);
    // Qt hides a tooltip after a short delay, so the test waits up to two seconds instead of
    // looking at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(ChartTest, LegendClickHighlightsALineAndASecondClickEndsIt)
{
    open(namedSixPilots());
    openFromMenu();
    SeasonChart* c = chart();
    ASSERT_GE(c->legendRows().size(), 3u);
    // Asks the chart for its rows on each call, because a click may lay the legend out anew and
    // leave earlier rectangles out of date.
    const auto rowCentre = [&](int i) { return c->legendRows()[i].rect.center().toPoint(); };
    const int second = c->legendRows()[1].entry;
    const int third = c->legendRows()[2].entry;
    // The leader's point after stage 3, the last one shown, where his line ends. Its pixel tells
    // whether the line has its full colour.
    const QPoint leaderEnd = c->pointAt(c->legendRows()[0].entry, 3).toPoint();
    const QColor leaderColour = chart::lineColour(1);
    // The reading before any click proves that the chosen pixel really lies on the leader's line;
    // the two later ones are measured against it.
    EXPECT_EQ(c->grab().toImage().pixelColor(leaderEnd), leaderColour);

    QTest::mouseClick(c, Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(c->highlighted(), second);
    // The leader's line is dimmed now: its end is no longer its full colour.
    EXPECT_NE(c->grab().toImage().pixelColor(leaderEnd), leaderColour);

    QTest::mouseClick(c, Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(c->highlighted(), third) << "another row moves the highlight";
    // The same row as the click before, which switches the highlight off instead of setting it
    // again.
    QTest::mouseClick(c, Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(c->highlighted(), 0);
    EXPECT_EQ(c->grab().toImage().pixelColor(leaderEnd), leaderColour);
}

TEST_F(ChartTest, AnEntryBeyondTheFirstTenIsHighlightedWithARowOfItsOwn)
{
    openSample("2003.txt");
    const int last = live_.pil_order_new[live_.pil_count];
    // The last row of the board holds the entry ranked last, which in this sample lies beyond the
    // ten coloured lines.
    doubleClickCell(probe(*form_).Label_names_new()[live_.pil_count], Qt::LeftButton,
                    QPoint(30, 7));
    ASSERT_NE(window(), nullptr);
    // Ten coloured rows and one for the highlighted entry, eleven in all.
    ASSERT_EQ(chart()->legendRows().size(), size_t(chart::kColouredLines + 1));
    const SeasonChart::LegendRow& extra = chart()->legendRows().back();
    EXPECT_EQ(extra.entry, last);
    // The extra row carries the entry's true rank, the number of pilots, and not 11 for its place
    // in the legend.
    EXPECT_EQ(extra.text,
              chart::legendCaption(live_.pil_count, live_.pil_name[last], live_.pil_new[last]));
    EXPECT_NE(extra.colour, chart::otherLinesColour()) << "no longer one of the grey";
    // The centre is taken before the click is sent; the click removes the row, so the reference
    // must not be used after it.
    QTest::mouseClick(chart(), Qt::LeftButton, {}, extra.rect.center().toPoint());
    EXPECT_EQ(chart()->highlighted(), 0);
    EXPECT_EQ(chart()->legendRows().size(), size_t(chart::kColouredLines));
}

// --- Following the standings window ------------------------------------------

struct FollowCase {
    const char* what;
    // Gets the fixture for opening the editor, the window to act on, and the platform for
    // scripting answers to its questions.
    std::function<void(ChartTest&, StandingsWindow&, ScriptedPlatform&)> act;
};

void PrintTo(const FollowCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartFollows : public ChartTest, public ::testing::WithParamInterface<FollowCase> {
protected:
    void run(StandingsWindow& form) { GetParam().act(*this, form, platform_); }
};

TEST_P(ChartFollows, TheStandingsWindowAtOnce)
{
    open(namedSixPilots());
    openFromMenu();
    run(*form_);
    // Read after the change, since one of the cases switches the board to teams.
    const bool pilots = live_.board_mode == season::BoardMode::Pilots;
    // The chart covers the stages up to the one shown on the board, not the whole calendar: after
    // the arrow key moves from stage 3 to stage 2 it has two.
    EXPECT_EQ(chart()->series().stages, live_.posle_etapa);
    EXPECT_EQ(chart()->series().pilots, pilots);
    EXPECT_EQ(legendTexts(*chart()), expectedLegend(live_, pilots, true));
    // The old system is looked at as well, so a change that reached only the system on show would
    // be noticed.
    QTest::mouseClick(chart::probe(*window()).oldSystem(), Qt::LeftButton);
    EXPECT_EQ(legendTexts(*chart()), expectedLegend(live_, pilots, false));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChartFollows,
    ::testing::Values(
        FollowCase{"StageChangeWithTheArrowKey",
                   [](ChartTest&, StandingsWindow& f, ScriptedPlatform&) {
                       probe(f).List1()->setFocus();
                       QTest::keyClick(probe(f).List1(), Qt::Key_Up);
                       // Confirms that the key did move the list from row 2 to row 1; otherwise
                       // the test would compare an unchanged chart with an unchanged board.
                       ASSERT_EQ(probe(f).List1()->currentRow(), 1);
                   }},
        FollowCase{"SwitchToTeams",
                   [](ChartTest&, StandingsWindow& f, ScriptedPlatform&) {
                       QTest::mouseClick(probe(f).Option2(), Qt::LeftButton);
                   }},
        FollowCase{"RenameOfTheLeader",
                   [](ChartTest&, StandingsWindow& f, ScriptedPlatform& p) {
                       // The new name is queued before the menu item is chosen, because the prompt
                       // takes it while the command runs.
                       p.inputs.push_back(QStringLiteral("Новый лидер"));
                       pressCell(probe(f).Label_names_new()[1], Qt::RightButton, QPoint(30, 7));
                       chooseInMenu(f, probe(f).mnu_rename_pil());
                       // Pilot 3 leads in the new system, so row 1 of the new column is his.
                       ASSERT_EQ(f.season().pil_name[3], QStringLiteral("Новый лидер"));
                   }},
        FollowCase{"EditorClosedAfterStageFourIsEntered",
                   [](ChartTest& tc, StandingsWindow& f, ScriptedPlatform&) {
                       tc.inEditor([](ResultsEditor& editor) {
                           QLineEdit* cell = editor.cell(5, 4);
                           ASSERT_NE(cell, nullptr);
                           QTest::mouseClick(cell, Qt::LeftButton);
                           // Selects what the cell holds, so that the typed 1 replaces it and is
                           // not added to it.
                           QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
                           QTest::keyClicks(cell, QStringLiteral("1"));
                           QTest::mouseClick(probe(editor).Comm_save(), Qt::LeftButton);
                           QTest::mouseClick(probe(editor).Comm_zakr(), Qt::LeftButton);
                       });
                       // Once the editor is closed the board has moved on to stage 4, and the
                       // chart is expected to have one stage more than before.
                       ASSERT_EQ(f.season().posle_etapa, 4);
                   }}),
    [](const ::testing::TestParamInfo<FollowCase>& param) { return param.param.what; });

TEST_F(ChartTest, AClosedChartCatchesUpWhenOpenedAgain)
{
    open(namedSixPilots());
    openFromMenu();
    window()->close();
    QTest::mouseClick(probe(*form_).Option2(), Qt::LeftButton);
    // The chart still shows pilots although the board has gone over to teams: a hidden window is
    // not updated.
    EXPECT_TRUE(chart()->series().pilots) << "a hidden chart is left alone";
    pressCtrlG();
    // Opening it again loads the board's present state into the same window.
    EXPECT_FALSE(chart()->series().pilots);
    EXPECT_EQ(legendTexts(*chart()), expectedLegend(live_, false, true));
}

// --- Saving a picture --------------------------------------------------------

TEST_F(ChartTest, SavesAPngThatShowsTheLeadersLineInItsColour)
{
    openSample("2003.txt");
    openFromMenu();
    window()->resize(760, 480);
    // The name is given without a suffix on purpose, to see it added to the written file.
    const QString chosen = dir_.dir() + QStringLiteral("/график");
    platform_.fileNames.push_back({chosen, QStringLiteral("Рисунок PNG (*.png)")});
    QTest::mouseClick(chart::probe(*window()).save(), Qt::LeftButton);

    ASSERT_EQ(platform_.fileDialogs.size(), 1u);
    const FileDialogCall& dialog = platform_.fileDialogs.front();
    EXPECT_EQ(dialog.title, QStringLiteral("Сохранить изображение"));
    EXPECT_EQ(dialog.filters, QStringList{QStringLiteral("Рисунок PNG (*.png)")});
    // The proposed name carries the year of the season.
    EXPECT_TRUE(dialog.proposedPath.endsWith(QStringLiteral("/График сезона 2003 г.png")))
        << dialog.proposedPath.toStdString();
    EXPECT_TRUE(platform_.boxes.empty());

    QImage image;
    ASSERT_TRUE(image.load(chosen + QStringLiteral(".png"), "PNG")) << "the suffix is added";
    EXPECT_EQ(image.size(), chart()->size() * 2) << "drawn at twice the screen's density";
    // The leader's last point, in the picture's pixels.
    const int leader = live_.pil_order_new[1];
    // pointAt answers in the widget's coordinates. The picture is twice as large, so a point at
    // (300, 120) is looked up at pixel (600, 240).
    const QPoint at = (chart()->pointAt(leader, live_.posle_etapa) * 2).toPoint();
    const QColor seen = image.pixelColor(at);
    const QColor wanted = chart::lineColour(1);
    // The differences of the three channels are added and may come to 6 in all, which lets the
    // pixel be slightly off the exact colour but not belong to another line.
    EXPECT_LE(std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green()) +
                  std::abs(seen.blue() - wanted.blue()),
              6)
        << seen.name().toStdString();
    // A pixel near the corner, outside the plot, shows that the background was painted white and
    // not left transparent or dark.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(ChartTest, ASaveThatFailsIsReportedAndACancelWritesNothing)
{
    open(namedSixPilots());
    openFromMenu();
    window()->resize(window()->minimumSize());
    // An empty path means that the user cancelled: no box and no file.
    platform_.fileNames.push_back({QString(), QString()});
    QTest::mouseClick(chart::probe(*window()).save(), Qt::LeftButton);
    EXPECT_TRUE(platform_.boxes.empty());

    // The folder does not exist, so the file cannot be created there.
    const QString blocked = dir_.dir() + QStringLiteral("/нет такой папки/график.png");
    platform_.fileNames.push_back({blocked, QStringLiteral("Рисунок PNG (*.png)")});
    QTest::mouseClick(chart::probe(*window()).save(), Qt::LeftButton);
    ASSERT_EQ(platform_.boxes.size(), 1u);
    EXPECT_EQ(platform_.boxes[0].title, QStringLiteral("Ошибка!"));
    EXPECT_EQ(platform_.boxes[0].icon, platform::Icon::Warning);
    EXPECT_TRUE(platform_.boxes[0].text.contains(QStringLiteral("график.png")))
        << platform_.boxes[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(blocked));
    // Covers both attempts at once: neither the cancelled save nor the failed one left anything
    // next to the season file.
    EXPECT_EQ(QDir(dir_.dir()).entryList(QDir::Files), QStringList{QStringLiteral("2003.txt")});
}

// --- Layout ------------------------------------------------------------------

struct LayoutCase {
    const char* what;
    // Fills the season passed in; a function, so that a case can change names or the stage shown
    // after building it.
    std::function<void(Season&)> make;
    bool pilots;
    // The number of legend rows expected without a highlight: the number of entries, but ten at
    // most.
    int legendRows;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.what;
}

// Makes a season with as many teams as pilots and a result for every pilot at every stage, so that
// lines cross and the standings are full.
Season fullSeason(int entries, int stages)
{
    Season s = smallSeason(stages, entries, entries);
    for (int e = 1; e <= stages; ++e) {
        s.etap_klass[e] = static_cast<Int>(entries);
        for (int p = 1; p <= entries; ++p) {
            // At a given stage p runs through every remainder once, so each place from 1 to
            // entries is taken by exactly one pilot. With six entries at stage 1, pilot 1 gets (1
            // + 7) % 6 + 1 = 3 and pilot 5 gets 12 % 6 + 1 = 1.
            s.rez_tabl[p][e] = static_cast<Int>((p + e * 7) % entries + 1);
            // By the same reasoning each team has one pilot at each stage, and a pilot moves to
            // the next team from stage to stage.
            s.com_tabl[p][e] = static_cast<Int>((p + e) % entries + 1);
        }
    }
    // The chart draws up to this stage, so setting it to the last one shows every result.
    s.posle_etapa = static_cast<Int>(stages);
    return s;
}

class ChartLayout : public ::testing::TestWithParam<std::tuple<LayoutCase, QSize>> {};

// Edges that merely touch are accepted, because QRectF::intersects asks for a shared area. Both
// rectangles are printed on failure.
void expectApart(const QRectF& a, const QRectF& b, const char* what)
{
    auto show = [](const QRectF& r) {
        return QStringLiteral("(%1, %2 %3×%4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    };
    EXPECT_FALSE(a.intersects(b)) << what << ": " << show(a) << " and " << show(b);
}

TEST_P(ChartLayout, KeepsTextsLegendAndLinesApart)
{
    const auto& [c, size] = GetParam();
    Season s;
    c.make(s);
    SeasonChart chart;
    chart.setSeasonCaption(QStringLiteral("Чемпионат 2003 г."));
    chart.setSeries(report::seasonSeries(s, c.pilots));
    // The widget is never shown. The layout is expected to follow from its size alone, which keeps
    // these tests independent of the screen.
    chart.resize(size);
    const QRectF widget(QPointF(0, 0), QSizeF(size));
    const QRectF plot = chart.plotRect();
    EXPECT_TRUE(widget.contains(plot));

    for (const bool newSystem : {true, false}) {
        chart.setNewSystem(newSystem);
        // An ASSERT, because the checks below go through the rows and mean little when their
        // number is wrong.
        ASSERT_EQ(static_cast<int>(chart.legendRows().size()), c.legendRows);
        const auto& rows = chart.legendRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(widget.contains(rows[i].rect)) << "legend row " << i;
            // A name may be cut to fit; the rank and the total never are.
            const report::EntrySeries& e = chart.series().system(newSystem).entry(rows[i].entry);
            if (i < size_t(chart::kColouredLines)) {
                EXPECT_TRUE(rows[i].text.startsWith(QString::number(i + 1) + QStringLiteral(". ")))
                    << rows[i].text.toStdString();
            }
            // The last total is the one after the latest stage shown; with no stage held it is the
            // starting zero.
            EXPECT_TRUE(
                rows[i].text.endsWith(QStringLiteral(" — ") + QString::number(e.totals.back())))
                << rows[i].text.toStdString();
            QFont font = chart.font();
            // The highlighted row is measured in bold, in which the same text is wider.
            font.setBold(rows[i].entry == chart.highlighted());
            // The text must fit into the row's width less 34 pixels, with half a pixel allowed for
            // rounding: a row 200 wide leaves 166.5.
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(rows[i].text),
                      rows[i].rect.width() - 28 - 6 + 0.5)
                << rows[i].text.toStdString();
            expectApart(rows[i].rect, plot, "legend and plot");
            if (i > 0) {
                // Rows run from top to bottom, so comparing neighbours is enough to show that no
                // two of them overlap.
                EXPECT_LE(rows[i - 1].rect.bottom(), rows[i].rect.top()) << "legend row " << i;
            }
        }
        const auto& labels = chart.labelRects();
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(widget.contains(labels[i])) << "label " << i;
            expectApart(labels[i], plot, "label and plot");
            // Stopping at i compares each pair of labels once and never a label with itself.
            for (size_t j = 0; j < i; ++j) expectApart(labels[i], labels[j], "two labels");
            for (const auto& row : rows) expectApart(labels[i], row.rect, "label and legend");
        }
        const report::SeasonSeries& series = chart.series();
        for (int entry = 1; entry <= series.entryCount(); ++entry) {
            // Counts from 0 to stages inclusive, so ten stages give eleven points; a season with
            // no stages still has its start.
            for (int k = 0; k <= series.stages; ++k)
                EXPECT_TRUE(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(chart.pointAt(entry, k)))
                    << "entry " << entry << " stage " << k;
        }
        // Drawing is run as well, to see that every kind of season can be painted in both systems.
        EXPECT_FALSE(chart.toImage(1).isNull());
    }
}

// Joins the case and the size, as in ThirtyTeamsAt520x340, because the same case runs at both
// sizes and the names must differ.
std::string layoutName(const ::testing::TestParamInfo<std::tuple<LayoutCase, QSize>>& info)
{
    const QSize size = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).what) + "At" + std::to_string(size.width()) + "x" +
           std::to_string(size.height());
}

// Each kind of season is laid out in a small and in a large widget: eight kinds at two sizes make
// sixteen tests.
INSTANTIATE_TEST_SUITE_P(
    Seasons, ChartLayout,
    ::testing::Combine(
        ::testing::Values(
            LayoutCase{"NoStages", [](Season& s) { s = smallSeason(0, 3, 5); }, true, 5},
            LayoutCase{"BeforeTheFirstStage",
                       [](Season& s) {
                           s = fullSeason(12, 16);
                           // The results stay in the tables, but the stage shown is set back to 0,
                           // so the chart has just the starting points.
                           s.posle_etapa = 0;
                       },
                       true, 10},
            LayoutCase{"OnePilot", [](Season& s) { s = fullSeason(1, 5); }, true, 1},
            LayoutCase{"NobodyScored",
                       [](Season& s) {
                           s = smallSeason(8, 4, 9);
                           s.posle_etapa = 8;
                       },
                       true, 9},
            LayoutCase{"ThirtyPilotsThirtyStages", [](Season& s) { s = fullSeason(30, 30); },
                       true, 10},
            LayoutCase{"ThirtyTeams", [](Season& s) { s = fullSeason(30, 30); }, false, 10},
            LayoutCase{"LongNames",
                       [](Season& s) {
                           s = fullSeason(14, 10);
                           for (int p = 1; p <= 14; ++p)
                               s.pil_name[p] = QStringLiteral("Константин Константинопольский-"
                                                              "Преображенский %1 из Верхнеудинска")
                                                   .arg(p);
                       },
                       true, 10},
            LayoutCase{"MarkupNames",
                       [](Season& s) {
                           s = fullSeason(4, 3);
                           s.pil_name[1] = QStringLiteral("<b>Заря</b>");
                           // The %1 in the name would be replaced if the name ended up inside a
                           // text that is later filled in with arg().
                           s.pil_name[2] = QStringLiteral("<img src=x> & &amp; %1");
                       },
                       true, 4}),
        ::testing::Values(QSize(520, 340), QSize(1600, 1000))),
    layoutName);

class ChartSharpness : public ::testing::TestWithParam<int> {};

// The top grid line covers whole device pixels at either density: its
// rows are the grid's own grey and the rows around it stay white.
TEST_P(ChartSharpness, GridLinesFillWholePixels)
{
    const int ratio = GetParam();
    SeasonChart chart;
    chart.setSeries(report::seasonSeries(fullSeason(6, 10), true));
    chart.resize(700, 450);
    const QImage image = chart.toImage(ratio);
    const QRectF plot = chart.plotRect();
    // Positions in the widget are multiplied by the ratio to reach pixels of the picture; the
    // column is taken a little inside the plot's left edge.
    const int x = int((plot.left() + 6) * ratio);
    // Rounded down before multiplying, so that the line starts on a whole pixel of the widget. For
    // a top of 20.5 at ratio 2 that gives row 40: rows 40 and 41 must be grey, 39 and 42 white.
    const int top = int(std::floor(plot.top())) * ratio;
    const QColor white(Qt::white);
    EXPECT_EQ(image.pixelColor(x, top - 1), white);
    for (int row = top; row < top + ratio; ++row)
        EXPECT_EQ(image.pixelColor(x, row), QColor(0xE4, 0xE4, 0xE4)) << "row " << row;
    EXPECT_EQ(image.pixelColor(x, top + ratio), white);
}

// Ratio 1 is an ordinary screen; ratio 2 is the density used for saved pictures.
INSTANTIATE_TEST_SUITE_P(Ratios, ChartSharpness, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Ratio" + std::to_string(param.param);
                         });

TEST_F(ChartTest, LegendShowsNamesAsTypedAndALongOneWholeOnHover)
{
    Season s = namedSixPilots();
    s.pil_name[3] = QStringLiteral("<b>Заря</b> %1");
    // Two hundred wide letters cannot fit a legend row, which forces the name to be cut.
    s.pil_name[4] = QString(200, u'Ж');
    open(s);
    openFromMenu();
    const auto& rows = chart()->legendRows();
    for (const auto& row : rows) {
        const QString name = live_.pil_name[row.entry];
        // For the long name only the end of the row is compared, since where the cut falls depends
        // on the font; every other name has to be there in full.
        if (row.entry == 4)
            EXPECT_TRUE(
                row.text.endsWith(QStringLiteral("… — ") + QString::number(live_.pil_new[4])))
                << "the name cut to fit, the total kept: " << row.text.toStdString();
        else
            EXPECT_TRUE(row.text.contains(name)) << row.text.toStdString();
        EXPECT_LE(row.rect.right(), chart()->width());
    }
    // Looked up by entry and not by position, so that the hover hits pilot 4's row wherever he is
    // ranked.
    const auto cut =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.entry == 4; });
    ASSERT_NE(cut, rows.end());
    QTest::mouseMove(chart(), cut->rect.center().toPoint());
    ASSERT_TRUE(QToolTip::isVisible());
    // The tooltip gives back all 200 letters, together with the rank, second in the new system,
    // and the total.
    EXPECT_EQ(shownText(QToolTip::text()),
              chart::legendCaption(2, QString(200, u'Ж'), live_.pil_new[4]));
}

// --- Pictures ----------------------------------------------------------------

// The 2003 sample in both systems. With VARNEK_CHART_PICTURES set to a
// folder, the window is saved there as chart-new.png and chart-old.png.
TEST_F(ChartTest, Sample2003PicturesKeepEverythingApart)
{
    openSample("2003.txt");
    openFromMenu();
    window()->resize(1000, 640);
    // Unset in an ordinary run, in which case the checks are made and no picture is written.
    const QString folder = qEnvironmentVariable("VARNEK_CHART_PICTURES");
    for (const bool newSystem : {true, false}) {
        // Goes through the radio buttons as a user would, so a saved picture also shows the right
        // one marked.
        QTest::mouseClick(
            newSystem ? chart::probe(*window()).newSystem() : chart::probe(*window()).oldSystem(),
            Qt::LeftButton);
        const QRectF plot = chart()->plotRect();
        for (const auto& row : chart()->legendRows())
            expectApart(row.rect, plot, "legend and plot");
        for (const auto& label : chart()->labelRects()) expectApart(label, plot, "label and plot");
        EXPECT_EQ(legendTexts(*chart()), expectedLegend(live_, true, newSystem));
        if (!folder.isEmpty()) {
            const QString file = QDir(folder).filePath(newSystem ? QStringLiteral("chart-new.png")
                                                                 : QStringLiteral("chart-old.png"));
            // The whole window is grabbed, buttons included, unlike the picture the save button
            // writes, which holds the chart alone.
            EXPECT_TRUE(window()->grab().save(file)) << file.toStdString();
        }
    }
}

}  // namespace
