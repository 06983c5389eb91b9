#pragma once
// The images of the wizard's drawing tree, drawn by the program, 16 by 16
// pixels: each drawing command shows what it draws and from what (the line,
// arc or circle in blue, the objects it takes in grey, the points and
// values it asks for in red); a group shows what its commands draw; "Import
// drawing" a sheet with the drawing coming in.
#include <QIcon>

#include <string>

namespace wizardpic {

// The image of a command by the group it stands in ("" for one of its own)
// and its menu text without '&' ("Import drawing" too); null for a command
// without one.
QIcon DrawCommandIcon(const std::string& group, const std::string& text);
// The image of a group node by the group's name ("Line", "Arc", "Circle",
// "Point pattern"); null for another name.
QIcon DrawGroupIcon(const std::string& group);

}  // namespace wizardpic
