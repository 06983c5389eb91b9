// The view's working modes: Geometry (drawing), Machining (defining
// operations) and Toolpath (toolpath display and simulation). The switch
// ends the input in progress, tells the main frame, which greys the menu
// items of the other modes, and notes the mode's help topic. Leaving the
// Toolpath mode stops a run and leaves the simulation; View/Simulate enters
// it. The Machining mode's scene shows only the part, the blank, the point
// patterns (where the holes are picked), the clearance lines and the
// operation selected in the operation tree.
#include <algorithm>

#include <QSignalBlocker>
#include <QTabBar>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/OperationContextDisplay.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "platform/ui/ToolpathModeDisplay.h"
#include "shell/CommandTable.h"
#include "shell/OperationRequests.h"
#include "shell/ShownOperationDrawing.h"
#include "shell/SimulationHosting.h"
#include "shell/ViewCommandContext.h"
#include "simulation/control/SimulationController.h"

namespace detail_workingmodes {

constexpr unsigned kInformTaskModal = platform::MB_OK | platform::MB_ICONEXCLAMATION | 0x4000;
// The view code of the drawing modes' plane and the simulation's drawing mode.
constexpr int kDrawingView = 3;
constexpr int kSimulationDrawing = 1;

CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(GetFrameServices()); }

CToolpathModeDisplay* ToolpathDisplay() { return commands::Registry().Service<CToolpathModeDisplay>(); }

// Part and blank are reported but never stop the switch; returns what
// CheckPartAndBlank found.
int ReportPartAndBlank(CTAVOView& view)
{
    const int found = view.CheckPartAndBlank();
    if (found == 0)
        platform::ShowMessageId(40522, kInformTaskModal);
    else if (found == -1)
        platform::ShowMessageId(40523, kInformTaskModal);
    return found;
}

// The blank against the work set-up's clearances: reported, never refused.
void ReportClearances(CTAVODoc& document)
{
    BlankExtent blank;
    if (!operationrequests::BlankExtentOf(document.Job().Drawing(), blank))
        return;
    // A set-up that never had them takes them from the blank: a warning
    // about a clearance nobody entered helps nobody.
    if (document.Job().WorkSetUp().ProposeClearancesFromBlank(blank))
        document.SetModifiedFlag(1);
    if (2.0 * blank.maxRadius > document.Job().WorkSetUp().m_dClearanceOd)
        platform::ShowMessageId(40766, kInformTaskModal);
    if (blank.maxZ > document.Job().WorkSetUp().m_dClearanceZ)
        platform::ShowMessageId(40767, kInformTaskModal);
}

void SwitchTo(CTAVOView& view, int mode, unsigned helpId)
{
    if (CMainFrame* frame = Frame())
        frame->SetSimulationMode(0);
    view.OnDone();
    view.m_nWorkingMode = mode;
    if (CTAVOApp* app = CTAVOApp::GetApp())
        app->SetFrameHelpContext(view.window(), helpId, 0x10000);
    view.SetCurrentView(kDrawingView, 0);
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetWorkingMode(mode, 0);
    if (CTAVODoc* document = view.GetDocument())
        document->Job().Drawing().InvalidateDisplayList();
    view.Invalidate();
}

void DeleteToolDisplayLists(CTAVOView& view)
{
    if (CTAVODoc* document = view.GetDocument())
        document->Job().Operations().DeleteToolDisplayLists(*view.GetOpenGL());
}

}  // namespace detail_workingmodes

int CTAVOView::CheckPartAndBlank()
{
    CTAVODoc* document = GetDocument();
    if (document == nullptr || document->Job().Drawing().CountContours(CEntityList::LAYER_BLANK) == 0)
        return -1;
    return document->Job().Drawing().CountContours(CEntityList::LAYER_PART) == 0 ? 0 : 1;
}

bool CTAVOView::IsSimulationRunning() const
{
    return g_bSimulationRunning != 0 || (m_pSimulation && m_pSimulation->Running());
}

bool CTAVOView::ShowsSimulationRun() const
{
    const CToolpathModeDisplay* display = detail_workingmodes::ToolpathDisplay();
    return display != nullptr && display->IsRunCommand(m_nCurrentCommand);
}

void CTAVOView::EnterSimulationMode()
{
    if (CToolpathModeDisplay* display = detail_workingmodes::ToolpathDisplay())
        display->Enter(Context());
}

void CTAVOView::LeaveSimulationMode()
{
    if (CToolpathModeDisplay* display = detail_workingmodes::ToolpathDisplay(); display && m_pSimulation)
        display->Leave(Context());
}

void CTAVOView::LeaveToolpathMode(int tab)
{
    if (m_pSimulation) {
        if (CToolpathModeDisplay* display = detail_workingmodes::ToolpathDisplay())
            display->StopRun(Context());
        // The run is over before the drawing modes change what it reads.
        StopSimulationWorker();
        LeaveSimulationMode();
    }
    if (CMainFrame* frame = detail_workingmodes::Frame(); frame && frame->GetModeTabs()) {
        const QSignalBlocker quiet(frame->GetModeTabs());
        frame->GetModeTabs()->setCurrentIndex(tab);
    }
    detail_workingmodes::DeleteToolDisplayLists(*this);
    ClearToolpathDisplay();
}

void CTAVOView::ClearToolpathDisplay()
{
    simulationhost::ClearScene(*this);
}

void CTAVOView::OnViewGeometry()
{
    if (m_nWorkingMode == cmd::kModeToolpath)
        LeaveToolpathMode(cmd::kModeGeometry);
    detail_workingmodes::SwitchTo(*this, cmd::kModeGeometry, cmd::kViewGeometry);
}

void CTAVOView::OnViewMachining()
{
    if (m_nWorkingMode == cmd::kModeToolpath)
        LeaveToolpathMode(cmd::kModeMachining);
    if (m_nWorkingMode == cmd::kModeGeometry &&
        detail_workingmodes::ReportPartAndBlank(*this) != -1 && GetDocument() != nullptr)
        detail_workingmodes::ReportClearances(*GetDocument());
    m_nLastCommand = -1;
    detail_workingmodes::SwitchTo(*this, cmd::kModeMachining, cmd::kViewMachining);
}

void CTAVOView::ShowNCProgramMode()
{
    if (m_nWorkingMode == cmd::kModeToolpath)
        return;
    detail_workingmodes::SwitchTo(*this, cmd::kModeToolpath, cmd::kViewSimulate);
}

void CTAVOView::OnViewSimulate()
{
    // A running simulation keeps its mode, without a message.
    if (IsSimulationRunning())
        return;
    detail_workingmodes::ReportPartAndBlank(*this);
    detail_workingmodes::DeleteToolDisplayLists(*this);
    OnDone();
    m_nWorkingMode = cmd::kModeToolpath;
    ClearToolpathDisplay();
    if (CTAVOApp* app = CTAVOApp::GetApp())
        app->SetFrameHelpContext(window(), cmd::kViewSimulate, 0x10000);
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetWorkingMode(cmd::kModeToolpath, 0);
    // Entering computes the toolpath extents (the world window's corners
    // where there is no toolpath) and shows the "View plane" setting.
    EnterSimulationMode();
    Invalidate();
    repaint();
}

void CTAVOView::DrawMachiningScene()
{
    CTAVODoc* document = GetDocument();
    if (document == nullptr)
        return;
    CEntityList& drawing = document->Job().Drawing();
    COpenGL& gl = *GetOpenGL();
    DrawPartAndBlankMirrored(drawing, gl, 0, 1, 1);
    OperationContextState none;
    OperationContextState& shown = m_operationContext ? *m_operationContext : none;
    const ShownItem item = FindShownItem(shown, &document->Job().Operations());
    // The holes are machined where the point patterns stand: they are
    // picked here, so they are seen here. A shown hole operation draws its
    // own patterns.
    for (const auto& e : drawing.Entities()) {
        if (e->IsDeleted() || e->IsHidden() || e->GetType() != ENTITY_POINT_PATTERN)
            continue;
        if (drawing.GetLayer(e->GetLayerId()) != nullptr && !drawing.IsLayerVisible(e->GetLayerId()))
            continue;
        if (ShownItemDrawsEntity(item, e->GetId()))
            continue;
        e->DrawGL(gl);
    }
    if (drawing.CountContours(CEntityList::LAYER_BLANK) > 0 && drawing.CountContours(CEntityList::LAYER_PART) > 0) {
        OperationContextDocument context;
        context.drawing = &drawing;
        context.operations = &document->Job().Operations();
        context.workSetUp = &document->Job().WorkSetUp();
        DrawClearanceLines(gl, shown, context);
    }
    shownoperation::DrawGL(gl, shown, item, drawing, m_bOperationPreview);
}

void CTAVOView::PrintShownOperation(platform::DeviceContext& dc)
{
    CTAVODoc* document = GetDocument();
    if (m_nWorkingMode != cmd::kModeMachining || !m_operationContext || document == nullptr)
        return;
    const ShownItem item = FindShownItem(*m_operationContext, &document->Job().Operations());
    shownoperation::DrawDC(dc, *m_operationContext, item, m_bOperationPreview);
}
