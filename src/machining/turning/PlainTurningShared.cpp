/*
 * Intersects lines with contour members, tests points against the blank, clips a profile to the
 * stock and outputs approach and contour moves for turning. LineMeetsMember is the base of the
 * geometry: the searches for a line to the blank, the crossing counts and the clipping build on
 * it. PrepareToolData, TakeClearances and SetAreaBox copy values of op_ into fields of
 * TurningWork, which the motions and the level roughing read later, so they have to run first. The
 * moves themselves are handed to op_, which also holds the current position.
 */
#include "machining/turning/PlainTurningShared.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachContourZeza.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_PlainTurningShared {

using namespace plainturning;





// Circle-line crossings: p + t d on the circle about c of radius r.
int CircleLine(const rxyzcoord_record& c, double r, const rxyzcoord_record& p, double dx,
               double dy, double t[2])
{
    const double fx = p.x - c.x, fy = p.y - c.y;
    const double a = dx * dx + dy * dy;
    // A direction of zero length describes no line, and would divide by zero below.
    if (a <= 0.0)
        return 0;
    // Putting the line into the circle's equation gives a quadratic in t. For a circle of radius 5
    // about the origin and a line through (0, 3) along x, a is 1, b is 0 and cc is -16, so t
    // becomes -4 and 4.
    const double b = 2.0 * (fx * dx + fy * dy);
    const double cc = fx * fx + fy * fy - r * r;
    double disc = b * b - 4.0 * a * cc;
    // Rounding can push a tangent's discriminant just below zero. Down to -1e-12 it is treated as
    // zero, so the tangent still gives one hit instead of none.
    if (disc < -1e-12)
        return 0;
    if (disc < 0.0)
        disc = 0.0;
    const double s = std::sqrt(disc);
    // As a is positive, t[0] is never larger than t[1]; callers that take the first hit get the
    // one earlier along the direction.
    t[0] = (-b - s) / (2.0 * a);
    t[1] = (-b + s) / (2.0 * a);
    return s == 0.0 ? 1 : 2;
}

// Line-line parameter: p + t d meets the segment s-e at u in [0, 1].
bool LineSegment(const rxyzcoord_record& p, double dx, double dy, const rxyzcoord_record& s,
                 const rxyzcoord_record& e, double& t, double& u)
{
    const double ex = e.x - s.x, ey = e.y - s.y;
    // The cross product of the two directions. It vanishes for parallel lines, and also for a
    // segment of no length, so a line running along a segment reports no meeting.
    const double den = dx * ey - dy * ex;
    if (std::fabs(den) < 1e-14)
        return false;
    const double qx = s.x - p.x, qy = s.y - p.y;
    t = (qx * ey - qy * ex) / den;
    u = (qx * dy - qy * dx) / den;
    const double len = std::hypot(ex, ey);
    // Turns the distance kTol into a fraction of the segment, so that the tolerance at the ends is
    // the same length on short and long segments.
    const double slack = len > 0.0 ? kTol / len : 0.0;
    // Only u is limited. t may be negative or large, which makes the first line endless both ways;
    // callers that want a segment test t themselves.
    return u >= -slack && u <= 1.0 + slack;
}


// The stretches of a profile's members, as parameters 0 to 1 along each.
using Stretches = std::vector<std::pair<double, double>>;

// Carries the kept piece of the profile (from on member first to to on
// member last) on through the stretches that run along the stock's edge
// next to it, either way. Stretches shorter than the tolerance were passed
// over: a gap that short still joins two.
template <class Members>
void ExtendAlongTheEdge(const Members& members, const std::vector<Stretches>& edges, std::size_t& first,
                        double& from, std::size_t& last, double& to)
{
    // How far apart two parameters on a member may be and still count as touching: twice kTol as a
    // fraction of its chord. A member no longer than kTol gets 1.0, so any gap on it is bridged.
    std::vector<double> joined;
    for (const auto& member : members) {
        const double length = std::hypot(EndOf(*member).x - StartOf(*member).x,
                                         EndOf(*member).y - StartOf(*member).y);
        joined.push_back(length > kTol ? 2.0 * kTol / length : 1.0);
    }
    // Each round either lengthens the piece within member last or steps on to the next member, so
    // the loop ends. With to at 0.6 and an edge stretch from 0.6 to 1, to becomes 1; if the next
    // member has a stretch from 0 to 0.3, last moves on and to becomes 0.3.
    for (;;) {
        const Stretches& along = edges[last];
        auto next = std::find_if(along.begin(), along.end(),
                                 [&](const auto& e) { return std::fabs(e.first - to) <= joined[last]; });
        if (next != along.end() && next->second > to) {
            to = next->second;
            continue;
        }
        // Going on to the next member needs this one kept up to its end and an edge stretch there
        // that begins at its start. Otherwise the kept piece would contain a hole.
        if (to < 1.0 - joined[last] || last + 1 == edges.size() || edges[last + 1].empty() ||
            edges[last + 1].front().first > joined[last + 1])
            break;
        ++last;
        to = edges[last].front().second;
    }
    // The same walk backwards from the first member, matching the ends of stretches against from
    // and entering an earlier member at its last stretch.
    for (;;) {
        const Stretches& along = edges[first];
        auto previous = std::find_if(along.begin(), along.end(),
                                     [&](const auto& e) { return std::fabs(e.second - from) <= joined[first]; });
        if (previous != along.end() && previous->first < from) {
            from = previous->first;
            continue;
        }
        if (from > joined[first] || first == 0 || edges[first - 1].empty() ||
            edges[first - 1].back().second < 1.0 - joined[first - 1])
            break;
        --first;
        from = edges[first].back().first;
    }
}

}  // namespace detail_PlainTurningShared

using namespace plainturning;


// One unset coordinate is enough. The exact comparison works because kUnset is assigned as it
// stands and not calculated.
bool IsUnsetPoint(const rxyzcoord_record& p)
{
    return p.x == TurningWork::kUnset || p.y == TurningWork::kUnset;
}

// Gives the number of hits written to out, from 0 to 2. The line is endless and its direction need
// not have unit length. Members other than lines and arcs give no hits.
int LineMeetsMember(const CTavEntity& member, const rxyzcoord_record& p, double dx, double dy,
                    rxyzcoord_record out[2])
{
    if (member.GetType() == ENTITY_LINE) {
        double t = 0.0, u = 0.0;
        const rxyzcoord_record s = StartOf(member), e = EndOf(member);
        if (!detail_PlainTurningShared::LineSegment(p, dx, dy, s, e, t, u))
            return 0;
        out[0] = {p.x + t * dx, p.y + t * dy, 0.0};
        return 1;
    }
    if (member.GetType() != ENTITY_ARC)
        return 0;
    const auto& arc = static_cast<const CTavArc&>(member);
    const arctype_record& data = arc.GetArcData();
    double t[2];
    // The crossings belong to the full circle, so each is kept only if it lies on the arc itself.
    const int n = detail_PlainTurningShared::CircleLine({data.cx, data.cy, 0.0}, data.radius, p, dx, dy, t);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const rxyzcoord_record q{p.x + t[i] * dx, p.y + t[i] * dy, 0.0};
        if (arc.IsPointOn(q))
            out[count++] = q;
    }
    return count;
}

int SegmentMeetsMember(const CTavEntity& member, const rxyzcoord_record& a,
                       const rxyzcoord_record& b, rxyzcoord_record out[2])
{
    rxyzcoord_record hits[2];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // A segment shorter than kTol has no usable direction and meets nothing.
    if (len < kTol)
        return 0;
    const int n = LineMeetsMember(member, a, dx, dy, hits);
    int count = 0;
    const double slack = kTol / len;
    for (int i = 0; i < n; ++i) {
        // The position along the segment is taken from the larger component, so a vertical or
        // horizontal segment doesn't divide by zero. From (10, 0) to (10, 20), a hit at y 5 gives
        // 0.25.
        const double t = std::fabs(dx) > std::fabs(dy) ? (hits[i].x - a.x) / dx
                                                       : (hits[i].y - a.y) / dy;
        if (t >= -slack && t <= 1.0 + slack)
            out[count++] = hits[i];
    }
    return count;
}

int TurningWork::PrepareToolData(const CToolData& tool)
{
    // On failure the fields below keep the values of the previous tool, so the caller has to heed
    // the result.
    if (op_.PrepareToolData(&tool) == 0)
        return 0;
    retractX = op_.m_RetractVector[0];
    retractY = op_.m_RetractVector[1];
    frameClearanceX = op_.m_dFrameClearanceX;
    frameClearanceY = op_.m_dFrameClearanceY;
    return 1;
}

int TurningWork::TakeClearances(const CToolData& tool, const CWorkSetUp* setUp)
{
    op_.m_ClearanceIdWarning.clear();
    // Without a set-up the clearance fields keep what they held, and this is not reported as a
    // failure.
    if (setUp == nullptr)
        return 1;
    clearanceZ = setUp->m_dClearanceZ;
    const CToolData* effective = EffectiveTool(&tool);
    // A back boring tool needs the extra distance from its tip to its end, or the approach in x
    // would start too close by that length.
    if (effective->GetToolClass() == toolclass::kBackBore)
        clearanceZ += static_cast<const CToolBackBore*>(effective)->dTipDistanceFromEnd;
    // The set-up gives diameters while the moves use radii as y: an outer clearance of 120 becomes
    // 60.
    clearanceOD = setUp->m_dClearanceOd / 2.0;
    clearanceID = setUp->m_dClearanceId / 2.0;
    if (!toolclass::IsBarTurning(effective->GetToolClass()))
        return 1;
    return op_.TakeClearanceIdRadius(*effective, op_.m_BlankSection, clearanceID, clearanceID);
}

void TurningWork::SetClearanceLimits()
{
    op_.SetClearanceLimits();
    tipShiftX = op_.m_dTipShiftX;
    tipShiftY = op_.m_dTipShiftY;
}

void TurningWork::GetLineToBlankDirections(int& start, int& end, int source) const
{
    const CContour& profile = source == SOURCE_FINISH ? op_.m_FinishProfile : op_.m_MachiningProfile;
    const int code = profile.GetOrientationCode();
    const int s = op_.JoinAtDrawnEnd(1, code), e = op_.JoinAtDrawnEnd(2, code);
    // Directions are 0 towards smaller x, 1 towards larger x, 2 towards larger y and 3 towards
    // smaller y. Option 0 selects the one along x, any other option the one along y. For code 101
    // that gives 1 or 2. An unlisted code gives -1, for which FindLineToBlank accepts no hit.
    auto direction = [code](int option) {
        switch (code) {
        case 101: case 105: return option == 0 ? 1 : 2;
        case 102: case 106: return option == 0 ? 1 : 3;
        case 103: case 108: return option == 0 ? 0 : 2;
        case 104: case 107: return option == 0 ? 0 : 3;
        default: return -1;
        }
    };
    start = direction(s);
    end = direction(e);
}

// Draws a line from one end of the profile along its direction to the blank. It gives 1 with the
// point in out, or 0 with out unset, so callers can test either.
int TurningWork::FindLineToBlank(int end, rxyzcoord_record& out, int source) const
{
    out = {kUnset, kUnset, kUnset};
    const CContour& profile = source == SOURCE_FINISH ? op_.m_FinishProfile : op_.m_MachiningProfile;
    if (profile.GetMemberCount() == 0)
        return 0;
    const int code = profile.GetOrientationCode();
    const int s = op_.JoinAtDrawnEnd(1, code), e = op_.JoinAtDrawnEnd(2, code);
    rxyzcoord_record p;
    if (end == 1)
        profile.GetStartPoint(p);
    else
        profile.GetEndPoint(p);
    const int option = end == 1 ? s : e;
    int startDir = 0, endDir = 0;
    GetLineToBlankDirections(startDir, endDir, source);
    const int d = end == 1 ? startDir : endDir;
    const double dx = option == 0 ? 1.0 : 0.0, dy = option == 0 ? 0.0 : 1.0;
    // The line is endless both ways, so hits behind the profile's end are refused. The tolerance
    // lets an end that already lies on the blank find itself.
    auto onSide = [&](const rxyzcoord_record& q) {
        switch (d) {
        case 0: return q.x < p.x + kTol;
        case 1: return q.x > p.x - kTol;
        case 2: return q.y > p.y - kTol;
        case 3: return q.y < p.y + kTol;
        default: return false;
        }
    };
    auto nearer = [&](const rxyzcoord_record& q, const rxyzcoord_record& b) {
        // For code 106 towards larger x the comparison is reversed and the farthest hit wins. With
        // hits at x 5 and 20 from an end at 0, code 101 takes 5 and code 106 takes 20.
        const int dir = d == 1 && code == 106 ? 0 : d;
        switch (dir) {
        case 0: return q.x > b.x;
        case 1: return q.x < b.x;
        case 2: return q.y < b.y;
        case 3: return q.y > b.y;
        default: return false;
        }
    };
    bool found = false;
    for (const auto& member : op_.m_BlankSection.GetMemberList().Entities()) {
        rxyzcoord_record hits[2];
        const int n = LineMeetsMember(*member, p, dx, dy, hits);
        for (int i = 0; i < n; ++i) {
            if (!onSide(hits[i]))
                continue;
            // The first accepted hit is taken without comparison, because out still holds kUnset.
            if (!found || nearer(hits[i], out)) {
                out = hits[i];
                found = true;
            }
        }
    }
    if (!found)
        out = {kUnset, kUnset, kUnset};
    return found ? 1 : 0;
}

int TurningWork::ExtendContourToPoint(int end, const rxyzcoord_record& p, int source)
{
    return op_.ExtendContourToPoint(end, p, source);
}

void TurningWork::SetAreaBox(CContour& a, CContour& b)
{
    // The callers read the extents the box was taken from.
    a.UpdateExtents();
    b.UpdateExtents();
    op_.SetAreaBox(a, b);
    // The box is ordered minimum x, maximum x, minimum y, maximum y. RoughStepArea takes its level
    // range and x limits from these fields, so the box must be set before it runs.
    boxMinX = op_.m_AreaBox[0];
    boxMaxX = op_.m_AreaBox[1];
    boxMinY = op_.m_AreaBox[2];
    boxMaxY = op_.m_AreaBox[3];
}

int TurningWork::FindFirstCutStart(CContour& a, CContour& b, rxyzcoord_record& out) const
{
    a.UpdateExtents();
    // The same first level as in a level roughing, but measured from the top of contour a rather
    // than from the area box.
    const double level = a.GetCachedMaxCorner().y - op_.m_dDepthOfCut;
    const rxyzcoord_record origin{a.GetCachedMaxCorner().x, level, 0.0};
    auto crossing = [&](const CContour& k, rxyzcoord_record& p) {
        for (const auto& member : k.GetMemberList().Entities()) {
            rxyzcoord_record hits[2];
            if (LineMeetsMember(*member, origin, 1.0, 0.0, hits) > 0) {
                // The first member in list order that meets the level decides, not the nearest
                // one. On an arc met twice, hits[0] is the hit with smaller x.
                p = hits[0];
                return true;
            }
        }
        return false;
    };
    rxyzcoord_record p1, p2, aStart, bStart, aEnd;
    const bool f1 = crossing(b, p1), f2 = crossing(a, p2);
    a.GetStartPoint(aStart);
    a.GetEndPoint(aEnd);
    b.GetStartPoint(bStart);
    // With both crossings, the one on b is used if it lies at least as far out in x, otherwise a's
    // start. With one, b's crossing or a's start is used. With none, a plain face starts at an end
    // of a chosen by the tool side, and other operations at b's start.
    if (f1 && f2)
        out = p1.x >= p2.x ? p1 : aStart;
    else if (f1)
        out = p1;
    else if (f2)
        out = aStart;
    else if (op_.m_nOperationType == opkind::kPlainFace)
        out = op_.m_nToolSide == 2 ? aEnd : aStart;
    else
        out = bStart;
    return 1;
}

namespace detail_PlainTurningShared {

// How often the ray from q straight up (towards larger y) or straight down
// (towards the axis) crosses the contour. A ray through a corner of the
// contour meets both its members there (a blank split where a line to it
// ends has such corners on straight lines): the crossing belongs to the
// member that goes on towards larger x from that corner only, as it does
// for a line.
int VerticalCrossings(const CContour& contour, const rxyzcoord_record& q, bool up)
{
    const double tol = plainturning::kTol;
    // A crossing within the tolerance of the point itself is not counted, so a point lying on the
    // contour doesn't count the member it lies on.
    auto beyond = [&](double y) { return up ? y > q.y + tol : y < q.y - tol; };
    int crossings = 0;
    for (const auto& member : contour.GetMemberList().Entities()) {
        const rxyzcoord_record s = StartOf(*member), e = EndOf(*member);
        if (member->GetType() == ENTITY_LINE) {
            // An end exactly at q.x counts as being on the smaller side. For lines from 0 to 10
            // and 10 to 20 with q.x at 10, the first is skipped and the second counted, so the
            // corner counts once. Vertical lines are skipped too, which keeps the division below
            // from being by zero.
            if ((s.x <= q.x) == (e.x <= q.x))
                continue;
            const double y = s.y + (e.y - s.y) * (q.x - s.x) / (e.x - s.x);
            if (beyond(y))
                ++crossings;
            continue;
        }
        rxyzcoord_record hits[2];
        const int n = LineMeetsMember(*member, q, 0.0, 1.0, hits);
        for (int i = 0; i < n; ++i) {
            if (!beyond(hits[i].y))
                continue;
            // The arc's counterpart of the rule for lines: a hit at one of its ends counts if the
            // arc's midpoint lies at larger x. Counting it on both neighbours would flip odd and
            // even.
            const bool atStart = std::hypot(hits[i].x - s.x, hits[i].y - s.y) < tol;
            const bool atEnd = std::hypot(hits[i].x - e.x, hits[i].y - e.y) < tol;
            rxyzcoord_record mid;
            if ((atStart || atEnd) && member->GetMidPoint(mid) != 0 && !(mid.x > q.x))
                continue;
            ++crossings;
        }
    }
    return crossings;
}

}  // namespace detail_PlainTurningShared

bool TurningWork::InRawMaterial(const CContour& blank, const rxyzcoord_record& q) const
{
    // The raw material is the region between the axis and the blank: a
    // point lies in it when a ray towards larger y crosses the blank an odd
    // number of times.
    return detail_PlainTurningShared::VerticalCrossings(blank, q, true) % 2 == 1;
}

// Samples the way from a to b and reports the first sample that lies inside the part and clear of
// its outline. The ends themselves are not tested, and at is written only when the result is true.
bool TurningWork::EntersThePart(const CContour& part, bool bore, const rxyzcoord_record& a,
                               const rxyzcoord_record& b, rxyzcoord_record& at) const
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length < kTol || part.GetMemberCount() == 0)
        return false;
    // Updating the extents changes a contour, so this is done on a copy of the constant part.
    CContour box(part);
    box.UpdateExtents();
    const double minX = box.GetCachedMinCorner().x, maxX = box.GetCachedMaxCorner().x;
    const double reach = std::max(GetGeometryTolerance(), 5e-4);
    // Samples lie at most 0.05 apart and there is at least one, at the middle. A length of 1.02
    // gives 21 steps and 20 samples; a length of 0.01 gives just the midpoint.
    const int steps = std::max(2, static_cast<int>(std::ceil(length / 0.05)));
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const rxyzcoord_record q{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0};
        // The axis bounds the section: a join along it stays out of the
        // part even where the part's outline is left open there.
        // A bore's wall is what lies beyond the bore seen from the axis: the
        // ray from the point to the axis crosses the part's outline an odd
        // number of times there, whether the bore alone is drawn or the
        // whole section of the tube with its face and outside (which the
        // ray away from the axis crosses twice from the bore's air).
        const bool inPart = bore ? detail_PlainTurningShared::VerticalCrossings(part, q, false) % 2 == 1
                                 : InRawMaterial(part, q);
        if (q.x < minX + kTol || q.x > maxX - kTol || std::fabs(q.y) < kTol || !inPart)
            continue;
        // A join that runs along the outline or grazes it isn't an entry, so the sample must be
        // farther than reach from every member of the part.
        double nearest = std::numeric_limits<double>::max();
        for (const auto& member : part.GetMemberList().Entities())
            nearest = std::min(nearest, member->DistanceTo(q));
        if (nearest > reach) {
            at = q;
            return true;
        }
    }
    return false;
}

int TurningWork::ClipProfileToArea(const CContour& profile, const CContour& blank,
                                   CContour& out) const
{
    // Only the ends of the profile that lie in the air are cut off, each
    // line where it enters the raw material; arcs always stay. Judged whole
    // by its midpoint, a wall rising out of the corner an earlier roughing
    // could not reach (a 35° insert leaves one up the wall) was kept with
    // its top in the air, where no line to the blank starts, and the
    // operation was refused with that corner still to cut.
    const auto& members = profile.GetMemberList().Entities();
    // out is emptied before the profile's members are read, so it has to be a different contour
    // from the profile.
    out.RemoveAllMembers();
    out.SetOrientationCode(profile.GetOrientationCode());
    // The stretches of each member between the places where it crosses the
    // stock's edge or where a corner of the stock lies on it: those that run
    // inside the stock, and those that run along its edge.
    const double onTheLine = std::max(GetGeometryTolerance(), kTol);
    using detail_PlainTurningShared::Stretches;
    // Adds a stretch, or lengthens the last one if they touch: 0 to 0.4 followed by 0.4 to 0.7
    // becomes 0 to 0.7. The stretches have to arrive in ascending order.
    auto join = [](Stretches& list, double t0, double t1) {
        if (!list.empty() && list.back().second >= t0 - 1e-12)
            list.back().second = t1;
        else
            list.emplace_back(t0, t1);
    };
    auto stretches = [&](const CTavEntity& member, Stretches& alongEdge) {
        Stretches inStock;
        // An arc counts as wholly inside the stock, so neither the search for the ends nor the
        // trimming can shorten it.
        if (member.GetType() != ENTITY_LINE) {
            inStock.emplace_back(0.0, 1.0);
            return inStock;
        }
        const rxyzcoord_record a = StartOf(member), b = EndOf(member);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // A line this short has no reliable direction to split along, so its start point decides
        // for the whole of it.
        if (!(length > kTol)) {
            if (InRawMaterial(blank, a))
                inStock.emplace_back(0.0, 1.0);
            return inStock;
        }
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        std::vector<double> breaks{0.0, 1.0};
        auto add = [&](const rxyzcoord_record& q) {
            // Projects the point on the line and scales it to 0 to 1. Points at or beyond the ends
            // are left out, since 0 and 1 are already in the list.
            const double t = ((q.x - a.x) * ux + (q.y - a.y) * uy) / length;
            if (t > 0.0 && t < 1.0)
                breaks.push_back(t);
        };
        for (const auto& edge : blank.GetMemberList().Entities()) {
            rxyzcoord_record hits[2];
            const int n = LineMeetsMember(*edge, a, ux, uy, hits);
            for (int i = 0; i < n; ++i)
                add(hits[i]);
            // A blank edge parallel to the member gives no hit in LineMeetsMember, so its corners
            // are added separately. The cross product with the unit direction is the corner's
            // distance from the line.
            for (const rxyzcoord_record& corner : {StartOf(*edge), EndOf(*edge)})
                if (std::fabs((corner.x - a.x) * uy - (corner.y - a.y) * ux) <= onTheLine)
                    add(corner);
        }
        std::sort(breaks.begin(), breaks.end());
        for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
            const double t0 = breaks[k], t1 = breaks[k + 1];
            if ((t1 - t0) * length <= kTol)
                continue;
            // No crossing of the blank lies between two neighbouring breaks, so the midpoint can
            // speak for the whole stretch.
            const double t = 0.5 * (t0 + t1);
            const rxyzcoord_record mid{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0};
            if (InRawMaterial(blank, mid)) {
                join(inStock, t0, t1);
                continue;
            }
            // A stretch that isn't inside may still lie on the blank's edge. It is kept apart,
            // because it can extend the profile but not start it.
            for (const auto& edge : blank.GetMemberList().Entities())
                if (edge->DistanceTo(mid) <= onTheLine) {
                    join(alongEdge, t0, t1);
                    break;
                }
        }
        return inStock;
    };
    std::vector<Stretches> spans, edges(members.size());
    {
        std::size_t k = 0;
        for (const auto& member : members)
            spans.push_back(stretches(*member, edges[k++]));
    }
    std::size_t first = 0;
    while (first < spans.size() && spans[first].empty())
        ++first;
    // Nothing of the profile lies in the stock: out stays empty and the result is 1. An empty
    // profile gives 0, as nothing was cut off.
    if (first == spans.size())
        return members.empty() ? 0 : 1;
    std::size_t last = spans.size() - 1;
    // Needs no lower bound, because the member found as first stops it at the latest.
    while (spans[last].empty())
        --last;
    // Only the outermost stretches matter. Air between them stays in the profile, so the result is
    // one continuous run of members.
    double from = spans[first].front().first, to = spans[last].back().second;
    // A wall or floor that goes on along the stock's own edge beyond the
    // stock's corner is no end in the air: it bounds the area there. Cut
    // off at that corner, the wall stood shorter than the nose radius and
    // its offset vanished: the floor's path stopped a nose radius short of
    // the wall (the last level a nose radius above a floor), and the corner
    // stayed uncut while the stock handed on claimed it cut.
    detail_PlainTurningShared::ExtendAlongTheEdge(members, edges, first, from, last, to);
    std::size_t k = 0;
    for (const auto& member : members) {
        if (k >= first && k <= last) {
            std::unique_ptr<CTavEntity> piece = member->Clone();
            // Only the outermost lines are shortened, and one line can lose both ends if first
            // equals last. A line from y 10 to y 30 with from at 0.25 then starts at y 15.
            if (piece->GetType() == ENTITY_LINE && ((k == first && from > 0.0) || (k == last && to < 1.0))) {
                const rxyzcoord_record a = StartOf(*member), b = EndOf(*member);
                const double t0 = k == first ? from : 0.0, t1 = k == last ? to : 1.0;
                auto& line = static_cast<CTavLine&>(*piece);
                line.SetStartPoint(a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y), a.z);
                line.SetEndPoint(a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y), b.z);
            }
            out.AppendEntity(std::move(piece));
        }
        ++k;
    }
    // 1 tells the caller that out is shorter than the profile, whether whole members or parts of
    // lines were dropped.
    return first > 0 || last + 1 < spans.size() || from > 0.0 || to < 1.0 ? 1 : 0;
}

rxyzcoord_record TurningWork::CurIn(int code) const
{
    return op_.CurrentInFrame(code);
}

rxyzcoord_record TurningWork::Cur() const
{
    return CurIn(op_.m_nOrientationCode);
}

void TurningWork::Rapid(double x, double y)
{
    op_.Rapid(x, y);
}

void TurningWork::Feed(double x, double y)
{
    op_.Feed(x, y);
}

// The two approach methods position the tool through this call, while the level passes use Rapid,
// which goes to a different method of op_.
void TurningWork::DRapid(double x, double y)
{
    op_.AddRapidXZ(x, y);
}

void TurningWork::ToolChange(double feed, double speed, int passKind)
{
    op_.AddPassToolChange(feed, speed, passKind);
}

// Brings the tool from outside to a start point s beside the profile's extents, changes the tool
// and then, depending on the joins, goes on to c. Both contours are taken by value because their
// extents are updated here.
int TurningWork::ApproachRoughing(CContour p, CContour b, const rxyzcoord_record& c)
{
    p.UpdateExtents();
    b.UpdateExtents();
    const double maxX = p.GetCachedMaxCorner().x, maxY = p.GetCachedMaxCorner().y;
    const double minX = p.GetCachedMinCorner().x, minY = p.GetCachedMinCorner().y;
    const double sz = op_.m_dSafeApproachZ, sx = op_.m_dSafeApproachX;
    // With area shape 1 the start point keeps no distance in x. A tool orientation angle other
    // than 0 ignores this and uses the full distance.
    const double z = op_.m_nAreaShape == 1 ? 0.0 : sz;
    rxyzcoord_record s{0.0, 0.0, 0.0};
    const double angle = op_.m_dToolOrientationAngle;
    if (angle < 0.0)
        s = {maxX + sz, maxY, 0.0};
    else if (angle > 0.0)
        s = {minX - sz, maxY, 0.0};
    else {
        // The code selects the corner of the extents and the side on which the clearances are
        // added. With a largest x of 80, a largest y of 40, sz 2 and sx 1, the default gives (82,
        // 41), or (80, 41) for area shape 1.
        switch (op_.m_nOrientationCode) {
        case 103: case 108: s = {minX - z, maxY + sx, 0.0}; break;
        case 104: case 107: s = {minX - z, minY - sx, 0.0}; break;
        case 102: case 106: s = {maxX + z, minY - sx, 0.0}; break;
        default: s = {maxX + z, maxY + sx, 0.0}; break;
        }
    }
    const double rf = op_.m_dRoughFeedRate, rs = op_.m_dRoughCuttingSpeed;
    // Records the position at the moment of the call, so it has to follow the moves that lead to
    // the start of machining.
    auto markStart = [&] { op_.m_MachiningStart = op_.GetCurrentPosition(); };
    if (op_.m_nToolSide == 2) {
        switch (op_.m_nApproachMode) {
        case 1: DRapid(s.x, clearanceID); break;
        case 2: DRapid(clearanceZ, clearanceOD); DRapid(clearanceZ, s.y); break;
        // Goes around the stock: out to the outer clearance, down to the inner one while still at
        // clearanceZ, and only then along x.
        case 3:
            DRapid(clearanceZ, clearanceOD);
            DRapid(clearanceZ, clearanceID);
            DRapid(s.x, clearanceID);
            break;
        default: break;
        }
        DRapid(s.x, s.y);
        ToolChange(rf, rs, 0);
        markStart();
    } else {
        const int sj = op_.m_nStartJoin, ej = op_.m_nEndJoin, code = op_.m_nOrientationCode;
        if ((sj == 0 && ej == 1) || (sj == 1 && ej == 0)) {
            if (op_.m_nApproachMode == 1)
                DRapid(s.x, clearanceOD);
            DRapid(s.x, s.y);
            ToolChange(rf, rs, 0);
            markStart();
            // Just one coordinate changes in this last move: facing goes along x to the cut, the
            // other operations along y. It is a feed when the plunge is set to motion 1.
            const bool facing = op_.m_nOperationType == opkind::kContourFace || op_.m_nOperationType == opkind::kPlainFace;
            const double tx = facing ? c.x : s.x, ty = facing ? s.y : c.y;
            if (op_.m_nPlungeMotion == 1)
                op_.AddLinearXZ(tx, ty);
            else
                DRapid(tx, ty);
        } else if (sj == 0 && ej == 0 && (code == 105 || code == 106)) {
            switch (op_.m_nApproachMode) {
            // Mode 3 first passes the outer and inner clearances, then ends just like mode 1.
            case 3: DRapid(clearanceZ, clearanceOD); DRapid(clearanceZ, clearanceID); [[fallthrough]];
            case 1: DRapid(clearanceZ, s.y); ToolChange(rf, rs, 0); DRapid(clearanceZ, c.y); break;
            case 2:
                DRapid(clearanceZ, clearanceOD);
                DRapid(s.x, clearanceID);
                DRapid(s.x, s.y);
                ToolChange(rf, rs, 0);
                break;
            default:
                // Every approach reaches S and changes the tool.
                DRapid(s.x, s.y);
                ToolChange(rf, rs, 0);
                break;
            }
            DRapid(s.x, c.y);
            markStart();
        } else if (sj == 0 && ej == 0 && (code == 107 || code == 108)) {
            // The approach from smaller x has to clear the blank, not just the profile, so it
            // starts one safe distance beyond the blank's smallest x.
            const double zb = b.GetCachedMinCorner().x - sz;
            if (op_.m_nApproachMode == 1) {
                DRapid(zb, clearanceOD);
                DRapid(zb, s.y);
                ToolChange(rf, rs, 0);
                DRapid(zb, c.y);
            } else {
                DRapid(s.x, s.y);
                ToolChange(rf, rs, 0);
            }
            DRapid(s.x, c.y);
            markStart();
        } else if (sj == 1 && ej == 1) {
            // Crosses to the cut's x while still at the outer clearance, and comes down to s.y
            // afterwards.
            if (op_.m_nApproachMode == 1) {
                DRapid(s.x, clearanceOD);
                DRapid(c.x, clearanceOD);
            }
            DRapid(c.x, s.y);
            ToolChange(rf, rs, 0);
            markStart();
        } else {
            DRapid(s.x, s.y);
            ToolChange(rf, rs, 0);
            markStart();
        }
    }
    // Only the recorded start is mirrored for turret position 0; the moves already output are left
    // as they are.
    if (op_.GetTurretPosition() == 0)
        op_.m_MachiningStart.y = -op_.m_MachiningStart.y;
    return 1;
}

// The target can lie before the member's end, which lets OutputProfileSection stop partway along a
// member. Other kinds of member output nothing.
void TurningWork::OutputMember(const CTavEntity& member, const rxyzcoord_record& target,
                               int contourCode)
{
    if (member.GetType() == ENTITY_LINE)
        Feed(target.x, target.y);
    else if (member.GetType() == ENTITY_ARC)
        op_.OutputArcMember(static_cast<const CTavArc&>(member), target, contourCode);
}

void TurningWork::OutputContourPass(const CContour& c)
{
    const auto& list = c.GetMemberList().Entities();
    if (list.empty())
        return;
    const rxyzcoord_record first = StartOf(*list.front());
    Feed(first.x, first.y);
    rxyzcoord_record last = first;
    for (const auto& member : list) {
        // Skipped members don't change last, so the closing move starts from where the tool really
        // is.
        if (member->GetType() != ENTITY_LINE && member->GetType() != ENTITY_ARC)
            continue;
        last = EndOf(*member);
        OutputMember(*member, last, c.GetOrientationCode());
    }
    const int command = op_.m_nOperationType;
    // The two operations along the part finish at the contour's last point, with neither a
    // clearing move nor an end-of-pass mark from here.
    if (command == opkind::kContourTurnAlongPart || command == opkind::kContourFaceAlongPart)
        return;
    const int code = op_.m_nOrientationCode;
    // This case clears the contour along x, all others along y. From (10, 20) with both clearances
    // at 2 the tool ends at (12, 20) or (10, 22).
    if (code >= 105 && code <= 108 && op_.m_dToolOrientationAngle == 0.0 && op_.m_nAreaShape == 1)
        Feed(last.x + frameClearanceX, last.y);
    else
        Feed(last.x, last.y + frameClearanceY);
    op_.AddEndOfPass();
}

int TurningWork::ApproachFinishPass(CContour c, rxyzcoord_record p)
{
    c.UpdateExtents();
    rxyzcoord_record a = c.GetCachedMaxCorner();
    // The corner and the point are converted for the contour's code before the clearances are
    // added, since those are applied to the converted values.
    OrientPoint(c.GetOrientationCode(), 2, a);
    OrientPoint(c.GetOrientationCode(), 2, p);
    const double dx = frameClearanceX;
    const double dy = op_.m_nOperationType == opkind::kContourFace && op_.m_nToolSide == 1 ? 0.0 : frameClearanceY;
    a.x += dx;
    a.y += dy;
    const double ff = op_.m_dFinishFeedRate, fs = op_.m_dFinishCuttingSpeed;
    const int process = op_.m_nProcess;
    if (op_.m_nToolSide == 2) {
        if (process == 1) {
            switch (op_.m_nApproachMode) {
            case 1: DRapid(p.x, clearanceID); break;
            case 3:
                DRapid(clearanceZ, clearanceOD);
                DRapid(clearanceZ, clearanceID);
                DRapid(p.x, clearanceID);
                break;
            case 2: DRapid(clearanceZ, clearanceOD); DRapid(clearanceZ, p.y); break;
            default: break;
            }
        } else {
            // Roughing went before: come out along the axis at P's radius.
            DRapid(clearanceZ, p.y);
        }
        DRapid(a.x, a.y);
        ToolChange(ff, fs, 1);
        return 1;
    }
    const int sj = op_.m_nStartJoin, ej = op_.m_nEndJoin, shape = op_.m_nAreaShape;
    if (sj == 0 && ej == 1 && shape != 1) {
        // Process 1 comes in from the clearances and changes the tool. Otherwise the tool keeps
        // its current y and only moves along x.
        if (process == 1) {
            if (op_.m_nApproachMode == 1)
                DRapid(a.x, clearanceOD);
            DRapid(a.x, a.y);
            ToolChange(ff, fs, 1);
        } else {
            DRapid(a.x, op_.GetCurrentPosition().y);
        }
    } else if (sj == ej) {
        // After roughing the tool first leaves at its current y, so that the climb to the outer
        // clearance takes place at clearanceZ.
        const double h = process == 1 ? clearanceOD : op_.GetCurrentPosition().y;
        DRapid(clearanceZ, h);
        DRapid(a.x, clearanceOD);
        DRapid(a.x, a.y + dy);
    }
    return 1;
}

// Counts the different points where the segment from a to b meets the contour, leaving out those
// at a and b. A segment that starts on the contour and crosses it twice more gives 3 points less
// 1, so 2.
int TurningWork::CountContourCrossings(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                       const CContour& c) const
{
    std::vector<rxyzcoord_record> points;
    int n = 0;
    for (const auto& member : c.GetMemberList().Entities()) {
        rxyzcoord_record hits[2];
        const int k = SegmentMeetsMember(*member, a, b, hits);
        for (int i = 0; i < k; ++i) {
            bool known = false;
            // A crossing at a corner is found on both neighbouring members and must count once.
            for (const auto& q : points)
                known = known || SameXY(q, hits[i]);
            if (!known) {
                points.push_back(hits[i]);
                ++n;
            }
        }
    }
    for (const auto& q : points)
        if (SameXY(q, a) || SameXY(q, b))
            --n;
    return n < 0 ? 0 : n;
}

// Fills the first %s with the operation's name and the first %d with the number. A text that lacks
// one of them is used without it.
std::string TurningWork::FormatRawMaterialMessage(unsigned id, int number) const
{
    std::string text = platform::LoadString(id);
    const auto s = text.find("%s");
    if (s != std::string::npos)
        text.replace(s, 2, op_.GetName());
    const auto d = text.find("%d");
    if (d != std::string::npos)
        text.replace(d, 2, std::to_string(number));
    return text;
}

// Reports through op_ and returns normally; the roughing methods stop because they return 0
// themselves afterwards.
void TurningWork::ShowRawMaterialMessage(unsigned id, int number, unsigned helpContext) const
{
    op_.ReportRawMaterialError(id, number, static_cast<int>(helpContext));
}
