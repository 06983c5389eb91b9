#pragma once
// Small vector helpers of the triangulation library. Every comparison of two
// doubles "within tolerance" means an absolute difference below 0.0001.
#include <cmath>

#include "curves/solid/CSolidPoint.h"

namespace solid_geometry {

constexpr double kTolerance = 0.0001;
constexpr double kDegreesPerRadian = 57.29577951308239;

inline bool Near(double a, double b) { return std::fabs(a - b) < kTolerance; }
inline bool NearZero(double a) { return std::fabs(a) < kTolerance; }

inline bool PointsEqual(const CSolidPoint& p, const CSolidPoint& q)
{
    return Near(p.x, q.x) && Near(p.y, q.y) && Near(p.z, q.z);
}

inline CSolidPoint Sub(const CSolidPoint& a, const CSolidPoint& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline CSolidPoint Add(const CSolidPoint& a, const CSolidPoint& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline CSolidPoint Scaled(const CSolidPoint& a, double f) { return {a.x * f, a.y * f, a.z * f}; }

inline double Dot(const CSolidPoint& a, const CSolidPoint& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline CSolidPoint Cross(const CSolidPoint& a, const CSolidPoint& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Length(const CSolidPoint& a) { return std::sqrt(Dot(a, a)); }

inline CSolidPoint Midpoint(const CSolidPoint& a, const CSolidPoint& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// 0.9 a + 0.1 b: the probe target of the inside tests.
inline CSolidPoint NearFirst(const CSolidPoint& a, const CSolidPoint& b)
{
    return {0.9 * a.x + 0.1 * b.x, 0.9 * a.y + 0.1 * b.y, 0.9 * a.z + 0.1 * b.z};
}

inline double SnappedToZero(double v) { return NearZero(v) ? 0.0 : v; }

// Angle in degrees between two vectors: 0 when either is of length 0 or
// their dot product equals the product of their lengths within tolerance.
inline double VectorAngle(const CSolidPoint& u, const CSolidPoint& v)
{
    const double lu = Length(u);
    const double lv = Length(v);
    if (NearZero(lu) || NearZero(lv))
        return 0.0;
    const double dot = Dot(u, v);
    if (Near(dot, lu * lv))
        return 0.0;
    double c = dot / (lu * lv);
    c = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
    return std::acos(c) * kDegreesPerRadian;
}

}  // namespace solid_geometry
