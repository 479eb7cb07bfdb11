#pragma once

#include <QIcon>
#include <QImage>

namespace ui {

// The chequered flag, drawn in code at `size` x `size` pixels on a
// transparent ground. The window icon and the installed icon files are
// both drawn by it, so the two always show the same picture.
QImage standingsIconImage(int size);

// The standings window's icon: the flag at the small sizes a window needs.
QIcon standingsIcon();

}  // namespace ui
