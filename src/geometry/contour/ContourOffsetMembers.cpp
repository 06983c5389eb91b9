// Offsets of single members, the corner arcs between two offset members and
// the pair offsets of the turning tool paths.
#include <cmath>
#include <utility>

#include "geometry/contour/ContourOffset.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"

namespace detail_contourOffsetMembers {

using namespace detail_contourAlgo;

// The offset of a line or an arc member as its two travel points, with the
// arc record for arcs.
struct MemberOffset {
    // Both points are in travel order, so for a clockwise arc start lies at the record's end
    // angle.
    rxyzcoord_record start;
    rxyzcoord_record end;
    // Filled in only for arcs; for a line it holds nothing usable, so test isArc before reading
    // it.
    arctype_record arc;
    bool isArc = false;
};

// The record runs counter-clockwise from start angle to end angle whatever the arc's orientation.
// The ends are therefore swapped for a clockwise arc, which is travelled from its end angle back
// to its start angle. Without the swap the corner code would measure from the wrong end of the
// member.
void ArcOffsetEnds(const CTavArc& arc, const arctype_record& offset, rxyzcoord_record& start,
                   rxyzcoord_record& end)
{
    ComputeArcEnds(offset, &start, &end);
    start.z = end.z = offset.cz;
    if (arc.GetOrientation() == CTavArc::CLOCKWISE)
        std::swap(start, end);
}

// Works out the offset without touching the member, so callers can compute both sides of a corner
// before changing either. A type that is not a line is cast to an arc unchecked: pass lines and
// arcs only. Failure can come only from a line, as the arc branch has no failing path.
bool ComputeOffset(const CTavEntity& e, int side, double distance, MemberOffset& out)
{
    if (IsLine(e)) {
        COffsetLinePoints points;
        if (ChainOffsetLinePoints(static_cast<const CTavLine&>(e), points, side, distance) == 0)
            return false;
        out.start = points.start;
        out.end = points.end;
        out.isArc = false;
        return true;
    }
    const auto& arc = static_cast<const CTavArc&>(e);
    ChainOffsetArcData(arc, out.arc, side, distance);
    ArcOffsetEnds(arc, out.arc, out.start, out.end);
    out.isArc = true;
    return true;
}

// The offset must have been computed from this same member, because isArc alone decides the cast.
void ApplyOffset(CTavEntity& e, const MemberOffset& offset)
{
    if (offset.isArc)
        SetArcToOffset(static_cast<CTavArc&>(e), offset.arc);
    else
        SetLineToOffset(static_cast<CTavLine&>(e), COffsetLinePoints{offset.start, offset.end});
}

// An offset arc that adds nothing to a corner: no length, or a radius that
// is positive but within the tolerance.
bool IsNegligibleArcOffset(const MemberOffset& offset)
{
    if (!offset.isArc)
        return false;
    const double g = GetGeometryTolerance();
    // Catches a radius of exactly zero as well, since both ends then fall on the centre. A clearly
    // negative radius passes both tests and is not negligible here.
    if (Same(offset.start, offset.end))
        return true;
    return IsGreater(offset.arc.radius, 0.0) && IsLessOrEqual(offset.arc.radius, g);
}

// The arc of the given radius around the corner point from the offset end
// of the member before the corner to the offset start of the one after it.
std::unique_ptr<CTavArc> MakeCornerArc(const rxyzcoord_record& corner, double radius,
                                       const rxyzcoord_record& from, const rxyzcoord_record& to,
                                       int orientation)
{
    // The 0 that GetCornerArcOrientation can return also ends up as counter-clockwise.
    if (orientation != CTavArc::CLOCKWISE)
        orientation = CTavArc::COUNTER_CLOCKWISE;
    arctype_record record;
    record.cx = corner.x;
    record.cy = corner.y;
    record.cz = corner.z;
    record.radius = radius;
    record.unit = GL_ARC_UNIT_DEGREES;
    const double a1 = GetAngle(1, corner, from);
    const double a2 = GetAngle(1, corner, to);
    // The angles are stored counter-clockwise, so a clockwise arc takes them in reverse:
    // travelling from 90 to 0 degrees is stored as start 0, end 90.
    record.start_angle = orientation == CTavArc::CLOCKWISE ? a2 : a1;
    record.end_angle = orientation == CTavArc::CLOCKWISE ? a1 : a2;
    auto arc = std::make_unique<CTavArc>(record);
    arc->SetOrientation(orientation);
    // The travel ends are set from the very points of the neighbouring offsets, so the arc is tied
    // to them and not just to the computed angles.
    arc->SetStartPoint(from);
    arc->SetEndPoint(to);
    return arc;
}

// Directions from the corner point to the two offset points; the corner
// needs no arc when they agree.
bool ContinuesTangentially(double a1, double a2)
{
    return std::fabs(a1 - a2) < GetGeometryTolerance();
}

// The join of one corner; cur is at the given list position.
int JoinAt(CEntityList& chain, CEntityList::Position cur, CTavEntity& next, double distance,
           int side, platform::COLORREF colour, bool arcPair)
{
    CTavEntity& member = **cur;
    MemberOffset curOffset, nextOffset;
    // Both offsets are computed first, so a line without direction on either side fails with the
    // chain still unchanged.
    if (!ComputeOffset(member, side, distance, curOffset) ||
        !ComputeOffset(next, side, distance, nextOffset))
        return 0;
    // The old corner has to be read before the member moves; afterwards its travel end is already
    // the offset point. The next member is only read here: in the whole-chain walk it is moved
    // when its own turn as cur comes, and until then its original position is what this corner
    // needs.
    const rxyzcoord_record corner = TravelEnd(member);
    ApplyOffset(member, curOffset);
    const double a1 = GetAngle(1, corner, curOffset.end);
    const double a2 = GetAngle(1, corner, nextOffset.start);
    // By now cur has been moved, so leaving here skips only the arc. Example: a counter-clockwise
    // arc of radius 2 offset by 2 to side 0 gets radius 0, both its ends coincide, and no corner
    // arc is built on them.
    if (arcPair && (IsNegligibleArcOffset(curOffset) || IsNegligibleArcOffset(nextOffset)))
        return 1;
    if (ContinuesTangentially(a1, a2))
        return 1;
    // Both offset points lie at the offset distance from the old corner, which makes that distance
    // the radius. Example: a line to (10,0) along +x, followed by one going down, with distance 2
    // on side 0, gives the points (10,2) and (12,0), the angles 90 and 0, and a clockwise quarter
    // arc around (10,0).
    auto arc = MakeCornerArc(corner, distance, curOffset.end, nextOffset.start,
                             GetCornerArcOrientation(a1, a2, side));
    arc->SetColor(colour);
    arc->SetLineWidth(1);
    arc->SetLineStyle(0);
    // The mark tells this arc apart from the contour's own arcs when ChainResolveCornerArcs later
    // decides which corner arcs stay.
    Mark(*arc);
    // The arc goes directly behind cur. JoinAllCorners fetched its next position before this call,
    // so its walk steps over the new arc instead of offsetting it.
    chain.Entities().insert(std::next(cur), std::move(arc));
    return 1;
}

// Finds cur by address, not by geometry, so a copy of a member is not accepted. The next member
// need not be in the list.
int JoinMembers(CEntityList& chain, CTavEntity& cur, CTavEntity& next, double distance, int side,
                platform::COLORREF colour, bool arcPair)
{
    // A member that is not in the list fails before anything changes.
    auto position = FindPosition(chain, &cur);
    if (position == chain.Entities().end())
        return 0;
    return JoinAt(chain, position, next, distance, side, colour, arcPair);
}

// Quadrant index 0 .. 3 of an angle in radians (the upper end 2 pi in the last).
int QuadrantOf(double t)
{
    if (t < kMathHalfPi)
        return 0;
    if (t < kMathPi)
        return 1;
    if (t < kMathThreeHalfPi)
        return 2;
    return 3;
}

// Unlike QuadrantOf, both bounds count, so an angle on an axis belongs to two quadrants: 90
// degrees is in 0 and in 1. The order of the tests in GetCornerArcOrientation settles which one
// applies.
bool InQuadrant(double t, int quadrant)
{
    const double low = quadrant * kMathHalfPi;
    const double high = quadrant == 3 ? kMathTwoPi : (quadrant + 1) * kMathHalfPi;
    return t >= low && t <= high;
}

// The pair offsets: both members moved, then joined at their crossing, or
// tangentially, or by a corner arc handed to the caller.
int JoinPair(CTavEntity& first, CTavEntity& second, const MemberOffset& firstOffset,
             const MemberOffset& secondOffset, const rxyzcoord_record& corner, double distance,
             int side, std::unique_ptr<CTavArc>& cornerArc)
{
    rxyzcoord_record p1, p2;
    // Expects both members to be on their offsets already. Only the first crossing reported is
    // used, even if there are two; it becomes the end of one member and the start of the other.
    if (first.IntersectAt(p1, p2, &second, 0, nullptr) >= 1) {
        SetTravelPoint(first, 2, p1);
        SetTravelPoint(second, 1, p1);
        return 1;
    }
    const double a1 = GetAngle(1, corner, firstOffset.end);
    const double a2 = GetAngle(1, corner, secondOffset.start);
    if (ContinuesTangentially(a1, a2))
        return 1;
    // The only place where cornerArc is written. A caller that passes an empty pointer can tell
    // from it whether an arc is needed, as the result is 1 in all three cases.
    cornerArc = MakeCornerArc(corner, distance, firstOffset.end, secondOffset.start,
                              GetCornerArcOrientation(a1, a2, side));
    return 1;
}

// Computes both offsets, then reads the corner, then moves both members. A failure thus leaves
// both untouched, and the corner is still the original meeting point.
int OffsetPair(CTavEntity& first, CTavEntity& second, double distance, int side,
               std::unique_ptr<CTavArc>& cornerArc)
{
    MemberOffset firstOffset, secondOffset;
    if (!ComputeOffset(first, side, distance, firstOffset) ||
        !ComputeOffset(second, side, distance, secondOffset))
        return 0;
    const rxyzcoord_record corner = TravelEnd(first);
    ApplyOffset(first, firstOffset);
    ApplyOffset(second, secondOffset);
    return JoinPair(first, second, firstOffset, secondOffset, corner, distance, side, cornerArc);
}

// Two arcs: the second is left as it was when the corner needs nothing.
int OffsetArcPair(CTavArc& first, CTavArc& second, double distance, int side,
                  std::unique_ptr<CTavArc>& cornerArc)
{
    MemberOffset firstOffset, secondOffset;
    // The results need no check, because offsetting an arc does not fail.
    ComputeOffset(first, side, distance, firstOffset);
    ComputeOffset(second, side, distance, secondOffset);
    const rxyzcoord_record corner = TravelEnd(first);
    ApplyOffset(first, firstOffset);
    const double a1 = GetAngle(1, corner, firstOffset.end);
    const double a2 = GetAngle(1, corner, secondOffset.start);
    // The first arc has already been moved at this point, whereas the second is moved only if the
    // corner goes on to JoinPair.
    if (IsNegligibleArcOffset(firstOffset) || IsNegligibleArcOffset(secondOffset) ||
        ContinuesTangentially(a1, a2))
        return 1;
    ApplyOffset(second, secondOffset);
    return JoinPair(first, second, firstOffset, secondOffset, corner, distance, side, cornerArc);
}

}  // namespace detail_contourOffsetMembers

int ChainOffsetLinePoints(const CTavLine& line, COffsetLinePoints& out, int side, double distance)
{
    rxyzcoord_record start, end;
    if (!line.GetStartPoint(start) || !line.GetEndPoint(end))
        return 0;
    const double g = GetGeometryTolerance();
    if (IsSamePoint(start, end, g))
        return 0;
    // The angle is in radians and points from the end back to the start, against the travel. That
    // is why side 0, the left, subtracts a quarter turn. Example: from (0,0) to (10,0) theta is
    // pi, phi is pi/2, and distance 2 gives (0,2) to (10,2).
    const double theta = GetAngle(0, end, start);
    // A result of about -1 is taken as "no direction".
    if (theta + 1.0 < g)
        return 0;
    // Every side code other than 0 is treated as right.
    const double phi = side == 0 ? theta - kMathHalfPi : theta + kMathHalfPi;
    GetPolarPoint(1, start, distance, phi, &out.start);
    GetPolarPoint(1, end, distance, phi, &out.end);
    out.start.z = start.z;
    out.end.z = end.z;
    return 1;
}

int ChainOffsetArcData(const CTavArc& arc, arctype_record& out, int side, double distance)
{
    const arctype_record& data = arc.GetArcData();
    out = data;
    out.unit = GL_ARC_UNIT_DEGREES;
    const int orientation = arc.GetOrientation();
    // Left of a clockwise arc and right of a counter-clockwise one face away from the centre, so
    // the radius grows there and shrinks otherwise. Radius 5 with distance 2 on side 0 gives 7
    // clockwise and 3 counter-clockwise; with distance 7 the latter becomes -2, which the caller
    // has to handle. An arc with neither orientation keeps its radius.
    if ((orientation == CTavArc::CLOCKWISE && side == 0) ||
        (orientation == CTavArc::COUNTER_CLOCKWISE && side == 1))
        out.radius = data.radius + distance;
    else if (orientation == CTavArc::CLOCKWISE || orientation == CTavArc::COUNTER_CLOCKWISE)
        out.radius = data.radius - distance;
    if (arc.IsFullCircle())
        return 1;
    rxyzcoord_record atStart, atEnd;
    // The angles are measured anew from the original end points, so that they are in degrees like
    // the unit set above, whatever unit the source record uses.
    ComputeArcEnds(data, &atStart, &atEnd);
    const rxyzcoord_record centre{data.cx, data.cy, data.cz};
    out.start_angle = GetAngle(1, centre, atStart);
    out.end_angle = GetAngle(1, centre, atEnd);
    return 1;
}

void SetLineToOffset(CTavLine& line, const COffsetLinePoints& offset)
{
    line.SetPoint(1, offset.start.x, offset.start.y, offset.start.z);
    line.SetPoint(2, offset.end.x, offset.end.y, offset.end.z);
}

void SetArcToOffset(CTavArc& arc, const arctype_record& offset)
{
    // A circle takes over just the radius; its angles and unit stay as they were, since it has no
    // separate travel ends to move.
    if (arc.IsFullCircle()) {
        arctype_record circle = arc.GetArcData();
        circle.radius = offset.radius;
        arc.SetArcData(circle);
        return;
    }
    rxyzcoord_record start, end;
    detail_contourOffsetMembers::ArcOffsetEnds(arc, offset, start, end);
    arc.SetStartPoint(start);
    arc.SetEndPoint(end);
    arc.SetRadius(offset.radius);
}

// Compares quadrants instead of subtracting angles, so crossing 0 degrees needs no special case:
// 350 to 10 goes from quadrant 3 to quadrant 0, the following one, and gives 2. From 90 to 0 the
// target is in the preceding quadrant and gives 1.
int GetCornerArcOrientation(double a1, double a2, int side)
{
    if (IsLess(a1, 0.0))
        a1 += 360.0;
    if (IsLess(a2, 0.0))
        a2 += 360.0;
    const double t1 = a1 * kMathPi / 180.0;
    const double t2 = a2 * kMathPi / 180.0;
    if (t1 < 0.0 || t1 > kMathTwoPi)
        return 0;
    const int q = detail_contourOffsetMembers::QuadrantOf(t1);
    if (detail_contourOffsetMembers::InQuadrant(t2, (q + 3) % 4))
        return 1;
    if (detail_contourOffsetMembers::InQuadrant(t2, (q + 1) % 4))
        return 2;
    // Within one quadrant the plain comparison is enough: 100 to 130 gives 2, 130 to 100 gives 1.
    if (detail_contourOffsetMembers::InQuadrant(t2, q))
        return t1 < t2 ? 2 : 1;
    // Only the opposite quadrant is left, where either way round is possible, so the offset side
    // decides.
    return side == 1 ? 2 : 1;
}

int ChainJoinLineLine(CEntityList& chain, CTavLine& cur, CTavLine& next, double distance,
                      int side, int, platform::COLORREF colour)
{
    return detail_contourOffsetMembers::JoinMembers(chain, cur, next, distance, side, colour,
                                                    false);
}

int ChainJoinLineArc(CEntityList& chain, CTavLine& cur, CTavArc& next, double distance, int side,
                     int, platform::COLORREF colour)
{
    return detail_contourOffsetMembers::JoinMembers(chain, cur, next, distance, side, colour,
                                                    false);
}

int ChainJoinArcLine(CEntityList& chain, CTavArc& cur, CTavLine& next, double distance, int side,
                     int, platform::COLORREF colour)
{
    return detail_contourOffsetMembers::JoinMembers(chain, cur, next, distance, side, colour,
                                                    false);
}

// The one typed join that passes true, which lets JoinAt skip the corner arc when either offset
// arc is negligible.
int ChainJoinArcArc(CEntityList& chain, CTavArc& cur, CTavArc& next, double distance, int side,
                    int, platform::COLORREF colour)
{
    return detail_contourOffsetMembers::JoinMembers(chain, cur, next, distance, side, colour, true);
}

// Used by the whole-chain offset, which knows the list position of cur.
int ChainJoinAtPosition(CEntityList& chain, CEntityList::Position cur, CTavEntity& next,
                        double distance, int side, platform::COLORREF colour)
{
    // Derived from the actual types, so a corner is treated here just as by the typed joins.
    const bool arcPair =
        detail_contourAlgo::IsArc(**cur) && detail_contourAlgo::IsArc(next);
    return detail_contourOffsetMembers::JoinAt(chain, cur, next, distance, side, colour, arcPair);
}

int ChainOffsetPairLineLine(CTavLine& first, CTavLine& second, double distance, int side,
                            std::unique_ptr<CTavArc>& cornerArc)
{
    return detail_contourOffsetMembers::OffsetPair(first, second, distance, side, cornerArc);
}

int ChainOffsetPairLineArc(CTavLine& first, CTavArc& second, double distance, int side,
                           std::unique_ptr<CTavArc>& cornerArc)
{
    return detail_contourOffsetMembers::OffsetPair(first, second, distance, side, cornerArc);
}

int ChainOffsetPairArcLine(CTavArc& first, CTavLine& second, double distance, int side,
                           std::unique_ptr<CTavArc>& cornerArc)
{
    return detail_contourOffsetMembers::OffsetPair(first, second, distance, side, cornerArc);
}

// Goes through OffsetArcPair, unlike the other three pairs, and so may return 1 with the second
// arc not moved.
int ChainOffsetPairArcArc(CTavArc& first, CTavArc& second, double distance, int side,
                          std::unique_ptr<CTavArc>& cornerArc)
{
    return detail_contourOffsetMembers::OffsetArcPair(first, second, distance, side, cornerArc);
}
