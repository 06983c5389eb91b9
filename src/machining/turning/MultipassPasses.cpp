// The pass output of the along-part operations: the approach to the first
// roughing pass, the roughing passes as offset copies of the machining
// profile from the outermost in, the finishing pass, and their retracts.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityIntersections.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/PlainTurningShared.h"

namespace detail_MultipassPasses {

using namespace plainturning;

// Where the pass's last line climbs to its end under the pass's own path,
// the pass ends where that line meets it. The offset moves the wall closing
// the area aside but leaves it ending as high as the wall does: where the
// line the pass comes down on stands higher there (a trailing edge's line
// from one collar reaching the far wall a little below its top), the two
// offsets never crossed and no loop was found. The pass then ran on past
// the wall, round its foot and back up under its own path, deeper than the
// depth of cut, and the nose of a holder whose reference point lies above
// it (style K) went 0.087 into the far collar's corner.
void EndWhereTheClimbMeetsThePass(CContour& contour)
{
    auto& members = contour.GetMemberList().Entities();
    if (members.size() < 3 || members.back()->GetType() != ENTITY_LINE)
        return;
    const rxyzcoord_record a = StartOf(*members.back()), e = EndOf(*members.back());
    const double length = std::hypot(e.x - a.x, e.y - a.y);
    if (length < kTol)
        return;
    const double ux = (e.x - a.x) / length, uy = (e.y - a.y) / length;
    if (uy < 1e-03)
        return;
    contour.UpdateExtents();
    const rxyzcoord_record& lo = contour.GetCachedMinCorner();
    const rxyzcoord_record& hi = contour.GetCachedMaxCorner();
    const double reach = std::hypot(hi.x - lo.x, hi.y - lo.y) + 1.0;
    const CTavLine climb(e, rxyzcoord_record{e.x + reach * ux, e.y + reach * uy, 0.0});
    CTavEntity* met = nullptr;
    rxyzcoord_record at{};
    double nearest = std::numeric_limits<double>::max();
    for (auto it = members.begin(); std::next(it) != members.end(); ++it) {
        rxyzcoord_record p[2];
        int n = 0;
        if ((*it)->GetType() == ENTITY_LINE)
            n = IntersectLineLine(static_cast<const CTavLine&>(**it), climb, p[0], p[1], 0);
        else if ((*it)->GetType() == ENTITY_ARC)
            n = IntersectArcLine(static_cast<const CTavArc&>(**it), climb, p[0], p[1], 0);
        for (int i = 0; i < n && i < 2; ++i) {
            const double ahead = (p[i].x - e.x) * ux + (p[i].y - e.y) * uy;
            if (ahead > kTol && ahead < nearest) {
                nearest = ahead;
                met = it->get();
                at = p[i];
            }
        }
    }
    if (met == nullptr)
        return;
    at.z = 0.0;
    contour.SplitMemberAt(met, at);
    // The member now ending at the crossing (or the one before it, where the
    // crossing is its start) is the pass's last.
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (SameXY(StartOf(**it), at)) {
            members.erase(it, members.end());
            break;
        }
        if (SameXY(EndOf(**it), at)) {
            members.erase(std::next(it), members.end());
            break;
        }
    }
    contour.RemoveZeroLengthLines();
}

void OffsetPass(CContour& contour, double distance)
{
    if (distance < 1e-05)
        return;
    contour.Offset(distance, CContour::SIDE_RIGHT, 0, 0, 0xff0000, 0);
    if (contour.FindSelfIntersections() != 0)
        contour.RemoveLoops();
    EndWhereTheClimbMeetsThePass(contour);
}

// A short member the profile starts with (a wall the cutting edge's rework
// turned at the area's far join), offset further than its own length, no
// longer meets its neighbour's offset: the offset joins the two round the
// corner, and those pieces lie nearer the profile than the offset. A pass
// started there fed in from the retract through the stock below the
// profile's next member and the insert's edge into the stock kept beyond
// the join. The pass starts where its offset is sound.
void DropStartNearerThanTheOffset(CContour& pass, const CContour& profile, double offset)
{
    if (offset < 1e-05)
        return;
    auto& members = pass.GetMemberList().Entities();
    const auto& from = profile.GetMemberList().Entities();
    while (members.size() > 1) {
        rxyzcoord_record mid;
        if (members.front()->GetMidPoint(mid) == 0)
            break;
        double nearest = std::numeric_limits<double>::max();
        for (const auto& member : from)
            nearest = std::min(nearest, member->DistanceTo(mid));
        if (nearest > offset - 1e-03)
            break;
        members.pop_front();
    }
}

bool IsFacingCode(int code)
{
    return code >= 105 && code <= 108;
}

// The outline of the stock in the frame: the points of the blank's members
// in order, arcs in chords of two degrees at most.
std::vector<rxyzcoord_record> StockOutline(const CContour& blank, int code)
{
    CContour stock(blank);
    stock.SetOrientationCode(code);
    stock.ApplyOrientation(1);
    std::vector<rxyzcoord_record> points;
    for (const auto& member : stock.GetMemberList().Entities()) {
        const rxyzcoord_record a = StartOf(*member);
        const rxyzcoord_record b = EndOf(*member);
        points.push_back(a);
        if (member->GetType() == ENTITY_ARC) {
            const auto& arc = static_cast<const CTavArc&>(*member);
            const double cx = arc.GetArcData().cx, cy = arc.GetArcData().cy;
            const double r = std::hypot(a.x - cx, a.y - cy);
            const double a0 = std::atan2(a.y - cy, a.x - cx);
            double a1 = std::atan2(b.y - cy, b.x - cx);
            const double turn = 2.0 * 3.14159265358979323846;
            if (arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE) {
                while (a1 <= a0)
                    a1 += turn;
            } else {
                while (a1 >= a0)
                    a1 -= turn;
            }
            const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (turn / 180.0))));
            for (int i = 1; i < n; ++i) {
                const double t = a0 + (a1 - a0) * i / n;
                points.push_back({cx + r * std::cos(t), cy + r * std::sin(t), 0.0});
            }
        }
        points.push_back(b);
    }
    return points;
}

// How far the stock reaches along one frame axis (x when alongX, else y)
// where the other coordinate lies between lo and hi; lowest() when it does
// not lie there at all.
double StockReach(const std::vector<rxyzcoord_record>& outline, bool alongX, double lo, double hi)
{
    double reach = std::numeric_limits<double>::lowest();
    auto along = [&](const rxyzcoord_record& p) { return alongX ? p.x : p.y; };
    auto across = [&](const rxyzcoord_record& p) { return alongX ? p.y : p.x; };
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        const rxyzcoord_record& p = outline[i];
        const rxyzcoord_record& q = outline[i + 1];
        const double u0 = across(p), u1 = across(q);
        if (std::max(u0, u1) < lo || std::min(u0, u1) > hi)
            continue;
        // The part of the chord within the band.
        double t0 = 0.0, t1 = 1.0;
        if (std::fabs(u1 - u0) > 1e-12) {
            const double ta = (lo - u0) / (u1 - u0), tb = (hi - u0) / (u1 - u0);
            t0 = std::max(0.0, std::min(ta, tb));
            t1 = std::min(1.0, std::max(ta, tb));
        }
        const double v0 = along(p), v1 = along(q);
        reach = std::max({reach, v0 + (v1 - v0) * t0, v0 + (v1 - v0) * t1});
    }
    return reach;
}

// How far the insert (its outline about the reference point, frame) reaches
// towards smaller x than its reference point within a height above it.
double LeanBehind(const std::vector<rxyzcoord_record>& insert, double height)
{
    double lean = 0.0;
    for (std::size_t i = 0; i < insert.size(); ++i) {
        const rxyzcoord_record& p = insert[i];
        const rxyzcoord_record& q = insert[(i + 1) % insert.size()];
        // The part of the edge between 0 and height.
        double t0 = 0.0, t1 = 1.0;
        if (std::fabs(q.y - p.y) > 1e-12) {
            const double ta = (0.0 - p.y) / (q.y - p.y), tb = (height - p.y) / (q.y - p.y);
            t0 = std::max(0.0, std::min(ta, tb));
            t1 = std::min(1.0, std::max(ta, tb));
            if (t0 > t1)
                continue;
        } else if (p.y < 0.0 || p.y > height) {
            continue;
        }
        lean = std::max({lean, -(p.x + (q.x - p.x) * t0), -(p.x + (q.x - p.x) * t1)});
    }
    return lean;
}

// Where the lines level with the pass's start that it begins with, running
// on the way the tool feeds in (towards smaller x), end: the frame x; the
// start's own x when it begins otherwise.
double LevelRunFromStart(const CContour& pass, const rxyzcoord_record& start)
{
    rxyzcoord_record at = start;
    for (const auto& member : pass.GetMemberList().Entities()) {
        if (member->GetType() != ENTITY_LINE)
            break;
        const rxyzcoord_record a = StartOf(*member), b = EndOf(*member);
        if (!SameXY(a, at) || std::fabs(b.y - start.y) > kTol || b.x > a.x - kTol)
            break;
        at = b;
    }
    return at.x;
}

}  // namespace detail_MultipassPasses

using namespace plainturning;

double CMachMultipass::LargerAllowance() const
{
    return m_dFinishAllowanceX - m_dFinishAllowanceZ > 1e-05 ? m_dFinishAllowanceX
                                                           : m_dFinishAllowanceZ;
}

std::vector<double> CMachMultipass::RoughingOffsets() const
{
    std::vector<double> offsets;
    const double depth = m_dDepthOfCut;
    const double d = m_dTotalDepth - LargerAllowance();
    double o = d < depth ? 0.0 : d - depth;
    bool last = false;
    // A depth of cut of 0 would never reach the profile: one pass on it.
    if (!(depth > 0.0))
        o = 0.0;
    for (;;) {
        if (o == 0.0)
            last = true;
        offsets.push_back(o);
        o -= depth;
        if (o >= 0.0 && depth > 0.0)
            continue;
        if (!last) {
            o = 0.0;
            continue;
        }
        break;
    }
    return offsets;
}

void CMachMultipass::RemoveShortEndLines(CContour& contour)
{
    auto& list = contour.GetMemberList().Entities();
    if (list.size() < 2)
        return;
    auto isShortLine = [this](const CTavEntity& e) {
        return e.GetType() == ENTITY_LINE && IsLess(Distance2D(StartOf(e), EndOf(e)), m_dNoseRadius);
    };
    if (isShortLine(*list.front()))
        list.pop_front();
    if (!list.empty() && isShortLine(*list.back()))
        list.pop_back();
}

int CMachMultipass::TrimPassStart(CContour& pass)
{
    auto& list = pass.GetMemberList().Entities();
    TurningWork& work = Work();
    const rxyzcoord_record t = work.Cur();
    while (!list.empty()) {
        const rxyzcoord_record s = StartOf(*list.front());
        if (work.CountContourCrossings(s, t, pass) <= 0)
            break;
        list.pop_front();
    }
    return 1;
}

void CMachMultipass::ApproachPass(const CContour& pass, const CContour& blankSection)
{
    TurningWork& work = Work();
    const rxyzcoord_record t = work.Cur();
    rxyzcoord_record s;
    if (pass.GetStartPoint(s) == 0)
        return;
    const auto& bmax = blankSection.GetCachedMaxCorner();
    if (m_nAreaShape == 1) {
        const double maxX = pass.GetCachedMaxCorner().x;
        if (m_nOperationType == CONTOUR_TURN_ALONG_PART)
            work.Rapid(maxX, t.y);
        else if (m_nOperationType == CONTOUR_FACE_ALONG_PART) {
            // A tool turned either way starts each pass where the profile
            // starts, at its largest x, and has retracted above it: it
            // comes across at the retract's height. Come down at the
            // retract's x to the pass's lowest point instead, a tool turned
            // toward the tailstock ran through the part along the axis.
            if (m_dToolOrientationAngle != 0.0)
                work.Rapid(maxX, t.y);
            else
                work.Rapid(t.x, pass.GetCachedMinCorner().y);
        }
        return;
    }
    double x0 = s.x < bmax.x ? bmax.x + work.frameClearanceX : s.x + work.frameClearanceX;
    // An area that ends inside the stock leaves stock beyond the blank
    // section: the rapid down to the pass runs clear of it, and the pass
    // feeds in from there. The insert comes down to the nose's lowest
    // point, below a reference point above the nose (style K): measured
    // from that point, stock standing less than twice the nose's radius
    // above the pass was missed, the pass started at the area's edge, and
    // the next one took that stock with its own depth of cut.
    const double reach = detail_MultipassPasses::StockReach(
        detail_MultipassPasses::StockOutline(m_BlankSection, m_nOrientationCode), true,
        std::min(s.y, t.y) - ReferencePointAboveTheNose(), std::max(s.y, t.y));
    if (reach > x0 - 1e-05)
        x0 = reach + work.frameClearanceX;
    // An insert whose edge leans over the stock beside the column (a
    // neutral holder's) reaches further than its nose while it comes down:
    // the column keeps that edge as far from the stock as the nose. The
    // stock beside it stands no higher above the pass than the depth of
    // cut, or the way in is cut down in levels of it.
    double drop = std::fabs(t.y - s.y);
    if (m_dDepthOfCut > 0.0)
        drop = std::min(drop, m_dDepthOfCut);
    const double lean = detail_MultipassPasses::LeanBehind(m_FramedInsert, drop) - m_dNoseRadius;
    if (lean > 1e-05)
        x0 = std::max(x0, std::max(reach, s.x < bmax.x ? bmax.x : s.x) + work.frameClearanceX + lean);
    if (!m_WayInLevels.empty()) {
        CutWayInLevels(s, x0, t.y);
        return;
    }
    const double through = m_bWayInAlongThePart ? detail_MultipassPasses::LevelRunFromStart(pass, s) : s.x;
    if (!CutDownApproach(s, through, x0, t.y)) {
        work.Rapid(x0, t.y);
        work.Rapid(x0, s.y);
    }
}

bool CMachMultipass::CutDownApproach(const rxyzcoord_record& start, double through, double x0, double from)
{
    TurningWork& work = Work();
    // A pass feeds in across the stock beyond the area's edge: a ring
    // proud of a face, or a collar or the end of a bar thicker than the
    // layer beside a turned diameter. Roughing only: a finishing pass
    // takes what the roughing (or an earlier operation) left. The stock the pass meets where it starts is its own to cut; only
    // stock beyond the insert's nose stands on the way in. A pass started
    // on a line to the blank along the part's own surface is still on its
    // way in while it runs level along that line: started at the bar's end
    // over a collar's top, nothing stood beyond its start, and the first
    // pass took the whole layer over the collar at once.
    const double lo = std::min(through, x0) + m_dNoseRadius + 1e-03;
    if (m_nProcess != 0 || lo >= std::max(start.x, x0))
        return false;
    double top = detail_MultipassPasses::StockReach(
        detail_MultipassPasses::StockOutline(m_BlankSection, m_nOrientationCode), false, lo,
        std::max(start.x, x0));
    // The stock stands where the nose's lowest point cut it, not where the
    // reference point went: on a holder whose reference point lies above
    // the nose (style K), measured from that point the pass seemed to take
    // less than it did, and a pass went in up to twice the nose's radius
    // deeper than the depth of cut.
    const double nose = start.y - ReferencePointAboveTheNose();
    if (m_bApproachCut)
        top = std::min(top, m_dApproachCut);
    m_bApproachCut = true;
    m_dApproachCut = nose;
    const double depth = m_dDepthOfCut;
    if (!(depth > 0.0) || top - nose <= depth + 1e-05)
        return false;
    // Levels from the top down, each fed in as far as the way in runs and
    // left back along the cut it made; the pass itself takes the last one.
    // Above the pass's own level run the insert is as clear of the part as
    // on it. The rapids run down the clear column at x0 and back along the
    // level just cut, where the insert has been: nothing stands in their
    // way, whatever the stock the operation leaves in the end says.
    const int levels = static_cast<int>(std::ceil((top - nose) / depth - 1e-05)) - 1;
    work.Rapid(x0, std::max(from, start.y + levels * depth));
    for (int k = levels; k >= 1; --k) {
        const double y = start.y + k * depth;
        RapidInFrame(x0, y);
        work.Feed(through, y);
        RapidInFrame(x0, y);
    }
    RapidInFrame(x0, start.y);
    return true;
}

void CMachMultipass::Retract(const CContour& blankSection)
{
    TurningWork& work = Work();
    const rxyzcoord_record t2 = work.Cur();
    rxyzcoord_record e{TurningWork::kUnset, TurningWork::kUnset, 0.0};
    blankSection.GetEndPoint(e);
    const auto& bmax = blankSection.GetCachedMaxCorner();
    const int code = m_nOrientationCode;
    const double cx = work.frameClearanceX, cy = work.frameClearanceY;
    if (detail_MultipassPasses::IsFacingCode(code) && m_dToolOrientationAngle == 0.0) {
        if (m_nAreaShape == 1) {
            work.Rapid(bmax.x + cx, t2.y);
            return;
        }
        work.Feed(t2.x, bmax.y + cy);
        if (t2.x - e.x <= 1e-05 && (code == 105 || code == 108))
            work.Rapid(bmax.x + cx, bmax.y + cy);
        return;
    }
    // Where the area ends inside the stock, the stock stands above the
    // blank section between the pass end and the next approach: the tool
    // feeds out of it before any rapid.
    const double top = detail_MultipassPasses::StockReach(
        detail_MultipassPasses::StockOutline(m_BlankSection, code), false,
        std::min(t2.x, bmax.x + cx), std::max(t2.x, bmax.x + cx));
    if (t2.y - e.y > 1e-05) {
        const double y = bmax.y >= t2.y + cy ? bmax.y + cy : t2.y + cy;
        if (top > y - cy + 1e-05)
            work.Feed(t2.x, top + cy);
        else
            work.Rapid(t2.x, y);
    } else {
        work.Feed(t2.x, e.y + cy);
        if (top > std::max(e.y, bmax.y) + 1e-05)
            work.Feed(t2.x, top + cy);
        else
            work.Rapid(t2.x, bmax.y + cy);
    }
}

int CMachMultipass::OutputRoughingPasses(CContour profile, const CContour& blankSectionIn)
{
    CContour blankSection(blankSectionIn);
    blankSection.UpdateExtents();
    m_MachiningProfile.UpdateExtents();
    RemoveShortEndLines(profile);
    bool outermost = true;
    for (const double o : RoughingOffsets()) {
        CContour pass(profile);
        detail_MultipassPasses::OffsetPass(pass, o);
        if (FacesAlongThePart())
            detail_MultipassPasses::DropStartNearerThanTheOffset(pass, profile, o);
        ClimbAtEnd(pass);
        pass.UpdateExtents();
        if (outermost)
            PlanLevelsBeyond(pass);
        outermost = false;
        ApproachPass(pass, blankSection);
        TrimPassStart(pass);
        OutputPassWithLevels(pass);
        if (pass.GetMemberCount() == 0)
            continue;
        Retract(blankSection);
    }
    m_WayInLevels.clear();
    return 1;
}

int CMachMultipass::OutputFinishingPass(CContour profile, const CContour& blankSectionIn,
                                        int compensation)
{
    CContour blankSection(blankSectionIn);
    blankSection.UpdateExtents();
    profile.UpdateExtents();
    RemoveShortEndLines(profile);
    CContour pass(profile);
    pass.UpdateExtents();
    if (GetLastGenerationMode() == 5)
        AddCompensation(compensation);
    ApproachPass(pass, blankSection);
    Work().ToolChange(m_dFinishFeedRate, m_dFinishCuttingSpeed, 1);
    if (pass.GetMemberCount() != 0)
        Work().OutputContourPass(pass);
    Retract(blankSection);
    if (GetLastGenerationMode() == 5)
        AddCompensation(2);
    return 1;
}

int CMachMultipass::ApproachFirstPass(CContour profile, const CContour& blankSectionIn)
{
    TurningWork& work = Work();
    CContour blankSection(blankSectionIn);
    CContour first(profile);
    detail_MultipassPasses::OffsetPass(first, m_dTotalDepth - m_dDepthOfCut - LargerAllowance());
    const int pcode = profile.GetOrientationCode();
    rxyzcoord_record q;
    if (pcode == 101 || pcode == 104 || pcode == 106 || pcode == 108)
        first.GetStartPoint(q);
    else
        first.GetEndPoint(q);
    first.UpdateExtents();
    blankSection.UpdateExtents();
    const auto& rmax = first.GetCachedMaxCorner();
    const auto& rmin = first.GetCachedMinCorner();
    const auto& bmax = blankSection.GetCachedMaxCorner();
    const auto& bmin = blankSection.GetCachedMinCorner();
    const double sz = m_dSafeApproachZ, sx = m_dSafeApproachX;
    const bool pocket = m_nAreaShape == 1;
    rxyzcoord_record p{0.0, 0.0, 0.0};
    if (m_dToolOrientationAngle < 0.0) {
        p = {rmax.x + sz, rmax.y, 0.0};
    } else if (m_dToolOrientationAngle > 0.0) {
        p = {rmin.x - sz, rmax.y, 0.0};
    } else {
        switch (m_nOrientationCode) {
        case 105: p = pocket ? rxyzcoord_record{rmin.x, bmax.y + sx, 0} : rxyzcoord_record{bmax.x + sz, bmax.y + sx, 0}; break;
        case 103: p = pocket ? rxyzcoord_record{rmin.x, bmax.y + sx, 0} : rxyzcoord_record{bmin.x - sz, bmax.y + sx, 0}; break;
        case 108: p = pocket ? rxyzcoord_record{rmax.x, bmax.y + sx, 0} : rxyzcoord_record{bmin.x - sz, bmax.y + sx, 0}; break;
        case 104: p = pocket ? rxyzcoord_record{rmin.x, bmin.y - sx, 0} : rxyzcoord_record{bmin.x - sz, bmin.y - sx, 0}; break;
        case 107: p = pocket ? rxyzcoord_record{q.x, bmin.y - sx, 0} : rxyzcoord_record{bmin.x - sz, bmin.y - sx, 0}; break;
        case 106: p = pocket ? rxyzcoord_record{q.x, bmin.y - sx, 0} : rxyzcoord_record{bmax.x + sz, bmin.y - sx, 0}; break;
        // Code 102's pocket takes its variant's radial coordinate, as every other code does.
        case 102: p = pocket ? rxyzcoord_record{q.x, bmin.y - sx, 0} : rxyzcoord_record{bmax.x + sz, bmin.y - sx, 0}; break;
        default: p = pocket ? rxyzcoord_record{rmax.x, bmax.y + sx, 0} : rxyzcoord_record{bmax.x + sz, bmax.y + sx, 0}; break;
        }
    }
    const double zc = work.clearanceZ, od = work.clearanceOD, id = work.clearanceID;
    if (m_nToolSide == 2) {
        switch (m_nApproachMode) {
        case 1: work.DRapid(p.x, id); break;
        case 2: work.DRapid(zc, od); work.DRapid(zc, p.y); break;
        case 3: work.DRapid(zc, od); work.DRapid(zc, id); work.DRapid(p.x, id); break;
        default: break;
        }
        work.DRapid(p.x, p.y);
    } else {
        const int sj = m_nStartJoin, ej = m_nEndJoin;
        if (sj == 1 || ej == 1) {
            if (m_nApproachMode == 1)
                work.DRapid(p.x, od);
            work.DRapid(p.x, p.y);
        } else if (pcode == 105 || pcode == 106) {
            switch (m_nApproachMode) {
            case 3: work.DRapid(zc, od); work.DRapid(zc, id); [[fallthrough]];
            case 1: work.DRapid(zc, p.y); work.DRapid(zc, q.y); work.DRapid(p.x, q.y); break;
            case 2: work.DRapid(zc, od); work.DRapid(p.x, id); work.DRapid(p.x, q.y); break;
            default: work.DRapid(p.x, q.y); break;
            }
        } else if (pcode == 107 || pcode == 108) {
            if (m_nApproachMode == 1) {
                const double z = bmin.x - work.frameClearanceX;
                work.DRapid(z, od);
                work.DRapid(z, p.y);
                work.DRapid(z, q.y);
            }
            work.DRapid(p.x, q.y);
        }
        // Other joins: each roughing pass approaches by itself.
    }
    work.ToolChange(GetCurrentFeed(), m_dCurrentCuttingSpeed, m_nProcess);
    return 1;
}

void CMachMultipass::RapidInFrame(double x, double y)
{
    rxyzcoord_record p{x, y, 0.0};
    OrientPoint(m_nOrientationCode, 2, p);
    const rxyzcoord_record c = GetCurrentPosition();
    if (std::fabs(c.x - p.x) > 1e-9 || std::fabs(c.y - p.y) > 1e-9)
        CMachiningData::AddRapidXZ(p.x, p.y);
}
