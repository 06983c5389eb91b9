/*
 * Finds the points where two entities meet, for pairs made of lines and arcs. IntersectEntityPair
 * picks the solver by type, and the solvers return a count that says how many of p1 and p2 are
 * valid. IntersectNearestToRef and IntersectIntoPoints build on it, the first to choose one point,
 * the second to collect them. With flag 0 lines are handled by their end points, and with other
 * values by their equations.
 */
#include "geometry/entities/EntityIntersections.h"

#include <cmath>
#include <utility>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"

namespace detail_entityIntersections {

// Puts the point nearer to ref first; a tie keeps the solver's order.
void NearerFirst(const rxyzcoord_record& ref, rxyzcoord_record& p1, rxyzcoord_record& p2)
{
    if (Distance2D(ref, p2) < Distance2D(ref, p1))
        std::swap(p1, p2);
}

}  // namespace detail_entityIntersections

int IntersectEntityPair(CTavEntity* a, CTavEntity* b, rxyzcoord_record& p1,
                        rxyzcoord_record& p2, int flag)
{
    if (!a || !b)
        return 0;
    auto* lineA = a->GetType() == ENTITY_LINE ? static_cast<CTavLine*>(a) : nullptr;
    auto* lineB = b->GetType() == ENTITY_LINE ? static_cast<CTavLine*>(b) : nullptr;
    // Arcs are recognised by class instead of type code, so a class derived from CTavArc takes
    // part as well.
    auto* arcA = !lineA ? dynamic_cast<CTavArc*>(a) : nullptr;
    auto* arcB = !lineB ? dynamic_cast<CTavArc*>(b) : nullptr;
    if (lineA && lineB)
        return IntersectLineLine(*lineA, *lineB, p1, p2, flag);
    if (lineA && arcB)
        return IntersectLineArc(*lineA, *arcB, p1, p2, flag);
    if (arcA && lineB)
        return IntersectArcLine(*arcA, *lineB, p1, p2, flag);
    // The flag is not passed on, since it only changes how lines are treated.
    if (arcA && arcB)
        return IntersectArcArc(*arcA, *arcB, p1, p2);
    return 0;
}

int IntersectLineLine(const CTavLine& a, const CTavLine& b, rxyzcoord_record& p1,
                      rxyzcoord_record& p2, int flag)
{
    const rxyzcoord_record& a1 = a.StartPoint();
    const rxyzcoord_record& a2 = a.EndPoint();
    const rxyzcoord_record& b1 = b.StartPoint();
    const rxyzcoord_record& b2 = b.EndPoint();
    int count = 0;
    if (flag == 0) {
        const double t = GetGeometryTolerance();
        // Lines that share an end return that stored point exactly, before any solver rounding:
        // (0, 0)-(10, 0) and (10, 0)-(10, 5) give (10, 0). For two identical lines the start of
        // the first is returned.
        for (const rxyzcoord_record& end : {a1, a2}) {
            if (IsSamePoint(end, b1, t) || IsSamePoint(end, b2, t)) {
                p1 = end;
                p2 = end;
                return 1;
            }
        }
        // This mode works from the four end points, so the equations and parameters are empty
        // fillers.
        IntersectEntities(3, line_equation_record{}, line_equation_record{}, line_param_record{},
                          line_param_record{}, a1, a2, b1, b2, &p1, &count);
    } else {
        line_equation_record lineA, lineB;
        GetLineEquation(0, a1, a2, &lineA, nullptr);
        GetLineEquation(0, b1, b2, &lineB, nullptr);
        IntersectEntities(0, lineA, lineB, line_param_record{}, line_param_record{}, a1, a2, b1,
                          b2, &p1, &count);
    }
    return count > 0 ? 1 : 0;
}

int IntersectLineArc(const CTavLine& line, const CTavArc& arc, rxyzcoord_record& p1,
                     rxyzcoord_record& p2, int flag)
{
    const rxyzcoord_record& start = line.StartPoint();
    const rxyzcoord_record& end = line.EndPoint();
    line_equation_record equation;
    // Filled only for the mode that uses it; with flag 0 the solver gets the end points instead.
    if (flag != 0)
        GetLineEquation(0, start, end, &equation, nullptr);
    int count = 0;
    IntersectWithArc(flag == 0 ? 0 : 2, arc.GetArcData(), start, end, equation,
                     line_param_record{}, &p1, &p2, &count);
    // The solver can miss a line that just reaches the end of an arc, so the line's ends are
    // compared with the arc's ends, start first.
    if (flag == 0 && count == 0) {
        const double t = GetGeometryTolerance();
        for (const rxyzcoord_record& candidate : {start, end}) {
            if (arc.IsEndPoint(candidate, t) != 0) {
                p1 = candidate;
                return 1;
            }
        }
        return 0;
    }
    // Puts the hit nearer to the line's end into p1: a line from (0, 0) to (10, 0) through a full
    // circle of radius 2 about (5, 0) gives (7, 0), then (3, 0).
    if (count == 2)
        detail_entityIntersections::NearerFirst(end, p1, p2);
    return count;
}

int IntersectArcLine(const CTavArc& arc, const CTavLine& line, rxyzcoord_record& p1,
                     rxyzcoord_record& p2, int flag)
{
    // Only the arguments change places; two hits are still ordered by the line's end.
    return IntersectLineArc(line, arc, p1, p2, flag);
}

int IntersectArcArc(const CTavArc& a, const CTavArc& b, rxyzcoord_record& p1,
                    rxyzcoord_record& p2)
{
    int count = 0;
    IntersectArcs(a.GetArcData(), b.GetArcData(), &p1, &p2, &count);
    // The order depends on the first arc's end, so exchanging a and b can exchange p1 and p2.
    if (count == 2)
        detail_entityIntersections::NearerFirst(a.EndPoint(), p1, p2);
    if (count > 0)
        return count;
    // Arcs of one circle, or arcs that only just meet, give the solver
    // nothing: the shared end points are their intersections.
    const double endTolerance = 0.0001;
    const rxyzcoord_record start = a.StartPoint();
    const rxyzcoord_record end = a.EndPoint();
    const bool startShared = b.IsEndPoint(start, endTolerance) != 0;
    const bool endShared = b.IsEndPoint(end, endTolerance) != 0;
    // Two halves of one circle share both ends and give 2; arcs that continue each other at one
    // end give 1.
    if (startShared) {
        p1 = start;
        if (!endShared)
            return 1;
        p2 = end;
        return 2;
    }
    if (endShared) {
        p1 = end;
        return 1;
    }
    // Circles that touch from outside: the solver may miss the one point by
    // rounding.
    const arctype_record& ra = a.GetArcData();
    const arctype_record& rb = b.GetArcData();
    const rxyzcoord_record ca{ra.cx, ra.cy, ra.cz};
    const rxyzcoord_record cb{rb.cx, rb.cy, rb.cz};
    const double centres = Distance2D(ca, cb);
    // Concentric circles are excluded first, as the distance is the divisor below.
    if (centres > 0.0 && std::fabs(centres - (ra.radius + rb.radius)) < 1e-05) {
        const double k = ra.radius / centres;
        // The touching point lies one radius of a along the line of centres: radius 3 at (0, 0)
        // and radius 2 at (5, 0) give k = 0.6 and the point (3, 0).
        const rxyzcoord_record touch{ca.x + (cb.x - ca.x) * k, ca.y + (cb.y - ca.y) * k, ra.cz};
        // The full circles touch there, but each arc may cover another part of its circle.
        if (a.IsPointOn(touch) != 0 && b.IsPointOn(touch) != 0) {
            p1 = touch;
            return 1;
        }
    }
    return 0;
}

// On entry ref is the point to measure from, on success it is the result. Without an intersection
// it stays unchanged and -1 is returned, not 0.
int IntersectNearestToRef(CTavEntity* self, CTavEntity* other, rxyzcoord_record& ref)
{
    rxyzcoord_record p1, p2;
    const int n = IntersectEntityPair(self, other, p1, p2, 0);
    if (n == 1) {
        ref = p1;
    } else if (n == 2) {
        ref = Distance2D(ref, p1) > Distance2D(ref, p2) ? p2 : p1;
    } else {
        return -1;
    }
    ref.z = 0.0;
    return 1;
}

int IntersectIntoPoints(CTavEntity* self, CTavEntity* other, rxyzcoord_record& out1,
                        rxyzcoord_record& out2, int flag, CPointListArray* points,
                        int otherCount)
{
    rxyzcoord_record p1, p2;
    const int n = IntersectEntityPair(self, other, p1, p2, flag);
    if (n == 0)
        return 0;
    // Two hits closer than 0.0001, as at a tangent, count as one. Both outputs are then set, so a
    // caller may read either.
    if (n == 1 || (n == 2 && IsSamePoint(p1, p2, 0.0001))) {
        out1 = p1;
        out2 = p1;
        if (points)
            AddUniquePoint(points, p1);
        return 1;
    }
    // The caller decides, through otherCount, what a count outside 0 to 2 means.
    if (n != 2)
        return otherCount;
    if (points) {
        AddUniquePoint(points, p1);
        AddUniquePoint(points, p2);
    }
    out1 = p1;
    out2 = p2;
    return 2;
}

int IsSameEntity(const CTavEntity* a, const CTavEntity* b)
{
    // Equal type codes are required first; the cast of b to CTavLine below depends on it.
    if (!a || !b || a->GetType() != b->GetType())
        return 0;
    if (const auto* line = dynamic_cast<const CTavLine*>(a))
        return line->IsEqual(*static_cast<const CTavLine*>(b));
    if (const auto* arc = dynamic_cast<const CTavArc*>(a)) {
        const auto* other = dynamic_cast<const CTavArc*>(b);
        return other ? arc->IsEqual(*other) : 0;
    }
    return 1;
}
