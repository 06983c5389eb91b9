#pragma once
// The machine data builder's pictures, drawn by the program: the start-up
// choices (a new file, a file opened, the way out), the About picture, the
// view's picture and the program icon. A picture is known by its bitmap id.
#include <QIcon>

class QPainter;
class QRect;

namespace quillon {

namespace pic {
constexpr int kNewFile = 145;
constexpr int kOpenFile = 146;
constexpr int kExit = 148;
constexpr int kView = 150;
constexpr int kAbout = 153;
constexpr int kProgramIcon = 142;
}  // namespace pic

// Draws the picture of a bitmap id; false (nothing drawn) for other ids.
bool PaintQuillonPicture(QPainter& painter, const QRect& area, int bitmapId);
// The picture as an icon of the size; the program icon for kProgramIcon.
QIcon QuillonIcon(int bitmapId, int size = 32);

}  // namespace quillon
