/*
 * Runs the line commands against a fake host, one input at a time, and checks the prompt, the
 * step, the rubber band and the line that results. Start sets the command with its step function,
 * and Dispatch then hands that function a coordinate together with a kind: 2 for a click, 1 for a
 * typed value. The host carries the step number and the first point from one input to the next, so
 * the order of the inputs is part of each test. Erased lines stay in the drawing with a deleted
 * mark, which is why results are counted over live entities.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FakeHost.h"
#include "commands/LineCommands.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace {

// Returns the entity only if exactly one is live, and null for none or for several, so a command
// that draws a line too many fails as well. The drawing keeps ownership of the entity.
const CTavEntity* OnlyEntity(CEntityList& drawing)
{
    const CTavEntity* found = nullptr;
    int live = 0;
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted()) {
            found = e.get();
            ++live;
        }
    return live == 1 ? found : nullptr;
}

}  // namespace

TEST(LineCommands, TwoPointLinesEndAfterTheSecondPointWithOneUndoRecord)
{
    struct Case {
        int command;
        TestStep step;
        // The horizontal command takes only x from the second click and the vertical one only y:
        // after (1, 2), a click at (7, 9) ends the line at (7, 2) or at (1, 9).
        rxyzcoord_record second, expectedEnd;
    } cases[] = {
        {20041, linecommands::PointPointStep, {7, 9, 0}, {7, 9, 0}},
        {20159, linecommands::HorizontalStep, {7, 9, 0}, {7, 2, 0}},
        {20160, linecommands::VerticalStep, {7, 9, 0}, {1, 9, 0}},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.Start(c.command, c.step);
        host.Dispatch({1, 2, 0}, 2);
        // The rubber band is on, with the first point as its reference, only while the second
        // point is awaited; the end of the command sets it to -1.
        EXPECT_EQ(host.rubber, 1);
        EXPECT_EQ(host.bar.PromptId(), 50000u);
        EXPECT_EQ(host.bar.ReferencePoint().x, 1);
        host.Dispatch(c.second, 2);
        EXPECT_EQ(host.doneCount, 1);
        EXPECT_EQ(host.rubber, -1);
        const CTavEntity* e = OnlyEntity(host.drawing);
        ASSERT_NE(e, nullptr) << c.command;
        rxyzcoord_record s{}, t{};
        e->GetStartPoint(s);
        e->GetEndPoint(t);
        EXPECT_DOUBLE_EQ(s.x, 1);
        EXPECT_DOUBLE_EQ(s.y, 2);
        EXPECT_DOUBLE_EQ(t.x, c.expectedEnd.x) << c.command;
        EXPECT_DOUBLE_EQ(t.y, c.expectedEnd.y) << c.command;
        EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    }
}

TEST(LineCommands, PointAngleRefusesClicksAndBadValuesAtTheSameStep)
{
    platform::ScopedRecordingMessages messages;
    FakeHost host;
    host.Start(20158, linecommands::PointAngleStep);
    host.Dispatch({0, 0, 0}, 2);
    EXPECT_EQ(host.bar.PromptId(), 50053u);
    EXPECT_TRUE(host.bar.ValueMode());
    ASSERT_EQ(host.marks.size(), 1u);

    // The rows form one sequence, each starting at the step the previous one left. The value 0
    // appears twice for that reason: it is a valid angle at step 1 and a refused length at step 2.
    struct Input {
        double value;
        int kind;
        unsigned message;  // 0: accepted
        int stepAfter;
    } inputs[] = {
        {360, 1, 40548, 1}, {5, 2, 40073, 1}, {-1, 1, 40245, 1},
        {0, 1, 0, 2},       {0, 1, 40546, 2}, {5, 2, 40073, 2},
    };
    for (const Input& in : inputs) {
        messages->clear();
        host.Dispatch({in.value, in.value, 0}, in.kind);
        EXPECT_EQ(host.step, in.stepAfter) << in.value;
        if (in.message == 0)
            EXPECT_TRUE(messages->shown().empty());
        else
            EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(in.message)})
                << in.value;
    }
    EXPECT_EQ(host.bar.PromptId(), 50045u);
    // Length 10 at the accepted angle 0 from (0, 0) must end at (10, 0).
    host.Dispatch({10, 10, 0}, 1);
    EXPECT_EQ(host.doneCount, 1);
    const CTavEntity* e = OnlyEntity(host.drawing);
    ASSERT_NE(e, nullptr);
    rxyzcoord_record t{};
    e->GetEndPoint(t);
    EXPECT_NEAR(t.x, 10, 1e-6);
    EXPECT_NEAR(t.y, 0, 1e-6);
    EXPECT_EQ(host.marks.size(), 1u);
}

TEST(LineCommands, MultilineLoopsAndUndoStepsBackToTheFirstPoint)
{
    FakeHost host;
    host.Start(20042, linecommands::MultilineStep);
    // Before the first point there is nothing to take back, so the result is 0.
    EXPECT_EQ(linecommands::MultilineUndo(host), 0);
    host.Dispatch({0, 0, 0}, 2);
    EXPECT_EQ(host.bar.PromptId(), 50001u);
    host.Dispatch({10, 0, 0}, 2);
    host.Dispatch({10, 10, 0}, 2);
    host.Dispatch({0, 0, 0}, 2);  // back to the start: a vertex like any other
    EXPECT_EQ(host.step, 1);
    EXPECT_EQ(host.drawing.GetUndoCount(), 3);
    EXPECT_EQ(host.doneCount, 0);

    // The vertices left as the current point after each undo. The path was (0, 0), (10, 0), (10,
    // 10), (0, 0), so removing the last line goes back to (10, 10).
    const double expectedBack[][2] = {{10, 10}, {10, 0}, {0, 0}};
    for (const auto& back : expectedBack) {
        ASSERT_EQ(linecommands::MultilineUndo(host), 1);
        EXPECT_EQ(host.step, 1);
        EXPECT_DOUBLE_EQ(host.m_firstPoint.x, back[0]);
        EXPECT_DOUBLE_EQ(host.m_firstPoint.y, back[1]);
        EXPECT_DOUBLE_EQ(host.bar.ReferencePoint().x, back[0]);
    }
    EXPECT_EQ(linecommands::MultilineUndo(host), 0) << "only the start is left";
    int live = 0;
    for (auto& e : host.drawing.Entities())
        live += !e->IsDeleted();
    EXPECT_EQ(live, 0);
    host.Dispatch({5, 5, 0}, 2);
    // The count is 1 and not 4: taking back the three lines also removed their undo records, and
    // the new line starts from the remaining first point.
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
}
