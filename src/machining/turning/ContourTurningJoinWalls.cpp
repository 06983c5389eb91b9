// The roughing allowance on a wall of the part that runs on from an end of
// the area along the area's line to the blank: an area picked up to the foot
// of a step, or a bore picked up to the next step or its bottom. The line to
// the blank lies on that wall; the roughing must stop the allowance off it,
// as it does where the wall belongs to the area, not touch it.
#include <cmath>
#include <iterator>

#include "geometry/math/MathCore.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/TurningGeometry.h"

namespace detail_ContourTurningJoinWalls {

using namespace turning_geometry;

// Whether a line of the part leaves p in the search direction d of a line
// to the blank (0 towards -x, 1 +x, 2 +y, 3 -y).
bool WallLeaves(const CContour& part, const rxyzcoord_record& p, int d)
{
    const double tol = GetGeometryTolerance();
    for (const auto& owned : part.GetMemberList().Entities()) {
        if (!IsLine(*owned))
            continue;
        rxyzcoord_record a = StartOf(*owned), b = EndOf(*owned);
        if (SamePoint(b, p))
            std::swap(a, b);
        else if (!SamePoint(a, p))
            continue;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const bool alongY = std::fabs(dx) < tol, alongX = std::fabs(dy) < tol;
        if ((d == 0 && alongX && dx < -tol) || (d == 1 && alongX && dx > tol) ||
            (d == 2 && alongY && dy > tol) || (d == 3 && alongY && dy < -tol))
            return true;
    }
    return false;
}

// The side of the line through p across the axis (x when across x) where
// the section lies: +1, -1, or 0 when it lies on the line.
int SectionSide(const CContour& section, const rxyzcoord_record& p, bool acrossX)
{
    double farthest = 0.0;
    for (const auto& owned : section.GetMemberList().Entities())
        for (const rxyzcoord_record& q : {StartOf(*owned), EndOf(*owned)}) {
            const double along = acrossX ? q.x - p.x : q.y - p.y;
            if (std::fabs(along) > std::fabs(farthest))
                farthest = along;
        }
    if (std::fabs(farthest) < GetGeometryTolerance())
        return 0;
    return farthest > 0.0 ? 1 : -1;
}

// Cuts the profile back from its start (which 1) or end (2) to where it
// first crosses the line x = at (acrossX) or y = at, coming from that end.
// Nothing changes when that end already stands on the side given, or when
// the profile never crosses the line.
void CutBackTo(CContour& profile, int which, bool acrossX, double at, int side)
{
    const double tol = GetGeometryTolerance();
    const rxyzcoord_record end = which == 1 ? ContourStart(profile) : ContourEnd(profile);
    if (((acrossX ? end.x : end.y) - at) * side >= -tol)
        return;
    const rxyzcoord_record a = acrossX ? rxyzcoord_record{at, 0.0, 0.0} : rxyzcoord_record{0.0, at, 0.0};
    const rxyzcoord_record b = acrossX ? rxyzcoord_record{at, 1.0, 0.0} : rxyzcoord_record{1.0, at, 0.0};
    const line_equation_record eq = LineThrough(a, b);
    auto& list = profile.GetMemberList().Entities();
    bool found = false;
    rxyzcoord_record cut{};
    auto consider = [&](const CTavEntity& member) {
        rxyzcoord_record hit[2];
        const int n = CrossLineWithMember(eq, member, hit);
        const rxyzcoord_record from = which == 1 ? StartOf(member) : EndOf(member);
        for (int i = 0; i < n; ++i) {
            if (member.IsPointOn(hit[i]) == 0)
                continue;
            if (!found || Distance2D(hit[i], from) < Distance2D(cut, from))
                cut = hit[i];
            found = true;
        }
    };
    if (which == 1) {
        for (auto it = list.begin(); it != list.end() && !found; ++it)
            consider(**it);
    } else {
        for (auto it = list.rbegin(); it != list.rend() && !found; ++it)
            consider(**it);
    }
    if (!found)
        return;
    profile.SplitAt(cut);
    if (which == 1) {
        auto it = list.begin();
        while (it != list.end() && !SamePoint(StartOf(**it), cut))
            ++it;
        if (it != list.end())
            list.erase(list.begin(), it);
    } else {
        auto it = list.begin();
        while (it != list.end() && !SamePoint(EndOf(**it), cut))
            ++it;
        if (it != list.end())
            list.erase(std::next(it), list.end());
    }
    profile.RemoveZeroLengthLines();
}

}  // namespace detail_ContourTurningJoinWalls

void CMachContourZeza::KeepAllowanceOnJoinWalls(const CContour& drawn)
{
    namespace d = detail_ContourTurningJoinWalls;
    if (m_PartContour.GetMemberCount() == 0 || drawn.GetMemberCount() == 0 ||
        m_MachiningProfile.GetMemberCount() == 0)
        return;
    int directions[2] = {0, 0};
    GetLineToBlankDirections(&directions[0], &directions[1], 1);
    CContour section(drawn);
    section.SetOrientationCode(m_nOrientationCode);
    section.ApplyOrientation(2);
    const int code = m_MachiningProfile.GetOrientationCode();
    m_MachiningProfile.ApplyOrientation(2);
    for (int which : {1, 2}) {
        const int direction = directions[which - 1];
        const rxyzcoord_record p = which == 1 ? turning_geometry::ContourStart(section)
                                              : turning_geometry::ContourEnd(section);
        if (!d::WallLeaves(m_PartContour, p, direction))
            continue;
        // A wall across x (a shoulder, a bore's step) keeps the Z allowance,
        // one across y (a face beside a facing area) the X allowance.
        const bool acrossX = direction >= 2;
        const double allowance = acrossX ? m_dFinishAllowanceZ : m_dFinishAllowanceX;
        const int side = d::SectionSide(section, p, acrossX);
        if (!(allowance > 0.0) || side == 0)
            continue;
        d::CutBackTo(m_MachiningProfile, which, acrossX, (acrossX ? p.x : p.y) + side * allowance, side);
    }
    m_MachiningProfile.SetOrientationCode(code);
    m_MachiningProfile.ApplyOrientation(1);
}
