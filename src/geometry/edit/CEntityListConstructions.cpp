// Lines constructed from picked geometry (perpendicular, tangent, parallel)
// and the concentric copy of a picked arc or circle.
#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/MessageService.h"

namespace detail_entitylistconstructions {

// Handed to AddLineOnLayer with the lines built in this file.
constexpr int kLineCommand = 20041;
// Goes with the copies made through ArcParallel, and is what CircleParallel falls back on when its
// caller gives no command id.
constexpr int kParallelArcCommand = 20144;
constexpr double kPi = 3.141592653;
constexpr double kHalfPi = 1.5707963265;

rxyzcoord_record Start(const CTavEntity& e)
{
    rxyzcoord_record p{};
    e.GetStartPoint(p);
    return p;
}

rxyzcoord_record End(const CTavEntity& e)
{
    rxyzcoord_record p{};
    e.GetEndPoint(p);
    return p;
}

// Takes radians, whereas GetPolarPoint is fed degrees from GetAngle(1, ...) in the methods below;
// mixing the two puts points in the wrong place. A negative distance goes the opposite way, and z
// is copied from the starting point.
rxyzcoord_record Polar(const rxyzcoord_record& from, double distance, double radians)
{
    return {from.x + distance * std::cos(radians), from.y + distance * std::sin(radians), from.z};
}

// a x + b y + c of the line s -> e: negative left of its direction.
double SignedSide(const rxyzcoord_record& p, const rxyzcoord_record& s, const rxyzcoord_record& e)
{
    line_equation_record eq;
    GetLineEquation(0, s, e, &eq, nullptr);
    return DistanceBetweenEntities(0, p, s, e, eq, {});
}

// The distance of p from the unbounded line through s and e.
double LineDistance(const rxyzcoord_record& p, const rxyzcoord_record& s, const rxyzcoord_record& e)
{
    // The cross product of the direction with the vector to p is twice a triangle's area, so
    // dividing by the base length gives the height. For s (0,0), e (10,0) and p (3,4) that is
    // |10*4 - 0*3| / 10 = 4.
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double length = std::hypot(dx, dy);
    // Without a direction there is no line to measure from, so the distance to the single point is
    // used and the division by zero is avoided.
    if (length == 0.0)
        return Distance2D(p, s);
    return std::fabs(dx * (p.y - s.y) - dy * (p.x - s.x)) / length;
}

// The unbounded lines a1a2 and b1b2 meet in exactly one point.
int MeetLines(const rxyzcoord_record& a1, const rxyzcoord_record& a2, const rxyzcoord_record& b1,
              const rxyzcoord_record& b2, rxyzcoord_record& out)
{
    line_equation_record la, lb;
    GetLineEquation(0, a1, a2, &la, nullptr);
    GetLineEquation(0, b1, b2, &lb, nullptr);
    int count = 0;
    rxyzcoord_record x = a1;
    IntersectLines(0, la, lb, {}, {}, a1, a1, a1, a1, &x, &count);
    // Parallel lines give no single crossing, and nearly parallel ones may overflow; both count as
    // a failure and leave out untouched.
    if (count != 1 || !std::isfinite(x.x) || !std::isfinite(x.y))
        return 0;
    // The z of out stays as the caller set it, which is why callers seed it with one of their own
    // points and then run it through GetCurrentZ.
    out.x = x.x;
    out.y = x.y;
    return 1;
}

// Null for a null entity as well as for one of another type, so callers need a single test. Full
// circles are ENTITY_ARC too; IsFullCircle tells them apart.
const CTavArc* AsArc(const CTavEntity* e)
{
    return e != nullptr && e->GetType() == ENTITY_ARC ? static_cast<const CTavArc*>(e) : nullptr;
}

}  // namespace detail_entitylistconstructions


// Drops a perpendicular from p onto the picked line, taken as unbounded, so the foot may lie
// beyond its ends. Returns 1 when the line was added and 2 when nothing was made, in which case
// the pick is kept.
int CEntityList::LinePerpendicularFromPoint(const rxyzcoord_record& p)
{
    using namespace detail_entitylistconstructions;
    if (m_pick.empty())
        return 2;
    const CTavEntity& line = *m_pick.front();
    // A point already on the picked line would give a perpendicular of no length, so it is refused
    // with a message.
    if (line.IsPointOn(p)) {
        platform::ShowMessageId(40886, platform::MB_OK);
        return 2;
    }
    const rxyzcoord_record s = Start(line), e = End(line);
    rxyzcoord_record aux{};
    // The auxiliary point only gives the perpendicular its direction; the 10 units do not matter
    // because MeetLines works with unbounded lines.
    GetPolarPoint(0, p, 10.0, GetAngle(1, s, e) + 90.0, &aux);
    rxyzcoord_record x = p;
    if (!MeetLines(p, aux, s, e, x)) {
        platform::ShowMessageId(40040, platform::MB_OK);
        return 2;
    }
    rxyzcoord_record a = p;
    GetCurrentZ(&a);
    GetCurrentZ(&x);
    AddLineOnLayer(a, x, kLineCommand, 1, 0);
    ClearSelection(0);
    return 1;
}

// Returns 0 and leaves out alone when nothing is picked. The selection is not changed, so the pick
// can still be used by a following step.
int CEntityList::NearestPointOnPicked(rxyzcoord_record p, rxyzcoord_record& out)
{
    using namespace detail_entitylistconstructions;
    if (m_pick.empty())
        return 0;
    m_pick.front()->GetNearestPoint(out, p);
    return 1;
}

// Draws from the foot on the picked line towards the side point. With an input kind of 2 the
// length is the distance of the point value from the line; otherwise it is value.x itself. Returns
// 1 on success and 6 when nothing was made.
int CEntityList::LinePerpendicularWithLength(const rxyzcoord_record& foot,
                                             const rxyzcoord_record& side,
                                             const rxyzcoord_record& value, const int* inputKind)
{
    using namespace detail_entitylistconstructions;
    if (m_pick.empty())
        return 6;
    CTavEntity& line = *m_pick.front();
    const rxyzcoord_record s = Start(line), e = End(line);
    double length = inputKind != nullptr && *inputKind == 2 ? LineDistance(value, s, e) : value.x;
    // The polar angle used below is the line's own plus 90 degrees, which points to its left. A
    // side point on the right, or on the line itself, therefore turns the length negative: for a
    // line along +x, a length of 5 and a side point below, the end lands 5 under the foot.
    if (IsGreaterOrEqual(SignedSide(side, s, e), 0.0))
        length = -length;
    const double normal = DegToRad(GetAngle(1, s, e) + 90.0);
    rxyzcoord_record x = foot;
    // Projects the given foot onto the line, so a click slightly beside it still starts the
    // perpendicular exactly on it.
    if (!MeetLines(s, e, foot, Polar(foot, 10.0, normal), x))
        return 6;
    rxyzcoord_record q{};
    GetPolarPoint(0, x, length, GetAngle(1, s, e) + 90.0, &q);
    GetCurrentZ(&x);
    GetCurrentZ(&q);
    AddLineOnLayer(x, q, kLineCommand, 1, 0);
    ClearSelection(0);
    // The reference was taken before ClearSelection, so the line can be reached here whatever is
    // left in m_pick.
    line.SetSelected(0);
    return 1;
}

// Needs the line as the first pick and the arc as the second. Returns 6 when the picks do not fit
// or no crossing is found, 4 when the result would have no length, and 1 when the line was added.
int CEntityList::LinePerpendicularTangent(const rxyzcoord_record& p)
{
    using namespace detail_entitylistconstructions;
    if (m_pick.size() < 2)
        return 6;
    const CTavEntity& line = *m_pick[0];
    const CTavArc* arc = AsArc(m_pick[1]);
    if (arc == nullptr)
        return 6;
    const arctype_record& c = arc->GetArcData();
    const rxyzcoord_record s = Start(line), e = End(line);
    const double a = GetAngle(0, s, e);
    const rxyzcoord_record centre{c.cx, c.cy, c.cz};
    // A tangent is square to its radius, so a tangent perpendicular to the line touches where the
    // radius runs parallel to the line. For a line on the x axis and a circle of radius 2 at (0,5)
    // the touch points are (2,5) and (-2,5); the one nearer p is used, and t1 wins a tie.
    const rxyzcoord_record t1 = Polar(centre, c.radius, a);
    const rxyzcoord_record t2 = Polar(centre, c.radius, a + kPi);
    rxyzcoord_record t = Distance2D(t2, p) < Distance2D(t1, p) ? t2 : t1;
    rxyzcoord_record x = t;
    if (!MeetLines(t, Polar(t, 10.0, a + kHalfPi), s, e, x))
        return 6;
    // The touch point may already lie on the line, and then there is nothing to draw.
    if (IsSamePoint(x, t, GetGeometryTolerance()))
        return 4;
    GetCurrentZ(&t);
    GetCurrentZ(&x);
    AddLineOnLayer(t, x, kLineCommand, 1, 0);
    ClearSelection(0);
    return 1;
}

// Draws from p to the touch point nearer q. Returns 4 without a picked arc, 3 when no tangent
// exists and 1 on success; the selection is left as it was.
int CEntityList::LinePointTangent(const rxyzcoord_record& p, const rxyzcoord_record& q)
{
    using namespace detail_entitylistconstructions;
    const CTavArc* arc = m_pick.empty() ? nullptr : AsArc(m_pick.front());
    if (arc == nullptr)
        return 4;
    const circle_record circle = CircleOfArc(arc->GetArcData());
    const rxyzcoord_record centre{circle.cx, circle.cy, circle.cz};
    // From inside the circle there is no tangent, and on it the touch point would be p itself.
    if (!IsGreater(Distance2D(p, centre), circle.radius))
        return 3;
    segment_record t1, t2;
    int count = 0;
    TangentsFromPoint(circle, p, &t1, &t2, &count);
    if (count < 1)
        return 3;
    // The segments end at the touch points. On a tie the second is taken; with a single solution
    // t2 is not looked at.
    rxyzcoord_record t = count > 1 && !(Distance2D(t2.end, q) > Distance2D(t1.end, q)) ? t2.end : t1.end;
    rxyzcoord_record a = p;
    GetCurrentZ(&a);
    GetCurrentZ(&t);
    AddLineOnLayer(a, t, kLineCommand, 1, 0);
    return 1;
}

// Draws a tangent with a given direction in degrees and a given length. Returns 0 when the pick,
// the angle or the length is missing.
int CEntityList::LineTangentAngle(const rxyzcoord_record& q, const double* angle,
                                  const double* length)
{
    using namespace detail_entitylistconstructions;
    const CTavArc* arc = m_pick.empty() ? nullptr : AsArc(m_pick.front());
    if (arc == nullptr || angle == nullptr || length == nullptr)
        return 0;
    const arctype_record& c = arc->GetArcData();
    const rxyzcoord_record centre{c.cx, c.cy, c.cz};
    const double a = DegToRad(*angle);
    // The touch points lie a quarter turn to both sides of the direction. At 0 degrees with radius
    // 5 around the origin they are (0,5) and (0,-5), and the line runs from the one nearer q
    // towards +x.
    const rxyzcoord_record t1 = Polar(centre, c.radius, a + kHalfPi);
    const rxyzcoord_record t2 = Polar(centre, c.radius, a - kHalfPi);
    rxyzcoord_record t = Distance2D(t2, q) < Distance2D(t1, q) ? t2 : t1;
    rxyzcoord_record end = Polar(t, *length, a);
    GetCurrentZ(&t);
    GetCurrentZ(&end);
    AddLineOnLayer(t, end, kLineCommand, 1, 0);
    // Fetched before ClearSelection, since m_pick may no longer hold it afterwards.
    CTavEntity* picked = m_pick.front();
    ClearSelection(0);
    picked->SetSelected(0);
    return 1;
}

// Shifts both ends by the same signed distance along the normal, so the copy keeps the length and
// direction of the picked line. The value is read and the sign chosen as in
// LinePerpendicularWithLength. The pick stays selected.
int CEntityList::LineParallel(const rxyzcoord_record& side, const rxyzcoord_record& value,
                              const int* inputKind)
{
    using namespace detail_entitylistconstructions;
    if (m_pick.empty())
        return 0;
    const CTavEntity& line = *m_pick.front();
    const rxyzcoord_record s = Start(line), e = End(line);
    double distance = inputKind != nullptr && *inputKind == 2 ? LineDistance(value, s, e) : value.x;
    if (IsGreaterOrEqual(SignedSide(side, s, e), 0.0))
        distance = -distance;
    const double d = GetAngle(1, s, e) + 90.0;
    rxyzcoord_record a{}, b{};
    GetPolarPoint(0, s, distance, d, &a);
    GetPolarPoint(0, e, distance, d, &b);
    GetCurrentZ(&a);
    GetCurrentZ(&b);
    AddLineOnLayer(a, b, kLineCommand, 1, 0);
    return 1;
}

// Joins two picked arcs, taken as full circles, by the common tangent closest to the two clicks.
// Returns 1 when a line was added, otherwise 0.
int CEntityList::LineTangentTangent(const rxyzcoord_record& q1, const rxyzcoord_record& q2)
{
    using namespace detail_entitylistconstructions;
    if (m_pick.size() < 2 || AsArc(m_pick[0]) == nullptr || AsArc(m_pick[1]) == nullptr)
        return 0;
    const circle_record c1 = CircleOfArc(AsArc(m_pick[0])->GetArcData());
    const circle_record c2 = CircleOfArc(AsArc(m_pick[1])->GetArcData());
    segment_record t[4];
    int count = 0;
    CommonTangents(c1, c2, &count, &t[0], &t[1], &t[2], &t[3]);
    // Circles lying one inside the other have no pair of common tangents. The last pick is given
    // back so that another second object can be chosen while the first stays.
    if (count < 2) {
        m_pick.back()->SetSelected(0);
        m_pick.pop_back();
        return 0;
    }
    int best = 0;
    double bestScore = 0.0;
    for (int i = 0; i < count && i < 4; ++i) {
        // The sum of the distances of both clicks from the unbounded tangent is smallest for the
        // tangent clicked nearest its touch points. The strict comparison keeps the earlier one on
        // a tie.
        const double score =
            LineDistance(q1, t[i].start, t[i].end) + LineDistance(q2, t[i].start, t[i].end);
        if (i == 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    rxyzcoord_record a = t[best].start, b = t[best].end;
    GetCurrentZ(&a);
    GetCurrentZ(&b);
    AddLineOnLayer(a, b, kLineCommand, 1, 0);
    ClearSelection(0);
    return 1;
}

// Enters CircleParallel directly at step 3, where a partial arc is accepted as well as a full
// circle. The radius reported back is dropped, and side also fills the pick argument, which that
// step does not read.
int CEntityList::ArcParallel(const rxyzcoord_record& side, const rxyzcoord_record& value,
                             const int* inputKind)
{
    using namespace detail_entitylistconstructions;
    const int command = kParallelArcCommand;
    double radius = 0.0;
    const int step = 3;
    return CircleParallel(side, side, value, 0, nullptr, &command, inputKind, &step, &radius);
}

int CEntityList::CircleParallel(const rxyzcoord_record& pick, const rxyzcoord_record& side,
                                const rxyzcoord_record& value, int, const double* aperture,
                                const int* commandId, const int* inputKind, const int* step,
                                double* radius)
{
    using namespace detail_entitylistconstructions;
    // Step 1 picks the circle: 0 when nothing is hit, 2 when it is not a full circle, and 1 once
    // it is selected and its radius reported.
    if (step != nullptr && *step == 1) {
        CTavEntity* e = PickEntity(pick, aperture ? *aperture : 0.0, 0, 0, 0, 0, -1);
        if (e == nullptr)
            return 0;
        const CTavArc* arc = AsArc(e);
        if (arc == nullptr || !arc->IsFullCircle())
            return 2;
        if (radius)
            *radius = arc->GetRadius();
        AddToSelection(e, kHighlightColor, nullptr);
        return 1;
    }
    const CTavArc* arc = m_pick.empty() ? nullptr : AsArc(m_pick.front());
    if (step == nullptr || *step != 3 || arc == nullptr)
        return 4;
    // A copy, so the picked arc keeps its own data. The angles are carried over unchanged, so the
    // new arc spans the same sector.
    arctype_record record = arc->GetArcData();
    const rxyzcoord_record centre{record.cx, record.cy, record.cz};
    const double toCurve = Distance2D(centre, Start(*arc));
    // With an input kind of 2 the offset is how far the point value lies from the curve, measured
    // along the radius; otherwise value.x is the offset.
    const double offset = inputKind != nullptr && *inputKind == 2
                              ? std::fabs(Distance2D(centre, value) - toCurve)
                              : value.x;
    // A side point on or outside the curve enlarges the radius, one inside reduces it. With radius
    // 10 and offset 3, a side point 12 from the centre gives 13 and one at 4 gives 7.
    const double newRadius = !IsGreater(toCurve, Distance2D(centre, side)) ? record.radius + offset
                                                                           : record.radius - offset;
    // An inward offset of 12 on a radius of 10 would give -2. Such a result is refused and the
    // unchanged radius reported; the negated comparison also refuses a NaN.
    if (!(newRadius >= GetGeometryTolerance())) {
        if (radius)
            *radius = record.radius;
        return 4;
    }
    record.radius = newRadius;
    record.cz = m_dCurrentZ;
    AddArcOnLayer(record, commandId ? *commandId : kParallelArcCommand, 1, 0);
    return 1;
}
