#include "opengl/GlHelpers.h"

#include <cmath>
#include <cstdio>

namespace detail_glhelpers {
// Beyond this many turns an angle is reduced in one step: taking off one
// turn at a time would never end for an angle so large that a turn no
// longer changes it (or an infinite one).
constexpr double kTurnsOneByOne = 1.0e6;

double g_tolerance = 0.0;
unsigned char g_status = 0;
GlMessageHandler g_messageHandler = nullptr;

// The point on a circle from the quarter turn below the angle, as the library
// has always computed it (truncated constants subtracted, full bounds tested).
void PolarFromQuarter(double r, double a, double& x, double& y)
{
    const double fullHalfPi = M_PI / 2.0;
    if (GlIsGreater(a, 3.0 * fullHalfPi)) {
        x = r * std::sin(a - gl::kThreeHalfPi);
        y = -r * std::cos(a - gl::kThreeHalfPi);
    } else if (GlIsGreater(a, M_PI)) {
        x = -r * std::cos(a - gl::kPi);
        y = -r * std::sin(a - gl::kPi);
    } else if (GlIsGreater(a, fullHalfPi)) {
        x = -r * std::sin(a - gl::kHalfPi);
        y = r * std::cos(a - gl::kHalfPi);
    } else {
        x = r * std::cos(a);
        y = r * std::sin(a);
    }
}

// Takes whole turns off an angle at or above a full turn; negative angles stay.
double ReduceAngle(double a)
{
    if (a >= gl::kTwoPi * kTurnsOneByOne)
        a = std::fmod(a, gl::kTwoPi);
    while (a >= gl::kTwoPi - gl::kBaseTolerance)
        a -= gl::kTwoPi;
    return a;
}

// Quadrant parameter t: whole values give the points at 90 x t degrees.
bool QuadrantPoint(double r, double t, double& x, double& y)
{
    if (GlIsGreaterOrEqual(t, 4.0)) {
        g_status = gl::kStatusParameterRange;
        return false;
    }
    const double f = t - std::floor(t);
    const double s = std::fabs(r) / (1.0 + f * f);
    const double c = (1.0 - f * f) * s;
    const double d = 2.0 * f * s;
    if (GlIsLessOrEqual(t, 1.0)) {
        if (GlIsEqual(t, 1.0)) { x = d; y = c; } else { x = c; y = d; }
    } else if (GlIsLessOrEqual(t, 2.0)) {
        if (GlIsEqual(t, 2.0)) { x = -c; y = -d; } else { x = -d; y = c; }
    } else if (!GlIsEqual(t, 3.0) && t < 3.0) {
        x = -c; y = -d;
    } else {
        x = d; y = -c;
    }
    return true;
}
}  // namespace detail_glhelpers

void GlSetTolerance(double tolerance) { detail_glhelpers::g_tolerance = tolerance; }
double GlGetTolerance() { return detail_glhelpers::g_tolerance; }
void GlSetStatus(int status) { detail_glhelpers::g_status = static_cast<unsigned char>(status & 0xFF); }
unsigned char GlGetStatus() { return detail_glhelpers::g_status; }
double GlDegToRad(double degrees) { return degrees * gl::kDegToRad; }

double GlDistance2D(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool GlIsEqual(double a, double b)
{
    return std::fabs(a - b) - std::fabs(b) * detail_glhelpers::g_tolerance <= 0.0;
}
bool GlIsGreaterOrEqual(double a, double b)
{
    return a >= b - std::fabs(b) * detail_glhelpers::g_tolerance;
}
// Greater and less let equal values pass as well, also with a tolerance of 0.
bool GlIsGreater(double a, double b)
{
    return a >= b - std::fabs(b) * detail_glhelpers::g_tolerance;
}
bool GlIsLessOrEqual(double a, double b)
{
    return a <= b + std::fabs(b) * detail_glhelpers::g_tolerance;
}
bool GlIsLess(double a, double b)
{
    return a <= b + std::fabs(b) * detail_glhelpers::g_tolerance;
}

double GlGetAngle(int unit, const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double e = gl::kBaseTolerance;
    double angle = 0.0;
    if (std::fabs(dx) < e) {
        if (dy > e)
            angle = gl::kHalfPi;
        else if (dy < -e)
            angle = gl::kThreeHalfPi;
        else
            return -1.0;
    } else if (dx > e) {
        if (dy < -e)
            angle = gl::kTwoPi - std::fabs(std::atan(dy / dx));
        else if (dy > e)
            angle = std::fabs(std::atan(dy / dx));
    } else if (dx < -e) {
        if (dy >= -e && dy <= e)
            angle = gl::kPi;
        else if (dy > e)
            angle = gl::kPi - std::fabs(std::atan(dy / dx));
        else
            angle = gl::kPi + std::fabs(std::atan(dy / dx));
    }
    if (unit == 1) {
        angle *= gl::kRadToDeg;
        if (angle < 0.0)
            angle += 360.0;
    }
    return angle;
}

void GlGetPolarPoint(unsigned char mode, const rxyzcoord_record& centre, double radius,
                     double angle, rxyzcoord_record& out)
{
    detail_glhelpers::g_status = gl::kStatusOk;
    detail_glhelpers::g_tolerance = 0.0001;
    double x = 0.0;
    double y = 0.0;
    if (mode == 0 || mode == 1) {
        const double a = detail_glhelpers::ReduceAngle(mode == 0 ? GlDegToRad(angle) : angle);
        detail_glhelpers::PolarFromQuarter(radius, a, x, y);
    } else if (mode == 2) {
        if (!detail_glhelpers::QuadrantPoint(radius, angle, x, y))
            return;
    } else {
        detail_glhelpers::g_status = gl::kStatusUnknownMode;
        return;
    }
    out.x = centre.x + x;
    out.y = centre.y + y;
}

void GlComputeArcEnds(arctype_record arc, rxyzcoord_record& start, rxyzcoord_record& end)
{
    detail_glhelpers::g_status = gl::kStatusOk;
    unsigned char mode = 0;
    switch (arc.unit) {
    case 0: mode = 1; break;
    case 1: mode = 0; break;
    case 2: mode = 2; break;
    default:
        // No defined mode: report it rather than guess a unit.
        detail_glhelpers::g_status = gl::kStatusUnknownMode;
        return;
    }
    const rxyzcoord_record centre{arc.cx, arc.cy, arc.cz};
    GlGetPolarPoint(mode, centre, arc.radius, arc.start_angle, start);
    if (detail_glhelpers::g_status == gl::kStatusOk)
        GlGetPolarPoint(mode, centre, arc.radius, arc.end_angle, end);
}

void SetGlMessageHandler(GlMessageHandler handler) { detail_glhelpers::g_messageHandler = handler; }

int GlShowMessage(const std::string& text, unsigned type)
{
    if (detail_glhelpers::g_messageHandler)
        return detail_glhelpers::g_messageHandler(text, type);
    std::fprintf(stderr, "TAVOOpenGL: %s\n", text.c_str());
    return 1;
}
