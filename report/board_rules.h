#pragma once

// What one board row shows and how it is marked, as plain functions of the
// season record, so the rules can be checked without any widget.

#include <QString>

#include "season/season.h"

namespace board {

// Rows are 15 pixels high with 3 pixels between them; row 1 starts just
// under the column headings.
inline constexpr int kRowHeight = 15;
inline constexpr int kRowStep = 18;

// Window top of board row `row` (1-based).
inline constexpr int rowTop(int row)
{
    return kRowStep * row + 57;
}

// Whether the board shows pilots rather than teams.
bool showsPilots(const season::Season& s);

// Number of rows for the current board_mode: pil_count or com_count, held
// to 0..kCapacity.
int rowCount(const season::Season& s);

// " 1.", " 10.": the position column of either system.
QString positionCaption(int row);

// "23 ": the total, right-aligned with a trailing blank.
QString pointsCaption(season::Int total);

// The team `pilot` drove for at the latest stage up to posle_etapa that
// has a team number for him; 0 when no stage does.
season::Int latestTeam(const season::Season& s, int pilot);

// " / " and that team's name, or empty when the pilot had no team yet.
// A number that names no team of the season (outside 1..com_count) gives
// no suffix either.
QString teamSuffix(const season::Season& s, int pilot);

// The name of `entry` (a pilot or a team number) as the board shows it:
// for pilots with the team suffix.
QString displayName(const season::Season& s, bool pilots, int entry);

// As displayName, with the team suffix for the standings after `stage`
// instead of posle_etapa.
QString displayName(const season::Season& s, bool pilots, int entry, int stage);

// The name column's caption: a blank, then displayName.
QString nameCaption(const season::Season& s, bool pilots, int entry);

// The bare name of `entry`, as the blue rule compares it.
QString bareName(const season::Season& s, bool pilots, int entry);

// Points one entry can still gain per stage to come: a first place for a
// pilot, a first and a second place together for a team.
season::Int stageMargin(bool pilots, bool newSystem);

// Red rule: the holder of row `row` out of `rows` has made the position
// safe when, with stages still to come, its total less everything that is
// still to be won beats the next row's total.
bool positionSafe(int row, int rows, season::Int posle_etapa, season::Int etap_count,
                  season::Int total, season::Int nextTotal, season::Int margin);

// Blue rule: the old system ranks another name on this row.
inline bool namesDiffer(const QString& oldName, const QString& newName)
{
    return oldName != newName;
}

}  // namespace board
