#include "commands/ui/CornerPictures.h"

#include <QPainter>

#include <cmath>

#include "platform/ui/Sketch.h"

namespace detail_CornerPictures {

using platform::Sketch;

// The corner: a horizontal edge along the bottom and a vertical edge up the
// left, meeting at (20, 80).
constexpr double kX = 20.0, kY = 80.0;

void Edges(Sketch& s, double trimBottom, double trimLeft)
{
    s.Line({kX + trimBottom, kY}, {94, kY});
    s.Line({kX, kY - trimLeft}, {kX, 6});
    // The parts of the edges the corner takes away, dashed.
    s.CentreLine({kX, kY}, {kX + trimBottom, kY});
    s.CentreLine({kX, kY}, {kX, kY - trimLeft});
}

void Fillet(Sketch& s, int kind)
{
    const double r = 22.0;
    const QPointF c(kX + r, kY - r);
    switch (kind) {
    case 0:  // the short arc in the corner
        Edges(s, r, r);
        s.Arc(c, r, 180, 90, true);
        break;
    case 1:  // the long arc round the far side of the centre
        Edges(s, r, r);
        s.Arc(c, r, 180, -270, true);
        break;
    default:  // the full circle touching both edges
        Edges(s, 0, 0);
        s.Circle(c, r, true);
        break;
    }
    s.RadiusDimension(c, r, 45, "Radius");
}

void Chamfer(Sketch& s, int type)
{
    const double a = 30.0;
    const double b = type == 0 ? a : 44.0;
    Edges(s, b, a);
    s.Line({kX, kY - a}, {kX + b, kY}, true);
    switch (type) {
    case 0:
        s.Dimension({kX, kY}, {kX + b, kY}, -8, "Distance");
        s.Dimension({kX, kY - a}, {kX, kY}, -6, "Distance");
        break;
    case 1:
        s.Dimension({kX, kY}, {kX + b, kY}, -8, "Distance 1");
        s.Dimension({kX, kY - a}, {kX, kY}, -6, "Distance 2");
        break;
    default: {
        s.Dimension({kX, kY}, {kX + b, kY}, -8, "Distance");
        const double angle = std::atan2(a, b) * 180.0 / 3.14159265358979323846;
        s.AngleDimension({kX + b, kY}, 18, 180 - angle, angle, "Angle");
        break;
    }
    }
}

}  // namespace detail_CornerPictures

namespace cornerpic {

bool PaintCornerPicture(QPainter& painter, const QRect& area, int bitmapId, bool chosen)
{
    namespace d = detail_CornerPictures;
    const bool fillet = bitmapId >= kFilletInCorner && bitmapId <= kFilletFullCircle;
    const bool chamfer = bitmapId >= kChamferEqual && bitmapId <= kChamferDistanceAngle;
    if ((!fillet && !chamfer) || area.isEmpty()) return false;
    painter.save();
    painter.setClipRect(area);
    platform::Sketch sketch(painter, area);
    sketch.Fill();
    if (fillet)
        d::Fillet(sketch, bitmapId - kFilletInCorner);
    else
        d::Chamfer(sketch, bitmapId - kChamferEqual);
    sketch.Frame(chosen);
    painter.restore();
    return true;
}

}  // namespace cornerpic
