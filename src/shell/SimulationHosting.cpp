#include "shell/SimulationHosting.h"

#include <algorithm>
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/cl/CCLMachiningPlane.h"
#include "machining/framework/cl/CCLTableRotation.h"
#include "machining/framework/operations/CMachiningData.h"
#include "tools/model/CToolData.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "simulation/control/SimulationController.h"
#include "simulation/scene/SimulationBlank.h"
#include "simulation/ui/CSimSelectOprnsDlg.h"
#include "simulation/ui/CSimSpeedSlider.h"
#include "simulation/ui/CSimulationSettingsDlg.h"
#include "simulation/ui/CTAVOSimulationPage.h"
#include "shell/CTAVODockBarSheet.h"
#include "simulation/ui/SimulationCommands.h"
#include "simulation/ui/SimulationScene.h"
#include "simulation/ui/SimulationViewHost.h"

namespace detail_simulationhosting {

constexpr double kChordTolerance = 0.001;

CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(GetFrameServices()); }

// The view's side of the controller: what the worker asks for arrives here
// on the user-interface thread.
void OpenSettings(CTAVOView& view);

class ViewHost : public simulation::SimulationViewHost {
public:
    explicit ViewHost(CTAVOView& view)
        : SimulationViewHost(&view), m_view(view), m_page(std::make_unique<simulation::CTAVOSimulationPage>())
    {
        m_page->SetSettingsHandler([this] { OpenSettings(m_view); });
        // tree: the rows laid out, the active view reports its current operation.
        m_page->SetListInitHandler([] {
            if (CTAVOView* active = GetActiveTAVOView())
                active->OnPaneMessage(cmd::kPaneStatusTexts, 0, 0);
        });
    }
    ~ViewHost() override
    {
        if (CMainFrame* frame = Frame(); frame && frame->GetDockBarSheet())
            frame->GetDockBarSheet()->RemovePage(m_page.get());
    }

    simulation::SimulationScene& Scene() { return m_scene; }
    simulation::CTAVOSimulationPage& Page() { return *m_page; }

    // The selection of operations as the view keeps it between dialogs.
    int m_bToolWise = 0;
    int m_nPlane = 0;
    double m_dTableAngle = 0.0;
    int m_nFirstOperationId = 0;

    void ShowSimulationPage() override
    {
        CMainFrame* frame = Frame();
        CTAVODockBarSheet* sheet = frame ? frame->GetDockBarSheet() : nullptr;
        if (sheet == nullptr)
            return;
        if (CTAVODoc* doc = m_view.GetDocument())
            m_page->InitList(doc->m_strMachine, doc->m_WorkSetUp.m_nUnits != 0 ? 1 : 0,
                             doc->m_WorkSetUp.m_nProgramMode == 1 ? 2.0 : 1.0);
        sheet->AddPage(m_page.get(), "Simulation");
        sheet->SetActivePage(m_page.get());
        m_page->SetContinuePrompt(false);
    }
    void HideSimulationPage() override
    {
        CMainFrame* frame = Frame();
        CTAVODockBarSheet* sheet = frame ? frame->GetDockBarSheet() : nullptr;
        if (sheet == nullptr)
            return;
        if (sheet->currentIndex() == 1 && sheet->count() > 0)
            sheet->setCurrentIndex(0);
        sheet->RemovePage(m_page.get());
        frame->SetContinuePrompt(0);
    }

    void ShowMessageBox(int stringId) override
    {
        platform::ShowMessageId(static_cast<unsigned>(stringId), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    void EndCurrentInput() override
    {
        if (m_view.m_nCurrentCommand != cmd::kStartSimulation)
            m_view.OnDone();
    }
    void ApplyViewPlane(int plane, const simulation::ViewPlaneBox& box) override
    {
        m_view.SetCurrentView(plane, 1);
        m_view.EnableLibFeature(402, box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z);
    }
    void SetSliderPosition(int position) override
    {
        if (CMainFrame* frame = Frame(); frame && frame->GetSpeedSlider()) {
            frame->GetSpeedSlider()->setRange(0, 1000);
            const QSignalBlocker quiet(frame->GetSpeedSlider());
            frame->GetSpeedSlider()->setValue(position);
        }
    }
    // The view's service resets the scene (ClearScene).
    void ClearToolpathDisplay() override
    {
        m_view.ClearToolpathDisplay();
        m_view.update();
    }
    void AnnounceRun() override { platform::WriteErrorLog("Sim", __LINE__, "View simulation"); }

protected:
    void OnContinuePrompt(bool on) override
    {
        m_page->SetContinuePrompt(on);
        if (CMainFrame* frame = Frame())
            frame->SetContinuePrompt(on ? 1 : 0);
    }
    void OnPageMessage(const SimulationInfo& info) override
    {
        if (info.code == SIM_INFO_ACTIVATE) {
            if (CMainFrame* frame = Frame(); frame && frame->GetDockBarSheet())
                frame->GetDockBarSheet()->SetActivePage(m_page.get());
        } else if (m_page->AutoRefresh()->isChecked() || info.code == SIM_INFO_RESET) {
            m_page->OnSimulationMessage(info);
        }
        if (CMainFrame* frame = Frame())
            frame->OnSimulationPageMessage(info.code, 0);
    }
    // The top-level menus at positions 0 to 9 but 6 are greyed during a run.
    void OnEnableMainMenus(int flag) override
    {
        CMainFrame* frame = Frame();
        if (frame == nullptr)
            return;
        const QList<QAction*> menus = frame->menuBar()->actions();
        for (int i = 0; i < menus.size() && i <= 9; ++i)
            if (i != 6)
                menus[i]->setEnabled(flag != 0);
    }
    void OnRunEnded(int command) override
    {
        if (m_view.m_nCurrentCommand == cmd::kStartSimulation)
            m_view.m_nCurrentCommand = -1;
        if (command != 0)
            m_view.OnCommand(command);
        m_view.update();
    }
    void OnProgress(int position, int count) override
    {
        (void)position;
        (void)count;
    }

private:
    CTAVOView& m_view;
    simulation::SimulationScene m_scene;
    std::unique_ptr<simulation::CTAVOSimulationPage> m_page;
};

ViewHost* HostOf(CTAVOView& view) { return dynamic_cast<ViewHost*>(view.GetSimulationSink()); }

// The simulation page's "&Settings": the view's settings through the
// dialog; a change of mode goes to the view as its command once the dialog
// has closed.
void OpenSettings(CTAVOView& view)
{
    simulation::SimulationController* c = view.GetSimulationController();
    if (c == nullptr || c->Running())
        return;
    simulation::CSimulationSettingsDlg dlg(&view, c->EditionFlag());
    dlg.LoadFrom(c->GetSettings());
    if (dlg.DoModal() == platform::IDCANCEL)
        return;
    simulation::SimulationSettings settings = c->GetSettings();
    const int command = dlg.StoreTo(settings);
    c->ApplySettings(settings);
    settings.Save();
    if (ViewHost* host = HostOf(view))
        host->Scene().InvalidateSceneList();
    if (command != 0) {
        QPointer<CTAVOView> target(&view);
        QTimer::singleShot(0, &view, [target, command] {
            if (target)
                simulationhost::RunCommand(*target, command);
        });
    }
    view.update();
}

simulation::SimulationJob JobOf(CTAVODoc& doc)
{
    simulation::SimulationJob job;
    job.operations = &doc.m_OperationList;
    job.workSetUp = &doc.m_WorkSetUp;
    job.drawing = &doc.m_EntityList;
    job.machineKind = 12;
    // The blank that rapids are checked against: its closed half-section,
    // over the work set-up's blank height.
    const simulation::SectionPolygon section =
        simulation::SimulationStockSection(doc.m_EntityList, kChordTolerance);
    simulation::CollisionOutline blank;
    for (const simulation::SectionPoint& p : section)
        blank.outline.push_back({p.z, p.r, 0.0});
    blank.bottom = doc.m_WorkSetUp.m_dBlankZBase;
    blank.top = doc.m_WorkSetUp.m_dBlankZBase + doc.m_WorkSetUp.m_dBlankZHeight;
    job.blank.push_back(std::move(blank));
    return job;
}

// The stock the run cuts: the user's blank, else the reserved blank built
// from the toolpath extents (or the default bar), never replacing the
// user's blank.
void PrepareStock(CTAVOView& view, simulation::SimulationController& controller)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    CEntityList& drawing = doc->m_EntityList;
    if (view.m_nBlankKind != 1 && drawing.GetBlankContour() == nullptr) {
        simulation::BlankStock stock;
        if (!simulation::BlankOfExtents(controller.ExtentMin(), controller.ExtentMax(), stock))
            stock = simulation::DefaultBlankStock();
        if (simulation::BuildReservedBlank(drawing, stock)) {
            doc->m_WorkSetUp.m_dBlankDiameter = stock.diameter;
            doc->m_WorkSetUp.m_dBlankLength = stock.length;
            doc->m_WorkSetUp.m_dBlankFaceZ = stock.position;
        }
    }
    controller.SetStockSection(simulation::SimulationStockSection(drawing, kChordTolerance));
}

// Entering: the extents give the blank (the default bar without a
// toolpath), and the view zooms to the extents, or to the blank when there
// is no toolpath.
void PrepareView(CTAVOView& view, simulation::SimulationController& controller)
{
    controller.ComputeToolpathExtents();
    PrepareStock(view, controller);
    rxyzcoord_record low{0.0, 0.0, 0.0}, high{0.0, 0.0, 0.0};
    view.GetWorldWindow(&low.x, &low.y, &high.x, &high.y);
    if (CTAVODoc* doc = view.GetDocument()) {
        const simulation::SectionPolygon blank =
            simulation::SimulationStockSection(doc->m_EntityList, kChordTolerance);
        if (!blank.empty()) {
            low = high = {blank.front().z, blank.front().r, 0.0};
            for (const simulation::SectionPoint& p : blank) {
                low = {std::min(low.x, p.z), std::min(low.y, p.r), 0.0};
                high = {std::max(high.x, p.z), std::max(high.y, p.r), 0.0};
            }
        }
    }
    controller.PrepareSimulationView(low, high);
}

}  // namespace detail_simulationhosting

namespace simulationhost {

simulation::SimulationController* EnsureSimulation(CTAVOView& view)
{
    using namespace detail_simulationhosting;
    if (simulation::SimulationController* c = view.GetSimulationController())
        return c;
    auto host = std::make_unique<ViewHost>(view);
    auto controller = std::make_unique<simulation::SimulationController>(*host, true);
    // The view's simulation settings of the profile (section "Sim").
    controller->ApplySettings(simulation::SimulationSettings::Load());
    view.SetSimulation(std::move(host), std::move(controller));
    if (CMainFrame* frame = Frame())
        if (auto* slider = dynamic_cast<simulation::CSimSpeedSlider*>(frame->GetSpeedSlider()))
            slider->SetControllerSource([] {
                CTAVOView* active = GetActiveTAVOView();
                return active ? active->GetSimulationController() : nullptr;
            });
    return view.GetSimulationController();
}

void RunCommand(CTAVOView& view, int id)
{
    using namespace detail_simulationhosting;
    simulation::SimulationController* c = EnsureSimulation(view);
    if (c == nullptr)
        return;
    CTAVODoc* doc = view.GetDocument();
    const bool idle = !c->Running();
    if (idle && doc != nullptr && (id == simulation::kCmdEnterSimulation || id == simulation::kCmdStartSimulation))
        c->SetJob(JobOf(*doc));
    if (id == simulation::kCmdStartSimulation) {
        if (!idle)
            return;
        // A run draws only in the simulation display: a Start from outside
        // it (the NC program mode's menu) enters it first.
        if (!c->IsSimulationMode()) {
            PrepareView(view, *c);
            simulation::RunSimulationCommand(*c, simulation::kCmdEnterSimulation);
        }
        // The extents give the reserved blank, which the job's collision
        // check then takes; the run starts from the extents again.
        c->ComputeToolpathExtents();
        PrepareStock(view, *c);
        if (doc != nullptr) {
            c->SetJob(JobOf(*doc));
            c->ComputeToolpathExtents();
        }
        if (ViewHost* host = HostOf(view))
            host->Scene().Reset();
        if (c->Start())
            view.m_nCurrentCommand = cmd::kStartSimulation;
        return;
    }
    if (id == simulation::kCmdEnterSimulation && idle)
        PrepareView(view, *c);
    simulation::RunSimulationCommand(*c, id);
    // Mode, plane, step mode and the slider's pauses survive the program.
    if (!c->Running())
        c->GetSettings().Save();
    if (id == simulation::kCmdStopSimulation && view.m_nCurrentCommand == cmd::kStartSimulation)
        view.m_nCurrentCommand = -1;
    view.update();
}

void PrepareSimulationView(CTAVOView& view)
{
    simulation::SimulationController* c = EnsureSimulation(view);
    if (c == nullptr || c->Running())
        return;
    RunCommand(view, simulation::kCmdEnterSimulation);
}

void OnSelectOperations(CTAVOView& view)
{
    using namespace detail_simulationhosting;
    CTAVODoc* doc = view.GetDocument();
    simulation::SimulationController* c = EnsureSimulation(view);
    ViewHost* host = HostOf(view);
    if (doc == nullptr || c == nullptr || host == nullptr || c->Running())
        return;
    std::vector<simulation::SequenceItem> sequence;
    for (const auto& item : doc->m_OperationList.GetSequence()) {
        simulation::SequenceItem s;
        s.id = item->GetId();
        s.kind = item->GetKind() == 3 ? simulation::kItemSingleMotion : simulation::kItemOperation;
        if (const auto* op = dynamic_cast<const CMachiningData*>(item.get())) {
            s.key = op->GetOperationType();
            if (const opkind::Descriptor* kind = opkind::Find(s.key))
                s.image = kind->simulationIndex;
        }
        if (s.kind == simulation::kItemSingleMotion)
            s.key = item->GetMotionType();
        s.name = item->GetName();
        s.active = item->IsActive();
        s.toolNumber = item->GetToolNumber();
        s.toolName = item->GetToolId();
        for (const auto& record : item->GetMainList()) {
            if (const auto* plane = dynamic_cast<const CCLMachiningPlane*>(record.get()))
                s.planes.push_back(plane->GetPlane());
            else if (const auto* table = dynamic_cast<const CCLTableRotation*>(record.get()))
                s.tableAngles.push_back(table->GetAngle());
        }
        sequence.push_back(s);
    }
    std::vector<simulation::SelectionTool> tools;
    for (const auto& tool : doc->m_OperationList.GetTools())
        tools.push_back({tool->nToolNumber, tool->nToolNumber, tool->GetToolClass()});
    std::vector<simulation::SelectionTablePosition> positions;
    for (const auto& position : doc->m_WorkSetUp.m_tablePositions.GetRecords())
        positions.push_back({position->m_nId, position->m_dAngle});
    std::vector<simulation::SelectionLocation> locations;
    for (const auto& location : doc->m_WorkSetUp.m_machiningLocations.GetRecords())
        locations.push_back({location->m_nPlane, location->m_nTablePositionId});
    simulation::CSimSelectOprnsDlg dlg(sequence, tools, &view);
    dlg.SetTablePositions(positions, locations);
    dlg.m_bAllSelected = 1;
    for (const auto& s : sequence)
        if (!s.active)
            dlg.m_bAllSelected = 0;
    dlg.m_bToolWise = host->m_bToolWise;
    dlg.m_nPlane = host->m_nPlane;
    dlg.m_dTableAngle = host->m_dTableAngle;
    dlg.m_nFirstSelectedId = host->m_nFirstOperationId;
    if (dlg.DoModal() != platform::IDOK)
        return;
    host->m_bToolWise = dlg.m_bToolWise;
    host->m_nPlane = dlg.m_nPlane;
    host->m_dTableAngle = dlg.m_dTableAngle;
    host->m_nFirstOperationId = dlg.m_nFirstSelectedId;
    size_t i = 0;
    for (const auto& item : doc->m_OperationList.GetSequence())
        item->SetActive(sequence[i++].active);
    // The stock drawn and cut from now on is what the items before the
    // first selected one leave.
    c->PrepareStartStock();
    host->Scene().InvalidateSceneList();
    view.update();
}

void CommandState(const UpdateUIContext&, CmdUI& ui)
{
    CTAVOView* view = GetActiveTAVOView();
    simulation::SimulationController* c = view ? view->GetSimulationController() : nullptr;
    if (c == nullptr) {
        // Before the first simulation command only entering is offered.
        ui.Enable(static_cast<int>(ui.id()) == simulation::kCmdEnterSimulation ||
                  static_cast<int>(ui.id()) == simulation::kCmdStartSimulation);
        return;
    }
    const simulation::SimulationCommandState s =
        simulation::GetSimulationCommandState(*c, static_cast<int>(ui.id()));
    if (s.enabled >= 0)
        ui.Enable(s.enabled != 0);
    if (s.checked >= 0)
        ui.SetCheck(s.checked);
}

void DrawScene(CTAVOView& view)
{
    using namespace detail_simulationhosting;
    simulation::SimulationController* c = view.GetSimulationController();
    ViewHost* host = HostOf(view);
    CTAVODoc* doc = view.GetDocument();
    if (c == nullptr || host == nullptr || doc == nullptr || !c->IsSimulationMode())
        return;
    host->Scene().Draw(*view.GetOpenGL(), *c,
                       simulation::SimulationStockSection(doc->m_EntityList, kChordTolerance));
    // The part outline with its mirror image, over the stock in solid mode.
    if (c->GetSettings().showPartOutline)
        DrawPartAndBlankMirrored(doc->m_EntityList, *view.GetOpenGL(), 0, 0, 1);
    platform::DeviceContext* dc = view.GetDrawingDC();
    if (c->IsSolidMode() && view.m_bAxis && dc != nullptr) {
        simulation::WorldWindow world;
        view.GetWorldWindow(&world.xmin, &world.ymin, &world.xmax, &world.ymax);
        CPoint origin;
        view.UCtoLP(rxyzcoord_record{0.0, 0.0, 0.0}, &origin);
        simulation::DrawOriginAxes(*dc, world, origin, view.width(), view.height());
    }
}

void ClearScene(CTAVOView& view)
{
    if (detail_simulationhosting::ViewHost* host = detail_simulationhosting::HostOf(view))
        host->Scene().Reset();
    view.update();
}

simulation::CTAVOSimulationPage* SimulationPage(CTAVOView& view)
{
    detail_simulationhosting::ViewHost* host = detail_simulationhosting::HostOf(view);
    return host ? &host->Page() : nullptr;
}

}  // namespace simulationhost
