#pragma once

#include <QLabel>

// One cell of the standings board: a plain-text label that draws its one
// line itself, straight onto its background, without the general label's
// layout of rich text, frames and shortcut marks. Everything else (text,
// palette, accessibility, mouse events) is the label's. A cell is opaque
// and fills its own background, so it is always given one to fill
// (autoFillBackground, as the board's templates set it).
class BoardCell final : public QLabel {
    Q_OBJECT

public:
    explicit BoardCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
