// The motions of one roughing level (approach, cut, end of the level), the
// walk along the part profile between the level's crossings, and the final
// pass along the profile of a pocket.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/LevelBands.h"
#include "machining/turning/TurningGeometry.h"

namespace detail_ContourTurningLevelPass {

using Members = CEntityList::EntityContainer;

Members::const_iterator FirstHolding(const Members& list, const rxyzcoord_record& p)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->IsPointOn(p))
            return it;
    return list.end();
}

Members::const_iterator Find(const Members& list, const CTavEntity* member)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == member)
            return it;
    return list.end();
}

// Restores the entry point when it goes out of scope.
class EntryOverride {
public:
    EntryOverride(rxyzcoord_record& entry, const rxyzcoord_record& value)
        : entry_(entry), saved_(entry)
    {
        entry_ = value;
    }
    ~EntryOverride() { entry_ = saved_; }
    EntryOverride(const EntryOverride&) = delete;
    EntryOverride& operator=(const EntryOverride&) = delete;

private:
    rxyzcoord_record& entry_;
    rxyzcoord_record saved_;
};

// A plunge beside a level's start s, at x from the height top (frame): where
// it stops and whether it may come down there at all. A profile that rises
// beyond the start (a level that starts on a back taper, or on the line the
// gouge prevention drew over a recess) stops it on the profile, from where
// the tool feeds along it to the start; when the profile stands above even
// the plunge's top there, the plunge comes down onto the start itself.
struct BesidePlunge {
    double x;
    double stop;
};

// The members are taken from the bands across the levels where they hold
// the profile: a level's plunge does not look at every member of a long
// profile.
BesidePlunge PlungeBeside(const CContour& profile, const LevelBands& bands, double x, double top,
                          const rxyzcoord_record& s)
{
    const double tol = GetGeometryTolerance();
    // The profile stands above the start, and above the top, from a hair
    // up, not from the tolerance: the level search steps 0.001 below a
    // flat it meets, which is a metric job's tolerance, so a level at a
    // collar's top comes down that far beside it; taken for level with it,
    // the collar let the plunge, or the rapid over to it from a level at
    // that height, run as deep into its corner.
    const double hair = std::min(tol, 1e-06);
    const rxyzcoord_record from{x, s.y, 0.0}, to{x, top + 1e6, 0.0};
    std::vector<double> heights;
    // Only a member that reaches across the plunge's line can meet it: the
    // others are passed by their extents (a margin above the tolerance the
    // crossing is found within).
    const double margin = 0.01 + 10.0 * tol;
    auto meet = [&](const CTavEntity& member) {
        rxyzcoord_record hit[2];
        const int n = turning_geometry::CrossSegmentWithMember(from, to, member, hit);
        for (int i = 0; i < std::min(n, 2); ++i)
            if (hit[i].y > s.y + hair)
                heights.push_back(hit[i].y);
    };
    if (bands.HoldsWholePart(profile)) {
        bands.ForEachAcross(x, margin, [&](const LevelBands::Member& m) { meet(*m.member); });
    } else {
        for (const auto& member : profile.GetMemberList().Entities()) {
            double low = -1e300, high = 1e300;
            if (turning_geometry::IsLine(*member)) {
                const auto& line = static_cast<const CTavLine&>(*member);
                std::tie(low, high) = std::minmax(line.StartPoint().x, line.EndPoint().x);
            } else if (turning_geometry::IsArc(*member)) {
                const arctype_record& arc = static_cast<const CTavArc&>(*member).GetArcData();
                low = arc.cx - arc.radius;
                high = arc.cx + arc.radius;
            }
            if (x < low - margin || x > high + margin)
                continue;
            meet(*member);
        }
    }
    // A plunge beside a vertex meets both its members, the one a little
    // beyond its end: one crossing, or the count of those above the top
    // takes the profile for one that rises and falls again there.
    std::sort(heights.begin(), heights.end());
    double lowest = 1e300, last = -1e300;
    int above = 0;
    for (double y : heights) {
        if (y - last <= 10.0 * tol)
            continue;
        last = y;
        lowest = std::min(lowest, y);
        if (y > top + hair)
            ++above;
    }
    if (above % 2 == 1)
        return {s.x, s.y};
    // A profile met at the plunge's top (the first level, which comes in at
    // the height of the profile's start) stops it there as well, and so does
    // one within the tolerance above the top: taken for passed, it let a
    // level a hair below a collar's top (its search steps down from the top)
    // plunge straight through the collar's corner.
    if (lowest <= top + tol)
        return {x, lowest};
    return {x, s.y};
}

}  // namespace detail_ContourTurningLevelPass

bool CMachContourZeza::FollowLeanOverStandIn(CEntityList::EntityContainer::const_iterator& m,
                                             CEntityList::EntityContainer::const_iterator stop)
{
    using namespace turning_geometry;
    const auto& part = m_MachiningProfile.GetMemberList().Entities();
    if (m_StandIns.empty() || m == part.end())
        return false;
    const double tol = GetGeometryTolerance();
    const rxyzcoord_record s = StartOf(**m);
    for (const StandIn& in : m_StandIns) {
        if (!IsSamePoint(s, in.from, tol))
            continue;
        for (auto q = m; q != stop && q != part.end(); ++q) {
            if (!IsSamePoint(EndOf(**q), in.to, tol))
                continue;
            OutputMembers(in.lean, m_nOrientationCode);
            m = q;
            return true;
        }
        return false;
    }
    return false;
}

CContour CMachContourZeza::WithLeansForStandIns(const CContour& contour) const
{
    using namespace turning_geometry;
    CContour out(contour);
    if (m_StandIns.empty())
        return out;
    const double tol = GetGeometryTolerance();
    auto& members = out.GetMemberList().Entities();
    for (const StandIn& in : m_StandIns) {
        auto first = members.begin();
        while (first != members.end() && !IsSamePoint(StartOf(**first), in.from, tol))
            ++first;
        auto last = first;
        while (last != members.end() && !IsSamePoint(EndOf(**last), in.to, tol))
            ++last;
        if (first == members.end() || last == members.end())
            continue;
        const auto at = members.erase(first, std::next(last));
        for (const auto& owned : in.lean.GetMemberList().Entities())
            members.insert(at, owned->Clone());
    }
    return out;
}

// From a point where a plunge stopped on the profile down to the level's
// start along the profile, round its arcs: a straight feed between them
// cuts across a wall's corner (the nose, and the trailing edge of an insert
// that leans back from the wall, run through the part there). Where the
// start does not lie further along the profile the feed goes straight.
void CMachContourZeza::FeedAlongProfileTo(const rxyzcoord_record& from, const rxyzcoord_record& to)
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningLevelPass;
    const auto& part = m_MachiningProfile.GetMemberList().Entities();
    const auto first = d::FirstHolding(part, from);
    const auto last = d::FirstHolding(part, to);
    rxyzcoord_record at = from;
    auto along = [&](const CTavEntity& member, const rxyzcoord_record& target) {
        // An arc to where the tool stands would be a whole circle.
        if (IsSamePoint(at, target, GetGeometryTolerance()))
            return;
        if (IsArc(member))
            OutputArcMember(static_cast<const CTavArc&>(member), target, m_nOrientationCode);
        else
            Feed(target);
        at = target;
    };
    bool onward = first != part.end() && last != part.end() &&
                  std::distance(part.begin(), first) <= std::distance(part.begin(), last);
    if (onward && first == last) {
        // On one member the nearer to its start comes first (a chord from
        // the start of an arc grows with the angle it spans).
        const rxyzcoord_record s = StartOf(**first);
        onward = std::hypot(from.x - s.x, from.y - s.y) <= std::hypot(to.x - s.x, to.y - s.y);
    }
    if (!onward) {
        Feed(to);
        return;
    }
    for (auto m = first; m != last; ++m) {
        if (FollowLeanOverStandIn(m, last)) {
            at = EndOf(**m);
            continue;
        }
        along(**m, EndOf(**m));
    }
    along(**last, to);
}

void CMachContourZeza::OutputLevelPass(rxyzcoord_record a, rxyzcoord_record b)
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningLevelPass;
    const rxyzcoord_record cur = CurrentInFrame(m_MachiningProfile.GetOrientationCode());
    const double cx = m_dFrameClearanceX, cy = m_dFrameClearanceY, sz = m_dSafeApproachZ;
    const double plungeFeed = m_dRoughFeedRate * m_dPlungeFeedFactor;
    const int shape = m_nAreaShape;
    const int code = m_nOrientationCode;
    const rxyzcoord_record profileStart = ContourStart(m_MachiningProfile);
    auto plunge = [&](double x, double y) {
        if (m_nPlungeMotion == 1)
            Feed(x, y);
        else
            Rapid(x, y);
    };
    auto enterAlongProfile = [&] {
        Rapid(profileStart.x, cur.y);
        {
            d::EntryOverride entry(m_EntryPoint, profileStart);
            OutputProfileSection(a, 1);
        }
        Feed(a);
    };
    enum class Stage { Cut, CutAfterEntry, Pocket } stage = Stage::Cut;
    const bool step = shape == 0 || shape == 2;
    if (m_nFirstPass != 0 && step && m_nOperationType == CONTOUR_TURN && m_nToolSide == 2) {
        Rapid(cur.x, a.y);
        if (code == 104)
            Rapid(a.x + sz, a.y);
        else if (m_nEnterAlongProfile != 0)
            enterAlongProfile();
        else
            Rapid(a.x + cx, a.y);
    } else if (m_nFirstPass != 0 && step) {
        if (code == 104) {
            Rapid(a.x + cx, cur.y);
            plunge(a.x + cx, a.y);
        } else if (m_nEnterAlongProfile != 0) {
            enterAlongProfile();
        } else {
            // The approach stops at the area's start, at the height where
            // the first level meets the stock's front. Where that front is
            // a stub lower than the level (the thin layer an earlier
            // roughing left, the level meeting the stock only at the far
            // end), the tool stood below the level: its plunge beside the
            // level's start came down to the stub's height through the
            // part. It goes back up the way it came, above the area, first.
            double from = cur.y;
            if (from < a.y - GetGeometryTolerance()) {
                from = std::max(m_AreaBox[3], a.y) + cy;
                Rapid(cur.x, from);
            }
            // Beside the level's start, unless the profile rises there (the
            // corner of a collar the first level starts beyond).
            const d::BesidePlunge beside = d::PlungeBeside(m_MachiningProfile, m_LevelBands, a.x + cx, from, a);
            Rapid(beside.x, from);
            plunge(beside.x, std::min(beside.stop, from));
            if (beside.stop > a.y)
                FeedAlongProfileTo({beside.x, beside.stop, 0.0}, a);
        }
    } else if (m_nFirstPass == 0 && (shape == 0 || (shape == 2 && IsEqual(a.x, m_RangeHigh.x)))) {
        // Beside the level's start, unless the profile rises there.
        const double x = code == 104 && shape == 0 ? a.x + sz : a.x + cx;
        const d::BesidePlunge beside = d::PlungeBeside(m_MachiningProfile, m_LevelBands, x, cur.y, a);
        Rapid(beside.x, cur.y);
        // A stop a hair above the top is reached along the profile, not by
        // a plunge upwards.
        plunge(beside.x, std::min(beside.stop, cur.y));
        if (beside.stop > a.y)
            FeedAlongProfileTo({beside.x, beside.stop, 0.0}, a);
    } else if (m_nFirstPass == 0 && shape == 2 && m_nEnterAlongProfile != 0) {
        stage = Stage::CutAfterEntry;
        if (turning_geometry::IsUnsetPoint(m_EntryPoint)) {
            Rapid(a.x, cur.y);
        } else {
            Rapid(m_nStartOwner == 2 ? m_EntryPoint.x + cx : m_EntryPoint.x, cur.y);
            AddFeedRate(plungeFeed);
            if (OutputProfileSection(a, 1) == 0) {
                Rapid(profileStart.x + cx, cur.y);
                plunge(profileStart.x + cx, profileStart.y);
                Feed(profileStart);
                d::EntryOverride entry(m_EntryPoint, profileStart);
                OutputProfileSection(a, 1);
            }
        }
    } else if (m_nFirstPass == 0 && shape == 2) {
        stage = Stage::CutAfterEntry;
        if (m_EntryPoint.x <= a.x - GetGeometryTolerance()) {
            Rapid(a.x, cur.y);
        } else {
            Rapid(m_nStartOwner == 2 ? m_EntryPoint.x + cx : m_EntryPoint.x, cur.y);
            AddFeedRate(plungeFeed);
            if (OutputProfileSection(a, 1) == 0 && m_nStartOwner != 2)
                Feed(m_EntryPoint);
        }
    } else {
        stage = Stage::Pocket;
    }

    if (stage == Stage::Cut) {
        AddFeedRate(m_dRoughFeedRate);
        Feed(b);
    } else if (stage == Stage::CutAfterEntry) {
        AddFeedRate(plungeFeed);
        if (m_nStartOwner == 2)
            Rapid(a.x + cx, a.y);
        else
            Feed(a);
        AddFeedRate(m_dRoughFeedRate);
        Feed(b);
        bool followed = false;
        if (m_nEndOfCutMotion == 0 &&
            (m_nEnterAlongProfile == 0 || !turning_geometry::IsUnsetPoint(m_ExitPoint)))
            followed = OutputProfileSection(b, 0) == 1;
        if (!followed)
            Rapid(b.x + m_RetractVector[0], b.y + m_RetractVector[1]);
        m_EntryPoint = a;
        m_ExitPoint = b;
        m_nEnterAlongProfile = 0;
        m_nFirstPass = 0;
        return;
    } else {
        if (m_nFirstPass != 0) {
            // A first level that starts on the profile and leaves through the
            // stock's side (a step of the stock beyond the part's corner)
            // comes in along the profile as one both of whose ends lie on
            // it: fed straight to its start, the tool cut the chord over
            // what the profile holds before it, and the stock over a flat
            // that no level reaches stayed for the finishing pass.
            if (m_nEnterAlongProfile != 0 || (m_nStartOwner == 1 && m_nEndOwner == 2)) {
                Rapid(profileStart.x, cur.y);
                Feed(profileStart);
                int done = 0;
                {
                    d::EntryOverride entry(m_EntryPoint, profileStart);
                    done = OutputProfileSection(a, 1);
                }
                if (done == 0)
                    Feed(a.x, cur.y);
            }
            if (m_nStartOwner == 2) {
                Rapid(a.x + cx, cur.y);
                Feed(a.x + cx, a.y);
                Feed(b);
            } else {
                AddFeedRate(plungeFeed);
                Feed(a);
                AddFeedRate(m_dRoughFeedRate);
                Feed(b);
            }
        } else {
            if (m_nStartOwner == 2) {
                Rapid(a.x + cx, cur.y);
                Feed(a.x + cx, a.y);
            } else {
                Rapid(m_EntryPoint.x, cur.y);
                Feed(m_EntryPoint);
            }
            AddFeedRate(plungeFeed);
            // An entry point off the profile (the start of an earlier level
            // on the blank) gives no section to follow: the straight feed to
            // the level's start would cut across the profile, so the tool
            // comes in along the profile from its start.
            if (OutputProfileSection(a, 1) == 0 && m_nStartOwner != 2) {
                Feed(profileStart);
                d::EntryOverride entry(m_EntryPoint, profileStart);
                OutputProfileSection(a, 1);
            }
            Feed(a);
            AddFeedRate(m_dRoughFeedRate);
            Feed(b);
        }
    }

    // End of the level. The retract leaves along the retract vector, as
    // every other level end does: a facing insert whose leading edge leans
    // back from the cut (a trailing edge angle over 45 degrees) would run
    // that edge at 45 degrees into the stock it leaves beside the wall or
    // on the axis.
    if (m_nEndOfCutMotion == 1) {
        Rapid(b.x + m_RetractVector[0], b.y + m_RetractVector[1]);
    } else if (m_nFirstPass != 0) {
        const rxyzcoord_record e = ContourEnd(m_MachiningProfile);
        int followed = 0;
        {
            d::EntryOverride entry(m_EntryPoint, b);
            followed = OutputProfileSection(e, 1);
        }
        // A level that leaves through the stock's side (a step of the stock
        // beyond a flange) ends off the profile: there is nothing to follow
        // from there, and a straight feed to the profile's end would run
        // across the area, through whatever of the part stands between.
        // It leaves as a level retracted at its end does.
        const bool offTheProfile = followed == 0 && m_nEndOwner == 2;
        if (offTheProfile)
            Rapid(b.x + m_RetractVector[0], b.y + m_RetractVector[1]);
        else
            Feed(e);
        if (shape != 0) {
            m_MachiningProfile.UpdateExtents();
            const rxyzcoord_record hi = m_MachiningProfile.GetCachedMaxCorner();
            const rxyzcoord_record at = offTheProfile ? CurrentInFrame(code) : e;
            if (IsFacingFrame())
                Rapid(cx + hi.x, at.y);
            else
                Rapid(at.x, cy + hi.y);
        }
    } else {
        OutputProfileSection(b, 0);
    }
    m_EntryPoint = a;
    m_nFirstPass = 0;
    m_ExitPoint = b;
}

void CMachContourZeza::OutputLevelCrossings()
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningLevelPass;
    const double tol = GetGeometryTolerance();
    const rxyzcoord_record cur = CurrentInFrame(m_MachiningProfile.GetOrientationCode());
    const double cx = m_dFrameClearanceX;
    auto firstIt = m_AreaPoints.begin();
    while (firstIt != m_AreaPoints.end() && !((*firstIt)->GetPoint().x < m_RangeHigh.x + tol))
        ++firstIt;
    if (firstIt == m_AreaPoints.end()) {
        m_nFirstPass = 0;
        return;
    }
    const rxyzcoord_record f = (*firstIt)->GetPoint();
    m_nStartOwner = (*firstIt)->GetKind();
    const rxyzcoord_record profileStart = ContourStart(m_MachiningProfile);
    auto segmentMeetsAtVertex = [&] {
        if (turning_geometry::IsUnsetPoint(m_EntryPoint))
            return false;
        int reported = 0;
        std::vector<rxyzcoord_record> distinct;
        for (const auto& owned : m_MachiningProfile.GetMemberList().Entities()) {
            rxyzcoord_record hit[2];
            const int n = CrossSegmentWithMember(m_EntryPoint, f, *owned, hit);
            for (int i = 0; i < std::min(n, 2); ++i) {
                ++reported;
                bool known = false;
                for (const auto& q : distinct)
                    known = known || IsSamePoint(q, hit[i], tol);
                if (!known && m_MachiningProfile.IsPointOn(hit[i]))
                    distinct.push_back(hit[i]);
            }
        }
        return reported - static_cast<int>(distinct.size()) != 0;
    };
    // Fed straight from the entry to the level's first point, the tool
    // would cut the chord of the profile between them wherever the profile
    // bulges across it (the rim of a recess the level starts in): through
    // the allowance, or the part.
    auto segmentCutsProfile = [&] {
        if (turning_geometry::IsUnsetPoint(m_EntryPoint))
            return false;
        for (const auto& owned : m_MachiningProfile.GetMemberList().Entities()) {
            rxyzcoord_record hit[2];
            const int n = CrossSegmentWithMember(m_EntryPoint, f, *owned, hit);
            for (int i = 0; i < std::min(n, 2); ++i)
                if (!IsSamePoint(hit[i], f, tol) && !IsSamePoint(hit[i], m_EntryPoint, tol))
                    return true;
        }
        return false;
    };
    const bool feedsBackAlong = m_nEndOfCutMotion == 0 && (m_nAreaShape == 1 || m_nAreaShape == 2);
    if (m_nAreaShape == 2 && IsEqual(f.x, m_RangeHigh.x)) {
        Rapid(f.x + cx, cur.y);
        if (m_nStartOwner == 2) {
            Rapid(f.x + cx, f.y);
        } else {
            // Where the profile rises beyond the level's first point the
            // plunge beside it stops on the profile and comes down along it.
            const d::BesidePlunge beside = d::PlungeBeside(m_MachiningProfile, m_LevelBands, f.x + cx, cur.y, f);
            if (beside.x != f.x + cx)
                Rapid(beside.x, cur.y);
            Feed(beside.x, beside.stop);
            if (beside.stop > f.y)
                FeedAlongProfileTo({beside.x, beside.stop, 0.0}, f);
        }
    } else if (m_nFirstPass != 0 && m_nStartOwner != 2) {
        Rapid(profileStart.x, cur.y);
        {
            d::EntryOverride entry(m_EntryPoint, profileStart);
            OutputProfileSection(f, 1);
        }
        Feed(f);
    } else if (m_nStartOwner != 2 && (segmentMeetsAtVertex() || (feedsBackAlong && segmentCutsProfile()))) {
        Rapid(m_EntryPoint.x, cur.y);
        {
            d::EntryOverride entry(m_EntryPoint, profileStart);
            OutputProfileSection(f, 1);
        }
        Feed(f);
    } else if (feedsBackAlong) {
        Rapid(m_EntryPoint.x, cur.y);
        Feed(m_EntryPoint);
        Feed(f);
    } else if (m_nStartOwner == 2) {
        Rapid(f.x + cx, cur.y);
        Rapid(f.x + cx, f.y);
    } else {
        Rapid(f.x, cur.y);
        Feed(f);
    }
    m_nFirstPass = 0;

    const auto& part = m_MachiningProfile.GetMemberList().Entities();
    auto it = std::next(firstIt);
    bool cut = true;
    rxyzcoord_record p = f;
    while (it != m_AreaPoints.end()) {
        if (cut) {
            p = (*it)->GetPoint();
            Feed(p);
            cut = false;
            continue;
        }
        cut = true;
        auto nextIt = std::next(it);
        if (nextIt == m_AreaPoints.end())
            break;
        const rxyzcoord_record q = (*nextIt)->GetPoint();
        auto from = d::Find(part, (*it)->GetEntity());
        auto to = d::Find(part, (*nextIt)->GetEntity());
        if (from == part.end() || to == part.end()) {
            ReportRawMaterialError(40741, 1010, 200621);
            return;
        }
        for (auto m = from; m != to; ++m) {
            if (m == part.end()) {
                ReportRawMaterialError(40741, 1010, 200621);
                return;
            }
            if (FollowLeanOverStandIn(m, to))
                continue;
            const CTavEntity& e = **m;
            if (IsLine(e)) {
                Feed(EndOf(e));
            } else if (IsArc(e)) {
                // A whole arc of the walk runs to the end of its travel.
                OutputArcMember(static_cast<const CTavArc&>(e), EndOf(e),
                                m_MachiningProfile.GetOrientationCode());
            }
        }
        const CTavEntity& last = **to;
        if (IsArc(last))
            OutputArcMember(static_cast<const CTavArc&>(last), q,
                            m_MachiningProfile.GetOrientationCode());
        else
            Feed(q);
        it = std::next(nextIt);
    }

    const rxyzcoord_record now = CurrentInFrame(m_MachiningProfile.GetOrientationCode());
    const double rx = m_RetractVector[0], ry = m_RetractVector[1];
    if (m_nAreaShape == 0) {
        Rapid(now.x + rx, now.y + ry);
    } else if (m_nAreaShape == 1) {
        if (m_nEndOfCutMotion == 0) {
            if (OutputProfileSection(now, 0) == 0)
                Rapid(now.x + rx, now.y + ry);
        } else {
            Rapid(now.x + rx, now.y + ry);
        }
    } else {
        if (m_nEndOfCutMotion == 1) {
            Rapid(now.x + rx, now.y + ry);
        } else {
            const bool setX = m_ExitPoint.x != kUnset, setY = m_ExitPoint.y != kUnset;
            int done = 0;
            if (setX && setY) {
                done = OutputProfileSection(now, 0);
            } else if (!setX && !setY) {
                m_ExitPoint = ContourEnd(m_MachiningProfile);
                done = OutputProfileSection(now, 0);
            }
            if (done == 0)
                Rapid(now.x + rx, now.y + ry);
        }
    }
}

int CMachContourZeza::OutputProfileSection(rxyzcoord_record p, int fromEntry)
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningLevelPass;
    const rxyzcoord_record s = fromEntry != 0 ? m_EntryPoint : p;
    const rxyzcoord_record t = fromEntry != 0 ? p : m_ExitPoint;
    const auto& part = m_MachiningProfile.GetMemberList().Entities();
    auto sm = d::FirstHolding(part, s);
    auto tm = d::FirstHolding(part, t);
    if (turning_geometry::IsUnsetPoint(s) || turning_geometry::IsUnsetPoint(t) || sm == part.end() || tm == part.end())
        return 0;
    const int code = m_MachiningProfile.GetOrientationCode();
    if (fromEntry != 0) {
        const rxyzcoord_record cur = CurrentInFrame(code);
        Rapid(m_EntryPoint.x, cur.y);
        Feed(m_EntryPoint);
    }
    auto outputTo = [&](const CTavEntity& e, const rxyzcoord_record& target) {
        if (IsLine(e))
            Feed(target);
        else if (IsArc(e))
            OutputArcMember(static_cast<const CTavArc&>(e), target, m_nOrientationCode);
    };
    if (sm == tm) {
        outputTo(**sm, t);
        return 1;
    }
    auto m = sm;
    for (; m != tm; ++m) {
        if (m == part.end()) {
            if (m_nFirstPass == 0) {
                ReportRawMaterialError(40740, 1010, 200621);
                return 0;
            }
            break;
        }
        if (FollowLeanOverStandIn(m, tm))
            continue;
        outputTo(**m, EndOf(**m));
    }
    if (fromEntry != 0) {
        // The caller's motion to P is a straight feed: across an arc member
        // it would be the arc's chord, which cuts into the allowance, or the
        // part, beside a rounded corner. The arc is followed up to P.
        if (IsArc(**tm) && !IsSamePoint(StartOf(**tm), t, GetGeometryTolerance()))
            outputTo(**tm, t);
        return 1;
    }
    outputTo(**tm, m_ExitPoint);
    return 1;
}

int CMachContourZeza::FinishAlongProfile()
{
    using namespace turning_geometry;
    const int code = m_nOrientationCode;
    rxyzcoord_record cur = CurrentInFrame(code);
    m_MachiningProfile.UpdateExtents();
    const rxyzcoord_record hi = m_MachiningProfile.GetCachedMaxCorner();
    const bool facing = IsFacingFrame();
    rxyzcoord_record v = facing ? rxyzcoord_record{m_dFrameClearanceX + hi.x, cur.y, 0.0}
                                : rxyzcoord_record{cur.x, m_dFrameClearanceY + hi.y, 0.0};
    rxyzcoord_record testV = v;
    OrientPoint(code, 1, testV);
    int oneSide = 0;
    if (!facing) {
        const rxyzcoord_record s = ContourStart(m_MachiningProfile);
        const rxyzcoord_record e = ContourEnd(m_MachiningProfile);
        const bool between = (s.x < cur.x && cur.x < e.x) || (e.x < cur.x && cur.x < s.x);
        oneSide = between ? 0 : 1;
    }
    const int flag = 1;
    const rxyzcoord_record position = GetCurrentPosition();
    const int crossing =
        SegmentCrossesProfile(&position, &testV, CContour(m_MachiningProfile), &flag);
    int result = 1;
    if (crossing != 0 || oneSide == 1) {
        OutputProfileSection(ContourEnd(m_MachiningProfile), 1);
        cur = CurrentInFrame(code);
        if (facing)
            Feed(hi.x, cur.y);
        else
            Feed(cur.x, hi.y);
        cur = CurrentInFrame(code);
        result = 0;
    }
    if (facing)
        Rapid(m_dFrameClearanceX + hi.x, cur.y);
    else
        Rapid(cur.x, m_dFrameClearanceY + hi.y);
    return result;
}

int CMachContourZeza::SegmentCrossesProfile(const rxyzcoord_record* a, const rxyzcoord_record* b,
                                            CContour contour, const int* flag)
{
    using namespace turning_geometry;
    if (a == nullptr || b == nullptr)
        return 0;
    const double tol = GetGeometryTolerance();
    for (const auto& owned : contour.GetMemberList().Entities()) {
        const CTavEntity& e = *owned;
        rxyzcoord_record hit[2];
        int r = 0;
        if (IsArc(e)) {
            r = CrossSegmentWithMember(*a, *b, e, hit) > 0 ? 1 : 0;
        } else if (IsLine(e)) {
            r = CrossSegmentWithMember(*a, *b, e, hit);
            if (r == 1 && e.IsEndPoint(hit[0], tol) != 0 && flag != nullptr && *flag == 0)
                r = 0;
        }
        if (r != 0 && IsSamePoint(hit[0], *a, tol))
            r = 0;
        if (r != 0)
            return r;
    }
    return 0;
}
