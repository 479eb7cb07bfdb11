#pragma once

// What is made of a standings table: a text for the terminal, CSV, a
// web page, JSON, and the two forms the clipboard takes.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

#include "report/standings_table.h"

namespace report {

enum class Format { Text, Csv, Html, Json };

// "text", "csv", "html", "json"; empty for anything else.
std::optional<Format> formatByName(QStringView name);

// The table in `format`, as UTF-8 bytes.
QByteArray render(const StandingsTable& table, Format format);

// Aligned columns, both systems side by side, under a heading with the
// season and the stage; "*" marks a safe position, "≠" a row where the
// systems differ. Lines end with LF.
QString renderText(const StandingsTable& table);

// RFC 4180: a header row, then one record per system and position; fields
// holding a comma, a quote or a line break, or with a blank at either end,
// are quoted, quotes doubled;
// lines end with CR LF. The marks are 0 or 1.
QString renderCsv(const StandingsTable& table);

// One self-contained page: a heading, one table per system in the
// board's colours with its red and blue marks, every text escaped.
QString renderHtml(const StandingsTable& table);

// An object with the season, the stage, the view and the two ordered
// lists, "new" and "old".
QByteArray renderJson(const StandingsTable& table);

// For the clipboard: one line per board row, cells separated by tabs, so
// a spreadsheet takes them as cells; and the same as one HTML table.
QString renderTabSeparated(const StandingsTable& table);
QString renderHtmlTable(const StandingsTable& table);

// A name on one line of a terminal: a tab or a control character would
// break the columns, so each becomes a blank.
QString oneLine(const QString& text);

// Text that HTML shows as it is: markup characters as entities, blanks
// that HTML would fold (at either end, or more than one) as non-breaking
// ones, control characters (which a page may not hold) as U+FFFD.
QString htmlEscaped(const QString& text);

// The start of a page in the program's look, up to and including <body>:
// `title` (already escaped) in <title>, the window's background and font,
// the heading's size, then `style`, the page's own CSS rules.
QString htmlPageStart(const QString& title, QLatin1String style);

}  // namespace report
