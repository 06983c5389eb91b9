// Removal of the raw material in horizontal levels, one depth of cut apart,
// in the orientation frame: the crossings of a level with the part profile
// and the blank section, their order, the areas they bound and the search
// range of the next level.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>

#include "geometry/math/MathCore.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/LevelBands.h"
#include "machining/turning/TurningGeometry.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_ContourTurningLevels {

constexpr int kPart = 1;
constexpr int kBlank = 2;

rxyzcoord_record FirstProbe(const CTavEntity& e)
{
    if (turning_geometry::IsLine(e))
        return turning_geometry::StartOf(e);
    rxyzcoord_record p{};
    e.GetMaxCorner(p);
    return p;
}

rxyzcoord_record SecondProbe(const CTavEntity& e)
{
    if (turning_geometry::IsLine(e))
        return turning_geometry::EndOf(e);
    rxyzcoord_record p{};
    e.GetMinCorner(p);
    return p;
}

double MinY(const CTavEntity& e)
{
    rxyzcoord_record p{};
    e.GetMinCorner(p);
    return p.y;
}

using Members = CEntityList::EntityContainer;

Members::const_iterator Find(const Members& list, const CTavEntity* member)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == member)
            return it;
    return list.end();
}

// A level that crosses the blank once and then the part an odd number of
// times (the blank's face, a chamfer, then both walls of a groove) is two
// areas side by side: a step that opens to the blank and a pocket. Only then
// the blank point stays, as the start of the level's first area. Points right
// of the range belong to areas still waiting and are left as they are.
bool LevelStartsOnTheBlank(const CAreaPointList& points, double rangeHighX, double tol)
{
    int inRange = 0, blanks = 0;
    bool first = true, blankFirst = false;
    for (const auto& p : points) {
        if (!(p->GetPoint().x < rangeHighX + tol))
            continue;
        ++inRange;
        if (p->GetKind() != kPart) {
            ++blanks;
            blankFirst = blankFirst || first;
        }
        first = false;
    }
    int partPoints = 0;
    for (const auto& p : points)
        partPoints += p->GetKind() == kPart ? 1 : 0;
    const bool partsPair = partPoints > 0 && partPoints % 2 == 0;
    return !partsPair && blanks == 1 && blankFirst && inRange > 2 && inRange % 2 == 0;
}

// A level that meets a member within the tolerance of its end meets the
// neighbour at that end as well, as a rule: both leave the crossing then,
// as the level runs through their shared vertex or only touches it. Where
// the neighbour stays clear of the level (a wall whose top stands a hair
// above the level, the corner's arc beyond it all above), the crossing is
// the member's alone and counts: without it the level ran on through the
// wall. A neighbour that meets the level anywhere does not stay clear: a
// shallow one leaving a valley's foot meets a level a hair above the foot
// far from the vertex, and how far depends on the tolerance, not on the
// part (a job read back from its file rough-turned differently).
// The neighbours are looked for among the members whose heights reach the
// vertex (an end within the tolerance of it lies well within the bands'
// margin), in the contour's order, so that every crossing of a long profile
// does not walk the whole profile.
bool CrossingNearEndCounts(const CContour& contour, const LevelBands& bands, int owner, const CTavEntity& member,
                           const line_equation_record& line, const rxyzcoord_record& p)
{
    using namespace turning_geometry;
    const double tol = GetGeometryTolerance();
    const rxyzcoord_record s = StartOf(member), e = EndOf(member);
    const rxyzcoord_record v =
        std::hypot(p.x - s.x, p.y - s.y) <= std::hypot(p.x - e.x, p.y - e.y) ? s : e;
    // A vertex on the level itself: a profile along the level, or a level
    // through a corner, as before.
    if (std::fabs(v.y - p.y) <= 1e-7)
        return false;
    bool neighbour = false, crossed = false;
    auto look = [&](const CTavEntity& other) {
        if (crossed || &other == &member || other.IsEndPoint(v, tol) == 0)
            return;
        neighbour = true;
        rxyzcoord_record hit[2];
        crossed = CrossLineWithMember(line, other, hit) > 0;
    };
    if (bands.HoldsWhole(contour, owner)) {
        bands.ForEachReaching(v.y, [&](const LevelBands::Member& m) {
            if (m.owner == owner)
                look(*m.member);
        });
    } else {
        for (const auto& owned : contour.GetMemberList().Entities())
            look(*owned);
    }
    return neighbour && !crossed;
}

}  // namespace detail_ContourTurningLevels

void CMachContourZeza::MakeLevelLine(double level, double x, line_equation_record& out) const
{
    out = turning_geometry::LineThrough({x, level, 0.0}, {x + 200.0, level, 0.0});
}

int CMachContourZeza::CollectLevelPoints(const line_equation_record& line)
{
    using namespace turning_geometry;
    namespace d = detail_ContourTurningLevels;
    int count = 0;
    m_LevelBands.Prepare(m_MachiningProfile, d::kPart, m_BlankSection, d::kBlank);
    auto collect = [&](const LevelBands::Member& m) {
        CTavEntity& member = *m.member;
        rxyzcoord_record hit[2];
        const int n = CrossLineWithMember(line, member, hit);
        for (int i = 0; i < n; ++i) {
            const rxyzcoord_record& p = hit[i];
            if (!IsLessOrEqual(p.x, m_RangeHigh.x) || !IsGreaterOrEqual(p.x, m_RangeLow.x))
                continue;
            if (member.IsEndPoint(p, GetGeometryTolerance()) != 0 &&
                !d::CrossingNearEndCounts(m.owner == d::kPart ? m_MachiningProfile : m_BlankSection, m_LevelBands,
                                          m.owner, member, line, p))
                continue;
            auto point = std::make_unique<CAreaPoint>(p, Borrow(&member), 0);
            point->SetKind(m.owner);
            m_AreaPoints.push_front(std::move(point));
            ++count;
        }
    };
    // A level is a horizontal line: only the members of its band can meet
    // it. Any other line is crossed with every member.
    const bool horizontal = std::fabs(line.a) <= 1e-12 * std::fabs(line.b);
    if (horizontal)
        m_LevelBands.ForEachReaching(-line.c / line.b, collect);
    else
        for (const LevelBands::Member& m : m_LevelBands.Members())
            collect(m);
    return count;
}

void CMachContourZeza::SortAreaPoints()
{
    const double tol = GetGeometryTolerance();
    CAreaPointList sorted;
    while (!m_AreaPoints.empty()) {
        auto candidate = m_AreaPoints.begin();
        for (auto it = std::next(m_AreaPoints.begin()); it != m_AreaPoints.end(); ++it)
            if ((*it)->GetPoint().x - (*candidate)->GetPoint().x > tol)
                candidate = it;
        auto copy = std::make_unique<CAreaPoint>((*candidate)->GetPoint(),
                                                 (*candidate)->GetEntityShared(), 0);
        copy->SetKind((*candidate)->GetKind());
        sorted.push_front(std::move(copy));
        m_AreaPoints.erase(candidate);
    }
    while (!sorted.empty()) {
        m_AreaPoints.push_front(std::move(sorted.front()));
        sorted.pop_front();
    }
}

void CMachContourZeza::KeepPartPoints()
{
    if (m_AreaPoints.size() < 3)
        return;
    m_AreaPoints.remove_if([](const auto& p) { return p->GetKind() != 1; });
}

double CMachContourZeza::GetLowestPointBetween()
{
    namespace d = detail_ContourTurningLevels;
    const auto& part = m_MachiningProfile.GetMemberList().Entities();
    const CTavEntity* sm = m_AreaStart.GetEntity();
    const CTavEntity* em = m_AreaEnd.GetEntity();
    if (sm == nullptr || em == nullptr)
        return 0.0;
    if (m_AreaStart.GetKind() == d::kPart && m_AreaEnd.GetKind() == d::kPart) {
        if (sm == em)
            return std::min(d::MinY(*sm), d::MinY(*em));
        auto it = d::Find(part, sm);
        if (it == part.end())
            return d::MinY(*sm);
        double lowest = std::min(d::MinY(*sm), d::MinY(*em));
        for (++it; it != part.end() && it->get() != em; ++it)
            lowest = std::min(lowest, d::MinY(**it));
        return lowest;
    }
    if (m_AreaStart.GetKind() == d::kBlank && m_AreaEnd.GetKind() == d::kPart) {
        double lowest = 0.0;
        bool any = false;
        for (auto it = part.begin(); it != part.end(); ++it) {
            const double y = d::MinY(**it);
            lowest = any ? std::min(lowest, y) : y;
            any = true;
            if (it->get() == em)
                break;
        }
        return lowest;
    }
    return 0.0;
}

void CMachContourZeza::ExtendRangeBelowLevel(const CTavEntity& member, double& lowX,
                                             double& highX)
{
    namespace d = detail_ContourTurningLevels;
    const double top = std::min(m_RangeHigh.y, m_RangeLow.y);
    auto below = [&](const rxyzcoord_record& p) {
        return IsLessOrEqual(p.y, m_RangeHigh.y) && IsLessOrEqual(p.y, m_RangeLow.y);
    };
    (void)top;
    rxyzcoord_record p = d::FirstProbe(member);
    if (!below(p)) {
        p = d::SecondProbe(member);
        if (!below(p))
            return;
    }
    lowX = std::min(lowX, p.x);
    highX = std::max(highX, p.x);
}

void CMachContourZeza::WidenLevelRange()
{
    namespace d = detail_ContourTurningLevels;
    const CTavEntity* sm = m_AreaStart.GetEntity();
    if (sm == nullptr)
        return;
    double lowX = m_RangeLow.x, highX = m_RangeHigh.x;
    auto below = [&](const rxyzcoord_record& p) {
        return IsLessOrEqual(p.y, m_RangeHigh.y) && IsLessOrEqual(p.y, m_RangeLow.y);
    };
    rxyzcoord_record probe = d::FirstProbe(*sm);
    if (below(probe)) {
        lowX = highX = probe.x;
    } else {
        probe = d::SecondProbe(*sm);
        if (below(probe))
            lowX = highX = probe.x;
    }
    if (m_AreaStart.GetKind() == d::kBlank && m_AreaEnd.GetKind() == d::kPart) {
        const auto& blank = m_BlankSection.GetMemberList().Entities();
        auto it = d::Find(blank, sm);
        if (it != blank.end()) {
            for (;;) {
                ExtendRangeBelowLevel(**it, lowX, highX);
                if (it == blank.begin())
                    break;
                --it;
            }
        }
        for (const auto& owned : m_MachiningProfile.GetMemberList().Entities()) {
            if (owned.get() == m_AreaEnd.GetEntity())
                break;
            ExtendRangeBelowLevel(*owned, lowX, highX);
        }
    }
    if (lowX < m_RangeLow.x)
        m_RangeLow.x = lowX;
    if (highX > m_RangeHigh.x)
        m_RangeHigh.x = highX;
}

int CMachContourZeza::TakeLevelEnds(int n, double& lowest)
{
    if (n < 2)
        return 0;
    if (n == 2) {
        CAreaPoint b, a;
        PopAreaPoint(m_AreaPoints, b);
        PopAreaPoint(m_AreaPoints, a);
        // A level that meets the stock where it meets the profile (a
        // profile kept to the stock runs along the stock's face) has no
        // material on it: no pass, and its end is no place for the next
        // level to follow the profile back to. Taken as a pass, the next
        // area's level (a body below a flange's back face) followed the
        // profile from its own end back up that face, against the
        // profile's run, and the operation was refused (error 1010).
        if (IsSamePoint(a.GetPoint(), b.GetPoint(), GetGeometryTolerance()))
            return 1;
        m_nEndOwner = b.GetKind();
        m_nStartOwner = a.GetKind();
        OutputLevelPass(a.GetPoint(), b.GetPoint());
        return 1;
    }
    OutputLevelCrossings();
    PopAreaPoint(m_AreaPoints, m_AreaEnd);
    PopAreaPoint(m_AreaPoints, m_AreaStart);
    lowest = GetLowestPointBetween();
    m_RangeHigh = m_AreaStart.GetPoint();
    m_RangeLow = m_AreaEnd.GetPoint();
    m_nEndOwner = m_AreaEnd.GetKind();
    m_nStartOwner = m_AreaStart.GetKind();
    WidenLevelRange();
    if (m_nAreaShape == 1 || m_nAreaShape == 2) {
        m_EntryPoint = m_RangeHigh;
        m_ExitPoint = m_RangeLow;
    }
    return 1;
}

int CMachContourZeza::RemoveRawMaterial(int* finalPass)
{
    using namespace turning_geometry;
    m_LevelBands.Clear();
    // The bands hold the members of this removal's contours: none outlives it.
    struct ClearBands {
        LevelBands& bands;
        ~ClearBands() { bands.Clear(); }
    } const clearBands{m_LevelBands};
    const double tol = GetGeometryTolerance();
    const double depth = m_dDepthOfCut;
    m_RangeHigh.x = m_AreaBox[1];
    m_RangeHigh.y = m_AreaBox[3];
    m_RangeLow.x = m_AreaBox[0];
    m_RangeLow.y = m_AreaBox[2];
    rxyzcoord_record top = m_RangeHigh;
    m_ExitPoint.x = kUnset;
    m_ExitPoint.y = kUnset;
    m_nFirstPass = 1;
    double level = m_AreaBox[3] - depth;
    double lowest = m_AreaBox[2];
    int newArea = 1, bothOnPart = 0, afterCrossings = 0, extraLevelDone = 0, retrying = 0;
    double savedLevel = level;
    int finalResult = 1;

    rxyzcoord_record ps{}, pe{}, bs{}, be{};
    if (!m_MachiningProfile.GetStartPoint(ps) || !m_MachiningProfile.GetEndPoint(pe) ||
        !m_BlankSection.GetStartPoint(bs) || !m_BlankSection.GetEndPoint(be))
        return 0;
    const bool sameWay = IsSamePoint(ps, bs, tol) && IsSamePoint(pe, be, tol);
    const bool otherWay = IsSamePoint(ps, be, tol) && IsSamePoint(pe, bs, tol);
    if (!sameWay && !otherWay) {
        char text[512];
        std::snprintf(text, sizeof text, platform::LoadString(40748).c_str(), GetName().c_str());
        ReportMessage(text, platform::MB_OK, 0);
        return 0;
    }
    // The next area waiting in the list; false when none is left.
    auto nextArea = [&](bool resetExtra) {
        while (!m_AreaPoints.empty()) {
            PopAreaPoint(m_AreaPoints, m_AreaEnd);
            if (m_AreaPoints.empty())
                return false;
            PopAreaPoint(m_AreaPoints, m_AreaStart);
            const double start = m_AreaBox[3];
            double l = start;
            for (int k = 0; l > m_AreaStart.GetPoint().y - tol; ++k)
                l = start - k * depth;
            level = l;
            savedLevel = l;
            if (resetExtra)
                extraLevelDone = 0;
            lowest = GetLowestPointBetween();
            if (!(level > lowest) && !m_AreaPoints.empty())
                continue;
            m_RangeHigh = m_AreaStart.GetPoint();
            m_RangeLow = m_AreaEnd.GetPoint();
            WidenLevelRange();
            if (m_nAreaShape == 1 || m_nAreaShape == 2) {
                m_EntryPoint = m_RangeHigh;
                m_ExitPoint = m_RangeLow;
            } else {
                // The first level's end follows the profile up to where the
                // level above met it at this area's end: the last level's
                // end lies in the area before, and followed there it left
                // the tool below the next level's start, which then fed
                // diagonally up through the part.
                m_ExitPoint = m_AreaEnd.GetPoint();
            }
            newArea = 1;
            if (m_nToolSide == 1 || m_nToolSide == 2) {
                const rxyzcoord_record cur = CurrentInFrame(m_MachiningProfile.GetOrientationCode());
                Rapid(cur.x, m_AreaStart.GetPoint().y + depth + m_dFrameClearanceY);
            }
            return true;
        }
        return false;
    };
    auto noAreaLeft = [&] {
        if (m_nAreaShape == 2 && bothOnPart == 1)
            FinishAlongProfile();
        else if (m_nAreaShape == 1)
            finalResult = FinishAlongProfile();
    };
    // Guards against a level that never moves (a depth of cut of 0).
    if (depth <= 0.0)
        return 1;
    while (IsGreaterOrEqual(level - lowest, 0.0)) {
        line_equation_record line{};
        MakeLevelLine(level, m_AreaBox[1], line);
        int n = CollectLevelPoints(line);
        if (retrying && n % 2 == 0 && n != 0) {
            level = savedLevel;
            retrying = 0;
        }
        bool retry = n == 0 || n % 2 == 1;
        if (n % 2 == 1) {
            for (int i = 0; i < n && !m_AreaPoints.empty(); ++i)
                m_AreaPoints.pop_front();
        }
        if (!retry) {
            if (n == 2) {
                if (m_AreaPoints.back()->GetKind() == 1 && m_AreaPoints.front()->GetKind() == 1) {
                    bothOnPart = 1;
                    if (newArea == 1 && m_nAreaShape == 2) {
                        newArea = 0;
                        top = StartOf(*m_AreaPoints.back()->GetEntity());
                        m_nEnterAlongProfile = 1;
                    } else if (newArea == 1 && m_nAreaShape == 1) {
                        newArea = 0;
                        m_nEnterAlongProfile = 1;
                    }
                } else {
                    bothOnPart = 0;
                }
            }
            SortAreaPoints();
            if (n > 2) {
                afterCrossings = 1;
                extraLevelDone = 1;
                if (!detail_ContourTurningLevels::LevelStartsOnTheBlank(m_AreaPoints, m_RangeHigh.x, tol))
                    KeepPartPoints();
                n = static_cast<int>(m_AreaPoints.size());
                if (n % 2 == 1 || n == 0) {
                    ReportRawMaterialError(40741, 1010, 200618);
                    return 0;
                }
            }
            if (TakeLevelEnds(n, lowest) == 0) {
                ReportRawMaterialError(40741, 1010, 200621);
                return 0;
            }
            // The area's last level lies just above its lowest point; one
            // that meets more than two crossings there again is that last
            // level, not a reason to take it once more (which never ended).
            if (afterCrossings && level - depth <= lowest && level > lowest + 3 * tol) {
                level = lowest + 2 * tol;
                afterCrossings = 0;
                continue;
            }
            if (!afterCrossings && extraLevelDone == 0 && bothOnPart == 1 &&
                level - depth <= lowest) {
                level = lowest + 2 * tol;
                extraLevelDone = 1;
                continue;
            }
            level -= depth;
            if (!IsLessOrEqual(level, lowest))
                continue;
            afterCrossings = 0;
            if (!nextArea(true))
                noAreaLeft();
            continue;
        }
        // Retry 0.001 lower.
        if (!retrying)
            savedLevel = level;
        retrying = 1;
        level -= 0.001;
        if (!IsLessOrEqual(level, lowest))
            continue;
        if (!m_AreaPoints.empty() && m_AreaPoints.size() % 2 == 0) {
            retrying = 0;
            if (nextArea(false))
                continue;
            noAreaLeft();
        } else if (m_nAreaShape == 2 && bothOnPart == 1) {
            const rxyzcoord_record cur = CurrentInFrame(m_MachiningProfile.GetOrientationCode());
            if (IsFacingFrame())
                Rapid(m_dFrameClearanceX + depth + top.x, cur.y);
            else
                Rapid(cur.x, m_dFrameClearanceY + depth + top.y);
        }
    }
    if (IsGreater(level, lowest) && finalPass != nullptr)
        *finalPass = 1;
    if (finalResult == 0 && finalPass != nullptr)
        *finalPass = 0;
    return 1;
}
