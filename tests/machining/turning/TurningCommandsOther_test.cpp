// The threading, grooving and parting commands: their picks, refusals and
// the operations they make; the groove classification by travel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ContourTurningFixture.h"
#include "TurningChainFixture.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/TurningCommands.h"
#include "machining/turning/TurningDialogsByClass.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"

namespace detail_turningCommandsOtherTest {

using turning_test::Drawing;

// Answers the tool sheet without a window. A new tool is whatever the test's make function builds;
// a modify request hands back the copy it was given with its values unchanged, so a test can tell
// the tool step ran by the count and by the new object alone.
class Sheet : public CToolSheetRunner {
public:
    // Must be set before a command asks for a new tool: calling an empty std::function throws
    // std::bad_function_call.
    std::function<std::unique_ptr<CToolData>()> make;
    std::unique_ptr<CToolData> RunNewTool(const std::string&, int, int) override { return make(); }
    std::unique_ptr<CToolData> RunModifyTool(const std::string&, std::unique_ptr<CToolData> copy,
                                             int) override
    {
        ++modifyRuns;
        return copy;
    }
    int modifyRuns = 0;
};

// Accepts each dialog by returning 1. Only the thread, groove and parting dialogs count in opened,
// so the tests can tell a redefinition that shows its dialog from one that goes straight to the
// commit.
class FakeDialogs : public turning_test::TurningDialogsByClass {
public:
    int EditContourZezaDialog(CMachContourZeza&, CToolData&, const TurningDialogArgs&) override
    {
        return 1;
    }
    int EditPlainZezaDialog(CMachPlainZeza&, CToolData&, const TurningDialogArgs&) override
    {
        return 1;
    }
    int EditMultipassDialog(CMachMultipass&, CToolData&, const TurningDialogArgs&) override
    {
        return 1;
    }
    int EditThreadDialog(CMachThread& op, CToolData&, const TurningDialogArgs&) override
    {
        ++opened;
        // ThreadTool sets nothing but the angle, so the thread's sizes come from here, as if the
        // user had typed them.
        op.dThreadPitch = 1.5;
        op.dThreadDepth = 0.92;
        op.nNumberOfStarts = 1;
        op.nCuttingPasses = 5;
        return 1;
    }
    int EditGrooveDialog(CMachGroove&, CToolData&, const TurningDialogArgs&) override
    {
        ++opened;
        return 1;
    }
    int EditPartingDialog(CMachParting& op, CToolData&, const TurningDialogArgs&) override
    {
        ++opened;
        // Read before the dialog changes anything, so it holds the radius the command itself
        // worked out.
        startRadius = op.dStartRadius;
        return 1;
    }
    int opened = 0;
    double startRadius = 0.0;
};

// Plays the view for the commands: it owns the drawing, the operations and the fakes, and records
// prompts, messages and markers so that a test can check them after each pick.
class Host : public CTurningCommandHost {
public:
    // In these points x is the Z axis and y the radius. The blank has radius 25 and runs from Z 2
    // to Z -100; the part starts on the axis at (0,0) and goes on through the given steps.
    explicit Host(std::vector<turning_test::Step> part)
        : drawing({2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, {0, 0, 0}, part)
    {
        // The tolerance is set through a free function and not held by the host, so a test that
        // makes no Host has to set it itself.
        SetGeometryTolerance(0.001);
    }
    CEntityList& Drawing() override { return drawing.list; }
    COperationList& Operations() override { return operations; }
    CWorkSetUp& WorkSetUp() override { return setUp; }
    CTavDefaultsList& Defaults() override { return defaults; }
    int InchUnits() const override { return 0; }
    // Lets a pick miss the geometry slightly: the groove tests pick at radius 20.1 and 19.9 for
    // corners at radius 20, which is 0.1 off.
    double PickAperture() const override { return 0.5; }
    // 1 reports that both shapes are there, so Start goes on to the tool and the picks.
    int CheckPartAndBlank() override { return 1; }
    CToolSheetRunner& ToolSheet() override { return sheet; }
    CTurningDialogs& Dialogs() override { return dialogs; }
    void SetPrompt(unsigned id) override { prompts.push_back(id); }
    void AskCoordinate(char axis) override { asked.push_back(axis); }
    void SetInputMode(int) override {}
    void MarkPoint(const rxyzcoord_record&) override { ++marks; }
    // Drops the whole count instead of one marker, so marks shows how many were set since the last
    // clearing.
    void UnmarkPoints() override { marks = 0; }
    void ShowMessageId(unsigned id) override { messages.push_back(id); }
    void Done() override { ++done; }
    void Redraw() override {}

    // The type needs its namespace here, because inside this class the plain name Drawing means
    // the member function.
    turning_test::Drawing drawing;
    COperationList operations;
    CWorkSetUp setUp = turning_test::MakeSetUp();
    CTavDefaultsList defaults;
    Sheet sheet;
    FakeDialogs dialogs;
    std::vector<unsigned> prompts;
    std::vector<char> asked;
    std::vector<unsigned> messages;
    int done = 0;
    int marks = 0;
};

// Acts as the view's dispatcher: the counter goes up before the handler runs, so from 0 the first
// pick arrives as step 1 and the next as step 2. A refusal that puts m_nStep back to 0 makes the
// following pick a first pick again.
void Pick(CTurningCommands& commands, double x, double y)
{
    ++commands.m_nStep;
    commands.OnStep({x, y, 0.0}, 2);
}

std::unique_ptr<CToolData> ThreadTool()
{
    auto tool = std::make_unique<CToolExtThread>();
    tool->dThreadAngle = 60.0;
    return tool;
}

// Serves the parting tests as well as the groove tests; the width is what the groove command
// compares with the picked groove.
std::unique_ptr<CToolData> GrooveTool(double width)
{
    auto tool = std::make_unique<CToolExtGroove>();
    tool->dToolTipWidth = width;
    tool->nReferenceCorner = 1;
    return tool;
}

// The same line is picked in both directions of the chain. Only the one running from Z 0 to Z -20
// makes an operation; the other is refused and the command waits for a new pick.
TEST(TurningCommandsOther, ThreadLineMustRunTowardsTheChuckForAnExternalTool)
{
    platform::ScopedRecordingMessages shown;
    // The thread line (0,10)-(-20,10) chained right to left, then left to right.
    for (bool leftToRight : {false, true}) {
        std::vector<turning_test::Step> part =
            leftToRight ? std::vector<turning_test::Step>{{-20, 0}, {-20, 10}, {0, 10}, {0, 0}}
                        : std::vector<turning_test::Step>{{0, 10}, {-20, 10}, {-20, 0}};
        Host host(part);
        // The host's part begins at (0,0), which would put an extra line in front of this chain.
        // The members are therefore replaced, so that the contour starts at (-20,0) and its thread
        // line runs from Z -20 to Z 0.
        if (leftToRight) {
            host.drawing.part->RemoveAllMembers();
            host.drawing.part->AppendLineFromPoints({-20, 0, 0}, {-20, 10, 0});
            host.drawing.part->AppendLineFromPoints({-20, 10, 0}, {0, 10, 0});
            host.drawing.part->AppendLineFromPoints({0, 10, 0}, {0, 0, 0});
        }
        host.sheet.make = ThreadTool;
        // The commands call back into the host at each step, so the host is declared first and
        // outlives them.
        CTurningCommands commands(host);
        commands.Start(turningcmd::kThread);
        EXPECT_EQ(host.prompts.back(), 40769u);
        Pick(commands, -10, 10);
        if (leftToRight) {
            ASSERT_EQ(host.messages, std::vector<unsigned>({40770}));
            EXPECT_EQ(commands.m_nStep, 0);
            EXPECT_TRUE(host.operations.GetSequence().empty());
        } else {
            EXPECT_TRUE(host.messages.empty());
            ASSERT_EQ(host.operations.GetSequence().size(), 1u);
            auto* op = dynamic_cast<CMachThread*>(host.operations.GetSequence().front().get());
            ASSERT_NE(op, nullptr);
            // One pick in the middle of the line, at Z -10, gives both ends of the thread, in the
            // direction of the chain.
            EXPECT_DOUBLE_EQ(op->ptFirstPick.x, 0.0);
            EXPECT_DOUBLE_EQ(op->ptSecondPick.x, -20.0);
        }
    }
}

// The groove lies between Z -10 and Z -13, so it is 3 wide. A tool of 3.0 just fits and is
// accepted; one of 4.0 is refused with a message.
TEST(TurningCommandsOther, GrooveNarrowerThanTheToolEndsTheCommand)
{
    platform::ScopedRecordingMessages shown;
    for (double width : {3.0, 4.0}) {
        Host host({{0, 20}, {-10, 20}, {-10, 18}, {-13, 18}, {-13, 20}, {-40, 20}, {-40, 0}});
        host.sheet.make = [width] { return GrooveTool(width); };
        CTurningCommands commands(host);
        commands.Start(turningcmd::kGrooveRadial);
        EXPECT_EQ(host.prompts.back(), 50131u);
        Pick(commands, -10, 20.1);
        EXPECT_EQ(host.prompts.back(), 50129u);
        Pick(commands, -13, 19.9);
        if (width > 3.0) {
            EXPECT_EQ(host.messages, std::vector<unsigned>({40821}));
            EXPECT_TRUE(host.operations.GetSequence().empty());
            // Another pick could not cure a tool that is too wide, so the command ends here,
            // unlike a refused thread line, which goes back to step 0.
            EXPECT_EQ(commands.m_nCommand, -1);
        } else {
            EXPECT_TRUE(host.messages.empty());
            ASSERT_EQ(host.operations.GetSequence().size(), 1u);
            auto* op = dynamic_cast<CMachGroove*>(host.operations.GetSequence().front().get());
            ASSERT_NE(op, nullptr);
            // Type 0 is the external groove, the same value the classification test expects for
            // these four points.
            EXPECT_EQ(op->nGrooveType, 0);
        }
    }
}

// A thread relief picked at its bottom, then at its wall: the stretch
// between the picked ends is no groove, whatever ends the wall has; the
// start marker goes with the refusal and the groove is asked for again.
TEST(TurningCommandsOther, ARefusedGrooveSaysWhyAndTakesItsStartMarkerOff)
{
    platform::ScopedRecordingMessages shown;
    Host host({{0, 9}, {-1, 10}, {-22, 10}, {-22, 8.5}, {-25, 8.5}, {-25, 10}, {-30, 10}, {-30, 15}, {-85, 15},
               {-85, 20}, {-88, 20}, {-88, 0}});
    // The relief is 3 wide, from Z -22 to Z -25, so a tool of 2.0 fits and the refusal can only
    // come from the shape of the picked stretch.
    host.sheet.make = [] { return GrooveTool(2.0); };
    CTurningCommands commands(host);
    commands.Start(turningcmd::kGrooveRadial);
    Pick(commands, -22.8, 8.5);
    ASSERT_EQ(host.prompts.back(), 50129u);
    EXPECT_EQ(host.marks, 1);
    // The bottom ends at (-22,8.5) and (-25,8.5), this wall at (-25,8.5) and (-25,10). No pair of
    // these ends takes in the wall at Z -22, so the stretch lacks one side of a groove.
    Pick(commands, -25, 9.4);
    EXPECT_EQ(host.messages, std::vector<unsigned>({40482}));
    EXPECT_EQ(host.marks, 0) << "the start marker stays";
    EXPECT_EQ(commands.m_nStep, 0);
    EXPECT_EQ(host.prompts.back(), 50131u);
    EXPECT_TRUE(host.operations.GetSequence().empty());
}

// The limit is the blank's back end at Z -100, not the part's at Z -60. A value 0.01 beyond it is
// refused, the end itself is accepted, and the command stays open between the two picks.
TEST(TurningCommandsOther, PartingZMustLieWithinTheBlank)
{
    platform::ScopedRecordingMessages shown;
    Host host({{0, 20}, {-60, 20}, {-60, 0}});
    host.sheet.make = [] { return GrooveTool(3.0); };
    CTurningCommands commands(host);
    commands.Start(turningcmd::kParting);
    EXPECT_EQ(host.prompts.back(), 50144u);
    // The Z of parting is one typed value.
    EXPECT_EQ(host.asked, std::vector<char>{'Z'});
    Pick(commands, -100.01, 10);
    EXPECT_EQ(host.messages, std::vector<unsigned>({40527}));
    EXPECT_TRUE(host.operations.GetSequence().empty());
    Pick(commands, -100.0, 10);
    ASSERT_EQ(host.operations.GetSequence().size(), 1u);
    // The start radius is the blank's 25, not the part's 20 nor the 10 of the pick: only the
    // pick's Z counts.
    EXPECT_DOUBLE_EQ(host.dialogs.startRadius, 25.0);
}

// The type follows from the side the groove opens to: 0 outwards, 1 towards the axis, 2 to the
// right, 3 to the left. For example, a floor at radius 18 under edges at 20 gives 0, while a floor
// at 12 over edges at 10 gives 1. Anything but one complete groove gives -1, and reversing the
// chain does not change the type.
TEST(TurningCommandsOther, GrooveClassificationByTravel)
{
    SetGeometryTolerance(0.001);
    struct Case {
        const char* name;
        turning_test::Points points;
        int kind;
    };
    const Case cases[] = {
        {"external", {{-10, 20, 0}, {-10, 18, 0}, {-13, 18, 0}, {-13, 20, 0}}, 0},
        {"external reversed", {{-13, 20, 0}, {-13, 18, 0}, {-10, 18, 0}, {-10, 20, 0}}, 0},
        {"internal", {{-10, 10, 0}, {-10, 12, 0}, {-13, 12, 0}, {-13, 10, 0}}, 1},
        {"right face", {{0, 10, 0}, {-2, 10, 0}, {-2, 7, 0}, {0, 7, 0}}, 2},
        {"left face", {{-40, 10, 0}, {-38, 10, 0}, {-38, 7, 0}, {-40, 7, 0}}, 3},
        {"step", {{0, 20, 0}, {-10, 20, 0}, {-10, 18, 0}, {-13, 18, 0}}, -1},
        {"two grooves",
         {{-10, 20, 0}, {-10, 18, 0}, {-13, 18, 0}, {-13, 20, 0}, {-15, 20, 0}, {-15, 18, 0},
          {-17, 18, 0}, {-17, 20, 0}},
         -1},
        {"line", {{0, 20, 0}, {-10, 20, 0}}, -1},
    };
    // The contour is a temporary that lives until the whole expression ends, so the reference
    // stays valid during the call.
    for (const Case& c : cases)
        EXPECT_EQ(AnalyseGrooveContour(*turning_test::Chain(c.points)), c.kind) << c.name;
}

// The operation tree's redefinition, as the view dispatches it: step 1 for
// the dialog on the stored geometry (mode 2), step 0 for a new pick without
// the dialog (mode 1) or for the tool (mode 3). The sequence keeps the one
// operation, changed in place.
void Redefine(CTurningCommands& commands, CMachiningData& op, int mode)
{
    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper only, not
    // the calling test.
    ASSERT_TRUE(commands.StartModify(op, op.GetId(), mode));
    // Pick adds one before it calls the handler, so 0 arrives as step 1 and -1 as step 0.
    commands.m_nStep = mode == 2 ? 0 : -1;
    // The point is far from any geometry: were it taken as a real pick, the stored points the
    // tests check afterwards would be lost.
    Pick(commands, -999999.999, -999999.999);
}

TEST(TurningCommandsOther, TheTreeRedefinesAPartingInPlace)
{
    platform::ScopedRecordingMessages shown;
    Host host({{0, 20}, {-60, 20}, {-60, 0}});
    host.sheet.make = [] { return GrooveTool(3.0); };
    CTurningCommands commands(host);
    commands.Start(turningcmd::kParting);
    Pick(commands, -50.0, 10);
    ASSERT_EQ(host.operations.GetSequence().size(), 1u);
    auto* op = dynamic_cast<CMachParting*>(host.operations.GetSequence().front().get());
    ASSERT_NE(op, nullptr);
    const int donesAfterNew = host.done;

    Redefine(commands, *op, 2);
    // One opening from the creation and one from this redefinition; the count stays at 2 through
    // modes 1 and 3, which show no dialog.
    EXPECT_EQ(host.dialogs.opened, 2);
    EXPECT_DOUBLE_EQ(op->ptPartingPoint.x, -50.0);
    EXPECT_EQ(commands.m_nCommand, -1);
    EXPECT_GT(host.done, donesAfterNew);

    Redefine(commands, *op, 1);
    EXPECT_EQ(host.prompts.back(), 50144u);
    EXPECT_EQ(host.sheet.modifyRuns, 0);
    // The redefinition left the command at its first prompt, so this pick arrives as step 1 and
    // moves the parting point from Z -50 to Z -40.
    Pick(commands, -40.0, 10);
    EXPECT_EQ(host.dialogs.opened, 2);
    EXPECT_DOUBLE_EQ(op->ptPartingPoint.x, -40.0);

    // Kept only to compare addresses. The tool step puts the returned copy in place of the old
    // tool, so this pointer must not be read through afterwards.
    CToolData* before = host.operations.FindTool(op->GetToolNumber());
    Redefine(commands, *op, 3);
    EXPECT_EQ(host.sheet.modifyRuns, 1);
    EXPECT_NE(host.operations.FindTool(op->GetToolNumber()), before);
    EXPECT_EQ(host.dialogs.opened, 2);
    EXPECT_EQ(commands.m_nCommand, -1);

    ASSERT_EQ(host.operations.GetSequence().size(), 1u);
    // The same object is still in the sequence, which is also why op can be used through all three
    // redefinitions.
    EXPECT_EQ(host.operations.GetSequence().front().get(), op);
    EXPECT_TRUE(host.messages.empty());
}

// Opening the dialog again must not pick anew: the thread keeps its ends and its part, the groove
// its first point, end entity and type. Each block has its own host, so the dialog count starts
// from 0 in both.
TEST(TurningCommandsOther, TheDialogOfARedefinitionKeepsTheStoredGeometry)
{
    platform::ScopedRecordingMessages shown;
    {
        Host host({{0, 10}, {-20, 10}, {-20, 0}});
        host.sheet.make = ThreadTool;
        CTurningCommands commands(host);
        commands.Start(turningcmd::kThread);
        Pick(commands, -10, 10);
        ASSERT_EQ(host.operations.GetSequence().size(), 1u);
        auto* op = dynamic_cast<CMachThread*>(host.operations.GetSequence().front().get());
        ASSERT_NE(op, nullptr);
        Redefine(commands, *op, 2);
        EXPECT_EQ(host.dialogs.opened, 2);
        EXPECT_DOUBLE_EQ(op->ptFirstPick.x, 0.0);
        EXPECT_DOUBLE_EQ(op->ptSecondPick.x, -20.0);
        EXPECT_EQ(op->m_nPickedObjectId, host.drawing.part->GetId());
        EXPECT_EQ(host.operations.GetSequence().size(), 1u);
        EXPECT_TRUE(host.messages.empty());
    }
    {
        Host host({{0, 20}, {-10, 20}, {-10, 18}, {-13, 18}, {-13, 20}, {-40, 20}, {-40, 0}});
        host.sheet.make = [] { return GrooveTool(3.0); };
        CTurningCommands commands(host);
        commands.Start(turningcmd::kGrooveRadial);
        Pick(commands, -10, 20.1);
        Pick(commands, -13, 19.9);
        ASSERT_EQ(host.operations.GetSequence().size(), 1u);
        auto* op = dynamic_cast<CMachGroove*>(host.operations.GetSequence().front().get());
        ASSERT_NE(op, nullptr);
        // Taken by value, as the operation is changed in place; a reference would compare the
        // point with itself.
        const rxyzcoord_record first = op->ptFirstPick;
        const int endEntity = op->nEndEntityId;
        Redefine(commands, *op, 2);
        EXPECT_EQ(host.dialogs.opened, 2);
        EXPECT_DOUBLE_EQ(op->ptFirstPick.x, first.x);
        EXPECT_EQ(op->nEndEntityId, endEntity);
        EXPECT_EQ(op->nGrooveType, 0);
        EXPECT_EQ(host.operations.GetSequence().size(), 1u);
        EXPECT_TRUE(host.messages.empty());
    }
}

}  // namespace detail_turningCommandsOtherTest
