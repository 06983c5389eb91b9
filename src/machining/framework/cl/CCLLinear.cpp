#include "machining/framework/cl/CCLLinear.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLMotionHelpers.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"

namespace detail_cclLinear {
constexpr double kTwoPi = 6.283185306;

double SurfaceSpeedFactor(const MotionState& state)
{
    return state.surfaceSpeed * (state.inch != 0 ? 12.0 : 1000.0);
}

// Time of a straight piece from radius r0 to r1 beyond the radius at which
// the spindle reaches its limit: the spindle turns v / (2 pi r) there, so
// each millimetre takes 2 pi r / (v feed), and the radius grows evenly
// along the piece. (Summed in steps of 0.1 it left out what a piece had
// beyond its last whole step: an arc walked in chords of 0.1 took no time
// at all outside the limit.)
double TimeBeyondLimit(double piece, double r0, double r1, double v, double feed)
{
    return kTwoPi * piece * (r0 + r1) / 2.0 / (v * feed);
}
}  // namespace detail_cclLinear

CCLLinear::CCLLinear()
{
    SetNameId(25515);
}

double CCLLinear::EffectiveSpindleSpeed(const CMachineTimeData& machine, const MotionState& state)
{
    double n = state.spindleSpeed;
    if (machine.maximumSpindleSpeed > 0.0)
        n = std::min(n, machine.maximumSpindleSpeed);
    n = std::max(n, machine.minimumSpindleSpeed);
    if (machine.speedTableFlag != 0)
        machine.SnapToSpindleSpeedTable(n, machine.speedTableMode);
    return n;
}

double CCLLinear::FeedTime(double length, double speed, const MotionState& state)
{
    if (state.feedMode != 0)
        return length / state.feedRate;
    if (!(speed * state.feedRate > 0.0)) {
        cl_motion::ReportZeroDivisor("spindle speed times feed is 0");
        return 0.0;
    }
    return length / (speed * state.feedRate);
}

double CCLLinear::SurfaceSpeedTime(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                   const CMachineTimeData& machine, const MotionState& state,
                                   double& distance)
{
    using namespace detail_cclLinear;
    const rxyzcoord_record first = a.y <= b.y ? a : b;
    const rxyzcoord_record second = a.y <= b.y ? b : a;
    distance = Distance2D(first, second);
    const double v = SurfaceSpeedFactor(state);
    const double feed = state.feedRate;
    // Without a limit of its own the spindle is held by the machine's
    // maximum, or by nothing: it then follows the diameter to the axis.
    double n = state.spindleSpeed > 0.0 || !(machine.maximumSpindleSpeed > 0.0)
                   ? EffectiveSpindleSpeed(machine, state)
                   : machine.maximumSpindleSpeed;
    if (!(state.spindleSpeed > 0.0) && !(machine.maximumSpindleSpeed > 0.0))
        n = std::numeric_limits<double>::infinity();
    if (!(n > 0.0) || !(v > 0.0) || !(feed > 0.0)) {
        cl_motion::ReportZeroDivisor("surface speed, spindle speed or feed is 0");
        return 0.0;
    }
    const double tol = GetGeometryTolerance();
    double r = v / (n * kTwoPi);
    if (std::fabs(first.y - second.y) < tol) {
        double speed = n;
        if (first.y >= tol && v / (first.y * kTwoPi) <= n)
            speed = v / (first.y * kTwoPi);
        return std::fabs(second.x - first.x) / (speed * feed);
    }
    if (r > second.y)
        return distance / (n * feed);
    r = std::max(r, first.y);
    const double angle = std::atan2(second.y - first.y, second.x - first.x);
    double piece1 = std::fabs(r - first.y);
    double piece2 = std::fabs(second.y - r);
    if (std::fabs(second.x - first.x) >= tol) {
        const double t = std::tan(angle);
        const rxyzcoord_record split{std::fabs(t) > 0.005 ? first.x + (r - first.y) / t : first.x,
                                     r, 0.0};
        piece1 = Distance2D(first, split);
        piece2 = Distance2D(split, second);
    }
    return (piece1 > 0.0 ? piece1 / (n * feed) : 0.0) + TimeBeyondLimit(piece2, r, second.y, v, feed);
}

double CCLLinear::ComputeTime(rxyzcoord_record& current, double& distance,
                              const CMachineTimeData& machine, MotionState& state)
{
    const rxyzcoord_record end = ComputeEndPoint(current);
    const rxyzcoord_record to = cl_motion::OffsetByState(end, state);
    const rxyzcoord_record from = current;
    current = end;
    distance = Distance2D(from, to);
    if (state.feedRate == 0.0)
        return 0.0;
    if (state.spindleMode == 1) {
        double length = 0.0;
        return SurfaceSpeedTime(from, to, machine, state, length);
    }
    return FeedTime(distance, EffectiveSpindleSpeed(machine, state), state);
}

double CCLLinear::GetPlanarDistance(rxyzcoord_record p) const
{
    return Distance2D(p, GetStoredPoint());
}

int CCLLinear::DrawGL(CLDrawState& state)
{
    cl_motion::DrawStraight(*this, state, 0);
    return 0;
}

int CCLLinear::DrawGDI(rxyzcoord_record& current, int, platform::DeviceContext& dc)
{
    cl_motion::DrawStraightGDI(*this, current, dc,
                               platform::Pen{platform::PS_SOLID, 0, platform::RGB(0, 0, 255)});
    return 0;
}

std::string CCLLinear::GetPropertyText(const CLPickContext& context) const
{
    return cl_motion::StraightText(25515, context);
}

void CCLLinear::TestProximity(CLPickContext& context)
{
    cl_motion::TestStraight(*this, context);
}
