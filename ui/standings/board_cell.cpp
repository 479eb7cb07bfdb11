#include "ui/standings/board_cell.h"

#include <QFontMetricsF>
#include <QPainter>

BoardCell::BoardCell(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void BoardCell::paintEvent(QPaintEvent* /*event*/)
{
    const QString caption = text();
    if (caption.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font());
    const QRectF box = contentsRect();
    qreal x = box.left();
    if (alignment() & Qt::AlignRight) x = box.right() - metrics.horizontalAdvance(caption);
    painter.drawText(QPointF(x, box.top() + metrics.ascent()), caption);
}
