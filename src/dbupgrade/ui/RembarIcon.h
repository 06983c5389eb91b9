#pragma once
// The program's icon (resource 128 of the upgrade program), drawn by the
// program: an old database carried over into a new one.
#include <QIcon>
#include <QPixmap>

namespace rembar {

// The icon's picture at the size (pixels, square).
QPixmap RembarPixmap(int size = 32);
QIcon RembarIcon();

}  // namespace rembar
