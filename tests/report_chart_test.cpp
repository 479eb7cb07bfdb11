// The season chart's rules on their own, without a window: where its
// window opens beside the standings window, the points axis, where the
// layout puts the heading, the plot, the legend and the labels, and its
// titles, captions and line colours.
#include <gtest/gtest.h>

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "report/chart_layout.h"
#include "report/chart_texts.h"
#include "support/qt_print.h"

namespace {

struct PlacementCase {
    const char* what;
    QRect opener;
    QSize wanted;
    QSize smallest;
    QRect screen;
    // The chart takes the opener's top and moves up only as far as its height needs: with the
    // opener at y 500 on a 1080 high screen, 1080 - 640 = 440.
    QRect placed;
};

// gtest finds this by its name and argument type, and prints the case's name on a failure instead
// of the struct's bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ChartPlacement, BesideTheStandingsWindowWhereTheScreenHasRoom)
{
    const PlacementCase& c = GetParam();
    const QRect placed = chart::chartPlacement(c.opener, c.wanted, c.smallest, c.screen);
    EXPECT_EQ(placed, c.placed);
    // QRect::contains counts the edges as inside, so a chart that fills the screen passes.
    EXPECT_TRUE(c.screen.contains(placed)) << "within the screen";
}

const QSize kWanted(916, 640);
const QSize kSmallest(536, 400);

// The right side is tried first: an opener ending at x 794 on a 1440 wide screen leaves 646, no
// less than the smallest 536, so the chart is 646 wide. On the left, 1000 - 916 = 84 is its x.
// When neither side has 536, as with 1024 - 489 = 535, the chart overlaps the opener, flush with
// the screen edge on the roomier side: 1024 - 916 = 108 on the right, 0 on the left. Equal room
// goes to the right.
INSTANTIATE_TEST_SUITE_P(
    Screens, ChartPlacement,
    ::testing::Values(
        PlacementCase{"RoomOnTheRight", QRect(0, 0, 400, 600), kWanted, kSmallest,
                      QRect(0, 0, 1920, 1080), QRect(400, 0, 916, 640)},
        PlacementCase{"RightNarrowerThanWantedButWideEnough", QRect(0, 30, 794, 600), kWanted,
                      kSmallest, QRect(0, 0, 1440, 900), QRect(794, 30, 646, 640)},
        PlacementCase{"RoomOnTheLeftOnly", QRect(1000, 100, 794, 600), kWanted, kSmallest,
                      QRect(0, 0, 1920, 1080), QRect(84, 100, 916, 640)},
        PlacementCase{"BothSidesTooNarrowOnA1024Screen", QRect(115, 84, 794, 600), kWanted,
                      kSmallest, QRect(0, 0, 1024, 768), QRect(108, 84, 916, 640)},
        PlacementCase{"OverItFromTheLeftWhereTheLeftHasMoreRoom", QRect(300, 0, 700, 600), kWanted,
                      kSmallest, QRect(0, 0, 1024, 768), QRect(0, 0, 916, 640)},
        PlacementCase{"ExactlyRoomForTheSmallest", QRect(0, 0, 488, 600), kWanted, kSmallest,
                      QRect(0, 0, 1024, 768), QRect(488, 0, 536, 640)},
        PlacementCase{"OnePixelShortOfTheSmallest", QRect(0, 0, 489, 600), kWanted, kSmallest,
                      QRect(0, 0, 1024, 768), QRect(108, 0, 916, 640)},
        PlacementCase{"OpenerLowOnTheScreenKeepsTheChartOnIt", QRect(0, 500, 400, 200), kWanted,
                      kSmallest, QRect(0, 0, 1920, 1080), QRect(400, 440, 916, 640)},
        PlacementCase{"TallerAndWiderThanTheScreen", QRect(100, 50, 600, 400), QSize(1200, 900),
                      kSmallest, QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)},
        PlacementCase{"SecondScreenWithATaskbar", QRect(1920, 24, 400, 500), kWanted, kSmallest,
                      QRect(1920, 24, 1280, 976), QRect(2320, 24, 880, 640)}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) { return param.param.what; });

struct AxisCase {
    const char* what;
    // max is the highest total to show, steps the most intervals the axis has room for.
    int max, steps;
    // top is the first multiple of step that reaches max, not step times steps: a max of 1 with
    // room for five steps gives a top of 1.
    int step, top;
};

void PrintTo(const AxisCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(ChartAxis, TakesTheRoundestStepThatFits)
{
    const AxisCase& c = GetParam();
    const chart::Axis axis = chart::niceAxis(c.max, c.steps);
    EXPECT_EQ(axis.step, c.step);
    EXPECT_EQ(axis.top, c.top);
    EXPECT_GE(axis.top, c.max);
}

// For 107 with room for 8 steps, a step of 10 would need 11 of them, so 20 is taken and 6 steps
// end at 120. A max of 0 still gives an axis up to 10, and zero steps count as one, which gives 50
// for 37.
INSTANTIATE_TEST_SUITE_P(Cases, ChartAxis,
                         ::testing::Values(AxisCase{"NothingScoredStillRunsToTen", 0, 5, 2, 10},
                                           AxisCase{"OnePoint", 1, 5, 1, 1},
                                           AxisCase{"ManyStepsGiveTens", 107, 20, 10, 110},
                                           AxisCase{"FewStepsGiveTwenties", 107, 8, 20, 120},
                                           AxisCase{"ExactTopIsKept", 300, 6, 50, 300},
                                           AxisCase{"OneStepOnly", 9, 1, 10, 10},
                                           AxisCase{"NoRoomAtAllCountsAsOneStep", 37, 0, 50, 50}),
                         [](const ::testing::TestParamInfo<AxisCase>& param) {
                             return param.param.what;
                         });

// The layout from measured sizes alone: digits 7 pixels wide, lines 16
// high (17 in bold), a 30 pixel axis name.
struct LayoutRuleCase {
    const char* what;
    QSizeF size;
    int stages, maxTotal;
    qreal widestStageHeading;
    int legendRows;
    bool extraRow;
    qreal widestCaption;
    QRectF plot;
    chart::Axis axis;
    int labelEvery;
    qreal legendTextWidth;
    std::vector<QRectF> legend;
    QRectF firstStageLabel;  // stage 0's, 20 wide
    QRectF topValueLabel;    // the axis top's
};

void PrintTo(const LayoutRuleCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartLayoutRule : public ::testing::TestWithParam<LayoutRuleCase> {};

TEST_P(ChartLayoutRule, PlacesHeadingPlotLegendAndLabels)
{
    const LayoutRuleCase& c = GetParam();
    chart::LayoutInput in;
    in.size = c.size;
    in.lineHeight = 16;
    in.boldLineHeight = 17;
    in.headingWidth = 100;
    in.axisNameWidth = 30;
    // Widths follow from the digit count alone, 21 for 100, so the expected rectangles don't
    // depend on the fonts of the machine.
    in.numberWidth = [](int v) { return 7.0 * QString::number(v).size(); };
    in.widestStageHeading = c.widestStageHeading;
    in.stages = c.stages;
    in.maxTotal = c.maxTotal;
    in.legendRows = c.legendRows;
    in.extraLegendRow = c.extraRow;
    in.widestLegendCaption = c.widestCaption;
    const chart::Layout l = chart::computeLayout(in);

    EXPECT_EQ(l.heading, QRectF(12, 12, 100, 17));
    EXPECT_EQ(l.axisName, QRectF(12, 37, 30, 16));
    EXPECT_EQ(l.plot, c.plot);
    EXPECT_EQ(l.axis.step, c.axis.step);
    EXPECT_EQ(l.axis.top, c.axis.top);
    EXPECT_EQ(l.labelEvery, c.labelEvery);
    // QRectF's bottom is top plus height, without the one-pixel offset of QRect, so the gap is a
    // true 11: 461 gives 472, and a 16 high label then ends 12 above the window's 500.
    EXPECT_EQ(l.stageLabelTop, c.plot.bottom() + 11);
    EXPECT_EQ(l.legendTextWidth, c.legendTextWidth);
    EXPECT_EQ(l.legendRows, c.legend);
    // Labels centre on the half pixel: a 20 wide label for x 41 starts at 41.5 - 10 = 31.5, and
    // the value label for y 61 starts at 61.5 - 8 = 53.5.
    EXPECT_EQ(l.stageLabel(0, 20), c.firstStageLabel);
    EXPECT_EQ(l.valueLabel(l.axis.top, 7 * QString::number(l.axis.top).size()), c.topValueLabel);
    // The stages span the plot; the points run from its bottom to its top.
    if (c.stages > 0) {
        EXPECT_DOUBLE_EQ(l.xOf(0), c.plot.left());
        EXPECT_DOUBLE_EQ(l.xOf(c.stages), c.plot.right());
    } else {
        // Without stages there is no span to divide, so stage 0 sits in the middle of the plot.
        EXPECT_DOUBLE_EQ(l.xOf(0), c.plot.center().x());
    }
    EXPECT_DOUBLE_EQ(l.yOf(0), c.plot.bottom());
    EXPECT_DOUBLE_EQ(l.yOf(l.axis.top), c.plot.top());
}

std::vector<QRectF> legendColumn(qreal left, qreal width, int rows, bool extraRow)
{
    std::vector<QRectF> out;
    // Half a row above the plot's top at 61, so that the first 21 high row centres on it.
    qreal top = 50.5;
    for (int i = 0; i < rows; ++i) {
        // With three rows the tops are 50.5, 71.5 and 92.5 + 10.5 = 103.
        if (extraRow && i + 1 == rows) top += 10.5;
        out.push_back(QRectF(left, top, width, 21));
        top += 21;
    }
    return out;
}

// In the first case the plot starts at 12 + 21 for the label 100 + a gap of 8 = 41. In the second,
// 20 stages share 231 pixels, 11.55 each, too narrow for 40 wide headings, so one in five is
// shown. In the third the plot keeps 40 by 40 although it runs past the 100 high window, and the
// captions are cut from 500 to 90 while the legend still ends 12 before the right edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartLayoutRule,
    ::testing::Values(LayoutRuleCase{"TenRowsOfLegendBesideTenStages", QSizeF(800, 500), 10, 95, 40,
                                     10, false, 150, QRectF(QPointF(41, 61), QPointF(574, 461)),
                                     chart::Axis{10, 100}, 1, 150,
                                     legendColumn(604, 184, 10, false), QRectF(31.5, 472, 20, 16),
                                     QRectF(12, 53.5, 21, 16)},
                      LayoutRuleCase{"NoLegendAndTooManyStagesForEveryHeading",
                                     QSizeF(300, 200),
                                     20,
                                     0,
                                     40,
                                     0,
                                     false,
                                     0,
                                     QRectF(QPointF(35, 61), QPointF(266, 161)),
                                     chart::Axis{5, 10},
                                     5,
                                     0,
                                     {},
                                     QRectF(25.5, 172, 20, 16),
                                     QRectF(13, 53.5, 14, 16)},
                      LayoutRuleCase{"TooSmallKeepsAPlotAndCutsTheCaptions", QSizeF(100, 100), 0,
                                     30, 40, 3, true, 500,
                                     QRectF(QPointF(35, 61), QPointF(75, 101)), chart::Axis{50, 50},
                                     1, 90, legendColumn(-36, 124, 3, true),
                                     QRectF(45.5, 112, 20, 16), QRectF(13, 53.5, 14, 16)}),
    [](const ::testing::TestParamInfo<LayoutRuleCase>& param) { return param.param.what; });

TEST(ChartRules, TitlesCaptionsAndColours)
{
    EXPECT_EQ(chart::chartTitle(QStringLiteral("Чемпионат 2003 г.")),
              QStringLiteral("График сезона 2003 г."));
    EXPECT_EQ(chart::chartTitle(QStringLiteral("Чемпионат 2002 г.")),
              QStringLiteral("График сезона 2002 г."));
    // No caption means no year, and no blank may be left at the end of the title.
    EXPECT_EQ(chart::chartTitle(QString()), QStringLiteral("График сезона"));
    // A name holding arg() markers keeps them.
    EXPECT_EQ(chart::legendCaption(1, QStringLiteral("%2 и %1"), 107),
              QStringLiteral("1. %2 и %1 — 107"));
    // Line numbers start at 1. Each pair is compared once, as b stays below a; the channel
    // differences summed must exceed 60, so two colours 20 apart in each channel would fail.
    for (int a = 1; a <= chart::kColouredLines; ++a) {
        EXPECT_NE(chart::lineRgb(a), chart::otherLinesRgb());
        for (int b = 1; b < a; ++b) {
            const chart::Rgb x = chart::lineRgb(a), y = chart::lineRgb(b);
            EXPECT_GT(
                std::abs(x.red - y.red) + std::abs(x.green - y.green) + std::abs(x.blue - y.blue),
                60)
                << a << " and " << b;
        }
    }
    // Together with the first check in the loop this holds kColouredLines to 10 at most: an
    // eleventh colour of its own would break one of the two.
    EXPECT_EQ(chart::lineRgb(11), chart::otherLinesRgb());
}

}  // namespace
