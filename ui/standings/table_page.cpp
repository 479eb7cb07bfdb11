#include "ui/standings/table_page.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <algorithm>

namespace ui {

void paintTablePage(QPainter& painter, const QRectF& area, const QString& html)
{
    // Laid out at 96 dots per inch whatever the screen, then scaled to the
    // device: on a printer that gives the points the page asks for.
    constexpr double kLayoutDpi = 96.0;
    QImage reference(1, 1, QImage::Format_RGB32);
    reference.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
    reference.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));

    QTextDocument page;
    page.documentLayout()->setPaintDevice(&reference);
    page.setHtml(html);
    // As wide as its widest line: the names never wrap.
    page.setTextWidth(100000);
    page.setTextWidth(page.idealWidth());
    const QSizeF size = page.size();

    const QPaintDevice* device = painter.device();
    const double natural = device ? device->logicalDpiX() / kLayoutDpi : 1.0;
    const double scale =
        std::min({natural, area.width() / size.width(), area.height() / size.height()});
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    page.drawContents(&painter);
    painter.restore();
}

}  // namespace ui
