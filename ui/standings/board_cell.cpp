#include "ui/standings/board_cell.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

BoardCell::BoardCell(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The cell fills its own background in the same painter as its text:
    // a board of cells then opens one painter per cell, not two.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardCell::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    const QString caption = text();
    if (caption.isEmpty()) return;
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetricsF metrics(font());
    const QRectF box = contentsRect();
    qreal x = box.left();
    if (alignment() & Qt::AlignRight) x = box.right() - metrics.horizontalAdvance(caption);
    painter.drawText(QPointF(x, box.top() + metrics.ascent()), caption);
}
