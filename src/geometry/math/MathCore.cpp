#include "geometry/math/MathCore.h"

#include <atomic>
#include <cmath>

namespace detail_mathcore {

// Program-wide; relaxed atomics so that a worker thread may read them while
// the user-interface thread stores a new value.
std::atomic<double> g_geometryTolerance{1e-05};
std::atomic<double> g_chainingTolerance{0.0001};

// Per thread: the worker keeps its own working tolerance, status and switches.
thread_local double t_workingTolerance = 0.0;
thread_local int t_mathStatus = 0;
thread_local int t_lineNormalising = 1;
thread_local int t_absoluteDistances = 0;

// Angle thresholds of GetAngle: fixed, independent of the tolerances.
constexpr double kAngleEps = 0.0001;
constexpr double kAngleTinyDy = 1e-07;

double AngleRadians(double dx, double dy)
{
    if (std::fabs(dx) < kAngleEps) {
        if (dy > kAngleEps) return kMathHalfPi;
        if (dy < -kAngleEps) return kMathThreeHalfPi;
        return -1.0;
    }
    if (dx > kAngleEps) {
        if (dy > kAngleEps) return std::fabs(std::atan(dy / dx));
        if (dy < -kAngleEps) return kMathTwoPi - std::fabs(std::atan(dy / dx));
        return 0.0;
    }
    if (dx < -kAngleEps) {
        // Near the -x axis a tiny dy still decides the side (unlike the +x axis).
        if (dy > kAngleTinyDy) return kMathPi - std::fabs(std::atan(dy / dx));
        if (dy < -kAngleTinyDy) return kMathPi + std::fabs(std::atan(dy / dx));
        return kMathPi;
    }
    return 0.0;  // dx exactly +-kAngleEps
}

// IsGreater with the working tolerance given, without a call and a
// thread-local read for each comparison.
inline bool GreaterWithin(double a, double b, double w)
{
    return !(std::fabs(a - b) <= w) && a > b - std::fabs(b) * w;
}

// Offset (x, y) of an angle given in radians, from the quarter turn it lies
// in, with the working tolerance w.
inline void PolarOffsetWithin(double d, double a, double w, double* x, double* y)
{
    if (GreaterWithin(a, kMathThreeHalfPi, w)) {
        *x = d * std::sin(a - kMathThreeHalfPi);
        *y = -d * std::cos(a - kMathThreeHalfPi);
    } else if (GreaterWithin(a, kMathPi, w)) {
        *x = -d * std::cos(a - kMathPi);
        *y = -d * std::sin(a - kMathPi);
    } else if (GreaterWithin(a, kMathHalfPi, w)) {
        *x = -d * std::sin(a - kMathHalfPi);
        *y = d * std::cos(a - kMathHalfPi);
    } else {
        *x = d * std::cos(a);
        *y = d * std::sin(a);
    }
}

// GetPolarPoint of an angle in radians once the working tolerance is g.
// Every arc made computes its two ends this way, and an imported drawing
// makes arcs by the ten thousand.
inline void PolarPointRadians(const rxyzcoord_record& origin, double distance, double a, double g,
                              rxyzcoord_record* out)
{
    out->z = origin.z;
    constexpr double kTurnsOneByOne = 16.0;  // as ReduceTurns
    if (!(std::fabs(a) < kTurnsOneByOne * kMathTwoPi))
        a = ReduceTurns(a, kMathTwoPi);
    while (std::isfinite(a) && a - kMathTwoPi > -g) a -= kMathTwoPi;
    double x = 0.0;
    double y = 0.0;
    PolarOffsetWithin(distance, a, g, &x, &y);
    out->x = origin.x + x;
    out->y = origin.y + y;
}

// Whole quarter turns of a quadrant parameter in [0, 4). Taken from the whole
// part, not from tolerant tests: a parameter just below a whole value has a
// fraction near 1 and must stay in the lower quadrant.
int QuarterTurns(double t)
{
    if (!(t > 0.0)) return 0;
    const int q = static_cast<int>(t);
    return q > 3 ? 3 : q;
}

// Offset of a quadrant parameter t (t below 4) at distance d.
void QuadrantOffset(double d, double t, double* x, double* y)
{
    double whole = 0.0;
    const double f = std::modf(t, &whole);
    const double k = std::fabs(d) / (1.0 + f * f);
    const double c = (1.0 - f * f) * k;
    const double s = 2.0 * f * k;
    switch (QuarterTurns(t)) {
    case 0: *x = c;  *y = s;  break;
    case 1: *x = -s; *y = c;  break;
    case 2: *x = -c; *y = -s; break;
    default: *x = s; *y = -c; break;
    }
}

int QuadrantOfVector(double dx, double dy)
{
    if (IsNotNegative(dx) && IsNotNegative(dy)) return 1;
    if (IsNegative(dx) && IsNotNegative(dy)) return 2;
    if (IsNotNegative(dx) && IsNegative(dy)) return 4;
    return 3;
}

int QuadrantOfParameter(double t)
{
    t = ReduceTurns(t, 4.0);
    while (std::isfinite(t) && IsGreaterOrEqual(t, 4.0)) t -= 4.0;
    if (IsZero(t)) return 1;
    if (IsEqual(t, 1.0)) return 2;
    if (IsEqual(t, 2.0)) return 3;
    if (IsEqual(t, 3.0)) return 4;
    return 0;
}

int QuadrantOfAngle(double a, double full, double quarter)
{
    a = ReduceTurns(a, full);
    while (std::isfinite(a) && IsNegative(a)) a += full;
    while (std::isfinite(a) && IsGreaterOrEqual(a, full)) a -= full;
    if (IsNotNegative(a) && IsLessOrEqual(a, quarter)) return 1;
    if (IsGreater(a, quarter) && IsLessOrEqual(a, 2.0 * quarter)) return 2;
    if (IsGreater(a, 2.0 * quarter) && IsLessOrEqual(a, 3.0 * quarter)) return 3;
    return 4;
}

}  // namespace detail_mathcore

double GetGeometryTolerance() { return detail_mathcore::g_geometryTolerance.load(std::memory_order_relaxed); }
void SetGeometryTolerance(double tolerance) { detail_mathcore::g_geometryTolerance.store(tolerance, std::memory_order_relaxed); }
double GetChainingTolerance() { return detail_mathcore::g_chainingTolerance.load(std::memory_order_relaxed); }
void SetChainingTolerance(double tolerance) { detail_mathcore::g_chainingTolerance.store(tolerance, std::memory_order_relaxed); }

void SetTolerance(double tolerance) { detail_mathcore::t_workingTolerance = tolerance; }
double GetTolerance() { return detail_mathcore::t_workingTolerance; }
void SetMathStatus(int status) { detail_mathcore::t_mathStatus = status & 0xFF; }
int GetMathStatus() { return detail_mathcore::t_mathStatus; }
void EnableLineNormalising() { detail_mathcore::t_lineNormalising = 1; }
void EnableAbsoluteDistances() { detail_mathcore::t_absoluteDistances = 1; }
int GetLineNormalising() { return detail_mathcore::t_lineNormalising; }
void SetLineNormalising(int on) { detail_mathcore::t_lineNormalising = on; }
int GetAbsoluteDistances() { return detail_mathcore::t_absoluteDistances; }
void SetAbsoluteDistances(int on) { detail_mathcore::t_absoluteDistances = on; }

bool IsEqual(double a, double b) { return std::fabs(a - b) <= GetTolerance(); }
bool IsNotEqualRel(double a, double b) { return std::fabs(a - b) > std::fabs(b) * GetTolerance(); }
bool IsGreaterOrEqual(double a, double b) { return IsEqual(a, b) || a >= b - std::fabs(b) * GetTolerance(); }
bool IsGreater(double a, double b) { return !IsEqual(a, b) && a > b - std::fabs(b) * GetTolerance(); }
bool IsLessOrEqual(double a, double b) { return IsEqual(a, b) || a <= b + std::fabs(b) * GetTolerance(); }
bool IsLess(double a, double b) { return !IsEqual(a, b) && a < b + std::fabs(b) * GetTolerance(); }
bool IsZero(double a) { return std::fabs(a) <= GetTolerance(); }
bool IsNotZero(double a) { return std::fabs(a) > GetTolerance(); }
bool IsNotNegative(double a) { return a >= -GetTolerance(); }
bool IsPositive(double a) { return a > GetTolerance(); }
bool IsNotPositive(double a) { return a <= GetTolerance(); }
bool IsNegative(double a) { return a < -GetTolerance(); }

void SnapToZero(double* value)
{
    if (IsZero(*value)) *value = 0.0;
}

double SafeReciprocal(double a) { return IsZero(a) ? 0.0 : 1.0 / a; }
double TolerantMax(double a, double b) { return IsGreater(a, b) ? a : b; }
double TolerantMin(double a, double b) { return IsLess(a, b) ? a : b; }

bool IsBetween(double v, double bound1, double bound2)
{
    const bool swapped = IsGreater(bound1, bound2);
    const double lo = swapped ? bound2 : bound1;
    const double hi = swapped ? bound1 : bound2;
    return IsGreaterOrEqual(v, lo) && IsLessOrEqual(v, hi);
}

double SumOfSquares(double a, double b) { return a * a + b * b; }
double RadToDeg(double angle) { return angle * kMathRadToDeg; }
double DegToRad(double angle) { return angle * kMathDegToRad; }

double ReduceTurns(double value, double turn)
{
    // Up to this many turns the callers' loops keep their exact arithmetic.
    constexpr double kTurnsOneByOne = 16.0;
    if (!std::isfinite(value) || !(turn > 0.0) || std::fabs(value) < kTurnsOneByOne * turn)
        return value;
    return std::fmod(value, turn);
}

double RaiseByTurns(double e, double s, double t, double turn)
{
    // Far-off angles are brought near by an exact remainder first, and the
    // turns are counted: at the spacing of far-off values a turn may not
    // move e at all.
    constexpr int kMaxTurns = 32;
    const double gap = s - e;
    if (!std::isfinite(gap) || !(turn > 0.0))
        return e;
    if (gap > kMaxTurns * turn)
        e = s - std::fmod(gap, turn);
    for (int i = 0; i <= kMaxTurns && s - e > t; ++i)
        e += turn;
    return e;
}

bool IsSamePoint(const rxyzcoord_record& p, const rxyzcoord_record& q, double tolerance)
{
    return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance;
}

int BoxInBox(const rxyzcoord_record& lower, const rxyzcoord_record& upper,
             const rxyzcoord_record& p)
{
    return IsGreaterOrEqual(p.x, lower.x) && IsLessOrEqual(p.x, upper.x) &&
                   IsGreaterOrEqual(p.y, lower.y) && IsLessOrEqual(p.y, upper.y)
               ? 1
               : 0;
}

double Distance2D(const rxyzcoord_record& p, const rxyzcoord_record& q)
{
    return std::sqrt(SumOfSquares(q.x - p.x, q.y - p.y));
}

void MidPoint(const rxyzcoord_record& p1, const rxyzcoord_record& p2, rxyzcoord_record* out)
{
    double hx = std::fabs(p2.x - p1.x) / 2.0;
    double hy = std::fabs(p2.y - p1.y) / 2.0;
    SnapToZero(&hx);
    SnapToZero(&hy);
    out->x = p1.x <= p2.x ? p1.x + hx : p1.x - hx;
    out->y = p1.y <= p2.y ? p1.y + hy : p1.y - hy;
}

double GetAngle(int unit, const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    const double radians = detail_mathcore::AngleRadians(to.x - from.x, to.y - from.y);
    if (radians == -1.0 || unit != 1) return radians;
    double degrees = radians * kMathAngleToDeg;
    if (degrees < 0.0) degrees += 360.0;
    return degrees;
}

void GetPolarPoint(int mode, const rxyzcoord_record& origin, double distance, double angle,
                   rxyzcoord_record* out)
{
    SetMathStatus(kMathOk);
    const double g = GetGeometryTolerance();
    SetTolerance(g);
    out->z = origin.z;
    double x = 0.0;
    double y = 0.0;
    if (mode == 0 || mode == 1) {
        detail_mathcore::PolarPointRadians(origin, distance, mode == 0 ? DegToRad(angle) : angle, g, out);
        return;
    } else if (mode == 2) {
        if (IsGreaterOrEqual(angle, 4.0)) {
            SetMathStatus(kMathParameterRange);
            return;
        }
        detail_mathcore::QuadrantOffset(distance, angle, &x, &y);
    } else {
        SetMathStatus(kMathUnknownMode);
        return;
    }
    out->x = origin.x + x;
    out->y = origin.y + y;
}

double ParameterToAngle(int mode, double parameter)
{
    SetMathStatus(kMathOk);
    double t = parameter;
    if (IsNotPositive(t)) {
        if (!IsZero(t)) SetMathStatus(kMathNegativeParameter);
        return 0.0;
    }
    if (mode != 0 && mode != 1) {
        SetMathStatus(kMathUnknownMode);
        return 0.0;
    }
    t = ReduceTurns(t, 4.0);
    while (std::isfinite(t) && IsGreaterOrEqual(t, 4.0)) t -= 4.0;
    double whole = 0.0;
    const double base = 2.0 * std::atan(std::modf(t, &whole));
    const int quarters = detail_mathcore::QuarterTurns(t);
    if (mode == 0) return RadToDeg(base) + 90.0 * quarters;
    return base + kMathHalfPi * quarters;
}

int GetQuadrant(int mode, double value, double dx, double dy)
{
    SetMathStatus(kMathOk);
    switch (mode) {
    case 0: return detail_mathcore::QuadrantOfVector(dx, dy);
    case 1: return detail_mathcore::QuadrantOfParameter(value);
    case 2: return detail_mathcore::QuadrantOfAngle(value, 360.0, 90.0);
    case 3: return detail_mathcore::QuadrantOfAngle(value, kMathTwoPi, kMathHalfPi);
    default:
        SetMathStatus(kMathUnknownMode);
        return 0;
    }
}

void ComputeArcEnds(const arctype_record& arc, rxyzcoord_record* start, rxyzcoord_record* end)
{
    SetMathStatus(kMathOk);
    int mode = 0;
    if (arc.unit == 0) mode = 1;
    else if (arc.unit == 2) mode = 2;
    rxyzcoord_record centre;
    centre.x = arc.cx;
    centre.y = arc.cy;
    centre.z = arc.cz;
    if (mode != 2) {
        // GetPolarPoint of both ends, which in degrees and radians leaves
        // the status as it is and the working tolerance at g.
        const double g = GetGeometryTolerance();
        SetTolerance(g);
        const double a1 = mode == 0 ? DegToRad(arc.start_angle) : arc.start_angle;
        const double a2 = mode == 0 ? DegToRad(arc.end_angle) : arc.end_angle;
        detail_mathcore::PolarPointRadians(centre, arc.radius, a1, g, start);
        detail_mathcore::PolarPointRadians(centre, arc.radius, a2, g, end);
        return;
    }
    GetPolarPoint(mode, centre, arc.radius, arc.start_angle, start);
    if (GetMathStatus() != kMathOk) return;
    GetPolarPoint(mode, centre, arc.radius, arc.end_angle, end);
}
