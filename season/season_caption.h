#pragma once

// The season a suffix names, as the window caption, the chart, the
// publishing heading and the printed table call it.

#include <QString>

namespace season {

// The year a season file suffix stands for: "\YYYY.txt" (four digits)
// names its own year; an empty suffix is the default season (2003); any
// other suffix is taken for the 2002 season, as the program always did.
int seasonYear(const QString& suffix);

// "Чемпионат 2004 г." for the season `suffix` names (seasonYear).
QString seasonCaption(const QString& suffix);

// The suffix of the season file for a year: "\2004.txt".
QString yearSuffix(int year);

// The four-digit year of a file name like "2004.txt", or -1 for any other.
int yearOfFileName(const QString& fileName);

}  // namespace season
