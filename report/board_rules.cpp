/*
 * Turns the season record into the row count, captions and marks of the standings board. Counts,
 * stages and entry numbers are held to the capacity or tested before they serve as indexes, so an
 * entry out of range gives an empty text or 0. Name captions grow in layers: the bare name, the
 * team suffix for pilots, then the leading blank.
 */
#include "report/board_rules.h"

#include <algorithm>

namespace board {

namespace {

int bound(int n)
{
    return std::clamp<int>(n, 0, season::kCapacity);
}

bool validEntry(int entry)
{
    return entry >= 1 && entry <= season::kCapacity;
}

// Walks back from `stage`, so the first nonzero cell is the latest team: with 3, 0, 5, 0 at stages
// 1 to 4, stage 4 gives 5 and stage 2 gives 3.
season::Int latestTeamUpTo(const season::Season& s, int pilot, int stage)
{
    if (!validEntry(pilot)) return 0;
    for (int j = bound(stage); j >= 1; --j) {
        if (s.com_tabl[pilot][j] != 0) return s.com_tabl[pilot][j];
    }
    return 0;
}

QString teamSuffixUpTo(const season::Season& s, int pilot, int stage)
{
    const season::Int team = latestTeamUpTo(s, pilot, stage);
    // This also catches the 0 that stands for no team, before com_name is indexed.
    if (team < 1 || team > bound(s.com_count)) return {};
    return QStringLiteral(" / ") + s.com_name[team];
}

}  // namespace

bool showsPilots(const season::Season& s)
{
    return s.board_mode == season::BoardMode::Pilots;
}

int rowCount(const season::Season& s)
{
    return bound(showsPilots(s) ? s.pil_count : s.com_count);
}

QString positionCaption(int row)
{
    return u' ' + QString::number(row) + u'.';
}

QString pointsCaption(season::Int total)
{
    return QString::number(total) + u' ';
}

season::Int latestTeam(const season::Season& s, int pilot)
{
    return latestTeamUpTo(s, pilot, s.posle_etapa);
}

QString teamSuffix(const season::Season& s, int pilot)
{
    return teamSuffixUpTo(s, pilot, s.posle_etapa);
}

QString bareName(const season::Season& s, bool pilots, int entry)
{
    if (!validEntry(entry)) return {};
    return pilots ? s.pil_name[entry] : s.com_name[entry];
}

QString displayName(const season::Season& s, bool pilots, int entry)
{
    return displayName(s, pilots, entry, s.posle_etapa);
}

QString displayName(const season::Season& s, bool pilots, int entry, int stage)
{
    QString name = bareName(s, pilots, entry);
    if (pilots) name += teamSuffixUpTo(s, entry, stage);
    return name;
}

QString nameCaption(const season::Season& s, bool pilots, int entry)
{
    return u' ' + displayName(s, pilots, entry);
}

season::Int stageMargin(bool pilots, bool newSystem)
{
    if (pilots) return 10;
    return newSystem ? 18 : 16;
}

bool positionSafe(int row, int rows, season::Int posle_etapa, season::Int etap_count,
                  season::Int total, season::Int nextTotal, season::Int margin)
{
    // The last row has no rival below it, and after the last stage nothing is left to win.
    if (row >= rows || posle_etapa >= etap_count) return false;
    // 16-bit as in the season record; the values stay far below its range.
    const auto stillToWin = static_cast<season::Int>((etap_count - posle_etapa) * margin);
    // With 2 stages to come and a margin of 10, a total of 50 counts as 30: safe against 29, but
    // not against 30, as a tie is not enough.
    return static_cast<season::Int>(total - stillToWin) > nextTotal;
}

}  // namespace board
