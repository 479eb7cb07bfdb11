#pragma once

// Where the season chart draws what, as plain functions of measured sizes
// a test can call without a widget: the points axis, the plot, the legend
// and the labels, the colours of the lines, and where its window opens.

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <functional>
#include <vector>

namespace chart {

// The points axis: 0 to `top` in steps of `step`, a step of 1, 2 or 5
// times a power of ten.
struct Axis {
    int step = 1;
    int top = 1;
};

// The roundest axis that holds `maxValue` in at most `maxSteps` steps
// (at least 1). With nothing scored yet the axis still runs to 10.
Axis niceAxis(int maxValue, int maxSteps);

// A legend row: the line's sample, 6 pixels, then the caption.
inline constexpr qreal kLegendSwatch = 28;

// What the chart's layout needs to know of its size, its fonts and its
// series, measured by the widget.
struct LayoutInput {
    QSizeF size;
    qreal lineHeight = 0;      // the chart's font
    qreal boldLineHeight = 0;  // the same in bold: the heading, the legend
    qreal headingWidth = 0;    // the heading's text, bold
    qreal axisNameWidth = 0;   // the points axis's name
    // Width of the points label of a value, in the chart's font.
    std::function<qreal(int)> numberWidth;
    qreal widestStageHeading = 0;
    int stages = 0;
    int maxTotal = 0;
    // Legend rows, an extra one for a highlighted entry beyond the first
    // ten included (it comes last, after a gap), and the widest caption
    // in bold before any cut.
    int legendRows = 0;
    bool extraLegendRow = false;
    qreal widestLegendCaption = 0;
};

// Where the chart draws what, in widget coordinates.
struct Layout {
    QRectF heading;
    QRectF axisName;
    QRectF plot;
    Axis axis;
    int labelEvery = 1;  // every how many stages a heading is drawn
    qreal stageLabelTop = 0;
    qreal lineHeight = 0;
    int stages = 0;
    qreal legendTextWidth = 0;  // captions wider are cut to this
    std::vector<QRectF> legendRows;

    // Where stage k is on the horizontal axis and value v on the vertical.
    qreal xOf(int k) const;
    qreal yOf(int v) const;
    // A label `width` wide: stage k's heading under the plot, and the
    // points label of value v left of it.
    QRectF stageLabel(int k, qreal width) const;
    QRectF valueLabel(int v, qreal width) const;
};

// The heading and the axis name at the top left, the legend at the right
// from the plot's top down, the stage headings below, as many as fit side
// by side, the points axis as round as fits with 40 pixels a step at least.
Layout computeLayout(const LayoutInput& in);

// Lines that get a colour of their own and a legend row: the first ten.
inline constexpr int kColouredLines = 10;

// A colour as its red, green and blue parts, 0 to 255; the chart's widget
// paints with it.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colour of the line of the entry standing `rank` (1-based) after the
// last stage shown; ranks beyond the first ten share the grey.
Rgb lineRgb(int rank);
Rgb otherLinesRgb();

// Where the chart window opens, as its outer frame on screen: beside the
// standings window `opener` (to the right, else to the left) when the
// `screen` leaves room there for the chart's `smallest` size, as wide as
// the room allows up to `wanted`; over the standings window only where
// neither side has room, then at the screen's edge on the side with more
// room, so it covers as little of it as it can. Always within the screen,
// as high as `wanted` if the screen allows, level with the opener's top.
QRect chartPlacement(const QRect& opener, const QSize& wanted, const QSize& smallest,
                     const QRect& screen);

}  // namespace chart
