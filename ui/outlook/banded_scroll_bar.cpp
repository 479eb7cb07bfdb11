#include "ui/outlook/banded_scroll_bar.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace outlook {

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

void BandedScrollBar::paintEvent(QPaintEvent* event)
{
    // Only upright bars are tall enough to pay, and only they are drawn
    // the same in bands.
    if (orientation() != Qt::Vertical || underMouse() || QWidget::mouseGrabber() == this) {
        QScrollBar::paintEvent(event);
        return;
    }
    // As the bar paints itself with nothing hovered and nothing pressed.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const QRect dirty = event->rect();
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    for (int from = 0; from < dirty.height(); from += kBand) {
        const QRect band(dirty.left(), dirty.top() + from, dirty.width(),
                         std::min(kBand, dirty.height() - from));
        // Drawn into an image of the band's size: the style sets clips of
        // its own, but it cannot draw beyond the image.
        QImage image(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter onBand(&image);
        onBand.translate(-band.topLeft());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &onBand, this);
        onBand.end();
        painter.drawImage(band.topLeft(), image);
    }
}

}  // namespace outlook
