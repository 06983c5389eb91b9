/*
 * Works out the time, extents, drawing and picking of a circular feed motion. The record holds no
 * start point: callers pass the current position, from which the end point and centre are derived,
 * and the walking methods then move that position to the end. Records must therefore be visited in
 * program order. Drawing and picking go through the counter-clockwise entity from BuildArc, while
 * timing uses the rounded centre and angles of its own.
 */
#include "machining/framework/cl/CCLCircular.h"

#include <algorithm>
#include <cmath>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/EntityRecords.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLMotionHelpers.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "opengl/COpenGL.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

namespace detail_cclCircular {
// Angles go to degrees and back with this same value, so its cut-off decimals cancel out.
constexpr double kPi = 3.141592653;
constexpr double kTwoPi = 6.283185306;

// Angle of p about the centre in the XY plane, from 0 up to 360 degrees: a point straight below
// the centre gives 270, not -90.
double AngleDeg(const rxyzcoord_record& centre, const rxyzcoord_record& p)
{
    double a = std::atan2(p.y - centre.y, p.x - centre.x) * 180.0 / kPi;
    if (a < 0.0)
        a += 360.0;
    return a;
}

// Walks an arc in steps of 0.1 along its length, summing the straight
// surface-speed times from point to point.
double ArcSurfaceSpeedTime(const rxyzcoord_record& first, const rxyzcoord_record& last,
                           const rxyzcoord_record& centre, double radius, double a1, double a2,
                           const CMachineTimeData& machine, const MotionState& state,
                           double& distance)
{
    // Lets the walk cross angle 0: from 350 to 10 degrees it covers 20 degrees. Without this the
    // loop would not run at all.
    if (a2 < a1)
        a2 += kTwoPi;
    distance = 0.0;
    double time = 0.0;
    rxyzcoord_record previous = first;
    // An angle step of 0.1 / radius is 0.1 along the arc, so radius 5 gives 0.02 radians. The
    // radius must not be 0; ComputeTime checks that before calling.
    const double step = 0.1 / radius;
    for (double a = a1 + step; a < a2; a += step) {
        const rxyzcoord_record p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a),
                                 previous.z};
        double piece = 0.0;
        time += CCLLinear::SurfaceSpeedTime(previous, p, machine, state, piece);
        distance += piece;
        previous = p;
    }
    // The steps seldom land on the end, so the remaining piece runs to the exact last point. The
    // steps keep the Z of the first point, which puts any change in Z into this piece.
    double piece = 0.0;
    time += CCLLinear::SurfaceSpeedTime(previous, last, machine, state, piece);
    distance += piece;
    return time;
}
}  // namespace detail_cclCircular

// The centre starts undefined, so in absolute mode it falls on the start point in X and Y until
// SetCentre is called.
CCLCircular::CCLCircular()
    : m_centre{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate}
{
    SetNameId(25517);
}

std::string CCLCircular::GetName() const
{
    std::string name = CCLRecord::GetName();
    // Only a record that reports the circular type gets a direction suffix; a derived class with
    // another type keeps the plain name.
    if (GetType() != CL_CIRCULAR)
        return name;
    if (m_nDirection == CLOCKWISE)
        return name + " - CW";
    if (m_nDirection == COUNTER_CLOCKWISE)
        return name + " - CCW";
    platform::WriteErrorLog("CLData", __LINE__, "Arc direction not set.");
    return name;
}

// The mode decides what the figures mean: a position, a distance from the start point, or for
// CL_POLAR an angle in degrees in x and a radius in y.
void CCLCircular::SetCentre(double x, double y, double z, int mode)
{
    m_centre = {x, y, z};
    m_nCentreMode = mode;
}

// Turns the stored centre into a position in X and Y; Z is passed on as stored in every mode. From
// start (10, 0), incremental (-10, 0) and polar (180, 10) both give the centre (0, 0).
rxyzcoord_record CCLCircular::ComputeCentreUnrounded(const rxyzcoord_record& s) const
{
    const rxyzcoord_record& k = m_centre;
    auto undefined = [](double v) { return v == kUndefinedCoordinate; };
    rxyzcoord_record c{k.x, k.y, k.z};
    switch (m_nCentreMode) {
    case CL_ABSOLUTE:
        // A coordinate left out of an absolute centre is taken from the start point.
        c.x = undefined(k.x) ? s.x : k.x;
        c.y = undefined(k.y) ? s.y : k.y;
        break;
    case CL_INCREMENTAL:
        c.x = undefined(s.x) ? s.x : s.x + k.x;
        c.y = undefined(s.y) ? s.y : s.y + k.y;
        break;
    case CL_POLAR:
        c.x = s.x + k.y * std::cos(DegToRad(k.x));
        c.y = s.y + k.y * std::sin(DegToRad(k.x));
        break;
    default:
        break;
    }
    return c;
}

rxyzcoord_record CCLCircular::ComputeCentre(const rxyzcoord_record& start) const
{
    rxyzcoord_record c = ComputeCentreUnrounded(start);
    c.x = RoundCoordinate(c.x);
    c.y = RoundCoordinate(c.y);
    return c;
}

double CCLCircular::ComputeArcPoints(const rxyzcoord_record& start)
{
    const rxyzcoord_record end = ComputeEndPoint(start);
    const rxyzcoord_record centre = ComputeCentre(start);
    arctype_record arc;
    MakeArcRecord(start, centre, end, &arc);
    return arc.radius;
}

std::unique_ptr<CTavArc> CCLCircular::BuildArc(const rxyzcoord_record& start,
                                               const rxyzcoord_record& end) const
{
    const rxyzcoord_record centre = ComputeCentreUnrounded(start);
    // Swapping the ends describes the same curve: clockwise from (0, 5) to (5, 0) about the origin
    // is counter-clockwise from (5, 0) to (0, 5).
    if (m_nDirection == CLOCKWISE)
        return std::make_unique<CTavArc>(end, centre, start);
    return std::make_unique<CTavArc>(start, centre, end);
}

double CCLCircular::ComputeTime(rxyzcoord_record& current, double& distance,
                                const CMachineTimeData& machine, MotionState& state)
{
    using namespace detail_cclCircular;
    const rxyzcoord_record end = ComputeEndPoint(current);
    const rxyzcoord_record held = current;
    const rxyzcoord_record s = cl_motion::OffsetByState(current, state);
    rxyzcoord_record centre = ComputeCentre(current);
    centre.x += state.workOffset.x + state.localOffset.x;
    centre.y += state.workOffset.y + state.localOffset.y;
    const rxyzcoord_record e = cl_motion::OffsetByState(end, state);
    // Moved before the early returns below, so the next record starts from the right point even
    // when this one takes no time.
    current = end;
    distance = 0.0;
    if (state.feedRate == 0.0)
        return 0.0;
    const double radius = Distance2D(centre, e);
    const bool ccw = m_nDirection == COUNTER_CLOCKWISE;
    // First and second are put in counter-clockwise order. A clockwise move from 90 to 0 degrees
    // becomes 0 to 90, and the same sweep formula serves both directions.
    const double first = ccw ? AngleDeg(centre, s) : AngleDeg(centre, e);
    const double second = ccw ? AngleDeg(centre, e) : AngleDeg(centre, s);
    if (state.spindleMode == 1) {
        // A zero radius would make the angle step of the walk a division by 0.
        if (radius == 0.0)
            return 0.0;
        // Reported once here rather than by every 0.1 step of the walk.
        if (!(state.surfaceSpeed > 0.0)) {
            cl_motion::ReportZeroDivisor("surface speed is 0");
            return 0.0;
        }
        return ArcSurfaceSpeedTime(ccw ? held : e, ccw ? e : held, centre, radius,
                                   first * kPi / 180.0, second * kPi / 180.0, machine, state,
                                   distance);
    }
    // From 350 to 10 degrees the difference is -340, and adding 360 gives the true sweep of 20.
    double sweep = second - first;
    if (second < first)
        sweep += 360.0;
    // Arc length is the sweep in radians times the radius: 90 degrees at radius 10 gives about
    // 15.71.
    const double length = sweep * kPi / 180.0 * radius;
    distance = length;
    return CCLLinear::FeedTime(length, CCLLinear::EffectiveSpindleSpeed(machine, state), state);
}

int CCLCircular::DrawGL(CLDrawState& state)
{
    const rxyzcoord_record start = state.currentPosition;
    const rxyzcoord_record end = ComputeEndPoint(start);
    // Kept without the offsets, since the next record computes its own end from it. It advances
    // even when there is no renderer.
    state.currentPosition = end;
    const auto arcEntity = BuildArc(start, end);
    // A copy of the entity's data; the offsets only shift the arc, so moving the centre is enough
    // and radius and angles stay valid.
    arctype_record arc = arcEntity->GetArcData();
    arc.cx += state.workOffset.x + state.localOffset.x;
    arc.cy += state.workOffset.y + state.localOffset.y;
    arc.cz += state.workOffset.z + state.localOffset.z;
    const rxyzcoord_record to = cl_motion::Offset(end, state.workOffset, state.localOffset);
    if (state.renderer != nullptr) {
        const double height = to.z;
        const unsigned long colour = state.colour;
        const float width = 1.0f;
        const unsigned style = 0;
        state.renderer->DrawArc(arc, height, colour, width, style);
    }
    // Unlike currentPosition, this point includes the work and local offsets.
    state.lastDrawnPoint = to;
    return 0;
}

int CCLCircular::DrawGDI(rxyzcoord_record& current, int, platform::DeviceContext& dc)
{
    // The earlier pen is kept and selected again once the arc is drawn.
    const platform::Pen previous =
        dc.SelectPen(platform::Pen{platform::PS_SOLID, 0, platform::RGB(128, 255, 255)});
    const rxyzcoord_record end = ComputeEndPoint(current);
    // The arc scales itself by the geometry tolerance like the lines; the
    // walker gives no window, so nothing is clipped away.
    CClipRecord clip;
    clip.dc = &dc;
    clip.left = clip.bottom = -1e15;
    clip.right = clip.top = 1e15;
    BuildArc(current, end)->DrawClipped(clip);
    dc.SelectPen(previous);
    // Changed only after BuildArc has used it as the start point.
    current = end;
    return 0;
}

int CCLCircular::AdvancePosition(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                                 rxyzcoord_record& current)
{
    const rxyzcoord_record end = ComputeEndPoint(current);
    // The box of the arc BuildArc would make, without making it.
    const rxyzcoord_record centre = ComputeCentreUnrounded(current);
    // The ends alone are not enough: a half circle from (10, 0) to (-10, 0) about the origin
    // reaches Y 10 though both ends have Y 0.
    rxyzcoord_record low, high;
    if (m_nDirection == CLOCKWISE)
        CTavArc::BoxOfArc(end, centre, current, low, high);
    else
        CTavArc::BoxOfArc(current, centre, end, low, high);
    // The corners are only widened, so one pair can gather a whole toolpath. Z is left alone.
    minCorner.x = std::min(minCorner.x, low.x);
    minCorner.y = std::min(minCorner.y, low.y);
    maxCorner.x = std::max(maxCorner.x, high.x);
    maxCorner.y = std::max(maxCorner.y, high.y);
    current = end;
    return 1;
}

// Prints what TestProximity stored in the context, not this record's own members, so the pick must
// have run first.
std::string CCLCircular::GetPropertyText(const CLPickContext& context) const
{
    // The context's format is used as a printf format and must take exactly one double.
    auto value = [&](double v) { return platform::FormatC(context.valueFormat.c_str(), v); };
    std::string text = platform::LoadString(25517) + "\n\n";
    text += platform::LoadString(25736) + cl_motion::PointText(context, context.nearestStart) + "\n";
    text += platform::LoadString(25737) + cl_motion::PointText(context, context.nearestEnd) + "\n";
    text += platform::LoadString(25735) + cl_motion::PointText(context, context.centre) + "\n";
    text += platform::LoadString(25738) + value(context.startAngle) + "\n";
    text += platform::LoadString(25739) + value(context.endAngle) + "\n";
    text += platform::LoadString(25096) + value(context.radius) + "\n";
    return text;
}

void CCLCircular::TestProximity(CLPickContext& context)
{
    const rxyzcoord_record start = context.currentPosition;
    const rxyzcoord_record end = ComputeEndPoint(start);
    const auto arc = BuildArc(start, end);
    const double distance = arc->DistanceTo(context.pickPoint);
    // Advances before the distance test, so records that are not nearest still pass the position
    // on.
    context.currentPosition = end;
    // On equal distances the record found earlier stays; the negated form also turns away a
    // distance that is not a number.
    if (!(distance < context.bestDistance))
        return;
    context.bestDistance = distance;
    // The context only points at this record, so the record must outlive the use of the pick
    // result.
    context.nearestRecord = this;
    context.nearestStart = start;
    context.nearestEnd = end;
    const arctype_record& data = arc->GetArcData();
    context.radius = data.radius;
    context.centre = {data.cx, data.cy, end.z};
    // The arc entity runs counter-clockwise; a clockwise motion starts at its end.
    context.startAngle = m_nDirection == CLOCKWISE ? arc->GetEndAngle() : arc->GetStartAngle();
    context.endAngle = m_nDirection == CLOCKWISE ? arc->GetStartAngle() : arc->GetEndAngle();
}
