/*
 * Computes the chart's geometry from measured text sizes, working from the margins inwards. The
 * order inside computeLayout matters: the plot's height decides the axis, the axis's top value
 * decides the width of the points labels, and that width decides where the plot begins. The
 * finished Layout then converts stages and points to coordinates. The line colours and the window
 * placement depend on none of this.
 */
#include "report/chart_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

// Tries the steps 1, 2, 5, 10, 20, 50 and so on, and takes the first that needs few enough of
// them. For 107 points in at most 6 steps, 10 would need 11 steps, while 20 needs 6, so the axis
// runs to 120.
Axis niceAxis(int maxValue, int maxSteps)
{
    maxSteps = std::max(maxSteps, 1);
    // Keeps the top above zero as well, which yOf divides by.
    if (maxValue <= 0) maxValue = 10;
    for (int power = 1;; power *= 10) {
        for (const int mantissa : {1, 2, 5}) {
            const int step = mantissa * power;
            const int steps = (maxValue + step - 1) / step;
            if (steps <= maxSteps) return {step, steps * step};
        }
    }
}

namespace {

constexpr qreal kMargin = 12;
constexpr int kMinGridGap = 40;  // pixels between horizontal grid lines

}  // namespace

qreal Layout::xOf(int k) const
{
    // Stage 0 lies on the left edge and the last stage on the right one. Without stages there is
    // nothing to divide by, so the middle is used.
    return stages > 0 ? plot.left() + k * (plot.width() / stages) : plot.center().x();
}

qreal Layout::yOf(int v) const
{
    // Widget coordinates grow downwards, so points are subtracted from the bottom.
    return plot.bottom() - plot.height() * v / axis.top;
}

QRectF Layout::stageLabel(int k, qreal width) const
{
    // Centred on the middle of the pixel column the stage falls in.
    return QRectF(std::floor(xOf(k)) + 0.5 - width / 2, stageLabelTop, width, lineHeight);
}

QRectF Layout::valueLabel(int v, qreal width) const
{
    return QRectF(plot.left() - 8 - width, std::floor(yOf(v)) + 0.5 - lineHeight / 2, width,
                  lineHeight);
}

Layout computeLayout(const LayoutInput& in)
{
    Layout l;
    const qreal w = in.size.width();
    const qreal h = in.size.height();
    const qreal lineH = in.lineHeight;
    l.lineHeight = lineH;
    l.stages = in.stages;

    l.heading = QRectF(kMargin, kMargin, in.headingWidth, in.boldLineHeight);
    const qreal axisNameTop = kMargin + in.boldLineHeight + 8;
    const qreal plotTop = axisNameTop + lineH + 8;
    // Stage headings sit clear of the half line the "0" of the points
    // axis reaches below the plot.
    const qreal stageLabelGap = lineH / 2 + 3;
    const qreal plotBottom = h - kMargin - lineH - stageLabelGap;

    // A plot 250 pixels high allows 6 steps; a very low one still gets 1.
    l.axis = niceAxis(in.maxTotal, std::max(1, int((plotBottom - plotTop) / kMinGridGap)));
    // An empty std::function would throw when called, so it counts as width 0.
    const qreal yLabelWidth = in.numberWidth ? in.numberWidth(l.axis.top) : 0;
    const qreal plotLeft = kMargin + std::max(yLabelWidth, in.axisNameWidth / 2) + 8;
    l.axisName = QRectF(kMargin, axisNameTop, in.axisNameWidth, lineH);

    // Names too long for a third of the chart are cut.
    const qreal textCap = std::max<qreal>(90, w * 0.3);
    l.legendTextWidth = std::min(in.widestLegendCaption, textCap);
    const int rows = std::max(in.legendRows, 0);
    const qreal legendWidth = rows == 0 ? 0 : kLegendSwatch + 6 + l.legendTextWidth;
    const qreal legendLeft = w - kMargin - legendWidth;
    const qreal rowHeight = std::max<qreal>(lineH + 5, 17);
    // Half a row up, so that the first caption is centred on the plot's top edge.
    qreal rowTop = plotTop - rowHeight / 2;
    for (int i = 0; i < rows; ++i) {
        if (in.extraLegendRow && i + 1 == rows) rowTop += rowHeight / 2;
        l.legendRows.push_back(QRectF(legendLeft, rowTop, legendWidth, rowHeight));
        rowTop += rowHeight;
    }

    const qreal headingWidth = in.widestStageHeading;
    const qreal rightGap =
        rows == 0 ? headingWidth / 2 + 2 : std::max<qreal>(20, headingWidth / 2 + 10);
    // However narrow the widget, the plot keeps at least 40 pixels, even if it then reaches under
    // the legend.
    const qreal plotRight = std::max(plotLeft + 40, legendLeft - rightGap);
    l.plot =
        QRectF(QPointF(plotLeft, plotTop), QPointF(plotRight, std::max(plotTop + 40, plotBottom)));
    l.stageLabelTop = l.plot.bottom() + stageLabelGap;

    const qreal dx = in.stages > 0 ? l.plot.width() / in.stages : 0;
    // Headings 32 pixels wide need 40 with their gap; at 15 pixels a stage, every third one is
    // drawn.
    l.labelEvery = dx > 0 ? std::max(1, int(std::ceil((headingWidth + 8) / dx))) : 1;
    return l;
}

Rgb lineRgb(int rank)
{
    // Okabe and Ito's colour-blind-safe set without its yellow, which
    // hardly shows on white, best-told-apart first, then three of Paul
    // Tol's "muted" set (wine, olive, indigo) that stay apart from them.
    static constexpr std::array<Rgb, kColouredLines> colours = {
        Rgb{0x00, 0x72, 0xB2},  // blue
        Rgb{0xD5, 0x5E, 0x00},  // vermillion
        Rgb{0x00, 0x9E, 0x73},  // bluish green
        Rgb{0xCC, 0x79, 0xA7},  // reddish purple
        Rgb{0xE6, 0x9F, 0x00},  // orange
        Rgb{0x00, 0x00, 0x00},  // black
        Rgb{0x56, 0xB4, 0xE9},  // sky blue
        Rgb{0x88, 0x22, 0x55},  // wine
        Rgb{0x99, 0x99, 0x33},  // olive
        Rgb{0x33, 0x22, 0x88},  // indigo
    };
    if (rank >= 1 && rank <= kColouredLines) return colours[rank - 1];
    return otherLinesRgb();
}

Rgb otherLinesRgb()
{
    return Rgb{0xB4, 0xB4, 0xB4};
}

QRect chartPlacement(const QRect& opener, const QSize& wanted, const QSize& smallest,
                     const QRect& screen)
{
    const int height = std::min(wanted.height(), screen.height());
    // QRect::bottom() is the last row inside, hence the + 1. The height was cut to the screen's
    // first, so the upper limit cannot fall below the lower one, which std::clamp requires.
    const int top = std::clamp(opener.top(), screen.top(), screen.bottom() + 1 - height);
    const int roomRight = screen.right() - opener.right();
    const int roomLeft = opener.left() - screen.left();
    if (roomRight >= smallest.width())
        return {opener.right() + 1, top, std::min(wanted.width(), roomRight), height};
    if (roomLeft >= smallest.width()) {
        const int width = std::min(wanted.width(), roomLeft);
        return {opener.left() - width, top, width, height};
    }
    const int width = std::min(wanted.width(), screen.width());
    // Aligned with the screen's edge on the roomier side; equal room goes to the right.
    const int left = roomRight >= roomLeft ? screen.right() + 1 - width : screen.left();
    return {left, top, width, height};
}

}  // namespace chart
