#pragma once

// A new season as the user describes it before it becomes a season file:
// its year, its calendar, its teams and its pilots, each pilot with the
// team he starts the season in. The checks say in Russian what is wrong
// and where, all at once, for one warning box; the season made from a
// good draft has no results and each pilot's team at every stage, so the
// results editor's team view starts right.

#include <QString>
#include <QStringList>
#include <vector>

#include "season/season.h"
#include "season/season_file.h"

namespace season {

// The calendar's length: the results grid shows 16 to 18 stages.
inline constexpr int kMinStages = 16;
inline constexpr int kMaxStages = 18;
// The results grid's header has room for this many characters.
inline constexpr int kMaxShortName = 3;

struct StageDraft {
    QString name;
    QString shortName;
};

struct PilotDraft {
    QString name;
    int team = 0;  // 1-based position in `teams`; 0: no team
};

struct SeasonDraft {
    QString year;  // as typed
    std::vector<StageDraft> stages;
    QStringList teams;
    std::vector<PilotDraft> pilots;
};

// The team pilot `pilot` drove for at the last stage where he had one,
// or 0.
Int latestTeam(const Season& s, int pilot);

// A draft with the calendar, the teams and the pilots (each with his
// latest team) of `s`, and no year.
SeasonDraft draftFrom(const Season& s);

// Why a stage's names cannot stand, or empty: no name, no short name, a
// short name longer than kMaxShortName, a text the file cannot hold.
// `where` begins each line ("Этап 3").
QStringList stageNameProblems(const QString& where, const QString& name, const QString& shortName);
// The same for a team's or a pilot's name ("нет названия", "нет имени").
QStringList teamNameProblems(const QString& where, const QString& name);
QStringList pilotNameProblems(const QString& where, const QString& name);

// Everything that keeps `draft` from becoming a season file in `folder`,
// one Russian line each, in the order the draft lists them; empty when
// the draft is good.
QStringList validate(const SeasonDraft& draft, const QString& folder);

// The season of a good draft: its calendar (every stage's classified
// count 0), teams and pilots, no results, each pilot's team at every
// stage. sezon_file is the year's suffix.
Season createSeason(const SeasonDraft& draft);

// Checks the draft (a failure's message is validate's lines, one per
// line), then writes the new season file into `folder` with the checked
// atomic save. Never replaces a file: the name is claimed just before the
// write, and a file that appeared since the check is reported as there.
FileResult writeNewSeason(const SeasonDraft& draft, const QString& folder);

}  // namespace season
