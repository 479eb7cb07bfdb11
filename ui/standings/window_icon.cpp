/*
 * Paints the flag on a 16 by 16 grid scaled to the wanted size, so one set of proportions serves
 * them all. The icon is then filled with separately drawn pixmaps instead of one stretched
 * picture.
 */
#include "ui/standings/window_icon.h"

#include <QPainter>
#include <QPixmap>

namespace ui {

QImage standingsIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // At size 32 a unit is 2 pixels, so the pole is 3 pixels wide and 28 high.
    const qreal unit = size / 16.0;
    // Flag pole.
    painter.fillRect(QRectF(2 * unit, 1 * unit, 1.5 * unit, 14 * unit), QColor(90, 60, 30));
    // Chequered cloth, 4 x 3 squares.
    const QRectF cloth(3.5 * unit, 2 * unit, 11 * unit, 7.5 * unit);
    const qreal w = cloth.width() / 4, h = cloth.height() / 3;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            const QColor colour = (row + col) % 2 == 0 ? Qt::black : Qt::white;
            painter.fillRect(QRectF(cloth.left() + col * w, cloth.top() + row * h, w, h), colour);
        }
    }
    painter.setPen(QPen(Qt::black, unit * 0.5));
    painter.drawRect(cloth);
    painter.end();
    return image;
}

QIcon standingsIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(standingsIconImage(size)));
    return icon;
}

}  // namespace ui
