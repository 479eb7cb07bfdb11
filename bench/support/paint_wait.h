#pragma once

// Waiting for a widget's first paint, as a window's opening is timed.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts paints of one widget.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs the events until `widget` has been painted once.
inline void waitForPaint(QWidget* widget)
{
    PaintCounter counter;
    widget->installEventFilter(&counter);
    while (counter.paints == 0) QCoreApplication::processEvents();
    widget->removeEventFilter(&counter);
}
