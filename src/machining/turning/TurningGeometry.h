#pragma once
// Small geometric helpers the contour turning computations share: member
// kinds and travel ends, the unset point, the crossings of a level line or a
// segment with one member, and a non-owning handle on a member for the area
// point lists.
#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"

namespace turning_geometry {

constexpr double kUnset = -999999.999;
constexpr double kTol = 1e-05;

inline bool IsLine(const CTavEntity& e) { return e.GetType() == ENTITY_LINE; }
inline bool IsArc(const CTavEntity& e) { return e.GetType() == ENTITY_ARC; }

inline rxyzcoord_record StartOf(const CTavEntity& e)
{
    rxyzcoord_record p{kUnset, kUnset, 0.0};
    e.GetStartPoint(p);
    return p;
}

inline rxyzcoord_record EndOf(const CTavEntity& e)
{
    rxyzcoord_record p{kUnset, kUnset, 0.0};
    e.GetEndPoint(p);
    return p;
}

inline rxyzcoord_record UnsetPoint() { return {kUnset, kUnset, kUnset}; }

inline bool IsUnsetPoint(const rxyzcoord_record& p) { return p.x == kUnset || p.y == kUnset; }

inline bool SamePoint(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return IsSamePoint(a, b, GetGeometryTolerance());
}

inline rxyzcoord_record ContourStart(const CContour& c)
{
    rxyzcoord_record p{kUnset, kUnset, 0.0};
    c.GetStartPoint(p);
    return p;
}

inline rxyzcoord_record ContourEnd(const CContour& c)
{
    rxyzcoord_record p{kUnset, kUnset, 0.0};
    c.GetEndPoint(p);
    return p;
}

// The implicit equation of the line through two points.
inline line_equation_record LineThrough(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    line_equation_record eq{};
    GetLineEquation(0, a, b, &eq, nullptr);
    return eq;
}

// The crossings of an infinite line with a line or arc member: 0, 1 or 2.
inline int CrossLineWithMember(const line_equation_record& eq, const CTavEntity& member,
                               rxyzcoord_record out[2])
{
    int count = 0;
    const line_param_record par{};
    if (IsLine(member)) {
        const auto& line = static_cast<const CTavLine&>(member);
        IntersectEntities(4, eq, eq, par, par, line.StartPoint(), line.EndPoint(),
                          line.StartPoint(), line.EndPoint(), &out[0], &count);
        return count > 0 ? 1 : 0;
    }
    if (IsArc(member)) {
        const auto& arc = static_cast<const CTavArc&>(member);
        const rxyzcoord_record none{0.0, 0.0, 0.0};
        IntersectWithArc(2, arc.GetArcData(), none, none, eq, par, &out[0], &out[1], &count);
        return count < 0 ? 0 : (count > 2 ? 2 : count);
    }
    return 0;
}

// The crossings of the segment a-b with a line or arc member; for two lines
// the count of IntersectEntities kind 3 (more than 1 for an overlap).
inline int CrossSegmentWithMember(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                  const CTavEntity& member, rxyzcoord_record out[2])
{
    int count = 0;
    const line_equation_record eq{};
    const line_param_record par{};
    if (IsLine(member)) {
        const auto& line = static_cast<const CTavLine&>(member);
        IntersectEntities(3, eq, eq, par, par, a, b, line.StartPoint(), line.EndPoint(), &out[0],
                          &count);
        return count < 0 ? 0 : count;
    }
    if (IsArc(member)) {
        const auto& arc = static_cast<const CTavArc&>(member);
        IntersectWithArc(0, arc.GetArcData(), a, b, eq, par, &out[0], &out[1], &count);
        return count < 0 ? 0 : (count > 2 ? 2 : count);
    }
    return 0;
}

// A handle on a contour member that does not own it.
inline std::shared_ptr<CTavEntity> Borrow(CTavEntity* member)
{
    return std::shared_ptr<CTavEntity>(std::shared_ptr<CTavEntity>(), member);
}

// True when the line from the profile's end p to the blank at hit (drawing
// frame) runs along the levels (in the frame of the code) and along a line
// of the blank itself (p stands on the bar's surface) back over the profile,
// towards its start: the profile meets the blank at p already.
inline bool RunsBackAlongTheBlank(const CContour& blank, int code, const rxyzcoord_record& p,
                                  const rxyzcoord_record& hit, const rxyzcoord_record& start)
{
    const double t = std::max(GetGeometryTolerance(), 1e-05);
    const double dx = hit.x - p.x, dy = hit.y - p.y;
    const double length = std::hypot(dx, dy);
    if (length < t || !((start.x - p.x) * dx + (start.y - p.y) * dy > t * length))
        return false;
    rxyzcoord_record from = p, to = hit;
    OrientPoint(code, 1, from);
    OrientPoint(code, 1, to);
    if (std::fabs(to.y - from.y) > t)
        return false;
    for (const auto& owned : blank.GetMemberList().Entities()) {
        if (!IsLine(*owned))
            continue;
        const rxyzcoord_record a = StartOf(*owned), b = EndOf(*owned);
        const double ux = b.x - a.x, uy = b.y - a.y;
        const double ul = std::hypot(ux, uy);
        if (ul >= t && std::fabs(ux * dy - uy * dx) <= 1e-06 * ul * length && owned->DistanceTo(p) < t)
            return true;
    }
    return false;
}

}  // namespace turning_geometry
