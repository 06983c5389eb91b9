#pragma once
// The machine data builder's pictures, drawn by the program: the start-up
// choices (a new file, a file opened, the way out), the About picture, the
// view's picture, the program icon and the images of the view's section
// tree. A picture is known by its bitmap id.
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
constexpr int kTreeImages = 154;
}  // namespace pic

// Draws the picture of a bitmap id; false (nothing drawn) for other ids.
bool PaintQuillonPicture(QPainter& painter, const QRect& area, int bitmapId);
// The picture as an icon of the size; the program icon for kProgramIcon.
QIcon QuillonIcon(int bitmapId, int size = 32);
// An image of the section tree, 17 by 16 pixels: 0 a page of machine data
// (the section shown, and every cycle), 1 a closed folder (a section not
// shown); null for other images.
QIcon QuillonTreeImage(int image);

}  // namespace quillon
