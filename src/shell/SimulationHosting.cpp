#include "shell/SimulationHosting.h"

#include <memory>

#include <QAction>
#include <QMenuBar>
#include <QSignalBlocker>

#include "geometry/contour/Contour.h"
#include "machining/framework/operations/CMachiningData.h"
#include "tools/model/CToolData.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandIds.h"
#include "simulation/control/SimulationController.h"
#include "simulation/scene/SimulationBlank.h"
#include "simulation/ui/CSimSelectOprnsDlg.h"
#include "simulation/ui/CSimSpeedSlider.h"
#include "simulation/ui/SimulationCommands.h"
#include "simulation/ui/SimulationScene.h"
#include "simulation/ui/SimulationViewHost.h"

namespace detail_simulationhosting {

constexpr double kChordTolerance = 0.001;

CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(GetFrameServices()); }

// The view's side of the controller: what the worker asks for arrives here
// on the user-interface thread.
class ViewHost : public simulation::SimulationViewHost {
public:
    explicit ViewHost(CTAVOView& view) : SimulationViewHost(&view), m_view(view) {}

    simulation::SimulationScene& Scene() { return m_scene; }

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
    void ClearToolpathDisplay() override
    {
        m_view.ClearToolpathDisplay();
        m_scene.Reset();
        m_view.update();
    }
    void AnnounceRun() override { platform::WriteErrorLog("Sim", __LINE__, "View simulation"); }

protected:
    void OnContinuePrompt(bool on) override
    {
        if (CMainFrame* frame = Frame())
            frame->SetContinuePrompt(on ? 1 : 0);
    }
    void OnPageMessage(const SimulationInfo& info) override
    {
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
};

ViewHost* HostOf(CTAVOView& view) { return dynamic_cast<ViewHost*>(view.GetSimulationSink()); }

simulation::SimulationJob JobOf(CTAVODoc& doc)
{
    simulation::SimulationJob job;
    job.operations = &doc.m_OperationList;
    job.workSetUp = &doc.m_WorkSetUp;
    job.drawing = &doc.m_EntityList;
    job.machineKind = 12;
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

}  // namespace detail_simulationhosting

namespace simulationhost {

simulation::SimulationController* EnsureSimulation(CTAVOView& view)
{
    using namespace detail_simulationhosting;
    if (simulation::SimulationController* c = view.GetSimulationController())
        return c;
    auto host = std::make_unique<ViewHost>(view);
    auto controller = std::make_unique<simulation::SimulationController>(*host, true);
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
        PrepareStock(view, *c);
        if (ViewHost* host = HostOf(view))
            host->Scene().Reset();
        if (c->Start())
            view.m_nCurrentCommand = cmd::kStartSimulation;
        return;
    }
    simulation::RunSimulationCommand(*c, id);
    if (id == simulation::kCmdEnterSimulation)
        PrepareStock(view, *c);
    if (id == simulation::kCmdStopSimulation && view.m_nCurrentCommand == cmd::kStartSimulation)
        view.m_nCurrentCommand = -1;
    view.update();
}

void OnSelectOperations(CTAVOView& view)
{
    using namespace detail_simulationhosting;
    CTAVODoc* doc = view.GetDocument();
    simulation::SimulationController* c = EnsureSimulation(view);
    if (doc == nullptr || c == nullptr || c->Running())
        return;
    std::vector<simulation::SequenceItem> sequence;
    for (const auto& item : doc->m_OperationList.GetSequence()) {
        simulation::SequenceItem s;
        s.id = item->GetId();
        s.kind = item->GetKind() == 3 ? simulation::kItemSingleMotion : simulation::kItemOperation;
        if (const auto* op = dynamic_cast<const CMachiningData*>(item.get()))
            s.key = op->GetOperationType();
        if (s.kind == simulation::kItemSingleMotion)
            s.key = item->GetMotionType();
        s.name = item->GetName();
        s.active = item->IsActive();
        s.toolNumber = item->GetToolNumber();
        s.toolName = item->GetToolId();
        sequence.push_back(s);
    }
    std::vector<simulation::SelectionTool> tools;
    for (const auto& tool : doc->m_OperationList.GetTools())
        tools.push_back({tool->nToolNumber, tool->nToolNumber, tool->GetToolClass()});
    simulation::CSimSelectOprnsDlg dlg(sequence, tools, &view);
    dlg.m_bAllSelected = 1;
    for (const auto& s : sequence)
        if (!s.active)
            dlg.m_bAllSelected = 0;
    if (dlg.DoModal() != platform::IDOK)
        return;
    size_t i = 0;
    for (const auto& item : doc->m_OperationList.GetSequence())
        item->SetActive(sequence[i++].active);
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
    platform::DeviceContext* dc = view.GetDrawingDC();
    if (c->IsSolidMode() && view.m_bAxis && dc != nullptr) {
        simulation::WorldWindow world;
        view.GetWorldWindow(&world.xmin, &world.ymin, &world.xmax, &world.ymax);
        CPoint origin;
        view.UCtoLP(rxyzcoord_record{0.0, 0.0, 0.0}, &origin);
        simulation::DrawOriginAxes(*dc, world, origin, view.width(), view.height());
    }
}

}  // namespace simulationhost
