#pragma once

// An upright scroll bar that paints itself in bands a few dozen pixels
// high. Qt's
// raster engine hands any fill or line of more than about a hundred rows
// to a thread pool of its own and waits for it: a tall scroll bar's
// groove, outline and handle made a dozen such hand-overs on each paint,
// each waiting for a thread to wake. Drawn a band at a time, every pixel
// is the same and the painting thread does it all. While the mouse is over
// the bar or holds it, it paints as any scroll bar does: only the bar
// itself knows which of its parts is hovered or pressed.

#include <QScrollBar>

namespace outlook {

class BandedScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    explicit BandedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Rows painted at a time: two edges this long stay below the count of
    // rows at which the engine starts its threads.
    static constexpr int kBand = 40;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace outlook
