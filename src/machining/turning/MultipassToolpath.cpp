// The toolpath generation of the along-part operations: the part section
// between the picked points prepared in the orientation frame, the roughing
// profile with its allowances and nose radius offset, the finishing profile,
// then the passes, the end position and the machined shape.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include "machining/framework/operations/OperationStock.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/ContourShift.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/NoseRadiusOutline.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/PlainTurningShared.h"
#include "machining/turning/TurningGeometry.h"
#include "machining/turning/TurningOperationSupport.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/TurningCut.h"

namespace detail_MultipassToolpath {

constexpr double kTol = 1e-05;

CContour* ContourOf(CTavEntity* entity)
{
    return entity != nullptr && entity->GetType() == ENTITY_CONTOUR ? static_cast<CContour*>(entity)
                                                                      : nullptr;
}

// A profile of the frame that only climbs away from the axis while it runs
// towards smaller x: a translation keeps its distance from every member.
bool IsMonotonic(const CContour& contour)
{
    for (const auto& member : contour.GetMemberList().Entities()) {
        const rxyzcoord_record s = plainturning::StartOf(*member), e = plainturning::EndOf(*member);
        if (e.x > s.x + kTol || e.y < s.y - kTol)
            return false;
        rxyzcoord_record mid;
        if (member->GetType() == ENTITY_ARC && member->GetMidPoint(mid) != 0 &&
            (mid.x > s.x + kTol || mid.x < e.x - kTol || mid.y < s.y - kTol || mid.y > e.y + kTol))
            return false;
    }
    return true;
}

bool IsTwoLineCorner(const CContour& section)
{
    const auto& list = section.GetMemberList().Entities();
    if (list.size() != 2 || list.front()->GetType() != ENTITY_LINE ||
        list.back()->GetType() != ENTITY_LINE)
        return false;
    const rxyzcoord_record s1 = plainturning::StartOf(*list.front());
    const rxyzcoord_record e1 = plainturning::EndOf(*list.front());
    const rxyzcoord_record s2 = plainturning::StartOf(*list.back());
    const rxyzcoord_record e2 = plainturning::EndOf(*list.back());
    return std::fabs(s1.x - e1.x) < kTol && std::fabs(s2.y - e2.y) < kTol;
}

// The unit direction in which a member arrives at its end point.
bool ArrivingDirection(const CTavEntity& member, double& ux, double& uy)
{
    const rxyzcoord_record s = plainturning::StartOf(member), e = plainturning::EndOf(member);
    double dx = e.x - s.x, dy = e.y - s.y;
    if (member.GetType() == ENTITY_ARC) {
        // Only the line the tangent lies on matters to the caller.
        const auto& arc = static_cast<const CTavArc&>(member).GetArcData();
        dx = -(e.y - arc.cy);
        dy = e.x - arc.cx;
    }
    const double n = std::hypot(dx, dy);
    if (n < kTol)
        return false;
    ux = dx / n;
    uy = dy / n;
    return true;
}

// Whether the profile turns a corner into its line to the blank at its end:
// the line has a length and leaves the last member at an angle. Along the
// member the pass's retract feeds up that line anyway.
bool TurnsIntoLineToBlank(const CContour& profile, const rxyzcoord_record& to)
{
    const auto& list = profile.GetMemberList().Entities();
    if (list.empty())
        return false;
    const rxyzcoord_record e = plainturning::EndOf(*list.back());
    const double lx = to.x - e.x, ly = to.y - e.y;
    const double length = std::hypot(lx, ly);
    double ux = 0.0, uy = 0.0;
    if (length < kTol || !ArrivingDirection(*list.back(), ux, uy))
        return false;
    return std::fabs(ux * ly - uy * lx) / length > 1e-03;
}

// Where the line from `from` to the stock first meets it at the corner of a
// step an earlier operation left (its allowance beside the area's end), the
// stock's wall can go on along the same line up to the bar beyond: the line
// reaches the top of that wall. Cut short at the step, the pass would turn
// no corner the nose offset does not swallow.
rxyzcoord_record AlongCollinearWall(const CContour& stock, const rxyzcoord_record& from,
                                    rxyzcoord_record hit)
{
    const double length = std::hypot(hit.x - from.x, hit.y - from.y);
    if (length < kTol)
        return hit;
    const double ux = (hit.x - from.x) / length, uy = (hit.y - from.y) / length;
    auto onLine = [&](const rxyzcoord_record& q) {
        return std::fabs(ux * (q.y - from.y) - uy * (q.x - from.x)) < kTol;
    };
    const auto& members = stock.GetMemberList().Entities();
    for (std::size_t step = 0; step < members.size(); ++step) {
        bool moved = false;
        for (const auto& member : members) {
            if (member->GetType() != ENTITY_LINE)
                continue;
            const rxyzcoord_record a = plainturning::StartOf(*member), b = plainturning::EndOf(*member);
            if (!onLine(a) || !onLine(b))
                continue;
            for (const auto& [near, far] : {std::pair{a, b}, std::pair{b, a}}) {
                if (plainturning::SameXY(near, hit) && ux * (far.x - hit.x) + uy * (far.y - hit.y) > kTol) {
                    hit = far;
                    moved = true;
                }
            }
        }
        if (!moved)
            break;
    }
    return hit;
}

// Where segments a0-a1 and b0-b1 cross: the parameter along a, or -1.
double Crossing(const rxyzcoord_record& a0, const rxyzcoord_record& a1, const rxyzcoord_record& b0,
                const rxyzcoord_record& b1)
{
    const double rx = a1.x - a0.x, ry = a1.y - a0.y, sx = b1.x - b0.x, sy = b1.y - b0.y;
    const double den = rx * sy - ry * sx;
    const double ra = std::hypot(rx, ry), sb = std::hypot(sx, sy);
    if (ra < kTol || sb < kTol || std::fabs(den) < 1e-9 * ra * sb)
        return -1.0;
    const double t = ((b0.x - a0.x) * sy - (b0.y - a0.y) * sx) / den;
    const double u = ((b0.x - a0.x) * ry - (b0.y - a0.y) * rx) / den;
    const double et = kTol / ra, eu = kTol / sb;
    if (t < -et || t > 1.0 + et || u < -eu || u > 1.0 + eu)
        return -1.0;
    return std::clamp(t, 0.0, 1.0);
}

// The members of the closed path (frame) that climb the line closing the
// area's end: those after its last line on the line the open path ends on.
// Empty when the open path does not end on a line the closed one shares.
CContour ClimbBeyond(const CContour& closed, const CContour& open)
{
    CContour climb;
    const auto& tail = open.GetMemberList().Entities();
    if (tail.empty() || tail.back()->GetType() != ENTITY_LINE)
        return climb;
    const rxyzcoord_record a = plainturning::StartOf(*tail.back()), b = plainturning::EndOf(*tail.back());
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < kTol)
        return climb;
    auto onLine = [&](const rxyzcoord_record& q) {
        return std::fabs((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / length < 1e-4;
    };
    const auto& members = closed.GetMemberList().Entities();
    auto it = members.end();
    while (it != members.begin()) {
        --it;
        const CTavEntity& m = **it;
        if (m.GetType() == ENTITY_LINE && onLine(plainturning::StartOf(m)) && onLine(plainturning::EndOf(m))) {
            for (++it; it != members.end(); ++it)
                climb.GetMemberList().Entities().push_back((*it)->Clone());
            climb.SetOrientationCode(closed.GetOrientationCode());
            return climb;
        }
    }
    // An edge that leans forward over that line (a neutral holder's) cannot
    // climb it: the prevention has the closed path leave the open one
    // before its end, along the edge's line up to the top of the stock
    // beyond. Fed straight out from the open path's end instead, the edge
    // swept through the stock the join keeps. The climb is the closed path
    // from where it leaves the open one.
    auto onOpen = [&](const rxyzcoord_record& q) {
        for (const auto& member : tail) {
            if (member->GetType() != ENTITY_LINE) {
                if (member->IsPointOn(q) != 0)
                    return true;
                continue;
            }
            const rxyzcoord_record s = plainturning::StartOf(*member), e = plainturning::EndOf(*member);
            const double dx = e.x - s.x, dy = e.y - s.y, len2 = dx * dx + dy * dy;
            const double t = len2 > 0.0 ? std::clamp(((q.x - s.x) * dx + (q.y - s.y) * dy) / len2, 0.0, 1.0) : 0.0;
            if (std::hypot(s.x + t * dx - q.x, s.y + t * dy - q.y) < 1e-4)
                return true;
        }
        return false;
    };
    it = members.end();
    while (it != members.begin()) {
        --it;
        if (!onOpen(plainturning::StartOf(**it)))
            continue;
        // A member the two paths share leaves nothing to climb.
        if (onOpen(plainturning::EndOf(**it)))
            return climb;
        for (; it != members.end(); ++it)
            climb.GetMemberList().Entities().push_back((*it)->Clone());
        climb.SetOrientationCode(closed.GetOrientationCode());
        return climb;
    }
    return climb;
}

// The profile the passes follow where they climb the line closing the
// area's end (both in the frame): the closed profile, entered from the blank
// as the extended one is.
CContour ReachedByClimb(const CContour& extended, const CContour& closed)
{
    CContour reached(closed);
    rxyzcoord_record from, to;
    if (extended.GetStartPoint(from) != 0 && reached.GetStartPoint(to) != 0 &&
        std::hypot(to.x - from.x, to.y - from.y) > kTol)
        reached.GetMemberList().Entities().push_front(std::make_unique<CTavLine>(from, to));
    reached.SetOrientationCode(extended.GetOrientationCode());
    return reached;
}

// How deep a nose of the radius reaches into the raw material the blank
// bounds while its centre runs from a to b (drawing frame), sampled along
// the way at an eighth of the radius.
double NoseDepthAlong(const TurningWork& work, const CContour& blank, const rxyzcoord_record& a,
                      const rxyzcoord_record& b, double radius)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(8.0 * length / std::max(radius, 1e-3))));
    double deepest = -radius;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const rxyzcoord_record c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0};
        if (work.InRawMaterial(blank, c))
            return radius;
        double nearest = std::numeric_limits<double>::max();
        for (const auto& member : blank.GetMemberList().Entities())
            nearest = std::min(nearest, member->DistanceTo(c));
        deepest = std::max(deepest, radius - nearest);
    }
    return deepest;
}

// The end of the profile (drawing frame: 1 its start, 2 its end) where the
// passes end. In the operation's frame they run from its start to its end,
// and the frame turns some profiles round (a neutral holder turned away
// from the chuck).
int PassesEnd(const CContour& drawn, int code)
{
    CContour framed(drawn);
    framed.SetOrientationCode(code);
    framed.ApplyOrientation(1);
    rxyzcoord_record last, first, end;
    if (framed.GetEndPoint(last) == 0 || drawn.GetStartPoint(first) == 0 || drawn.GetEndPoint(end) == 0)
        return 2;
    OrientPoint(code, 2, last);
    const bool atStart = std::hypot(last.x - first.x, last.y - first.y) < kTol &&
                         std::hypot(last.x - end.x, last.y - end.y) > kTol;
    return atStart ? 1 : 2;
}

// The same at the profile's start (end 1) or end (2): whether the line to
// the blank there leaves the profile at an angle.
bool TurnsIntoLine(const CContour& profile, int end, const rxyzcoord_record& to)
{
    if (end == 2)
        return TurnsIntoLineToBlank(profile, to);
    CContour backwards(profile);
    backwards.Reverse();
    return TurnsIntoLineToBlank(backwards, to);
}

// Whether the line from a to b (drawing frame) runs along the part's own
// surface over a length: a member of the part lies on it. A recess picked
// from its rim joins the bar along the surface beside it.
bool RunsAlongThePart(const CContour& part, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < kTol)
        return false;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    auto across = [&](const rxyzcoord_record& q) { return std::fabs(ux * (q.y - a.y) - uy * (q.x - a.x)); };
    auto along = [&](const rxyzcoord_record& q) { return ux * (q.x - a.x) + uy * (q.y - a.y); };
    for (const auto& member : part.GetMemberList().Entities()) {
        if (member->GetType() != ENTITY_LINE)
            continue;
        const rxyzcoord_record s = plainturning::StartOf(*member), e = plainturning::EndOf(*member);
        if (across(s) > kTol || across(e) > kTol)
            continue;
        const double lo = std::max(0.0, std::min(along(s), along(e)));
        const double hi = std::min(length, std::max(along(s), along(e)));
        if (hi - lo > kTol)
            return true;
    }
    return false;
}

// Whether the line from a to b (drawing frame) runs along the part's
// surface the allowance off it, on either side: over a collar's top the
// roughing keeps its allowance on.
bool RunsAlongTheAllowance(const CContour& part, const rxyzcoord_record& a, const rxyzcoord_record& b,
                           double allowance)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < kTol || !(allowance > 0.0))
        return false;
    const double nx = -(b.y - a.y) / length * allowance, ny = (b.x - a.x) / length * allowance;
    for (double side : {1.0, -1.0}) {
        const rxyzcoord_record sa{a.x + side * nx, a.y + side * ny, 0.0};
        const rxyzcoord_record sb{b.x + side * nx, b.y + side * ny, 0.0};
        if (RunsAlongThePart(part, sa, sb))
            return true;
    }
    return false;
}

// The members of the profile from the first to the last that the keep
// test holds, into out; 1 when that leaves any out. A member between them
// is kept whatever the test says: where an earlier operation left exactly
// the allowance, the profile's wall runs along the stock's own wall and
// reads as outside it, and a profile with that wall left out closed the
// gap with its offset round the corner below, taking the nose through the
// part. Only the ends in the air are cut off.
int KeepSpanInStock(const CContour& profile, const std::function<bool(const CTavEntity&)>& keep, CContour& out)
{
    const auto& members = profile.GetMemberList().Entities();
    std::vector<bool> kept;
    for (const auto& member : members)
        kept.push_back(keep(*member));
    const auto first = std::find(kept.begin(), kept.end(), true);
    const auto last = std::find(kept.rbegin(), kept.rend(), true);
    out.RemoveAllMembers();
    out.SetOrientationCode(profile.GetOrientationCode());
    if (first == kept.end())
        return members.empty() ? 0 : 1;
    const std::size_t from = static_cast<std::size_t>(first - kept.begin());
    const std::size_t to = kept.size() - 1 - static_cast<std::size_t>(last - kept.rbegin());
    std::size_t k = 0;
    for (const auto& member : members) {
        if (k >= from && k <= to)
            out.AppendEntity(member->Clone());
        ++k;
    }
    return from > 0 || to + 1 < kept.size() ? 1 : 0;
}

// Arcs always count as in the stock: only a line can lie wholly in the air.
bool MidpointInStock(const TurningWork& work, const CContour& blank, const CTavEntity& member)
{
    rxyzcoord_record mid;
    if (member.GetMidPoint(mid) == 0)
        mid = plainturning::StartOf(member);
    return member.GetType() != ENTITY_LINE || work.InRawMaterial(blank, mid);
}

// Cuts an end line of the profile (drawing frame) that starts, or ends,
// outside the raw material where it crosses the blank; true when it did.
// A recess's wall moved off the part by the allowance rises past the
// bar's surface at the rim: its end stood above the blank, and no line
// along the axis or the radius from there met it.
bool TrimEndLineToStock(const TurningWork& work, CContour& profile, const CContour& blank, bool atStart)
{
    auto& members = profile.GetMemberList().Entities();
    if (members.empty())
        return false;
    CTavEntity& line = atStart ? *members.front() : *members.back();
    if (line.GetType() != ENTITY_LINE)
        return false;
    const rxyzcoord_record a = plainturning::StartOf(line), b = plainturning::EndOf(line);
    const rxyzcoord_record outer = atStart ? a : b, inner = atStart ? b : a;
    if (work.InRawMaterial(blank, outer))
        return false;
    bool found = false;
    rxyzcoord_record nearest = outer;
    double best = std::numeric_limits<double>::max();
    for (const auto& member : blank.GetMemberList().Entities()) {
        rxyzcoord_record hits[2];
        const int n = SegmentMeetsMember(*member, outer, inner, hits);
        for (int i = 0; i < n; ++i) {
            const double d = std::hypot(hits[i].x - outer.x, hits[i].y - outer.y);
            if (d < best) {
                best = d;
                nearest = hits[i];
                found = true;
            }
        }
    }
    if (!found || best < kTol || std::hypot(inner.x - nearest.x, inner.y - nearest.y) < kTol)
        return false;
    auto& cut = static_cast<CTavLine&>(line);
    if (atStart)
        cut.SetStartPoint(nearest.x, nearest.y, 0.0);
    else
        cut.SetEndPoint(nearest.x, nearest.y, 0.0);
    return true;
}

// The profile (drawing frame) where it lies in the raw material, judged by
// its lines' midpoints, its end lines cut at the blank, into out; 0 when it
// keeps every member whole.
int ClipProfileEndsToStock(const TurningWork& work, const CContour& profile, const CContour& blank, CContour& out)
{
    int clipped = KeepSpanInStock(
        profile, [&](const CTavEntity& member) { return MidpointInStock(work, blank, member); }, out);
    if (TrimEndLineToStock(work, out, blank, true))
        clipped = 1;
    if (TrimEndLineToStock(work, out, blank, false))
        clipped = 1;
    return clipped;
}

// The nose path (drawing frame) where it meets the raw material, into out;
// 0 when it keeps every member. The lines are judged as the profile's
// clipping judges them, by their midpoints, and a line whose reference
// point runs outside the stock still stays where the nose reaches it: over
// the thin layer an earlier operation left, a reference point below the
// nose's centre (a neutral holder's) runs a chamfer's or a leaning wall's
// path in the air while the nose takes the layer beneath. Left out, the
// passes skipped that layer and the stock handed on claimed it cut.
int ClipNosePathToStock(const TurningWork& work, const CContour& path, const CContour& blank,
                        const rxyzcoord_record& shift, double radius, CContour& out)
{
    const double reach = std::max(GetGeometryTolerance(), 5e-4);
    return KeepSpanInStock(
        path,
        [&](const CTavEntity& member) {
            if (MidpointInStock(work, blank, member))
                return true;
            if (!(radius > 0.0))
                return false;
            const rxyzcoord_record a = plainturning::StartOf(member), b = plainturning::EndOf(member);
            return NoseDepthAlong(work, blank, {a.x - shift.x, a.y - shift.y, 0.0},
                                  {b.x - shift.x, b.y - shift.y, 0.0}, radius) > reach;
        },
        out);
}

// Inside the part's material: a ray from p away from the axis crosses the
// part's outline an odd number of times (the outline may be open along the
// axis).
bool InPart(const std::vector<turning_ops::Chord>& part, const rxyzcoord_record& p)
{
    bool inside = false;
    for (const auto& [a, b] : part)
        if ((a.x > p.x) != (b.x > p.x) && a.y + (p.x - a.x) * (b.y - a.y) / (b.x - a.x) > p.y)
            inside = !inside;
    return inside;
}

// The ids that mark a profile's lines to the blank through a rework.
constexpr int kStartLineToBlank = -20001;
constexpr int kEndLineToBlank = -20002;

// Whether the member is a line lying along the segment from a to b.
bool PieceOfLine(const CTavEntity& member, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (member.GetType() != ENTITY_LINE || length < kTol)
        return false;
    auto off = [&](const rxyzcoord_record& q) {
        return std::fabs((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / length;
    };
    return off(plainturning::StartOf(member)) < kTol && off(plainturning::EndOf(member)) < kTol;
}

// Whether the line from the profile's end at `end` out to `blank` runs
// back along the profile's end member there (a line lying on it).
bool DoublesBack(const rxyzcoord_record& blank, const rxyzcoord_record& end, const CTavEntity& member)
{
    if (member.GetType() != ENTITY_LINE || std::hypot(blank.x - end.x, blank.y - end.y) < kTol)
        return false;
    const rxyzcoord_record a = plainturning::StartOf(member), b = plainturning::EndOf(member);
    const rxyzcoord_record other = plainturning::SameXY(a, end) ? b : a;
    if (!PieceOfLine(member, end, blank) && !PieceOfLine(member, blank, end))
        return false;
    return (blank.x - end.x) * (other.x - end.x) + (blank.y - end.y) * (other.y - end.y) > 0.0;
}

// A profile's line to the blank as it lay before a rework, by the id that
// marks it.
struct LineToBlank {
    int id;
    rxyzcoord_record a, b;
};

std::vector<LineToBlank> LinesToBlank(const CContour& closed)
{
    std::vector<LineToBlank> lines;
    for (const auto& member : closed.GetMemberList().Entities())
        if (member->GetId() == kStartLineToBlank || member->GetId() == kEndLineToBlank)
            lines.push_back({member->GetId(), plainturning::StartOf(*member), plainturning::EndOf(*member)});
    return lines;
}

// Takes out what is left of each line to the blank on its own line after a
// rework; a line the rework turned (it now runs from the blank onto the
// profile at the edge's angle) stays, unmarked. Whether the rework cut a
// line short or turned it; seen: how many of the lines are still there.
bool DropWhatIsLeftOfTheLinesToBlank(CContour& closed, const std::vector<LineToBlank>& lines, std::size_t& seen)
{
    auto& members = closed.GetMemberList().Entities();
    bool changed = false;
    seen = 0;
    for (auto it = members.begin(); it != members.end();) {
        const int id = (*it)->GetId();
        const auto line =
            std::find_if(lines.begin(), lines.end(), [id](const LineToBlank& l) { return l.id == id; });
        if (line == lines.end()) {
            ++it;
            continue;
        }
        ++seen;
        if (!PieceOfLine(**it, line->a, line->b)) {
            changed = true;
            (*it)->SetId(0);
            ++it;
            continue;
        }
        if (!plainturning::SameXY(plainturning::StartOf(**it), line->a) ||
            !plainturning::SameXY(plainturning::EndOf(**it), line->b))
            changed = true;
        it = members.erase(it);
    }
    return changed;
}

// Puts a value back when the run ends, whichever way it ends.
struct RestoreInt {
    std::int32_t& target;
    std::int32_t value;
    ~RestoreInt() { target = value; }
};

}  // namespace detail_MultipassToolpath

int CMachMultipass::GenerateToolpath(CToolpathContext& context)
{
    GenerationMessagesScope messages(*this, context.messages);
    if (GetValidationState() == 0) {
        if (context.mode == 3 || context.mode == 4) {
            if (GetLastGenerationMode() == 4)
                return KeepToolpath(context);
            SetLastGenerationMode(4);
        } else if (context.mode == 5) {
            if ((m_nNoseRadiusCompensation == 2 || GetLastGenerationMode() == 5) &&
                !GetMainList().IsEmpty())
                return KeepToolpath(context);
            SetLastGenerationMode(5);
        }
    } else {
        SetLastGenerationMode(context.mode == 5 ? 5 : 4);
    }
    m_pWork = std::make_unique<TurningWork>(*this);
    m_AllowanceFallbackWarning.clear();
    m_bApproachCut = false;
    m_bWayInAlongThePart = false;
    m_AlongPartWarning.clear();
    m_WayInLevels.clear();
    m_LevelsOffThePass.clear();
    m_dLeftBeyond = 0.0;
    // The compensation side, the joins and the plunge motion come back on
    // every exit.
    detail_MultipassToolpath::RestoreInt compensation{m_nNoseRadiusCompensation,
                                                      m_nNoseRadiusCompensation};
    // The run may take the area along the axis where its join along the
    // radius leaves stock an edge cannot reach.
    detail_MultipassToolpath::RestoreInt startJoin{m_nStartJoin, m_nStartJoin};
    detail_MultipassToolpath::RestoreInt endJoin{m_nEndJoin, m_nEndJoin};
    return RunGeneration(context);
}

int CMachMultipass::AdjustEndsForToolAngles(CContour& profile)
{
    std::unique_ptr<ContourPointStack> trailing;
    if (m_nTrailingEdgeGougeCheck == 1 && TrailingEdgeReworkable())
        trailing = ReworkTrailingEdge(profile, TrailingEdgeReworkAngle());
    if (ReportUnfollowableStart(profile, trailing.get()) == 0)
        return 0;
    if (m_nCuttingEdgeGougeCheck == 1 && m_dCuttingEdgeAngle > 1e-05 &&
        m_dCuttingEdgeAngle < 180.0 + 1e-05)
        profile.AdjustEndForToolAngle(CuttingEdgeReworkAngle());
    return 1;
}

int CMachMultipass::ReworkStartUpToEndLine(CContour& profile, const rxyzcoord_record& p1,
                                           const rxyzcoord_record& p2)
{
    // A trailing edge's line from the start that meets nothing further on
    // the part leaves the profile as drawn: the insert then came down a
    // collar's wall it starts from, that edge deep in the collar. Beyond
    // the part's end the area closes along its line to the blank, which
    // that line does meet: the insert leaves the wall along it.
    if (m_nTrailingEdgeGougeCheck != 1 || !TrailingEdgeReworkable() || profile.GetMemberCount() == 0)
        return 0;
    const int code = profile.GetOrientationCode();
    CContour closed(profile);
    closed.SetOrientationCode(code);
    closed.ApplyOrientation(1);
    // The frame's end is the drawing's start where the frame mirrors the
    // profile.
    rxyzcoord_record end, drawnEnd;
    closed.GetEndPoint(end);
    profile.GetEndPoint(drawnEnd);
    rxyzcoord_record back = end;
    OrientPoint(code, 2, back);
    const int which = plainturning::SameXY(back, drawnEnd) ? 2 : 1;
    rxyzcoord_record to = which == 2 ? p2 : p1;
    OrientPoint(code, 1, to);
    const double length = std::hypot(to.x - end.x, to.y - end.y);
    if (length < detail_MultipassToolpath::kTol)
        return 0;
    closed.AppendLineFromPoints(end, to);
    closed.AdjustStartForToolAngle(TrailingEdgeReworkAngle());
    auto& members = closed.GetMemberList().Entities();
    if (members.size() < 2 || members.back()->GetType() != ENTITY_LINE)
        return 0;
    // What is left of the line to the blank goes: the profile ends where
    // the trailing edge's line comes down on it.
    const rxyzcoord_record a = plainturning::StartOf(*members.back());
    const rxyzcoord_record b = plainturning::EndOf(*members.back());
    const bool onLine = plainturning::SameXY(b, to) &&
                        std::fabs((to.x - end.x) * (a.y - end.y) - (to.y - end.y) * (a.x - end.x)) / length <
                            detail_MultipassToolpath::kTol;
    if (!onLine || plainturning::SameXY(a, end))
        return 0;
    members.pop_back();
    closed.ApplyOrientation(2);
    profile.Copy(closed);
    profile.SetOrientationCode(code);
    return which;
}

int CMachMultipass::ReworkStartDownItsJoin(CContour& profile, int source, const rxyzcoord_record& p1,
                                           const rxyzcoord_record& p2)
{
    namespace d = detail_MultipassToolpath;
    // The passes come in along the axis, but where the join keeps stock
    // beside the area they cannot come through it: the insert comes down
    // the join into the area, and an edge trailing at a shallow angle
    // (a 91° holder's, 9° off the axis) then lay across the kept stock
    // while it went down, 4.97 mm deep near its far side. Contour turning
    // comes down from the join's top along that edge's line instead and
    // says what it leaves; so does this.
    const int end = AxialApproachEnd();
    const int code = profile.GetOrientationCode();
    if (end == 0 || FacesAlongThePart() || m_nToolSide != 1 || JoinAtDrawnEnd(end, code) != 1 ||
        m_nTrailingEdgeGougeCheck != 1 || !TrailingEdgeReworkable())
        return 1;
    CContour closed(profile);
    auto& members = closed.GetMemberList().Entities();
    rxyzcoord_record s, e;
    if (members.empty() || closed.GetStartPoint(s) == 0 || closed.GetEndPoint(e) == 0)
        return 1;
    // A join through the part, or a way in along the axis through it (a
    // recess's floor), is refused where the joins are weighed.
    rxyzcoord_record along;
    if (JoinEntersThePart(end == 1 ? s : e, end == 1 ? p1 : p2, false) ||
        (ApproachEnd(source, along) == end && JoinEntersThePart(end == 1 ? s : e, along, false)))
        return 1;
    // Both lines to the blank close the area: the edge's line from the
    // join's top comes down on the far one where it passes over the whole
    // floor.
    if (std::hypot(s.x - p1.x, s.y - p1.y) > d::kTol && !d::DoublesBack(p1, s, *members.front())) {
        members.push_front(std::make_unique<CTavLine>(p1, s));
        members.front()->SetId(d::kStartLineToBlank);
    }
    if (std::hypot(p2.x - e.x, p2.y - e.y) > d::kTol && !d::DoublesBack(p2, e, *members.back())) {
        members.push_back(std::make_unique<CTavLine>(e, p2));
        members.back()->SetId(d::kEndLineToBlank);
    }
    closed.SetOrientationCode(code);
    closed.ApplyOrientation(1);
    if (JoinShadowingItsFoot(closed, false) == 0)
        return 1;
    // The bar standing out beyond the part's end is the passes' own way in
    // along the axis: they cut it down in levels as they come.
    const bool barOnly = JoinAlongTheAxisTakesOnlyTheBar(source, end);
    JoinAtDrawnEnd(end, code) = 1;
    if (barOnly)
        return 1;
    const std::vector<d::LineToBlank> lines = d::LinesToBlank(closed);
    std::unique_ptr<ContourPointStack> trailing =
        ReworkTrailingEdge(closed, TrailingEdgeReworkAngle());
    if (ReportUnfollowableStart(closed, trailing.get()) == 0)
        return 0;
    // What is left of a line to the blank on its own line goes: the
    // profile then starts where the edge's line leaves the join (or ends
    // where it comes down on the far one), and its line to the blank runs
    // on along the same line from there.
    std::size_t seen = 0;
    const bool changed = d::DropWhatIsLeftOfTheLinesToBlank(closed, lines, seen);
    if (!changed || members.empty())
        return 1;
    // Come down from the join's top, the nose's offset of the slanted line
    // dips below that top on its way in: the passes lead in level with it
    // for a nose's length over the kept stock, which they then only touch.
    rxyzcoord_record frameTop = end == 1 ? p1 : p2;
    OrientPoint(code, 1, frameTop);
    const auto startLine = std::find_if(lines.begin(), lines.end(),
                                        [&](const d::LineToBlank& l) { return plainturning::SameXY(l.a, frameTop); });
    if (startLine != lines.end() && m_dNoseRadius > 0.0 &&
        plainturning::SameXY(plainturning::StartOf(*members.front()), startLine->a) &&
        std::fabs(plainturning::EndOf(*members.front()).y - startLine->a.y) > d::kTol) {
        const rxyzcoord_record from{startLine->a.x + m_dNoseRadius, startLine->a.y, 0.0};
        members.push_front(std::make_unique<CTavLine>(from, startLine->a));
    }
    closed.ApplyOrientation(2);
    profile.Copy(closed);
    profile.SetOrientationCode(code);
    return 2;
}

void CMachMultipass::JoinAlongTheAxisBeyondTheEndFace()
{
    namespace d = detail_MultipassToolpath;
    // Joined along the radius from the axis (or from a chamfer's foot), the
    // line to the blank runs back up the part's end face: the roughing
    // profile, held back off that face by its allowance, then started over
    // the part, kept the bar standing out beyond the face and the stock
    // over a stub there (its trailing edge came down from the join's top,
    // if at all), and the finishing pass took them at the finishing feed,
    // up to the stub's whole height. Contour turning takes that bar along
    // the axis; so do both profiles here, and their passes come in that way.
    const int end = AxialApproachEnd();
    const int code = m_FinishProfile.GetOrientationCode();
    if (end == 0 || FacesAlongThePart() || m_nToolSide != 1 || JoinAtDrawnEnd(end, code) != 1 ||
        m_nTrailingEdgeGougeCheck != 1 || !TrailingEdgeReworkable() || m_FinishProfile.GetMemberCount() == 0)
        return;
    const CContour framed(m_FinishProfile);
    m_FinishProfile.ApplyOrientation(2);
    rxyzcoord_record at, top;
    if (end == 1)
        m_FinishProfile.GetStartPoint(at);
    else
        m_FinishProfile.GetEndPoint(at);
    const auto& members = m_FinishProfile.GetMemberList().Entities();
    if (Work().FindLineToBlank(end, top, TurningWork::SOURCE_FINISH) != 0 &&
        d::DoublesBack(top, at, end == 1 ? *members.front() : *members.back())) {
        CContour closed(m_FinishProfile);
        if (end == 1)
            closed.GetMemberList().Entities().push_front(std::make_unique<CTavLine>(top, at));
        else
            closed.AppendLineFromPoints(at, top);
        closed.SetOrientationCode(code);
        closed.ApplyOrientation(1);
        // Left along the axis when that line crosses only the bar.
        if (JoinShadowingItsFoot(closed, false) != 0)
            JoinAlongTheAxisTakesOnlyTheBar(TurningWork::SOURCE_FINISH, end);
    }
    m_FinishProfile.Copy(framed);
    m_FinishProfile.SetOrientationCode(code);
}

void CMachMultipass::MeetTheBlankAtAnEndOnItsSurface(const CContour& profile, rxyzcoord_record& p2) const
{
    // Closed along that line, the area folded back onto itself: the edge's
    // rework at that end took the whole profile away but its start, the
    // finishing pass left the stub's shoulder to the roughing's allowance
    // and its fillet uncut, and the warning said 11 mm were left there.
    rxyzcoord_record first, last;
    if (profile.GetStartPoint(first) != 0 && profile.GetEndPoint(last) != 0 &&
        turning_geometry::RunsBackAlongTheBlank(m_BlankSection, profile.GetOrientationCode(), last, p2, first))
        p2 = last;
}

int CMachMultipass::AdjustWithLinesToBlank(CContour& profile, const rxyzcoord_record& p1,
                                           const rxyzcoord_record& p2)
{
    namespace d = detail_MultipassToolpath;
    const int code = profile.GetOrientationCode();
    CContour closed(profile);
    rxyzcoord_record s, e;
    if (closed.GetStartPoint(s) == 0 || closed.GetEndPoint(e) == 0)
        return 1;
    auto& members = closed.GetMemberList().Entities();
    if (members.empty())
        return 1;
    // A line to the blank along the radius from an end on the axis runs
    // back up the face the profile starts with: it closes nothing, and a
    // rework with it took the face away and left only the bar's surface.
    const bool startDoublesBack = d::DoublesBack(p1, s, *members.front());
    const bool endDoublesBack = d::DoublesBack(p2, e, *members.back());
    if (std::hypot(s.x - p1.x, s.y - p1.y) > d::kTol && !startDoublesBack) {
        members.push_front(std::make_unique<CTavLine>(p1, s));
        members.front()->SetId(d::kStartLineToBlank);
    }
    if (std::hypot(p2.x - e.x, p2.y - e.y) > d::kTol && !endDoublesBack) {
        members.push_back(std::make_unique<CTavLine>(e, p2));
        members.back()->SetId(d::kEndLineToBlank);
    }
    closed.SetOrientationCode(code);
    closed.ApplyOrientation(1);
    // As contour turning does: where an edge cannot come down beside the
    // stock a join along the radius keeps, the area takes the bar beyond
    // the part's end along the axis, or the rework ran from the join's top
    // straight to where the edge's line first met the profile and left all
    // before it uncut.
    for (bool atEnd : {false, true}) {
        const int end = JoinShadowingItsFoot(closed, atEnd);
        if (end == 0)
            continue;
        const int source = &profile == &m_FinishProfile ? TurningWork::SOURCE_FINISH : TurningWork::SOURCE_MACHINING;
        // The finishing profile, still in the frame while roughing is set
        // up, is joined the same way.
        if (JoinAlongTheAxisTakesOnlyTheBar(source, end) &&
            (source == TurningWork::SOURCE_FINISH || !FinishingJoinsEnterThePart(false))) {
            rxyzcoord_record q1, q2;
            if (Work().FindLineToBlank(1, q1, source) != 0 && Work().FindLineToBlank(2, q2, source) != 0)
                return AdjustWithLinesToBlank(profile, q1, q2);
        }
        JoinAtDrawnEnd(end, code) = 1;
    }
    const std::vector<d::LineToBlank> lines = d::LinesToBlank(closed);
    if (lines.empty())
        return 1;
    if (AdjustEndsForToolAngles(closed) == 0)
        return 0;
    // What is left of a line to the blank goes again: the profile then ends
    // where the edge's line met it, and finds its line to the blank along
    // the same line. A line the rework turned (it now runs from the blank
    // onto the profile at the edge's angle) stays part of the profile.
    std::size_t seen = 0;
    bool changed = d::DropWhatIsLeftOfTheLinesToBlank(closed, lines, seen);
    if (seen < lines.size())
        changed = true;
    if (!changed || members.empty())
        return 1;
    closed.ApplyOrientation(2);
    profile.Copy(closed);
    profile.SetOrientationCode(code);
    return 1;
}

int CMachMultipass::PrepareRoughingProfile(CContour& section, CContour& unextended, CContour& closed)
{
    namespace d = detail_MultipassToolpath;
    TurningWork& work = Work();
    const int code = m_nOrientationCode;
    const double z = m_dFinishAllowanceZ, x = m_dFinishAllowanceX;
    if (std::fabs(z - x) < 1e-05) {
        OffsetContourEntities(m_MachiningProfile, z, CContour::SIDE_RIGHT);
    } else if (d::IsMonotonic(m_MachiningProfile)) {
        if (code >= 105 && code <= 108)
            TranslateContourEntities(m_MachiningProfile, x, z);
        else
            TranslateContourEntities(m_MachiningProfile, z, x);
    } else {
        // A recess's walls would come nearer the part than the allowance
        // when moved. Grown by the smaller allowance all round, the profile
        // is lifted off the part by the difference when the larger one is
        // the frame's second axis's, else drawn out along the first axis:
        // either way every face keeps its own allowance, as a shift leaves
        // it over a profile that does not turn back. The passes still count
        // the stock above the larger allowance, as they do after a shift.
        const bool facing = code >= 105 && code <= 108;
        const double lifted = facing ? z : x;
        const double drawnOut = facing ? x : z;
        if (lifted > drawnOut) {
            OffsetContourEntities(m_MachiningProfile, drawnOut, CContour::SIDE_RIGHT);
            TranslateContourEntities(m_MachiningProfile, 0.0, lifted - drawnOut);
        } else {
            // A chain the stretch cannot take keeps the larger one all round.
            const CContour drawn(m_MachiningProfile);
            OffsetContourEntities(m_MachiningProfile, lifted, CContour::SIDE_RIGHT);
            if (StretchContourAlongFirstAxis(m_MachiningProfile, drawnOut - lifted, CContour::SIDE_RIGHT) == 0) {
                m_MachiningProfile.Copy(drawn);
                OffsetContourEntities(m_MachiningProfile, LargerAllowance(), CContour::SIDE_RIGHT);
                NoteAllowanceFallback();
            }
        }
    }
    if (z > 0.0 || x > 0.0) {
        m_MachiningProfile.ApplyOrientation(2);
        CContour clipped;
        rxyzcoord_record start{0.0, 0.0, 0.0};
        m_MachiningProfile.GetStartPoint(start);
        if (d::ClipProfileEndsToStock(work, m_MachiningProfile, m_BlankSection, clipped) != 0) {
            m_MachiningProfile.Copy(clipped);
            m_MachiningProfile.SetOrientationCode(code);
            // An earlier operation left no more than the allowance all
            // along: the allowance profile lies on the stock or above it.
            if (m_MachiningProfile.GetMemberCount() == 0) {
                ReportNoStockBeyondAllowance(start);
                return 0;
            }
        }
        m_MachiningProfile.ApplyOrientation(1);
        // Joined along a collar's top from its corner, the passes keep the
        // allowance off that top as they do off the area. Facing along the
        // part joined along the radius from the axis has its line to the
        // blank run back up the face itself: no wall to keep off there, and
        // cutting back to it took the whole face away.
        if (!FacesAlongThePart())
            KeepAllowanceOnJoinWalls(m_FinishProfile, AxialApproachEnd());
    }
    if (AdjustEndsForToolAngles(m_MachiningProfile) == 0)
        return 0;
    m_MachiningProfile.ApplyOrientation(2);
    rxyzcoord_record p1, p2, first, last;
    bool found1 = false, found2 = false;
    auto findLinesToBlank = [&] {
        found1 = work.FindLineToBlank(1, p1, TurningWork::SOURCE_MACHINING) != 0;
        found2 = work.FindLineToBlank(2, p2, TurningWork::SOURCE_MACHINING) != 0;
        if (found2)
            MeetTheBlankAtAnEndOnItsSurface(m_MachiningProfile, p2);
        return found1 && found2;
    };
    bool found = findLinesToBlank();
    // A wall or chamfer reaching the bar's surface is offset by the
    // allowance past it, and no line from there meets the blank: its end
    // line is cut back to where it leaves the stock.
    if (!found && FacesAlongThePart()) {
        const bool trimmed = d::TrimEndLineToStock(work, m_MachiningProfile, m_BlankSection, true);
        if (d::TrimEndLineToStock(work, m_MachiningProfile, m_BlankSection, false) || trimmed)
            found = findLinesToBlank();
    }
    if (found && FacesAlongThePart()) {
        if (AdjustWithLinesToBlank(m_MachiningProfile, p1, p2) == 0)
            return 0;
        found = findLinesToBlank();
    }
    if (found && !FacesAlongThePart()) {
        const int joined = ReworkStartDownItsJoin(m_MachiningProfile, TurningWork::SOURCE_MACHINING, p1, p2);
        if (joined == 0)
            return 0;
        if (joined == 2)
            found = findLinesToBlank();
    }
    // Facing along the part took both lines to the blank into its rework.
    const int reworked = found && !FacesAlongThePart() ? ReworkStartUpToEndLine(m_MachiningProfile, p1, p2) : 0;
    if (reworked == 1)
        found1 = work.FindLineToBlank(1, p1, TurningWork::SOURCE_MACHINING) != 0;
    else if (reworked == 2)
        found2 = work.FindLineToBlank(2, p2, TurningWork::SOURCE_MACHINING) != 0;
    if (reworked == 2 && found2)
        MeetTheBlankAtAnEndOnItsSurface(m_MachiningProfile, p2);
    m_MachiningProfile.GetStartPoint(first);
    m_MachiningProfile.GetEndPoint(last);
    if (!found1 || !found2) {
        ReportNoLineToBlank(found1 ? last : first);
        return 0;
    }
    // Where the area ends at a corner with stock going on beyond its line
    // to the blank, the passes turn that corner and climb the line as high
    // as the stock beyond stands. Ended on the allowance, their nose offset
    // put the tool's reference point at the area's end: on a neutral holder
    // that point is level with the nose's centre, and the nose ran its
    // radius into the stock beyond and lifted its edge through it.
    // The passes may end at the profile's start (a neutral holder turned
    // away from the chuck). Closed at its end instead, where they come in,
    // the line up the far join was never climbed, and the leading edge
    // lifted straight out of the last pass through the stock kept beyond.
    const int passesEnd = PassesEndOf(m_MachiningProfile, code);
    const rxyzcoord_record& endHit = passesEnd == 2 ? p2 : p1;
    rxyzcoord_record closeTo = endHit, approachTo = p2;
    const bool closeEnd = d::TurnsIntoLine(m_MachiningProfile, passesEnd, endHit) &&
                          EndLineToStockBeyond(passesEnd, endHit, closeTo);
    // Beside stock at the end they come in by the insert must come down
    // that line as well: an edge that cannot is refused there.
    const bool closeApproach = passesEnd == 1 && d::TurnsIntoLineToBlank(m_MachiningProfile, p2) &&
                               EndLineToStockBeyond(2, p2, approachTo);
    m_BlankSection.SplitAt(p1);
    m_BlankSection.SplitAt(p2);
    std::unique_ptr<CContour> between = m_BlankSection.CopyBetweenPoints(p1, p2);
    if (!between)
        return 0;
    section.Copy(*between);
    section.SetOrientationCode(code);
    if (section.GetMemberCount() == 0) {
        work.ShowRawMaterialMessage(40740, 1003, 200621);
        return 0;
    }
    section.ApplyOrientation(1);
    unextended.Copy(m_MachiningProfile);
    // Where the line to the blank runs along the part's own surface (a
    // recess picked from its rim), the passes come over that surface and
    // round the rim: fed in level with the profile's end below the rim,
    // they ran the nose through the part beside it.
    rxyzcoord_record along1 = p1, along2 = p2, along;
    const int approachEnd = ApproachEnd(TurningWork::SOURCE_MACHINING, along);
    if (approachEnd == 1)
        along1 = along;
    else if (approachEnd == 2)
        along2 = along;
    const bool alongAtStart = d::RunsAlongThePart(m_PartContour, along1, first);
    const bool alongAtEnd = d::RunsAlongThePart(m_PartContour, last, along2);
    if (alongAtStart)
        unextended.GetMemberList().Entities().push_front(std::make_unique<CTavLine>(along1, first));
    if (alongAtEnd)
        unextended.AppendLineFromPoints(last, along2);
    // The passes then start where that line meets the stock (a collar's
    // top joined with no allowance starts them at the bar's end), and the
    // stock over the line is on their way in as the stock beyond a start
    // is.
    m_bWayInAlongThePart = (approachEnd == 1 && alongAtStart) || (approachEnd == 2 && alongAtEnd);
    // Come in along the axis over a wall whose allowance the profile starts
    // on, the passes lead in along that allowance and round the corner:
    // the nose offset of the trailing edge's line down from the corner
    // alone dipped below it, and so did the pass fed in at that height.
    // Only a nose's length: further on the approach cuts its own levels.
    if (approachEnd != 0 && approachEnd == AxialApproachEnd() && m_dNoseRadius > 0.0) {
        const rxyzcoord_record& at = approachEnd == 1 ? first : last;
        const rxyzcoord_record& to = approachEnd == 1 ? along1 : along2;
        const double length = std::hypot(to.x - at.x, to.y - at.y);
        if (length > d::kTol && !d::RunsAlongThePart(m_PartContour, at, to) &&
            d::RunsAlongTheAllowance(m_PartContour, at, to, x)) {
            const double lead = std::min(length, m_dNoseRadius) / length;
            const rxyzcoord_record from{at.x + lead * (to.x - at.x), at.y + lead * (to.y - at.y), 0.0};
            if (approachEnd == 1)
                unextended.GetMemberList().Entities().push_front(std::make_unique<CTavLine>(from, at));
            else
                unextended.AppendLineFromPoints(at, from);
        }
    }
    unextended.ApplyOrientation(1);
    if (closeApproach) {
        CContour entry(m_MachiningProfile);
        rxyzcoord_record e;
        entry.GetEndPoint(e);
        entry.AppendLineFromPoints(e, approachTo);
        entry.RemoveZeroLengthLines();
        entry.SetOrientationCode(code);
        entry.ApplyOrientation(1);
        if (AdjustEndsForToolAngles(entry) == 0)
            return 0;
    }
    closed.RemoveAllMembers();
    if (closeEnd) {
        closed.Copy(m_MachiningProfile);
        rxyzcoord_record e;
        if (passesEnd == 2) {
            closed.GetEndPoint(e);
            closed.AppendLineFromPoints(e, closeTo);
        } else {
            closed.GetStartPoint(e);
            closed.GetMemberList().Entities().push_front(std::make_unique<CTavLine>(closeTo, e));
        }
        closed.RemoveZeroLengthLines();
        closed.SetOrientationCode(code);
        closed.ApplyOrientation(1);
        // The insert's edges must keep out of the stock beyond that line too.
        if (AdjustEndsForToolAngles(closed) == 0)
            return 0;
    }
    work.ExtendContourToPoint(1, p1, TurningWork::SOURCE_MACHINING);
    work.ExtendContourToPoint(2, p2, TurningWork::SOURCE_MACHINING);
    m_MachiningProfile.RemoveZeroLengthLines();
    m_MachiningProfile.ApplyOrientation(1);
    return 1;
}

void CMachMultipass::ClimbAtEnd(CContour& pass) const
{
    namespace d = detail_MultipassToolpath;
    const auto& climb = m_RoughingClimb.GetMemberList().Entities();
    auto& members = pass.GetMemberList().Entities();
    if (climb.empty() || members.empty())
        return;
    // The last member of the pass that runs into the climb, nearest the end.
    auto it = members.end();
    while (it != members.begin()) {
        --it;
        if ((*it)->GetType() != ENTITY_LINE)
            continue;
        const rxyzcoord_record a = plainturning::StartOf(**it), b = plainturning::EndOf(**it);
        for (auto c = climb.begin(); c != climb.end(); ++c) {
            if ((*c)->GetType() != ENTITY_LINE)
                continue;
            const double t = d::Crossing(a, b, plainturning::StartOf(**c), plainturning::EndOf(**c));
            if (t < 0.0)
                continue;
            const rxyzcoord_record x{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0};
            // A pass that ends on the climb, or short of it, already
            // leaves the stock beyond alone: its retract climbs from there.
            if (std::next(it) == members.end() && std::hypot(b.x - x.x, b.y - x.y) < d::kTol)
                return;
            static_cast<CTavLine&>(**it).SetEndPoint(x.x, x.y, 0.0);
            members.erase(std::next(it), members.end());
            pass.AppendLineFromPoints(x, plainturning::EndOf(**c));
            for (++c; c != climb.end(); ++c)
                members.push_back((*c)->Clone());
            pass.RemoveZeroLengthLines();
            return;
        }
    }
    // Above the climb's top the line closing the area goes on up beside the
    // stock kept beyond it. A pass offset from a profile that comes down
    // on that line at a slant (the trailing edge's line from a join's top)
    // crosses it above the climb and runs on down beyond it, into the kept
    // stock: it ends where it crosses the line, and its retract climbs from
    // there. A pass running level over the top beyond stays as it is.
    const CTavEntity& last = *climb.back();
    if (last.GetType() != ENTITY_LINE)
        return;
    const rxyzcoord_record foot = plainturning::StartOf(last), top = plainturning::EndOf(last);
    const double length = std::hypot(top.x - foot.x, top.y - foot.y);
    if (length < d::kTol || top.y - foot.y < d::kTol)
        return;
    pass.UpdateExtents();
    const rxyzcoord_record& lo = pass.GetCachedMinCorner();
    const rxyzcoord_record& hi = pass.GetCachedMaxCorner();
    const double reach = std::hypot(hi.x - lo.x, hi.y - lo.y) + std::fabs(hi.y - top.y) + 1.0;
    const rxyzcoord_record far{top.x + reach * (top.x - foot.x) / length, top.y + reach * (top.y - foot.y) / length,
                               0.0};
    it = members.end();
    while (it != members.begin()) {
        --it;
        if ((*it)->GetType() != ENTITY_LINE)
            continue;
        const rxyzcoord_record a = plainturning::StartOf(**it), b = plainturning::EndOf(**it);
        const double t = d::Crossing(a, b, top, far);
        if (t < 0.0)
            continue;
        const rxyzcoord_record x{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0};
        double lowest = b.y;
        for (auto rest = std::next(it); rest != members.end(); ++rest)
            lowest = std::min({lowest, plainturning::StartOf(**rest).y, plainturning::EndOf(**rest).y});
        if (lowest > x.y - d::kTol || std::hypot(b.x - x.x, b.y - x.y) < d::kTol)
            return;
        static_cast<CTavLine&>(**it).SetEndPoint(x.x, x.y, 0.0);
        members.erase(std::next(it), members.end());
        pass.RemoveZeroLengthLines();
        return;
    }
}

int CMachMultipass::PassesEndOf(const CContour& drawn, int code) const
{
    // A boring bar still closes at the profile's end: closed where its
    // passes end, the stock it handed on left a contour roughing after it
    // without a line to the blank ("Error no. 1002"), which wants mending
    // there first.
    return m_nToolSide == 1 ? detail_MultipassToolpath::PassesEnd(drawn, code) : 2;
}

bool CMachMultipass::EndLineToStockBeyond(int end, const rxyzcoord_record& hit, rxyzcoord_record& top)
{
    // The part's own end closes along the stock's wall up to its top; the
    // allowance only moves the line beside it, where a step an earlier
    // operation left can stop it short of that top.
    TurningWork& work = Work();
    const int code = m_FinishProfile.GetOrientationCode();
    CContour saved(m_FinishProfile);
    m_FinishProfile.ApplyOrientation(2);
    rxyzcoord_record partEnd, partTop;
    const int atEnd = end == 2 ? m_FinishProfile.GetEndPoint(partEnd) : m_FinishProfile.GetStartPoint(partEnd);
    const bool found = atEnd != 0 && work.FindLineToBlank(end, partTop, TurningWork::SOURCE_FINISH) != 0;
    m_FinishProfile.Copy(saved);
    m_FinishProfile.SetOrientationCode(code);
    rxyzcoord_record from;
    if (!found || (end == 2 ? m_MachiningProfile.GetEndPoint(from) : m_MachiningProfile.GetStartPoint(from)) == 0)
        return false;
    partTop = detail_MultipassToolpath::AlongCollinearWall(m_BlankSection, partEnd, partTop);
    const double length = std::hypot(hit.x - from.x, hit.y - from.y);
    if (length < detail_MultipassToolpath::kTol)
        return false;
    const double ux = (hit.x - from.x) / length, uy = (hit.y - from.y) / length;
    const double reach = ux * (partTop.x - from.x) + uy * (partTop.y - from.y);
    top = reach > length ? rxyzcoord_record{from.x + ux * reach, from.y + uy * reach, 0.0} : hit;
    return true;
}

int CMachMultipass::AxialApproachEnd() const
{
    const int code = m_nOrientationCode;
    if (code < 101 || code > 104)
        return 0;
    return code == 102 || code == 103 ? 2 : 1;
}

int CMachMultipass::ApproachEnd(int source, rxyzcoord_record& along)
{
    const int axial = AxialApproachEnd();
    const int end = axial != 0 ? axial : 1;
    // Every pass comes in along the axis, whichever way that end is joined
    // to the blank.
    const std::int32_t startJoin = m_nStartJoin, endJoin = m_nEndJoin;
    if (axial != 0)
        m_nStartJoin = m_nEndJoin = 0;
    const int found = Work().FindLineToBlank(end, along, source);
    m_nStartJoin = startJoin;
    m_nEndJoin = endJoin;
    return found != 0 ? end : 0;
}

std::string CMachMultipass::LeftByPreventionText(const turning_ops::LeftMaterial& left) const
{
    rxyzcoord_record at = left.at;
    OrientPoint(m_nOrientationCode, 2, at);
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45974).c_str(), GetName().c_str(), left.depth, at.x,
                  2.0 * at.y);
    return text;
}

void CMachMultipass::ReportNoLineToBlank(const rxyzcoord_record& from)
{
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45981).c_str(), GetName().c_str(), from.x,
                  2.0 * from.y);
    ReportMessage(text, 0x4000, 200621);
}

void CMachMultipass::ReportNoStockBeyondAllowance(const rxyzcoord_record& at)
{
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45979).c_str(), GetName().c_str(), at.x, 2.0 * at.y);
    ReportMessage(text, 0x4000, 200621);
}

int CMachMultipass::PrepareFinishingProfile(CContour& section)
{
    TurningWork& work = Work();
    if (AdjustEndsForToolAngles(m_FinishProfile) == 0)
        return 0;
    const int code = m_FinishProfile.GetOrientationCode();
    m_FinishProfile.ApplyOrientation(2);
    rxyzcoord_record p1, p2, first, last;
    m_FinishProfile.GetStartPoint(first);
    m_FinishProfile.GetEndPoint(last);
    int found1 = work.FindLineToBlank(1, p1, TurningWork::SOURCE_FINISH);
    int found2 = work.FindLineToBlank(2, p2, TurningWork::SOURCE_FINISH);
    if (found2 != 0)
        MeetTheBlankAtAnEndOnItsSurface(m_FinishProfile, p2);
    if (found1 != 0 && found2 != 0 && FacesAlongThePart()) {
        if (AdjustWithLinesToBlank(m_FinishProfile, p1, p2) == 0)
            return 0;
        found1 = work.FindLineToBlank(1, p1, TurningWork::SOURCE_FINISH);
        found2 = work.FindLineToBlank(2, p2, TurningWork::SOURCE_FINISH);
    } else if (found1 != 0 && found2 != 0) {
        const int joined = ReworkStartDownItsJoin(m_FinishProfile, TurningWork::SOURCE_FINISH, p1, p2);
        if (joined == 0) {
            m_FinishProfile.ApplyOrientation(1);
            return 0;
        }
        if (joined == 2) {
            found1 = work.FindLineToBlank(1, p1, TurningWork::SOURCE_FINISH);
            found2 = work.FindLineToBlank(2, p2, TurningWork::SOURCE_FINISH);
        }
        const int reworked = found1 != 0 && found2 != 0 ? ReworkStartUpToEndLine(m_FinishProfile, p1, p2) : 0;
        if (reworked == 1)
            found1 = work.FindLineToBlank(1, p1, TurningWork::SOURCE_FINISH);
        else if (reworked == 2)
            found2 = work.FindLineToBlank(2, p2, TurningWork::SOURCE_FINISH);
    }
    if (found2 != 0)
        MeetTheBlankAtAnEndOnItsSurface(m_FinishProfile, p2);
    m_FinishProfile.GetStartPoint(first);
    m_FinishProfile.GetEndPoint(last);
    if (found1 == 0 || found2 == 0) {
        m_FinishProfile.ApplyOrientation(1);
        ReportNoLineToBlank(found1 != 0 ? last : first);
        return 0;
    }
    // The passes come in along the axis, whichever way the area is joined
    // to the blank: from a recess's floor joined along the radius that way
    // runs through the part beside it. Where it runs along the part's
    // surface (a recess picked from its rim), the pass comes over that
    // surface and round the rim: fed in level with the profile's end below
    // the rim, it ran the nose through the part beside it.
    rxyzcoord_record along;
    const int approachEnd = ApproachEnd(TurningWork::SOURCE_FINISH, along);
    const rxyzcoord_record atApproach = approachEnd == 2 ? last : first;
    if (JoinEntersThePart(first, p1) || JoinEntersThePart(last, p2) ||
        (approachEnd != 0 && JoinEntersThePart(atApproach, along))) {
        m_FinishProfile.ApplyOrientation(1);
        return 0;
    }
    const bool overTheRim =
        approachEnd != 0 && detail_MultipassToolpath::RunsAlongThePart(m_PartContour, along, atApproach);
    // Where the area ends at a corner with stock going on beyond its line
    // to the blank (the bar beyond the part's end), the pass turns that
    // corner and climbs the line. Ended on the part, its nose offset would
    // put the tool's reference point at the part's end: on a neutral holder
    // that point is level with the nose's centre, and the nose ran its
    // radius into the stock beyond and lifted its edge through it.
    // The pass ends where the roughing does; beside stock at the end it
    // comes in by it comes down the line there as well.
    const int passesEnd = PassesEndOf(m_FinishProfile, code);
    const rxyzcoord_record& endHit = passesEnd == 2 ? p2 : p1;
    const bool closeEnd = (passesEnd == 2 ? found2 : found1) != 0 &&
                          detail_MultipassToolpath::TurnsIntoLine(m_FinishProfile, passesEnd, endHit);
    const bool closeApproach =
        passesEnd == 1 && found2 != 0 && detail_MultipassToolpath::TurnsIntoLineToBlank(m_FinishProfile, p2);
    for (int end : {1, 2}) {
        if (!(end == passesEnd ? closeEnd : (closeApproach && end == 2)))
            continue;
        rxyzcoord_record e;
        rxyzcoord_record& to = end == 2 ? p2 : p1;
        if (end == 2)
            m_FinishProfile.GetEndPoint(e);
        else
            m_FinishProfile.GetStartPoint(e);
        to = detail_MultipassToolpath::AlongCollinearWall(m_BlankSection, e, to);
        work.ExtendContourToPoint(end, to, TurningWork::SOURCE_FINISH);
        m_FinishProfile.SetOrientationCode(code);
    }
    m_FinishProfile.ApplyOrientation(1);
    // The insert's edges must keep out of the stock beyond that line too.
    if (closeEnd || closeApproach) {
        m_FinishProfile.RemoveZeroLengthLines();
        if (AdjustEndsForToolAngles(m_FinishProfile) == 0)
            return 0;
    }
    m_finishToBlank[0] = p1;
    m_finishToBlank[1] = p2;
    if (overTheRim && !(approachEnd == 2 && (passesEnd == 2 ? closeEnd : closeApproach))) {
        m_FinishProfile.ApplyOrientation(2);
        work.ExtendContourToPoint(approachEnd, along, TurningWork::SOURCE_FINISH);
        m_FinishProfile.SetOrientationCode(code);
        m_FinishProfile.ApplyOrientation(1);
        m_finishToBlank[approachEnd - 1] = along;
    }
    m_BlankSection.SplitAt(p1);
    m_BlankSection.SplitAt(p2);
    std::unique_ptr<CContour> between = m_BlankSection.CopyBetweenPoints(p1, p2);
    if (!between)
        return 0;
    section.Copy(*between);
    if (section.GetMemberCount() == 0) {
        work.ShowRawMaterialMessage(40740, 1003, 200621);
        return 0;
    }
    section.SetOrientationCode(m_nOrientationCode);
    section.ApplyOrientation(1);
    section.MergeCollinearLines();
    m_nSimpleBlankSection = detail_MultipassToolpath::IsTwoLineCorner(section) ? 1 : 0;
    return 1;
}

int CMachMultipass::OffsetRoughingProfile(const turning_ops::LeftMaterial& leftByPrevention)
{
    TurningWork& work = Work();
    m_MachiningProfile.OffsetForMachining(1, work.tipShiftX, work.tipShiftY, m_dNoseRadius,
                                          m_nAreaShape);
    m_MachiningProfile.ApplyOrientation(2);
    m_MachiningProfile.TrimAtAxis();
    if (m_MachiningProfile.GetMemberCount() == 0)
        return 0;
    CContour clipped;
    rxyzcoord_record shift{work.tipShiftX, work.tipShiftY, 0.0};
    OrientPoint(m_nOrientationCode, 2, shift);
    rxyzcoord_record start{0.0, 0.0, 0.0};
    m_MachiningProfile.GetStartPoint(start);
    if (detail_MultipassToolpath::ClipNosePathToStock(work, m_MachiningProfile, m_BlankSection, shift,
                                                      m_dNoseRadius, clipped) != 0) {
        m_MachiningProfile.Copy(clipped);
        m_MachiningProfile.SetOrientationCode(m_nOrientationCode);
        // The nose meets no stock anywhere along the path: what is left
        // lies within the allowance, or where the prevention keeps the
        // insert out (a square insert cannot go down a recess's wall).
        if (m_MachiningProfile.GetMemberCount() == 0) {
            if (leftByPrevention.depth > std::max(GetGeometryTolerance(), 5e-4))
                ReportMessage(LeftByPreventionText(leftByPrevention), 0x4000, 200621);
            else
                ReportNoStockBeyondAllowance({start.x - shift.x, start.y - shift.y, 0.0});
            return 0;
        }
    }
    // The path of the tool's reference point can end beside the stock, not
    // in it: over the thin layer an earlier operation left, a large nose's
    // reference point rounds a chamfer or a corner in the air. Its ends
    // then meet no blank, yet the profile met it before the offset and its
    // blank section stands: only a section found here has to be sound.
    rxyzcoord_record p1, p2;
    const bool found = work.FindLineToBlank(1, p1, TurningWork::SOURCE_MACHINING) != 0 &&
                       work.FindLineToBlank(2, p2, TurningWork::SOURCE_MACHINING) != 0;
    m_MachiningProfile.ApplyOrientation(1);
    if (!found)
        return 1;
    m_BlankSection.SplitAt(p1);
    m_BlankSection.SplitAt(p2);
    std::unique_ptr<CContour> between = m_BlankSection.CopyBetweenPoints(p1, p2);
    if (!between)
        return 0;
    if (between->GetMemberCount() == 0) {
        work.ShowRawMaterialMessage(40740, 1003, 200621);
        return 0;
    }
    return 1;
}

int CMachMultipass::RunGeneration(CToolpathContext& context)
{
    namespace d = detail_MultipassToolpath;
    m_nPlungeMotion = 0;
    if (context.tool == nullptr || context.drawing == nullptr)
        return 0;
    CToolData& tool = *context.tool;
    if (AssignTool(tool) == 0 || CMachiningData::GenerateToolpath(context) == 0)
        return 0;
    if (GetToolNumber() == 0)
        AssignToolNumber(tool.nToolNumber);
    const CContour* blank = GenerationStock(context);
    if (blank == nullptr)
        return 0;
    m_BlankSection.Copy(*blank);
    GetContour().Copy(*blank);
    CContour* part = d::ContourOf(context.drawing->FindById(m_nPickedContourId));
    if (part == nullptr)
        part = GetPartContour(*context.drawing, 0);
    if (part == nullptr)
        return 0;
    TakePartSection(*part, m_nOmitUndercuts != 0 && m_nOmitUndercuts != -1);
    ClearToolpath();
    TurningWork& work = Work();
    if (work.TakeClearances(tool, context.workSetUp) == 0)
        return 0;
    const int effectiveClass = EffectiveToolClass(tool);
    if (effectiveClass == toolclass::kExternalTurning)
        m_nToolSide = 1;
    else if (toolclass::IsBarTurning(effectiveClass))
        m_nToolSide = 2;
    else
        return 0;
    int id = 0;
    for (auto& member : m_PartSection.GetMemberList().Entities())
        member->SetId(id++);
    std::unique_ptr<CContour> profile = m_PartSection.CopyBetweenPoints(m_StartPoint, m_EndPoint);
    if (!profile) {
        ReportMessage(work.FormatRawMaterialMessage(40749, 0), platform::MB_HELP, 200620);
        return 0;
    }
    m_MachiningProfile.Copy(*profile);
    if (m_MachiningProfile.GetMemberCount() == 0) {
        work.ShowRawMaterialMessage(40740, 1001, 200621);
        return 0;
    }
    m_MachiningProfile.ReplaceShapesWithLines();
    if (m_nOmitUndercuts != 0 && m_nOmitUndercuts != -1)
        m_MachiningProfile.ReplaceUndercutsWithLines();
    else
        m_MachiningProfile.ExpandUndercuts();
    if (m_MachiningProfile.GetMemberCount() == 1 &&
        m_MachiningProfile.GetFirstMember()->GetType() == ENTITY_ARC) {
        rxyzcoord_record mid;
        if (m_MachiningProfile.GetFirstMember()->GetMidPoint(mid) != 0)
            m_MachiningProfile.SplitAt(mid);
    }
    m_nOrientationCode = m_MachiningProfile.ComputeOrientationCode(
        opkind::TurningCutOf(m_nOperationType), m_nToolSide, m_StartPoint, m_EndPoint, m_dToolOrientationAngle,
        HandInTheFrame(m_nOperationType, m_nToolHand, m_dToolOrientationAngle, tool.nTurretPosition),
        m_nToolClass == toolclass::kBackBore);
    m_nOrientationCode = FaceFromOutsideThePart(m_MachiningProfile);
    OrientSectionAlongCut(m_MachiningProfile);
    if (CheckTurnedToolSide() == 0 || CheckJoinsClearOfThePart() == 0)
        return 0;
    const int code = m_nOrientationCode;
    if (code >= 105 && code <= 108)
        std::swap(work.frameClearanceX, work.frameClearanceY);
    m_MachiningProfile.ApplyOrientation(1);
    if (m_nNoseRadiusCompensation != 2) {
        const int turret = GetTurretPosition();
        const bool swap = turret == 1 ? (code == 102 || code == 103 || code == 105 || code == 107)
                                      : (code == 101 || code == 104 || code == 106 || code == 108);
        if (swap && (m_nNoseRadiusCompensation == 0 || m_nNoseRadiusCompensation == 1))
            m_nNoseRadiusCompensation = 1 - m_nNoseRadiusCompensation;
    }
    const int entryCompensation = m_nNoseRadiusCompensation;
    work.SetClearanceLimits();
    m_FinishProfile.Copy(m_MachiningProfile);
    m_FinishProfile.SetOrientationCode(code);

    const bool roughing = m_nProcess == 0 || m_nProcess == 5;
    const bool finishing = m_nProcess == 1 || m_nProcess == 5;
    CContour rough, finish, unextended, closed;
    if (roughing)
        JoinAlongTheAxisBeyondTheEndFace();
    if (roughing && PrepareRoughingProfile(rough, unextended, closed) == 0)
        return 0;
    const CContour drawnProfile(m_FinishProfile);
    if (PrepareFinishingProfile(finish) == 0)
        return 0;
    // Roughing alone leaves at least what the finishing profile leaves
    // where the insert cannot follow the part.
    turning_ops::LeftMaterial leftByPrevention;
    if (m_nCuttingEdgeGougeCheck == 1 || m_nTrailingEdgeGougeCheck == 1) {
        CContour stock(m_BlankSection);
        stock.SetOrientationCode(code);
        stock.ApplyOrientation(1);
        // As the contour turn says it: the grooves "Omit undercuts ?"
        // leaves are the grooving's.
        const bool recessesLeft = m_nOmitUndercuts != 0 && m_nOmitUndercuts != -1 && m_nAreaShape != 1;
        leftByPrevention = turning_ops::MaterialLeftBy(drawnProfile, m_FinishProfile, stock, recessesLeft);
    }
    CContour shape(m_nProcess == 0 ? m_MachiningProfile : m_FinishProfile);
    // Where the passes climb the line closing the area's end, they follow
    // that closed profile as the prevention reworked it, not the profile up
    // its line to the blank: the insert stops short of a corner it cannot
    // climb, and the stock handed on must keep what it leaves there, or the
    // next operation plans its rapids and levels through it.
    CContour joined;
    if (m_nProcess == 0 && closed.GetMemberCount() != 0) {
        joined.Copy(m_MachiningProfile);
        joined.SetOrientationCode(code);
        shape.Copy(d::ReachedByClimb(m_MachiningProfile, closed));
        shape.SetOrientationCode(code);
    }
    m_MachiningProfile.Copy(unextended);
    m_MachiningProfile.SetOrientationCode(code);
    m_FinishProfileCopy.Copy(m_FinishProfile);
    if (roughing && OffsetRoughingProfile(leftByPrevention) == 0)
        return 0;
    m_RoughingClimb.RemoveAllMembers();
    if (roughing && closed.GetMemberCount() != 0) {
        closed.OffsetForMachining(1, work.tipShiftX, work.tipShiftY, m_dNoseRadius, m_nAreaShape);
        m_RoughingClimb.Copy(d::ClimbBeyond(closed, m_MachiningProfile));
    }
    if (finishing)
        m_FinishProfile.OffsetForMachining(1, work.tipShiftX, work.tipShiftY, m_dNoseRadius,
                                           m_nAreaShape);
    rough.ApplyOrientation(2);
    const int process = m_nProcess;
    // A finishing pass alone takes the allowance an earlier operation left:
    // only the stock that outlasts it is known to stand there.
    m_FramedInsert.clear();
    for (rxyzcoord_record k : InsertOutlineInDrawing(tool, GetTurretPosition())) {
        OrientPoint(code, 1, k);
        m_FramedInsert.push_back(k);
    }
    CContour machined(MachinedShape(shape, process)), left;
    // A climb that stops short of a corner ends the roughing inside the
    // stock, off the blank: the stock it leaves is then known only as far
    // as the area joined to the blank, and the guard follows the rest from
    // what the feeds sweep. Unarmed, the approach and the retracts stood
    // clear by the reference point alone, which on a holder whose
    // reference point lies above the nose put the insert through the bar.
    bool known = StockLeftBy(machined, left);
    if (!known && process == 0 && joined.GetMemberCount() != 0)
        known = StockLeftBy(MachinedShape(joined, 0), left);
    if (known)
        ArmRapidGuard(tool, roughing ? m_BlankSection : left, left, work.frameClearanceY);
    struct Disarm {
        CMachMultipass& op;
        ~Disarm() { op.DisarmRapidGuard(); }
    } const disarm{*this};
    if (process != 1) {
        m_dCurrentCuttingSpeed = m_dRoughCuttingSpeed;
        m_dCurrentFeed = m_dRoughFeedRate;
        m_nProcess = 0;
        AddFeedRate(m_dRoughFeedRate);
        m_MachiningProfile.ApplyOrientation(2);
        ApproachFirstPass(CContour(m_MachiningProfile), rough);
        m_MachiningProfile.ApplyOrientation(1);
        m_MachiningStart = GetCurrentPosition();
        if (GetTurretPosition() == 0)
            m_MachiningStart.y = -m_MachiningStart.y;
        m_nProcess = process;
    }
    rough.ApplyOrientation(1);
    work.SetAreaBox(m_MachiningProfile, finish);
    if (roughing) {
        m_nProcess = 0;
        m_dCurrentFeed = m_dRoughFeedRate;
        AddFeedRate(m_dRoughFeedRate);
        OutputRoughingPasses(CContour(m_MachiningProfile), rough);
        m_nProcess = process;
        AddEndOfPass();
    }
    if (finishing) {
        m_dCurrentCuttingSpeed = m_dFinishCuttingSpeed;
        m_dCurrentFeed = m_dFinishFeedRate;
        m_nProcess = 1;
        SetPassKind(1);
        AddFeedRate(m_dFinishFeedRate);
        // The control offsets the nose only when the compensation is left or right.
        if (GetLastGenerationMode() == 5 && (entryCompensation == 0 || entryCompensation == 1)) {
            m_FinishProfile.Copy(m_FinishProfileCopy);
            // Offset to the right of its way, as the display's pass is.
            turning_ops::MakeOutlineTheNoseFollows(m_FinishProfile, m_dNoseRadius);
        }
        rxyzcoord_record q;
        m_FinishProfile.GetStartPoint(q);
        if (process == 1) {
            work.ApproachFinishPass(CContour(m_FinishProfile), q);
            m_MachiningStart = GetCurrentPosition();
            if (GetTurretPosition() == 0)
                m_MachiningStart.y = -m_MachiningStart.y;
        }
        // Without roughing there is no roughing section: the finishing
        // section places the approach and the retract.
        OutputFinishingPass(CContour(m_FinishProfile), process == 1 ? finish : rough,
                            entryCompensation);
        m_nProcess = process;
    }
    OutputEndPosition();
    DisarmRapidGuard();
    if (RefuseFacingThroughThePart(context) == 0 || RefuseFacingIntoThePart(context) == 0)
        return 0;
    TakeEndPosition(context);
    if (machined.GetStartPoint(work.finalStart) == 0 || machined.GetEndPoint(work.finalEnd) == 0) {
        work.ShowRawMaterialMessage(40740, 1001, 200621);
        return 0;
    }
    ComputeSpindleSpeeds(&machined);
    GetContour().ReplaceSection(work.finalStart, work.finalEnd, machined);
    CheckInsertIntrusion(context);
    if (RefuseFaultyRun() == 0)
        return 0;
    // Where the prevention keeps the insert out, the material it leaves
    // is said as plainly as a gouge.
    if (InsertWarning().empty() &&
        leftByPrevention.depth > std::max(GetGeometryTolerance(), 5e-4))
        m_AlongPartWarning = LeftByPreventionText(leftByPrevention);
    const std::string leftBeyond = LeftBeyondText();
    if (!leftBeyond.empty())
        m_AlongPartWarning += (m_AlongPartWarning.empty() ? "" : "\n") + leftBeyond;
    SetValidationState(0);
    ValidateToolpath();
    return 1;
}

int CMachMultipass::RefuseFacingThroughThePart(const CToolpathContext& context)
{
    // A facing frame takes the stock to lie beyond the faces on the side
    // the tool's hand cuts towards. Picked on faces that look the other way
    // (a right-hand tool on faces towards the tailstock), the part stands
    // there: the passes and their retracts ran through it, and a measure in
    // that frame took the part for air. An external tool's part lies towards
    // the axis whatever the frame, so the insert is measured so there.
    const bool prevented = m_nCuttingEdgeGougeCheck == 1 && m_nTrailingEdgeGougeCheck == 1;
    if (m_nOperationType != CONTOUR_FACE_ALONG_PART || !prevented || m_nToolSide != 1 ||
        m_dToolOrientationAngle != 0.0 || context.tool == nullptr || context.drawing == nullptr)
        return 1;
    const CContour* part = GetPartContour(*context.drawing, m_nPickedContourId);
    if (part == nullptr)
        part = GetPartContour(*context.drawing, 0);
    if (part == nullptr)
        return 1;
    // Only a face with the part on the tool's side and stock beyond it
    // tells: at the axis the reference point of a holder on the front
    // turret passes below it, which the measure would take for the part.
    const std::vector<turning_ops::Chord> material = turning_ops::ContourChords(*part, 1e-3);
    const std::vector<turning_ops::Chord> stock = turning_ops::ContourChords(GetContour(), 1e-3);
    rxyzcoord_record toTool{0.0, 1.0, 0.0};
    OrientPoint(m_nOrientationCode, 2, toTool);
    bool partOnToolSide = false;
    for (const auto& member : m_PartSection.GetMemberList().Entities()) {
        rxyzcoord_record mid;
        if (member->GetType() != ENTITY_LINE || member->GetMidPoint(mid) == 0)
            continue;
        const rxyzcoord_record s = plainturning::StartOf(*member), e = plainturning::EndOf(*member);
        const double length = std::hypot(e.x - s.x, e.y - s.y);
        if (length < detail_MultipassToolpath::kTol ||
            std::fabs((e.x - s.x) * toTool.y - (e.y - s.y) * toTool.x) < 1e-03 * length)
            continue;
        const double step = std::min(0.01, length / 4.0);
        const rxyzcoord_record toolSide{mid.x + step * toTool.x, mid.y + step * toTool.y, 0.0};
        const rxyzcoord_record farSide{mid.x - step * toTool.x, mid.y - step * toTool.y, 0.0};
        if (detail_MultipassToolpath::InPart(material, toolSide) &&
            !detail_MultipassToolpath::InPart(material, farSide) && turning_ops::DepthInside(stock, farSide) > 0.0)
            partOnToolSide = true;
    }
    if (!partOnToolSide)
        return 1;
    const rxyzcoord_record unset{turning_ops::kUnset, turning_ops::kUnset, turning_ops::kUnset};
    const InsertIntrusion found =
        MeasureInsertIntrusion(GetMainList(), unset, *context.tool, *part, 101, GetTurretPosition());
    if (!(found.depth > std::max(GetGeometryTolerance(), 5e-4)))
        return 1;
    GetMainList().Clear();
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45978).c_str(), GetName().c_str(), found.depth,
                  found.where.x, 2.0 * found.where.y);
    ReportMessage(text, 0x4000, 200621);
    return 0;
}

CContour CMachMultipass::MachinedShape(const CContour& profile, int process) const
{
    CContour shape(profile);
    shape.ApplyOrientation(2);
    if (process != 0 && shape.GetMemberCount() != 0) {
        // The finishing profile ends on the part: its lines to the blank
        // close the machined shape there, as the passes ran.
        rxyzcoord_record first, last;
        shape.GetStartPoint(first);
        shape.GetEndPoint(last);
        shape.GetMemberList().Entities().push_front(std::make_unique<CTavLine>(m_finishToBlank[0], first));
        shape.AppendLineFromPoints(last, m_finishToBlank[1]);
        shape.RemoveZeroLengthLines();
    }
    return shape;
}

void CMachMultipass::OutputEndPosition()
{
    if (m_nEndPosition != 1)
        return;
    TurningWork& work = Work();
    const int process = m_nProcess;
    if (process != 0)
        m_nProcess = 1;
    const rxyzcoord_record c = GetCurrentPosition();
    if (m_nToolSide == 2)
        AddRapidXZ(c.x, work.clearanceID);
    else if (m_dToolOrientationAngle == 0.0)
        AddRapidXZ(c.x, work.clearanceOD);
    else if (m_dToolOrientationAngle < 0.0)
        AddRapidXZ(work.clearanceZ, c.y);
    else
        AddRapidXZ(c.x - work.frameClearanceX, c.y);
    m_nProcess = process;
}
