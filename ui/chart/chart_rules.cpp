#include "ui/chart/chart_rules.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>

namespace chart {

Axis niceAxis(int maxValue, int maxSteps)
{
    maxSteps = std::max(maxSteps, 1);
    if (maxValue <= 0) maxValue = 10;
    for (int power = 1;; power *= 10) {
        for (const int mantissa : {1, 2, 5}) {
            const int step = mantissa * power;
            const int steps = (maxValue + step - 1) / step;
            if (steps <= maxSteps) return {step, steps * step};
        }
    }
}

QColor lineColour(int rank)
{
    // Okabe and Ito's colour-blind-safe set without its yellow, which
    // hardly shows on white, best-told-apart first, then three of Paul
    // Tol's "muted" set (wine, olive, indigo) that stay apart from them.
    static const std::array<QColor, kColouredLines> colours = {
        QColor(0x00, 0x72, 0xB2),  // blue
        QColor(0xD5, 0x5E, 0x00),  // vermillion
        QColor(0x00, 0x9E, 0x73),  // bluish green
        QColor(0xCC, 0x79, 0xA7),  // reddish purple
        QColor(0xE6, 0x9F, 0x00),  // orange
        QColor(0x00, 0x00, 0x00),  // black
        QColor(0x56, 0xB4, 0xE9),  // sky blue
        QColor(0x88, 0x22, 0x55),  // wine
        QColor(0x99, 0x99, 0x33),  // olive
        QColor(0x33, 0x22, 0x88),  // indigo
    };
    if (rank >= 1 && rank <= kColouredLines) return colours[rank - 1];
    return otherLinesColour();
}

QColor otherLinesColour()
{
    return QColor(0xB4, 0xB4, 0xB4);
}

QString legendCaption(int rank, const QString& name, int total)
{
    // Joined, not arg()-ed: a name may hold "%1" itself.
    return QString::number(rank) + QStringLiteral(". ") + name + QStringLiteral(" — ") +
           QString::number(total);
}

QString fittedLegendCaption(int rank, const QString& name, int total, const QFontMetricsF& metrics,
                            qreal width)
{
    const QString whole = legendCaption(rank, name, total);
    if (metrics.horizontalAdvance(whole) <= width) return whole;
    const QString before = QString::number(rank) + QStringLiteral(". ");
    const QString after = QStringLiteral(" — ") + QString::number(total);
    const qreal room = width - metrics.horizontalAdvance(before) - metrics.horizontalAdvance(after);
    QString cut = metrics.elidedText(name, Qt::ElideRight, std::max<qreal>(room, 0));
    // Even an ellipsis alone does not fit: it still tells a name is cut.
    if (cut.isEmpty()) cut = QStringLiteral("…");
    return before + cut + after;
}

QRect chartPlacement(const QRect& opener, const QSize& wanted, const QSize& smallest,
                     const QRect& screen)
{
    const int height = std::min(wanted.height(), screen.height());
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
    const int left = roomRight >= roomLeft ? screen.right() + 1 - width : screen.left();
    return {left, top, width, height};
}

QString chartTitle(const QString& standingsCaption)
{
    static const QString prefix = QStringLiteral("Чемпионат ");
    const QString year =
        standingsCaption.startsWith(prefix) ? standingsCaption.mid(prefix.size()) : QString();
    return year.isEmpty() ? QStringLiteral("График сезона")
                          : QStringLiteral("График сезона ") + year;
}

QString heading(const QString& standingsCaption, bool pilots, bool newSystem)
{
    QString text = pilots ? QStringLiteral("Пилоты") : QStringLiteral("Команды");
    text +=
        newSystem ? QStringLiteral(", по новой системе") : QStringLiteral(", по старой системе");
    return standingsCaption.isEmpty() ? text : standingsCaption + QStringLiteral(" · ") + text;
}

QString stageHeading(const report::SeasonSeries& series, int k)
{
    if (k <= 0 || k >= static_cast<int>(series.stageShort.size())) return QStringLiteral("Старт");
    return series.stageShort[k];
}

QString pointText(const report::SeasonSeries& series, bool newSystem, int entry, int k)
{
    const report::EntrySeries& e = series.system(newSystem).entry(entry);
    const QString stage = k == 0 ? QStringLiteral("До первого этапа")
                                 : QStringLiteral("Этап ") + QString::number(k) +
                                       QStringLiteral(": Гран-при ") + series.stageName[k];
    return e.name + u'\n' + stage + QStringLiteral("\nОчки: ") + QString::number(e.totals[k]) +
           QStringLiteral("\nМесто: ") + QString::number(e.positions[k]);
}

}  // namespace chart
