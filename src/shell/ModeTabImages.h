#pragma once
// The images of the mode tab bar, drawn by the program, 16 by 16 pixels:
// 0 the drawing of the Geometry mode (a line and an arc), 3 the Machining
// mode (an insert at a turned bar), 4 the Toolpath mode (a path of rapid and
// cutting moves). Null for any other image.
#include <QIcon>

namespace shellpic {

QIcon ModeTabImage(int image);

}  // namespace shellpic
