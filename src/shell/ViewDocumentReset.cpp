// The view's side of a new or opened document: the subprogram window of
// the old job closes before its items go, and the view's command, pick and
// editing state starts afresh once the contents have changed.
#include "shell/ViewDocumentReset.h"

#include "commands/ViewCommands.h"
#include "commands/ui/CTAVOListPage.h"
#include "opengl/COpenGL.h"
#include "platform/ui/CommandIds.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOOperationPage.h"
#include "shell/OperationRequests.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ShellCommandIds.h"
#include "shell/SimulationHosting.h"
#include "shell/ViewCommandContext.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"

void CTAVOView::CloseSubprogramWindow()
{
    m_bSingleMotionEdit = 0;
    // The window and the commands refer to a subprogram of the sequence:
    // both let go of it here.
    commands::Registry().RunJobHooks(JobEvent::kReleaseWindows, Context());
    OnDone();
}

void CTAVOView::ResetForNewDocument()
{
    // The milling solid mode's library and the solid-model blank files
    // belong to the old document.
    simulationhost::TerminateSolidSimulation(*this);
    DeleteBlankFiles();
    const int inch = m_pDocument != nullptr && m_pDocument->Job().WorkSetUp().m_nUnits != 0;
    m_dUnitFactor = inch ? 25.0 : 1.0;
    GetOpenGL()->SetPointSize(inch ? 5.0 / 25.4 : 5.0);
    // A command's temporary object belongs to the old document: it goes
    // without running the command's end (which could act on the new one).
    delete m_pTempEntity;
    m_pTempEntity = nullptr;
    m_pSelectedEntity = nullptr;
    m_pHighlightEntity = nullptr;
    m_pSimulationTool = nullptr;
    m_PickedIds.clear();
    // The List page must not go on showing an object of the old document.
    if (!m_pListPage.isNull())
        m_pListPage->Clear();
    m_bDistanceShown = 0;
    // Another document starts in the drawing mode: the old toolpaths and a
    // run of them are gone with the old contents (an NC program takes its
    // own mode again once it is shown).
    if (m_nWorkingMode == cmd::kModeToolpath)
        OnViewGeometry();
    OnDone();
    m_bPointSnapped = 0;
    m_bEditingOperation = 0;
    m_nPaneOperation = 0;
    m_nEditedOperationId = 0;
    m_nEditKind = 0;
    m_nEditedToolNumber = 0;
    m_nSingleMotionMode = 0;
    m_nEditContourId = 0;
    m_bPropagateTool = 0;
    m_bPickBoxHidden = 1;
    m_crHighlight = 0xFF0000;
    m_nInsertPosition = 9999;
    m_nStatusOperationId = -1;
    m_operationContext.reset();
    m_nStep = 0;
    m_nPointCount = 0;
    m_nCurrentCommand = -1;
    m_nCommandGroup = -1;
    m_nLastCommand = -1;
    m_nRubberBand = -1;
    SetInputMode(-1);
    m_bInsertInMotionBlock = 0;
    m_bViewChanged = 0;
    m_nModifyType = 0;
    commands::Registry().RunJobHooks(JobEvent::kNewJob, Context());
    // The operation page shows the new job in operation order, as the view
    // now propagates no tool.
    if (CTAVOOperationPage* page = operationrequests::GetOperationPage())
        page->OnOrderToolWise(false);
    if (m_pDocument != nullptr)
        m_pDocument->Job().Drawing().InvalidateDisplayList();
    // The simulation pages must not go on showing the old document's tool,
    // motion and speeds.
    simulationhost::ShowDocumentOnPages(*this);
    // A point the old job's command marked is no point of the new one.
    CommandHost().ClearMarkedPoints();
    ShowNewContents();
    Invalidate();
}

// The new contents are shown as a whole, the drawing limits when there is
// nothing to show: not the place of the old job the user last looked at.
void CTAVOView::ShowNewContents()
{
    drawtools::DropGridList(*this);
    viewcommands::Box box;
    if (m_pDocument != nullptr && viewcommands::ZoomAllBox(m_pDocument->Job().Drawing(), box))
        EnableLibFeature(402, box.xmin, box.ymin, 0.0, box.xmax, box.ymax, 0.0);
    else
        EnableLibFeature(403);
}

void CloseBlockWindow()
{
    if (CTAVOView* view = GetActiveTAVOView())
        view->CloseSubprogramWindow();
}
