/*
 * Builds the chart's Russian texts from the standings caption and the season series. The functions
 * keep no state that changes between calls; those for stages count from 0, the start before the
 * first stage.
 */
#include "report/chart_texts.h"

namespace chart {

QString legendCaption(int rank, const QString& name, int total)
{
    // Joined, not arg()-ed: a name may hold "%1" itself.
    return QString::number(rank) + QStringLiteral(". ") + name + QStringLiteral(" — ") +
           QString::number(total);
}

QString chartTitle(const QString& standingsCaption)
{
    static const QString prefix = QStringLiteral("Чемпионат ");
    // A caption that lacks the prefix leaves the year empty, and the title then goes without one.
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
    // Any stage outside the series is headed as the start too, so the index below stays in range.
    if (k <= 0 || k >= static_cast<int>(series.stageShort.size())) return QStringLiteral("Старт");
    return series.stageShort[k];
}

QString pointText(const report::SeasonSeries& series, bool newSystem, int entry, int k)
{
    // Unlike stageHeading, this does not check `k`: the caller must pass a stage for which the
    // series holds a name, totals and positions.
    const report::EntrySeries& e = series.system(newSystem).entry(entry);
    const QString stage = k == 0 ? QStringLiteral("До первого этапа")
                                 : QStringLiteral("Этап ") + QString::number(k) +
                                       QStringLiteral(": Гран-при ") + series.stageName[k];
    return e.name + u'\n' + stage + QStringLiteral("\nОчки: ") + QString::number(e.totals[k]) +
           QStringLiteral("\nМесто: ") + QString::number(e.positions[k]);
}

}  // namespace chart
