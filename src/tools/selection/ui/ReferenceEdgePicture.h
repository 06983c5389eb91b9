#pragma once
// The picture of a grooving tool's reference edge: the blade in its cut with
// the corner the tool is measured from marked. Bitmaps 381 and 380 are the
// left and right corner of an external or internal grooving tool, 378 and
// 379 the larger and smaller diameter corner of a face grooving tool.
class QPainter;
class QRect;

namespace platform {
class Dialog;
class PictureControl;
}

namespace toolselection_ui {

// Draws the picture of a bitmap id; false (nothing drawn) for other ids.
bool PaintReferenceEdge(QPainter& painter, const QRect& area, int bitmapId);
// A picture control that draws these pictures, placed in the dialog under the id.
platform::PictureControl* AddReferenceEdgePicture(platform::Dialog& dialog, int controlId);
// Shows a bitmap in the dialog's picture control of that id.
void SetReferenceEdgePicture(platform::Dialog& dialog, int controlId, int bitmapId);

}  // namespace toolselection_ui
