#include "simulation/ui/SimulationCommandsUi.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "job/CJob.h"
#include "job/PostTimeData.h"
#include "machining/framework/cl/CCLMachiningPlane.h"
#include "machining/framework/cl/CCLTableRotation.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandIds.h"
#include "simulation/ui/SimulationCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/JobWindow.h"
#include "platform/ui/ToolpathModeDisplay.h"
#include "simulation/control/SimulationController.h"
#include "simulation/scene/SimulationBlank.h"
#include "simulation/ui/CSimSelectOprnsDlg.h"
#include "simulation/ui/SimulationCommands.h"
#include "simulation/ui/SimulationHostView.h"
#include "simulation/ui/SimulationScene.h"
#include "tools/model/CToolData.h"

namespace detail_SimulationCommandsUi {

constexpr double kChordTolerance = 0.001;

std::function<simulation::SimulationController*()>& ActiveControllerSource()
{
    static std::function<simulation::SimulationController*()> source;
    return source;
}

// The hosting view's controller, made on first use; once there is one, the
// commands' items follow the controller of the main window's active view.
simulation::SimulationController* EnsureController(simulation::SimulationHostView* view)
{
    simulation::SimulationController* c = view != nullptr ? view->EnsureController() : nullptr;
    if (c != nullptr && !ActiveControllerSource()) {
        simulation::ActiveSimulation& active = view->Active();
        ActiveControllerSource() = [&active] { return active.Controller(); };
    }
    return c;
}

// `section`: the stock the run cuts; empty for the drawing's.
simulation::SimulationJob JobOf(CEntityList& drawing, CWorkSetUp& setUp, COperationList& operations,
                                simulation::SectionPolygon section)
{
    simulation::SimulationJob job;
    job.operations = &operations;
    job.workSetUp = &setUp;
    job.drawing = &drawing;
    job.machineKind = 12;
    // The blank that rapids are checked against: its closed half-section,
    // over the work set-up's blank height.
    if (section.empty())
        section = simulation::SimulationStockSection(drawing, kChordTolerance);
    simulation::CollisionOutline blank;
    for (const simulation::SectionPoint& p : section)
        blank.outline.push_back({p.z, p.r, 0.0});
    blank.bottom = setUp.m_dBlankZBase;
    blank.top = setUp.m_dBlankZBase + setUp.m_dBlankZHeight;
    job.blank.push_back(std::move(blank));
    return job;
}

// The job's pieces the simulation runs on; all null when no job is open.
struct JobPieces {
    CEntityList* drawing = nullptr;
    CWorkSetUp* setUp = nullptr;
    COperationList* operations = nullptr;

    CJob* owner = nullptr;  // the job of the pieces, for its machine

    explicit JobPieces(CommandContext& context)
        : drawing(context.Service<CEntityList>()),
          setUp(context.Service<CWorkSetUp>()),
          operations(context.Service<COperationList>()),
          owner(context.Service<CJob>())
    {
        if (drawing == nullptr || setUp == nullptr || operations == nullptr)
            drawing = nullptr, setUp = nullptr, operations = nullptr;
    }
    bool Open() const { return drawing != nullptr; }
    simulation::SimulationJob Job(const simulation::SimulationHostView& view,
                                  const simulation::SectionPolygon& stock = {}) const
    {
        simulation::SimulationJob job = JobOf(*drawing, *setUp, *operations, stock);
        job.ncProgramMode = view.ShowsNCProgram() ? 1 : 0;
        // The chosen machine's rapid rates and spindle limits; an NC program
        // runs on the same job's machine.
        if (owner != nullptr) {
            job.machineOwner = MachineTimeDataOf(*owner);
            // Without a chosen machine an NC program still brings the rapid
            // rates of the machine data it was checked with.
            if (!job.machineOwner && job.ncProgramMode != 0)
                job.machineOwner = std::make_shared<const PostTimeData>(owner->PostProcessor());
            job.machine = job.machineOwner.get();
        }
        return job;
    }
};

// The stock the run cuts: the user's blank, else a bar around the toolpath
// extents (the default bar without a toolpath, none for an NC program
// opened that has nothing read). That bar is the
// simulation's own: looking at a job leaves its drawing and work set-up as
// they were, so it saves as it was and Undo has nothing to take back.
void PrepareStock(simulation::SimulationHostView& view, const JobPieces& job,
                  simulation::SimulationController& controller)
{
    if (!job.Open())
        return;
    CEntityList& drawing = *job.drawing;
    if (!view.HasUserBlank() && drawing.GetBlankContour() == nullptr) {
        simulation::BlankStock stock;
        if (!simulation::BlankOfExtents(controller.ExtentMin(), controller.ExtentMax(), stock)) {
            // An NC program opened with nothing read (its check failed) has
            // no stock: a bar drawn now would pass for a blank it does not
            // have, one that Delete blank cannot take away.
            if (view.ShowsNCProgram() && job.owner != nullptr && !job.owner->NCProgramPath().empty() &&
                job.operations->GetSequence().empty()) {
                controller.SetStockSection({});
                return;
            }
            stock = simulation::DefaultBlankStock();
        }
        controller.SetStockSection(simulation::SectionOfStock(stock));
        return;
    }
    controller.SetStockSection(simulation::SimulationStockSection(drawing, kChordTolerance));
}

// Entering: the extents give the blank (the default bar without a
// toolpath), and the view zooms to the extents, or to the blank when there
// is no toolpath.
void PrepareView(simulation::SimulationHostView& view, const JobPieces& job,
                 simulation::SimulationController& controller)
{
    controller.ComputeToolpathExtents();
    PrepareStock(view, job, controller);
    rxyzcoord_record low{0.0, 0.0, 0.0}, high{0.0, 0.0, 0.0};
    view.WorldWindow(low, high);
    if (job.Open()) {
        const simulation::SectionPolygon& blank = controller.StockSection();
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

template <int Id>
void Run(CommandContext& context)
{
    simulationui::RunCommand(context, Id);
}

void CommandState(const UpdateUIContext&, CmdUI& ui)
{
    const auto& source = ActiveControllerSource();
    simulation::SimulationController* c = source ? source() : nullptr;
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

// The toolpath switch: out of the simulation in the Toolpath working mode,
// into it otherwise; its check mark follows the mode through its rule.
void ToggleSimulation(CommandContext& context)
{
    const JobWindow* window = context.Service<JobWindow>();
    const bool toolpath = window != nullptr && window->WorkingMode() == commandrules::kModeToolpath;
    simulationui::RunCommand(context, toolpath ? cmd::kLeaveSimulation : cmd::kEnterSimulation);
}

void ToolpathSwitchState(const UpdateUIContext& c, CmdUI& ui)
{
    if (c.currentCommand == cmd::kStartSimulation)
        ui.Enable(false);
    if (c.workingMode == commandrules::kModeToolpath)
        ui.SetCheck(1);
    if (!c.jobLoaded)
        ui.Enable(false);
}

// Answered and doing nothing: the part is neither flipped nor rotated here.
void Nothing(CommandContext&) {}

// The simulation is the Toolpath mode's display.
class ToolpathDisplay : public CToolpathModeDisplay {
public:
    void Enter(CommandContext& context) override { simulationui::RunCommand(context, cmd::kEnterSimulation); }
    void StopRun(CommandContext& context) override { simulationui::RunCommand(context, cmd::kStopSimulation); }
    void Leave(CommandContext& context) override { simulationui::RunCommand(context, cmd::kLeaveSimulation); }
    void ShowProgram(CommandContext& context) override { simulationui::PrepareSimulationView(context); }
    bool IsRunCommand(int commandId) const override { return commandId == cmd::kStartSimulation; }
};

// A job or program that gives way takes its run with it: no motion, tool
// or cut stock of it stays on screen, and the next run starts from the
// blank of what is open then.
void ForgetRun(CommandContext& context)
{
    auto* view = context.Service<simulation::SimulationHostView>();
    simulation::SimulationController* c = view != nullptr ? view->Active().Controller() : nullptr;
    if (c == nullptr)
        return;
    c->SetJob(simulation::SimulationJob());
    c->SetStockSection(simulation::SectionPolygon());
    if (simulation::SimulationScene* scene = view->Scene())
        scene->Reset();
    context.Invalidate();
}

}  // namespace detail_SimulationCommandsUi

namespace simulationui {

void RunCommand(CommandContext& context, int id)
{
    using namespace detail_SimulationCommandsUi;
    auto* view = context.Service<simulation::SimulationHostView>();
    simulation::SimulationController* c = detail_SimulationCommandsUi::EnsureController(view);
    if (c == nullptr)
        return;
    const JobPieces job(context);
    const bool idle = !c->Running();
    if (idle && job.Open() && (id == simulation::kCmdEnterSimulation || id == simulation::kCmdStartSimulation))
        c->SetJob(job.Job(*view));
    if (id == simulation::kCmdStartSimulation) {
        if (!idle)
            return;
        // A run draws only in the simulation display: a Start from outside
        // it (the NC program mode's menu) enters it first.
        if (!c->IsSimulationMode()) {
            PrepareView(*view, job, *c);
            simulation::RunSimulationCommand(*c, simulation::kCmdEnterSimulation);
        }
        // The extents give the reserved blank, which the job's collision
        // check then takes; the run starts from the extents again.
        c->ComputeToolpathExtents();
        PrepareStock(*view, job, *c);
        if (job.Open()) {
            c->SetJob(job.Job(*view, c->StockSection()));
            c->ComputeToolpathExtents();
        }
        if (simulation::SimulationScene* scene = view->Scene())
            scene->Reset();
        if (c->Start())
            context.SetCurrentCommand(cmd::kStartSimulation);
        return;
    }
    if (id == simulation::kCmdEnterSimulation && idle)
        PrepareView(*view, job, *c);
    simulation::RunSimulationCommand(*c, id);
    // Mode, plane, step mode and the slider's pauses survive the program.
    if (!c->Running())
        c->GetSettings().Save();
    if (id == simulation::kCmdStopSimulation && context.CurrentCommand() == cmd::kStartSimulation)
        context.SetCurrentCommand(-1);
    view->Repaint();
}

void PrepareSimulationView(CommandContext& context)
{
    auto* view = context.Service<simulation::SimulationHostView>();
    simulation::SimulationController* c = detail_SimulationCommandsUi::EnsureController(view);
    if (c == nullptr || c->Running())
        return;
    RunCommand(context, simulation::kCmdEnterSimulation);
}

void SelectOperations(CommandContext& context)
{
    auto* view = context.Service<simulation::SimulationHostView>();
    const detail_SimulationCommandsUi::JobPieces job(context);
    simulation::SimulationController* c = detail_SimulationCommandsUi::EnsureController(view);
    simulation::OperationSelectionMemory* memory = view != nullptr ? view->SelectionMemory() : nullptr;
    if (!job.Open() || c == nullptr || memory == nullptr || c->Running())
        return;
    COperationList& operations = *job.operations;
    std::vector<simulation::SequenceItem> sequence;
    for (const auto& item : operations.GetSequence()) {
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
    for (const auto& tool : operations.GetTools())
        tools.push_back({tool->nToolNumber, tool->nToolNumber, tool->GetToolClass()});
    std::vector<simulation::SelectionTablePosition> positions;
    for (const auto& position : job.setUp->m_tablePositions.GetRecords())
        positions.push_back({position->m_nId, position->m_dAngle});
    std::vector<simulation::SelectionLocation> locations;
    for (const auto& location : job.setUp->m_machiningLocations.GetRecords())
        locations.push_back({location->m_nPlane, location->m_nTablePositionId});
    simulation::CSimSelectOprnsDlg dlg(sequence, tools, context.DialogParent());
    dlg.SetTablePositions(positions, locations);
    dlg.m_bAllSelected = 1;
    for (const auto& s : sequence)
        if (!s.active)
            dlg.m_bAllSelected = 0;
    dlg.m_bToolWise = memory->toolWise;
    dlg.m_nPlane = memory->plane;
    dlg.m_dTableAngle = memory->tableAngle;
    dlg.m_nFirstSelectedId = memory->firstOperationId;
    if (dlg.DoModal() != platform::IDOK)
        return;
    memory->toolWise = dlg.m_bToolWise;
    memory->plane = dlg.m_nPlane;
    memory->tableAngle = dlg.m_dTableAngle;
    memory->firstOperationId = dlg.m_nFirstSelectedId;
    size_t i = 0;
    for (const auto& item : operations.GetSequence())
        item->SetActive(sequence[i++].active);
    // The stock drawn and cut from now on is what the items before the
    // first selected one leave.
    c->PrepareStartStock();
    if (simulation::SimulationScene* scene = view->Scene())
        scene->InvalidateSceneList();
    view->Repaint();
}

void RegisterSimulationCommands(CommandRegistry& registry)
{
    using namespace detail_SimulationCommandsUi;
    using menuplace::kJobMenu;
    using menuplace::kNCProgramMenu;
    using toolbarplace::kSimulationBar;
    static ToolpathDisplay display;
    registry.AddService<CToolpathModeDisplay>(display);
    registry.AddJobHook(JobEvent::kNewJob, &ForgetRun);
    // The NC program menu's Simulate and the job menu's Toolpath popups.
    registry.AddMenuEntry({kNCProgramMenu, "", "&Simulate", 60});
    registry.AddMenuEntry({kNCProgramMenu, "&Simulate", "", 20});
    registry.AddMenuEntry({kNCProgramMenu, "&Simulate", "", 60});
    registry.AddMenuEntry({kNCProgramMenu, "&Simulate", "&Go to", 70});
    registry.AddMenuEntry({kJobMenu, "", "&Toolpath", 50});
    registry.AddMenuEntry({kJobMenu, "&Toolpath", "&View", 60});
    registry.AddMenuEntry({kJobMenu, "&Toolpath", "&Go to", 70});

    const auto row = [](int id, const char* name, commandregistry::Handler handler) {
        return CommandRegistration{id, name, handler, nullptr, kSnapInGeometryMode, &CommandState};
    };
    registry.Add(row(cmd::kEnterSimulation, "Enter the simulation mode", &Run<cmd::kEnterSimulation>));
    registry.Add(row(cmd::kLeaveSimulation, "Leave the simulation mode", &Run<cmd::kLeaveSimulation>));
    registry.Add(row(cmd::kViewFront, "View from front", &Run<cmd::kViewFront>)
                     .InMenu({kNCProgramMenu, "&View", "&Front plane", 10})
                     .InMenu({kJobMenu, "&Toolpath/&View", "&Front", 10})
                     .OnToolbar({kSimulationBar, 130, "View from front", true}));
    registry.Add(row(cmd::kViewLeft, "View from left", &Run<cmd::kViewLeft>)
                     .InMenu({kNCProgramMenu, "&View", "&Left plane", 20})
                     .InMenu({kJobMenu, "&Toolpath/&View", "&Left", 20}));
    registry.Add(row(cmd::kViewRight, "View from right", &Run<cmd::kViewRight>)
                     .InMenu({kNCProgramMenu, "&View", "&Right plane", 30})
                     .InMenu({kJobMenu, "&Toolpath/&View", "&Right", 30})
                     .OnToolbar({kSimulationBar, 120, "View from right", true}));
    registry.Add(row(cmd::kViewTop, "View from top", &Run<cmd::kViewTop>)
                     .InMenu({kNCProgramMenu, "&View", "&Top plane", 0})
                     .InMenu({kJobMenu, "&Toolpath/&View", "&Top", 0})
                     .OnToolbar({kSimulationBar, 110, "View from top", true}));
    registry.Add(row(cmd::kViewBottom, "View from bottom", &Run<cmd::kViewBottom>)
                     .InMenu({kNCProgramMenu, "&View", "&Bottom plane", 40})
                     .InMenu({kJobMenu, "&Toolpath/&View", "&Bottom", 40}));
    registry.Add(row(cmd::kViewIsometric, "Isometric view", &Run<cmd::kViewIsometric>)
                     .InMenu({kNCProgramMenu, "&View", "&Isometric plane1", 50})
                     .InMenu({kJobMenu, "&Toolpath/&View", "&Isometric 1 (Front left)", 50})
                     .OnToolbar({kSimulationBar, 140, "Isometric view", true}));
    registry.Add(row(cmd::kLineMode, "Line mode", &Run<cmd::kLineMode>)
                     .InMenu({kNCProgramMenu, "&Simulate", "&Line mode", 0, true})
                     .InMenu({kJobMenu, "&Toolpath", "&Line mode", 0, true})
                     .OnToolbar({kSimulationBar, 0, "Line mode"}));
    registry.Add(row(cmd::kSolidMode, "Solid mode", &Run<cmd::kSolidMode>)
                     .InMenu({kNCProgramMenu, "&Simulate", "&Solid mode", 10, true})
                     .InMenu({kJobMenu, "&Toolpath", "&Solid mode", 10, true})
                     .OnToolbar({kSimulationBar, 10, "Solid mode"}));
    registry.Add(row(cmd::kShowFullComponent, "Show full component", &Run<cmd::kShowFullComponent>)
                     .InMenu({kNCProgramMenu, "&Simulate", "Show &full component", 50})
                     .InMenu({kJobMenu, "&Toolpath", "Show &full component", 50}));
    registry.Add(row(cmd::kSelectOperation, "Select operation", &SelectOperations)
                     .InMenu({kJobMenu, "&Toolpath", "Select &operation", 20}));
    registry.Add(row(cmd::kStartSimulation, "Start simulation", &Run<cmd::kStartSimulation>)
                     .InMenu({kNCProgramMenu, "&Simulate", "&Start", 30})
                     .InMenu({kJobMenu, "&Toolpath", "S&tart", 30})
                     .OnToolbar({kSimulationBar, 30, "Start simulation"}));
    registry.Add(row(cmd::kStopSimulation, "Stop simulation", &Run<cmd::kStopSimulation>)
                     .InMenu({kNCProgramMenu, "&Simulate", "&Stop", 40})
                     .InMenu({kJobMenu, "&Toolpath", "Sto&p", 40})
                     .OnToolbar({kSimulationBar, 40, "Stop simulation"}));
    registry.Add(row(cmd::kNextToolPosition, "Next tool position", &Run<cmd::kNextToolPosition>)
                     .InMenu({kNCProgramMenu, "&Simulate/&Go to", "&Next tool position", 0})
                     .InMenu({kJobMenu, "&Toolpath/&Go to", "&Next tool position", 0})
                     .OnToolbar({kSimulationBar, 60, "Next tool position"}));
    registry.Add(row(cmd::kNextTool, "Next tool", &Run<cmd::kNextTool>)
                     .InMenu({kNCProgramMenu, "&Simulate/&Go to", "Next &tool", 10})
                     .InMenu({kJobMenu, "&Toolpath/&Go to", "Next &tool", 10})
                     .OnToolbar({kSimulationBar, 70, "Next tool"}));
    registry.Add(row(cmd::kNextOperationSimulated, "Next operation", &Run<cmd::kNextOperationSimulated>)
                     .InMenu({kNCProgramMenu, "&Simulate/&Go to", "Next &operation", 20})
                     .InMenu({kJobMenu, "&Toolpath/&Go to", "Next &operation", 20})
                     .OnToolbar({kSimulationBar, 80, "Next operation"}));
    registry.Add(row(cmd::kSimulationEnd, "End", &Run<cmd::kSimulationEnd>)
                     .InMenu({kNCProgramMenu, "&Simulate/&Go to", "&End", 30})
                     .InMenu({kJobMenu, "&Toolpath/&Go to", "&End", 30})
                     .OnToolbar({kSimulationBar, 90, "End"}));

    // The toolpath switches, and the simulation toolbar's part buttons and
    // speed slider.
    for (int id : {cmd::kToolpathSwitch1, cmd::kToolpathSwitch2})
        registry.Add(CommandRegistration{id, "Toolpath switch", &ToggleSimulation, nullptr, kSnapInGeometryMode,
                                         &ToolpathSwitchState});
    registry.Add(CommandRegistration{cmd::kFlipPart, "Flip part", &Nothing}
                     .OnToolbar({kSimulationBar, 150, "Flip part", true}));
    registry.Add(CommandRegistration{cmd::kRotatePart, "Rotate part", &Nothing}
                     .OnToolbar({kSimulationBar, 160, "Rotate part", true}));
    // The bar's speed slider: no command answers it.
    registry.Add(CommandRegistration{cmd::kSimulationSpeed, "Simulation speed", nullptr}
                     .OnToolbar({kSimulationBar, 180, "Simulation speed"}));
}

}  // namespace simulationui
