/*
 * Applies the drawing's mirrors and turns to points, lines, arcs, bare vectors and arc angles, and
 * builds arc and circle records. The entity functions read their defining points, send them
 * through OrientPoint and write them back. An arc also passes through ReverseArcSenseForMirror,
 * because a reflection turns its travel round, and gets its angles computed anew from the moved
 * points. The code numbers tested in OrientPoint and in IsMirrorCode must therefore stay in step.
 */
#include "geometry/drawing/OrientTransforms.h"

#include <cmath>
#include <utility>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace detail_orientTransforms {

// These codes are the reflections in OrientPoint: one axis negated, or x and y swapped with equal
// signs. Codes 104, 106 and 108 are rotations and keep an arc's sense.
bool IsMirrorCode(int code)
{
    return code == 102 || code == 103 || code == 105 || code == 107;
}

}  // namespace detail_orientTransforms

int OrientPoint(int code, int mode, rxyzcoord_record& p)
{
    // Both coordinates are saved first because the swapping cases overwrite p.x before they need
    // its old value.
    const double x = p.x;
    const double y = p.y;
    switch (code) {
    case 102: p.y = -y; break;
    case 103: p.x = -x; break;
    case 104: p.x = -x; p.y = -y; break;
    case 105: p.x = y; p.y = x; break;
    // Mode 1 is a quarter turn counter-clockwise, (1, 0) to (0, 1), and mode 2 turns back. Code
    // 108 is the same pair with the modes exchanged. The other codes undo themselves when applied
    // twice, so they ignore the mode.
    case 106:
        if (mode == 1) { p.x = -y; p.y = x; }
        else if (mode == 2) { p.x = y; p.y = -x; }
        break;
    case 107: p.x = -y; p.y = -x; break;
    case 108:
        if (mode == 1) { p.x = y; p.y = -x; }
        else if (mode == 2) { p.x = -y; p.y = x; }
        break;
    default: break;
    }
    return 1;
}

int OrientLineEntity(int code, int mode, CTavEntity* entity)
{
    if (code == 101)
        return 1;
    if (entity == nullptr || entity->GetType() != ENTITY_LINE)
        return 0;
    auto* line = static_cast<CTavLine*>(entity);
    rxyzcoord_record s, e;
    line->GetLineData(s.x, s.y, s.z, e.x, e.y, e.z);
    OrientPoint(code, mode, s);
    OrientPoint(code, mode, e);
    line->SetLineData(s.x, s.y, s.z, e.x, e.y, e.z);
    return 1;
}

int OrientArcEntity(int code, int mode, CTavEntity* entity)
{
    if (code == 101)
        return 1;
    if (entity == nullptr || entity->GetType() != ENTITY_ARC)
        return 0;
    auto* arc = static_cast<CTavArc*>(entity);
    rxyzcoord_record start, end, centre;
    // The points are copied out before any setter runs, so the new angles come from three
    // consistently moved points and not from a half-changed arc.
    arc->GetStartPoint(start);
    arc->GetEndPoint(end);
    arc->GetCentre(centre);
    OrientPoint(code, mode, start);
    OrientPoint(code, mode, end);
    OrientPoint(code, mode, centre);
    arc->SetCentre(centre);
    int orientation = arc->GetOrientation();
    ReverseArcSenseForMirror(code, orientation);
    if (orientation != arc->GetOrientation())
        arc->SetOrientation(orientation);
    orientation = arc->GetOrientation();
    // The angles bound the arc counter-clockwise, so a clockwise arc takes its start angle from
    // its end point. Example about (0, 0): the counter-clockwise arc from (1, 0) to (0, 1) under
    // code 102 becomes clockwise from (1, 0) to (0, -1); its start angle is then 270, taken from
    // (0, -1), and the sweep stays 90.
    if (orientation == CTavArc::COUNTER_CLOCKWISE) {
        arc->SetStartAngle(GetAngle(1, centre, start));
        arc->SetEndAngle(GetAngle(1, centre, end));
    } else if (orientation == CTavArc::CLOCKWISE) {
        arc->SetStartAngle(GetAngle(1, centre, end));
        arc->SetEndAngle(GetAngle(1, centre, start));
    }
    return 1;
}

rxyzcoord_record& RotateVectorQuarterTurns(int direction, int turn, rxyzcoord_record& v)
{
    const double x = v.x;
    const double y = v.y;
    // Turn 3 is turn 2 with the direction reversed. With turn 2 and direction 1, (1, 0) becomes
    // (0, 1). A half turn needs no direction, and other values leave the vector.
    const bool ccw = (turn == 2 && direction == 1) || (turn == 3 && direction == 2);
    const bool cw = (turn == 2 && direction == 2) || (turn == 3 && direction == 1);
    if (turn == 1) {
        v.x = -x;
        v.y = -y;
    } else if (ccw) {
        v.x = -y;
        v.y = x;
    } else if (cw) {
        v.x = y;
        v.y = -x;
    }
    return v;
}

void RotateArcAnglesQuarterTurns(int direction, int turn, arctype_record& arc)
{
    double delta = 0.0;
    if (turn == 1 && direction == 1)
        delta = 180.0;
    else if (turn == 1 && direction == 2)
        delta = -180.0;
    else if ((turn == 2 && direction == 1) || (turn == 3 && direction == 2))
        delta = 90.0;
    else if ((turn == 2 && direction == 2) || (turn == 3 && direction == 1))
        delta = -90.0;
    // One correction is enough for angles that start within 0 to 360, since delta is at most 180
    // either way: 300 + 90 = 390 becomes 30, and 30 - 90 = -60 becomes 300. An exact 360 is kept,
    // so an end angle of 270 turned by 90 stays 360 and does not drop to 0.
    for (double* angle : {&arc.start_angle, &arc.end_angle}) {
        *angle += delta;
        if (IsGreater(*angle, 360.0))
            *angle -= 360.0;
        if (IsLess(*angle, 0.0))
            *angle += 360.0;
    }
}

void ReverseArcSenseForMirror(int code, int& sense)
{
    if (!detail_orientTransforms::IsMirrorCode(code))
        return;
    if (sense == 1)
        sense = 2;
    else if (sense == 2)
        sense = 1;
}

void CopyPointXYUnsetZ(const rxyzcoord_record& source, rxyzcoord_record& target)
{
    target.x = source.x;
    target.y = source.y;
    target.z = kUndefinedCoordinate;
}

arctype_record ArcRecordFromEndPoints(rxyzcoord_record start, rxyzcoord_record end,
                                      rxyzcoord_record centre, double radius)
{
    arctype_record arc;
    arc.cx = centre.x;
    arc.cy = centre.y;
    arc.cz = centre.z;
    arc.radius = radius;
    arc.unit = GL_ARC_UNIT_DEGREES;
    // The points supply directions only; the radius is the caller's, so a point slightly off the
    // circle still gives a usable angle.
    arc.start_angle = GetAngle(1, centre, start);
    arc.end_angle = GetAngle(1, centre, end);
    if (std::fabs(arc.start_angle - arc.end_angle) < GetGeometryTolerance()) {
        arc.start_angle = 0.0;
        arc.end_angle = 360.0;
    }
    return arc;
}

void GetCircleEquation(arctype_record arc, circle_record& out)
{
    const rxyzcoord_record left{arc.cx - arc.radius, arc.cy, arc.cz};
    const rxyzcoord_record right{arc.cx + arc.radius, arc.cy, arc.cz};
    // The work is done on a copy, which is dropped when the math status reports a failure. The two
    // ends of the horizontal diameter define the circle: centre (5, 2) with radius 3 gives (2, 2)
    // and (8, 2).
    circle_record circle = out;
    CircleFromPoints(0, left, right, right, &circle);
    if (GetMathStatus() != kMathOk)
        return;
    out = circle;
}
