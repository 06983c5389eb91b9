/*
 * Computes the time of a circular motion with changing z by walking it in short chords, and draws
 * it through the renderer. Time and drawing both begin with ComputeEndPoint, which records the
 * start height before the circular base class finds the end. Positions are carried from record to
 * record without offsets; the work and local offsets are added just for measuring and drawing.
 */
#include "machining/framework/cl/CCLHelical.h"

#include <cmath>

#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLMotionHelpers.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/MotionState.h"
#include "opengl/COpenGL.h"

namespace detail_cclHelical {
constexpr double kTwoPi = 6.283185306;
constexpr int kSteps = 100;
}  // namespace detail_cclHelical

CCLHelical::CCLHelical()
    : m_startHeight(kUndefinedCoordinate)
{
    SetNameId(25518);
}

rxyzcoord_record CCLHelical::ComputeEndPoint(rxyzcoord_record current)
{
    m_startHeight = current.z;
    return CCLCircular::ComputeEndPoint(current);
}

double CCLHelical::ComputeTime(rxyzcoord_record& current, double& distance,
                               const CMachineTimeData&, MotionState& state)
{
    using namespace detail_cclHelical;
    // End and centre both depend on the start point, so they are computed before current is
    // overwritten.
    const rxyzcoord_record end = ComputeEndPoint(current);
    const rxyzcoord_record s = cl_motion::OffsetByState(current, state);
    rxyzcoord_record centre = ComputeCentre(current);
    // Only x and y are shifted, because the walk below takes its z from s and e.
    centre.x += state.workOffset.x + state.localOffset.x;
    centre.y += state.workOffset.y + state.localOffset.y;
    const rxyzcoord_record e = cl_motion::OffsetByState(end, state);
    // The next record starts from the end as held, without the offsets.
    current = end;
    distance = 0.0;
    // With no feed both time and distance are 0, though current has already moved to the end.
    if (state.feedRate == 0.0)
        return 0.0;
    const bool cw = GetDirection() == CLOCKWISE;
    // A clockwise motion is built with its ends swapped. The walk then begins at the arc's end
    // angle with a negative sweep: for angles 0 and 90 degrees it runs from 90 down to 0.
    const CTavArc arc = cw ? CTavArc(e, centre, s) : CTavArc(s, centre, e);
    double radius = arc.GetRadius();
    if (radius == 0.0)
        radius = Distance2D(centre, s);
    double a1 = DegToRad(arc.GetStartAngle());
    double a2 = DegToRad(arc.GetEndAngle());
    double sweep = a2 - a1;
    // Handles arcs that pass through angle 0: from 350 to 10 degrees the difference of -340
    // becomes 20. Equal angles become a full turn.
    if (sweep <= 0.0)
        sweep += kTwoPi;
    const double startAngle = cw ? a2 : a1;
    const double signedSweep = cw ? -sweep : sweep;
    rxyzcoord_record previous = s;
    double length = 0.0;
    // Adds up 100 chords, with z growing evenly along the sweep. Every point is computed from the
    // start angle, not from the previous point, so rounding does not build up.
    for (int i = 1; i <= kSteps; ++i) {
        const double a = startAngle + signedSweep * i / kSteps;
        const rxyzcoord_record p{arc.GetArcData().cx + radius * std::cos(a),
                                 arc.GetArcData().cy + radius * std::sin(a),
                                 s.z + (e.z - s.z) * i / kSteps};
        length += cl_motion::Distance3D(previous, p);
        previous = p;
    }
    if (!cw)
        length += cl_motion::Distance3D(previous, e);
    distance = length;
    return CCLLinear::FeedTime(length, state.spindleSpeed, state);
}

int CCLHelical::DrawGL(CLDrawState& state)
{
    const rxyzcoord_record start = state.currentPosition;
    const rxyzcoord_record end = ComputeEndPoint(start);
    state.currentPosition = end;
    const auto arcEntity = BuildArc(start, end);
    arctype_record arc = arcEntity->GetArcData();
    // Centre and start are both still without offsets here, so their distance is the radius; the
    // arc is shifted only afterwards.
    if (arc.radius == 0.0)
        arc.radius = Distance2D(ComputeCentreUnrounded(start), start);
    arc.cx += state.workOffset.x + state.localOffset.x;
    arc.cy += state.workOffset.y + state.localOffset.y;
    const rxyzcoord_record to = cl_motion::Offset(end, state.workOffset, state.localOffset);
    if (state.renderer != nullptr) {
        const double zOffset = state.workOffset.z + state.localOffset.z;
        const double z1 = start.z + zOffset;
        const double z2 = m_startHeight + zOffset;
        const unsigned long colour = state.colour;
        const float width = 1.0f;
        const int direction = GetDirection();
        state.renderer->SetStyle(0);
        state.renderer->DrawHelicalArc(arc, z1, z2, colour, width, direction);
    }
    // Kept with the offsets, because the next straight motion draws its line from this point; it
    // is set even without a renderer.
    state.lastDrawnPoint = to;
    return 1;
}

int CCLHelical::DrawGDI(rxyzcoord_record&, int, platform::DeviceContext&)
{
    return 0;
}

std::string CCLHelical::GetPropertyText(const CLPickContext&) const
{
    return "cld";
}

void CCLHelical::TestProximity(CLPickContext&) {}
