/*
 * Gives cutter-location records their shared behaviour. ResolvePoint turns a stored point and its
 * mode into a rounded position, starting from the tool position the caller hands in, and
 * ComputeEndPoint applies it to the record's own data. AdvancePosition uses that end point to
 * widen a bounding box and hands the new position back, so a list has to be walked in toolpath
 * order. Time, distance and drawing are neutral defaults for derived classes, while SimulateStep
 * forwards to the simulation held in the motion state.
 */
#include "machining/framework/cl/CCLRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/CSimulationServices.h"
#include "machining/framework/cl/MotionState.h"
#include "platform/base/StringTable.h"

CCLRecord::CCLRecord()
    : m_endPoint{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate}
{
}

double CCLRecord::RoundCoordinate(double value)
{
    // Infinity and NaN have no decimals to round, and their exponent field would be misread below
    // as that of an ordinary number.
    if (!std::isfinite(value))
        return value;
    // Every motion of a generation rounds its point: the four decimals are
    // found exactly on the binary value (|value| = mantissa * 2^exponent,
    // ties to even as the text form rounds), and the quotient of a whole
    // number below 2^53 by 10^4 is the very double the text reads back as.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((1ULL << 52) - 1);
    int exponent = -1074;
    // Normal numbers have a leading one bit that is not stored; zero and subnormals lack it and
    // keep the exponent -1074.
    if (biased != 0) {
        mantissa |= 1ULL << 52;
        exponent = biased - 1075;
    }
    // 10^4 is 625 * 2^4, so a factor of 625 and 4 more in the exponent scale exactly. 0.03125
    // becomes 312.5, a tie that goes to the even 312 and gives 0.0312; 0.09375 becomes 937.5 and
    // gives 0.0938.
    const int shift = exponent + 4;
    if (shift < 0) {
        const std::uint64_t scaled = mantissa * 625;  // below 2^63
        std::uint64_t n = 0;
        // From a right shift of 64 on, the scaled value is below one half and n stays 0; shifting
        // a 64-bit number that far would be undefined.
        if (shift > -64) {
            const int s = -shift;
            n = scaled >> s;
            const std::uint64_t rest = scaled & ((1ULL << s) - 1);
            const std::uint64_t half = 1ULL << (s - 1);
            if (rest > half || (rest == half && (n & 1) != 0))
                ++n;
        }
        if (n < (1ULL << 53)) {
            const double rounded = static_cast<double>(n) / 10000.0;
            return (bits >> 63) != 0 ? -rounded : rounded;
        }
    }
    // Reached when the count of ten-thousandths is 2^53 or more. A value too long for the buffer
    // comes back unrounded.
    char text[64];
    auto written = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 4);
    if (written.ec != std::errc())
        return value;
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

rxyzcoord_record CCLRecord::ResolvePoint(const rxyzcoord_record& e, int mode,
                                         const rxyzcoord_record& c)
{
    auto undefined = [](double v) { return v == kUndefinedCoordinate; };
    rxyzcoord_record p = e;
    switch (mode) {
    case CL_ABSOLUTE:
        p.x = undefined(e.x) ? c.x : e.x;
        p.y = undefined(e.y) ? c.y : e.y;
        p.z = undefined(e.z) ? c.z : e.z;
        break;
    // An undefined axis stays at the current position: (undefined, 2, undefined) from (10, 5, 3)
    // gives (10, 7, 3).
    case CL_INCREMENTAL:
        p.x = undefined(e.x) ? c.x : c.x + e.x;
        p.y = undefined(e.y) ? c.y : c.y + e.y;
        p.z = undefined(e.z) ? c.z : c.z + e.z;
        break;
    // Here x holds an angle in degrees and y a radius around the current position, and the stored
    // z is ignored: (90, 10) from (5, 5, 3) gives (5, 15, 3).
    case CL_POLAR: {
        const double angle = DegToRad(e.x);
        p.x = c.x + e.y * std::cos(angle);
        p.y = c.y + e.y * std::sin(angle);
        p.z = c.z;
        break;
    }
    default:
        break;
    }
    p.x = RoundCoordinate(p.x);
    p.y = RoundCoordinate(p.y);
    p.z = RoundCoordinate(p.z);
    return p;
}

rxyzcoord_record CCLRecord::ComputeEndPoint(rxyzcoord_record current)
{
    return ResolvePoint(m_endPoint, m_nMode, current);
}

std::string CCLRecord::GetName() const
{
    return m_nNameId == 0 ? std::string() : platform::LoadString(static_cast<unsigned>(m_nNameId));
}

double CCLRecord::ComputeTime(rxyzcoord_record&, double&, const CMachineTimeData&, MotionState&)
{
    return 0.0;
}

double CCLRecord::GetPlanarDistance(rxyzcoord_record) const
{
    return 0.0;
}

int CCLRecord::DrawGL(CLDrawState&)
{
    return 0;
}

int CCLRecord::DrawGDI(rxyzcoord_record&, int, platform::DeviceContext&)
{
    return 0;
}

int CCLRecord::AdvancePosition(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                               rxyzcoord_record& current)
{
    // Other types leave box and position untouched, so a motion with another type code has to
    // override this method to move the tool.
    const int type = GetType();
    if (type != CL_LINEAR && type != CL_CYLINDRICAL && type != CL_THREAD_MOTION)
        return 1;
    const rxyzcoord_record end = ComputeEndPoint(current);
    const rxyzcoord_record* points[] = {&current, &end};
    for (const rxyzcoord_record* p : points) {
        minCorner.x = std::min(minCorner.x, p->x);
        minCorner.y = std::min(minCorner.y, p->y);
        minCorner.z = std::min(minCorner.z, p->z);
        maxCorner.x = std::max(maxCorner.x, p->x);
        maxCorner.y = std::max(maxCorner.y, p->y);
        maxCorner.z = std::max(maxCorner.z, p->z);
    }
    // Stored only after both ends have widened the box, because points refers to current itself.
    current = end;
    return 1;
}

int CCLRecord::SimulateStep(COpenGL* gl, int word, rxyzcoord_record& current, int wait,
                            MotionState& state)
{
    if (state.simulation == nullptr)
        return 0;
    return state.simulation->StepRecord(*this, gl, word, current, wait, state);
}

std::string CCLRecord::GetPropertyText(const CLPickContext&) const
{
    return "cld";
}

void CCLRecord::TestProximity(CLPickContext&) {}

void CCLRecord::SetEndPoint(double x, double y, double z, int mode)
{
    m_endPoint = {x, y, z};
    m_nMode = mode;
}

int CCLRecord::GetEndPoint(rxyzcoord_record& point, int& mode) const
{
    point = m_endPoint;
    mode = m_nMode;
    return m_nMode;
}
