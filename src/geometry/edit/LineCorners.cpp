/*
 * Trims two lines to a fillet arc or a bevel at their common corner. Both operations first turn
 * the lines so that they end at the corner, after which only end points have to move.
 * RoundLineCorner also leaves a status for its thread, which GetLastCornerStatus returns until the
 * next rounding there.
 */
#include "geometry/edit/LineCorners.h"

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathFillets.h"

namespace detail_lineCorners {

thread_local int g_lastStatus = 0;

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return std::fabs(a.x - b.x) < 1e-05 && std::fabs(a.y - b.y) < 1e-05;
}

// Both lines are made to end at their common corner; lines without one stay.
void OrientTowardsCorner(CTavLine& line1, CTavLine& line2)
{
    rxyzcoord_record s1 = line1.StartPoint(), e1 = line1.EndPoint();
    rxyzcoord_record s2 = line2.StartPoint(), e2 = line2.EndPoint();
    // Lines (0,0)-(5,0) and (0,0)-(0,5) share their starts, so both are reversed. Lines that
    // already share their ends need no change.
    if (Same(s1, s2)) {
        std::swap(s1, e1);
        std::swap(s2, e2);
    } else if (Same(s1, e2)) {
        std::swap(s1, e1);
    } else if (Same(e1, s2)) {
        std::swap(s2, e2);
    }
    line1.SetLineData(s1.x, s1.y, s1.z, e1.x, e1.y, e1.z);
    line2.SetLineData(s2.x, s2.y, s2.z, e2.x, e2.y, e2.z);
}

void SetEnd(CTavLine& line, const rxyzcoord_record& p)
{
    // Only x and y move, and the line's end keeps its height.
    line.SetEndPoint(p.x, p.y, line.EndPoint().z);
}

}  // namespace detail_lineCorners

int GetLastCornerStatus()
{
    return detail_lineCorners::g_lastStatus;
}

arctype_record RoundLineCorner(CTavLine& line1, CTavLine& line2, double radius)
{
    namespace d = detail_lineCorners;
    d::OrientTowardsCorner(line1, line2);
    arctype_record arc{};
    SetMathStatus(0);
    CornerArcBetweenLines(0, line1.StartPoint(), line1.EndPoint(), line2.StartPoint(),
                          line2.EndPoint(), radius, &arc);
    d::g_lastStatus = GetMathStatus();
    if (d::g_lastStatus != 0)
        return arc;
    rxyzcoord_record s{}, e{};
    ComputeArcEnds(arc, &s, &e);
    // The arc may start on either line, so both pairings are tried. On failure the lines remain
    // turned, though not trimmed.
    if (line1.IsPointOn(s) && line2.IsPointOn(e)) {
        d::SetEnd(line1, s);
        d::SetEnd(line2, e);
    } else if (line2.IsPointOn(s) && line1.IsPointOn(e)) {
        d::SetEnd(line1, e);
        d::SetEnd(line2, s);
    } else {
        d::g_lastStatus = -1;
        return arc;
    }
    if (arc.unit == 0) {
        // Radians become degrees: 1.5708 gives 90.
        arc.start_angle = arc.start_angle * 180.0 * 0.3183098862435492;
        arc.end_angle = arc.end_angle * 180.0 * 0.3183098862435492;
        arc.unit = 1;
    }
    return arc;
}

void ChamferLineCorner(CTavLine& line1, CTavLine& line2, double distance,
                       rxyzcoord_record& bevelStart, rxyzcoord_record& bevelEnd)
{
    namespace d = detail_lineCorners;
    d::OrientTowardsCorner(line1, line2);
    // The angles point from the corner back along each line. With the corner at (0,0), the start
    // at (10,0) and a distance of 2, the bevel begins at (2,0).
    const double a1 = GetAngle(1, line1.EndPoint(), line1.StartPoint());
    const double a2 = GetAngle(1, line2.EndPoint(), line2.StartPoint());
    GetPolarPoint(0, line1.EndPoint(), distance, a1, &bevelStart);
    GetPolarPoint(0, line2.EndPoint(), distance, a2, &bevelEnd);
    bevelStart.z = line1.EndPoint().z;
    bevelEnd.z = line2.EndPoint().z;
    d::SetEnd(line1, bevelStart);
    d::SetEnd(line2, bevelEnd);
}
