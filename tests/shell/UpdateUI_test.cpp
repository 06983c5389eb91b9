// The update-UI table: which commands are available in which state.
#include "shell/UpdateUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/ui/GeometryCommandIds.h"
#include "shell/ShellCommandIds.h"

namespace detail_updateuitest {

// Each call asks a new item, so no state carries over from an earlier one. An item the update
// leaves alone also reads as enabled; tests that must tell "left alone" from "turned on" look at
// enableState() instead.
bool Enabled(const UpdateUIContext& c, unsigned id)
{
    CmdUI ui(id);
    UpdateUI::Update(c, ui);
    return ui.IsEnabled();
}

int Checked(const UpdateUIContext& c, unsigned id)
{
    CmdUI ui(id);
    UpdateUI::Update(c, ui);
    return ui.checkState();
}

// Sample ids from each family, not the full families; operations and motions are kept apart
// because an open motion operation affects them differently.
const std::vector<unsigned> kDrawing = {20041, 20071, 20252, 20439, 20023};
const std::vector<unsigned> kOperations = {20082, 20171, 20233, 20437};
const std::vector<unsigned> kMotions = {20185, 20191, 20335};

}  // namespace detail_updateuitest

TEST(UpdateUIFamilies, EachFamilyIsAvailableOnlyInItsMode)
{
    // Mode 0 offers the drawing commands, mode 1 both operations and motions, and mode 2 none of
    // the three.
    struct Case {
        int mode;
        bool drawing, operations, motions;
    } cases[] = {{0, true, false, false}, {1, false, true, true}, {2, false, false, false}};
    for (const Case& c : cases) {
        UpdateUIContext context;
        context.workingMode = c.mode;
        for (unsigned id : detail_updateuitest::kDrawing)
            EXPECT_EQ(detail_updateuitest::Enabled(context, id), c.drawing) << "mode " << c.mode << " id " << id;
        for (unsigned id : detail_updateuitest::kOperations)
            EXPECT_EQ(detail_updateuitest::Enabled(context, id), c.operations) << "mode " << c.mode << " id " << id;
        for (unsigned id : detail_updateuitest::kMotions)
            EXPECT_EQ(detail_updateuitest::Enabled(context, id), c.motions) << "mode " << c.mode << " id " << id;
    }
}

TEST(UpdateUIFamilies, OpenMotionOperationOrSubprogramBlocksOperationsButNotMotions)
{
    UpdateUIContext context;
    context.workingMode = 1;
    context.motionOperationOpen = true;
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20171));
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20185));
    // Cleared first so that the next two checks depend on the open subprogram alone.
    context.motionOperationOpen = false;
    context.subprogramOpen = true;
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20082));
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20198));  // subprogram call
}

TEST(UpdateUIEditing, WithoutCommandDoneCancelSnapsTangentAndSelectAllAreOff)
{
    UpdateUIContext context;
    context.workingMode = 0;
    // With no command set, the whole group is off. Setting a line command then turns on the ones
    // that need only a running command, while 20298 also needs the step to reach 1.
    for (unsigned id : {20291u, 20292u, 20293u, 20294u, 20295u, 20296u, 20298u, 20301u})
        EXPECT_FALSE(detail_updateuitest::Enabled(context, id)) << id;
    context.currentCommand = 20041;
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20291));
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20292));
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20295));
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20298)) << "tangent to is off at step 0 of a line";
    context.step = 1;
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20298));
}

TEST(UpdateUIEditing, SelectAllFollowsTheCommandAndStep)
{
    UpdateUIContext context;
    context.currentCommand = 20071;  // Erase: always
    context.step = 3;
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20301));
    context.currentCommand = 20075;  // Move: at step 0 only enabled explicitly
    context.step = 0;
    // Asked directly because Enabled() would give true for both 1 and -1, and the difference
    // between them is the point here.
    CmdUI ui(20301);
    UpdateUI::Update(context, ui);
    EXPECT_EQ(ui.enableState(), 1);
    context.step = 2;
    // A second item is needed: the first already holds state 1, which would hide that the later
    // step sets nothing.
    CmdUI later(20301);
    UpdateUI::Update(context, later);
    EXPECT_EQ(later.enableState(), -1) << "left alone at later steps";
}

// The snap and selection items follow the command in progress and its step.
// States by step 0..3: '-' turned off, '+' turned on, '.' left as it is.
TEST(UpdateUIEditing, SnapAndSelectionItemsFollowTheRunningCommand)
{
    // The two strings hold one character per step, so "..-." means off at step 2 and untouched at
    // steps 0, 1 and 3. The two flags must hold at all four steps.
    struct Case {
        int command;
        const char* tangentTo;
        const char* selectAll;
        bool deselect;  // while objects are picked
        bool snaps;     // End of, Mid of ...
    } cases[] = {
        {cmd::kLinePointPoint, "-...", "----", true, true},
        {cmd::kMultiline, "-...", "----", true, true},
        {cmd::kLinePointTangent, "-...", "----", true, true},
        {cmd::kLinePerpendicularTangent, "-...", "----", true, true},
        {cmd::kLineTangentTangent, "..-.", "----", true, true},
        {cmd::kCircleTangentTangentRadius, "..-.", "----", true, true},
        {cmd::kArcTangentTangentRadius, "..-.", "----", true, true},
        {cmd::kArcTangentRadiusSemicircle, ".---", "----", true, true},
        {cmd::kArcTangentPointRadius, ".---", "----", true, true},
        {cmd::kCircleTangentPointRadius, ".---", "----", true, true},
        {cmd::kLineTangentAngle, ".---", "----", true, true},
        {cmd::kArc3Points, "----", "----", true, true},
        {cmd::kErase, "----", "++++", true, true},
        {cmd::kCopyToLayer, "----", "++++", true, true},
        {cmd::kTrim, "----", "+...", true, true},
        {cmd::kExtend, "----", "+...", true, true},
        {cmd::kMove, "----", "+...", true, true},
        {cmd::kRotate, "----", "+...", true, true},
        {cmd::kMirror, "----", "+...", true, true},
        {cmd::kCopy, "----", "+...", true, true},
        {cmd::kScale, "----", "----", true, true},
        {cmd::kBreak, "----", "----", false, true},
        {cmd::kDeselect, "----", "----", false, true},
        {cmd::kInteractiveContour, "----", "----", true, false},
    };
    // Shifts the enable state by one to index the three marks: -1 gives '.', 0 gives '-' and 1
    // gives '+'.
    const auto state = [](const UpdateUIContext& c, int id) {
        CmdUI ui(static_cast<unsigned>(id));
        UpdateUI::Update(c, ui);
        return ".-+"[ui.enableState() + 1];
    };
    for (const Case& k : cases) {
        UpdateUIContext c;
        c.workingMode = 0;
        c.currentCommand = k.command;
        // Objects count as picked in every row, so whether Deselect is on depends only on the
        // running command.
        c.picking = true;
        c.pickCount = 1;
        std::string tangent, selectAll;
        // The loop counts in the context's own step field, so each probe sees the step it is
        // recorded under and the strings come out in step order.
        for (c.step = 0; c.step < 4; ++c.step) {
            tangent += state(c, cmd::kSnapTangentTo);
            selectAll += state(c, cmd::kSelectAll);
            EXPECT_EQ(k.deselect, detail_updateuitest::Enabled(c, cmd::kDeselect)) << k.command;
            for (int snap : {cmd::kSnapEndOf, cmd::kSnapIntersectionOf, cmd::kSnapCenterOf, cmd::kSnapMidOf})
                EXPECT_EQ(k.snaps, detail_updateuitest::Enabled(c, snap)) << k.command << " snap " << snap;
        }
        EXPECT_EQ(k.tangentTo, tangent) << k.command;
        EXPECT_EQ(k.selectAll, selectAll) << k.command;
    }
}

TEST(UpdateUIEditing, MultilineUndoAndRedo)
{
    UpdateUIContext context;
    context.currentCommand = 20042;
    // Five undo steps are on hand, yet undo is off: during the multiline it goes by the temporary
    // count, where 1 is not enough and 2 is.
    context.tempCount = 1;
    context.undoCount = 5;
    context.redoCount = 3;
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20081));
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20102));
    context.tempCount = 2;
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20081));
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20102)) << "redo stays off through the multiline";
    context.currentCommand = 20300;  // interactive contour: undo always on
    // The undo count is set to zero to show that undo does not depend on it in this command.
    context.undoCount = 0;
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20081));
}

TEST(UpdateUIJob, DefinePartNeedsSeveralPartsWhenOneIsThere)
{
    // The default context has no part contour, so 20337 is on and 20338 off. The first contour
    // swaps them, and allowing several parts turns 20337 back on.
    UpdateUIContext context;
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20337));
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20338));
    context.partContours = 1;
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20337));
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20338));
    context.severalParts = true;
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20337));
}

TEST(UpdateUIJob, OperationStepping)
{
    UpdateUIContext context;
    // Number 0 is the lower end, where 20323 has nowhere to go; 20322 is blocked at the other end,
    // when the shown number equals the last one. At 3 of 7 both are on.
    context.shownOperation = 0;
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20323));
    // The list still counts as empty by default, so this item must be left untouched at -1 rather
    // than turned off.
    CmdUI none(20322);
    UpdateUI::Update(context, none);
    EXPECT_EQ(none.enableState(), -1) << "an empty list sets nothing";
    context.operationListEmpty = false;
    context.lastOperationNumber = 7;
    context.shownOperation = 7;
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20322));
    context.shownOperation = 3;
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20322));
    EXPECT_TRUE(detail_updateuitest::Enabled(context, 20323));
}

TEST(UpdateUISwitches, CheckMarksAndSimulation)
{
    UpdateUIContext context;
    context.grid = true;
    context.axis = false;
    // A switch reports 1 when its flag is set and 0 when it is cleared.
    EXPECT_EQ(detail_updateuitest::Checked(context, 20161), 1);
    EXPECT_EQ(detail_updateuitest::Checked(context, 20165), 0);
    context.showStartupDialog = false;
    EXPECT_EQ(detail_updateuitest::Checked(context, 20431), 0);
    // A running simulation turns off commands from several groups at once, among them Cancel,
    // 20292.
    context.simulationRunning = true;
    for (unsigned id : {57600u, 57601u, 20002u, 20003u, 20313u, 20292u, 20282u})
        EXPECT_FALSE(detail_updateuitest::Enabled(context, id)) << id;
}

TEST(UpdateUIPanes, CoordinatePanesUseTheXScaleAndFixedFormat)
{
    UpdateUIContext context;
    // The axes cross over: the X pane shows cursorY times the scale, 3.25 * 2 = 6.5, and the Z
    // pane shows cursorX unscaled, 12.5. The number has five decimals and is padded to ten
    // characters after a space; -1234.50000 takes eleven and simply runs wider.
    context.cursorX = 12.5;
    context.cursorY = 3.25;
    context.xScale = 2.0;
    CmdUI x(25003), z(25005);
    UpdateUI::Update(context, x);
    UpdateUI::Update(context, z);
    EXPECT_EQ(x.text(), " X    6.50000");
    EXPECT_EQ(z.text(), " Z   12.50000");
    EXPECT_EQ(UpdateUI::FormatCoordinatePane("X", -1234.5), " X -1234.50000");
    // Away from the drawing the panes go blank instead of showing a point
    // beyond the view's edge.
    context.cursorInView = false;
    // The same two items are updated again while still holding the old coordinates, so the update
    // has to write an empty text rather than leave them alone.
    UpdateUI::Update(context, x);
    UpdateUI::Update(context, z);
    EXPECT_EQ(x.text(), "");
    EXPECT_EQ(z.text(), "");
}

TEST(UpdateUITable, UnknownCommandsAreLeftToTheCaller)
{
    UpdateUIContext context;
    CmdUI ui(57634);  // the NC editor's Copy belongs to the NC program mode
    // False tells the caller that the table has no entry for this id; the item keeps its initial
    // enabled state.
    EXPECT_FALSE(UpdateUI::Update(context, ui));
    EXPECT_TRUE(ui.IsEnabled());
}

TEST(UpdateUIJob, ModifyFormToolWaitsForTheInputInProgressAndTheTogglesAgree)
{
    UpdateUIContext context;
    // Left alone is not the same as turned on, so the idle case checks the raw state. Once a
    // drawing command runs, the item is really off.
    CmdUI idle(20343);
    UpdateUI::Update(context, idle);
    EXPECT_EQ(idle.enableState(), -1) << "no command: left as it is";
    context.currentCommand = 20041;
    EXPECT_FALSE(detail_updateuitest::Enabled(context, 20343));

    // Both simulation toggles: checked in the Toolpath mode, off while the
    // simulation is shown and without a job.
    for (unsigned id : {20347u, 20350u}) {
        UpdateUIContext c;
        c.jobLoaded = true;
        c.workingMode = 2;
        EXPECT_TRUE(detail_updateuitest::Enabled(c, id)) << id;
        EXPECT_EQ(detail_updateuitest::Checked(c, id), 1) << id;
        c.workingMode = 0;
        // Outside mode 2 any state but checked will do, so this does not insist on an explicit 0.
        EXPECT_NE(detail_updateuitest::Checked(c, id), 1) << id;
        c.currentCommand = 20243;
        EXPECT_FALSE(detail_updateuitest::Enabled(c, id)) << id;
        // The command is reset before the job is taken away, so the last check fails the item for
        // the missing job and not for the shown run.
        c.currentCommand = -1;
        c.jobLoaded = false;
        EXPECT_FALSE(detail_updateuitest::Enabled(c, id)) << id;
    }
}

// The frame's own items learn from the registered displays whether a shown
// simulation run or the tool layout sheet holds the view, not from ids of
// their own: each is off while its holder is the current command and on
// while a drawing command is.
TEST(UpdateUIFrame, ItemsAreOffWhileARunOrTheSheetHoldsTheView)
{
    // The first two are the commands that hold the view; the line command stands for ordinary
    // drawing.
    constexpr int kRun = 20243, kSheet = 20355, kLine = 20041;
    struct Case {
        unsigned id;
        int holder;
        const char* what;
    } cases[] = {
        {20292, kRun, "Cancel"},
        {20293, kRun, "End of"},
        {20002, kRun, "Redraw"},
        {20282, kSheet, "Operation view"},
    };
    for (const Case& c : cases) {
        UpdateUIContext context;
        context.workingMode = 0;
        context.currentCommand = c.holder;
        EXPECT_FALSE(detail_updateuitest::Enabled(context, c.id)) << c.what;
        // Only the current command changes between the two checks, so the holder alone accounts
        // for the item being off.
        context.currentCommand = kLine;
        EXPECT_TRUE(detail_updateuitest::Enabled(context, c.id)) << c.what;
    }
}

// Delete clamp: only in the Geometry mode, and only while the drawing holds
// a clamp among its editable objects.
TEST(UpdateUIJob, DeleteClampWantsAClampInTheGeometryMode)
{
    // The first row is the one that enables the item. The next two take the clamp away in mode 0,
    // with and without other editable objects, and the last two keep the clamp but leave the mode.
    constexpr unsigned kDeleteClamp = 20026;
    struct Case {
        int mode;
        bool editable;
        int clamps;
        bool enabled;
    } cases[] = {
        {0, true, 1, true}, {0, false, 0, false}, {0, true, 0, false}, {1, true, 1, false}, {2, true, 1, false},
    };
    for (const Case& c : cases) {
        UpdateUIContext context;
        context.workingMode = c.mode;
        context.editableEntities = c.editable;
        context.clampCount = c.clamps;
        EXPECT_EQ(detail_updateuitest::Enabled(context, kDeleteClamp), c.enabled)
            << c.mode << " " << c.editable << " " << c.clamps;
    }
}
