// The roughing allowance on a surface of the part that runs on from an end
// of the area along the area's line to the blank: an area picked up to the
// foot of a step, a bore picked up to the next step or its bottom, a neck
// picked from the corner of a collar and joined along the collar's top. The
// line to the blank lies on that surface; the roughing must keep the
// allowance off it, as it does where the surface belongs to the area, not
// touch it or run into it.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/TurningGeometry.h"
#include "machining/turning/TurningOperationSupport.h"

namespace detail_ContourTurningJoinWalls {

using namespace turning_geometry;

// The line of the part that leaves p in the search direction d of a line
// to the blank (0 towards -x, 1 +x, 2 +y, 3 -y): true with its far end.
bool WallLeaves(const CContour& part, const rxyzcoord_record& p, int d, rxyzcoord_record& far)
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
            (d == 2 && alongY && dy > tol) || (d == 3 && alongY && dy < -tol)) {
            far = b;
            return true;
        }
    }
    return false;
}

// Brings the profile's start (which 1) or end (2) onto the line x = at
// (acrossX) or y = at: cut back to where it first crosses the line, coming
// from that end, or, crossing it nowhere, lengthened straight to it. Nothing
// changes when that end already stands on the side given.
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
    if (!found) {
        // The end stands short of the line (a corner of the part that the
        // allowance rounds): it goes on straight to the line.
        rxyzcoord_record onLine = end;
        (acrossX ? onLine.x : onLine.y) = at;
        if (which == 1)
            list.push_front(std::make_unique<CTavLine>(onLine, end));
        else
            list.push_back(std::make_unique<CTavLine>(end, onLine));
        return;
    }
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

// The area closes along its line to the blank at the end (which 1 start,
// 2 end) of the drawn section; what stands beyond that line stays. Where
// the allowance moves the profile's end past the line into that stock (a
// chamfer falling to the part's end, turned away from the chuck with the
// bar's end beyond), the end is cut back to the line: left there, the
// passes ran the nose through the stock the operation leaves.
void KeepBehindJoin(CContour& profile, const CContour& section, int which, int direction,
                    const std::vector<turning_ops::Chord>& stock)
{
    const double tol = GetGeometryTolerance();
    const auto& drawn = section.GetMemberList().Entities();
    if (drawn.empty() || profile.GetMemberCount() == 0)
        return;
    const rxyzcoord_record p = which == 1 ? ContourStart(section) : ContourEnd(section);
    // The side of the line the area lies on: where the drawn member at that
    // end comes from.
    const rxyzcoord_record from = which == 1 ? EndOf(*drawn.front()) : StartOf(*drawn.back());
    const bool acrossX = direction >= 2;
    const double at = acrossX ? p.x : p.y;
    const double offset = (acrossX ? from.x : from.y) - at;
    if (std::fabs(offset) < tol)
        return;
    const int side = offset > 0.0 ? 1 : -1;
    const rxyzcoord_record end = which == 1 ? ContourStart(profile) : ContourEnd(profile);
    if (((acrossX ? end.x : end.y) - at) * side >= -tol || !(turning_ops::DepthInside(stock, end) > tol))
        return;
    CutBackTo(profile, which, acrossX, at, side);
}

}  // namespace detail_ContourTurningJoinWalls

void CMachContourZeza::KeepAllowanceOnJoinWalls(const CContour& drawn, int axialEnd)
{
    namespace d = detail_ContourTurningJoinWalls;
    if (m_PartContour.GetMemberCount() == 0 || drawn.GetMemberCount() == 0 ||
        m_MachiningProfile.GetMemberCount() == 0)
        return;
    int directions[2] = {0, 0};
    GetLineToBlankDirections(&directions[0], &directions[1], 1);
    int axial[2] = {0, 0};
    if (axialEnd != 0) {
        const std::int32_t startJoin = m_nStartJoin, endJoin = m_nEndJoin;
        m_nStartJoin = m_nEndJoin = 0;
        GetLineToBlankDirections(&axial[0], &axial[1], 1);
        m_nStartJoin = startJoin;
        m_nEndJoin = endJoin;
    }
    CContour section(drawn);
    section.SetOrientationCode(m_nOrientationCode);
    section.ApplyOrientation(2);
    const int code = m_MachiningProfile.GetOrientationCode();
    m_MachiningProfile.ApplyOrientation(2);
    const std::vector<turning_ops::Chord> stock = turning_ops::ContourChords(GetContour(), 1e-3);
    for (int which : {1, 2}) {
        int direction = directions[which - 1];
        const rxyzcoord_record p = which == 1 ? turning_geometry::ContourStart(section)
                                              : turning_geometry::ContourEnd(section);
        rxyzcoord_record far{};
        if (!d::WallLeaves(m_PartContour, p, direction, far)) {
            d::KeepBehindJoin(m_MachiningProfile, section, which, direction, stock);
            // Joined along the radius from a collar's corner, the passes
            // still come in along the axis over the collar's top: left on
            // the corner, they ran along that top without its allowance.
            if (which != axialEnd || !d::WallLeaves(m_PartContour, p, axial[which - 1], far))
                continue;
            direction = axial[which - 1];
        }
        // A wall across x (a shoulder, a bore's step) keeps the Z allowance,
        // one across y (a collar's top beside a neck, a face) the X
        // allowance.
        const bool acrossX = direction >= 2;
        const double allowance = acrossX ? m_dFinishAllowanceZ : m_dFinishAllowanceX;
        if (!(allowance > 0.0))
            continue;
        // The profile travels with the stock on its right, and so does the
        // part it is cut from: the wall is walked away from the end, or
        // towards the start. Faced under the part it travels with the stock
        // on its left: joined along a collar's top, the levels over the
        // collar took its allowance and as much again from the collar.
        const double sense = (which == 2) != m_bAreaUnderThePart ? 1.0 : -1.0;
        const double tx = sense * (far.x - p.x), ty = sense * (far.y - p.y);
        const int side = (acrossX ? ty : -tx) > 0.0 ? 1 : -1;
        // A wall with no stock before it (the bar's own surface) is not cut:
        // nothing to keep off it.
        rxyzcoord_record probe{0.5 * (p.x + far.x), 0.5 * (p.y + far.y), 0.0};
        (acrossX ? probe.x : probe.y) += side * allowance;
        if (!(turning_ops::DepthInside(stock, probe) > 0.5 * allowance))
            continue;
        d::CutBackTo(m_MachiningProfile, which, acrossX, (acrossX ? p.x : p.y) + side * allowance, side);
    }
    m_MachiningProfile.SetOrientationCode(code);
    m_MachiningProfile.ApplyOrientation(1);
}
