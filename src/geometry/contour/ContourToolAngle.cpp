// The tool-angle rework of turning profiles: a stretch of the profile in
// the shadow of a straight line drawn at the tool angle is replaced by that
// line, working from the end backwards or from the start forwards. The
// points where the profile was cut go onto a stack, so that an offset copy
// (the tool centre path) can be cut at the matching places later.
//
// On the start side an angle of 0 or less is an edge that leans back past
// the line it follows (a neutral insert's trailing edge when facing): the
// tool line then rises forwards, so it meets only walls that rise above
// it. Where it meets none, the profile beyond is out of the edge's reach
// and the profile ends where the edge would come down on it.
#include <cmath>
#include <iterator>
#include <memory>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/contour/ContourToolAngle.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"

namespace detail_contourToolAngle {

using namespace detail_contourAlgo;
using Position = CEntityList::Position;

constexpr double kToolLineLength = 30.0;
constexpr double kTangentProbeLength = 100.0;
constexpr double kShiftedPickAperture = 32.0;

line_equation_record LineAt(const rxyzcoord_record& p, double angleDeg)
{
    const double a = angleDeg * kMathDegToRad;
    const rxyzcoord_record q{p.x - kToolLineLength * std::cos(a),
                             p.y - kToolLineLength * std::sin(a), p.z};
    line_equation_record eq;
    GetLineEquation(0, p, q, &eq, nullptr);
    return eq;
}

// The crossings of the unbounded tool line with a line or arc member.
int Crossings(const line_equation_record& eq, const CTavEntity& m, rxyzcoord_record& p1,
              rxyzcoord_record& p2)
{
    const rxyzcoord_record none{};
    int count = 0;
    if (IsLine(m)) {
        IntersectEntities(4, eq, line_equation_record{}, line_param_record{}, line_param_record{},
                          TravelStart(m), TravelEnd(m), none, none, &p1, &count);
    } else if (IsArc(m)) {
        IntersectWithArc(2, static_cast<const CTavArc&>(m).GetArcData(), none, none, eq,
                         line_param_record{}, &p1, &p2, &count);
    }
    return count;
}

// Replaces the member at the position by a straight line; the new position.
Position ReplaceByLine(CEntityList::EntityContainer& list, Position at,
                       const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    Position line = list.insert(at, std::make_unique<CTavLine>(from, to));
    list.erase(at);
    return line;
}

// The result of the shadow search of one visit; stopped when a crossing
// outside the shadow ended it.
struct Shadow {
    Position member;
    rxyzcoord_record point;
    int count = 0;
    bool stopped = false;
};

// The state of one visit: the member C, its kept point (E on the end side,
// S on the start side) and the tool line through it.
struct Visit {
    Position c;
    rxyzcoord_record kept;
    line_equation_record eq;
};

// One rework. The end side walks backwards and keeps each visited member's
// end; the start side walks forwards and keeps its start.
class Rework {
public:
    Rework(CContour& contour, double angle, bool endSide)
        : m_contour(contour), m_list(contour.GetMemberList().Entities()), m_angle(angle),
          m_endSide(endSide), m_leansBack(!endSide && angle <= 0.0 && angle > -180.0)
    {
    }

    std::unique_ptr<ContourPointStack> Run()
    {
        auto stack = std::make_unique<ContourPointStack>();
        m_stack = stack.get();
        if (m_list.empty())
            return stack;
        Position c = m_endSide ? std::prev(m_list.end()) : m_list.begin();
        while (c != m_list.end())
            c = VisitMember(c);
        m_contour.RemoveZeroLengthLines();
        return stack;
    }

private:
    // The member visited after the one at the position (end side: the one
    // in front, start side: the one behind); the end position when none.
    Position Onward(Position at)
    {
        if (m_endSide)
            return at == m_list.begin() ? m_list.end() : std::prev(at);
        return std::next(at);
    }

    rxyzcoord_record KeptPoint(const CTavEntity& e) const
    {
        return m_endSide ? TravelEnd(e) : TravelStart(e);
    }

    Position VisitMember(Position c)
    {
        Visit v{c, KeptPoint(**c), LineAt(KeptPoint(**c), m_angle)};
        if (IsArc(**c)) {
            auto& arc = static_cast<CTavArc&>(**c);
            if (arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE) {
                TangentSplit(v);
            } else if (CutOwnArc(v)) {
                return Onward(v.c);
            }
        }
        const Shadow shadow = Search(v);
        if (shadow.count == 0 && !shadow.stopped && m_leansBack && BelowToolLine(v))
            return EndAtKeptPoint(v);
        if (shadow.count != 1)
            return Onward(v.c);
        return Cut(v, shadow);
    }

    // The visited member runs below the tool line through its kept start:
    // its end lies in the shadow.
    bool BelowToolLine(const Visit& v) const
    {
        const rxyzcoord_record e = TravelEnd(**v.c);
        if (Same(e, v.kept))
            return false;
        const double a = (m_angle + 180.0) * kMathDegToRad;
        const double t = GetGeometryTolerance();
        const double dir = GetAngle(0, v.kept, e);
        return dir >= a + t && dir <= a + kMathPi - t;
    }

    // Nothing ahead rises into the tool line: the profile ends at the kept
    // point, which goes onto the stack as a cut point.
    Position EndAtKeptPoint(const Visit& v)
    {
        m_stack->push_front(v.kept);
        m_list.erase(v.c, m_list.end());
        return m_list.end();
    }

    // A counter-clockwise arc is split where its tangent runs at the tool
    // angle; the visit then goes on from the split point.
    void TangentSplit(Visit& v)
    {
        CTavEntity* arc = v.c->get();
        if (m_contour.SplitArcAtToolTangent(arc, m_angle, v.eq) != 1)
            return;
        if (!m_endSide)
            v.c = std::next(v.c);
        v.kept = KeptPoint(**v.c);
    }

    // A clockwise arc that the tool line through its own kept end crosses
    // again loses the part beyond the crossing to a straight line.
    bool CutOwnArc(Visit& v)
    {
        rxyzcoord_record p[2];
        const int n = Crossings(v.eq, **v.c, p[0], p[1]);
        for (int i = 0; i < n && i < 2; ++i) {
            if (Same(p[i], v.kept))
                continue;
            SetTravelPoint(**v.c, m_endSide ? 2 : 1, p[i]);
            if (m_endSide)
                m_list.insert(std::next(v.c), std::make_unique<CTavLine>(p[i], v.kept));
            else
                m_list.insert(v.c, std::make_unique<CTavLine>(v.kept, p[i]));
            return true;
        }
        return false;
    }

    bool TooHigh(const rxyzcoord_record& h, const rxyzcoord_record& kept) const
    {
        if (m_endSide)
            return h.y - kept.y > GetGeometryTolerance();
        if (m_leansBack) {
            // The rising line: a crossing counts only ahead of the kept point.
            const double a = (m_angle + 180.0) * kMathDegToRad;
            return (h.x - kept.x) * std::cos(a) + (h.y - kept.y) * std::sin(a) <= GetGeometryTolerance();
        }
        return h.y > kept.y;
    }

    Shadow Search(const Visit& v)
    {
        Shadow shadow{m_list.end(), {}, 0};
        const rxyzcoord_record cStart = TravelStart(**v.c);
        for (Position m = Onward(v.c); m != m_list.end(); m = Onward(m)) {
            rxyzcoord_record p1, p2;
            int n = Crossings(v.eq, **m, p1, p2);
            if (m_endSide && n == 1 && IsLine(**m) && Same(p1, cStart))
                n = 0;
            if (n == 0)
                continue;
            if (n == 2) {
                if (p2.y - p1.y > GetGeometryTolerance()) {
                    shadow.stopped = true;
                    break;
                }
                continue;
            }
            const int direction = m_endSide ? 1 : 0;
            if (m_contour.IsShadowedByToolLine(v.c->get(), m->get(), m_angle, direction) != 1 ||
                TooHigh(p1, v.kept)) {
                shadow.stopped = true;
                break;
            }
            if (++shadow.count == 1) {
                shadow.member = m;
                shadow.point = p1;
            }
            if (shadow.count == 2)
                break;
        }
        return shadow;
    }

    Position Cut(const Visit& v, const Shadow& shadow)
    {
        const rxyzcoord_record h = shadow.point;
        m_stack->push_front(h);
        Position m = shadow.member;
        if (m_endSide)
            m_contour.RemoveMembersBetween(m, v.c);
        else
            m_contour.RemoveMembersBetween(v.c, m);
        Position next;
        const bool wholeMember = Same(h, m_endSide ? TravelStart(**m) : TravelEnd(**m));
        if (wholeMember) {
            next = m_endSide ? (m == m_list.begin() ? m_list.end() : std::prev(m)) : std::next(m);
            m_list.erase(m);
        } else {
            SetTravelPoint(**m, m_endSide ? 2 : 1, h);
            next = m;
        }
        if (IsLine(**v.c))
            SetTravelPoint(**v.c, m_endSide ? 1 : 2, h);
        else if (m_endSide)
            ReplaceByLine(m_list, v.c, h, v.kept);
        else
            ReplaceByLine(m_list, v.c, v.kept, h);
        return next;
    }

    CContour& m_contour;
    CEntityList::EntityContainer& m_list;
    double m_angle;
    bool m_endSide;
    bool m_leansBack;  // start side, angle 0 or less: the tool line rises forwards
    ContourPointStack* m_stack = nullptr;
};

}  // namespace detail_contourToolAngle

void MakeToolAngleLine(int which, const CTavEntity& entity, double angle,
                       rxyzcoord_record points[2], line_equation_record& equation)
{
    const rxyzcoord_record p = which == 0 ? detail_contourAlgo::TravelStart(entity)
                                          : detail_contourAlgo::TravelEnd(entity);
    const double a = angle * kMathDegToRad;
    points[0] = p;
    points[1] = rxyzcoord_record{p.x - detail_contourToolAngle::kToolLineLength * std::cos(a),
                                 p.y - detail_contourToolAngle::kToolLineLength * std::sin(a),
                                 p.z};
    GetLineEquation(0, points[0], points[1], &equation, nullptr);
}

std::unique_ptr<ContourPointStack> CContour::AdjustEndForToolAngle(double angle)
{
    return detail_contourToolAngle::Rework(*this, angle, true).Run();
}

std::unique_ptr<ContourPointStack> CContour::AdjustStartForToolAngle(double angle)
{
    return detail_contourToolAngle::Rework(*this, angle, false).Run();
}

int CContour::SplitAtShiftedPoints(ContourPointStack* stack, double angle, double dx, double dy)
{
    namespace d = detail_contourToolAngle;
    if (stack == nullptr || m_members.Entities().empty())
        return 0;
    while (!stack->empty()) {
        rxyzcoord_record p = stack->front();
        stack->pop_front();
        p.x -= dx;
        p.y -= dy;
        CTavEntity* member = PickMember(p, d::kShiftedPickAperture, 0);
        if (member == nullptr)
            return 0;
        rxyzcoord_record q[2];
        const int n = d::Crossings(d::LineAt(p, angle), *member, q[0], q[1]);
        for (int i = 0; i < n && i < 2; ++i)
            if (member->IsEndPoint(q[i], GetGeometryTolerance()) == 0) {
                SplitMemberAt(member, q[i]);
                break;
            }
    }
    SetZ(0.0);
    return 1;
}

int CContour::IsShadowedByToolLine(CTavEntity* current, CTavEntity* earlier, double angle,
                                   int direction)
{
    auto& list = m_members.Entities();
    if (current == earlier) {
        const bool lonelyCcwArc = list.size() == 1 && detail_contourAlgo::IsArc(*current) &&
                                  static_cast<CTavArc*>(current)->GetOrientation() ==
                                      CTavArc::COUNTER_CLOCKWISE;
        return lonelyCcwArc ? 0 : 1;
    }
    const double a = (angle + 180.0) * kMathDegToRad;
    const double t = GetGeometryTolerance();
    const bool endSide = direction == 1;
    // An edge leaning back past the profile (start side, angle 0 or less)
    // shadows the half plane below its rising line, which the bound above
    // closes; a steeper angle's half plane reaches 360 degrees by itself.
    const bool leansBack = !endSide && angle <= 0.0 && angle > -180.0;
    const rxyzcoord_record p = endSide ? detail_contourAlgo::TravelEnd(*current)
                                       : detail_contourAlgo::TravelStart(*current);
    for (Position it = FindMember(current); it != list.end() && it->get() != earlier;) {
        const double dir =
            endSide ? GetAngle(0, p, detail_contourAlgo::TravelStart(**it))
                    : GetAngle(0, p, detail_contourAlgo::TravelEnd(**it));
        if (endSide ? dir > a - t : dir < a + t)
            return 0;
        if (leansBack && dir > a + kMathPi - t)
            return 0;
        if (endSide)
            it = it == list.begin() ? list.end() : std::prev(it);
        else
            ++it;
    }
    return 1;
}

int CContour::SplitArcAtToolTangent(CTavEntity* arc, double angle,
                                    line_equation_record& equation)
{
    if (arc == nullptr || !detail_contourAlgo::IsArc(*arc))
        return 0;
    const arctype_record& data = static_cast<CTavArc*>(arc)->GetArcData();
    const rxyzcoord_record centre{data.cx, data.cy, data.cz};
    rxyzcoord_record probe;
    GetPolarPoint(0, centre, detail_contourToolAngle::kTangentProbeLength, angle + 90.0, &probe);
    line_equation_record normal;
    GetLineEquation(0, centre, probe, &normal, nullptr);
    rxyzcoord_record x1, x2;
    int count = 0;
    const rxyzcoord_record none{};
    IntersectWithArc(2, data, none, none, normal, line_param_record{}, &x1, &x2, &count);
    if (count < 1)
        return 0;
    x1.z = data.cz;
    if (SplitMemberAt(arc, x1) < 3)
        return 0;
    rxyzcoord_record along;
    GetPolarPoint(0, x1, detail_contourToolAngle::kTangentProbeLength, angle + 180.0, &along);
    GetLineEquation(0, x1, along, &equation, nullptr);
    return 1;
}
