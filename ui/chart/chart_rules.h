#pragma once

// What the season chart shows in the widget's own types: the colours of
// its lines and the legend captions cut to fit the chart's font. The rules
// themselves, free of fonts and colours, are in report/chart_layout.h and
// report/chart_texts.h.

#include <QColor>
#include <QString>

#include "report/chart_layout.h"
#include "report/chart_texts.h"

class QFontMetricsF;

namespace chart {

// lineRgb and otherLinesRgb as the widget paints them.
QColor lineColour(int rank);
QColor otherLinesColour();

// The legend caption within `width` as `metrics` measure it: a name too
// long is cut (ending in "…"), never the rank or the total.
QString fittedLegendCaption(int rank, const QString& name, int total, const QFontMetricsF& metrics,
                            qreal width);

}  // namespace chart
