#pragma once

#include <QFont>

class QApplication;
class QGroupBox;
class QWidget;

namespace ui {

// Russian for Qt's own texts (box buttons, text-box context menus), the
// font substitute, plain-text tooltips. Call once after the QApplication.
void setupApplication(QApplication& app);

// "MS Sans Serif" 8.25 pt, or its substitute where the family is missing.
QFont sansSerif(bool bold);

// Windows-style fixed frame: a title bar and nothing to close, minimise or
// maximise with.
void setFixedFrame(QWidget* window, int width, int height);

// Draws `frame` as an etched line with nothing inside: some styles tint
// a group box's inside, which would set it apart from the controls that
// stand on it in the same colour.
void setEtchedFrame(QGroupBox* frame);

// Background colour for a widget that paints its own background.
void setBackground(QWidget* widget, int red, int green, int blue);

}  // namespace ui
