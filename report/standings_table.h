#pragma once

// The standings table: what the board shows after one stage, for pilots
// or for teams, as plain data. The board, the clipboard, the saved files,
// the printout and the command line are all made from it, so they always
// say the same.

#include <QString>
#include <vector>

#include "engine/standings.h"
#include "season/season.h"

namespace report {

using View = engine::View;

// One system's entry on a board row.
struct Standing {
    int entry = 0;  // pilot or team number
    QString name;   // as the board shows it, without the leading blank
    season::Int points = 0;
    bool safe = false;  // red: the holder has made the position safe
};

struct TableRow {
    int position = 0;
    Standing newSystem;
    Standing oldSystem;
    bool differs = false;  // blue: the old system ranks another name here
};

struct StandingsTable {
    QString caption;  // the season, as the window's caption names it
    int stage = 0;    // 0..stageCount
    int stageCount = 0;
    QString stageName;  // etap_name of the stage; empty for stage 0
    View view = View::Pilots;
    std::vector<TableRow> rows;
};

// The table of `standings` in season `s`: the names as the board shows
// them after the standings' stage, with their red and blue marks.
StandingsTable tableOf(const season::Season& s, const engine::Standings& standings,
                       const QString& caption);

// The table of what `s` holds now: board_mode, posle_etapa and the totals
// and orders the engine last wrote, read exactly as the board reads them.
StandingsTable currentTable(const season::Season& s, const QString& caption);

// The table of the standings after `stage` (held to 0..etap_count) for
// `view`, worked out by the engine; `s` is not changed.
StandingsTable standingsTable(const season::Season& s, const QString& caption, int stage,
                              View view);

// The last stage in which some pilot has a place, or 1 when none has.
season::Int lastStageWithResults(const season::Season& s);

// The stage the standings window opens on: lastStageWithResults, or 0
// for a season without stages.
season::Int startStage(const season::Season& s);

// The caption the standings window gets for a season file suffix.
QString seasonCaption(const QString& suffix);

// "Пилоты" or "Команды".
QString viewText(View view);

// "после этапа Приморья", or "до первого этапа" for stage 0.
QString stageText(const StandingsTable& table);

// The caption and the stage: "Чемпионат 2003 г. — после этапа Приморья".
QString heading(const StandingsTable& table);

// The name, without extension, proposed for a file made of `table`: the
// heading and the view, "Чемпионат 2003 г. — после этапа Приморья — пилоты",
// made fit by safeFileName.
QString fileBaseName(const StandingsTable& table);

// `text` made fit to be one file name in a folder: path separators and
// other characters that file systems refuse are dropped, so the result
// can never lead into another folder; blanks and dots at either end are
// trimmed; long texts are cut. `fallback` when nothing is left.
QString safeFileName(const QString& text, const QString& fallback);

}  // namespace report
