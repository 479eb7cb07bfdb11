// The results grid's rules on their own, without a window: where the view
// of a grid that scrolls may stand and where a scroll settles, the team
// legend, and which classified counts the read-back takes.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>
#include <vector>

#include "editing/grid_rules.h"
#include "season/season.h"
#include "support/case_names.h"
#include "support/qt_print.h"

namespace {

using season::Int;

TEST(GridScrollRules, StopWhereTheViewStartsAndEndsBetweenRows)
{
    // Pilot row i from 19 (i - 1) to 19 i in the canvas, the classified row
    // 3 pixels lower than the pitch; a view of 26 rows, 494 pixels.
    EXPECT_EQ(editor::scrolledViewHeight(), 494);
    // Even with no pilots the list holds offset 0, so there is a stop to stand on.
    EXPECT_EQ(editor::scrollStops(0), std::vector<int>{0});
    EXPECT_EQ(editor::scrollStops(25), std::vector<int>{0}) << "fits without scrolling";
    // Ending at 19 * 26 + 19 would cut the classified row (497 to 516).
    EXPECT_EQ(editor::scrollStops(26), (std::vector<int>{0, 38}));
    // With 27 pilots the classified row lies from 516 to 535. Stop 19 ends the view at 513, right
    // under pilot row 27, but 38 would end it at 532 and cut the classified row, so 38 is left
    // out. 57 is the first multiple of 19 that shows that row whole.
    EXPECT_EQ(editor::scrollStops(27), (std::vector<int>{0, 19, 57}));
    // 95 is missing for the same reason: it would end the view at 589, inside the classified row
    // at 573 to 592.
    EXPECT_EQ(editor::scrollStops(30), (std::vector<int>{0, 19, 38, 57, 76, 114}));
    EXPECT_EQ(editor::scrollStops(30), editor::scrollStops(31)) << "no more than 30 rows";
}

struct SettleCase {
    const char* what;
    // The direction comes from comparing value, where the scroll landed, with previous, where it
    // stood before.
    int value, previous;
    int settled;
};

void PrintTo(const SettleCase& c, std::ostream* os)
{
    *os << c.what;
}

class GridScrollSettle : public ::testing::TestWithParam<SettleCase> {};

TEST_P(GridScrollSettle, OnTheNextStopInTheDirectionMoved)
{
    const SettleCase& c = GetParam();
    EXPECT_EQ(editor::settleScroll(editor::scrollStops(30), c.value, c.previous), c.settled);
}

// 95 lies in the gap before the last stop: reached from 114 it settles back on 76, reached from 76
// it goes on to 114. Without movement the distance decides, so 50 goes to 57 (7 away) and not to
// 38 (12 away). Values outside the range land on the first or last stop.
INSTANTIATE_TEST_SUITE_P(
    ThirtyPilots, GridScrollSettle,
    ::testing::Values(SettleCase{"AStopStays", 57, 0, 57},
                      SettleCase{"OneStepUpFromTheEndSkipsTheCuttingStop", 95, 114, 76},
                      SettleCase{"DownTowardsTheEnd", 95, 76, 114},
                      SettleCase{"DraggedALittleDown", 10, 0, 19},
                      SettleCase{"DraggedALittleUp", 10, 19, 0},
                      SettleCase{"NoDirectionTakesTheNearest", 50, 50, 57},
                      SettleCase{"PastTheEnd", 200, 0, 114}, SettleCase{"AboveTheTop", -5, 0, 0}),
    [](const ::testing::TestParamInfo<SettleCase>& param) { return param.param.what; });

struct ShowCase {
    const char* what;
    // The view's present offset, then the top and bottom edges of the wanted row, all in canvas
    // pixels.
    int current, top, bottom;
    int shown;
};

void PrintTo(const ShowCase& c, std::ostream* os)
{
    *os << c.what;
}

class GridScrollShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(GridScrollShow, BringsTheRowWholeIntoViewWithTheLeastMove)
{
    const ShowCase& c = GetParam();
    EXPECT_EQ(editor::scrollShowing(editor::scrollStops(30), c.current, c.top, c.bottom), c.shown);
}

// A row below the view needs an offset of at least its bottom less the 494 of the view: 513 gives
// 19 and 570 gives 76. For the classified row 592 gives 98, which is no stop, so the view goes on
// to 114.
INSTANTIATE_TEST_SUITE_P(
    ThirtyPilots, GridScrollShow,
    ::testing::Values(ShowCase{"AlreadyInView", 0, 0, 19, 0},
                      ShowCase{"FirstRowFromTheEnd", 114, 0, 19, 0},
                      ShowCase{"RowAboveTheViewComesToItsTop", 114, 38, 57, 38},
                      ShowCase{"RowBelowTheViewComesToItsBottom", 0, 494, 513, 19},
                      ShowCase{"LastPilot", 0, 551, 570, 76},
                      ShowCase{"ClassifiedRowOnlyAtTheEnd", 0, 573, 592, 114}),
    [](const ::testing::TestParamInfo<ShowCase>& param) { return param.param.what; });

struct LegendCase {
    const char* name;
    QStringList teams;
    QString expected;
};

class TeamLegend : public ::testing::TestWithParam<LegendCase> {};

TEST_P(TeamLegend, ListsEveryTeamWithItsNumber)
{
    const LegendCase& c = GetParam();
    season::Season s;
    s.com_count = static_cast<Int>(c.teams.size());
    // Teams count from 1 in the season but from 0 in the list.
    for (int t = 1; t <= c.teams.size(); ++t) s.com_name[t] = c.teams[t - 1];
    EXPECT_EQ(editor::teamLegend(s), c.expected) << c.name;
}

const QString kOpening =
    QStringLiteral(" Команды, за которые выступали пилоты на каждом Гран-При (0 - не участвовал");

// An empty name keeps its number and dash, and names are inserted as they stand: neither the comma
// nor the markup is escaped.
INSTANTIATE_TEST_SUITE_P(
    Teams, TeamLegend,
    ::testing::Values(LegendCase{"none", {}, kOpening + QStringLiteral(") ")},
                      LegendCase{"two",
                                 {QStringLiteral("Альфа"), QStringLiteral("Бета")},
                                 kOpening + QStringLiteral(", 1 - Альфа, 2 - Бета) ")},
                      LegendCase{"empty name",
                                 {QStringLiteral("Альфа"), QString()},
                                 kOpening + QStringLiteral(", 1 - Альфа, 2 - ) ")},
                      LegendCase{
                          "comma and markup in a name",
                          {QStringLiteral("Гамма, Дельта"), QStringLiteral("<i>Эпсилон</i>")},
                          kOpening + QStringLiteral(", 1 - Гамма, Дельта, 2 - <i>Эпсилон</i>) ")}),
    [](const auto& param) { return caseName(param.param.name); });

struct WholeCase {
    const char* text;
    // Empty when the text must be refused.
    std::optional<Int> value;
};

class WholeNumber : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumber, TakesOnlyAWholeNumber)
{
    const WholeCase c = GetParam();
    EXPECT_EQ(editor::wholeNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The limits are those of a signed 16-bit number, and 32768 is refused instead of wrapping round.
// Outer spaces are ignored, inner ones are not, and a digit outside ASCII does not count.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumber,
    ::testing::Values(WholeCase{"12", 12}, WholeCase{" 12 ", 12}, WholeCase{"-3", -3},
                      WholeCase{"+3", 3}, WholeCase{"32767", 32767}, WholeCase{"-32768", -32768},
                      WholeCase{"32768", std::nullopt}, WholeCase{"", std::nullopt},
                      WholeCase{" ", std::nullopt}, WholeCase{"-", std::nullopt},
                      WholeCase{"1 2", std::nullopt}, WholeCase{"2.0", std::nullopt},
                      WholeCase{"1e2", std::nullopt}, WholeCase{"0x10", std::nullopt},
                      WholeCase{"٣", std::nullopt}),
    [](const auto& param) { return textName(param.param.text); });

}  // namespace
