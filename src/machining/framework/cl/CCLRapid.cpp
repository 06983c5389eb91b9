/*
 * Times rapid motions from the machine's rapid rate and ramps, and passes drawing, picking and
 * text to the shared straight-line helpers.
 */
#include "machining/framework/cl/CCLRapid.h"

#include <cmath>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLMotionHelpers.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"

CCLRapid::CCLRapid()
{
    SetNameId(25514);
}

double CCLRapid::ComputeTime(rxyzcoord_record& current, double& distance,
                             const CMachineTimeData& machine, MotionState& state)
{
    const rxyzcoord_record end = ComputeEndPoint(current);
    const rxyzcoord_record to = cl_motion::OffsetByState(end, state);
    const double d = cl_motion::Distance3D(current, to);
    current = end;
    distance = d;
    const double rate = state.inch != 0 ? machine.rapidRateInch : machine.rapidRateMetric;
    const double tol = GetGeometryTolerance();
    // Current and distance are already updated here, so the following record starts correctly even
    // when the time is 0.
    if (rate == 0.0 || d < tol)
        return 0.0;
    const double ramp = machine.rapidRampDistance;
    const double rampTime = (machine.accelerationTime + machine.decelerationTime) / 60.0;
    // The ramp distance is covered in the ramp time and the rest at full rate. With d 110, ramp
    // 10, rate 1000 and 0.6 s for each ramp, this is 0.1 + 0.02 = 0.12 minutes.
    if (d > ramp)
        return (d - ramp) / rate + rampTime;
    if (ramp - d >= tol) {
        if (!(machine.rapidAcceleration > 0.0)) {
            cl_motion::ReportZeroDivisor("rapid acceleration is 0");
            return 0.0;
        }
        // Too short to reach full rate: half the way speeds up and half slows down, each taking
        // sqrt(d / a). A distance of 4 with acceleration 100 gives 0.4.
        return 2.0 * std::sqrt(d / machine.rapidAcceleration);
    }
    // Reached when d equals the ramp distance or falls short of it by less than the tolerance.
    return rampTime;
}

int CCLRapid::DrawGL(CLDrawState& state)
{
    cl_motion::DrawStraight(*this, state, 20);
    return 0;
}

int CCLRapid::DrawGDI(rxyzcoord_record& current, int, platform::DeviceContext& dc)
{
    cl_motion::DrawStraightGDI(*this, current, dc,
                               platform::Pen{platform::PS_DOT, 0, platform::RGB(255, 128, 128)});
    return 0;
}

// Moves only the current position; the first two points are left as they are.
int CCLRapid::AdvancePosition(rxyzcoord_record&, rxyzcoord_record&, rxyzcoord_record& current)
{
    current = ComputeEndPoint(current);
    return 1;
}

std::string CCLRapid::GetPropertyText(const CLPickContext& context) const
{
    return cl_motion::StraightText(25514, context);
}

void CCLRapid::TestProximity(CLPickContext& context)
{
    cl_motion::TestStraight(*this, context);
}
