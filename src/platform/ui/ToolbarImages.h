#pragma once
// The pictures of the main window's toolbar buttons, drawn by the program in
// the style of the tree images: each shows what its command does (a page
// for New, a folder for Open, a play triangle for Start, a magnifier for
// Zoom, a cube with one face filled for a view direction, ...). A picture
// is drawn on a 16 by 16 canvas and offered at 16, 24 and 32 pixels, so a
// bar of any icon size shows it sharp.
#include <QIcon>

#include <vector>

namespace platform {

// The picture of a toolbar button by its command id; a null icon for a
// command without one.
QIcon ToolbarImageIcon(int commandId);

// Every command that has a picture.
std::vector<int> ToolbarImageCommands();

}  // namespace platform
