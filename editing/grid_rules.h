#pragma once

// Rules of the results grid that need no widgets: where rows and columns
// go, how the grid scrolls, which row labels are shaded, the team legend,
// the classified-row number rule and the checks of the read-back. The
// editor's window draws and reads its cells by them.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "season/season.h"

namespace editor {

// Columns 1 to 16 always exist; 17 and 18 only for seasons that long.
inline constexpr int kMinColumns = 16;
inline constexpr int kMaxColumns = 18;
// The layout has room for this many pilot rows, and adding stops there.
inline constexpr int kRoomyPilots = 25;

int columnCount(season::Int etap_count);

// Window coordinates in pixels.
inline constexpr int pilotRowTop(int i)
{
    return 19 * i + 12;
}
inline constexpr int classifiedRowTop(int u)
{
    return 19 * u + 15;
}
inline constexpr int columnLeft(int k)
{
    return 152 + 35 * (k - 1);
}
inline constexpr int headerLeft(int i)
{
    return 35 * i + 117;
}

// Scrolling. The grid's view starts kGridTop pixels below the window's
// top, where pilot row 1 does; in its canvas, row i starts at 19 (i - 1).
// A grid that scrolls moves by whole rows through a view as high as a
// whole number of rows, so no row shows cut at its top or bottom.
inline constexpr int kGridTop = 31;
inline constexpr int kRowPitch = 19;
inline constexpr int kScrolledViewRows = 26;
inline constexpr int scrolledViewHeight()
{
    return kRowPitch * kScrolledViewRows;
}

// Where the view of a grid of `pilots` rows may stand, in canvas pixels:
// the positions at which it starts and ends between rows, never inside
// one (the classified row, 3 pixels lower than the pitch, rules one out).
// Ascending; the last shows the classified row whole. Just {0} when the
// grid fits without scrolling.
std::vector<int> scrollStops(int pilots);

// The stop a scroll to `value` from `previous` settles on: `value` when it
// is one, else the next stop in the direction moved.
int settleScroll(const std::vector<int>& stops, int value, int previous);

// The stop nearest to `current` at which the view shows the canvas rows
// `top` to `bottom` (exclusive) whole.
int scrollShowing(const std::vector<int>& stops, int current, int top, int bottom);

// Row labels are shaded in alternating pairs: rows 1, 2, 5, 6, 9, ...
inline constexpr bool isShadedRow(int i)
{
    return i % 4 == 1 || i % 4 == 2;
}

// Pilot rows the grid shows for a count as read from the file.
int gridRows(season::Int pil_count);

// The decimal text a cell shows for a stored value.
inline QString decimalText(season::Int value)
{
    return QString::number(value);
}

inline const QString kPlacesCaption = QStringLiteral("Места, занятые пилотами на каждом Гран-при");
inline const QString kTeamsCaption =
    QStringLiteral("Команды, за которые выступали пилоты на каждом Гран-При");

// Tooltip of the teams button: every team with its number.
QString teamLegend(const season::Season& s);

// `legend` broken into lines no wider than `width` as `textWidth` measures
// them (the tooltip's font, in pixels), for a screen too narrow to show it
// on one: after an entry's ", " where one fits, else after a blank, else
// inside a word. Only line breaks are added; without them it is `legend`
// again.
QString wrappedLegend(const QString& legend, const std::function<int(const QString&)>& textWidth,
                      int width);

// Why the editor refuses `name` for a new pilot in its own words (too
// long); empty when it takes it.
QString nameProblem(const QString& name);

// A classified cell holds a whole number or nothing usable: blanks around
// it are allowed, nothing else. Empty when the text is no whole number or
// lies outside the 16-bit range.
std::optional<season::Int> wholeNumber(QStringView text);

// What the read-back found in cells that could not be stored as they were.
struct ReadFlags {
    // Pilot cell whose leading number lies outside the 16-bit range.
    std::array<std::array<bool, season::kCapacity + 1>, season::kCapacity + 1> overflow{};
    // Classified cell that holds no whole number in the 16-bit range.
    std::array<bool, season::kCapacity + 1> klassUnreadable{};
};

// The checks after a read-back, in their order: team range (teams view) or
// place range then shared places (places view), then classified counts.
// Resets what the range checks find; returns one message per finding.
QStringList checkGrid(season::Season& s, bool teamsView, const ReadFlags& flags);

}  // namespace editor
