/*
 * Connects a view's simulation to the main window. EnsureSimulation builds a ViewHost and a
 * controller on demand and hands both to the view; the host then answers the controller's requests
 * for pages, messages, menus and the end of a run. The host also owns the scene, the operation
 * selection, the page and the solid library, and the simulationhost functions reach them through
 * HostOf. A view without a simulation has no host, so these functions return null or skip that
 * work. The highlight switch is shared by the whole program, not kept per view.
 */
#include "shell/SimulationHosting.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandContext.h"
#include "shell/ShellCommandIds.h"
#include "simulation/control/SimulationController.h"
#include "geometry/objects/shapes/Clamp.h"
#include "simulation/scene/SimulationBlank.h"
#include "simulation/solid/RvtLibrary.h"
#include "simulation/solid/SolidSetup.h"
#include "simulation/ui/CSimSpeedSlider.h"
#include "simulation/ui/CSimulationSettingsDlg.h"
#include "simulation/ui/CTAVOSimulationPage.h"
#include "shell/CTAVODockBarSheet.h"
#include "simulation/ui/SimulationHostView.h"
#include "simulation/ui/SimulationScene.h"
#include "simulation/ui/SimulationViewHost.h"

namespace detail_simulationhosting {

// The tolerance DrawScene passes when the stock section has to come from the drawing.
constexpr double kChordTolerance = 0.001;

// Null when the frame services are not the main frame, so each caller tests the result before
// using it.
CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(GetFrameServices()); }

// The controller the speed slider and the commands' items follow.
simulation::SimulationController* ActiveController()
{
    // Looked up at each call, so the answer changes with the active view; null when no view is
    // active or it has no simulation yet.
    CTAVOView* active = GetActiveTAVOView();
    return active ? active->GetSimulationController() : nullptr;
}

// The view's side of the controller: what the worker asks for arrives here
// on the user-interface thread.
void OpenSettings(CTAVOView& view);

// One host serves one view. It keeps a plain reference to the view, so it must not outlive it, and
// it fetches the main window afresh for each request instead of storing a pointer.
class ViewHost : public simulation::SimulationViewHost {
public:
    explicit ViewHost(CTAVOView& view)
        : SimulationViewHost(&view), m_view(view), m_page(std::make_unique<simulation::CTAVOSimulationPage>())
    {
        // The handler may hold a plain this, since the page belongs to the host and is destroyed
        // with it.
        m_page->SetSettingsHandler([this] { OpenSettings(m_view); });
        // tree: the rows laid out, the active view reports its current operation.
        m_page->SetListInitHandler([] {
            if (CTAVOView* active = GetActiveTAVOView())
                active->OnPaneMessage(cmd::kPaneStatusTexts, 0, 0);
        });
        simulationhost::FollowHighlightSwitch(*m_page->HighlightNC());
    }
    ~ViewHost() override
    {
        // The page is taken out of the sheet while it still exists; m_page deletes it only after
        // this body has run.
        if (CMainFrame* frame = Frame(); frame && frame->GetDockBarSheet())
            frame->GetDockBarSheet()->RemovePage(m_page.get());
    }

    simulation::SimulationScene& Scene() { return m_scene; }
    simulation::CTAVOSimulationPage& Page() { return *m_page; }

    // The selection of operations as the view keeps it between dialogs.
    simulation::OperationSelectionMemory& Selection() { return m_selection; }

    void ShowSimulationPage() override
    {
        CMainFrame* frame = Frame();
        CTAVODockBarSheet* sheet = frame ? frame->GetDockBarSheet() : nullptr;
        if (sheet == nullptr)
            return;
        // The list is filled before the page comes to the front. ShowDocumentOnPages finds the
        // page through the view, so this host must already have been given to the view.
        simulationhost::ShowDocumentOnPages(m_view);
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
        // If the page at index 1 is current, the first page is selected before this one is
        // removed.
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
        // The pending input is ended through the view's Done command, but not while the view shows
        // a simulation run.
        if (!m_view.ShowsSimulationRun())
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
            // Signals are held back while the value is set, so a position coming from the
            // simulation is not reported as a move by the user.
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

    // ---- the milling solid mode's solid-cutting library ----
    simulation::RvtLibrary& SolidLibrary() { return m_library; }
    // Collects the setup from the document and the controller, then starts the library. Where
    // either is absent, its fields keep the defaults of SolidSetupInput.
    void StartSolidLibrary() override
    {
        simulation::SolidSetupInput input;
        input.windowHandle = &m_view;
        // Units of 0 in the work set-up mean metric.
        if (CTAVODoc* doc = m_view.GetDocument())
            input.metric = doc->Job().WorkSetUp().m_nUnits == 0;
        if (simulation::SimulationController* c = m_view.GetSimulationController()) {
            input.viewPlane = c->GetViewPlane();
            input.showClamps = c->GetSettings().showClamps != 0;
        }
        // The blank box of a solid-model blank: nothing of this edition
        // fills it, so the library gets the box as it stands.
        input.blank = m_blankBox;
        // Clamps are gathered only when the settings show them; otherwise the list stays as
        // SolidSetupInput made it.
        if (input.showClamps)
            input.clamps = ClampBoxes();
        m_solid.InitSolidSimulation(input);
    }
    void TerminateSolidLibrary() override { m_solid.TerminateSolidSimulation(); }
    void ApplySolidViewPlane(int plane) override
    {
        // A result other than 0 is the id of the message to show.
        if (const int message = m_solid.ApplySolidViewPlane(plane))
            ShowMessageBox(message);
    }
    void RedrawSolidModel() { m_library.RvtSetDisplayMode(0); }

private:
    // Every live, visible clamp of the fixture layer: its extents from its
    // bottom face up by its height.
    std::vector<simulation::SolidBox> ClampBoxes()
    {
        std::vector<simulation::SolidBox> boxes;
        CTAVODoc* doc = m_view.GetDocument();
        if (doc == nullptr)
            return boxes;
        for (const auto& e : doc->Job().Drawing().Entities()) {
            const auto* clamp = dynamic_cast<const CFixtureClamp*>(e.get());
            // The cast keeps clamps only; deleted or hidden ones and those on other layers are
            // passed over, so the solid model gets the clamps the user sees in the fixture layer.
            if (clamp == nullptr || e->IsDeleted() || e->IsHidden() || e->GetLayerId() != CEntityList::LAYER_FIXTURE)
                continue;
            // The clamp's rectangle about its centre, turned 0 or 90 degrees.
            double length = 0.0, width = 0.0, height = 0.0, bottom = 0.0, angle = 0.0;
            rxyzcoord_record centre{0.0, 0.0, 0.0};
            clamp->GetParameters(length, width, height, bottom, angle, centre);
            // At 90 or -90 degrees length and width change places. A clamp 100 long and 40 wide,
            // turned 90 degrees about x = 0, y = 0, gets halfX = 20 and halfY = 50, so its box
            // runs from -20 to 20 in x and from -50 to 50 in y.
            const bool turned = std::fabs(std::fabs(angle) - 90.0) < 1e-6;
            const double halfX = (turned ? width : length) / 2.0, halfY = (turned ? length : width) / 2.0;
            simulation::SolidBox box;
            box.min[0] = centre.x - halfX;
            box.min[1] = centre.y - halfY;
            box.min[2] = bottom;
            box.max[0] = centre.x + halfX;
            box.max[1] = centre.y + halfY;
            // The height is added to the bottom face: a bottom at 5 and a height of 30 give z from
            // 5 to 35.
            box.max[2] = bottom + height;
            boxes.push_back(box);
        }
        return boxes;
    }

    // Must stay declared before m_solid, whose constructor takes it: members are built in the
    // order of declaration and destroyed in reverse.
    simulation::RvtLibrary m_library;
    simulation::SolidSetup m_solid{m_library,
                                   [](const std::string& text) { platform::WriteErrorLog("Sim", __LINE__, text); }};
    simulation::SolidBox m_blankBox;

protected:
    void OnContinuePrompt(bool on) override
    {
        // The prompt state is kept in two places, the page and the frame, and both must change
        // together.
        m_page->SetContinuePrompt(on);
        if (CMainFrame* frame = Frame())
            frame->SetContinuePrompt(on ? 1 : 0);
    }
    void OnPageMessage(const SimulationInfo& info) override
    {
        // An activate message only brings the page to the front. Others reach the page while its
        // auto refresh box is ticked, except a reset, which gets through regardless so that old
        // rows do not stay behind.
        if (info.code == SIM_INFO_ACTIVATE) {
            if (CMainFrame* frame = Frame(); frame && frame->GetDockBarSheet())
                frame->GetDockBarSheet()->SetActivePage(m_page.get());
        } else if (m_page->AutoRefresh()->isChecked() || info.code == SIM_INFO_RESET) {
            m_page->OnSimulationMessage(info);
        }
        // The frame gets each message, whatever the page's auto refresh box says.
        if (CMainFrame* frame = Frame()) {
            frame->RelaySimulationInfo(info);
            frame->OnSimulationPageMessage(info.code, 0);
        }
    }
    // The top-level menus at positions 0 to 9 but 6 are greyed during a run.
    void OnEnableMainMenus(int flag) override
    {
        CMainFrame* frame = Frame();
        if (frame == nullptr)
            return;
        // Goes by menu position, so inserting or moving a top-level menu changes which one stays
        // enabled. With eight menus, positions 0 to 5 and 7 are switched and 6 is left alone.
        const QList<QAction*> menus = frame->menuBar()->actions();
        for (int i = 0; i < menus.size() && i <= 9; ++i)
            if (i != 6)
                menus[i]->setEnabled(flag != 0);
    }
    void OnRunEnded(int command) override
    {
        // The current command is cleared before the follow-up command is sent; done afterwards,
        // this could wipe out the command that has just started.
        if (m_view.ShowsSimulationRun())
            m_view.m_nCurrentCommand = -1;
        // A command of 0 means nothing follows the run.
        if (command != 0)
            m_view.OnCommand(command);
        m_view.update();
    }
    // The block of the motion being simulated, in the NC program's text.
    void OnHighlightNCLine(int line) override
    {
        // Does nothing while the highlight switch is off; a negative line means the motion has no
        // block in the program.
        if (g_bHiliteNC == 0 || line < 0)
            return;
        if (CMainFrame* frame = Frame())
            frame->HighlightNCProgramLine(line);
    }
    void OnProgress(int position, int count) override
    {
        (void)position;
        (void)count;
    }

private:
    CTAVOView& m_view;
    simulation::SimulationScene m_scene;
    simulation::OperationSelectionMemory m_selection;
    std::unique_ptr<simulation::CTAVOSimulationPage> m_page;
};

// Null when the view has no simulation or its sink is of another type.
ViewHost* HostOf(CTAVOView& view) { return dynamic_cast<ViewHost*>(view.GetSimulationSink()); }

// The simulation page's "&Settings": the view's settings through the
// dialog; a change of mode goes to the view as its command (through the
// command table) once the dialog has closed.
void OpenSettings(CTAVOView& view)
{
    simulation::SimulationController* c = view.GetSimulationController();
    // Settings cannot be opened before the simulation exists or while it is running, so they do
    // not change under a run.
    if (c == nullptr || c->Running())
        return;
    simulation::CSimulationSettingsDlg dlg(&view, c->EditionFlag());
    dlg.LoadFrom(c->GetSettings());
    if (dlg.DoModal() == platform::IDCANCEL)
        return;
    // The dialog writes into a copy. The controller takes the finished copy and then the profile
    // does, so a cancelled dialog leaves both untouched.
    simulation::SimulationSettings settings = c->GetSettings();
    const int command = dlg.StoreTo(settings);
    c->ApplySettings(settings);
    settings.Save();
    // The scene's list was built with the old settings, so it is invalidated for the repaint
    // requested below.
    if (ViewHost* host = HostOf(view))
        host->Scene().InvalidateSceneList();
    if (command != 0) {
        // The zero timer fires from the event loop, after this function has returned and the
        // dialog object is gone. If the view is destroyed first, the QPointer is null and the
        // command is dropped.
        QPointer<CTAVOView> target(&view);
        QTimer::singleShot(0, &view, [target, command] {
            if (target)
                target->OnCommand(command);
        });
    }
    view.update();
}

// The main window's active view's controller, for the simulation commands' items.
class ActiveViewSimulation : public simulation::ActiveSimulation {
public:
    simulation::SimulationController* Controller() override { return ActiveController(); }
};

}  // namespace detail_simulationhosting

namespace simulationhost {

// The single object holds no controller itself: it asks for the active view's at each call, so
// callers may keep the reference while views change.
simulation::ActiveSimulation& ActiveSimulation()
{
    static detail_simulationhosting::ActiveViewSimulation active;
    return active;
}

// Safe to call repeatedly: an existing controller is returned as it is, without loading the
// settings again.
simulation::SimulationController* EnsureSimulation(CTAVOView& view)
{
    using namespace detail_simulationhosting;
    if (simulation::SimulationController* c = view.GetSimulationController())
        return c;
    // The host comes first because the controller's constructor takes a reference to it.
    auto host = std::make_unique<ViewHost>(view);
    auto controller = std::make_unique<simulation::SimulationController>(*host, true);
    // The view's simulation settings of the profile (section "Sim").
    controller->ApplySettings(simulation::SimulationSettings::Load());
    // The library lives inside the host, so the host must last as long as the controller uses it.
    controller->SetSolidLibrary(&host->SolidLibrary());
    // Ownership of both passes to the view and the local pointers are empty from here on, which is
    // why the result is read back from the view.
    view.SetSimulation(std::move(host), std::move(controller));
    // The error sheet's Simulation page opens the same settings and keeps
    // the same highlight switch as the pane sheet's.
    if (CMainFrame* frame = Frame(); frame && frame->GetErrorSimulationPage()) {
        simulation::CTAVOSimulationPage* page = frame->GetErrorSimulationPage();
        // This page belongs to the frame's error sheet and can outlive the view; the QPointer then
        // reads null and the handler does nothing.
        page->SetSettingsHandler([target = QPointer<CTAVOView>(&view)] {
            if (target)
                OpenSettings(*target);
        });
    }
    // The slider gets the lookup function, not this controller, so it follows whichever view is
    // active.
    if (CMainFrame* frame = Frame())
        if (auto* slider = dynamic_cast<simulation::CSimSpeedSlider*>(frame->GetSpeedSlider()))
            slider->SetControllerSource(&ActiveController);
    return view.GetSimulationController();
}

// Draws in layers: first the stock and the scene, then the part outline over it, and last the
// origin axes through the device context. The order decides what covers what.
void DrawScene(CTAVOView& view)
{
    using namespace detail_simulationhosting;
    simulation::SimulationController* c = view.GetSimulationController();
    ViewHost* host = HostOf(view);
    CTAVODoc* doc = view.GetDocument();
    // Nothing is drawn outside simulation mode or before the view has both a simulation and a
    // document.
    if (c == nullptr || host == nullptr || doc == nullptr || !c->IsSimulationMode())
        return;
    // The stock the run cuts, which is the simulation's own where the job has no blank.
    host->Scene().Draw(*view.GetOpenGL(), *c,
                       c->StockSection().empty()
                           ? simulation::SimulationStockSection(doc->Job().Drawing(), kChordTolerance)
                           : c->StockSection());
    // The part outline with its mirror image, over the stock in solid mode.
    if (c->GetSettings().showPartOutline)
        simulation::DrawOverStock(
            [&] { DrawPartAndBlankMirrored(doc->Job().Drawing(), *view.GetOpenGL(), 0, 0, 1); });
    platform::DeviceContext* dc = view.GetDrawingDC();
    // The axes are drawn here only in solid mode, with the view's axis switch on and a device
    // context at hand. Their origin is the user coordinate 0, 0, 0 converted to a logical point.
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
    // The repaint is requested even without a host.
    view.update();
}

// The pointer leads into the host and is valid only as long as the view keeps it; null before
// EnsureSimulation has run.
simulation::SimulationScene* Scene(CTAVOView& view)
{
    detail_simulationhosting::ViewHost* host = detail_simulationhosting::HostOf(view);
    return host ? &host->Scene() : nullptr;
}

// Lives in the host, so the selection survives closing the dialog but not the end of the view's
// simulation.
simulation::OperationSelectionMemory* SelectionMemory(CTAVOView& view)
{
    detail_simulationhosting::ViewHost* host = detail_simulationhosting::HostOf(view);
    return host ? &host->Selection() : nullptr;
}

simulation::RvtLibrary* SolidLibrary(CTAVOView& view)
{
    detail_simulationhosting::ViewHost* host = detail_simulationhosting::HostOf(view);
    return host ? &host->SolidLibrary() : nullptr;
}

void TerminateSolidSimulation(CTAVOView& view)
{
    if (detail_simulationhosting::ViewHost* host = detail_simulationhosting::HostOf(view))
        host->TerminateSolidLibrary();
}

void RedrawSolidModel(CTAVOView& view)
{
    if (detail_simulationhosting::ViewHost* host = detail_simulationhosting::HostOf(view))
        host->RedrawSolidModel();
}

void FollowHighlightSwitch(QCheckBox& box)
{
    // Every page's box shows the one switch: ticked on one page, the others follow.
    static std::vector<QPointer<QCheckBox>> boxes;
    // The list holds QPointers: a box destroyed with its page leaves a null entry, which the loop
    // below skips.
    boxes.emplace_back(&box);
    // Set before the signal is connected, so showing the present state does not write the profile.
    box.setChecked(g_bHiliteNC != 0);
    QObject::connect(&box, &QCheckBox::toggled, &box, [](bool on) {
        // The program-wide switch of the profile, kept at once: a restart
        // finds it as the user left it.
        g_bHiliteNC = on ? 1 : 0;
        platform::WriteProfileInt("Setting", "Hilite NC", g_bHiliteNC);
        platform::SyncProfile();
        for (const QPointer<QCheckBox>& other : boxes) {
            if (other && other->isChecked() != on) {
                // Without the blocker each box changed here would run this handler again and write
                // the profile once more. With three boxes, ticking one gives one write and two
                // silent changes.
                const QSignalBlocker quiet(other.data());
                other->setChecked(on);
            }
        }
    });
}

// Starts the lists of both the view's own page and the error sheet's page with the same machine,
// units and factor. Either page may be absent without affecting the other.
void ShowDocumentOnPages(CTAVOView& view)
{
    const CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    const CWorkSetUp& setUp = doc->Job().WorkSetUp();
    const int inch = setUp.m_nUnits != 0 ? 1 : 0;
    // Program mode 1 gives the factor 2, which turns a radius of 12.5 into a diameter of 25; other
    // modes leave values as they are.
    const double diameterFactor = setUp.m_nProgramMode == 1 ? 2.0 : 1.0;
    if (simulation::CTAVOSimulationPage* page = SimulationPage(view))
        page->InitList(doc->Job().MachineName(), inch, diameterFactor);
    if (CMainFrame* frame = detail_simulationhosting::Frame(); frame && frame->GetErrorSimulationPage())
        frame->GetErrorSimulationPage()->InitList(doc->Job().MachineName(), inch, diameterFactor);
}

// Updates only the machine's name on both pages, without starting their lists again as
// ShowDocumentOnPages does.
void ShowMachineOnPages(CTAVOView& view)
{
    const CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    if (simulation::CTAVOSimulationPage* page = SimulationPage(view))
        page->ShowMachineName(doc->Job().MachineName());
    if (CMainFrame* frame = detail_simulationhosting::Frame(); frame && frame->GetErrorSimulationPage())
        frame->GetErrorSimulationPage()->ShowMachineName(doc->Job().MachineName());
}

// The host keeps ownership of the page, so callers must not delete it.
simulation::CTAVOSimulationPage* SimulationPage(CTAVOView& view)
{
    detail_simulationhosting::ViewHost* host = detail_simulationhosting::HostOf(view);
    return host ? &host->Page() : nullptr;
}

}  // namespace simulationhost
