// The lines from the profile's ends to the blank, the box of the area, the
// start of the first roughing cut, and the driver of the roughing levels
// with the contouring cut.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "geometry/math/MathCore.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/PlainTurningShared.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "machining/turning/TurningGeometry.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_ContourTurningBlankLines {

int DirectionOf(int code, int option)
{
    switch (code) {
    case 101: case 105: return option == 0 ? 1 : 2;
    case 102: case 106: return option == 0 ? 1 : 3;
    case 103: case 108: return option == 0 ? 0 : 2;
    case 104: case 107: return option == 0 ? 0 : 3;
    default: return option == 0 ? 1 : 2;
    }
}


// Where the line to the blank first touches the stock at a corner of a step
// that an earlier operation left, the stock's wall can go on along the same
// line (a shoulder roughed with its allowance beside the bar that stays
// beyond the area). The line then reaches the top of that wall: cut short
// at the step, the offset swallowed it, and the finishing pass ran its nose
// past the area's end into the stock beyond.
rxyzcoord_record AlongCollinearWall(const CContour& stock, const rxyzcoord_record& from,
                                    rxyzcoord_record hit, int direction)
{
    using namespace turning_geometry;
    const double ux = direction == 0 ? -1.0 : direction == 1 ? 1.0 : 0.0;
    const double uy = direction == 2 ? 1.0 : direction == 3 ? -1.0 : 0.0;
    const double t = std::max(GetGeometryTolerance(), 1e-05);
    auto onLine = [&](const rxyzcoord_record& q) {
        return std::fabs(ux * (q.y - from.y) - uy * (q.x - from.x)) < t;
    };
    const auto& members = stock.GetMemberList().Entities();
    for (std::size_t step = 0; step < members.size(); ++step) {
        bool moved = false;
        for (const auto& owned : members) {
            if (!IsLine(*owned))
                continue;
            const rxyzcoord_record a = StartOf(*owned), b = EndOf(*owned);
            if (!onLine(a) || !onLine(b))
                continue;
            for (const auto& [near, far] : {std::pair{a, b}, std::pair{b, a}}) {
                const bool atHit = std::hypot(near.x - hit.x, near.y - hit.y) < t;
                if (atHit && ux * (far.x - hit.x) + uy * (far.y - hit.y) > t) {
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

}  // namespace detail_ContourTurningBlankLines

void CMachContourZeza::GetLineToBlankDirections(int* start, int* end, int source)
{
    namespace d = detail_ContourTurningBlankLines;
    const int code = source == 2 ? m_FinishProfile.GetOrientationCode()
                                 : m_MachiningProfile.GetOrientationCode();
    *start = d::DirectionOf(code, JoinAtDrawnEnd(1, code));
    *end = d::DirectionOf(code, JoinAtDrawnEnd(2, code));
}

int CMachContourZeza::IsOnSearchSide(rxyzcoord_record q, rxyzcoord_record p, int d)
{
    switch (d) {
    case 0: if (q.x < p.x) return 1; break;
    case 1: if (p.x <= q.x) return 1; break;
    case 2: if (p.y <= q.y) return 1; break;
    case 3: if (q.y < p.y) return 1; break;
    default: return 0;
    }
    const double a = d <= 1 ? q.x : q.y;
    const double b = d <= 1 ? p.x : p.y;
    return std::fabs(a - b) < 1e-05 ? 1 : 0;
}

int CMachContourZeza::IsNearerOnSearchSide(rxyzcoord_record q, rxyzcoord_record b, int d,
                                           int source)
{
    const int code = source == 2 ? m_FinishProfile.GetOrientationCode()
                                 : m_MachiningProfile.GetOrientationCode();
    if (d == 1 && code == 106)
        d = 0;
    switch (d) {
    case 0: return q.x > b.x ? 1 : 0;
    case 1: return q.x < b.x ? 1 : 0;
    case 2: return q.y < b.y ? 1 : 0;
    case 3: return q.y > b.y ? 1 : 0;
    default: return 0;
    }
}

int CMachContourZeza::FindLineToBlank(int end, rxyzcoord_record* out, int source)
{
    using namespace turning_geometry;
    namespace dd = detail_ContourTurningBlankLines;
    CContour l;
    if (source == 1)
        l.Copy(m_MachiningProfile);
    else if (source == 2)
        l.Copy(m_FinishProfile);
    const int code = l.GetOrientationCode();
    rxyzcoord_record p = end == 1 ? ContourStart(l) : ContourEnd(l);
    const int option = JoinAtDrawnEnd(end, code);
    // A reference point off the nose (a trigon's corner of the square about
    // it) ends a facing to the centre below the axis, where no blank is: the
    // nose reaches the axis, and the line along the axis meets the blank.
    if (option == 0 && m_nToolSide == 1 && p.y < 0.0)
        p.y = 0.0;
    rxyzcoord_record far{};
    GetPolarPoint(0, p, 100.0, option == 0 ? 0.0 : 90.0, &far);
    const line_equation_record eq = LineThrough(p, far);
    int ds = 0, de = 0;
    GetLineToBlankDirections(&ds, &de, source);
    const int d = end == 1 ? ds : de;
    bool found = false;
    rxyzcoord_record best = UnsetPoint();
    auto consider = [&](const rxyzcoord_record& candidate) {
        if (!found || IsNearerOnSearchSide(candidate, best, d, source)) {
            best = candidate;
            found = true;
        }
    };
    for (const auto& owned : m_BlankSection.GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        const int n = CrossLineWithMember(eq, *owned, hit);
        if (n == 0)
            continue;
        if (IsLine(*owned) || n == 1) {
            if (IsOnSearchSide(hit[0], p, d))
                consider(hit[0]);
            continue;
        }
        const rxyzcoord_record& p1 = hit[0];
        const rxyzcoord_record& p2 = hit[1];
        bool tryFirst = false;
        switch (d) {
        case 0: tryFirst = p1.x - p2.x > 1e-05; break;
        case 1: tryFirst = p1.x - p2.x < 1e-05; break;
        case 2: tryFirst = p1.y - p2.y < 1e-05; break;
        case 3: tryFirst = p1.y - p2.y > 1e-05; break;
        default: break;
        }
        if (tryFirst && IsOnSearchSide(p1, p, d))
            consider(p1);
        else if (IsOnSearchSide(p2, p, d))
            consider(p2);
    }
    if (found)
        best = dd::AlongCollinearWall(m_BlankSection, p, best, d);
    *out = found ? best : UnsetPoint();
    return found ? 1 : 0;
}

bool CMachContourZeza::JoinEntersThePart(const rxyzcoord_record& from, const rxyzcoord_record& to, bool say)
{
    rxyzcoord_record at{};
    if (!TurningWork(*this).EntersThePart(m_PartContour, m_nToolSide == 2, from, to, at))
        return false;
    if (!say)
        return true;
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45982).c_str(), GetName().c_str(), from.x,
                  2.0 * from.y, at.x, 2.0 * at.y);
    ReportMessage(text, 0x4000, 200621);
    return true;
}

bool CMachContourZeza::FinishingJoinsEnterThePart(bool say)
{
    // An area picked on a recess's floor only joins the blank through the
    // recess's wall, whichever way it is joined: the passes along that line
    // cut the wall away. No rework of the line keeps out of the part there;
    // the user hears where and picks the area up to the bar instead.
    using namespace turning_geometry;
    const int code = m_FinishProfile.GetOrientationCode();
    m_FinishProfile.ApplyOrientation(2);
    const rxyzcoord_record first = ContourStart(m_FinishProfile), last = ContourEnd(m_FinishProfile);
    rxyzcoord_record p1{}, p2{};
    const bool through = (FindLineToBlank(1, &p1, 2) != 0 && JoinEntersThePart(first, p1, say)) ||
                         (FindLineToBlank(2, &p2, 2) != 0 && JoinEntersThePart(last, p2, say));
    m_FinishProfile.SetOrientationCode(code);
    m_FinishProfile.ApplyOrientation(1);
    return through;
}

int CMachContourZeza::ExtendContourToPoint(int end, rxyzcoord_record p, int source)
{
    using namespace turning_geometry;
    CContour& profile = source == 2 ? m_FinishProfile : m_MachiningProfile;
    CContour copy(profile);
    if (copy.GetMemberCount() == 0)
        return 0;
    if (end == 2) {
        copy.GetMemberList().Entities().push_back(
            std::make_unique<CTavLine>(ContourEnd(copy), p));
    } else if (end == 1) {
        copy.GetMemberList().Entities().push_front(
            std::make_unique<CTavLine>(p, ContourStart(copy)));
    }
    profile.Copy(copy);
    return 1;
}

void CMachContourZeza::SetAreaBox(CContour a, CContour b)
{
    a.UpdateExtents();
    b.UpdateExtents();
    const rxyzcoord_record alo = a.GetCachedMinCorner(), ahi = a.GetCachedMaxCorner();
    const rxyzcoord_record blo = b.GetCachedMinCorner(), bhi = b.GetCachedMaxCorner();
    m_AreaBox[0] = alo.x - blo.x < 1e-05 ? alo.x : blo.x;
    m_AreaBox[2] = alo.y - blo.y < 1e-05 ? alo.y : blo.y;
    m_AreaBox[1] = ahi.x - bhi.x > 1e-05 ? ahi.x : bhi.x;
    m_AreaBox[3] = ahi.y - bhi.y > 1e-05 ? ahi.y : bhi.y;
}

int CMachContourZeza::FindLevelCrossing(int, CContour k, const line_equation_record& line,
                                        rxyzcoord_record* out)
{
    using namespace turning_geometry;
    for (const auto& owned : k.GetMemberList().Entities()) {
        rxyzcoord_record hit[2];
        if (CrossLineWithMember(line, *owned, hit) > 0) {
            *out = hit[0];
            return 1;
        }
    }
    return 0;
}

int CMachContourZeza::FindFirstCutStart(CContour a, CContour b, rxyzcoord_record* out)
{
    using namespace turning_geometry;
    a.UpdateExtents();
    const rxyzcoord_record hi = a.GetCachedMaxCorner();
    const double level = hi.y - m_dDepthOfCut;
    const line_equation_record eq =
        LineThrough({hi.x, level, 0.0}, {hi.x + 200.0, level, 0.0});
    rxyzcoord_record p1{}, p2{};
    const int f1 = FindLevelCrossing(1, b, eq, &p1);
    const int f2 = FindLevelCrossing(0, a, eq, &p2);
    if (f1 && f2)
        *out = p1.x >= p2.x ? p1 : ContourStart(a);
    else if (f1)
        *out = p1;
    else if (f2)
        *out = ContourStart(a);
    else if (m_nOperationType == opkind::kPlainFace && m_nToolSide == 1)
        *out = ContourStart(a);
    else if (m_nOperationType == opkind::kPlainFace && m_nToolSide == 2)
        *out = ContourEnd(a);
    else
        *out = ContourStart(b);
    return 1;
}

int CMachContourZeza::RoughAreaAndContour(CContour c, CContour k, int* finalPass)
{
    m_BlankSection.Copy(k);
    int flag = 1;
    if (RemoveRawMaterial(&flag) == 0)
        return 0;
    if ((m_nOperationType == CONTOUR_TURN || m_nOperationType == CONTOUR_FACE) &&
        m_nContouringCutInRoughing != 0) {
        ApproachContourStart(c, turning_geometry::ContourStart(c));
        OutputContourPass(WithLeansForStandIns(c), 0);
    }
    if (finalPass != nullptr)
        *finalPass = flag;
    return 1;
}
