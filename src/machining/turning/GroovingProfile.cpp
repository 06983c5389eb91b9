// The grooving profiles in the canonical frame (groove opening up, the
// profile running toward smaller x): the side mirroring, the bottom member,
// the test that a tool moving straight down can machine a profile, and the
// preparation of a profile into the path of the tool's reference point.
#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/GroovingGeometry.h"

namespace detail_GroovingProfile {

using namespace grooving_geometry;

// An offset into the groove (side 1) or back (side 0), loops removed and
// the ends trimmed as the contour turning does.
void OffsetProfile(CContour& profile, double distance, int side)
{
    // A distance below 1e-09 leaves the profile as it is, so a zero allowance or nose radius needs
    // no check by the caller.
    if (distance < 1e-09 || profile.GetMemberCount() == 0)
        return;
    profile.Offset(distance, side, 0, 1, 0xFF0000, 0);
    // Loops go before the ends are trimmed, so that the trimming works on a profile without
    // crossings.
    if (profile.FindSelfIntersections() != 0)
        profile.RemoveLoops();
    profile.TrimOffsetEnds(distance, CContour::TurningCut::Turn);
}

// Where two members join at the height, both hold the same point. If members 2 and 3 join there,
// first is 2 and last is 3, and a bridge can trim the member outside the section it replaces.
struct Hit {
    rxyzcoord_record p;
    std::size_t first = 0;  // the first member that holds the point
    std::size_t last = 0;   // the last one
};

// The distinct points where the horizontal line at y cuts the members
// (level lines count by their neighbours), in member order.
std::vector<Hit> LevelHits(const std::vector<CTavEntity*>& m, double y)
{
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < m.size(); ++i) {
        // A level line would give both its ends as hits; its neighbours already give those points.
        if (IsLine(m[i]) && std::fabs(Start(m[i]).y - End(m[i]).y) < kTol)
            continue;
        for (double x : HorizontalHits(m[i], y)) {
            bool known = false;
            // Points closer than kTol in x count as one, so a joint adds a single hit and only
            // moves its last index on.
            for (Hit& h : hits)
                if (std::fabs(h.p.x - x) < kTol) {
                    h.last = i;
                    known = true;
                }
            if (!known)
                hits.push_back({{x, y, 0.0}, i, i});
        }
    }
    return hits;
}

// Closes the profile off between the two points by a line (the members
// between them removed), as the machining profile of a bridged groove.
bool Bridge(CContour& profile, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    CContour line;
    line.AppendLineFromPoints(a, b);
    return profile.ReplaceSection(a, b, line) != 0;
}

// Finds the line that Bridge put in, as Bridge does not hand it back. Null when no level line lies
// at that height.
CTavEntity* LevelLineAt(CContour& profile, double y)
{
    for (CTavEntity* e : Members(profile))
        if (IsLine(e) && std::fabs(Start(e).y - y) < kTol && std::fabs(End(e).y - y) < kTol)
            return e;
    return nullptr;
}

// Shifts in x only, so heights stay and a level bottom can be joined to the moved wall again.
void MoveMember(CTavEntity* e, double dx)
{
    if (IsLine(e)) {
        const rxyzcoord_record s = Start(e), t = End(e);
        static_cast<CTavLine*>(e)->SetLineData(s.x + dx, s.y, s.z, t.x + dx, t.y, t.z);
    } else if (IsArc(e)) {
        e->Move(dx, 0.0);
    }
}

void SetEnd(CTavEntity* e, int which, const rxyzcoord_record& p)
{
    if (IsLine(e)) {
        auto* line = static_cast<CTavLine*>(e);
        if (which == 1)
            line->SetStartPoint(p.x, p.y, p.z);
        else
            line->SetEndPoint(p.x, p.y, p.z);
    } else if (IsArc(e)) {
        auto* arc = static_cast<CTavArc*>(e);
        if (which == 1)
            arc->SetStartPoint(p);
        else
            arc->SetEndPoint(p);
    }
}

// The lowest point of an arc: its circle's when that lies on it, else its
// lower end.
rxyzcoord_record ArcLowest(const CTavEntity* e)
{
    // 270 degrees points straight down from the centre. A quarter arc from (2, 0) to (0, 2) about
    // the origin does not hold it, so its lower end (2, 0) is the answer.
    const rxyzcoord_record c = Centre(e);
    if (ArcHoldsAngle(e, 270.0))
        return {c.x, c.y - Radius(e), 0.0};
    const rxyzcoord_record s = Start(e), t = End(e);
    return s.y <= t.y ? s : t;
}

}  // namespace detail_GroovingProfile

// Exchanges 0 and 1 in both side settings for these two groove types. A second call undoes the
// first, so calls must be paired with the frame in use.
void CMachGroove::MirrorSidesForCanonicalFrame(int)
{
    if (nGrooveType != INTERNAL && nGrooveType != LEFT_FACE)
        return;
    nToolReferenceSide = nToolReferenceSide == 0 ? 1 : 0;
    nStartLocation = nStartLocation == 0 ? 1 : 0;
}

// A level line at the lowest height wins over an arc that reaches it. Null when neither exists, as
// in a V whose slanted lines meet in a point. The contour owns the result, so it must be found
// again once members are replaced.
CTavEntity* CMachGroove::FindBottomEntity(CContour& contour) const
{
    namespace d = detail_GroovingProfile;
    double low = 0.0, high = 0.0;
    if (!d::HeightRange(contour, low, high))
        return nullptr;
    const std::vector<CTavEntity*> m = d::Members(contour);
    for (CTavEntity* e : m)
        if (d::IsLine(e) && std::fabs(d::Start(e).y - d::End(e).y) < d::kTol &&
            std::fabs(d::Start(e).y - low) < d::kTol)
            return e;
    for (CTavEntity* e : m)
        if (d::IsArc(e) && std::fabs(d::ArcLowest(e).y - low) < d::kTol)
            return e;
    return nullptr;
}

// Follows the chain toward smaller x and returns 0 as soon as x turns back or an arc overhangs. c
// is 0 until the profile first rises, 1 while it rises, and more once it falls again. As a side
// effect the member at the turn from falling to rising becomes pBottomEntity, which stays null if
// there is no rise.
int CMachGroove::TestGrooveProfile(CContour& profile)
{
    namespace d = detail_GroovingProfile;
    profile.ReplaceTinyArcs();
    const std::vector<CTavEntity*> m = d::Members(profile);
    if (m.empty())
        return 0;
    pBottomEntity = nullptr;
    rxyzcoord_record previous = d::Start(m.front());
    int c = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        CTavEntity* e = m[i];
        const rxyzcoord_record s = d::Start(e), t = d::End(e);
        if (d::IsArc(e)) {
            const rxyzcoord_record low = d::ArcLowest(e);
            // An arc that dips below its end is judged in two steps, to its lowest point and then
            // to its end. Without this the rise out of a round bottom would be measured from the
            // arc's start and missed.
            if (!IsSamePoint(low, t, d::kTol) && std::fabs(low.y - t.y) >= d::kTol) {
                if (low.x - previous.x >= d::kTol)
                    return 0;
                previous = low;
            }
            // Over more than half a circle an arc passes a point with a vertical tangent, where x
            // turns back.
            if (d::Sweep(e) > 180.0 + 1e-09)
                return 0;
            const rxyzcoord_record cc = d::Centre(e);
            const bool sRight = s.x - cc.x > d::kTol, tRight = t.x - cc.x > d::kTol;
            const bool sLeft = cc.x - s.x > d::kTol, tLeft = cc.x - t.x > d::kTol;
            const bool sameSide = (sRight && tRight) || (sLeft && tLeft) ||
                                  (!sRight && !sLeft && !tRight && !tLeft);
            if (sameSide) {
                // With both ends on one side of the centre, one above and one below, the arc
                // passes the side of its circle. From (3, 4) to (3, -4) about the origin it bulges
                // out to x = 5, which a tool moving straight down cannot follow.
                const bool up = s.y - cc.y > d::kTol || t.y - cc.y > d::kTol;
                const bool down = cc.y - s.y > d::kTol || cc.y - t.y > d::kTol;
                if (up && down)
                    return 0;
            } else if ((sLeft && tRight) || (sRight && tLeft)) {
                // An arc that crosses from one side of the centre to the other must lie in the
                // lower half of its circle; an end above the centre is refused.
                if (s.y - cc.y > d::kTol || t.y - cc.y > d::kTol)
                    return 0;
            }
        }
        if (t.x - previous.x > d::kTol)
            return 0;
        if (c == 0) {
            if (t.y - previous.y > d::kTol && i > 0) {
                c = 1;
                const rxyzcoord_record cc = d::IsArc(e) ? d::Centre(e) : rxyzcoord_record{};
                // An arc that runs from right of its centre to left of it holds the turn itself
                // and is the bottom. Otherwise the bottom is the member before the rise, passing
                // over one of no length.
                if (d::IsArc(e) && cc.x - t.x > d::kTol && s.x - cc.x > d::kTol) {
                    pBottomEntity = e;
                } else {
                    CTavEntity* before = m[i - 1];
                    if (IsSamePoint(d::Start(before), d::End(before), d::kTol) && i > 1)
                        before = m[i - 2];
                    pBottomEntity = before;
                }
                // An arc whose radius equals the finish allowance is not taken as the bottom; the
                // member ahead of it is, or none if the arc comes first.
                if (d::IsArc(pBottomEntity) && IsEqual(d::Radius(pBottomEntity), dFinishAllowance)) {
                    std::size_t k = 0;
                    while (m[k] != pBottomEntity)
                        ++k;
                    pBottomEntity = k > 0 ? m[k - 1] : nullptr;
                }
            }
        } else if (previous.y - t.y > d::kTol) {
            // Falling after a rise means a second hollow: down, level, up, down ends with c = 2
            // and is refused.
            ++c;
        }
        previous = t;
    }
    return c > 1 ? 0 : 1;
}

// The step from the nose centre to the reference point. It goes down by r and, for side 0, toward
// smaller x: r = 0.4 gives (-0.4, -0.4).
void CMachGroove::SetNoseCentreOffset()
{
    const double r = dToolNoseRadius;
    dNoseCentreOffsetX = nToolReferenceSide == 0 ? -r : r;
    dNoseCentreOffsetY = -r;
}

void CMachGroove::OffsetByNoseRadius(CContour& profile)
{
    namespace d = detail_GroovingProfile;
    const double r = dToolNoseRadius;
    if (r > d::kTol && profile.GetMemberCount() > 0) {
        rxyzcoord_record s{}, e{};
        profile.GetStartPoint(s);
        profile.GetEndPoint(e);
        auto& list = profile.GetMemberList().Entities();
        // The temporary uprights carry the profile on past both ends, so the offset is formed
        // there as against a wall. The heights of s and e are kept for cutting them off again.
        list.push_front(std::make_unique<CTavLine>(rxyzcoord_record{s.x, s.y + 50.0, 0.0}, s));
        list.push_back(std::make_unique<CTavLine>(e, rxyzcoord_record{e.x, e.y + 50.0, 0.0}));
        d::OffsetProfile(profile, r, CContour::SIDE_RIGHT);
        // The offset may have joined a temporary line with a wall in line
        // with it: then only the part above the profile's end goes.
        const auto drop = [&](bool front) {
            // The last remaining member is kept, so the profile cannot become empty here.
            if (list.size() < 2)
                return;
            CTavEntity* member = front ? list.front().get() : list.back().get();
            const double height = front ? s.y : e.y;
            const rxyzcoord_record a = d::Start(member), b = d::End(member);
            const rxyzcoord_record lower = front ? b : a;
            // With s.y = 0, a joined line from height 50 down to -5 is cut back to run from 0 to
            // -5. Dropping it whole would lose the wall.
            if (d::IsVerticalLine(member) && lower.y < height - d::kTol)
                d::SetEnd(member, front ? 1 : 2, {lower.x, height, 0.0});
            else if (front)
                list.pop_front();
            else
                list.pop_back();
        };
        drop(true);
        drop(false);
    }
    // The offset changes the members, so the bottom is looked up afresh for ShiftForToolWidth.
    pBottomEntity = FindBottomEntity(profile);
}

// Only one corner of the tool is the reference, so the wall cut by the other corner moves inward
// by the distance between the two nose centres. Width 3 with radius 0.4 moves it by 2.2, and the
// bottom gets shorter by as much.
void CMachGroove::ShiftForToolWidth(CContour& path)
{
    namespace d = detail_GroovingProfile;
    const double w = dToolWidth - 2.0 * dToolNoseRadius;
    // A tool whose two nose radii fill its width has a single nose centre, so both walls keep
    // their place.
    if (std::fabs(w) < d::kTol)
        return;
    const std::vector<CTavEntity*> m = d::Members(path);
    std::size_t bottom = m.size();
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i] == pBottomEntity)
            bottom = i;
    // The stored bottom may belong to another contour or to a replaced member. It is compared by
    // address only and looked up in this path if not found.
    if (bottom == m.size()) {
        pBottomEntity = FindBottomEntity(path);
        for (std::size_t i = 0; i < m.size(); ++i)
            if (m[i] == pBottomEntity)
                bottom = i;
    }
    if (bottom == m.size())
        return;
    const double dx = nToolReferenceSide == 0 ? -w : w;
    // The choice relies on FinishPass having reversed the path for start location 0. Side 0 then
    // moves the wall at larger x by -w in either direction of travel, and side 1 the wall at
    // smaller x by +w.
    if (nToolReferenceSide == nStartLocation) {
        for (std::size_t k = bottom + 1; k < m.size(); ++k)
            d::MoveMember(m[k], dx);
        // The bottom is pulled to the moved wall, so the chain stays closed.
        if (bottom + 1 < m.size())
            d::SetEnd(m[bottom], 2, d::Start(m[bottom + 1]));
    } else {
        for (std::size_t k = 0; k < bottom; ++k)
            d::MoveMember(m[k], dx);
        if (bottom > 0)
            d::SetEnd(m[bottom], 1, d::End(m[bottom - 1]));
    }
}

// For a tool as wide as the groove, everything between the two side walls becomes one level line
// if the base corner is too small for the nose. Returns 1 with the profile unchanged when the
// corner arc is large enough, and 0 when the walls do not match.
int CMachGroove::BuildExactWidthProfile(CContour& profile)
{
    namespace d = detail_GroovingProfile;
    const std::vector<CTavEntity*> m = d::Members(profile);
    if (m.size() < 3)
        return 0;
    // With top corners the walls are the second member from each end: of 7 members, indexes 1 and
    // 5, with the base corner at 2. Otherwise they are the outermost members.
    const bool inner = nProfileKind == 1 && std::fabs(m_groove.topCorner) > 0.0 && m.size() >= 5;
    const std::size_t first = inner ? 1 : 0;
    const std::size_t last = inner ? m.size() - 2 : m.size() - 1;
    CTavEntity* corner = m[first + 1];
    if (d::IsArc(corner) && d::Radius(corner) >= dToolNoseRadius - d::kTol)
        return 1;
    const rxyzcoord_record fs = d::Start(m[first]), fe = d::End(m[first]);
    const rxyzcoord_record ls = d::Start(m[last]), le = d::End(m[last]);
    // Both walls must begin and end at the same heights, or the line between their feet would not
    // be level.
    if (std::fabs(fs.y - le.y) >= d::kTol || std::fabs(fe.y - ls.y) >= d::kTol)
        return 0;
    auto& list = profile.GetMemberList().Entities();
    auto it = list.begin();
    while (it != list.end() && it->get() != m[first])
        ++it;
    ++it;
    // Erasing destroys the members between the walls, so their pointers in m are dead from here
    // on. The loop stops at the second wall, before which the new line goes in.
    while (it != list.end() && it->get() != m[last])
        it = list.erase(it);
    auto line = std::make_unique<CTavLine>(fe, ls);
    pBottomEntity = line.get();
    list.insert(it, std::move(line));
    return 1;
}

// Makes the bottom wide enough for the flat part of the tool by closing the groove off at the
// lowest height that is wide enough. Needs the pBottomEntity of TestGrooveProfile. Returns 0
// without a bottom or a fitting height, else 1 with pBottomEntity set in the prepared profile.
int CMachGroove::BuildToolPathProfile(CContour& profile)
{
    namespace d = detail_GroovingProfile;
    if (pBottomEntity == nullptr)
        return 0;
    const double r = dToolNoseRadius;
    // Such a tool has no flat part between its noses, so no width is needed at the bottom.
    if (std::fabs(dToolWidth - 2.0 * r) < d::kTol)
        return 1;
    // The tool just fills the groove between the allowances: a base of 5 with an allowance of 0.2
    // on each side and a tool of 4.6. Searching for a wider level has no use here.
    if (std::fabs(dToolWidth - (m_groove.baseWidth - 2.0 * dFinishAllowance)) < d::kTol &&
        nProfileKind == 1 && profile.GetMemberCount() > 4 && bStandardProfile == 1 &&
        m_groove.sideAngle == 0.0 && (m_groove.topCorner != 0.0 || m_groove.baseCorner != 0.0))
        return BuildExactWidthProfile(profile);
    double s = pWorkSetUp != nullptr && pWorkSetUp->m_nUnits != 0 ? 0.0004 : 0.01;
    // The height step is never coarser than a finish allowance in use.
    if (dFinishAllowance > 0.0 && dFinishAllowance < s)
        s = dFinishAllowance;
    const rxyzcoord_record p1 = ToCanonical(ptFirstPick), p2 = ToCanonical(ptSecondPick);
    double top = std::max(p1.y, p2.y);
    double width = dToolWidth;
    CTavEntity* b = pBottomEntity;
    bool offset = false;
    if (r > d::kTol) {
        // With a nose radius the test is made on the path of the nose centres, where the flat
        // needed is only the width less two radii: 2.2 for width 3 and radius 0.4. The copy brings
        // back the exact profile when the bottom already fits, without offsetting there and back.
        CContour saved(profile);
        d::OffsetProfile(profile, r, CContour::SIDE_RIGHT);
        width = dToolWidth - 2.0 * r;
        b = FindBottomEntity(profile);
        if (d::IsLine(b) && std::fabs(d::Start(b).y - d::End(b).y) < d::kTol &&
            std::hypot(d::End(b).x - d::Start(b).x, d::End(b).y - d::Start(b).y) >=
                width - d::kTol) {
            profile.Copy(saved);
            pBottomEntity = FindBottomEntity(profile);
            return 1;
        }
        double low = 0.0;
        // The search limit must belong to the offset profile too, so its highest point replaces
        // that of the picks.
        d::HeightRange(profile, low, top);
        offset = true;
    }
    double low = 0.0, high = 0.0;
    d::HeightRange(profile, low, high);
    double y = low;
    int result = 0;
    const std::vector<CTavEntity*> m = d::Members(profile);
    // The heights from y upward in steps of s, the limit itself tried last.
    const auto search = [&](double limit, const auto& tryHeight) {
        // From 0 with steps of 0.01 and a limit of 0.025 the heights are 0, 0.01, 0.02 and 0.025.
        // The height y is shared, so a later search goes on where an earlier one gave up.
        for (;;) {
            if (tryHeight(y))
                return true;
            if (y >= limit - 1e-12)
                return false;
            y = std::min(y + s, limit);
        }
    };
    const auto farEnough = [&](const rxyzcoord_record& a, const rxyzcoord_record& c) {
        return std::fabs(a.x - c.x) >= width - d::kTol;
    };
    if (m.size() == 1) {
        // A single member can hold a groove only as an arc through its bottom, which is clockwise
        // when run toward smaller x.
        if (d::IsArc(m[0]) && d::Orientation(m[0]) == CTavArc::CLOCKWISE) {
            search(top, [&](double h) {
                std::vector<double> xs = d::HorizontalHits(m[0], h);
                if (xs.size() != 2 || std::fabs(xs[0] - xs[1]) < width - d::kTol)
                    return false;
                const double a = std::max(xs[0], xs[1]), c = std::min(xs[0], xs[1]);
                if (d::Bridge(profile, {a, h, 0.0}, {c, h, 0.0})) {
                    const std::vector<CTavEntity*> now = d::Members(profile);
                    if (now.size() > 1) {
                        // The bridge leaves arc, line, arc, so the second member is the new
                        // bottom.
                        pBottomEntity = now[1];
                        result = 1;
                    }
                }
                return true;
            });
        }
    } else {
        bool done = false;
        if (d::IsLine(b) && std::fabs(d::Start(b).y - d::End(b).y) < d::kTol &&
            std::hypot(d::End(b).x - d::Start(b).x, d::End(b).y - d::Start(b).y) / width >
                1.0 - d::kTol) {
            pBottomEntity = b;
            result = 1;
            done = true;
        }
        if (!done && d::IsArc(b) &&
            IsGreater(static_cast<CTavArc*>(b)->GetArcData().end_angle, 270.0)) {
            // The first search stays within the height of the bottom arc; the general one below
            // takes over from there.
            const double limit = std::max(d::Start(b).y, d::End(b).y);
            done = search(limit, [&](double h) {
                const std::vector<d::Hit> hits = d::LevelHits(m, h);
                // Any other number of hits does not mark one clear opening at this height, so the
                // search goes on upward.
                if (hits.size() != 2 || !farEnough(hits[0].p, hits[1].p))
                    return false;
                // The bridge runs from larger to smaller x, like the profile it is put into.
                const rxyzcoord_record a = hits[0].p.x >= hits[1].p.x ? hits[0].p : hits[1].p;
                const rxyzcoord_record c = hits[0].p.x >= hits[1].p.x ? hits[1].p : hits[0].p;
                if (d::Bridge(profile, a, c)) {
                    pBottomEntity = d::LevelLineAt(profile, h);
                    result = pBottomEntity != nullptr ? 1 : 0;
                }
                return true;
            });
        }
        if (!done) {
            search(top, [&](double h) {
                const std::vector<d::Hit> hits = d::LevelHits(m, h);
                if (hits.size() != 2 || !farEnough(hits[0].p, hits[1].p))
                    return false;
                // Here the points are ordered by their place in the chain, since the members
                // between them are to be cut out.
                const d::Hit& h1 = hits[0].first <= hits[1].first ? hits[0] : hits[1];
                const d::Hit& h2 = hits[0].first <= hits[1].first ? hits[1] : hits[0];
                const std::size_t i = h1.first, j = std::max(h2.last, i);
                // Both points on one member means an arc must be split, which Bridge does;
                // trimming its two ends would not leave two pieces.
                if (i == j) {
                    if (d::Bridge(profile, h1.p, h2.p)) {
                        pBottomEntity = d::LevelLineAt(profile, h);
                        result = pBottomEntity != nullptr ? 1 : 0;
                    }
                    return true;
                }
                auto& list = profile.GetMemberList().Entities();
                auto at = list.begin();
                while (at->get() != m[i])
                    ++at;
                auto after = std::next(at);
                // Only members strictly between the two are erased, so m[i] and m[j] stay valid
                // for the trimming that follows.
                while (after != list.end() && after->get() != m[j])
                    after = list.erase(after);
                d::SetEnd(m[i], 2, h1.p);
                d::SetEnd(m[j], 1, h2.p);
                auto line = std::make_unique<CTavLine>(h1.p, h2.p);
                pBottomEntity = line.get();
                list.insert(after, std::move(line));
                result = 1;
                return true;
            });
        }
    }
    if (offset) {
        // Trimming at a joint can leave lines of no length, which are cleared before the profile
        // is offset back by the same radius. This is done also when no height fitted, so the
        // caller does not get the nose-centre path.
        profile.RemoveZeroLengthLines();
        d::OffsetProfile(profile, r, CContour::SIDE_LEFT);
        pBottomEntity = FindBottomEntity(profile);
    }
    return result;
}
