/*
 * Edits the stages and teams of a season record in place. Each function makes its checks before
 * its first assignment, and that order is what lets a refusal return with nothing half done.
 * Stages and teams are added and removed only at the end, because the pilots' tables refer to them
 * by number and a gap in the middle would shift the later ones. The name rules and the search for
 * a pilot's latest team are shared with the code for new seasons.
 */
#include "season/season_calendar.h"

#include <QStringList>
#include <algorithm>

#include "season/new_season.h"

namespace season {
namespace {

// Makes a stored count fit for a loop limit or an index: -1 gives 0 and 40 gives 30.
int bound(Int count)
{
    return std::clamp<int>(count, 0, kCapacity);
}

QString stageTitle(const Season& s, int e)
{
    // Both markers are filled in one pass, so a stage name that contains %1 is shown as it is.
    return QStringLiteral("этап %1 «%2»").arg(QString::number(e), s.etap_name[e]);
}

}  // namespace

QString renameStage(Season& s, int stage, const QString& name, const QString& shortName)
{
    if (stage < 1 || stage > bound(s.etap_count))
        return QStringLiteral("Этапа %1 нет: этапов %2.").arg(stage).arg(s.etap_count);
    const QStringList problems =
        stageNameProblems(QStringLiteral("Этап %1").arg(stage), name, shortName);
    if (!problems.isEmpty()) return problems.join(u'\n');
    s.etap_name[stage] = name;
    s.etap_short[stage] = shortName;
    return {};
}

QString renameTeam(Season& s, int team, const QString& name)
{
    if (team < 1 || team > bound(s.com_count))
        return QStringLiteral("Команды %1 нет: команд %2.").arg(team).arg(s.com_count);
    const QStringList problems = teamNameProblems(QStringLiteral("Команда %1").arg(team), name);
    if (!problems.isEmpty()) return problems.join(u'\n');
    s.com_name[team] = name;
    return {};
}

QString addStage(Season& s, const QString& name, const QString& shortName)
{
    if (s.etap_count >= kMaxStages)
        return QStringLiteral(
                   "Этап не добавлен: этапов уже %1, больше таблица результатов "
                   "не показывает.")
            .arg(s.etap_count);
    // A negative count is treated as an empty calendar. With the limit above, `e` is at most
    // kMaxStages, well inside the lists.
    const int e = std::max<int>(s.etap_count, 0) + 1;
    const QStringList problems =
        stageNameProblems(QStringLiteral("Этап %1").arg(e), name, shortName);
    if (!problems.isEmpty()) return problems.join(u'\n');
    // Entries past the old count may hold what a removed stage left.
    for (int p = 1; p <= kCapacity; ++p) {
        s.rez_tabl[p][e] = 0;
        // The count is still the old one here, so latestTeam looks only at the earlier stages.
        // Raising etap_count first would let it pick up a leftover in column `e`.
        s.com_tabl[p][e] = p <= bound(s.pil_count) ? latestTeam(s, p) : Int{0};
    }
    s.etap_name[e] = name;
    s.etap_short[e] = shortName;
    s.etap_klass[e] = 0;
    s.etap_count = static_cast<Int>(e);
    return {};
}

QString removeLastStage(Season& s)
{
    const int e = bound(s.etap_count);
    // At 16 stages the removal is refused; at 17 it goes ahead and leaves 16.
    if (e <= kMinStages)
        return QStringLiteral("Этап %1 не удалён: этапов должно быть не меньше %2.")
            .arg(e)
            .arg(kMinStages);
    for (int p = 1; p <= bound(s.pil_count); ++p) {
        if (s.rez_tabl[p][e] != 0)
            return QStringLiteral(
                       "Последний %1 не удалён: у него есть результаты (пилот «%2» — "
                       "%3 место).")
                .arg(stageTitle(s, e), s.pil_name[p], QString::number(s.rez_tabl[p][e]));
    }
    if (s.etap_klass[e] != 0)
        return QStringLiteral(
                   "Последний %1 не удалён: у него указано число классифицированных "
                   "(%2).")
            .arg(stageTitle(s, e), QString::number(s.etap_klass[e]));
    s.etap_name[e].clear();
    s.etap_short[e].clear();
    // Clears the rows past pil_count too. The counted pilots' places need no clearing, since the
    // loop above found them all 0.
    for (int p = 1; p <= kCapacity; ++p) s.com_tabl[p][e] = 0;
    s.etap_count = static_cast<Int>(e - 1);
    return {};
}

QString addTeam(Season& s, const QString& name)
{
    if (s.com_count >= kCapacity)
        return QStringLiteral("Команда не добавлена: команд уже %1, больше быть не может.")
            .arg(s.com_count);
    const int t = std::max<int>(s.com_count, 0) + 1;
    const QStringList problems = teamNameProblems(QStringLiteral("Команда %1").arg(t), name);
    if (!problems.isEmpty()) return problems.join(u'\n');
    s.com_name[t] = name;
    s.com_count = static_cast<Int>(t);
    return {};
}

QString removeLastTeam(Season& s)
{
    const int t = bound(s.com_count);
    if (t < 1) return QStringLiteral("Удалять нечего: команд нет.");
    for (int p = 1; p <= bound(s.pil_count); ++p) {
        for (int e = 1; e <= bound(s.etap_count); ++e) {
            // One start at any stage is enough to refuse. Otherwise, with 5 teams, a 5 would stay
            // in com_tabl after com_count had dropped to 4.
            if (s.com_tabl[p][e] == t)
                return QStringLiteral(
                           "Команда %1 «%2» не удалена: за неё выступает пилот «%3» "
                           "(%4).")
                    .arg(QString::number(t), s.com_name[t], s.pil_name[p], stageTitle(s, e));
        }
    }
    s.com_name[t].clear();
    s.com_count = static_cast<Int>(t - 1);
    return {};
}

}  // namespace season
