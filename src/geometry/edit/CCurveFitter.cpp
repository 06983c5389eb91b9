/*
 * Fits a chain of arcs and lines through an ordered list of points, where a later piece leaves its
 * first point along the tangent of the piece before. That tangent comes from m_arc and
 * m_nDirection, which are overwritten piece by piece, so the pieces must be built in order. Fit
 * first lets RefinePoints add midpoints where a trial arc would exceed half a circle; the trials
 * use the same two fields, so StartArc runs again before the real pass. FitContour takes the
 * points from one contour's members and gives the resulting pieces to another.
 */
#include "geometry/edit/CCurveFitter.h"

#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"

namespace detail_CCurveFitter {

// Used for doubled areas, for degrees and for distances alike, so a change affects quite different
// tests.
constexpr double kTol = 1e-05;
constexpr double kPi = 3.141592653;
// Stored as the centre of m_arc after a line piece, to say that there is no arc to take a tangent
// from. The exact comparison in Fit works because this same constant was assigned.
constexpr double kMarker = -999999.999;

// The absolute cross product, which grows with the lengths involved: on a base 10 long, a limit of
// 1e-05 means an offset of 1e-06.
double TwiceArea(const rxyzcoord_record& a, const rxyzcoord_record& b, const rxyzcoord_record& c)
{
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

rxyzcoord_record Polar(const rxyzcoord_record& p, double distance, double degrees)
{
    const double a = degrees * kPi / 180.0;
    return rxyzcoord_record{p.x + distance * std::cos(a), p.y + distance * std::sin(a), p.z};
}

// True when p0 or p3 lies on the line through p1 and p2. RefinePoints then does not split, even if
// the trial sweep is too large.
bool IsNeighbourOnChord(const rxyzcoord_record& p0, const rxyzcoord_record& p1,
                        const rxyzcoord_record& p2, const rxyzcoord_record& p3)
{
    return TwiceArea(p1, p2, p0) <= kTol || TwiceArea(p1, p2, p3) < kTol;
}

// A clockwise piece differs only in its orientation; the angles in the record still run
// counter-clockwise.
std::unique_ptr<CTavEntity> ArcPiece(const arctype_record& rec, bool clockwise)
{
    auto arc = std::make_unique<CTavArc>(rec);
    if (clockwise)
        arc->SetOrientation(1);
    return arc;
}

}  // namespace detail_CCurveFitter

namespace dcf = detail_CCurveFitter;

CCurveFitter::~CCurveFitter() = default;

void CCurveFitter::AddPoint(const rxyzcoord_record& p) { m_points.push_back(p); }

void CCurveFitter::RemoveLastPoint()
{
    if (!m_points.empty())
        m_points.pop_back();
}

void CCurveFitter::Clear()
{
    m_points.clear();
    m_pieces.clear();
}

// Returns degrees from 0 up to 360. The exact zero tests keep the division defined; the acute
// angle is then folded into its quadrant, so (0, 0) to (-1, 1) gives 45 and then 135. Coinciding
// points give 270.
double CCurveFitter::DirectionAngle(const rxyzcoord_record& p, const rxyzcoord_record& q)
{
    const double dx = q.x - p.x, dy = q.y - p.y;
    if (dx == 0.0)
        return dy > 0.0 ? 90.0 : 270.0;
    if (dy == 0.0)
        return dx > 0.0 ? 0.0 : 180.0;
    const double a = std::atan(std::fabs(dy) / std::fabs(dx)) * 180.0 / dcf::kPi;
    if (dx > 0.0)
        return dy > 0.0 ? a : 360.0 - a;
    return dy > 0.0 ? 180.0 - a : 180.0 + a;
}

double CCurveFitter::AngleBetween(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                  const rxyzcoord_record& c, const rxyzcoord_record& d)
{
    double x = std::fabs(DirectionAngle(a, b) - DirectionAngle(c, d));
    // Takes the shorter way round: 350 against 10 differs by 340, which becomes 20.
    if (x > 180.0)
        x = 360.0 - x;
    return x;
}

// Tells on which side of the ray from a to b the point c lies: 1 left, 2 right. The branches
// handle the jump at 360: with a to b at 270 and a to c at 0, c is on the left and the result is
// 1. When both directions agree, the previous m_nDirection stands.
int CCurveFitter::ZezaDirection(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                const rxyzcoord_record& c) const
{
    const double a1 = DirectionAngle(a, b), a2 = DirectionAngle(a, c);
    if (std::fabs(a1 - a2) <= dcf::kTol)
        return m_nDirection;
    if (a1 < 180.0)
        return (a2 < a1 || a2 > a1 + 180.0) ? 2 : 1;
    if (a1 > 180.0)
        return (a2 > a1 || a2 <= a1 - 180.0) ? 1 : 2;
    return (a2 <= 0.0 || a2 >= 180.0) ? 1 : 2;
}

// Finds the centre where the two radii meet, each leaning from the chord by h = (180 - sweep) / 2.
// For sweep 90 from (1, 0) to (0, 1) the chord points at 135 and h is 45, so the radii run along
// 180 and 90 and meet at (0, 0). The arc is counter-clockwise from s to e, so callers swap the
// points for clockwise travel.
arctype_record CCurveFitter::ArcFromTangentAngle(double sweep, const rxyzcoord_record& s,
                                                 const rxyzcoord_record& e)
{
    const double c = std::atan2(e.y - s.y, e.x - s.x);
    const double h = (dcf::kPi - sweep * dcf::kPi / 180.0) * 0.5;
    const double d1x = std::cos(c + h), d1y = std::sin(c + h);
    const double d2x = std::cos(c - h), d2y = std::sin(c - h);
    const double det = d1x * d2y - d1y * d2x;
    // With a sweep of 180 the radii are parallel and det vanishes; the chord's midpoint is then
    // the centre.
    rxyzcoord_record centre{(s.x + e.x) / 2.0, (s.y + e.y) / 2.0, 0.0};
    if (std::fabs(det) > 1e-12) {
        const double t = ((e.x - s.x) * d2y - (e.y - s.y) * d2x) / det;
        centre = rxyzcoord_record{s.x + t * d1x, s.y + t * d1y, 0.0};
    }
    arctype_record arc{};
    arc.cx = centre.x;
    arc.cy = centre.y;
    arc.cz = 0.0;
    arc.radius = std::hypot(s.x - centre.x, s.y - centre.y);
    arc.unit = 1;
    arc.start_angle = GetAngle(1, centre, s);
    arc.end_angle = GetAngle(1, centre, e);
    return arc;
}

rxyzcoord_record CCurveFitter::TangentPoint(const rxyzcoord_record& p) const
{
    const rxyzcoord_record centre{m_arc.cx, m_arc.cy, 0.0};
    // The tangent is the direction to the centre turned by a quarter. For p (1, 0), centre (0, 0)
    // and clockwise travel (1), 180 + 90 = 270 points down, along the travel.
    return dcf::Polar(p, 10.0, DirectionAngle(p, centre) + (m_nDirection == 1 ? 90.0 : -90.0));
}

int CCurveFitter::StartArc()
{
    const size_t n = m_points.size();
    if (n < 3) {
        Tell(tell, kFitNeedsThreePoints);
        return 0;
    }
    // Three points need no m_arc, because Fit makes a single arc of them and checks them for
    // collinearity itself.
    if (n == 3)
        return 1;
    const rxyzcoord_record &p0 = m_points[0], &p1 = m_points[1], &p2 = m_points[2];
    if (dcf::TwiceArea(p0, p1, p2) <= 0.0001) {
        Tell(tell, kFitCollinearStart);
        return 0;
    }
    arctype_record through{};
    ArcThroughThreePoints(p0, p1, p2, &through);
    const rxyzcoord_record centre{through.cx, through.cy, 0.0};
    arctype_record rec{};
    // The third point only shapes the circle; the arc itself ends at p1. On a right-hand bend the
    // travel is clockwise, so the angles are swapped to run counter-clockwise.
    MakeArcRecord(p0, centre, p1, &rec);
    if (ZezaDirection(p0, p1, p2) == 2)
        std::swap(rec.start_angle, rec.end_angle);
    m_arc = rec;
    return 1;
}

// Returns 1 when the tangent arc from p0 to p1 sweeps more than 180 degrees, else 0. Even as a
// trial it moves m_arc and m_nDirection on to this piece; a straight piece leaves out unwritten.
int CCurveFitter::TryTangentArc(rxyzcoord_record p0, rxyzcoord_record p1, arctype_record& out,
                                int& straight)
{
    straight = 0;
    const rxyzcoord_record t = TangentPoint(p0);
    if (dcf::TwiceArea(p0, t, p1) <= dcf::kTol) {
        straight = 1;
        const rxyzcoord_record c =
            dcf::Polar(p1, 10.0, DirectionAngle(p1, p0) + (m_nDirection == 1 ? 90.0 : -90.0));
        m_arc.cx = c.x;
        m_arc.cy = c.y;
        return 0;
    }
    const double delta = AngleBetween(p0, t, p0, p1);
    m_nDirection = ZezaDirection(p0, p1, t);
    if (m_nDirection == 1)
        std::swap(p0, p1);
    // The angle between tangent and chord is half the sweep, so 30 degrees gives an arc of 60.
    m_arc = ArcFromTangentAngle(2.0 * delta, p0, p1);
    out = m_arc;
    double sweep = m_arc.end_angle - m_arc.start_angle;
    while (sweep > 360.0)
        sweep -= 360.0;
    if (sweep < dcf::kTol)
        sweep += 360.0;
    return sweep - 180.0 > dcf::kTol ? 1 : 0;
}

bool CCurveFitter::RefinePoints()
{
    if (m_points.size() <= 3)
        return true;
    // The checks ask no questions: the fit itself tells its refusals.
    const GeometryPromptHandler saved = tell;
    // Muted because StartArc would otherwise report during the trial. Leaving the loop early still
    // reaches the line that restores the handler.
    tell = {};
    int inserts = 0;
    size_t i = 1;
    bool ok = true;
    while (i + 1 < m_points.size()) {
        const rxyzcoord_record a = m_points[i - 1], b = m_points[i], c = m_points[i + 1];
        if (i == 1) {
            StartArc();
            m_nDirection = ZezaDirection(a, b, c) == 2 ? 1 : 2;
            ++i;
            continue;
        }
        arctype_record rec{};
        int straight = 0;
        // A sweep beyond half a circle is split in the pair that asked for it.
        size_t at = 0;
        // The second trial depends on the m_arc left by the first, so their order matters. The
        // value at can serve as a no-split mark when 0, since i is at least 2 here.
        if (TryTangentArc(a, b, rec, straight) == 1 &&
            !dcf::IsNeighbourOnChord(m_points[i - 2], a, b, c))
            at = i;
        else if (TryTangentArc(b, c, rec, straight) == 1 &&
                 !dcf::IsNeighbourOnChord(m_points[i - 2], a, b, c))
            at = i + 1;
        if (at != 0) {
            if (++inserts > kMaxInserts) {
                ok = false;
                break;
            }
            rxyzcoord_record mid{};
            MidPoint(m_points[at - 1], m_points[at], &mid);
            m_points.insert(m_points.begin() + static_cast<long>(at), mid);
            // A new point changes the tangents that follow, so the walk restarts from the first
            // arc. kMaxInserts ends a list that would keep asking for points.
            i = 1;
            continue;
        }
        // The next round normally tries the pair b, c again, which works because its arc has the
        // same tangent at b. After a straight pair the stored centre lies beside c, so that pair
        // must be skipped.
        i += straight != 0 ? 2 : 1;
    }
    tell = saved;
    return ok;
}

int CCurveFitter::Fit()
{
    m_pieces.clear();
    if (!RefinePoints())
        return 0;
    if (StartArc() == 0 || m_points.size() < 3)
        return 0;
    m_arc.cz = 0.0;
    const size_t n = m_points.size();
    if (n == 3) {
        if (dcf::TwiceArea(m_points[0], m_points[1], m_points[2]) <= dcf::kTol) {
            Tell(tell, kFitCollinearStart);
            return 0;
        }
        arctype_record rec{};
        ArcThroughThreePoints(m_points[0], m_points[1], m_points[2], &rec);
        m_pieces.push_back(std::make_unique<CTavArc>(rec));
        return 1;
    }
    // The side of the third point is the opposite code to the travel: a left bend (1) is
    // counter-clockwise travel (2).
    m_nDirection = ZezaDirection(m_points[0], m_points[1], m_points[2]) == 1 ? 2 : 1;
    m_pieces.push_back(dcf::ArcPiece(m_arc, m_nDirection == 1));
    for (size_t i = 2; i < n; ++i) {
        const rxyzcoord_record &from = m_points[i - 1], &to = m_points[i];
        rxyzcoord_record t{};
        // After a line the curve goes on in the line's own direction, taken from its two points.
        if (m_arc.cx == dcf::kMarker && m_arc.cy == dcf::kMarker)
            t = dcf::Polar(from, 10.0, DirectionAngle(m_points[i - 2], from));
        else
            t = TangentPoint(from);
        const double delta = AngleBetween(from, t, from, to);
        if (delta <= dcf::kTol) {
            m_pieces.push_back(std::make_unique<CTavLine>(from, to));
            m_arc.cx = dcf::kMarker;
            m_arc.cy = dcf::kMarker;
            continue;
        }
        // No exchange of codes here: the tangent lies outside the bend, so a tangent to the left
        // of the chord (1) means clockwise travel (1).
        m_nDirection = ZezaDirection(from, to, t);
        rxyzcoord_record a = from, b = to;
        if (m_nDirection == 1)
            std::swap(a, b);
        // A tangent arc over half a circle turns the curve back on itself:
        // the points hold a cusp that no tangent chain passes.
        if (2.0 * delta - 180.0 > dcf::kTol) {
            m_pieces.clear();
            return 0;
        }
        m_arc = ArcFromTangentAngle(2.0 * delta, a, b);
        m_pieces.push_back(dcf::ArcPiece(m_arc, m_nDirection == 1));
    }
    // On a closed list the last piece is pulled exactly onto the first arc's start, removing the
    // small rounding gap. The end moved is the one at the last point, or the end point if neither
    // matches.
    if (IsSamePoint(m_points.front(), m_points.back(), dcf::kTol) &&
        m_pieces.front()->GetType() == ENTITY_ARC) {
        rxyzcoord_record start{};
        m_pieces.front()->GetStartPoint(start);
        CTavEntity& last = *m_pieces.back();
        rxyzcoord_record ls{}, le{};
        last.GetStartPoint(ls);
        last.GetEndPoint(le);
        const bool atEnd = IsSamePoint(le, m_points.back(), dcf::kTol) || !IsSamePoint(ls, m_points.back(), dcf::kTol);
        if (last.GetType() == ENTITY_ARC) {
            auto& arc = static_cast<CTavArc&>(last);
            if (atEnd)
                arc.SetEndPoint(start);
            else
                arc.SetStartPoint(start);
        } else {
            static_cast<CTavLine&>(last).SetPoint(atEnd ? 2 : 1, start.x, start.y, start.z);
        }
    }
    return 1;
}

// Uses only the members' end points, not their shapes: the first start and then the end of each
// undeleted member, so 4 members give 5 points. With fewer than two members the destination is
// left alone; beyond that test it is emptied, and a failed fit adds nothing to it.
int CCurveFitter::FitContour(CContour* source, CContour* destination)
{
    if (source == nullptr || destination == nullptr)
        return 0;
    std::vector<CTavEntity*> members;
    for (auto& m : source->GetMemberList().Entities())
        if (!m->IsDeleted())
            members.push_back(m.get());
    if (members.size() < 2)
        return 0;
    destination->GetMemberList().DeleteAll();
    Clear();
    rxyzcoord_record p{};
    members.front()->GetStartPoint(p);
    AddPoint(p);
    for (CTavEntity* m : members) {
        m->GetEndPoint(p);
        AddPoint(p);
    }
    const int result = Fit();
    if (result != 0) {
        std::vector<CTavEntity*> pieces;
        int id = 1;
        for (auto& piece : m_pieces) {
            piece->SetId(id++);
            pieces.push_back(piece.get());
        }
        destination->SetMembersFromList(pieces);
    }
    return result;
}
