#include "shell/CTAVOView.h"
#include "machining/holes/OperationContextDisplay.h"

#include "commands/TransformCommands.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewCommandOverlay.h"
// shellb
#include "shell/ObjectToolTips.h"
// layout
#include "documents/ui/ToolLayoutSheetView.h"
#include "platform/ui/ViewSheet.h"

#include <QFocusEvent>
#include <QMetaObject>
#include <filesystem>
#include <system_error>

#include "geometry/entities/CGlEntityView.h"
#include "geometry/entities/CTavEntity.h"
#include "opengl/GlHelpers.h"
#include "platform/base/AutoResetEvent.h"
#include "platform/base/ErrorLog.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "platform/ui/CommandIds.h"
#include "shell/SimulationHosting.h"
#include "simulation/control/SimulationController.h"

std::atomic<int> g_bSimulationRunning{0};
std::atomic<int> g_nSimulationPosition{0};
std::atomic<platform::AutoResetEvent*> g_hStepEvent{nullptr};

namespace detail_ctavoview {

int g_selectedObjectColor = 255;
// The view settings are read from the profile once per program run.
bool g_firstInitialUpdate = true;

// The rendering library's messages go to the program's message service.
int ShowGlMessage(const std::string& text, unsigned type)
{
    return platform::DoMessageBox(text, type);
}

void DeleteIfSet(const std::string& path)
{
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace detail_ctavoview

platform::AutoResetEvent& GetMotionDrawnEvent()
{
    static platform::AutoResetEvent motionDrawn;
    return motionDrawn;
}

CTAVOView* GetActiveTAVOView()
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame == nullptr)
        return nullptr;
    CTAVODoc* document = frame->GetActiveDocument();
    if (document == nullptr)
        return nullptr;
    return document->GetFirstTAVOView();
}

CTAVOView::CTAVOView(QWidget* parent) : COpenGLView(parent)
{
    SetGlMessageHandler(&detail_ctavoview::ShowGlMessage);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    m_ptCurrent.x = -999.0;
    m_ptCurrent.y = -999.0;
    platform::WriteSessionStart();
    m_nWorkingMode = cmd::kModeToolpath;
    m_nSimulationMode = 0;
    objecttips::InstallToolTips(*this);  // shellb
    m_pLayoutSheet = std::make_unique<ToolLayoutSheetState>();  // layout
    // Over the layer of the renderer's device context, which a new frame wipes.
    m_pCommandOverlay = new ViewCommandOverlay(*this);
}

// layout: the tool layout sheet's state lives as long as the view.
ToolLayoutSheetState& CTAVOView::LayoutSheet() { return *m_pLayoutSheet; }

int CTAVOView::IsToolChangeNeeded(int toolNumber, int insertPosition)
{
    if (m_pDocument == nullptr)
        return 0;
    return m_pDocument->Job().Operations().IsToolChangeNeeded(toolNumber, insertPosition, nullptr);
}

CViewSheet* CTAVOView::ShownSheet()
{
    CViewSheet* sheet = commands::Registry().Service<CViewSheet>();
    return sheet != nullptr && sheet->IsShown(Context()) ? sheet : nullptr;
}

void CTAVOView::DrawSheet(CViewSheet& sheet)
{
    // The picture under the sheet is an empty frame; the sheet is drawn over it.
    PrepareForDrawing();
    GetOpenGL()->PostDrawing();
    platform::DeviceContext* dc = GetDrawingDC();
    const platform::Size client = ClientSize();
    if (m_pDocument == nullptr || dc == nullptr || client.cx <= 0 || client.cy <= 0)
        return;
    sheet.Draw(Context(), *dc, platform::Rect{0, 0, client.cx - 1, client.cy - 1});
}

CTAVOView::~CTAVOView()
{
    // The worker first: nothing it reads may go while it runs.
    while (!StopSimulationWorker()) {
    }
    delete m_pTempEntity;
    m_pTempEntity = nullptr;
    if (m_bViewSettingsLoaded)
        SaveViewSettings();  // shell2: the run's settings for the next run
    platform::WriteSessionEnd();
    DeleteBlankFiles();
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    SetGlMessageHandler(nullptr);
}

void CTAVOView::DeleteBlankFiles()
{
    detail_ctavoview::DeleteIfSet(m_strBlankStlFile);
    detail_ctavoview::DeleteIfSet(m_strBlankDefFile);
}

void CTAVOView::SetDocument(CTAVODoc* document)
{
    if (m_pDocument == document)
        return;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    m_pDocument = document;
    if (m_pDocument)
        m_pDocument->AddView(this);
}

void CTAVOView::OnInitialUpdate()
{
    COpenGLView::OnInitialUpdate();
    detail_ctavoview::g_firstInitialUpdate = false;
}

void CTAVOView::SetSelectedObjectColor(int colour) { detail_ctavoview::g_selectedObjectColor = colour; }

int CTAVOView::GetSelectedObjectColor() { return detail_ctavoview::g_selectedObjectColor; }

void CTAVOView::EndSolidSimulation() {}

platform::DeviceContext* CTAVOView::DrawingDC() const { return GetDrawingDC(); }

void CTAVOView::OnDraw(platform::DeviceContext*)
{
    if (m_bGLReleased == 1)
        MakeCurrentWindow(0);
    // What is drawn over the frame (texts, picked objects, a command's
    // temporary objects) is placed by this view's transform.
    CGlEntityView entityView(GetOpenGL());
    CActiveEntityViewScope activeView(&entityView);
    platform::DeviceContext* dc = DrawingDC();
    // layout: while the tool layout sheet is shown the view draws the sheet
    // instead of the drawing (its notices too, in the view).
    if (CViewSheet* sheet = ShownSheet()) {
        DrawSheet(*sheet);
        m_bModeSwitchPending = 0;
        return;
    }
    PrepareForDrawing();
    if (m_nWorkingMode != cmd::kModeToolpath)
        RecomputePickDistance();
    if (m_bAxis)
        DrawAxis();
    if (m_bGrid && m_nWorkingMode != cmd::kModeToolpath)
        GetOpenGL()->DrawGrid(m_dGridSize);
    // modes: the Machining mode shows part and blank, the clearance lines and
    // the operation selected in the operation tree, not the whole drawing.
    if (m_pDocument && m_nWorkingMode == cmd::kModeMachining)
        DrawMachiningScene();
    else if (m_pDocument)
        m_pDocument->Job().Drawing().Draw(*GetOpenGL(),
                                             static_cast<platform::COLORREF>(GetSelectedObjectColor()), 0);
    // ---- end modes ----
    // Transforms: the working copies follow the cursor.
    if (m_pDocument)
        transformcommands::DragPreview(CommandHost(), m_ptCurrent, GetOpenGL());
    // What the commands show in the scene, such as the drag image of a shape
    // being placed, follows the cursor.
    if (COpenGL* gl = GetOpenGL())
        for (commandregistry::SceneDrawer drawer : commands::Registry().SceneDrawers())
            drawer(Context(), *gl, m_ptCurrent);
    // The simulation's stock, motions and tool, from what its controller holds.
    if (m_nWorkingMode == cmd::kModeToolpath)
        simulationhost::DrawScene(*this);
    PostDrawing();  // ends the frame and runs PostRenderScene
    if (m_nWorkingMode != cmd::kModeToolpath && m_pHighlightEntity && dc)
        m_pHighlightEntity->DrawWithPen(dc, platform::PS_SOLID, 2, 0x00FFFF);
    if (m_nWorkingMode == cmd::kModeToolpath && m_pSimulation)
        m_pSimulation->Painted();  // the controller knows whether its worker waits for it
    else if (m_nWorkingMode == cmd::kModeToolpath && m_nSimulationMode == 0 && g_bSimulationRunning)
        GetMotionDrawnEvent().Set();
    if (m_bModeSwitchPending == 1) {
        if (CTAVOFrameServices* frame = GetFrameServices()) {
            if (ShownSheet() != nullptr)
                frame->EnableEntryBar(0);
            else
                frame->SetWorkingMode(m_nWorkingMode, 0);
        }
        m_bModeSwitchPending = 0;
    }
}

// What belongs to the drawing goes over the frame here; what belongs to the
// running command is the command overlay's, which the frame's repaint
// paints again over it.
void CTAVOView::PostRenderScene()
{
    if (ShownSheet() != nullptr)
        return;  // layout: nothing of the drawing's overlays over the sheet
    // Texts are drawn with the device context, never into the display list:
    // they, the selection and the chain marks go over the frame.
    if (m_nWorkingMode != cmd::kModeToolpath && m_pDocument)
        m_pDocument->Job().Drawing().DrawOverlays(*GetOpenGL(), m_nCurrentCommand);
    COpenGLView::PostRenderScene();
}

// ---- the simulation run: stopped and joined before anything it reads goes ---------------

void CTAVOView::SetSimulation(std::unique_ptr<simulation::SimulationViewSink> sink,
                              std::unique_ptr<simulation::SimulationController> controller)
{
    while (!StopSimulationWorker()) {
    }
    m_pSimulation.reset();
    m_pSimulationSink = std::move(sink);
    m_pSimulation = std::move(controller);
}

bool CTAVOView::StopSimulationWorker(std::chrono::milliseconds timeout)
{
    if (!m_pSimulation)
        return true;
    const bool joined = m_pSimulation->StopAndJoin(timeout);
    if (!joined)
        platform::WriteErrorLog("TAVOView", __LINE__, "The simulation did not stop in time");
    return joined;
}

bool StopActiveSimulationWorker()
{
    CTAVOView* view = GetActiveTAVOView();
    return view == nullptr || view->StopSimulationWorker();
}
