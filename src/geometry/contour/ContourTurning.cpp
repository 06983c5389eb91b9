// The profile work of the turning passes: the shifted (and optionally
// offset) profile, the trimming of an offset's overhanging ends, and the
// split of a profile where a pass line crosses it.
#include <cmath>
#include <iterator>
#include <string>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"

namespace detail_contourTurning {

using namespace detail_contourAlgo;
using Position = CEntityList::Position;

constexpr platform::COLORREF kOffsetColour = 0xFF0000;
// The trimming lines reach this many offset distances beyond the ends.
constexpr double kExtension = 1.5;

// Shifts a line of the profile. atStart / atEnd: the end of the profile
// that keeps its place along the line's own axis (a horizontal line its x,
// a vertical one its y).
void ShiftLine(CTavLine& line, double dx, double dy, bool atStart, bool atEnd)
{
    rxyzcoord_record s = line.StartPoint(), e = line.EndPoint();
    const double t = GetGeometryTolerance();
    auto shift = [&](rxyzcoord_record& p, bool keep, bool horizontal, bool vertical) {
        if (keep && horizontal)
            p.y += dy;
        else if (keep && vertical)
            p.x += dx;
        else {
            p.x += dx;
            p.y += dy;
        }
    };
    const bool startHorizontal = std::fabs(s.y - e.y) < t, startVertical = std::fabs(s.x - e.x) < t;
    const bool endHorizontal = IsEqual(s.y, e.y), endVertical = IsEqual(s.x, e.x);
    shift(s, atStart, startHorizontal, startVertical);
    shift(e, atEnd, endHorizontal, endVertical);
    line.SetStartPoint(s.x, s.y, s.z);
    line.SetEndPoint(e.x, e.y, e.z);
}

// After the shift an end arc is cut back onto the probe line through the
// unshifted profile end, so that the path starts (ends) where it did.
void ReCutArc(CTavArc& arc, const rxyzcoord_record& from, const rxyzcoord_record& to, int which)
{
    CTavLine probe(from, to);
    rxyzcoord_record p1, p2;
    if (IntersectEntityPair(&probe, &arc, p1, p2, 1) == 1 && arc.IsPointOn(p1))
        SetTravelPoint(arc, which, p1);
}

double LineLength(const CTavEntity& e)
{
    return Distance2D(TravelStart(e), TravelEnd(e));
}

// The trimming line at an arc end: from the point 1.5 d beside the end,
// a quarter turn from the direction towards the centre, back to the end.
CTavLine ArcTrimLine(const CTavArc& arc, const rxyzcoord_record& end, double d)
{
    const arctype_record& data = arc.GetArcData();
    const double a = GetAngle(0, end, rxyzcoord_record{data.cx, data.cy, data.cz}) + kMathHalfPi;
    rxyzcoord_record outer;
    GetPolarPoint(1, end, kExtension * d, a, &outer);
    return CTavLine(outer, end);
}

// The point moved further along the direction from -> to by the distance.
rxyzcoord_record Beyond(const rxyzcoord_record& from, const rxyzcoord_record& to, double distance)
{
    rxyzcoord_record out;
    GetPolarPoint(1, to, distance, GetAngle(0, from, to), &out);
    out.z = to.z;
    return out;
}

// The short end-line exception: the crossing is taken over only when it
// lies on the end line itself, unless a plain turn asked for the trim.
bool KeepsItsEnd(const CTavEntity& endMember, bool endWasLine, CContour::TurningCut cut, double d,
                 const rxyzcoord_record& p)
{
    const bool plain = cut == CContour::TurningCut::PlainTurn || cut == CContour::TurningCut::PlainFace;
    return endWasLine && !plain && LineLength(endMember) <= d && endMember.IsPointOn(p) == 0;
}

bool IsInQuadrant(const rxyzcoord_record& p, const rxyzcoord_record& q, int xSide, int ySide)
{
    const double a = GetAngle(1, q, p);
    const bool xOk = xSide == 0 ? IsGreaterOrEqual(a, 90.0) && IsLessOrEqual(a, 270.0)
                                : IsGreaterOrEqual(a, 270.0) || IsLessOrEqual(a, 90.0);
    const bool yOk = ySide == 1 ? IsGreaterOrEqual(a, 180.0) && IsLessOrEqual(a, 360.0)
                                : IsGreaterOrEqual(a, 0.0) && IsLessOrEqual(a, 180.0);
    return xOk && yOk;
}

bool PassesSideTests(const rxyzcoord_record& c, const rxyzcoord_record& q, int xSide, int ySide)
{
    const double t = GetGeometryTolerance();
    if ((ySide == 1 && c.y - q.y > t) || (ySide == 0 && c.y - q.y < -t))
        return false;
    if ((xSide == 1 && c.x - q.x < -t) || (xSide == 0 && c.x - q.x > t))
        return false;
    return true;
}

// The candidate of one member for a cutting line (mode 1): 1 found,
// 0 none, -1 the whole search is cancelled.
int LineCandidate(CTavEntity& member, const line_equation_record& eq, int xSide, int ySide,
                  const rxyzcoord_record& q, rxyzcoord_record& out,
                  const GeometryPromptHandler& ask)
{
    const rxyzcoord_record none{};
    rxyzcoord_record p1, p2;
    int count = 0;
    if (IsLine(member)) {
        IntersectEntities(4, eq, line_equation_record{}, line_param_record{}, line_param_record{},
                          TravelStart(member), TravelEnd(member), none, none, &p1, &count);
        out = p1;
        return count >= 1 ? 1 : 0;
    }
    if (!IsArc(member))
        return 0;
    const auto& arc = static_cast<const CTavArc&>(member);
    if (arc.IsFullCircle())
        return -1;
    IntersectWithArc(2, arc.GetArcData(), none, none, eq, line_param_record{}, &p1, &p2, &count);
    if (count == 1) {
        out = p1;
        return 1;
    }
    if (count != 2)
        return 0;
    const bool in1 = IsInQuadrant(p1, q, xSide, ySide);
    const bool in2 = IsInQuadrant(p2, q, xSide, ySide);
    if (in1 && in2)
        return AskYes(ask, kLoopBackQuestion) ? 0 : -1;
    if (!in1 && !in2)
        return 0;
    out = in1 ? p1 : p2;
    return 1;
}

// The candidate of one member for a given entity (mode 2).
int EntityCandidate(CTavEntity& member, CTavEntity& entity, const rxyzcoord_record& q,
                    rxyzcoord_record& out)
{
    if (&member == &entity || !IsLineOrArc(member) || !IsLineOrArc(entity))
        return 0;
    rxyzcoord_record p1, p2;
    const int n = IntersectEntityPair(&member, &entity, p1, p2, 0);
    if (n <= 0)
        return 0;
    out = n == 2 && Distance2D(p2, q) < Distance2D(p1, q) ? p2 : p1;
    return 1;
}

// An end line of the profile along an axis no longer than the offset (a
// short line to the blank, a low wall) has no offset of its own: the member
// across it then ends the offset path, and the shift keeps that end in its
// place along the member's axis. The path must still end where the offset
// of the line stands, shifted as that line would be, as it does beside a
// longer line: else the nose stops short of the line (a neck joined up to
// the bar kept a strip of the nose radius for the finishing feed).
class SwallowedEnd {
public:
    SwallowedEnd(const CTavEntity* member, double distance) : distance_(distance)
    {
        if (member == nullptr || !IsLine(*member))
            return;
        const rxyzcoord_record a = TravelStart(*member), b = TravelEnd(*member);
        const double t = GetGeometryTolerance();
        vertical_ = std::fabs(a.x - b.x) < t;
        const bool horizontal = std::fabs(a.y - b.y) < t;
        const double length = Distance2D(a, b);
        armed_ = (vertical_ || horizontal) && length > t && length <= distance + t;
        if (!armed_)
            return;
        // The offset goes to the right of travel.
        offsetAt_ = vertical_ ? a.x + distance * (b.y - a.y) / length : a.y - distance * (b.x - a.x) / length;
    }

    // which 1: the first member's start, 2: the last member's end; dx, dy:
    // the shift that follows the offset.
    void Restore(CTavEntity* member, int which, double dx, double dy) const
    {
        if (!armed_ || member == nullptr || !IsLine(*member))
            return;
        const rxyzcoord_record a = TravelStart(*member), b = TravelEnd(*member);
        const double t = GetGeometryTolerance();
        // Only the member across the swallowed line keeps its end so.
        if (vertical_ ? std::fabs(a.y - b.y) >= t : std::fabs(a.x - b.x) >= t)
            return;
        const double to = offsetAt_ + (vertical_ ? dx : dy);
        rxyzcoord_record at = which == 1 ? a : b;
        const rxyzcoord_record& other = which == 1 ? b : a;
        double& moved = vertical_ ? at.x : at.y;
        const double fixed = vertical_ ? other.x : other.y;
        // Only ever lengthened towards the line, by no more than the offset
        // and its shift: a path that already reaches past the line's offset
        // (a finishing pass that runs out beyond the part's end) stays.
        if (std::fabs(to - moved) > 2.0 * distance_ + t || !((to - moved) * (moved - fixed) > 0.0))
            return;
        moved = to;
        SetTravelPoint(*member, which, at);
    }

private:
    double distance_;
    double offsetAt_ = 0.0;
    bool vertical_ = false;
    bool armed_ = false;
};

}  // namespace detail_contourTurning

int CContour::OffsetForMachining(int offsetFirst, double dx, double dy, double distance,
                                 int endMode, const GeometryPromptHandler& tell)
{
    namespace d = detail_contourTurning;
    if (IsZero(dx) && IsZero(dy))
        return 0;
    rxyzcoord_record s0, e0;
    GetStartPoint(s0);
    GetEndPoint(e0);
    auto& list = m_members.Entities();
    if (offsetFirst) {
        const d::SwallowedEnd atStart(list.empty() ? nullptr : list.front().get(), distance);
        const d::SwallowedEnd atEnd(list.size() < 2 ? nullptr : list.back().get(), distance);
        Offset(distance, SIDE_RIGHT, 0, 1, d::kOffsetColour, 0, tell);
        // Removing one loop can leave another whose crossing only the
        // removal laid bare: the offsets of a chamfer and a taper that
        // meet over a short flat between them, the flat's own offset
        // running backwards in between.
        for (int pass = 0; pass < 3 && FindSelfIntersections(); ++pass)
            RemoveLoops();
        TrimOffsetEnds(distance, TurningCut::Turn);
        if (list.size() > 1) {
            atStart.Restore(list.front().get(), 1, dx, dy);
            atEnd.Restore(list.back().get(), 2, dx, dy);
        }
    }
    if (list.empty())
        return 0;
    if (list.size() == 1) {
        rxyzcoord_record mid;
        if (list.front()->GetMidPoint(mid))
            SplitAt(mid);
    }
    CTavEntity* first = list.front().get();
    CTavEntity* last = list.back().get();
    for (auto& owned : list) {
        CTavEntity& e = *owned;
        if (detail_contourAlgo::IsLine(e)) {
            d::ShiftLine(static_cast<CTavLine&>(e), dx, dy, &e == first, &e == last && &e != first);
        } else if (detail_contourAlgo::IsArc(e)) {
            auto& arc = static_cast<CTavArc&>(e);
            arc.Move(dx, dy);
            if (endMode == -1)
                continue;
            if (&e == first) {
                const rxyzcoord_record to = endMode == 1 ? rxyzcoord_record{s0.x, s0.y + 5.0, s0.z}
                                                         : rxyzcoord_record{s0.x + 5.0, s0.y, s0.z};
                d::ReCutArc(arc, s0, to, 1);
            }
            if (&e == last)
                d::ReCutArc(arc, e0, rxyzcoord_record{e0.x, e0.y + 5.0, e0.z}, 2);
        }
    }
    return 1;
}

int CContour::TrimOffsetEnds(double distance, TurningCut cut)
{
    namespace d = detail_contourTurning;
    auto& list = m_members.Entities();
    if (list.size() < 3)
        return 0;
    CTavEntity* first = list.front().get();
    const bool firstIsLine = detail_contourAlgo::IsLine(*first);
    const rxyzcoord_record s = detail_contourAlgo::TravelStart(*first);
    CTavLine startLine =
        firstIsLine ? CTavLine(d::Beyond(detail_contourAlgo::TravelEnd(*first), s,
                                         d::kExtension * distance),
                               detail_contourAlgo::TravelEnd(*first))
                    : d::ArcTrimLine(static_cast<CTavArc&>(*first), s, distance);
    rxyzcoord_record p;
    CTavEntity* member = nullptr;
    if (FindTrimIntersection(startLine, p, member, 1)) {
        const auto at = FindMember(member);
        const bool keep = d::KeepsItsEnd(*first, firstIsLine, cut, distance, p);
        list.erase(list.begin(), at);
        if (!keep)
            detail_contourAlgo::SetTravelPoint(*member, 1, p);
    }
    CTavEntity* last = list.back().get();
    const bool lastIsLine = detail_contourAlgo::IsLine(*last);
    const rxyzcoord_record e = detail_contourAlgo::TravelEnd(*last);
    CTavLine endLine =
        lastIsLine ? CTavLine(detail_contourAlgo::TravelStart(*last),
                              d::Beyond(detail_contourAlgo::TravelStart(*last), e,
                                        d::kExtension * distance))
                   : d::ArcTrimLine(static_cast<CTavArc&>(*last), e, distance);
    if (!FindTrimIntersection(endLine, p, member, 0))
        return 1;
    if (lastIsLine && last->IsEndPoint(p, 10.0 * GetGeometryTolerance()) != 0)
        return 1;
    const bool keep = d::KeepsItsEnd(*last, lastIsLine, cut, distance, p);
    list.erase(std::next(FindMember(member)), list.end());
    if (!keep)
        detail_contourAlgo::SetTravelPoint(*member, 2, p);
    return 1;
}

int CContour::FindTrimIntersection(CTavLine& line, rxyzcoord_record& out, CTavEntity*& member,
                                   int fromStart)
{
    auto& list = m_members.Entities();
    if (list.empty())
        return 0;
    const double t = GetGeometryTolerance();
    auto test = [&](CTavEntity& m, rxyzcoord_record& hit) {
        rxyzcoord_record p1, p2;
        if (detail_contourAlgo::IsLine(m)) {
            if (IntersectLineLine(static_cast<CTavLine&>(m), line, p1, p2, 0) < 1)
                return false;
        } else if (detail_contourAlgo::IsArc(m)) {
            const int n = IntersectLineArc(line, static_cast<CTavArc&>(m), p1, p2, 0);
            if (n < 1)
                return false;
            if (n == 2 &&
                Distance2D(p2, line.StartPoint()) < Distance2D(p1, line.StartPoint()))
                p1 = p2;
        } else {
            return false;
        }
        hit = p1;
        return m.IsEndPoint(p1, t) == 0;
    };
    rxyzcoord_record hit;
    CTavEntity* found = nullptr;
    if (fromStart) {
        for (auto it = list.begin(); it != list.end() && !found; ++it)
            if (test(**it, hit))
                found = it->get();
    } else {
        for (auto it = list.rbegin(); it != list.rend() && !found; ++it)
            if (test(**it, hit))
                found = it->get();
    }
    if (found == nullptr || list.back()->IsEndPoint(hit, t) != 0)
        return 0;
    out = hit;
    member = found;
    return 1;
}

int CContour::SplitAtLine(int mode, int ySide, int xSide, const rxyzcoord_record& q,
                          const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                          CTavEntity* entity, rxyzcoord_record& out,
                          const GeometryPromptHandler& ask)
{
    namespace d = detail_contourTurning;
    rxyzcoord_record ref = q;
    if (IsZero(ref.x))
        ref.x = 0.0;
    if (IsZero(ref.y))
        ref.y = 0.0;
    line_equation_record eq;
    if (mode == 1)
        GetLineEquation(0, p1, p2, &eq, nullptr);
    const double t = GetGeometryTolerance();
    bool kept = false;
    rxyzcoord_record best;
    CTavEntity* bestMember = nullptr;
    for (auto& owned : m_members.Entities()) {
        rxyzcoord_record c;
        int found = 0;
        if (mode == 1) {
            found = d::LineCandidate(*owned, eq, xSide, ySide, ref, c, ask);
            if (found < 0)
                return 0;
            if (found == 1 && !d::PassesSideTests(c, ref, xSide, ySide))
                found = 0;
        } else if (mode == 2 && entity != nullptr) {
            found = d::EntityCandidate(*owned, *entity, ref, c);
        }
        if (found != 1)
            continue;
        if (!kept || Distance2D(c, ref) < Distance2D(best, ref) - t) {
            kept = true;
            best = c;
            bestMember = owned.get();
        }
    }
    if (!kept)
        return 0;
    if (bestMember->IsEndPoint(best, t) == 0)
        SplitAt(best);
    out = best;
    return 1;
}
