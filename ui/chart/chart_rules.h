#pragma once

// What the season chart shows, as plain functions a test can call without
// a widget: the vertical scale, the colours, the texts.

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QFontMetricsF;

#include "report/season_series.h"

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

// Colour of the line of the entry standing `rank` (1-based) after the
// last stage shown; ranks beyond the first ten share the grey.
QColor lineColour(int rank);
QColor otherLinesColour();

// "1. Name — 107".
QString legendCaption(int rank, const QString& name, int total);

// The same caption within `width` as `metrics` measure it: a name too long
// is cut (ending in "…"), never the rank or the total.
QString fittedLegendCaption(int rank, const QString& name, int total, const QFontMetricsF& metrics,
                            qreal width);

// Where the chart window opens, as its outer frame on screen: beside the
// standings window `opener` (to the right, else to the left) when the
// `screen` leaves room there for the chart's `smallest` size, as wide as
// the room allows up to `wanted`; over the standings window only where
// neither side has room, then at the screen's edge on the side with more
// room, so it covers as little of it as it can. Always within the screen,
// as high as `wanted` if the screen allows, level with the opener's top.
QRect chartPlacement(const QRect& opener, const QSize& wanted, const QSize& smallest,
                     const QRect& screen);

// The window's title from the standings window's one: "Чемпионат 2003 г."
// gives "График сезона 2003 г.".
QString chartTitle(const QString& standingsCaption);

// The heading above the plot: the season, the view and the system.
QString heading(const QString& standingsCaption, bool pilots, bool newSystem);

// Heading of stage k on the horizontal axis: "Старт" for 0, else the
// stage's short heading.
QString stageHeading(const report::SeasonSeries& series, int k);

// The hover text for one point, plain (the widget escapes it): the name,
// the stage, the points and the position after it, one to a line.
QString pointText(const report::SeasonSeries& series, bool newSystem, int entry, int k);

}  // namespace chart
