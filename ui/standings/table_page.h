#pragma once

// The printed standings: the table's page laid out once and drawn on one
// sheet, scaled down where long names make it wider or taller than the
// sheet, never up.

class QPainter;
class QRectF;
class QString;

namespace ui {

// Draws the HTML page `html` into `area` (in the painter's device pixels)
// at the size it has on paper, or smaller so that all of it fits.
void paintTablePage(QPainter& painter, const QRectF& area, const QString& html);

}  // namespace ui
