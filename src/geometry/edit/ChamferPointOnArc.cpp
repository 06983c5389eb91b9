/*
 * Cuts an arc back at a corner for a chamfer. ChamferPointOnArc lets KeptArcPiece choose the piece
 * on the pick's side, turns the length into an angle and moves the end that lies at the corner.
 * The results are written only once the new end has been found on the source arc.
 */
#include "geometry/edit/ChamferPointOnArc.h"

#include "geometry/edit/TrimHelpers.h"
#include "geometry/math/MathCircles.h"

namespace detail_chamferpointonarc {

using namespace edithelpers;

constexpr double kDegreesPerRadian = 57.29577952383886;

void Normalise(arctype_record& arc, const rxyzcoord_record& mustNotHold)
{
    if (OnArc(arc, mustNotHold))
        std::swap(arc.start_angle, arc.end_angle);
    // An arc from 350 to 10 degrees becomes 350 to 370, so its end is not below its start.
    if (arc.start_angle > arc.end_angle)
        arc.end_angle += 360.0;
}

}  // namespace detail_chamferpointonarc

void KeptArcPiece(const CTavEntity* entity, const rxyzcoord_record& pick,
                  const rxyzcoord_record& corner, arctype_record& piece, int& cornerSide)
{
    using namespace detail_chamferpointonarc;
    const auto* arc = static_cast<const CTavArc*>(entity);
    const arctype_record data = arc->GetArcData();
    const rxyzcoord_record s = ArcStartAnglePoint(data), e = ArcEndAnglePoint(data);
    if (Same(corner, s, kPointTolerance) || Same(corner, e, kPointTolerance)) {
        piece = data;
        cornerSide = Distance2D(s, corner) <= Distance2D(e, corner) ? 1 : 2;
        return;
    }
    piece = data;
    ArcThroughThreePoints(s, pick, corner, &piece);
    Normalise(piece, e);
    // The pick is off the piece built from the start, so the kept part is the one towards the
    // other end.
    if (!OnArc(piece, pick)) {
        piece = data;
        ArcThroughThreePoints(e, pick, corner, &piece);
        Normalise(piece, s);
    }
    piece.cz = data.cz;
    cornerSide = Same(ArcStartAnglePoint(piece), s, kPointTolerance) ? 2 : 1;
}

int ChamferPointOnArc(const CTavEntity* arc, rxyzcoord_record pick, rxyzcoord_record corner,
                      const double* length, arctype_record* pieceOut, rxyzcoord_record* pointOut)
{
    using namespace detail_chamferpointonarc;
    arctype_record piece{};
    int side = 1;
    KeptArcPiece(arc, pick, corner, piece, side);
    // A length of 5 on radius 10 is 0.5 radians, about 28.65 degrees.
    const double theta = (length ? *length : 0.0) / piece.radius * kDegreesPerRadian;
    rxyzcoord_record point{};
    if (side == 2) {
        const double e = piece.end_angle;
        piece.end_angle = e + theta;
        // If the corner still lies on the piece, the end moved the wrong way and is turned back
        // instead.
        if (theta != 0.0 && OnArc(piece, corner))
            piece.end_angle = e - theta;
        point = ArcEndAnglePoint(piece);
    } else {
        const double s = piece.start_angle;
        piece.start_angle = s + theta;
        if (theta != 0.0 && OnArc(piece, corner))
            piece.start_angle = s - theta;
        point = ArcStartAnglePoint(piece);
    }
    if (theta == 0.0)
        point = corner;
    if (!static_cast<const CTavArc*>(arc)->IsPointOn(point))
        return 4;
    if (pieceOut)
        *pieceOut = piece;
    if (pointOut)
        *pointOut = point;
    return 1;
}
