#pragma once
// The pictures of the arc pattern dialogs: the holes on their arc about the
// centre, with the radius, the angles and the pitches labelled with the
// short names of the fields they stand for. The dimension of the field the
// user is in is drawn highlighted.
#include <QSize>

class QPainter;
class QRect;

namespace platform {
class Dialog;
class PictureControl;
}

namespace patternui {

// The bitmap ids (each picture sits in its dialog under the same control id).
enum : int { kArcEqualPicture = 1185, kArcUnEqualPicture = 1186 };

// Draws the picture of a bitmap id with the dimension of the edit control
// `field` highlighted (-1 none); false (nothing drawn) for other ids.
bool PaintPatternPicture(QPainter& painter, const QRect& area, int bitmapId, int field = -1);

// A picture control showing the bitmap, placed in the dialog under the
// bitmap's id; it highlights the dimension of the dialog's highlighted edit
// and repaints when the focus moves.
platform::PictureControl* AddPatternPicture(platform::Dialog& dialog, int bitmapId, QSize size);

}  // namespace patternui
