#pragma once

// What the season chart says, as plain functions a test can call without
// a widget: its title and heading, the stage headings, the legend's
// captions and the hover text of a point.

#include <QString>

#include "report/season_series.h"

namespace chart {

// "1. Name — 107".
QString legendCaption(int rank, const QString& name, int total);

// The window's title from the standings window's one: "Чемпионат 2003 г."
// gives "График сезона 2003 г.".
QString chartTitle(const QString& standingsCaption);

// The heading above the plot: the season, the view and the system.
QString heading(const QString& standingsCaption, bool pilots, bool newSystem);

// Heading of stage k on the horizontal axis: "Старт" for 0, else the
// stage's short heading.
QString stageHeading(const report::SeasonSeries& series, int k);

// The hover text for one point, plain (the widget escapes it): the name,
// the stage, the points and the position after it, one to a line.
QString pointText(const report::SeasonSeries& series, bool newSystem, int entry, int k);

}  // namespace chart
