/*
 * Stateless helpers for stepping a simulation: cycling colours, formatting the spindle and dwell
 * texts, charging coolant and spindle switching times, and turning threads and arcs into straight
 * pieces. Nothing is kept between calls. The two transition functions work on a state integer and
 * a running total that the caller owns, so they must be called in machining order with the same
 * variables, because each charge depends on the state the previous call left. The geometry
 * functions return plain point or segment lists.
 */
#include "machining/framework/operations/SimulationStepping.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>

#include "machining/framework/cl/CMachineTimeData.h"

namespace stepping {

namespace detail_SimulationStepping {
constexpr double kPi = 3.14159265358979323846;
// Differs from kPi / 180 from about the eleventh digit and is slightly smaller; the end test in
// CircularMotionChords has to absorb the difference.
constexpr double kDegree = 0.017453292516666667;
}  // namespace detail_SimulationStepping

// Cycles through 1 .. 10: 9 gives 10, 10 gives 1, and an index outside the range also restarts at
// 1.
int NextColourIndex(int index) { return index >= 10 || index < 1 ? 1 : index + 1; }

// The maximum speed caps the value only while speedTableFlag is 0. The fraction is cut off, not
// rounded: 1999.9 shows as 1999.
std::string SpindleText(int constantSurfaceSpeed, double speed1, double speed2, int selector,
                        const CMachineTimeData& machine) {
    if (constantSurfaceSpeed != 0) return "CSS";
    double speed = selector == 1 ? speed2 : speed1;
    // A machine without a maximum speed (0) limits nothing.
    if (machine.speedTableFlag == 0 && machine.maximumSpindleSpeed > 0.0 &&
        speed > machine.maximumSpindleSpeed)
        speed = machine.maximumSpindleSpeed;
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(speed));
    return text;
}

void AddCoolantTransition(int& state, int coolant, int offAfter, int lookupMode,
                          const CMachineTimeData& machine, double& total) {
    // A repeated coolant code charges nothing; only a change is timed.
    if (coolant != state) {
        switch (coolant) {
        case 0: machine.GetMiscFunctionTime(kCoolantOn, lookupMode, total); break;
        case 1: machine.GetMiscFunctionTime(kCoolantThroughOn, lookupMode, total); break;
        case 2: machine.GetMiscFunctionTime(kCoolantMist, lookupMode, total); break;
        case 3: machine.GetMiscFunctionTime(kCoolantOff, lookupMode, total); break;
        default: break;
        }
        state = coolant;
    }
    if (coolant != 3 && offAfter == 1) {
        switch (state) {
        case 0: machine.GetMiscFunctionTime(kCoolantOff, lookupMode, total); break;
        case 1: machine.GetMiscFunctionTime(kCoolantThroughOff, lookupMode, total); break;
        case 2: machine.GetMiscFunctionTime(kCoolantMist, lookupMode, total); break;
        default: break;
        }
        state = 0;
    }
}

// State and direction share one code: 0 clockwise, 1 counter-clockwise, 2 stopped. A reversal is
// charged a start and a stop, an unchanged direction nothing.
void AddSpindleTransition(int& state, int direction, int stopAfter, int lookupMode,
                          const CMachineTimeData& machine, double& total) {
    const int on = direction == 0 ? kSpindleOnCw : kSpindleOnCcw;
    if ((state == 0 && direction == 1) || (state == 1 && direction == 0)) {
        machine.GetMiscFunctionTime(on, lookupMode, total);
        machine.GetMiscFunctionTime(kSpindleStop, lookupMode, total);
    } else if ((state == 0 || state == 1) && direction == 2) {
        machine.GetMiscFunctionTime(kSpindleStop, lookupMode, total);
    } else if (state == 2 && (direction == 0 || direction == 1)) {
        machine.GetMiscFunctionTime(on, lookupMode, total);
    }
    state = direction;
    // With a stop after the record the state returns to 2, so the next turning record is charged a
    // start again.
    if (direction != 2 && stopAfter == 1) {
        machine.GetMiscFunctionTime(kSpindleStop, lookupMode, total);
        state = 2;
    }
}

std::vector<Segment> ThreadFormTeeth(const rxyzcoord_record& start, const rxyzcoord_record& end,
                                     double pitch, double depth) {
    using detail_SimulationStepping::kPi;
    std::vector<Segment> teeth;
    // A pitch of 0 would make the tooth count infinite.
    if (!(pitch > 0.0) || !std::isfinite(pitch)) return teeth;
    // Only x and y count; every tooth keeps the z of the start.
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    // Whole teeth from S to E: the last one ends at E, never a pitch past it
    // (a length a hair short of a whole number of pitches still counts it).
    const long n = static_cast<long>(length / pitch + 1e-9);
    if (n > 100000) return teeth;
    const double a = std::atan2(end.y - start.y, end.x - start.x);
    double degrees = a * 180.0 / kPi;
    if (degrees < 0.0) degrees += 360.0;
    // Each tooth is an isosceles triangle on the pitch. Pitch 2 and depth 1 along +x from (0, 0)
    // give f = 45 degrees and a flank of 1.414, so the crest is at (1, 1) and the next base at (2,
    // 0).
    const double f = std::atan(depth / (pitch / 2.0));
    const double flank = std::sqrt(depth * depth + (pitch / 2.0) * (pitch / 2.0));
    // The sign follows the direction of travel, so that a positive depth puts the crest on the +y
    // side whether the thread runs towards +x or -x. A negative depth turns it to the other side.
    const double c = (degrees <= 90.0 || degrees >= 270.0) ? a + f : a - f;
    rxyzcoord_record base = start;
    auto mirror = [](rxyzcoord_record p) {
        p.y = -p.y;
        return p;
    };
    for (long i = 0; i < n; ++i) {
        rxyzcoord_record next{base.x + pitch * std::cos(a), base.y + pitch * std::sin(a), base.z};
        rxyzcoord_record crest{base.x + flank * std::cos(c), base.y + flank * std::sin(c), base.z};
        teeth.push_back({base, crest});
        teeth.push_back({crest, next});
        teeth.push_back({mirror(base), mirror(crest)});
        teeth.push_back({mirror(crest), mirror(next)});
        base = next;
    }
    return teeth;
}

// The start point is not in the result, and every point takes the z of the end.
std::vector<rxyzcoord_record> CircularMotionChords(const rxyzcoord_record& start,
                                                   const rxyzcoord_record& centre,
                                                   const rxyzcoord_record& end, int direction,
                                                   int arcResolution, double tolerance) {
    using detail_SimulationStepping::kPi;
    std::vector<rxyzcoord_record> points;
    const bool ccw = direction == 2;
    double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    double a1 = std::atan2(end.y - centre.y, end.x - centre.x);
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    // Coinciding ends mean a full circle; otherwise one angle is raised by a full turn where
    // needed, since atan2 jumps at 180 degrees. Counter-clockwise from 90 to -90 degrees thus runs
    // from 90 to 270.
    if (std::fabs(start.x - end.x) <= tolerance && std::fabs(start.y - end.y) <= tolerance)
        a1 = a0 + (ccw ? 2.0 * kPi : -2.0 * kPi);
    else if (ccw && a1 < a0)
        a1 += 2.0 * kPi;
    else if (!ccw && a0 < a1)
        a0 += 2.0 * kPi;
    const int resolution = arcResolution > 0 ? arcResolution : 100;
    const double step = (360.0 / resolution) * detail_SimulationStepping::kDegree * (ccw ? 1 : -1);
    // Angles come from the index, so rounding does not build up. At resolution 36 a quarter arc
    // from 0 to 90 degrees yields points at 10 .. 80, then the end.
    for (int i = 1;; ++i) {
        const double a = a0 + step * i;
        // The step's rounded degree leaves a full circle a hair short.
        if (ccw ? a >= a1 - 1e-7 : a <= a1 + 1e-7) break;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), end.z});
    }
    // The exact end closes the path, also when it lies off the radius taken from the start.
    points.push_back(end);
    return points;
}

std::string DwellInformationText(const std::string& name, double seconds,
                                 const std::string& secondsLabel) {
    // A decimal point whatever the user's locale.
    std::ostringstream number;
    number.imbue(std::locale::classic());
    number << std::fixed << std::setprecision(4) << seconds;
    return name + "   " + number.str() + "   " + secondsLabel;
}

}  // namespace stepping
