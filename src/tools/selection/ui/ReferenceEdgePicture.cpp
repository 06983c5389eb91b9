/*
 * Paints a grooving blade in its cut with one corner marked, and offers that drawing to dialogs as
 * a picture control. The bitmap id is turned into two flags, face and first corner, and the
 * drawing is made on a fixed canvas scaled to the control. A dialog adds the control once and then
 * switches its bitmap by control id.
 */
#include "tools/selection/ui/ReferenceEdgePicture.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

#include "platform/ui/Dialog.h"
#include "platform/ui/PictureControl.h"

namespace detail_ReferenceEdgePicture {

const QColor kPart(185, 185, 185);
const QColor kOutline(60, 60, 60);
const QColor kTool(60, 100, 200);
const QColor kMark(210, 0, 0);

// On a 100 x 100 canvas: a radial blade coming down into the part (the
// part's surface at y 60), or a face blade coming from the right into the
// part's face (at x 40).
void Draw(QPainter& p, bool face, bool firstCorner)
{
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(kPart);
    QPointF corner;
    if (!face) {
        p.drawRect(QRectF(5, 60, 90, 35));
        p.setBrush(kTool);
        p.drawRect(QRectF(40, 8, 20, 62));
        // The blade spans x 40 to 60 and ends at y 70, ten units below the surface, so the mark
        // sits on one of its two lower corners.
        corner = firstCorner ? QPointF(40, 70) : QPointF(60, 70);
    } else {
        p.drawRect(QRectF(5, 5, 35, 90));
        p.setBrush(kTool);
        p.drawRect(QRectF(30, 40, 65, 20));
        // Up is the larger diameter.
        corner = firstCorner ? QPointF(30, 40) : QPointF(30, 60);
    }
    p.setPen(QPen(kMark, 2.0));
    p.setBrush(kMark);
    p.drawEllipse(corner, 4.0, 4.0);
}

}  // namespace detail_ReferenceEdgePicture

namespace toolselection_ui {

bool PaintReferenceEdge(QPainter& painter, const QRect& area, int bitmapId)
{
    bool face = false, first = false;
    switch (bitmapId) {
    case 378: face = true; first = true; break;
    case 379: face = true; break;
    case 381: first = true; break;
    case 380: break;
    // Left before save(), so an unknown id leaves the painter as it was.
    default: return false;
    }
    painter.save();
    // The shorter side sets the scale and the spare length is split evenly: a 200 x 100 area gives
    // side 100, offsets 50 and 0, and scale 1.
    const double side = std::min(area.width(), area.height());
    painter.translate(area.x() + (area.width() - side) / 2.0, area.y() + (area.height() - side) / 2.0);
    painter.scale(side / 100.0, side / 100.0);
    detail_ReferenceEdgePicture::Draw(painter, face, first);
    painter.restore();
    return true;
}

platform::PictureControl* AddReferenceEdgePicture(platform::Dialog& dialog, int controlId)
{
    auto* control = new platform::PictureControl(
        [](QPainter& painter, const QRect& area, int bitmapId) { PaintReferenceEdge(painter, area, bitmapId); },
        QSize(72, 72));
    dialog.AddControl(controlId, control);
    return control;
}

void SetReferenceEdgePicture(platform::Dialog& dialog, int controlId, int bitmapId)
{
    // The cast gives null for a missing control or one of another kind, and the call then does
    // nothing.
    if (auto* control = dynamic_cast<platform::PictureControl*>(dialog.GetDlgItem(controlId)))
        control->SetBitmap(bitmapId);
}

}  // namespace toolselection_ui
