#pragma once
// Small member-level helpers of the grooving computations: the live lines
// and arcs of a contour in chain order, their travel ends, and where a
// vertical or horizontal line meets them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace grooving_geometry {

constexpr double kTol = 1e-05;

inline bool IsLine(const CTavEntity* e) { return e != nullptr && e->GetType() == ENTITY_LINE; }
inline bool IsArc(const CTavEntity* e) { return e != nullptr && e->GetType() == ENTITY_ARC; }

inline rxyzcoord_record Start(const CTavEntity* e)
{
    rxyzcoord_record p{};
    e->GetStartPoint(p);
    return p;
}

inline rxyzcoord_record End(const CTavEntity* e)
{
    rxyzcoord_record p{};
    e->GetEndPoint(p);
    return p;
}

inline rxyzcoord_record Centre(const CTavEntity* e)
{
    const arctype_record& a = static_cast<const CTavArc*>(e)->GetArcData();
    return {a.cx, a.cy, 0.0};
}

inline double Radius(const CTavEntity* e) { return static_cast<const CTavArc*>(e)->GetArcData().radius; }

inline int Orientation(const CTavEntity* e) { return static_cast<const CTavArc*>(e)->GetOrientation(); }

// The live line and arc members in chain order.
inline std::vector<CTavEntity*> Members(const CContour& contour)
{
    std::vector<CTavEntity*> out;
    for (const auto& e : contour.GetMemberList().Entities())
        if (!e->IsDeleted() && (IsLine(e.get()) || IsArc(e.get())))
            out.push_back(e.get());
    return out;
}

// A line whose ends lie within the tolerance in x.
inline bool IsVerticalLine(const CTavEntity* e)
{
    return IsLine(e) && std::fabs(Start(e).x - End(e).x) < kTol;
}

// Whether the direction (degrees) from the arc's centre lies on its sweep.
inline bool ArcHoldsAngle(const CTavEntity* e, double degrees)
{
    const arctype_record& a = static_cast<const CTavArc*>(e)->GetArcData();
    double sweep = a.end_angle - a.start_angle;
    while (sweep <= 0.0)
        sweep += 360.0;
    while (sweep > 360.0)
        sweep -= 360.0;
    double d = degrees - a.start_angle;
    while (d < 0.0)
        d += 360.0;
    while (d >= 360.0)
        d -= 360.0;
    const double slack = 1e-06 * 180.0 / 3.14159265358979323846 / std::max(a.radius, 1e-09);
    return d <= sweep + slack || d >= 360.0 - slack;
}

inline bool ArcHoldsPoint(const CTavEntity* e, const rxyzcoord_record& p)
{
    const rxyzcoord_record c = Centre(e);
    return ArcHoldsAngle(e, std::atan2(p.y - c.y, p.x - c.x) * 180.0 / 3.14159265358979323846);
}

// The sweep of an arc in degrees (0 .. 360).
inline double Sweep(const CTavEntity* e)
{
    const arctype_record& a = static_cast<const CTavArc*>(e)->GetArcData();
    double sweep = a.end_angle - a.start_angle;
    while (sweep <= 0.0)
        sweep += 360.0;
    while (sweep > 360.0)
        sweep -= 360.0;
    return sweep;
}

// Where the line "coordinate axis = value" meets the member (axis 0: the
// vertical line x = value, giving heights; axis 1: the horizontal line
// y = value, giving x values). A member lying on the line gives its two
// ends, or its point when it has no length.
inline std::vector<double> AxisHits(const CTavEntity* e, double value, int axis)
{
    const auto along = [axis](const rxyzcoord_record& p) { return axis == 0 ? p.x : p.y; };
    const auto across = [axis](const rxyzcoord_record& p) { return axis == 0 ? p.y : p.x; };
    std::vector<double> out;
    if (IsLine(e)) {
        const rxyzcoord_record s = Start(e), t = End(e);
        if (std::fabs(along(s) - along(t)) < kTol) {
            if (std::fabs(value - along(s)) < kTol) {
                out.push_back(across(s));
                if (std::fabs(across(s) - across(t)) >= kTol)
                    out.push_back(across(t));
            }
            return out;
        }
        if (value < std::min(along(s), along(t)) - kTol || value > std::max(along(s), along(t)) + kTol)
            return out;
        out.push_back(across(s) + (value - along(s)) / (along(t) - along(s)) * (across(t) - across(s)));
        return out;
    }
    if (!IsArc(e))
        return out;
    const rxyzcoord_record c = Centre(e);
    const double r = Radius(e);
    const double d = value - along(c);
    if (std::fabs(d) > r + kTol)
        return out;
    const double h = std::sqrt(std::max(0.0, r * r - d * d));
    for (double v : {across(c) - h, across(c) + h}) {
        const rxyzcoord_record p = axis == 0 ? rxyzcoord_record{value, v, 0.0} : rxyzcoord_record{v, value, 0.0};
        if (ArcHoldsPoint(e, p) && (out.empty() || std::fabs(out.back() - v) > kTol))
            out.push_back(v);
    }
    return out;
}

// The heights at which the vertical line through x meets the member (a
// vertical line member gives none, a zero-length line its point).
inline std::vector<double> VerticalHits(const CTavEntity* e, double x)
{
    if (IsVerticalLine(e) && std::hypot(Start(e).x - End(e).x, Start(e).y - End(e).y) >= kTol)
        return {};
    return AxisHits(e, x, 0);
}

// The x values at which the horizontal line through y meets the member (a
// level line gives both its ends).
inline std::vector<double> HorizontalHits(const CTavEntity* e, double y) { return AxisHits(e, y, 1); }

// The lowest and highest y of the members (arcs by their extreme points).
inline bool HeightRange(const CContour& contour, double& low, double& high)
{
    bool any = false;
    low = 1e300;
    high = -1e300;
    for (const CTavEntity* e : Members(contour)) {
        for (const rxyzcoord_record& p : {Start(e), End(e)}) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        if (IsArc(e)) {
            const rxyzcoord_record c = Centre(e);
            if (ArcHoldsAngle(e, 270.0))
                low = std::min(low, c.y - Radius(e));
            if (ArcHoldsAngle(e, 90.0))
                high = std::max(high, c.y + Radius(e));
        }
        any = true;
    }
    return any;
}

}  // namespace grooving_geometry
