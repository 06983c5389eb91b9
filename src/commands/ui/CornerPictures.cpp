#include "commands/ui/CornerPictures.h"

#include <QPainter>

#include <cmath>

#include "platform/ui/Sketch.h"

namespace detail_CornerPictures {

using platform::Sketch;

// The corner: a horizontal edge along the bottom and a vertical edge up the
// left, meeting at (kX, kY). Dimensions are named by the letters of their
// fields: R the radius, D (D1, D2) the distances, A the angle.
constexpr double kX = 28.0, kY = 82.0;

void Edges(Sketch& s, double trimBottom, double trimLeft)
{
    s.Line({kX + trimBottom, kY}, {96, kY});
    s.Line({kX, kY - trimLeft}, {kX, 4});
    // The parts of the edges the corner takes away, dashed.
    s.CentreLine({kX, kY}, {kX + trimBottom, kY});
    s.CentreLine({kX, kY}, {kX, kY - trimLeft});
}

void Fillet(Sketch& s, int kind)
{
    const double r = 26.0;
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
    s.RadiusDimension(c, r, 45, "R");
}

void Chamfer(Sketch& s, int type)
{
    const double a = 36.0;
    const double b = type == 0 ? a : 52.0;
    Edges(s, b, a);
    s.Line({kX, kY - a}, {kX + b, kY}, true);
    switch (type) {
    case 0:
        s.Dimension({kX, kY}, {kX + b, kY}, -9, "D");
        s.Dimension({kX, kY - a}, {kX, kY}, -12, "D");
        break;
    case 1:
        s.Dimension({kX, kY}, {kX + b, kY}, -9, "D1");
        s.Dimension({kX, kY - a}, {kX, kY}, -12, "D2");
        break;
    default: {
        s.Dimension({kX, kY}, {kX + b, kY}, -9, "D");
        const double angle = std::atan2(a, b) * 180.0 / 3.14159265358979323846;
        s.AngleDimension({kX + b, kY}, 20, 180 - angle, angle, "A");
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
