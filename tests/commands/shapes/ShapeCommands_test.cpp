/*
 * Runs the shape commands against a fake host and scripted dialogs, then looks at the drawing, the
 * undo count and the preview they leave behind. Each test writes the command id, the step and the
 * dialog's answers by hand before it calls Start, Step or Modify, so the steps must be set in the
 * order a user would reach them. The parameterised test takes one command through placing,
 * listing, modifying, undoing and storing. The single tests cover the paths with a cancelled
 * dialog, a second click or a second modify step.
 */
#include <gtest/gtest.h>

#include "commands/FakeHost.h"
#include "commands/ObjectModifiers.h"
#include "geometry/objects/shapes/Clamp.h"
#include "geometry/objects/shapes/Groove.h"
#include "geometry/objects/shapes/Rect.h"
#include "geometry/objects/shapes/RegisterShapeClasses.h"
#include "commands/shapes/ShapeCommands.h"
#include "commands/shapes/ShapesTestSupport.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "platform/base/Archive.h"

namespace detail_shapeCommandsTest {

// Entities flagged as deleted are skipped and list order is kept, so back() is the newest live
// one. The pointers are borrowed from the drawing, which stays their owner.
std::vector<CTavEntity*> Live(CEntityList& drawing)
{
    std::vector<CTavEntity*> out;
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted())
            out.push_back(e.get());
    return out;
}

// One set of dialog answers per command; fields a case does not set keep the defaults of
// CShapeValues. Later expectations repeat these numbers, such as the clamp's 50, -5 and 90 or the
// groove depth of 2, so a change here has to be carried there.
CShapeValues ValuesFor(int command)
{
    CShapeValues v;
    v.colour = 0x00FF00;
    switch (command) {
    case 20037:
    case 20142: v.length = 100; v.breadth = 40; v.radius = 5; break;
    case 20039: v.length = 40; v.radius = 10; break;
    case 20038: v.sides = 6; v.sizeMode = 0; v.length = 10; break;
    case 20023: v.length = 40; v.breadth = 10; break;
    case 20043: v.length = 20; v.breadth = 10; v.radius = 2; break;
    case 20044: v.diameter = 10; v.radius = 2; break;
    case 20118: v.length = 50; v.breadth = 20; v.height = 10; v.bottomZ = -5; v.angle = 90; break;
    case 20263: v.depth = 2; v.width = 3; break;
    default: break;
    }
    return v;
}

// Plays Start and a single click, then returns the last live entity, or null when nothing was
// added or it is no shape. A command that needs two clicks cannot be placed this way.
CShapeBase* Place(FakeHost& host, ScriptedShapeDialogs& ui, int command,
                  const rxyzcoord_record& at)
{
    host.command = command;
    host.step = 0;
    ui.answer = ValuesFor(command);
    shapecommands::Start(host, ui, command);
    // The step moves on between the two calls, so the click arrives one step after Start.
    ++host.step;
    shapecommands::Step(host, ui, at, nullptr, 2);
    auto live = Live(host.drawing);
    return live.empty() ? nullptr : dynamic_cast<CShapeBase*>(live.back());
}

// Modify object at its first step with the answer given.
void ModifyWith(FakeHost& host, ScriptedShapeDialogs& ui, CShapeBase* shape, int reply,
                const CShapeValues& values)
{
    host.command = shapecommands::kModifyObject;
    host.step = 1;
    ui.answer = values;
    // The reply answers the question about the reference point. With ANSWER_NO the change is
    // finished by this one call; with ANSWER_YES the old shape stays until Modify is called again
    // at step 2.
    ui.reply = reply;
    shapecommands::Modify(host, ui, shape, rxyzcoord_record{});
}

}  // namespace detail_shapeCommandsTest

// The parameter is there for the TEST_P case. The TEST_F cases share the same host and dialogs but
// must not call GetParam, which has no value in them.
class ShapeCommandTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Reading a stored drawing creates its objects by class, so the classes must be registered
        // first. SetUp runs before each test, so both calls are repeated within one process.
        RegisterEntityClasses();
        RegisterShapeClasses();
    }
    FakeHost host;
    ScriptedShapeDialogs ui;
};

TEST_P(ShapeCommandTest, PlacedListedModifiedUndoneSavedAndReadBack)
{
    namespace d = detail_shapeCommandsTest;
    const int command = GetParam();
    CShapeBase* placed = d::Place(host, ui, command, {50, 20, 0});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(ui.preview, nullptr);  // the drag image ends with the command
    // The host holds -1 once a command is over, both after a finished placement and after a
    // cancelled dialog.
    EXPECT_EQ(host.command, -1);
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    rxyzcoord_record reference{};
    placed->GetReferencePoint(reference);
    // Two commands are left out. 20142 takes the click as a corner of the rectangle and not as its
    // centre, and 20263 makes a groove, which is set out from its start point.
    if (command != 20142 && command != 20263) {
        EXPECT_EQ(detail_shapesTestSupport::Point(reference), "(50, 20)");
    }
    EXPECT_GT(placed->GetBoundary().GetCount(), 0);

    RecordingListPage page;
    rxyzcoord_record onIt{};
    // The start of the first member surely lies on the boundary, so the pick within 0.5 finds a
    // member for every kind of shape.
    placed->GetBoundary().Entities().front()->GetStartPoint(onIt);
    placed->FillListPage(page, "Layer 1", onIt, 0.5, nullptr, 0xFF);
    ASSERT_GE(page.rows[CListPageInterface::IDC_LIST_FIRST].size(), 3u);
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST][0], "Layer name = Layer 1");

    // Modify, keeping the reference point: a new object in the old one's place.
    const std::vector<std::string> before = Members(*placed);
    CShapeValues changed = d::ValuesFor(command);
    // Together the three doubled fields change a size for each command: length serves all but two,
    // 20044 goes from diameter 10 to 20 and 20263 from depth 2 to 4.
    changed.length *= 2;
    changed.depth *= 2;
    changed.diameter *= 2;
    changed.colour = 0x0000FF;
    const int placedId = placed->GetId();
    d::ModifyWith(host, ui, placed, CShapeDialogs::ANSWER_NO, changed);
    EXPECT_EQ(host.drawing.GetUndoCount(), 2);
    auto live = d::Live(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    auto* modified = dynamic_cast<CShapeBase*>(live.front());
    ASSERT_NE(modified, nullptr);
    EXPECT_NE(modified->GetId(), placedId);
    EXPECT_NE(Members(*modified), before);
    // The replaced object is still read here, which relies on the drawing keeping it for undo.
    EXPECT_EQ(std::string(modified->GetRuntimeClassName()), placed->GetRuntimeClassName());

    host.drawing.Undo(nullptr);
    live = d::Live(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live.front()->GetId(), placedId);
    EXPECT_EQ(Members(static_cast<CShapeBase&>(*live.front())), before);

    // Storing comes after the undo, so the drawing read back must hold the shape as first placed
    // and not the modified one.
    platform::Archive out;
    host.drawing.Serialize(out);
    platform::Archive in(out.GetBuffer());
    CEntityList back;
    back.Serialize(in);
    ASSERT_TRUE(in.Ok());
    auto read = d::Live(back);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(std::string(read.front()->GetRuntimeClassName()), placed->GetRuntimeClassName());
    EXPECT_EQ(Members(static_cast<CShapeBase&>(*read.front())), before);
}

// The rectangle by opposite corners is not in this list, because Place gives one click and that
// command needs two. It has a test of its own below.
INSTANTIATE_TEST_SUITE_P(EveryKind, ShapeCommandTest,
                         ::testing::Values(20037, 20142, 20039, 20038, 20023, 20043, 20044, 20118,
                                           20263));

TEST_F(ShapeCommandTest, CancelledDialogEndsTheCommandWithNothingAdded)
{
    // With ok false the scripted dialog returns false and leaves the values alone, as a cancelled
    // dialog would.
    ui.ok = false;
    host.command = shapecommands::kTrack;
    shapecommands::Start(host, ui, shapecommands::kTrack);
    EXPECT_EQ(host.command, -1);
    EXPECT_EQ(host.drawing.GetCount(), 0);
    EXPECT_EQ(ui.preview, nullptr);
}

TEST_F(ShapeCommandTest, PreviewHoldsTheReferencePointAtTheOrigin)
{
    host.command = shapecommands::kRectangleCorner;
    ui.answer = detail_shapeCommandsTest::ValuesFor(20142);
    shapecommands::Start(host, ui, shapecommands::kRectangleCorner);
    ASSERT_NE(ui.preview, nullptr);
    rxyzcoord_record lo{};
    ui.preview->GetMinCorner(lo);
    // The 100 by 40 rectangle hangs from its corner, so its lowest corner is the origin. Held by
    // its centre it would start at (-50, -20).
    EXPECT_EQ(detail_shapesTestSupport::Point(lo), "(0, 0)");
    EXPECT_EQ(host.bar.PromptId(), 50036u);
}

TEST_F(ShapeCommandTest, RectangleByOppositeCornersTakesTwoClicks)
{
    host.command = shapecommands::kRectangleCorners;
    shapecommands::Start(host, ui, shapecommands::kRectangleCorners);
    host.step = 1;
    shapecommands::Step(host, ui, {10, 20, 0}, nullptr, 2);
    EXPECT_EQ(host.rubber, 4);
    host.step = 2;
    shapecommands::Step(host, ui, {0, 0, 0}, nullptr, 2);
    auto live = detail_shapeCommandsTest::Live(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    auto& rect = static_cast<CTavRectangle&>(*live.front());
    // Kind 3 marks the definition by two corners; the stored records use 1 for by centre and 2 for
    // by corner.
    EXPECT_EQ(rect.GetDefinitionKind(), 3);
    // The second click lies below and to the left of the first, yet the sizes come out positive:
    // 10 - 0 and 20 - 0.
    EXPECT_DOUBLE_EQ(rect.GetLength(), 10.0);
    EXPECT_DOUBLE_EQ(rect.GetBreadth(), 20.0);
}

TEST_F(ShapeCommandTest, ModifiedClampIsOneUndoStepOnTheFixtureLayer)
{
    namespace d = detail_shapeCommandsTest;
    CShapeBase* clamp = d::Place(host, ui, shapecommands::kClamp, {0, 0, 0});
    ASSERT_NE(clamp, nullptr);
    EXPECT_EQ(clamp->GetLayerId(), CEntityList::LAYER_FIXTURE);
    // Counted after the placement, so the comparison below measures the modify alone.
    const int undo = host.drawing.GetUndoCount();
    CShapeValues changed = d::ValuesFor(shapecommands::kClamp);
    changed.height = 30;
    d::ModifyWith(host, ui, clamp, CShapeDialogs::ANSWER_NO, changed);
    EXPECT_EQ(host.drawing.GetUndoCount(), undo + 1);
    auto live = d::Live(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live.front()->GetLayerId(), CEntityList::LAYER_FIXTURE);
    EXPECT_DOUBLE_EQ(static_cast<CFixtureClamp&>(*live.front()).GetHeight(), 30.0);
    host.drawing.Undo(nullptr);
    live = d::Live(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    // The same pointer comes back, so undo revives the original object and does not build a copy.
    EXPECT_EQ(live.front(), clamp);
    EXPECT_DOUBLE_EQ(static_cast<CFixtureClamp&>(*live.front()).GetHeight(), 10.0);
}

TEST_F(ShapeCommandTest, NewClampStartsFromTheLastOne)
{
    namespace d = detail_shapeCommandsTest;
    d::Place(host, ui, shapecommands::kClamp, {0, 0, 0});
    // The second dialog is refused, so no second clamp is made. What counts is ui.shown, the
    // values the command proposed before any answer was given.
    ui.ok = false;
    host.command = shapecommands::kClamp;
    shapecommands::Start(host, ui, shapecommands::kClamp);
    EXPECT_DOUBLE_EQ(ui.shown.length, 50.0);
    EXPECT_DOUBLE_EQ(ui.shown.bottomZ, -5.0);
    EXPECT_DOUBLE_EQ(ui.shown.angle, 90.0);
}

TEST_F(ShapeCommandTest, YesWaitsForTheNewReferencePointWithThePreview)
{
    namespace d = detail_shapeCommandsTest;
    CShapeBase* groove = d::Place(host, ui, shapecommands::kGroove, {10, 5, 0});
    ASSERT_NE(groove, nullptr);
    CShapeValues changed = d::ValuesFor(shapecommands::kGroove);
    d::ModifyWith(host, ui, groove, CShapeDialogs::ANSWER_YES, changed);
    EXPECT_EQ(ui.questions.back(), 50088u);
    ASSERT_NE(ui.preview, nullptr);
    // Until the new point is given the old groove stays in the drawing, and only the preview shows
    // the changed one.
    EXPECT_EQ(d::Live(host.drawing).size(), 1u);
    host.step = 2;
    shapecommands::Modify(host, ui, groove, {20, 5, 0});
    auto live = d::Live(host.drawing);
    ASSERT_EQ(live.size(), 1u);
    // The values are unchanged, so only the place differs: from (20, 5) the first side goes down
    // by the depth of 2 to (20, 3).
    EXPECT_EQ(Members(static_cast<CShapeBase&>(*live.front())).front(), "(20, 5)-(20, 3)");
    EXPECT_EQ(ui.preview, nullptr);
}

TEST_F(ShapeCommandTest, ModifyObjectFindsTheShapeModifierByClass)
{
    modifyobject::ClearModifiers();
    // A static can be used in the lambda without a capture. It is set anew on each run, because
    // the fixture and its ui are built afresh for each test.
    static ScriptedShapeDialogs* s_ui = nullptr;
    s_ui = &ui;
    RegisterShapeModifiers([](CCommandHost&) -> CShapeDialogs* { return s_ui; });
    CTavRectangle rect;
    EXPECT_NE(modifyobject::FindModifier(&rect), nullptr);
    CTavLine line({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(modifyobject::FindModifier(&line), nullptr);
    // The registered modifiers lead to this test's ui through the static, so they are removed
    // before that object is gone.
    modifyobject::ClearModifiers();
}
