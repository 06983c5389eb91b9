// The wheel zoom and the middle-button pan of the main view: both work in
// the middle of any command; in the Toolpath mode with solid simulation the
// solid view has them of its own.
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "shell/model/ShellRules.h"
#include "simulation/control/SimulationController.h"

namespace detail_ViewWheelPan {

bool SolidViewOwnsTheMouse(const CTAVOView& view)
{
    const simulation::SimulationController* sim = view.GetSimulationController();
    return view.GetWorkingMode() == cmd::kModeToolpath && sim && sim->IsSolidMode() != 0;
}

}  // namespace detail_ViewWheelPan

bool CTAVOView::OnMouseWheel(unsigned int, short zDelta, CPoint)
{
    if (detail_ViewWheelPan::SolidViewOwnsTheMouse(*this))
        return false;
    shellrules::WorldWindow w;
    GetWorldWindow(&w.x1, &w.y1, &w.x2, &w.y2);
    const shellrules::WorldWindow z = shellrules::WheelZoom(w, zDelta);
    GetOpenGL()->SetXandYScaleRatio(z.x1, z.y1, z.x2, z.y2, 0);
    GetOpenGL()->Set_Projections();
    m_nGridList = 0;
    Invalidate();
    return true;
}

void CTAVOView::OnMButtonDown(unsigned int, CPoint point)
{
    if (detail_ViewWheelPan::SolidViewOwnsTheMouse(*this))
        return;
    if (m_nCurrentCommand != -1 && m_nCurrentCommand != cmd::kDeselect) {
        // The command goes on after the pan where it stood: its step, its
        // points, its rubber band and its prompt.
        if (!m_middlePan.resumes) {
            MiddlePan pan;
            pan.resumes = true;
            pan.outer = m_suspendedCommand;
            pan.outerSuspended = m_bCommandSuspended;
            SuspendCommand();
            pan.command = m_suspendedCommand;
            m_suspendedCommand = pan.outer;
            m_middlePan = pan;
        }
        m_bCommandSuspended = 1;
    } else {
        OnDone();
    }
    m_nCurrentCommand = cmd::kDynamicPan;
    m_nGridList = 0;
    m_ptDragStart = point;
    m_ptDragFrom = point;
    m_bPanning = 1;
    m_ptAnchor = WorldPoint(point);
}

void CTAVOView::OnMButtonUp(unsigned int, CPoint)
{
    if (detail_ViewWheelPan::SolidViewOwnsTheMouse(*this) || m_bPanning != 1)
        return;
    if (m_bCommandSuspended == 1 && m_middlePan.resumes) {
        // The interrupted command takes its typed and clicked points again,
        // as after a Zoom over it.
        const MiddlePan pan = m_middlePan;
        m_middlePan = MiddlePan{};
        m_bPanning = 0;
        m_bZooming = 0;
        m_bRotating = 0;
        m_suspendedCommand = pan.command;
        ResumeCommand();
        m_suspendedCommand = pan.outer;
        m_bCommandSuspended = pan.outerSuspended;
        Invalidate();
        return;
    }
    OnDone();
}
