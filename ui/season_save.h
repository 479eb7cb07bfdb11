#pragma once

// Saving the season from a window: the one place that asks before writing
// over a season file that someone else has changed since it was read.

#include "season/season.h"

class QWidget;

namespace platform {
class Platform;
}

namespace ui {

// Writes `s` to its season file. When the file changed elsewhere since `s`
// last read or saved it, asks first and writes only on "Да". A failed save
// is shown. True when the file now holds `s`.
bool saveSeason(platform::Platform& platform, QWidget* parent, season::Season& s);

// The question asked before writing over such a file.
QString changedElsewhereQuestion(const QString& path);

}  // namespace ui
