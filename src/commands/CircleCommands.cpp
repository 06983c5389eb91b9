/*
 * Each circle command is a handler that the host calls once per input, with host.Step() telling
 * which input it is. The early steps store the point in the host and set the prompt, entry mode
 * and rubber band for the next one. The last step builds a circle record, passes it to AddArc and
 * calls Finish. CircleRule works out the circle from the same stored points with the cursor as the
 * last one, and two of the handlers use it for their final circle as well. A refused input returns
 * before its point is stored, so the earlier points stay valid.
 */
#include "commands/CircleCommands.h"

#include <cmath>

#include "commands/ArcCommandsSupport.h"
#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/GeoMath.h"

namespace detail_circlecommands {

using commandsteps::Circle;
using commandsteps::kGeometryTolerance;
using commandsteps::kTyped;
using commandsteps::Refuse;

// The circle through three points; 0 when they lie on one line.
int ThroughThree(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                 const rxyzcoord_record& p3, arctype_record& out)
{
    // The distance of p3 from the line p1-p2 is tested first, because points on one line have no
    // finite circle. For (0,0), (10,0) and (5,0) it is 0 and the function gives up here.
    line_equation_record eq;
    GetLineEquation(0, p1, p2, &eq, nullptr);
    if (IsZero(DistanceBetweenEntities(0, p3, p1, p2, eq, {})))
        return 0;
    circle_record circle;
    CircleFromPoints(1, p1, p2, p3, &circle);
    // The status belongs to the CircleFromPoints call just above, so no other geometry call may
    // come between them.
    if (GetMathStatus() != kMathOk || !std::isfinite(circle.radius) || !(circle.radius > 0.0))
        return 0;
    out = Circle({circle.cx, circle.cy, p1.z}, circle.radius);
    return 1;
}

// The circle of radius r through both points with its centre left of p1 -> p2.
arctype_record PointPointRadius(const rxyzcoord_record& p1, const rxyzcoord_record& p2, double r)
{
    // Half the chord divided by r is the cosine of the angle at p1 between the chord and the
    // centre. For p1 (0,0), p2 (6,0) and r 5, q is 0.6, beta about 53.13 degrees and the centre
    // (3,4), left of p1 -> p2.
    const double c = Distance2D(p1, p2);
    double q = (c / 2.0) / r;
    if (q > 0.9999 && q < 1.0001)
        q -= 1e-12;
    // A q above 1 would make acos return NaN. Capped at 1 it gives beta 0, which puts the centre
    // on the chord's own direction.
    const double beta = std::acos(std::fmin(q, 1.0));
    const double theta = GetAngle(0, p1, p2);
    return Circle({p1.x + r * std::cos(theta + beta), p1.y + r * std::sin(theta + beta), p1.z}, r);
}

// A typed radius or diameter makes no circle unless it is above the tolerance.
bool RefusedSize(CCommandHost& host, const rxyzcoord_record& p, int kind)
{
    // A typed number arrives in p.x, so zero and negative sizes are refused here too. Clicked
    // points pass, as their p.x is a coordinate and not a size.
    if (kind != kTyped || p.x >= kGeometryTolerance)
        return false;
    commandsteps::RefuseText(host, commandsteps::Format(40098, 0.0));
    return true;
}

// Step 1 of the centre circles: the centre, then the size typed or shown.
void TakeCentre(CCommandHost& host, const rxyzcoord_record& p, unsigned prompt)
{
    // The centre becomes the reference point, and the next input may be a point or a single value.
    host.EntryBar().SetPointEntryState(1, 1, 0, prompt, p.x, p.y, p.z);
    host.EntryBar().ShowValueEntry();
    host.m_firstPoint = p;
    host.SetRubberBand(2, p);
}

}  // namespace detail_circlecommands

namespace circlecommands {

using namespace detail_circlecommands;

int CircleRule(CCommandHost& host, const rxyzcoord_record& e, arctype_record& out)
{
    const rxyzcoord_record& p1 = host.m_firstPoint;
    switch (host.CurrentCommand()) {
    case kCircleCenterRadius:
        out = Circle(p1, Distance2D(p1, e));
        return 1;
    case kCircleCenterDiameter:
        // The distance from the centre to the cursor counts as the diameter, so the circle passes
        // halfway to the cursor: 10 away gives radius 5.
        out = Circle(p1, Distance2D(p1, e) / 2.0);
        return 1;
    case kCircle2Points: {
        rxyzcoord_record mid{};
        MidPoint(p1, e, &mid);
        // The circle stays at the height of the first point, whatever z the cursor has.
        mid.z = p1.z;
        out = Circle(mid, Distance2D(mid, p1));
        return 1;
    }
    case kCircle3Points:
        return ThroughThree(p1, host.m_secondPoint, e, out);
    case kCirclePointPointRadius:
        // There is no circle until a radius has been stored. The cursor e plays no part in this
        // case.
        if (!(host.m_dArcValue > 0.0))
            return 0;
        out = PointPointRadius(p1, host.m_secondPoint, host.m_dArcValue);
        return 1;
    default:
        return 0;
    }
}

void CenterRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    if (host.Step() == 1) {
        TakeCentre(host, p, 50002);
        return;
    }
    if (RefusedSize(host, p, kind))
        return;
    host.m_secondPoint = p;
    // With the centre at (2,3), typing 4 gives radius 4, while clicking (5,7) gives the distance
    // 5.
    const double r = kind == kTyped ? p.x : Distance2D(host.m_firstPoint, p);
    commandsteps::AddArc(host, Circle(host.m_firstPoint, r), kCircleCenterRadius);
    commandsteps::Finish(host);
}

void CenterDiameterStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    if (host.Step() == 1) {
        TakeCentre(host, p, 50003);
        return;
    }
    if (RefusedSize(host, p, kind))
        return;
    host.m_secondPoint = p;
    const double d = kind == kTyped ? p.x : Distance2D(host.m_firstPoint, p);
    // Typed and clicked sizes are both diameters here, so 10 makes a circle of radius 5, as in
    // CircleRule.
    commandsteps::AddArc(host, Circle(host.m_firstPoint, d / 2.0), kCircleCenterDiameter);
    commandsteps::Finish(host);
}

void TwoPointsStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    if (host.Step() == 1) {
        host.m_firstPoint = p;
        host.SetRubberBand(2, p);
        host.EntryBar().SetPointEntryState(1, 1, 1, 50006, p.x, p.y, p.z);
        host.MarkPoint(p);
        return;
    }
    host.m_secondPoint = p;
    arctype_record circle;
    // CircleRule chooses by CurrentCommand(), so this handler relies on kCircle2Points being the
    // running command.
    CircleRule(host, p, circle);
    commandsteps::AddArc(host, circle, kCircle2Points);
    commandsteps::Finish(host);
}

void ThreePointsStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    const int step = host.Step();
    if (step == 1) {
        host.m_firstPoint = p;
        host.SetRubberBand(1, p);
        host.EntryBar().SetPointEntryState(1, 1, 1, 50006, p.x, p.y, p.z);
        host.MarkPoint(p);
        return;
    }
    // The second point is compared at step 3 only; at step 2 it has not been set by this run yet.
    if (IsSamePoint(p, host.m_firstPoint, kGeometryTolerance) ||
        (step == 3 && IsSamePoint(p, host.m_secondPoint, kGeometryTolerance))) {
        Refuse(host, 40037);
        return;
    }
    if (step == 2) {
        host.m_secondPoint = p;
        host.SetRubberBand(2, p);
        host.EntryBar().SetPrompt(50007);
        host.EntryBar().SetReferencePoint(p.x, p.y, p.z);
        host.MarkPoint(p);
        return;
    }
    // Three points on one line have no circle: refused as the 3-point arc does.
    arctype_record circle;
    if (!ThroughThree(host.m_firstPoint, host.m_secondPoint, p, circle)) {
        Refuse(host, 40038);
        return;
    }
    host.m_thirdPoint = p;
    commandsteps::AddArc(host, circle, kCircle3Points);
    commandsteps::Finish(host);
}

void PointPointRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                          int kind)
{
    const int step = host.Step();
    if (step == 1) {
        host.m_firstPoint = p;
        host.SetRubberBand(1, p);
        host.MarkPoint(p);
        host.EntryBar().SetPointEntryState(1, 1, 1, 50006, p.x, p.y, p.z);
        return;
    }
    // This value has a meaning only at step 3, once step 2 has stored the second point.
    const double half = Distance2D(host.m_firstPoint, host.m_secondPoint) / 2.0;
    if (step == 2) {
        if (IsSamePoint(p, host.m_firstPoint, kGeometryTolerance)) {
            Refuse(host, 40037);
            return;
        }
        host.m_secondPoint = p;
        host.SetRubberBand(-1, p);
        host.MarkPoint(p);
        CEntryBar& bar = host.EntryBar();
        // The prompt shows the smallest radius that can reach both points: 3 for points 6 apart.
        bar.SetPromptText(commandsteps::Format(50056, Distance2D(host.m_firstPoint, p) / 2.0));
        bar.EnablePointEntry(0);
        bar.EnableSideEntry(1);
        bar.ShowValueEntry();
        return;
    }
    if (kind != kTyped) {
        Refuse(host, 40073);
        return;
    }
    if (half - p.x > kGeometryTolerance) {
        Refuse(host, 40095);
        return;
    }
    // A radius short of half the distance by no more than the tolerance is
    // half the distance: no real centre lies nearer.
    host.m_thirdPoint = p;
    host.m_dArcValue = std::fmax(p.x, half);
    arctype_record circle;
    // CircleRule reads the radius from m_dArcValue, so it must be stored before this call.
    if (CircleRule(host, p, circle)) {
        // The finished circle takes the drawing's current Z; without a drawing it keeps the first
        // point's.
        circle.cz = host.Drawing() ? host.Drawing()->GetDrawingZ() : circle.cz;
        commandsteps::AddArc(host, circle, kCirclePointPointRadius);
    }
    commandsteps::Finish(host);
}

}  // namespace circlecommands
