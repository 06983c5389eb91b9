#pragma once
// The pictures of the shape, clamp and groove dialogs: schematic drawings by
// bitmap id, each dimension labelled with the short name of the field it
// stands for. The dimension of the field the user is in is drawn
// highlighted; the clamp's plan follows its orientation, the groove's
// corners are drawn as the chosen radius or chamfer, and the groove type
// picture of the chosen type is framed.
#include <QSize>

#include <functional>

class QPainter;
class QRect;

namespace platform {
class Dialog;
class PictureControl;
}

namespace shapeui {

// The bitmap ids (each picture sits in its dialog under the same control id).
enum : int {
    kRectanglePicture = 1183,
    kClampPicture = 1361,
    kSlotPicture = 1184,
    kSlotSolidPicture = 1199,
    kTrackPicture = 1181,
    kGrooveDimensionsPicture = 1110,
    kGrooveExternalPicture = 1114,
    kGrooveInternalPicture = 1112,
    kGrooveRightFacePicture = 1113,
    kGrooveLeftFacePicture = 1111,
    kPolygonPicture = 1182,
    kCircularRingPicture = 1180,
    kRectRingPicture = 1179,
    kCircularRingSolidPicture = 396,
    kRectRingSolidPicture = 395,
};

// What a picture shows of its dialog's state: the edit control the user is
// in (-1 none) and the choice that switches the drawing: the clamp's
// orientation (1: 90 degrees), the groove's corner kinds (1 the top corner
// a chamfer, 2 the base corner a chamfer, both added), for a groove type
// picture 1 when its type is the chosen one.
struct PictureState {
    int field = -1;
    int choice = 0;
};

// Draws the picture of a bitmap id; false (nothing drawn) for other ids.
bool PaintShapePicture(QPainter& painter, const QRect& area, int bitmapId,
                       const PictureState& state = PictureState());

// A picture control showing the bitmap, placed in the dialog under the
// bitmap's id. It highlights the dimension of the dialog's highlighted edit
// and asks `choice` (when given) for the choice it draws; it repaints when
// the focus moves.
platform::PictureControl* AddShapePicture(platform::Dialog& dialog, int bitmapId, QSize size,
                                          std::function<int()> choice = {});
// Repaints the dialog's picture of that id after a choice changed.
void RefreshShapePicture(platform::Dialog& dialog, int bitmapId);

}  // namespace shapeui
