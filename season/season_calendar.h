#pragma once

// Changes to the calendar and the teams of an open season, on a copy the
// calendar dialog keeps until the user saves. Each returns the Russian
// reason it refused (one line per problem, for a warning box), or an
// empty text when it made the change; a refused change leaves the season
// exactly as it was.

#include <QString>

#include "season/season.h"

namespace season {

// New names for stage `stage` (1..etap_count), checked as a new season's.
QString renameStage(Season& s, int stage, const QString& name, const QString& shortName);

// A new name for team `team` (1..com_count).
QString renameTeam(Season& s, int team, const QString& name);

// A stage after the last, while the calendar has fewer than kMaxStages:
// no results, classified count 0, each pilot in his latest team.
QString addStage(Season& s, const QString& name, const QString& shortName);

// Removes the last stage, while it holds no place and no classified count
// and the calendar keeps at least kMinStages.
QString removeLastStage(Season& s);

// A team after the last, while there are fewer than kCapacity.
QString addTeam(Season& s, const QString& name);

// Removes the last team, while no pilot drives for it at any stage.
QString removeLastTeam(Season& s);

}  // namespace season
