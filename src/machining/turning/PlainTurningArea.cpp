// The machining area of plain turning and facing: the orientation code from
// tool and command, the picked points carried out to the blank, ordered and
// limited by the part, the L-shaped finish boundary with its allowances, the
// overshoot, the finish contour of canned cycles and the raw-material check
// of the creating command.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/PlainTurningShared.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/ToolClasses.h"

namespace detail_PlainTurningArea {

using namespace plainturning;





// The L of two lines a -> corner -> c.
void SetL(CContour& contour, const rxyzcoord_record& a, const rxyzcoord_record& corner,
          const rxyzcoord_record& c)
{
    // Emptying the contour first makes the result exactly two joined lines. The order of the
    // points sets the direction: the chain starts at a and ends at c, so callers pick the points
    // per orientation code.
    contour.RemoveAllMembers();
    contour.AppendLineFromPoints(a, corner);
    contour.AppendLineFromPoints(corner, c);
}

}  // namespace detail_PlainTurningArea

using namespace plainturning;


// The side splits first, then the hand (side 1) or the back-boring class (side 2) decides, with
// separate codes for turning and facing: facing with a back-boring tool on side 2 gives 107.
// Another operation type, side or hand leaves the code as it was; the result is 1 regardless.
int CMachPlainZeza::SetOrientationCode()
{
    const bool turn = m_nOperationType == PLAIN_TURN, face = m_nOperationType == PLAIN_FACE;
    if (!turn && !face)
        return 1;
    if (m_nToolSide == 1) {
        if (m_nToolHand == 0 || m_nToolHand == 2)
            m_nOrientationCode = turn ? 101 : 105;
        else if (m_nToolHand == 1)
            m_nOrientationCode = turn ? 103 : 108;
    } else if (m_nToolSide == 2) {
        if (m_nToolClass == toolclass::kBackBore)
            m_nOrientationCode = turn ? 104 : 107;
        else
            m_nOrientationCode = turn ? 102 : 106;
    }
    return 1;
}

void CMachPlainZeza::SetBlankLineDirections()
{
    // The eight codes share one pair of joins; with another code both fields keep their earlier
    // values.
    if (m_nOrientationCode >= 101 && m_nOrientationCode <= 108) {
        m_nStartJoin = 0;
        m_nEndJoin = 1;
    }
}

// Directions are 0 towards smaller x, 1 larger x, 2 larger y and 3 smaller y. The tolerance lets a
// hit at the start point itself count, and a direction outside 0 to 3 rejects the hit.
bool CMachPlainZeza::IsOnRaySide(const rxyzcoord_record& c, const rxyzcoord_record& from) const
{
    switch (m_nRayDirection) {
    case 0: return c.x < from.x + kTol;
    case 1: return c.x > from.x - kTol;
    case 2: return c.y > from.y - kTol;
    case 3: return c.y < from.y + kTol;
    default: return false;
    }
}

// The far point only supplies the direction of the search. m_nRayDirection must be set beforehand,
// because IsOnRaySide reads it to drop hits behind the point. On a result of 0, out has not been
// written.
int CMachPlainZeza::ProjectToBlank(const rxyzcoord_record& from, const rxyzcoord_record& far,
                                   rxyzcoord_record& out) const
{
    const double dx = far.x - from.x, dy = far.y - from.y;
    bool found = false;
    double best = 0.0;
    for (const auto& member : m_BlankSection.GetMemberList().Entities()) {
        rxyzcoord_record hits[2];
        const int n = LineMeetsMember(*member, from, dx, dy, hits);
        if (n == 0)
            continue;
        const bool arc = member->GetType() == ENTITY_ARC;
        rxyzcoord_record candidate = hits[0];
        if (n == 2 && Distance2D(hits[1], from) < Distance2D(hits[0], from))
            candidate = hits[1];
        if (!IsOnRaySide(candidate, from))
            continue;
        const double d = Distance2D(candidate, from);
        // The first hit is taken as it comes. After that a line wins when it is nearer or equally
        // near, an arc only when it is farther: a line at 10, an arc at 12 and a line at 11, in
        // that order, end with 11.
        if (!found || (!arc && d < best + kTol) || (arc && d > best + kTol)) {
            out = candidate;
            best = d;
            found = true;
        }
    }
    return found ? 1 : 0;
}

// The points come in by value and are carried out as copies, so the members change only when both
// projections succeed.
int CMachPlainZeza::ProjectPickedPoints(rxyzcoord_record start, rxyzcoord_record end)
{
    struct Rays {
        int code, start, end;
    };
    // Each row holds a code and the ray directions of the start and end point, numbered as in
    // IsOnRaySide: for 101 the start goes towards larger x and the end towards larger y.
    static constexpr Rays kRays[] = {{101, 1, 2}, {102, 1, 3}, {103, 2, 0}, {104, 3, 0},
                                     {105, 1, 2}, {106, 3, 1}, {107, 3, 0}, {108, 0, 2}};
    int startRay = -1, endRay = -1;
    for (const Rays& r : kRays)
        if (r.code == m_nOrientationCode) {
            startRay = r.start;
            endRay = r.end;
        }
    auto project = [&](rxyzcoord_record& p, int onPart, int ray) {
        if (onPart == 0)
            return true;
        static constexpr double kDx[] = {-200.0, 200.0, 0.0, 0.0};
        static constexpr double kDy[] = {0.0, 0.0, 200.0, -200.0};
        // An orientation code without a row leaves the ray at -1, which must not index the tables
        // below. A point not on the part has already passed unmoved by then.
        if (ray < 0)
            return false;
        m_nRayDirection = ray;
        const rxyzcoord_record far{p.x + kDx[ray], p.y + kDy[ray], p.z};
        rxyzcoord_record out = p;
        if (ProjectToBlank(p, far, out) == 0)
            return false;
        p = out;
        return true;
    };
    if (!project(start, m_nStartOnPart, startRay) || !project(end, m_nEndOnPart, endRay))
        return 0;
    m_WorkStart = start;
    m_WorkEnd = end;
    return 1;
}

// Projects the picked points first, then takes a limit p from the part member nearest the corner,
// and finally orders the points so that a lies on the open side and b carries the limit. A part
// without members gives 0, though the projected points are already stored by then.
int CMachPlainZeza::AdjustMachiningPoints()
{
    if (ProjectPickedPoints(m_WorkStart, m_WorkEnd) == 0)
        return 0;
    const CTavEntity* nearest = nullptr;
    double best = 0.0;
    for (const auto& member : m_PartSection.GetMemberList().Entities()) {
        const double d = member->DistanceTo(m_WorkCorner);
        if (nearest == nullptr || d < best) {
            nearest = member.get();
            best = d;
        }
    }
    if (nearest == nullptr)
        return 0;
    const rxyzcoord_record s = StartOf(*nearest), e = EndOf(*nearest);
    const rxyzcoord_record lower = s.y <= e.y ? s : e, upper = s.y <= e.y ? e : s;
    rxyzcoord_record maxCorner, minCorner;
    nearest->GetMaxCorner(maxCorner);
    nearest->GetMinCorner(minCorner);
    rxyzcoord_record p;
    const int code = m_nOrientationCode;
    switch (code) {
    case 101: case 103: p = SameXY(lower, m_WorkCorner) ? lower : upper; break;
    case 102: case 104: p = SameXY(upper, m_WorkCorner) ? upper : lower; break;
    case 107: case 108: p = SameXY(maxCorner, m_WorkCorner) ? maxCorner : minCorner; break;
    case 105: case 106:
        p = minCorner;
        // Facing on a line from x -50 to 0 with the corner at x -20 matches neither end: the
        // larger end, 0, is taken first and then pulled back to the corner at -20.
        if (!SameXY(p, m_WorkCorner)) {
            p = maxCorner;
            if (m_WorkCorner.x < p.x)
                p = m_WorkCorner;
        }
        break;
    default: return 1;
    }
    // A corner off the part (a job made when the region's corner could lie
    // where a face met the blank's bore, beyond the part) has another
    // member nearest it than the one it closes, and an end of that member
    // limited the area: a tube's face was cut down to its bore chamfer's
    // foot at Z-1. Such a corner is the farthest the area may reach.
    if (nearest->DistanceTo(m_WorkCorner) > std::max(GetGeometryTolerance(), kTol)) {
        // Each group moves the limit back towards the side where its area opens, never further in.
        // For 101, an end at y 10 and a corner at y 15 give 15.
        switch (code) {
        case 101: case 103: p.y = std::max(p.y, m_WorkCorner.y); break;
        case 102: case 104: p.y = std::min(p.y, m_WorkCorner.y); break;
        case 105: case 107: p.x = std::max(p.x, m_WorkCorner.x); break;
        default: p.x = std::min(p.x, m_WorkCorner.x); break;
        }
    }
    rxyzcoord_record& a = m_WorkStart;
    rxyzcoord_record& b = m_WorkEnd;
    switch (code) {
    case 101: case 103:
        // With code 101, a = (5, 20), b = (-40, 50) and a limit of y 15, the swap puts the higher
        // point in a, and the area then runs from (-40, 50) to (5, 15).
        if (a.y < b.y)
            std::swap(a, b);
        b.y = p.y;
        break;
    case 102: case 104:
        if (a.y > b.y)
            std::swap(a, b);
        b.y = p.y;
        break;
    case 105: case 107:
        if (a.x < b.x)
            std::swap(a, b);
        // A limit at a's own x would shrink the area to no width, so b keeps its projected x in
        // that case.
        if (std::fabs(p.x - a.x) > kTol)
            b.x = p.x;
        break;
    default:
        if (a.x > b.x)
            std::swap(a, b);
        if (std::fabs(p.x - a.x) > kTol)
            b.x = p.x;
        break;
    }
    return 1;
}

// Needs the points as AdjustMachiningPoints leaves them, but sorts them again by x and y, so their
// order does not matter. On 0 the machining profile is still the previous one.
int CMachPlainZeza::BuildFinishBoundary()
{
    rxyzcoord_record a = m_WorkStart, b = m_WorkEnd;
    if (a.x - b.x < kTol)
        std::swap(a, b);
    double xmax = a.x, xmin = b.x;
    double ymax = b.y, ymin = a.y;
    if (a.y - b.y > kTol) {
        ymax = a.y;
        ymin = b.y;
    }
    // An allowance that fills the height of the area (or more) would leave
    // no finish boundary, or one that runs the wrong way.
    if (m_dFinishAllowanceX != 0.0 && m_dFinishAllowanceX > std::fabs(ymax - ymin) - kTol) {
        ReportMessage(platform::LoadString(40817), platform::MB_OK, 0);
        return 0;
    }
    const double z = m_dFinishAllowanceZ, x = m_dFinishAllowanceX;
    const int code = m_nOrientationCode;
    // The Z allowance moves the upright leg and the X allowance the level leg, both into the area.
    // For 101, a corner at (-40, 15) with 0.1 in Z and 0.2 in X becomes (-39.9, 15.2).
    switch (code) {
    case 101: case 105: xmin += z; ymin += x; break;
    case 103: case 108: xmax -= z; ymin += x; break;
    case 102: case 106: xmin += z; ymax -= x; break;
    case 104: case 107: xmax -= z; ymax -= x; break;
    default: break;
    }
    rxyzcoord_record bp, ap, cp;
    // ap is the corner of the L, bp its start and cp its end. Codes 102, 103, 106 and 108 begin
    // with the upright leg, the others with the level one.
    switch (code) {
    case 103: case 108: bp = {xmax, ymax, 0}; ap = {xmax, ymin, 0}; cp = {xmin, ymin, 0}; break;
    case 102: case 106: bp = {xmin, ymin, 0}; ap = {xmin, ymax, 0}; cp = {xmax, ymax, 0}; break;
    case 104: case 107: bp = {xmin, ymax, 0}; ap = {xmax, ymax, 0}; cp = {xmax, ymin, 0}; break;
    default: bp = {xmax, ymin, 0}; ap = {xmin, ymin, 0}; cp = {xmin, ymax, 0}; break;
    }
    detail_PlainTurningArea::SetL(m_MachiningProfile, bp, ap, cp);
    m_MachiningProfile.SetOrientationCode(code);
    return 1;
}

int CMachPlainZeza::ApplyOvershoot()
{
    if (m_dOvershoot == 0.0)
        return 0;
    auto shift = [this](CTavEntity& member, bool start, bool end) {
        rxyzcoord_record s = StartOf(member), e = EndOf(member);
        if (start)
            s.x -= m_dOvershoot;
        if (end)
            e.x -= m_dOvershoot;
        if (member.GetType() == ENTITY_LINE) {
            auto& line = static_cast<CTavLine&>(member);
            line.SetStartPoint(s.x, s.y, s.z);
            line.SetEndPoint(e.x, e.y, e.z);
        } else if (member.GetType() == ENTITY_ARC) {
            auto& arc = static_cast<CTavArc&>(member);
            if (start)
                arc.SetStartPoint(s);
            if (end)
                arc.SetEndPoint(e);
        }
    };
    // The first start stays put while the other ends move together, so the chain remains joined.
    // With an overshoot of 2, (5, 15), (-40, 15), (-40, 50) becomes (5, 15), (-42, 15), (-42, 50).
    // A second call would shift it again.
    bool first = true;
    for (auto& member : m_MachiningProfile.GetMemberList().Entities()) {
        shift(*member, !first, true);
        first = false;
    }
    auto& blank = m_BlankSection.GetMemberList().Entities();
    if (!blank.empty())
        shift(*blank.back(), false, true);
    return 1;
}

void CMachPlainZeza::BuildFinishProfileCopy()
{
    rxyzcoord_record a = m_WorkStart, b = m_WorkEnd;
    m_FinishProfileCopy.RemoveAllMembers();
    if (a.x < b.x - kTol)
        std::swap(a, b);
    // Only the y values change places here, which leaves a as the corner of largest x and smallest
    // y and b as the opposite one.
    if (a.y - b.y > kTol)
        std::swap(a.y, b.y);
    const double xmax = a.x, xmin = b.x, ymin = a.y, ymax = b.y;
    const int code = m_nOrientationCode;
    rxyzcoord_record ap{xmax, ymin, 0}, q{xmin, ymin, 0}, bp{xmin, ymax, 0};
    switch (code) {
    case 102: case 106: ap = {xmax, ymax, 0}; q = {xmin, ymax, 0}; bp = {xmin, ymin, 0}; break;
    case 103: case 108: ap = {xmax, ymax, 0}; q = {xmax, ymin, 0}; bp = {xmin, ymin, 0}; break;
    case 104: case 107: ap = {xmax, ymin, 0}; q = {xmax, ymax, 0}; bp = {xmin, ymax, 0}; break;
    default: break;
    }
    // The cycle's contour runs over as far as the toolpath does: only with
    // the overshoot asked for, and for every code away from the area.
    const double o = m_dOvershoot;
    if (m_nOvershootRequired != 0 && o > kTol) {
        // Moving both ends of one leg by the same amount shifts that leg and lengthens the other,
        // so the L keeps its right angle.
        switch (code) {
        case 101: case 102: q.x -= o; bp.x -= o; break;
        case 103: ap.x += o; q.x += o; break;
        case 104: ap.x += o; q.x += o; break;
        case 105: ap.y -= o; q.y -= o; break;
        case 106: ap.y += o; q.y += o; break;
        case 107: bp.y += o; q.y += o; break;
        case 108: bp.y -= o; q.y -= o; break;
        default: break;
        }
    }
    detail_PlainTurningArea::SetL(m_FinishProfileCopy, ap, q, bp);
    m_FinishProfileCopy.SetOrientationCode(code);
    // The corner choice and the overshoot signs above are per code in the unturned frame, so both
    // must be done before the contour is oriented.
    m_FinishProfileCopy.ApplyOrientation(1);
    if (code == 102 || code == 104 || code == 106 || code == 107)
        m_FinishProfileCopy.GetMemberList().ReverseChain();
}

// Needs the work points, corner and on-part flags set beforehand. It replaces the stored sections,
// tool, work points and machining profile and restores only the allowances. On failure both
// results stay 0.
int CMachPlainZeza::CheckRawMaterial(double& availableX, double& availableZ,
                                     const CToolData& tool, const CContour& blank,
                                     const CContour& part)
{
    availableX = 0.0;
    availableZ = 0.0;
    m_BlankSection.Copy(blank);
    m_PartSection.Copy(part);
    AssignTool(tool);
    SetOrientationCode();
    if (AdjustMachiningPoints() == 0) {
        ReportMessage(platform::LoadString(40820), platform::MB_OK, 0);
        return 0;
    }
    // The measure is of the full stock, so the boundary is built without allowances. With zero
    // allowance BuildFinishBoundary cannot refuse, which is why its result is not looked at.
    const double savedX = m_dFinishAllowanceX, savedZ = m_dFinishAllowanceZ;
    m_dFinishAllowanceX = 0.0;
    m_dFinishAllowanceZ = 0.0;
    BuildFinishBoundary();
    m_dFinishAllowanceX = savedX;
    m_dFinishAllowanceZ = savedZ;
    m_MachiningProfile.SetOrientationCode(m_nOrientationCode);
    SetBlankLineDirections();
    TurningWork& work = Work();
    rxyzcoord_record start, end;
    // Both ends are searched on the boundary as built, before either extension changes it.
    if (work.FindLineToBlank(1, start, TurningWork::SOURCE_MACHINING) == 0 ||
        work.FindLineToBlank(2, end, TurningWork::SOURCE_MACHINING) == 0)
        return 0;
    work.ExtendContourToPoint(1, start, TurningWork::SOURCE_MACHINING);
    work.ExtendContourToPoint(2, end, TurningWork::SOURCE_MACHINING);
    m_MachiningProfile.RemoveZeroLengthLines();
    m_MachiningProfile.UpdateExtents();
    const auto& mx = m_MachiningProfile.GetCachedMaxCorner();
    const auto& mn = m_MachiningProfile.GetCachedMinCorner();
    // X is the extent in y and Z the extent in x: a profile from (-40, 15) to (5, 50) gives 35 and
    // 45.
    availableX = std::fabs(mx.y - mn.y);
    availableZ = std::fabs(mx.x - mn.x);
    return 1;
}
