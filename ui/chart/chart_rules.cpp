/*
 * Converts the rule colours to QColor and shortens the name inside a legend caption until the
 * whole fits a pixel width.
 */
#include "ui/chart/chart_rules.h"

#include <QFontMetricsF>
#include <algorithm>

namespace chart {
namespace {

QColor colour(const Rgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

QColor lineColour(int rank)
{
    return colour(lineRgb(rank));
}

QColor otherLinesColour()
{
    return colour(otherLinesRgb());
}

QString fittedLegendCaption(int rank, const QString& name, int total, const QFontMetricsF& metrics,
                            qreal width)
{
    const QString whole = legendCaption(rank, name, total);
    if (metrics.horizontalAdvance(whole) <= width) return whole;
    const QString before = QString::number(rank) + QStringLiteral(". ");
    const QString after = QStringLiteral(" — ") + QString::number(total);
    // The name gets what the rank and the total leave: width 100 with 15 and 35 taken leaves 50.
    // Negative room counts as 0 below, and the caption then comes out wider than `width`.
    const qreal room = width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
    QString cut = metrics.elidedText(name, Qt::ElideRight, std::max<qreal>(room, 0));
    // Even an ellipsis alone does not fit: it still tells a name is cut.
    if (cut.isEmpty()) cut = QStringLiteral("…");
    return before + cut + after;
}

}  // namespace chart
