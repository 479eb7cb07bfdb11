#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace ui {

// Sizes of the icon files installed for the desktop's menu and task bar.
inline constexpr std::array<int, 6> kIconFileSizes{16, 32, 48, 64, 128, 256};

// The chequered flag, drawn in code at `size` x `size` pixels on a
// transparent ground. The window icon and the installed icon files are
// both drawn by it, so the two always show the same picture.
QImage standingsIconImage(int size);

// The standings window's icon: the flag at the small sizes a window needs.
QIcon standingsIcon();

}  // namespace ui
