#pragma once
// The tree images of operations, single motions and tools (the strip the
// operation selection, the shop documents' print selection and the tool
// library's class tree share), drawn by the program: images 0 to 33 the
// operations, 34 to 56 the single motions, 57 to 84 the tool classes; the
// operation tree's own images after them: 85 an operation's geometry, 86
// its machining parameters, 87 the work set-up, 88 the end of the program
// and 90 to 97 the hole operations it shows apart.
#include <QIcon>

namespace platform {

// The picture of a tree image, 17 by 16 pixels; a null icon for -1 and for
// an index outside the strip.
QIcon TreeImageIcon(int image);

// The tree image of a tool class (1 to 28); -1 for a class without one.
int ToolClassTreeImage(int toolClass);

// The tree image of what a command creates (an operation, a single motion,
// a subprogram); -1 for a command without one.
int CommandTreeImage(int commandId);

// The last image of the strip.
constexpr int kLastTreeImage = 97;

}  // namespace platform
