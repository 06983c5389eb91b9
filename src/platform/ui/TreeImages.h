#pragma once
// The tree images of operations, single motions and tools (the strip the
// operation selection, the shop documents' print selection and the tool
// library's class tree share), drawn by the program: images 0 to 33 the
// operations, 34 to 56 the single motions, 57 to 84 the tool classes.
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
constexpr int kLastTreeImage = 84;

}  // namespace platform
