#pragma once

#include <QLabel>

// One cell of the standings board: a plain-text label that draws its one
// line itself, straight onto its background, without the general label's
// layout of rich text, frames and shortcut marks. Everything else (text,
// palette, accessibility, mouse events) is the label's. A cell is opaque
// and fills its own background, so it is always given one to fill
// (autoFillBackground, as the board's templates set it).
//
// No meta-object of its own: to Qt it is a label, so the accessibility
// lookup that runs for every cell on its first text and show finds the
// label's interface at once instead of first asking the factories and
// plugins for this class.
class BoardCell final : public QLabel {
public:
    explicit BoardCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
