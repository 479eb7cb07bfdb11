/*
 * Builds the standings table as plain data and words the headings and file names that go with it.
 * Both currentTable and standingsTable end in tableOf: the first hands it the standings stored in
 * the season, the second those the engine works out for a chosen stage. tableOf then resolves
 * order to entry, name, points and marks for both systems. The text functions work from the
 * finished table, and fileBaseName passes its heading through safeFileName.
 */
#include "report/standings_table.h"

#include <algorithm>

#include "report/board_rules.h"
#include "season/season_caption.h"

namespace report {

namespace {

int bound(int n)
{
    return std::clamp(n, 0, season::kCapacity);
}

// Lists are used from index 1. An index outside 1..kCapacity reads as 0, so a bad entry number in
// an order yields 0 points instead of a read past the list.
season::Int at(const season::List<season::Int>& list, int index)
{
    return index >= 1 && index <= season::kCapacity ? list[index] : season::Int{0};
}

}  // namespace

// The row count is held to the capacity, but the stage is taken as it stands; for a stage outside
// 1..kCapacity the stage name stays empty.
StandingsTable tableOf(const season::Season& s, const engine::Standings& standings,
                       const QString& caption)
{
    const bool pilots = standings.view == View::Pilots;
    const int n = bound(standings.count);
    const int stage = standings.stage;
    const season::Int marginNew = board::stageMargin(pilots, true);
    const season::Int marginOld = board::stageMargin(pilots, false);

    StandingsTable table;
    table.caption = caption;
    table.stage = stage;
    table.stageCount = s.etap_count;
    if (stage >= 1 && stage <= season::kCapacity) table.stageName = s.etap_name[stage];
    table.view = standings.view;
    table.rows.reserve(n);

    auto standing = [&](bool newSystem, int row) {
        const season::List<season::Int>& order = standings.order(newSystem);
        const season::List<season::Int>& totals = standings.totals(newSystem);
        Standing out;
        // Two steps: the order gives the entry number for a row, and the totals are indexed by
        // that number, not by the row. With order[1] = 7 the first row shows totals[7].
        out.entry = at(order, row);
        out.name = board::displayName(s, pilots, out.entry, stage);
        out.points = at(totals, out.entry);
        // The total of the entry one row below, in the same system, is what the safe mark is
        // judged against; the last row has nobody below and passes 0.
        const season::Int nextTotal = row < n ? at(totals, at(order, row + 1)) : season::Int{0};
        out.safe = board::positionSafe(row, n, static_cast<season::Int>(stage), s.etap_count,
                                       out.points, nextTotal, newSystem ? marginNew : marginOld);
        return out;
    };
    for (int i = 1; i <= n; ++i) {
        TableRow row;
        row.position = i;
        row.newSystem = standing(true, i);
        row.oldSystem = standing(false, i);
        // Compared by bare name, not by entry number or by the displayed name.
        row.differs = board::namesDiffer(board::bareName(s, pilots, row.oldSystem.entry),
                                         board::bareName(s, pilots, row.newSystem.entry));
        table.rows.push_back(std::move(row));
    }
    return table;
}

StandingsTable currentTable(const season::Season& s, const QString& caption)
{
    const View view = board::showsPilots(s) ? View::Pilots : View::Teams;
    return tableOf(s, engine::storedStandings(s, view), caption);
}

StandingsTable standingsTable(const season::Season& s, const QString& caption, int stage, View view)
{
    // bound keeps the upper limit at 0 or more, as std::clamp needs it not to be below the lower
    // one. Stage 99 of a 12-stage season becomes 12.
    const int shown = std::clamp(stage, 0, bound(s.etap_count));
    return tableOf(s, engine::standingsAfter(s, shown, view), caption);
}

// Searches back from the last stage and stops at the first non-zero place. It also gives 1 for a
// season without stages, so startStage tests the count first.
season::Int lastStageWithResults(const season::Season& s)
{
    for (int e = bound(s.etap_count); e >= 1; --e) {
        for (int p = 1; p <= bound(s.pil_count); ++p) {
            if (s.rez_tabl[p][e] != 0) return static_cast<season::Int>(e);
        }
    }
    return 1;
}

season::Int startStage(const season::Season& s)
{
    return s.etap_count < 1 ? season::Int{0} : lastStageWithResults(s);
}

QString seasonCaption(const QString& suffix)
{
    return season::seasonCaption(suffix);
}

QString viewText(View view)
{
    return view == View::Pilots ? QStringLiteral("Пилоты") : QStringLiteral("Команды");
}

QString stageText(const StandingsTable& table)
{
    if (table.stage < 1) return QStringLiteral("до первого этапа");
    return QStringLiteral("после этапа ") + table.stageName;
}

QString heading(const StandingsTable& table)
{
    return table.caption + QStringLiteral(" — ") + stageText(table);
}

QString fileBaseName(const StandingsTable& table)
{
    // The view after the cut that safeFileName may make, so that the two
    // views' files never get the same name.
    return safeFileName(heading(table), QStringLiteral("Таблица")) + QStringLiteral(" — ") +
           viewText(table.view).toLower();
}

// Filters first and trims after, since dropping a character can bring a dot or blank to an end:
// "../2003." loses the slash, then the dots at both ends, and gives "2003".
QString safeFileName(const QString& text, const QString& fallback)
{
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // Separators of either kind, what Windows refuses, control
        // characters and halves of broken surrogate pairs.
        if (u < 0x20 || u == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c)) continue;
        // A whole surrogate pair is copied in one step, and the extra ++i skips its second half; a
        // half that reaches the next test is alone and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            name += c;
            name += text[++i];
            continue;
        }
        if (c.isSurrogate()) continue;
        name += c;
    }
    qsizetype begin = 0, end = name.size();
    auto trimmed = [](QChar c) { return c == u'.' || c.isSpace(); };
    while (begin < end && trimmed(name[begin])) ++begin;
    while (end > begin && trimmed(name[end - 1])) --end;
    // File names hold at most 255 bytes; Cyrillic takes two in UTF-8, and
    // an extension goes after it.
    constexpr qsizetype kMaxLength = 100;
    name = name.mid(begin, std::min(end - begin, kMaxLength));
    // The cut counts UTF-16 units and may part a pair at the 100th; the orphaned first half goes
    // too, leaving 99.
    if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    return name.isEmpty() ? fallback : name;
}

}  // namespace report
