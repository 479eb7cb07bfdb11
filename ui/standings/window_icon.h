#pragma once

#include <QIcon>

namespace ui {

// The standings window's icon: a chequered flag, drawn in code.
QIcon standingsIcon();

}  // namespace ui
