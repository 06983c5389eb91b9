// The simulation hosted by the main view: entering it builds only the
// reserved blank when the user has none, solid mode shows that blank's
// half-section and mirror in the view, and the command rows follow the
// controller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <filesystem>
#include <memory>
#include <string>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CSelectedEntity.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/objects/shapes/Clamp.h"
#include "machining/holes/CMachDrill.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/holes/OperationContextDisplay.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "simulation/ui/SimulationCommandIds.h"
#include "shell/CommandTable.h"
#include "shell/ShellCommandIds.h"
#include "shell/ShellTestFolders.h"
#include "shell/SimulationHosting.h"
#include "simulation/control/SimulationController.h"
#include "simulation/solid/RvtLibrary.h"
#include "simulation/ui/CSimulationSettingsDlg.h"
#include "simulation/ui/CTAVOSimulationPage.h"

#include <QPushButton>
#include <QTimer>

namespace detail_simulationhosting_test {

// Drives a real, shown CTAVOView over a fresh document through its command ids and checks what the
// simulation did to the controller, the drawing, the profile, the dock sheet and the painted
// pixels. The fixture publishes a small frame service that names the document as active, then
// waits for the view's drawing context, because the pixel tests read the framebuffer. Most tests
// enter the simulation first, take the controller from the view and then send further commands or
// change the job. Geometry is probed in user coordinates, which the view converts to pixels with
// its current window.
struct OneDocumentFrame : CTAVOFrameServices {
    CTAVODoc* GetActiveDocument() override { return document; }
    // Borrowed from the fixture, which owns the document; null before SetUp fills it and again
    // before the document is destroyed.
    CTAVODoc* document = nullptr;
};

// One view and one document per test, with the process-wide frame services pointing at this
// fixture from SetUp to TearDown.
class SimulationHostingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services are in place before the document and the view are built, so either can ask
        // for them from its constructor on.
        SetFrameServices(&frame);
        document = std::make_unique<CTAVODoc>();
        frame.document = document.get();
        view = std::make_unique<CTAVOView>();
        view->SetDocument(document.get());
        // The working mode is set directly, without running the command that would normally switch
        // to it.
        view->m_nWorkingMode = cmd::kModeToolpath;
        view->resize(400, 300);
        view->show();
        QElapsedTimer timer;
        timer.start();
        // The context appears while events are processed, so they are pumped in slices of up to 20
        // ms until it is there. After 5 seconds the loop gives up without failing the test.
        while (!view->HasContext() && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void TearDown() override
    {
        // The view goes first because it was given a plain pointer to the document. The frame's
        // pointer is cleared before the document dies, so the active document is then null and not
        // dangling.
        view.reset();
        frame.document = nullptr;
        document.reset();
        SetFrameServices(nullptr);
    }
    // Counts what is live on the blank layer. Entities marked deleted can still be in the list, so
    // they are skipped.
    int BlankLayerEntities()
    {
        int n = 0;
        for (auto& e : document->Job().Drawing().Entities())
            if (!e->IsDeleted() && e->GetLayerId() == CEntityList::LAYER_BLANK)
                ++n;
        return n;
    }
    // Reads the colour painted at a user coordinate. Each call grabs the framebuffer anew, so it
    // sees the present state; the point has to lie inside the view's window.
    QRgb PixelAt(double x, double y)
    {
        CPoint q;
        view->UCtoLP(rxyzcoord_record{x, y, 0}, &q);
        return view->grabFramebuffer().pixel(q.x, q.y);
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    // Declared before the document and the view, so it is destroyed after them.
    OneDocumentFrame frame;
    std::unique_ptr<CTAVODoc> document;
    std::unique_ptr<CTAVOView> view;
};

}  // namespace detail_simulationhosting_test

using detail_simulationhosting_test::SimulationHostingTest;

namespace detail_simulationhosting_test {

// The state the command's item shows, by its row's update rule.
void State(const UpdateUIContext& context, CmdUI& ui)
{
    // The id must belong to a row with an update rule, as the result of Find is used directly.
    commands::Find(static_cast<int>(ui.id()))->update(context, ui);
}

}  // namespace detail_simulationhosting_test

using detail_simulationhosting_test::State;

// Compares the document before and after entering, then probes the picture at points worked out
// from the default bar, which runs from x = -200 to 0 with a radius of 50.
TEST_F(SimulationHostingTest, SolidModeShowsTheDefaultBlanksHalfSectionAndMirror)
{
    const int undo = document->Job().Drawing().GetUndoCount();
    const int blankLayer = BlankLayerEntities();
    const double diameter = document->Job().WorkSetUp().m_dBlankDiameter;
    const double length = document->Job().WorkSetUp().m_dBlankLength;
    // With these values a jaw covers x from -200 to -180 and, on a bar of radius 50, y from 50 to
    // 58. The probes below rest on that: (-190, 54) is the middle of the upper jaw, y = 58 its
    // outer edge and x = -180 its right end.
    document->Job().WorkSetUp().m_dJawPosition = -180.0;
    document->Job().WorkSetUp().m_dJawLength = 20.0;
    document->Job().WorkSetUp().m_dJawHeight = 8.0;
    ASSERT_EQ(view->OnCommand(cmd::kEnterSimulation), 1);
    simulation::SimulationController* controller = view->GetSimulationController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->IsSimulationMode(), 1);
    ASSERT_EQ(controller->IsSolidMode(), 1) << "the settings' default";
    // The simulation keeps the default bar itself: looking at a job leaves
    // its drawing and its work set-up as they were.
    EXPECT_EQ(document->Job().Drawing().GetReservedBlank(), nullptr);
    EXPECT_EQ(document->Job().Drawing().GetBlankContour(), nullptr);
    EXPECT_EQ(BlankLayerEntities(), blankLayer);
    EXPECT_EQ(document->Job().Drawing().GetUndoCount(), undo);
    EXPECT_DOUBLE_EQ(document->Job().WorkSetUp().m_dBlankDiameter, diameter);
    EXPECT_DOUBLE_EQ(document->Job().WorkSetUp().m_dBlankLength, length);

    // The view zoomed to the blank on entering: its ends are in the window.
    double xmin, ymin, xmax, ymax;
    view->GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
    // The fit may set an end exactly on the window's edge, give or take
    // the last bits.
    const double edge = 1e-9 * (xmax - xmin);
    EXPECT_LE(xmin, -200.0 + edge);
    EXPECT_GE(xmax, 0.0 - edge);
    EXPECT_LE(ymin, -50.0 + edge);
    EXPECT_GE(ymax, 50.0 - edge);
    // A COLORREF holds red in the low byte, green in the next and blue in the third, hence the
    // shifts of 0, 8 and 16 below.
    const platform::COLORREF blank = controller->GetSettings().blankColour;
    // The first two points mirror each other across the axis, and the third is nearer the surface,
    // at 40 of a radius of 50.
    for (const auto& [x, y] : {std::pair{-100.0, 25.0}, std::pair{-100.0, -25.0}, std::pair{-150.0, 40.0}}) {
        const QRgb c = PixelAt(x, y);
        EXPECT_EQ(qRed(c), int(blank & 0xFF)) << x << " " << y;
        EXPECT_EQ(qGreen(c), int((blank >> 8) & 0xFF)) << x << " " << y;
        EXPECT_EQ(qBlue(c), int((blank >> 16) & 0xFF)) << x << " " << y;
    }
    // At y = 56 the point is outside the radius of 50, and x = -100 is well clear of the jaws,
    // which end at -180. One differing channel is enough to tell it from the blank.
    const QRgb outside = PixelAt(-100, 56);
    EXPECT_NE(qGreen(outside), int((blank >> 8) & 0xFF));
    for (double y : {54.0, -54.0}) {
        const QRgb jaw = PixelAt(-190, y);
        EXPECT_EQ(qRed(jaw), 192) << "a grey jaw on the blank at " << y;
        EXPECT_EQ(qBlue(jaw), 192);
    }
    // Each jaw has a white outline: on its outer edge and its end.
    const QImage frame = view->grabFramebuffer();
    // Searches a square of 5 by 5 pixels, because rounding to pixels can move a thin line off the
    // exact spot. Positions outside the image are skipped by valid().
    auto whiteNear = [&](double x, double y) {
        CPoint q;
        view->UCtoLP(rxyzcoord_record{x, y, 0}, &q);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (frame.valid(q.x + dx, q.y + dy) && frame.pixel(q.x + dx, q.y + dy) == qRgb(255, 255, 255))
                    return true;
        return false;
    };
    // The jaws are mirrored about the axis, so the same two spots are searched above and below it.
    for (double sign : {1.0, -1.0}) {
        EXPECT_TRUE(whiteNear(-190, sign * 58.0)) << "the outer edge at " << sign;
        EXPECT_TRUE(whiteNear(-180, sign * 54.0)) << "the right end at " << sign;
    }
}

// A blank the user drew has to stay the drawing's blank contour, through entering as well as
// through a start command.
TEST_F(SimulationHostingTest, UsersBlankIsNeitherDeletedNorReplaced)
{
    auto contour = std::make_unique<CContour>();
    // Half an outline: the end face at x = 0 from the axis up to radius 30, then the surface back
    // to x = -80. The layer set below is what makes it a blank.
    contour->AddLine({{0, 0, 0}, {0, 30, 0}}, 0, 1, 0xFF);
    contour->AddLine({{0, 30, 0}, {-80, 30, 0}}, 0, 1, 0xFF);
    contour->SetLayerId(CEntityList::LAYER_BLANK);
    contour->SetId(12);
    // The drawing takes the contour over; the returned pointer is kept to check that the very same
    // object is still the blank afterwards.
    CTavEntity* users = document->Job().Drawing().Append(std::move(contour));
    ASSERT_EQ(view->OnCommand(cmd::kEnterSimulation), 1);
    ASSERT_EQ(view->OnCommand(cmd::kStartSimulation), 1);  // an empty job: no run
    EXPECT_EQ(document->Job().Drawing().GetBlankContour(), users);
    EXPECT_EQ(document->Job().Drawing().GetReservedBlank(), nullptr);
    EXPECT_EQ(BlankLayerEntities(), 1);
    EXPECT_FALSE(users->IsDeleted());
    // The command was handled, but with nothing to run no command stays current: -1 means none.
    EXPECT_EQ(view->m_nCurrentCommand, -1);
}

TEST_F(SimulationHostingTest, RowsRunTheControllerAndFollowItsStates)
{
    // These rows need an update rule of their own, since their state depends on the simulation.
    for (int id : {cmd::kStartSimulation, cmd::kStopSimulation, cmd::kLineMode, cmd::kSolidMode,
                   cmd::kViewTop, cmd::kNextToolPosition, cmd::kSelectOperation}) {
        const CommandRow* row = commands::Find(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_NE(row->update, nullptr) << id;
    }
    UpdateUIContext context;
    // The same item is asked twice, inside the simulation and after leaving it, and its state must
    // change from 1 to 0.
    CmdUI start(cmd::kStartSimulation);
    ASSERT_EQ(view->OnCommand(cmd::kEnterSimulation), 1);
    State(context, start);
    EXPECT_EQ(start.enableState(), 1);
    ASSERT_EQ(view->OnCommand(cmd::kLineMode), 1);
    EXPECT_EQ(view->GetSimulationController()->IsSolidMode(), 0);
    // Line mode was chosen just before, so its item must be checked, while the plane items depend
    // on the kind of machine.
    CmdUI line(cmd::kLineMode), front(cmd::kViewFront), top(cmd::kViewTop);
    State(context, line);
    State(context, front);
    State(context, top);
    EXPECT_EQ(line.checkState(), 1);
    EXPECT_EQ(front.enableState(), 0) << "turning: only the top plane";
    EXPECT_EQ(top.enableState(), 1);
    EXPECT_EQ(top.checkState(), 1);
    ASSERT_EQ(view->OnCommand(cmd::kLeaveSimulation), 1);
    State(context, start);
    EXPECT_EQ(start.enableState(), 0);
}

TEST_F(SimulationHostingTest, SettingsComeFromAndGoToTheProfile)
{
    // Saved before entering, so the values must come from the profile. Solid mode 0 differs from
    // the default of 1 that an untouched profile gives.
    simulation::SimulationSettings stored;
    stored.solidMode = 0;
    stored.lineDelay = 250;
    ASSERT_TRUE(stored.Save());
    ASSERT_EQ(view->OnCommand(cmd::kEnterSimulation), 1);
    simulation::SimulationController* controller = view->GetSimulationController();
    EXPECT_EQ(controller->IsSolidMode(), 0);
    EXPECT_EQ(controller->CurrentDelay(), 250);
    ASSERT_EQ(view->OnCommand(cmd::kSolidMode), 1);
    // Loading again reads the profile and not the controller, which proves that the mode command
    // stored its change.
    EXPECT_EQ(simulation::SimulationSettings::Load().solidMode, 1);
}

TEST_F(SimulationHostingTest, ThePagesSettingsButtonOpensTheSettingsAndAChangedModeIsRun)
{
    ASSERT_EQ(view->OnCommand(cmd::kEnterSimulation), 1);
    simulation::SimulationController* controller = view->GetSimulationController();
    // Solid mode is set first, so that line mode in the dialog is a real change.
    ASSERT_EQ(view->OnCommand(cmd::kSolidMode), 1);
    simulation::CTAVOSimulationPage* page = simulationhost::SimulationPage(*view);
    ASSERT_NE(page, nullptr);
    bool seen = false;
    // The dialog is modal: choose line mode in it once it is up.
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<simulation::CSimulationSettingsDlg*>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        seen = true;
        dlg->PressButton(simulation::CSimulationSettingsDlg::IDC_LINE_MODE);
        // OK accepts the choice and closes the dialog, which lets click() return.
        dlg->PressButton(platform::IDOK);
    });
    page->SettingsButton()->click();
    ASSERT_TRUE(seen) << "\"&Settings\" opened the settings dialog";
    EXPECT_EQ(controller->IsSolidMode(), 0) << "the dialog's choice is stored";
    QElapsedTimer timer;
    timer.start();
    // Events run for 200 ms, giving work queued by the changed mode a chance to happen before the
    // profile is read.
    while (timer.elapsed() < 200)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(simulation::SimulationSettings::Load().solidMode, 0) << "and kept in the profile";
}

TEST_F(SimulationHostingTest, EnteringAddsTheSimulationPageToTheSheetAndLeavingRemovesIt)
{
    // Switched off before the main frame is created, so that no splash window comes up in the
    // test.
    CSplashWnd::EnableSplashScreen(false);
    auto mainFrame = std::make_unique<CMainFrame>();
    ASSERT_EQ(mainFrame->OnCreate(), 0);
    // The fixture's small frame has no dock sheet of its own, so the real main frame takes its
    // place for this test.
    SetFrameServices(mainFrame.get());
    CTAVODockBarSheet* sheet = mainFrame->GetDockBarSheet();
    ASSERT_NE(sheet, nullptr);
    // Counted before entering, so that leaving can be shown to restore the same number of pages.
    const int pages = sheet->GetPageCount();
    ASSERT_EQ(view->OnCommand(cmd::kEnterSimulation), 1);
    simulation::CTAVOSimulationPage* page = simulationhost::SimulationPage(*view);
    ASSERT_NE(page, nullptr);
    EXPECT_GE(sheet->GetPageIndex(page), 0);
    EXPECT_EQ(sheet->GetActivePage(), page);
    EXPECT_TRUE(page->SettingsButton()->isEnabled());
    ASSERT_EQ(view->OnCommand(cmd::kLeaveSimulation), 1);
    // The index is -1 when the sheet does not hold the page; the pointer serves just as a search
    // key here.
    EXPECT_EQ(sheet->GetPageIndex(page), -1);
    EXPECT_EQ(sheet->GetPageCount(), pages);
    // The fixture's frame is put back before the main frame is destroyed at the end of the test,
    // so the services do not point at a dead object.
    SetFrameServices(&frame);
}

TEST_F(SimulationHostingTest, BothTogglesLeaveTheSimulationInTheToolpathModeAndEnterItOtherwise)
{
    // Each id makes a full round: from the geometry mode it enters, from the toolpath mode it
    // leaves. The second id thus starts outside the simulation again.
    for (int id : {cmd::kToolpathSwitch1, cmd::kToolpathSwitch2}) {
        view->m_nWorkingMode = cmd::kModeGeometry;
        ASSERT_EQ(view->OnCommand(id), 1) << id;
        simulation::SimulationController* controller = view->GetSimulationController();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->IsSimulationMode(), 1) << id;
        // The toggle decides by the working mode, so the mode is set by hand before each press.
        view->m_nWorkingMode = cmd::kModeToolpath;
        ASSERT_EQ(view->OnCommand(id), 1) << id;
        EXPECT_EQ(controller->IsSimulationMode(), 0) << id;
    }
    EXPECT_TRUE(messages->shown().empty());
}

// shellc: a hole operation selected in the operation tree is drawn by the
// view's repaint in the Machining mode: its picked hole turns green.
TEST_F(SimulationHostingTest, ShownHoleOperationIsDrawnByTheRepaint)
{
    auto point = std::make_unique<CTavPoint>();
    point->SetPoint({-40.0, 30.0, 0.0});
    point->SetId(9);
    point->SetLayerId(CEntityList::LAYER_CONSTRUCTION);
    document->Job().Drawing().Append(std::move(point));
    auto drill = std::make_unique<CMachDrill>();
    CSelectedEntityList selected;
    // The 9 is the id given to the point above; that is how the drill finds its hole.
    selected.push_back(std::make_unique<CSelectedEntity>(9, 0));
    drill->SetEntityLists(selected, {}, nullptr);
    // The returned id is what the view compares with the shown item, so it is kept for the last
    // check.
    const int drillId =
        document->Job().Operations().InsertOperation(std::move(drill), COperationList::APPEND);
    view->m_nWorkingMode = cmd::kModeMachining;
    // No simulation is entered here to fit the window, so it is set by hand; the hole at (-40, 30)
    // is then well inside it.
    view->GetOpenGL()->SetWorldWindow(-100.0, -100.0, 100.0, 100.0);
    view->GetOpenGL()->SetScaleRatio();
    view->m_operationContext = std::make_shared<OperationContextState>();
    view->m_operationContext->shownKind = 2;
    // Looks in 5 by 5 pixels for a clear green: above 200 in green and below 60 in red and blue,
    // which leaves room for smoothed edges.
    auto greenNear = [this](double x, double y) {
        CPoint q;
        view->UCtoLP(rxyzcoord_record{x, y, 0}, &q);
        const QImage image = view->grabFramebuffer();
        for (int py = q.y - 2; py <= q.y + 2; ++py)
            for (int px = q.x - 2; px <= q.x + 2; ++px) {
                const QRgb c = image.pixel(px, py);
                if (qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60)
                    return true;
            }
        return false;
    };
    // Neither of the two special items may colour the hole, so the green found afterwards comes
    // from the drill's own id.
    for (int item : {operationcontext::kNoItem, operationcontext::kWholeJob}) {
        view->m_operationContext->shownItem = item;
        EXPECT_FALSE(greenNear(-40.0, 30.0)) << item;
    }
    view->m_operationContext->shownItem = drillId;
    EXPECT_TRUE(greenNear(-40.0, 30.0));
}

// The milling kind's solid mode starts the solid-cutting library on the
// view once, with the blank and the clamps; the dynamic zoom of the solid
// Simulate mode redraws its model; leaving the simulation and a new
// document end it. The turning kinds never start it.
TEST_F(SimulationHostingTest, TheMillingSolidModeStartsTheSolidLibraryAndLeavingEndsIt)
{
    // The clamp gives the library a fixture to model; it is counted below under the clamp role.
    document->Job().Drawing().AddEntityOnLayer(
        std::make_unique<CFixtureClamp>(50.0, 20.0, 10.0, -5.0, rxyzcoord_record{100, 100, 0}), 0, 0, 0,
        CEntityList::LAYER_FIXTURE);
    document->Job().Drawing().Entities().back()->SetLayerId(CEntityList::LAYER_FIXTURE);  // no layer table here
    ASSERT_EQ(view->OnCommand(cmd::kEnterSimulation), 1);
    simulation::SimulationController* controller = view->GetSimulationController();
    ASSERT_NE(controller, nullptr);
    simulation::RvtLibrary* library = simulationhost::SolidLibrary(*view);
    ASSERT_NE(library, nullptr);
    // Going to line mode and back makes the solid mode really start again, still with the turning
    // kind.
    controller->LineMode();
    controller->SolidMode();
    EXPECT_FALSE(library->Initialized()) << "the turning kind draws its own solid";

    // A copy of the current job with just the machine kind changed, so it keeps the same
    // operations, set-up and drawing.
    simulation::SimulationJob milling = controller->Job();
    milling.machineKind = 11;
    controller->SetJob(milling);
    simulation::SimulationSettings settings = controller->GetSettings();
    // Clamps are switched on before the solid mode starts, as the models are built at that start.
    settings.showClamps = 1;
    controller->ApplySettings(settings);
    controller->SolidMode();
    ASSERT_TRUE(library->Initialized());
    EXPECT_EQ(library->ModelCount(simulation::RvtLibrary::kRoleBlank), 1);
    EXPECT_EQ(library->ModelCount(simulation::RvtLibrary::kRoleClamp), 1);
    controller->SolidMode();
    EXPECT_EQ(library->ModelCount(simulation::RvtLibrary::kRoleBlank), 1) << "started once";

    view->m_nWorkingMode = cmd::kModeToolpath;
    // Display mode 1 serves as a marker: if the zoom command draws the model again, the mode is
    // back at 0.
    library->RvtSetDisplayMode(1);
    view->OnCommand(cmd::kDynamicZoom);
    EXPECT_EQ(library->DisplayMode(), 0) << "the model drawn again";
    view->OnDone();

    ASSERT_EQ(view->OnCommand(cmd::kLeaveSimulation), 1);
    EXPECT_FALSE(library->Initialized());

    // A second round, so that the reset is tested on a running library. The milling job is handed
    // over again after entering.
    ASSERT_EQ(view->OnCommand(cmd::kEnterSimulation), 1);
    controller->SetJob(milling);
    controller->SolidMode();
    ASSERT_TRUE(library->Initialized());
    view->ResetForNewDocument();
    EXPECT_FALSE(library->Initialized()) << "a new document ends it";
}

// The files of a solid-model blank go with the document they were made for.
TEST_F(SimulationHostingTest, ANewDocumentDeletesTheSolidModelBlankFiles)
{
    const std::string stl = (folders.dir / "Blank-Def.stl").string();
    const std::string def = (folders.dir / "Blank-Def.txt").string();
    // Both files are really written, so their absence after the reset shows that they were
    // deleted.
    for (const std::string& path : {stl, def})
        tavotest::WriteText(path, "solid\n");
    // The view finds the files through these two names, which are set here without building a
    // blank.
    view->m_strBlankStlFile = stl;
    view->m_strBlankDefFile = def;
    view->ResetForNewDocument();
    EXPECT_FALSE(std::filesystem::exists(stl));
    EXPECT_FALSE(std::filesystem::exists(def));
}
