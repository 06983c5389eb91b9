// The finish of a plain turning or facing area: the approach to and the cut
// along the bottom of the finish boundary, the climb at its end, the
// retracts, and the trimming of the machined shape at the spindle axis.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavLine.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/PlainTurningShared.h"

namespace detail_PlainTurningFinish {

using namespace plainturning;




// Values within the tolerance of the axis become exactly 0, so tiny residues of either sign do not
// reach the output.
double SnapAxis(double y)
{
    return std::fabs(y) < kTol ? 0.0 : y;
}

}  // namespace detail_PlainTurningFinish

using namespace plainturning;


// Moves along x at the present height first and comes to the start height only once clear of the
// contour's start by the clearance.
void CMachPlainZeza::OutputFinishApproach()
{
    TurningWork& work = Work();
    const auto& list = m_MachiningProfile.GetMemberList().Entities();
    if (list.empty())
        return;
    const rxyzcoord_record s = StartOf(*list.front());
    const rxyzcoord_record c = work.Cur();
    work.Rapid(s.x + work.frameClearanceX, c.y);
    work.Rapid(s.x + work.frameClearanceX, s.y);
}

// Feeds along the leading members that keep their height and stops at the first that changes it:
// of (5, 15), (-40, 15), (-40, 50) only the move to (-40, 15) is cut. The wall is left to the
// other finish methods.
void CMachPlainZeza::OutputFinishCut()
{
    TurningWork& work = Work();
    const auto& list = m_MachiningProfile.GetMemberList().Entities();
    if (list.empty())
        return;
    rxyzcoord_record s = StartOf(*list.front());
    s.y = detail_PlainTurningFinish::SnapAxis(s.y);
    for (const auto& member : list) {
        rxyzcoord_record e = EndOf(*member);
        e.y = detail_PlainTurningFinish::SnapAxis(e.y);
        if (std::fabs(s.y - e.y) >= kTol)
            break;
        work.Feed(e.x, e.y);
        s.y = e.y;
    }
    if (m_nOperationType != PLAIN_FACE || m_nEndOfCutMotion != 1)
        return;
    const double pi = 3.141592653;
    // A trailing edge of 45 degrees or more gets half a degree extra, so 60 gives 60.5; a smaller
    // angle is raised to 45.
    const double degrees = m_dTrailingEdgeAngle > 45.0 - kTol ? m_dTrailingEdgeAngle + 0.5 : 45.0;
    const double a = degrees * pi / 180.0;
    // The length covers the depth of cut along one axis and the retract distance along the other.
    // At 45 degrees, depth 2 and retract 1 give about 4.24, so dx and dy are 3 each.
    const double length = m_dDepthOfCut / std::cos(a) + m_dRetractDistance / std::sin(a);
    const double dx = length * std::cos(a), dy = length * std::sin(a);
    const rxyzcoord_record p = GetCurrentPosition();
    const int code = m_nOrientationCode;
    if (code == 106) {
        AddRapidXZ(p.x + dy, p.y - dx);
    } else if (code == 108) {
        AddRapidXZ(p.x - dy, p.y + dx);
    } else if (code == 105 || code == 107) {
        const rxyzcoord_record c = work.Cur();
        work.Rapid(c.x + dy, c.y + dx);
    }
}

// Climbs at the present x. A set exit point decides the height before the profile's end does; with
// neither, nothing is output.
void CMachPlainZeza::OutputFinishClimb()
{
    TurningWork& work = Work();
    double y = 0.0;
    if (!IsUnsetPoint(work.exitPoint)) {
        y = work.exitPoint.y;
    } else {
        rxyzcoord_record e;
        if (m_MachiningProfile.GetEndPoint(e) == 0)
            return;
        y = e.y;
    }
    work.Feed(work.Cur().x, y);
}

// The short move off the contour comes first, so the long rapid to beyond the box starts clear of
// the cut. Turning leaves along y, facing along x.
void CMachPlainZeza::OutputFinishRetract()
{
    TurningWork& work = Work();
    rxyzcoord_record c = work.Cur();
    work.Rapid(c.x + work.retractX, c.y + work.retractY);
    c = work.Cur();
    if (m_nOperationType == PLAIN_TURN)
        work.Rapid(c.x, work.boxMaxY + m_dSafeApproachX);
    else if (m_nOperationType == PLAIN_FACE)
        work.Rapid(work.boxMaxX + m_dSafeApproachX, c.y);
}

void CMachPlainZeza::OutputFinishRapidRetract()
{
    TurningWork& work = Work();
    const auto& list = m_MachiningProfile.GetMemberList().Entities();
    if (list.empty())
        return;
    rxyzcoord_record m = StartOf(*list.front());
    bool firstVertical = true;
    bool onlyTheAxis = false;
    // The end of a face may lie off the axis by the nose radius and an allowance: 0.4 with
    // allowances of 0.1 and 0.2 counts as on the axis below 0.6001.
    const double onAxis = m_dNoseRadius + std::max(m_dFinishAllowanceX, m_dFinishAllowanceZ) + 1e-4;
    for (auto it = list.begin(); it != list.end(); ++it) {
        const rxyzcoord_record e = EndOf(**it);
        const bool more = std::next(it) != list.end();
        if (std::fabs(m.x - e.x) < kTol && m_nOperationType == PLAIN_FACE &&
            std::fabs(e.x) < onAxis) {
            // A face cut to the centre ends on the spindle axis: its line up
            // to the blank there is no wall, and the face pass has already
            // left the tool at its foot.
            m = e;
            onlyTheAxis = true;
            continue;
        }
        if (std::fabs(m.x - e.x) < kTol) {
            // The first wall of a face is reached from above: for a wall from y 15 to 50 and a
            // clearance of 2, rapid to 52, across to the wall, feed to 50, and the feed further
            // down then cuts to 15.
            if (firstVertical && m_nOperationType == PLAIN_FACE) {
                work.Rapid(work.Cur().x, e.y + work.frameClearanceX);
                work.Rapid(e.x, e.y + work.frameClearanceX);
                work.Feed(e.x, e.y);
            }
            firstVertical = false;
            if (m_nOperationType == PLAIN_TURN) {
                work.Feed(e.x, e.y + work.frameClearanceY);
                if (more) {
                    // One frame for both: the retract leaves in the working frame.
                    const rxyzcoord_record c = work.Cur();
                    work.Rapid(c.x + work.retractX, c.y - work.retractY);
                }
            } else if (m_nOperationType == PLAIN_FACE && (more || m_nToolSide == 1 ||
                                                          m_nToolSide == 2)) {
                work.Feed(m.x, m.y);
            }
        }
        m = e;
    }
    // Nothing was fed after the face pass's own retract: nothing to leave.
    if (m_nOperationType != PLAIN_FACE || (onlyTheAxis && firstVertical))
        return;
    const rxyzcoord_record p = GetCurrentPosition();
    const double rx = work.retractX, ry = work.retractY;
    if (m_nToolSide == 1)
        AddRapidXZ(m_nOrientationCode == 108 ? p.x - rx : p.x + rx, p.y + ry);
    else
        AddRapidXZ(m_nOrientationCode == 107 ? p.x - rx : p.x + rx, p.y - ry);
    // m still holds the last contour end in the working frame and must be oriented before its y is
    // combined with the current position.
    OrientPoint(m_nOrientationCode, 2, m);
    const rxyzcoord_record q = GetCurrentPosition();
    AddRapidXZ(q.x, m_nToolSide == 1 ? m.y + work.frameClearanceY : m.y - work.frameClearanceY);
}

int CMachPlainZeza::TrimBelowAxis(CContour& contour)
{
    auto& list = contour.GetMemberList().Entities();
    if (list.empty())
        return 0;
    for (auto it = list.begin(); it != list.end();) {
        const rxyzcoord_record s = StartOf(**it), e = EndOf(**it);
        if (s.y < kTol && e.y < kTol) {
            // Erasing already yields the next member, so the iterator must not be advanced again.
            // Members lying on the axis go too.
            it = list.erase(it);
            continue;
        }
        if ((*it)->GetType() == ENTITY_LINE && s.y < 0.0 && e.y >= kTol) {
            // The start slides along the line to y 0: from (0, -1) to (10, 4), t is 0.2 and the
            // new start (2, 0). The condition keeps the divisor above zero.
            const double t = -s.y / (e.y - s.y);
            static_cast<CTavLine&>(**it).SetStartPoint(s.x + t * (e.x - s.x), 0.0, s.z);
        }
        ++it;
    }
    return 1;
}
