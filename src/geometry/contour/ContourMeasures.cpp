// Sections of a contour between two points, extreme points inside a box,
// the crossing with a diameter, the length.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"

namespace detail_contourMeasures {

using detail_contourAlgo::IsLineOrArc;
using detail_contourAlgo::TravelEnd;
using detail_contourAlgo::TravelStart;

// Copies, replaces and measures parts of a contour by walking its member list in order. The
// section methods match points against each member's travel start and travel end, so they depend
// on the list being in chain order. ReplaceSection and GetSectionMidPoint first cut the contour at
// the two points through SplitAt, while CopyBetweenPoints cuts nothing. Points are compared with
// the geometry tolerance in force at the time of the call, which is shared by all contours.
constexpr double kTwoPi = 6.283185306;
constexpr double kPi = 3.141592653;
// X of the second point that defines the cutting line in IntersectAtDiameter. The first point lies
// at x = 0, so this must not be 0, or the two points would coincide and give no direction.
constexpr double kCuttingLineEnd = 300.0;

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return IsSamePoint(a, b, GetGeometryTolerance());
}

// A member copy made from the member's data (no id); other types are
// cloned when cloneOthers is set and left out otherwise. Lines are cloned
// when cloneLines is set.
std::unique_ptr<CTavEntity> CopyOfMember(const CTavEntity& e, bool cloneOthers, bool cloneLines)
{
    if (e.GetType() == ENTITY_ARC) {
        const auto& arc = static_cast<const CTavArc&>(e);
        auto copy = std::make_unique<CTavArc>(arc.GetArcData());
        // The copy is built from the arc record alone, so the orientation has to be passed on by a
        // call of its own.
        copy->SetOrientation(arc.GetOrientation());
        return copy;
    }
    if (e.GetType() == ENTITY_LINE) {
        if (cloneLines)
            return e.Clone();
        const auto& line = static_cast<const CTavLine&>(e);
        return std::make_unique<CTavLine>(line.StartPoint(), line.EndPoint());
    }
    // ReplaceSection tests for the null given here. CopyBetweenPoints appends the result
    // unchecked, which is why it passes cloneOthers as true.
    return cloneOthers ? e.Clone() : nullptr;
}

// Counter-clockwise sweep of an arc record from start to end angle, degrees.
double SweepDegrees(const arctype_record& arc)
{
    // The angles must be in degrees. An arc from 350 to 10 gives 10 - 350 = -340, and adding 360
    // makes it 20. A circle kept as 0 to 360 gives 360, while equal angles give 0.
    double sweep = arc.end_angle - arc.start_angle;
    if (arc.start_angle > arc.end_angle)
        sweep += 360.0;
    return sweep;
}

// Z is set to 0 whatever the arc holds. With centre (10, 5), radius 2 and 90 degrees the result is
// (10, 7), apart from rounding.
rxyzcoord_record PointAtAngle(const arctype_record& arc, double degrees)
{
    const double r = degrees * kPi / 180.0;
    return {arc.cx + arc.radius * std::cos(r), arc.cy + arc.radius * std::sin(r), 0.0};
}

// The point of the arc's circle at the angle when it lies on the arc, else
// the arc's mid point.
rxyzcoord_record CircleOrMidPoint(const CTavArc& arc, double degrees)
{
    const rxyzcoord_record p = PointAtAngle(arc.GetArcData(), degrees);
    if (arc.IsPointOn(p))
        return p;
    // The mid point belongs to the arc, so a caller comparing it for an extreme can never be led
    // beyond the arc.
    rxyzcoord_record mid;
    arc.GetMidPoint(mid);
    return mid;
}

// Picks the one point that stands for a member in FindExtremeInBox: the highest for mode 2, the
// lowest for 3, the largest x for 1, the smallest x otherwise. An arc can bulge past its ends, so
// the circle's point at 90, 270, 0 or 180 degrees is tried too and wins only if it lies strictly
// further out.
rxyzcoord_record ExtremeCandidate(const CTavEntity& e, int mode)
{
    const double t = GetGeometryTolerance();
    rxyzcoord_record high, low;
    e.GetHighestPoint(high);
    e.GetLowestPoint(low);
    const bool arc = e.GetType() == ENTITY_ARC;
    const auto* a = arc ? static_cast<const CTavArc*>(&e) : nullptr;
    rxyzcoord_record p;
    switch (mode) {
    case 2:
        p = high;
        if (arc) {
            const rxyzcoord_record q = CircleOrMidPoint(*a, 90.0);
            if (q.y > p.y)
                p = q;
        }
        break;
    case 3:
        p = low;
        if (arc) {
            const rxyzcoord_record q = CircleOrMidPoint(*a, 270.0);
            if (q.y < p.y)
                p = q;
        }
        break;
    case 1:
        // On a nearly vertical member the two x values differ by less than the tolerance. The
        // lowest point is then taken, so that rounding does not decide between the ends.
        p = std::fabs(high.x - low.x) < t ? low : (high.x > low.x ? high : low);
        if (arc) {
            const rxyzcoord_record q = CircleOrMidPoint(*a, 0.0);
            if (q.x > p.x)
                p = q;
        }
        break;
    default:
        p = std::fabs(high.x - low.x) < t ? low : (high.x < low.x ? high : low);
        if (arc) {
            const rxyzcoord_record q = CircleOrMidPoint(*a, 180.0);
            if (q.x < p.x)
                p = q;
        }
        break;
    }
    return p;
}

}  // namespace detail_contourMeasures

// The points may come in either order: the first member starting at one of them opens the section
// and the other point closes it. Both must already be member ends. An empty contour gives null,
// and a contour where no member starts at either point gives an empty section.
std::unique_ptr<CContour> CContour::CopyBetweenPoints(const rxyzcoord_record& p1,
                                                      const rxyzcoord_record& p2)
{
    using namespace detail_contourMeasures;
    auto& list = m_members.Entities();
    if (list.empty())
        return nullptr;
    auto section = std::make_unique<CContour>();
    auto first = list.begin();
    rxyzcoord_record stop;
    for (; first != list.end(); ++first) {
        if ((*first)->IsDeleted())
            continue;
        const rxyzcoord_record s = TravelStart(**first);
        if (Same(s, p1) || Same(s, p2)) {
            // With p1 equal to p2 the stop is the starting point itself, so on a closed contour
            // that begins there the whole loop is copied.
            stop = Same(s, p1) ? p2 : p1;
            break;
        }
    }
    // The walk does not wrap round to the front of the list. If no member ends at the stop point,
    // everything up to the end of the list is copied.
    for (auto it = first; it != list.end(); ++it) {
        if ((*it)->IsDeleted())
            continue;
        section->m_members.Append(CopyOfMember(**it, true, false));
        if (Same(TravelEnd(**it), stop))
            break;
    }
    return section;
}

// Puts copies of the replacement's lines and arcs in place of the members between the two points,
// or inserts them when the points coincide. A return of 0 can come after the contour has been
// split, so its member count may have changed even then.
int CContour::ReplaceSection(const rxyzcoord_record& p1In, const rxyzcoord_record& p2In,
                             const CContour& replacement)
{
    using namespace detail_contourMeasures;
    // The copy is needed because the replacement is const and may have to be reversed. It is taken
    // before the splits, so they cannot affect it.
    CContour work;
    work.Copy(replacement);
    if (!SplitAt(p1In) || !SplitAt(p2In))
        return 0;
    rxyzcoord_record p1 = p1In, p2 = p2In;
    auto& list = m_members.Entities();
    Position m1 = list.end();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!IsLineOrArc(**it))
            continue;
        m1 = it;
        const rxyzcoord_record s = TravelStart(**it);
        if (Same(s, p1))
            break;
        if (Same(s, p2)) {
            // The list reaches p2 first, so the points change roles. From here on p1 is where the
            // section begins in list order.
            std::swap(p1, p2);
            break;
        }
    }
    // Walked the other way, the replacement runs from p2 to p1: it goes in
    // turned round, else its members would break the chain at both ends.
    rxyzcoord_record from, to;
    if (!Same(p1, p2) && work.GetStartPoint(from) && work.GetEndPoint(to) && Same(from, p2) && Same(to, p1))
        work.Reverse();
    Position m2 = list.end();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (IsLineOrArc(**it) && Same(TravelEnd(**it), p2)) {
            m2 = it;
            break;
        }

    auto insertCopies = [&](Position where, bool cloneLines) {
        // Each copy goes in just before the same position, so the copies keep the replacement's
        // order.
        for (const auto& e : work.m_members.Entities())
            if (auto copy = CopyOfMember(*e, false, cloneLines))
                list.insert(where, std::move(copy));
    };
    m_intersections.clear();
    if (!Same(p1, p2)) {
        bool follows = false;
        // A range can be erased only if its last member is reached going forward from its first. A
        // section that runs over the end of the list, or has no member ending at p2, stops here.
        for (auto it = m1; it != list.end() && m1 != list.end(); ++it)
            if (it == m2) {
                follows = true;
                break;
            }
        if (!follows)
            return 0;
        // The section includes m2, hence the step past it. With members A B C D and a section B to
        // C, the erase returns D and the copies land between A and D.
        const Position after = list.erase(m1, std::next(m2));
        insertCopies(after, false);
    } else {
        // Nothing is erased for coinciding points. The copies go behind the last member if the
        // contour ends at the point, otherwise in front of m1.
        rxyzcoord_record end;
        if (GetEndPoint(end) && Same(end, p1))
            insertCopies(list.end(), true);
        else
            insertCopies(m1, false);
    }
    SetZ(0.0);
    return 1;
}

// Gives the middle of the section's first member, not of the whole section. The point p1In is the
// answer when the points coincide, cannot be split at, or start no member. The splits remain in
// the contour.
rxyzcoord_record& CContour::GetSectionMidPoint(rxyzcoord_record& out,
                                               const rxyzcoord_record& p1In,
                                               const rxyzcoord_record& p2In)
{
    using namespace detail_contourMeasures;
    out = p1In;
    if (Same(p1In, p2In) || !SplitAt(p1In) || !SplitAt(p2In))
        return out;
    rxyzcoord_record p1 = p1In, p2 = p2In;
    CTavEntity* member = nullptr;
    for (auto& e : m_members.Entities()) {
        if (!IsLineOrArc(*e))
            continue;
        const rxyzcoord_record s = TravelStart(*e);
        if (Same(s, p1) || Same(s, p2)) {
            if (!Same(s, p1))
                std::swap(p1, p2);
            member = e.get();
            break;
        }
    }
    if (member == nullptr)
        return out;
    if (member->GetType() == ENTITY_LINE) {
        MidPoint(TravelStart(*member), TravelEnd(*member), &out);
    } else {
        const arctype_record& arc = static_cast<CTavArc&>(*member).GetArcData();
        // An arc from 350 to 30 has a sweep of 40, so the angle is 370, which cosine and sine
        // treat as 10.
        const rxyzcoord_record mid = PointAtAngle(arc, arc.start_angle + SweepDegrees(arc) * 0.5);
        out.x = mid.x;
        out.y = mid.y;
    }
    return out;
}

// Only one side of the box limits the search: its x range for modes 2 and 3, its y range for 0 and
// 1. With corners (0, 0) and (10, 5), mode 2 accepts a candidate at (4, 20). The result is 1 even
// when nothing is found, and out is then left as the caller set it.
int CContour::FindExtremeInBox(const rxyzcoord_record& a, const rxyzcoord_record& b,
                               rxyzcoord_record& out, int mode)
{
    using namespace detail_contourMeasures;
    UpdateExtents();
    const double xLow = std::min(a.x, b.x), xHigh = std::max(a.x, b.x);
    const double yLow = std::min(a.y, b.y), yHigh = std::max(a.y, b.y);
    bool found = false;
    rxyzcoord_record best;
    for (const auto& e : m_members.Entities()) {
        const rxyzcoord_record p = ExtremeCandidate(*e, mode);
        const bool inX = p.x >= xLow && p.x <= xHigh;
        const bool inY = p.y >= yLow && p.y <= yHigh;
        bool take = false;
        // On equal values modes 2 and 3 keep the earlier member, while modes 1 and 0 move on to
        // the later one.
        if (mode == 2 && inX)
            take = !found || p.y > best.y;
        else if (mode == 3 && inX)
            take = !found || p.y < best.y;
        else if (mode == 1 && inY)
            take = !found || p.x >= best.x;
        else if (mode == 0 && inY)
            take = !found || p.x <= best.x;
        if (take) {
            best = p;
            found = true;
        }
    }
    if (found)
        out = best;
    return 1;
}

int CContour::IntersectAtDiameter(double& x, double diameter)
{
    using namespace detail_contourMeasures;
    // The diameter is halved because y is measured as a radius: 50 cuts at y = 25.
    const rxyzcoord_record c1{0.0, diameter / 2.0, 0.0};
    const rxyzcoord_record c2{kCuttingLineEnd, diameter / 2.0, 0.0};
    line_equation_record eq;
    GetLineEquation(0, c1, c2, &eq, nullptr);
    const double t = GetGeometryTolerance();
    bool found = false;
    double best = 0.0;
    for (const auto& e : m_members.Entities()) {
        rxyzcoord_record q1, q2;
        int n = 0;
        bool have = false;
        rxyzcoord_record candidate;
        if (e->GetType() == ENTITY_LINE) {
            const auto& line = static_cast<const CTavLine&>(*e);
            IntersectEntities(4, eq, eq, line_param_record{}, line_param_record{},
                              line.StartPoint(), line.EndPoint(), rxyzcoord_record{},
                              rxyzcoord_record{}, &q1, &n);
            have = n >= 1;
            candidate = q1;
        } else if (e->GetType() == ENTITY_ARC) {
            IntersectWithArc(2, static_cast<const CTavArc&>(*e).GetArcData(),
                             rxyzcoord_record{}, rxyzcoord_record{}, eq, line_param_record{},
                             &q1, &q2, &n);
            if (n == 1) {
                have = true;
                candidate = q1;
            } else if (n == 2) {
                // The crossing further along x counts, whichever order the
                // two points come in.
                have = true;
                candidate = IsGreater(q2.x, q1.x) ? q2 : q1;
            }
        }
        // A later crossing must lie further along x by more than the tolerance, so of two nearly
        // equal ones the earlier member's stays. If none is found, x is left alone and 0 is
        // returned.
        if (have && (!found || candidate.x - best > t)) {
            best = candidate.x;
            found = true;
        }
    }
    if (found)
        x = best;
    return found ? 1 : 0;
}

double CContour::GetLength() const
{
    using namespace detail_contourMeasures;
    double length = 0.0;
    for (const auto& e : m_members.Entities()) {
        if (e->GetType() == ENTITY_LINE) {
            length += Distance2D(TravelStart(*e), TravelEnd(*e));
        } else if (e->GetType() == ENTITY_ARC) {
            const arctype_record& arc = static_cast<const CTavArc&>(*e).GetArcData();
            // The share of the full circle times its circumference: 90 degrees at radius 10 gives
            // 0.25 * 10 * 6.283, about 15.7. The sweep does not depend on the direction of travel,
            // so the length is never reduced by a clockwise arc.
            length += SweepDegrees(arc) / 360.0 * arc.radius * kTwoPi;
        }
    }
    return length;
}

int CContour::IsMemberEndPoint(const rxyzcoord_record& p) const
{
    using namespace detail_contourMeasures;
    for (const auto& e : m_members.Entities())
        if (IsLineOrArc(*e) && (Same(p, TravelStart(*e)) || Same(p, TravelEnd(*e))))
            return 1;
    return 0;
}

int CContour::FollowFromStart(rxyzcoord_record& p) const
{
    using namespace detail_contourMeasures;
    const auto& list = m_members.Entities();
    // An empty contour leaves p untouched.
    if (list.empty())
        return 0;
    p = TravelStart(*list.front());
    if (!IsMemberEndPoint(p) || list.size() == 1)
        return 1;
    for (auto it = std::next(list.begin()); it != list.end(); ++it)
        if (IsLineOrArc(**it) && Same(TravelStart(**it), p))
            p = TravelEnd(**it);
    return 1;
}
