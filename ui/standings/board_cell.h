#pragma once

#include <QLabel>

// One cell of the standings board: a plain-text label that draws its one
// line itself, straight onto its background, without the general label's
// layout of rich text, frames and shortcut marks. Everything else (text,
// palette, accessibility, mouse events) is the label's.
class BoardCell final : public QLabel {
    Q_OBJECT

public:
    explicit BoardCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
