#pragma once

#include <QFont>
#include <QPalette>

class QApplication;
class QGroupBox;
class QAbstractButton;
class QPushButton;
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

// `palette` with every role of every group set. A widget given it takes
// it as it is, sharing it with every other widget given the same object,
// instead of merging it with its parent's into a copy of its own: cheaper
// to set on many widgets, and the style's cache of drawn parts, keyed by
// the palette, serves them all.
QPalette everyRoleSet(QPalette palette);

// `tip` as the markup of a plain one-line tooltip: shown as typed, every
// blank kept, never broken.
QString toolTipMarkup(const QString& tip);

// Background colour for a widget that paints its own background.
void setBackground(QWidget* widget, int red, int green, int blue);

// Enter (either key) on the focused `button` presses it, as Space does
// (an option button is chosen).
// The windows' buttons are never default ones, so that Enter elsewhere
// (in a grid cell, in the stage list) presses none; without this, Enter
// on a button would do nothing at all.
void pressOnEnter(QAbstractButton* button);

}  // namespace ui
