// The view's working modes: Geometry (drawing), Machining (defining
// operations) and Toolpath (toolpath display and simulation). The switch
// ends the input in progress, tells the main frame, which greys the menu
// items of the other modes, and notes the mode's help topic.
#include "geometry/drawing/CEntityList.h"

#include "platform/base/MessageService.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandIds.h"
#include "shell/SimulationHosting.h"

namespace detail_workingmodes {

// Part and blank are reported but never stop the switch.
void ReportPartAndBlank(CTAVOView& view)
{
    const int found = view.CheckPartAndBlank();
    if (found == 0)
        platform::ShowMessageId(40522, platform::MB_OK | platform::MB_ICONEXCLAMATION | 0x4000);
    else if (found == -1)
        platform::ShowMessageId(40523, platform::MB_OK | platform::MB_ICONEXCLAMATION | 0x4000);
}

void SwitchTo(CTAVOView& view, int mode, unsigned helpId)
{
    view.OnDone();
    view.m_nWorkingMode = mode;
    if (CTAVOApp* app = CTAVOApp::GetApp())
        app->SetFrameHelpContext(view.window(), helpId, 0x10000);
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetWorkingMode(mode, 0);
    if (CTAVODoc* document = view.GetDocument())
        document->m_EntityList.InvalidateDisplayList();
    view.Invalidate();
}

}  // namespace detail_workingmodes

int CTAVOView::CheckPartAndBlank()
{
    CTAVODoc* document = GetDocument();
    if (document == nullptr || document->m_EntityList.CountContours(CEntityList::LAYER_BLANK) == 0)
        return -1;
    return document->m_EntityList.CountContours(CEntityList::LAYER_PART) == 0 ? 0 : 1;
}

void CTAVOView::OnViewGeometry()
{
    detail_workingmodes::SwitchTo(*this, cmd::kModeGeometry, cmd::kViewGeometry);
}

void CTAVOView::OnViewMachining()
{
    if (m_nWorkingMode == cmd::kModeGeometry)
        detail_workingmodes::ReportPartAndBlank(*this);
    m_nLastCommand = -1;
    detail_workingmodes::SwitchTo(*this, cmd::kModeMachining, cmd::kViewMachining);
}

void CTAVOView::OnViewSimulate()
{
    // A running simulation keeps its mode.
    if (g_bSimulationRunning)
        return;
    detail_workingmodes::ReportPartAndBlank(*this);
    detail_workingmodes::SwitchTo(*this, cmd::kModeToolpath, cmd::kViewSimulate);
}

void CTAVOView::OnToggleSimulation()
{
    // The button's check mark follows the mode through its update rule.
    simulationhost::RunCommand(*this, m_nWorkingMode == cmd::kModeToolpath ? cmd::kLeaveSimulation
                                                                           : cmd::kEnterSimulation);
}
