#include "simulation/control/SimulationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "simulation/solid/SolidCutter.h"

#include "simulation/PlungeFixtures.h"

namespace detail_SimulationControllerTest {

using namespace std::chrono_literals;
using simulation::SimulationController;

// An operation with a straight toolpath of `motions` feed motions.
class StraightOperation : public CMachiningData {
public:
    StraightOperation(int tool, int motions)
    {
        AssignToolNumber(tool);
        for (int i = 0; i < motions; ++i)
            AddLinearMotion(-1.0 - i, 20.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

// A single motion whose NC block holds two feed motions.
class BlockMotion : public CMachiningBase {
public:
    BlockMotion()
    {
        AddLinearMotion(-1.0, 22.0, 0.0, 0);
        AddLinearMotion(-2.0, 22.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_SINGLE_MOTION; }
    int GenerateToolpath(CToolpathContext&) override { return 1; }
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetMotionType() const override { return 13; }
};

// The view as the tests see it: records what the controller asks for and
// paints at once when asked to (as a visible view does).
class RecordingSink : public simulation::SimulationViewSink {
public:
    SimulationController* controller = nullptr;
    bool paints = true;

    void ShowContinuePrompt(bool on) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (on)
            ++prompts;
        promptShown = on;
        cv.notify_all();
    }
    void EnableMainMenus(int flag) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        menus.push_back(flag);
    }
    void RunEnded(int command) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        endedCommands.push_back(command);
        commandAtEnd = controller != nullptr ? controller->GetCurrentCommand() : 0;
        cv.notify_all();
    }
    void RequestRepaint() override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++repaints;
        }
        if (paints && controller != nullptr)
            controller->Painted();
    }
    void ShowMessageBox(int id) override { boxes.push_back(id); }
    void ShowMessage(int id, long, int) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(id);
    }
    void ApplyViewPlane(int plane, const simulation::ViewPlaneBox& b) override
    {
        planes.push_back(plane);
        box = b;
    }

    // Waits until the worker shows its prompt for the `count`-th time.
    bool WaitForPrompt(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, 5s, [&] { return prompts >= count && promptShown; });
    }
    bool WaitForEnd()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, 10s, [&] { return !endedCommands.empty(); });
    }
    int Prompts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return prompts;
    }

    std::mutex mutex;
    std::condition_variable cv;
    int prompts = 0;
    bool promptShown = false;
    long repaints = 0;
    std::vector<int> menus;
    std::vector<int> endedCommands;
    int commandAtEnd = 0;
    std::vector<int> boxes;
    std::vector<int> messages;
    std::vector<int> planes;
    simulation::ViewPlaneBox box;
};

// The operations, set-up and drawing a simulation job points at.
struct JobParts {
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    simulation::SimulationJob Value()
    {
        simulation::SimulationJob job;
        job.operations = &list;
        job.workSetUp = &setUp;
        job.drawing = &drawing;
        return job;
    }
};

// A job of operations by tool number, each with `motions` motions.
struct Job : JobParts {
    Job(const std::vector<int>& toolsOfOperations, int motions)
    {
        int tools = 0;
        for (int tool : toolsOfOperations)
            tools = std::max(tools, tool);
        for (int i = 0; i < tools; ++i)
            list.AddTool(new CToolData());
        for (int tool : toolsOfOperations)
            list.InsertOperation(std::make_unique<StraightOperation>(tool, motions),
                                 COperationList::APPEND);
    }
};

class SimulationControllerTest : public ::testing::Test {
protected:
    void Make(bool edition, Job& job, int stepMode, int solid = 0)
    {
        controller = std::make_unique<SimulationController>(sink, edition);
        sink.controller = controller.get();
        controller->SetJob(job.Value());
        simulation::SimulationSettings settings = controller->GetSettings();
        settings.stepMode = stepMode;
        settings.solidMode = solid;
        settings.lineDelay = 0;
        settings.solidDelay = 0;
        controller->ApplySettings(settings);
    }
    // Releases every stop until the run ends; the number of stops.
    int StepToTheEnd()
    {
        int stops = 0;
        while (true) {
            {
                std::unique_lock<std::mutex> lock(sink.mutex);
                sink.cv.wait_for(lock, 5s, [&] {
                    return !sink.endedCommands.empty() || (sink.promptShown && sink.prompts > stops);
                });
                if (!sink.endedCommands.empty())
                    return stops;
                if (!(sink.promptShown && sink.prompts > stops))
                    return -1;
            }
            ++stops;
            controller->Continue();
        }
    }
    void TearDown() override
    {
        if (controller) {
            EXPECT_TRUE(controller->StopAndJoin());
        }
    }

    RecordingSink sink;
    std::unique_ptr<SimulationController> controller;
};

}  // namespace detail_SimulationControllerTest

using namespace detail_SimulationControllerTest;

TEST_F(SimulationControllerTest, StartWithAnEmptySequenceStartsNothing)
{
    Job job({}, 0);
    Make(true, job, 3);
    EXPECT_FALSE(controller->Start());
    EXPECT_FALSE(controller->Running());
    EXPECT_EQ(controller->GetCurrentCommand(), -1);
    EXPECT_TRUE(sink.menus.empty());
}

TEST_F(SimulationControllerTest, NextMotionStopsAfterEachMotionOfAnOperationAndEachBlock)
{
    // Two operations of three motions and a single motion of one NC block
    // of two records: with the edition flag Next motion gives step mode 4.
    Job job({1, 1}, 3);
    job.list.InsertOperation(std::make_unique<BlockMotion>(), COperationList::APPEND);
    Make(true, job, 3);
    controller->NextMotion();
    EXPECT_EQ(controller->GetStepMode(), simulation::kStepMotionAndBlock);
    ASSERT_TRUE(controller->Start());
    EXPECT_EQ(controller->GetCurrentCommand(), simulation::kCmdStartSimulation);
    EXPECT_EQ(StepToTheEnd(), 3 + 3 + 1);
    ASSERT_TRUE(controller->StopAndJoin());
    EXPECT_EQ(sink.endedCommands, std::vector<int>{0});
    EXPECT_EQ(sink.menus, (std::vector<int>{0, 1}));
    EXPECT_EQ(controller->GetCurrentCommand(), -1);
    std::vector<simulation::SimulatedMotion> motions;
    EXPECT_EQ(controller->CopyMotions(0, motions), 8u);

    // With the flag clear Next motion gives 0.
    SimulationController plain(sink, false);
    plain.NextMotion();
    EXPECT_EQ(plain.GetStepMode(), simulation::kStepMotion);
}

TEST_F(SimulationControllerTest, StepModeOneWaitsOncePerChangeOfTool)
{
    Job job({1, 1, 2, 2, 1}, 2);
    Make(false, job, simulation::kStepTool);
    ASSERT_TRUE(controller->Start());
    EXPECT_EQ(StepToTheEnd(), 2);
}

TEST_F(SimulationControllerTest, StopWhileWaitingEndsTheRun)
{
    Job job({1}, 5);
    Make(false, job, 3);
    controller->NextMotion();
    ASSERT_TRUE(controller->Start());
    ASSERT_TRUE(sink.WaitForPrompt(1));
    controller->Stop();
    EXPECT_EQ(controller->GetCurrentCommand(), -1);
    ASSERT_TRUE(sink.WaitForEnd());
    ASSERT_TRUE(controller->StopAndJoin());
    EXPECT_EQ(sink.Prompts(), 1);
    EXPECT_EQ(sink.endedCommands, std::vector<int>{0});
    EXPECT_EQ(sink.menus.back(), 1);
    EXPECT_EQ(sink.commandAtEnd, -1);
    EXPECT_FALSE(controller->Running());
}

TEST_F(SimulationControllerTest, AWorkingModeTabMidRunStopsItAndTheViewGetsItsCommand)
{
    for (const auto& [tab, command] : std::vector<std::pair<int, int>>{{0, 20279}, {1, 20280}}) {
        Job job({1}, 5);
        sink.endedCommands.clear();
        Make(false, job, 3);
        controller->NextMotion();
        const int promptsBefore = sink.Prompts();
        ASSERT_TRUE(controller->Start());
        ASSERT_TRUE(sink.WaitForPrompt(promptsBefore + 1));
        controller->WorkingModeTabClicked(tab);
        ASSERT_TRUE(sink.WaitForEnd());
        ASSERT_TRUE(controller->StopAndJoin());
        EXPECT_EQ(sink.endedCommands, std::vector<int>{command});
        controller.reset();
    }
}

TEST_F(SimulationControllerTest, StepModeZeroStopsAfterEachMotionAndAtTheReturnToTheToolChange)
{
    // Each click comes as the prompt appears, often before the worker has
    // begun to wait: the gate keeps it, so none is lost.
    Job job({1}, 3);
    Make(false, job, 0);
    ASSERT_TRUE(controller->Start());
    EXPECT_EQ(StepToTheEnd(), 3 + 1);
}

TEST_F(SimulationControllerTest, AHiddenViewThatNeverPaintsDoesNotHoldTheRunForever)
{
    Job job({1}, 3);
    Make(false, job, 3);
    simulation::SimulationSettings settings = controller->GetSettings();
    settings.lineDelay = 1;  // paced: every motion waits for the paint
    controller->ApplySettings(settings);
    sink.paints = false;
    ASSERT_TRUE(controller->Start());
    EXPECT_TRUE(sink.WaitForEnd());
}

TEST_F(SimulationControllerTest, WithoutAPauseTheViewIsAskedToRepaintAtMostSixtyTimesASecond)
{
    Job job({1}, 3000);
    Make(false, job, 3);
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(controller->Start());
    ASSERT_TRUE(sink.WaitForEnd());
    ASSERT_TRUE(controller->StopAndJoin());
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    const long intervals = static_cast<long>(elapsed / 16ms) + 1;
    std::vector<simulation::SimulatedMotion> motions;
    EXPECT_EQ(controller->CopyMotions(0, motions), 3000u);
    // A few repaints more than the intervals: the tool changes and the end.
    EXPECT_LE(sink.repaints, intervals + 4);
}

TEST_F(SimulationControllerTest, ViewPlanes)
{
    Job job({1}, 3);
    Make(false, job, 3);
    controller->ComputeToolpathExtents();
    const rxyzcoord_record max = controller->ExtentMax();
    controller->ChooseViewPlane(3);
    ASSERT_EQ(sink.planes, std::vector<int>{3});
    EXPECT_DOUBLE_EQ(sink.box.min.y, -max.y);
    EXPECT_DOUBLE_EQ(sink.box.max.y, max.y);

    controller->ChooseViewPlane(6);
    EXPECT_EQ(sink.boxes, std::vector<int>{50221});
    EXPECT_EQ(controller->GetViewPlane(), 3);

    for (int plane = 0; plane <= 5; ++plane)
        EXPECT_EQ(controller->IsViewPlaneAvailable(plane), plane == 3) << plane;
}

TEST_F(SimulationControllerTest, ExtentsOfAnEmptyJobAreTheWorldWindow)
{
    Job job({}, 0);
    Make(false, job, 3);
    controller->ComputeToolpathExtents();
    EXPECT_DOUBLE_EQ(controller->ExtentMin().x, 99999.999);
    EXPECT_DOUBLE_EQ(controller->ExtentMax().z, -99999.999);
    controller->PrepareSimulationView({-10.0, -5.0, 3.0}, {10.0, 5.0, 3.0});
    EXPECT_DOUBLE_EQ(controller->ExtentMin().x, -10.0);
    EXPECT_DOUBLE_EQ(controller->ExtentMin().z, 0.0);
    EXPECT_DOUBLE_EQ(controller->ExtentMax().y, 5.0);
}

TEST_F(SimulationControllerTest, StopEscTabChangeAndClosingAtRandomMoments)
{
    std::mt19937 random(20261213);
    for (int round = 0; round < 60; ++round) {
        Job job({1, 2, 1}, 40);
        RecordingSink localSink;
        auto local = std::make_unique<SimulationController>(localSink, round % 2 == 0);
        localSink.controller = local.get();
        localSink.paints = random() % 4 != 0;
        local->SetJob(job.Value());
        simulation::SimulationSettings settings = local->GetSettings();
        settings.stepMode = static_cast<int>(random() % 5);
        settings.solidMode = static_cast<int>(random() % 2);
        settings.lineDelay = static_cast<int>(random() % 2);
        local->ApplySettings(settings);
        local->SetStockSection({{0, 0}, {0, 50}, {-200, 50}, {-200, 0}});
        ASSERT_TRUE(local->Start());
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        switch (random() % 6) {
        case 0: local->Stop(); break;
        case 1: local->Escape(); break;
        case 2: local->WorkingModeTabClicked(static_cast<int>(random() % 2)); break;
        case 3: local->Continue(); local->NextOperation(); local->Stop(); break;
        case 4: local->End(); local->Stop(); break;
        default: break;  // closing alone
        }
        if (random() % 2 == 0) {
            EXPECT_TRUE(local->StopAndJoin(5000ms));
        }
        local.reset();  // closing the view joins the worker
        EXPECT_LE(localSink.endedCommands.size(), 1u);
    }
}

TEST(RapidCollision, ARapidMeetsAnObjectWhereItsTopOrItsSidesAre)
{
    simulation::CollisionOutline box;
    box.outline = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    box.bottom = 0.0;
    box.top = 5.0;
    struct Case {
        rxyzcoord_record from, to;
        bool meets;
        const char* what;
    };
    const std::vector<Case> cases{
        {{20, 20, 3}, {5, 5, 3}, true, "ends inside within the heights"},
        {{20, 20, 8}, {5, 5, 8}, false, "ends inside above the top"},
        {{-5, 5, 10}, {5, 5, 0}, true, "crosses the top inside"},
        {{-10, 5, 10}, {-1, 5, 0}, false, "crosses the top outside, ends beside below it"},
        {{-5, 5, 2}, {15, 5, 2}, true, "passes through the sides"},
        {{5, -5, 2}, {5, 15, 2}, true, "passes through along y"},
        {{-5, 5, 7}, {15, 5, 7}, false, "passes above"},
        {{-5, -5, 2}, {-5, 15, 2}, false, "passes beside"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(simulation::RapidMeetsObject(c.from, c.to, box, 1e-5), c.meets) << c.what;
}

TEST_F(SimulationControllerTest, TheBlankCheckReportsARapidIntoTheBlankOnlyWhenOn)
{
    for (int check : {1, 0}) {
        Job job({1}, 0);
        auto& op = static_cast<CMachiningData&>(*job.list.GetSequence().front());
        op.AddRapidMotion(-5.0, 5.0, 0.0, 0);
        simulation::SimulationJob value = job.Value();
        simulation::CollisionOutline blank;
        blank.outline = {{-10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {-10, 10, 0}};
        blank.bottom = -1.0;
        blank.top = 1.0;
        value.blank.push_back(blank);
        RecordingSink local;
        SimulationController run(local, false);
        local.controller = &run;
        run.SetJob(value);
        simulation::SimulationSettings settings = run.GetSettings();
        settings.stepMode = 3;
        settings.solidMode = 0;
        settings.checkBlankCollision = check;
        run.ApplySettings(settings);
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(local.WaitForEnd());
        ASSERT_TRUE(run.StopAndJoin());
        EXPECT_EQ(local.messages, check ? std::vector<int>{50219} : std::vector<int>{}) << check;
    }
}

namespace detail_SimulationControllerTest {

using simulation_fixtures::InsertAndHolderTool;
using simulation_fixtures::PlungeOperation;

struct PlungeJob : JobParts {
    explicit PlungeJob(int operations)
    {
        list.AddTool(new InsertAndHolderTool());
        for (int i = 0; i < operations; ++i)
            list.InsertOperation(std::make_unique<PlungeOperation>(), COperationList::APPEND);
    }
};

}  // namespace detail_SimulationControllerTest

TEST(ToolCuttingShape, TheInsertIsTheLeadingClosedChainAndTheHolderTheRest)
{
    InsertAndHolderTool tool;
    tool.BuildOutline();
    const simulation::ToolCuttingShape shape = simulation::CuttingShapeOfTool(tool, 36);
    ASSERT_EQ(shape.insert.size(), 4u);
    EXPECT_EQ(shape.insert[0].z, -1.0);
    EXPECT_EQ(shape.insert[2].r, 2.0);
    ASSERT_EQ(shape.holder.size(), 5u);
    EXPECT_EQ(shape.holder[2].z, 4.0);
    EXPECT_EQ(shape.holder[2].r, 10.0);

    // An outline that never closes is all insert.
    CToolData open;
    open.GetOutline().AddLine({0, 0, 0}, {1, 0, 0});
    open.GetOutline().AddLine({1, 0, 0}, {1, 1, 0});
    const simulation::ToolCuttingShape single = simulation::CuttingShapeOfTool(open, 36);
    EXPECT_EQ(single.insert.size(), 3u);
    EXPECT_TRUE(single.holder.empty());
}

// A drill cuts the section of its point and body, whatever the lengths its
// outline is drawn with (a Ø8 drill edited from the library's with no length
// from the holder, or no flute length): pecking 12 times into a Ø104 bar it
// cuts its Ø8 hole and nothing beside it, and its rapids back in the hole
// it has just drilled meet no stock. The flange's scenario holds the same
// for the centre drill and the countersink.
TEST(ToolCuttingShape, ADrillPecksItsHoleWithoutMeetingTheStockInIt)
{
    for (const auto& [holderLength, fluteLength] : {std::pair{0.0, 60.0}, std::pair{30.0, 0.0}, std::pair{90.0, 60.0}}) {
        SCOPED_TRACE(holderLength);
        CToolDrill tool;
        tool.dDiameter = 8.0;
        tool.dNoseAngle = 118.0;
        tool.dFluteLength = fluteLength;
        tool.dLengthFromHolderFace = holderLength;
        ASSERT_EQ(tool.BuildOutline(), TOOL_BUILD_OK);
        const simulation::ToolCuttingShape shape = simulation::CuttingShapeOfTool(tool, 36);
        simulation::SolidCutter stock;
        stock.SetStock(simulation::BarSection(104.0, 60.0));
        stock.SetTool(shape.insert, shape.holder);
        stock.SetPosition(3.0, 0.0);
        long motion = 0;
        int collisions = 0;
        for (double level = -2.0; level > -37.0; level -= 3.0) {
            collisions += stock.MoveLinear(level, 0.0, false, motion++) ? 1 : 0;
            collisions += stock.MoveLinear(level + 0.5, 0.0, true, motion++) ? 1 : 0;
        }
        collisions += stock.MoveLinear(3.0, 0.0, true, motion++) ? 1 : 0;
        EXPECT_EQ(collisions, 0);
        EXPECT_FALSE(stock.Contains(-20.0, 3.9)) << "the hole";
        EXPECT_TRUE(stock.Contains(-20.0, 4.1)) << "beside the hole";
        EXPECT_TRUE(stock.Contains(-40.0, 1.0)) << "below its point";
    }
}

// A bore (the library's Ø25 edited to Ø24) bores a Ø20 drilled hole 20
// deep to its own diameter: its outline is a picture of bar and insert
// reaching out to three quarters of the diameter, and cut by that the bore
// came out Ø36. Its rapids back out of its own bore meet nothing.
TEST(ToolCuttingShape, ABoreCutsItsOwnDiameter)
{
    CToolBore tool;
    tool.dDiameter = 24.0;
    tool.dLength = 100.0;
    tool.dLengthFromHolderFace = 55.0;
    ASSERT_EQ(tool.BuildOutline(), TOOL_BUILD_OK);
    const simulation::ToolCuttingShape shape = simulation::CuttingShapeOfTool(tool, 36);
    simulation::SolidCutter stock;
    // A Ø60 bar with a Ø20 hole drilled 30 deep from its face.
    stock.SetStock({{0.0, 10.0}, {0.0, 30.0}, {-60.0, 30.0}, {-60.0, 0.0}, {-30.0, 0.0}, {-30.0, 10.0}});
    stock.SetTool(shape.insert, shape.holder);
    stock.SetPosition(3.0, 0.0);
    int collisions = 0;
    collisions += stock.MoveLinear(-20.0, 0.0, false, 0) ? 1 : 0;
    collisions += stock.MoveLinear(3.0, 0.0, true, 1) ? 1 : 0;
    EXPECT_EQ(collisions, 0);
    EXPECT_FALSE(stock.Contains(-10.0, 11.9)) << "the bore";
    EXPECT_TRUE(stock.Contains(-10.0, 12.1)) << "beside the bore";
    EXPECT_TRUE(stock.Contains(-10.0, 17.0)) << "well beside the bore";
    EXPECT_TRUE(stock.Contains(-25.0, 11.0)) << "below its depth";
}

TEST(LeadingStock, TheRunStartsFromWhatTheItemsBeforeTheFirstSelectedOneLeave)
{
    const double bar = 50.0 * 200.0;
    for (int firstActive : {0, 1}) {
        PlungeJob job(2);
        if (firstActive == 1)
            job.list.GetSequence().front()->SetActive(0);
        simulation::SimulationViewSink sink;
        SimulationController controller(sink, true);
        controller.SetJob(job.Value());
        controller.SetStockSection(simulation::BarSection(100.0, 200.0));
        if (firstActive == 0) {
            EXPECT_FALSE(controller.HasLeadingStock());
            EXPECT_NEAR(controller.Stock().Area(), bar, 1e-6) << "the blank itself";
        } else {
            EXPECT_TRUE(controller.HasLeadingStock());
            // The 2 wide insert went 10 into the stock; the wider holder
            // behind it cut nothing.
            EXPECT_NEAR(controller.Stock().Area(), bar - 20.0, 1e-6);
            EXPECT_TRUE(controller.Collisions().empty()) << "the leading items report nothing";
        }
    }
}

TEST(LeadingStock, TheHolderMeetingTheStockIsACollisionOfTheRun)
{
    PlungeJob job(1);
    RecordingSink sink;
    SimulationController controller(sink, true);
    sink.controller = &controller;
    controller.SetJob(job.Value());
    simulation::SimulationSettings settings = controller.GetSettings();
    settings.stepMode = 3;
    settings.solidMode = 1;
    controller.ApplySettings(settings);
    controller.SetStockSection(simulation::BarSection(100.0, 200.0));
    ASSERT_TRUE(controller.Start());
    ASSERT_TRUE(sink.WaitForEnd());
    ASSERT_TRUE(controller.StopAndJoin());
    const std::vector<simulation::SolidCollision> collisions = controller.Collisions();
    ASSERT_FALSE(collisions.empty());
    EXPECT_TRUE(collisions.front().holder);
    EXPECT_NEAR(controller.Stock().Area(), 50.0 * 200.0 - 20.0, 1e-6);
}

namespace detail_SimulationControllerTest {

// A parting cut as the parting toolpath makes it for a part face at Z -50:
// the blade's reference corner runs at -53 when it is the left one (the
// blade is 3 wide), at -50 when it is the right one; down from r 60 to r 20
// and back out.
class PartingPlunge : public CMachiningData {
public:
    explicit PartingPlunge(double z)
    {
        AssignToolNumber(1);
        AddRapidMotion(z, 60.0, 0.0, 0);
        AddLinearMotion(z, 20.0, 0.0, 0);
        AddRapidMotion(z, 60.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

}  // namespace detail_SimulationControllerTest

// The NC program moves a grooving blade's reference corner (the tool's
// "Reference edge"); the simulation cuts with the blade where that corner
// puts it: the kerf of a parting lies beside the part's face, whichever
// corner the blade names and whichever its hand, and the part stays whole.
TEST(ToolCuttingShape, AGroovingBladeCutsFromItsReferenceCorner)
{
    for (int hand : {0, 1})
        for (int corner : {0, 1}) {
            SCOPED_TRACE("hand " + std::to_string(hand) + ", reference corner " + std::to_string(corner));
            JobParts job;
            auto* blade = new CToolExtGroove();
            blade->dToolTipWidth = 3.0;
            blade->dToolNoseRadius = 0.2;
            blade->dShankWidth = 16.0;
            blade->dShankLength = 80.0;
            blade->dEffectiveCutLength = 45.0;
            blade->iToolHand = hand;
            blade->nReferenceCorner = corner;
            blade->nTurretPosition = 1;
            job.list.AddTool(blade);
            job.list.InsertOperation(
                std::make_unique<detail_SimulationControllerTest::PartingPlunge>(corner == 0 ? -53.0 : -50.0),
                COperationList::APPEND);
            RecordingSink sink;
            SimulationController controller(sink, true);
            sink.controller = &controller;
            controller.SetJob(job.Value());
            simulation::SimulationSettings settings = controller.GetSettings();
            settings.stepMode = 3;
            settings.solidMode = 1;
            controller.ApplySettings(settings);
            controller.SetStockSection(simulation::BarSection(100.0, 200.0));
            ASSERT_TRUE(controller.Start());
            ASSERT_TRUE(sink.WaitForEnd());
            ASSERT_TRUE(controller.StopAndJoin());
            const auto& stock = controller.Stock();
            EXPECT_TRUE(stock.Contains(-49.9, 30.0)) << "the part's face was cut";
            EXPECT_TRUE(stock.Contains(-47.0, 30.0)) << "the part was cut";
            EXPECT_FALSE(stock.Contains(-51.5, 30.0)) << "no kerf beside the part's face";
            EXPECT_TRUE(stock.Contains(-53.1, 30.0)) << "the bar behind the kerf was cut";
        }
}

namespace detail_SimulationControllerTest {

// A turning pass as the NC program runs it with nose radius compensation:
// the point it moves is the insert's imaginary tip, along the finished
// diameter r 15 from in front of the face to z -40.
class TurningPass : public CMachiningData {
public:
    TurningPass()
    {
        AssignToolNumber(1);
        AddRapidMotion(2.0, 30.0, 0.0, 0);
        AddLinearMotion(2.0, 15.0, 0.0, 0);
        AddLinearMotion(-40.0, 15.0, 0.0, 0);
        AddRapidMotion(-40.0, 30.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

}  // namespace detail_SimulationControllerTest

// A turning insert cuts from its reference point (the imaginary tip the NC
// program moves), with its nose arc the way the outline turns it: the
// turned diameter is the one the toolpath names, not 0.27 over it for an
// 80-degree R0.8 insert, nor 1.1 over it for a 35-degree R0.4 insert on a
// neutral holder, whose chained nose arc runs clockwise.
TEST(ToolCuttingShape, ATurningInsertCutsTheDiameterItsToolpathNames)
{
    struct Insert {
        const char* what;
        int hand, shape;
        double noseAngle, approachAngle, noseRadius;
    } inserts[] = {{"80-degree rhombic, style L", 0, 0, 80.0, 95.0, 0.8},
                   {"35-degree rhombic, neutral holder", 2, 5, 35.0, 0.0, 0.4}};
    for (const Insert& insert : inserts) {
        SCOPED_TRACE(insert.what);
        JobParts job;
        auto* tool = new CToolExtZeza();
        tool->dToolNoseRadius = insert.noseRadius;
        tool->dToolNoseAngle = insert.noseAngle;
        tool->dCuttingLength = 12.0;
        tool->dCuttingAngle = insert.approachAngle;
        tool->dHolderWidth = 20.0;
        tool->dHolderLength = 80.0;
        tool->iToolHand = insert.hand;
        tool->strISOHolderStyle = "L";
        tool->nInsertShape = insert.shape;
        tool->nTurretPosition = 1;
        job.list.AddTool(tool);
        job.list.InsertOperation(std::make_unique<detail_SimulationControllerTest::TurningPass>(),
                                 COperationList::APPEND);
        RecordingSink sink;
        SimulationController controller(sink, true);
        sink.controller = &controller;
        controller.SetJob(job.Value());
        simulation::SimulationSettings settings = controller.GetSettings();
        settings.stepMode = 3;
        settings.solidMode = 1;
        controller.ApplySettings(settings);
        controller.SetStockSection(simulation::BarSection(46.0, 100.0));
        ASSERT_TRUE(controller.Start());
        ASSERT_TRUE(sink.WaitForEnd());
        ASSERT_TRUE(controller.StopAndJoin());
        const auto& stock = controller.Stock();
        for (double z : {-5.0, -20.0, -35.0}) {
            EXPECT_TRUE(stock.Contains(z, 14.98)) << "cut below the diameter at Z" << z;
            EXPECT_FALSE(stock.Contains(z, 15.02)) << "stock left on the diameter at Z" << z;
        }
    }
}

namespace detail_SimulationControllerTest {

// A hole drilled along the axis, 20 deep into the bar.
class AxisHole : public CMachiningData {
public:
    AxisHole()
    {
        AssignToolNumber(1);
        AddRapidMotion(5.0, 0.0, 0.0, 0);
        AddLinearMotion(-20.0, 0.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

// The next tool's first rapid, to the bar's diameter in front of the face.
class ToTheDiameter : public CMachiningData {
public:
    ToTheDiameter()
    {
        AssignToolNumber(2);
        AddRapidMotion(5.0, 60.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

}  // namespace detail_SimulationControllerTest

// A tool without a way of its own to the tool change (a hole tool) goes to
// the tool change position before the next tool, as the NC program takes
// it: the next tool no longer comes straight from the bottom of the hole
// through the bar, and nothing collides with the blank.
TEST(ToolChange, TheNextToolComesFromTheToolChangePosition)
{
    JobParts job;
    job.list.AddTool(new CToolData());
    job.list.AddTool(new simulation_fixtures::InsertAndHolderTool());
    job.list.InsertOperation(std::make_unique<detail_SimulationControllerTest::AxisHole>(), COperationList::APPEND);
    job.list.InsertOperation(std::make_unique<detail_SimulationControllerTest::ToTheDiameter>(),
                             COperationList::APPEND);
    RecordingSink sink;
    SimulationController controller(sink, true);
    sink.controller = &controller;
    controller.SetJob(job.Value());
    simulation::SimulationSettings settings = controller.GetSettings();
    settings.stepMode = 3;
    settings.solidMode = 1;
    settings.checkBlankCollision = 1;
    controller.ApplySettings(settings);
    controller.SetStockSection(simulation::BarSection(100.0, 200.0));
    ASSERT_TRUE(controller.Start());
    ASSERT_TRUE(sink.WaitForEnd());
    ASSERT_TRUE(controller.StopAndJoin());
    EXPECT_TRUE(controller.Collisions().empty());
    EXPECT_TRUE(sink.messages.empty());
    std::vector<simulation::SimulatedMotion> motions;
    controller.CopyMotions(0, motions);
    const auto hole = std::find_if(motions.begin(), motions.end(), [](const simulation::SimulatedMotion& m) {
        return m.to.x == -20.0 && m.to.y == 0.0;
    });
    ASSERT_NE(hole, motions.end());
    ASSERT_NE(hole + 1, motions.end());
    EXPECT_EQ((hole + 1)->to.x, 10.0) << "from the hole to the tool change position";
    EXPECT_EQ((hole + 1)->to.y, 100.0);
}

TEST(ToolCuttingShape, AnExternalTurningToolKeepsItsHolderApartFromItsInsert)
{
    CToolExtZeza tool;
    tool.dToolNoseRadius = 0.8;
    tool.dToolNoseAngle = 80;
    tool.dCuttingLength = 12;
    tool.dCuttingAngle = 95;
    tool.dHolderWidth = 25;
    tool.dHolderLength = 150;
    tool.dRotationAngle = 90;
    tool.iToolHand = 2;
    tool.strISOHolderStyle = "L";
    tool.nInsertShape = 0;
    ASSERT_EQ(tool.BuildOutline(), TOOL_BUILD_OK);
    const simulation::ToolCuttingShape shape = simulation::CuttingShapeOfTool(tool, 36);
    ASSERT_GE(shape.insert.size(), 4u);
    ASSERT_GE(shape.holder.size(), 3u);
    auto span = [](const simulation::SectionPolygon& p) {
        double zmin = 1e9, zmax = -1e9, rmin = 1e9, rmax = -1e9;
        for (const auto& q : p) {
            zmin = std::min(zmin, q.z);
            zmax = std::max(zmax, q.z);
            rmin = std::min(rmin, q.r);
            rmax = std::max(rmax, q.r);
        }
        return std::max(zmax - zmin, rmax - rmin);
    };
    EXPECT_LE(span(shape.insert), 20.0) << "the insert: about its cutting edge length";
    EXPECT_GE(span(shape.holder), 100.0) << "the holder: about its length";
}

namespace detail_SimulationControllerTest {

// A drill's way on the bar: in along a line and straight back out, then a
// rapid into the stock beside it.
class BackOutOperation : public CMachiningData {
public:
    BackOutOperation()
    {
        AssignToolNumber(1);
        AddRapidMotion(-50.0, 60.0, 0.0, 0);
        AddLinearMotion(-50.0, 49.0, 0.0, 0);
        AddRapidMotion(-50.0, 60.0, 0.0, 0);
        AddRapidMotion(-80.0, 49.5, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

}  // namespace detail_SimulationControllerTest

TEST(LineModeStock, ARapidOutOfWhatTheToolCutIsNoCollisionOneIntoTheStockIsWhenAsked)
{
    using detail_SimulationControllerTest::BackOutOperation;
    for (int check : {1, 0}) {
        JobParts job;
        job.list.AddTool(new simulation_fixtures::InsertAndHolderTool());
        job.list.InsertOperation(std::make_unique<BackOutOperation>(), COperationList::APPEND);
        RecordingSink sink;
        SimulationController controller(sink, true);
        sink.controller = &controller;
        simulation::SimulationJob value = job.Value();
        // The blank as an outline too: the stock, not it, decides.
        simulation::CollisionOutline blank;
        blank.outline = {{0, 0, 0}, {0, 50, 0}, {-200, 50, 0}, {-200, 0, 0}};
        blank.bottom = -1.0;
        blank.top = 1.0;
        value.blank.push_back(blank);
        controller.SetJob(value);
        simulation::SimulationSettings settings = controller.GetSettings();
        settings.stepMode = 3;
        settings.solidMode = 0;
        settings.checkBlankCollision = check;
        controller.ApplySettings(settings);
        controller.SetStockSection(simulation::BarSection(100.0, 200.0));
        ASSERT_TRUE(controller.Start());
        ASSERT_TRUE(sink.WaitForEnd());
        ASSERT_TRUE(controller.StopAndJoin());
        EXPECT_EQ(sink.messages, check ? std::vector<int>{50219} : std::vector<int>{}) << check;
        // The motion that met the stock is the last rapid.
        const std::vector<simulation::SolidCollision> collisions = controller.Collisions();
        ASSERT_EQ(collisions.size(), 1u);
        EXPECT_EQ(collisions.front().motionIndex, 3);
    }
}

// A rapid in solid mode shows the tool at the window points a line-stepping
// routine visits whose x + y is a multiple of 5, the end excluded (the
// caller draws it there), and only inside the window: a motion zoomed far
// beyond it is not walked pixel by pixel.
TEST(RapidToolSteps, EveryFifthPixelInsideTheWindow)
{
    // Window x = world x, window y = 100 - world y; 200 by 200 pixels.
    simulation::WindowMapping map;
    map.ax = 1.0;
    map.by = -1.0;
    map.cy = 100.0;
    map.width = 200;
    map.height = 200;
    map.valid = true;
    struct Case {
        rxyzcoord_record from, to;
        std::vector<double> steps;
        const char* what;
    };
    const Case cases[] = {
        {{0, 50, 0}, {20, 50, 0}, {0.0, 0.25, 0.5, 0.75}, "along x: x + 50 at 0, 5, 10, 15"},
        {{20, 50, 0}, {0, 50, 0}, {0.0, 0.25, 0.5, 0.75}, "backwards: 20, 15, 10, 5"},
        {{0, 100, 0}, {10, 90, 0}, {0.0, 0.5}, "diagonal: x + y = 2i"},
        {{3, 50, 0}, {3, 58, 0}, {0.375}, "along y: x + y = 53 - i"},
        {{5, 50, 0}, {5, 50, 0}, {}, "no length"},
        {{-50, -150, 0}, {-10, -150, 0}, {}, "outside the window"},
    };
    for (const Case& c : cases) {
        const std::vector<double> steps = simulation::RapidToolSteps(map, c.from, c.to);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.what;
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], c.steps[i], 1e-12) << c.what;
    }
    // A rapid from a million pixels left of the window: only its 100 pixels
    // inside are stepped (x + 50 at 0, 5, ... 95).
    const std::vector<double> far = simulation::RapidToolSteps(map, {-1e6, 50, 0}, {100, 50, 0});
    ASSERT_EQ(far.size(), 20u);
    EXPECT_NEAR(far.front() * (1e6 + 100) - 1e6, 0.0, 1e-6);
    EXPECT_NEAR(far.back() * (1e6 + 100) - 1e6, 95.0, 1e-6);
    map.valid = false;
    EXPECT_TRUE(simulation::RapidToolSteps(map, {0, 50, 0}, {20, 50, 0}).empty()) << "no view drawn yet";
}
