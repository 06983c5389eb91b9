/*
 * Drives the circle and arc offset commands through a ConstructionHost and checks the curve they
 * add or the message they refuse with. Each run goes in a fixed order: pick the curve, click the
 * side, then give the distance. Dispatch's second argument is 2 for a click and 1 for a typed
 * value, which arrives in x. A refused input leaves the step where it was, so the same question
 * can be answered again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConstructionHost.h"
#include "commands/ArcCommandsSupport.h"
#include "commands/ParallelCommands.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace parallelcommandstest {

using namespace parallelcommands;

TEST(ParallelCommands, CircleOffsetGoesToTheSideShownAndRefusesAnInwardDistanceOfTheRadius)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    const CTavArc* circle = host.Arc(0, 0, 10);
    host.Start(kCircleParallel, CircleParallelStep);
    host.Dispatch({10.1, 0, 0}, 2);
    EXPECT_EQ(host.bar.PromptId(), 50052u);
    EXPECT_EQ(host.drawing.GetPickList().front(), circle);
    // The point lies 1 from the centre of a radius 10 circle, so the offset goes inward and the
    // distance has an upper limit.
    host.Dispatch({1, 0, 0}, 2);
    EXPECT_EQ(host.bar.PromptId(), 50047u);
    EXPECT_TRUE(host.bar.ValueMode());
    // An inward 10 would leave radius 10 - 10 = 0, so the limit itself is already refused.
    host.Dispatch({10, 0, 0}, 1);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40080)});
    EXPECT_EQ(host.bar.PromptText(), "Specify a distance less than 10.000");
    EXPECT_EQ(host.step, 2);
    // Without this the next comparison would also see the first refusal.
    messages->clear();
    // Zero is refused for a circle, while the arc command accepts it and lays a copy on top.
    host.Dispatch({0, 0, 0}, 1);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{commandsteps::Format(40098, 0.0)});
    EXPECT_EQ(host.Live().size(), 1u);

    // The same circle, shown outside: typed 5 gives radius 15.
    ConstructionHost outside;
    outside.Arc(0, 0, 10);
    outside.Start(kCircleParallel, CircleParallelStep);
    outside.Dispatch({10.1, 0, 0}, 2);
    outside.Dispatch({20, 0, 0}, 2);
    outside.Dispatch({5, 0, 0}, 1);
    ASSERT_EQ(outside.doneCount, 1);
    ASSERT_NE(outside.LastArc(), nullptr);
    EXPECT_NEAR(outside.LastArc()->GetRadius(), 15.0, 1e-9);
    EXPECT_TRUE(outside.LastArc()->IsFullCircle());
    EXPECT_EQ(outside.drawing.GetUndoCount(), 1);
}

TEST(ParallelCommands, EachCommandTakesOnlyItsKindOfCurve)
{
    platform::ScopedRecordingMessages messages;
    struct Case {
        int command;
        TestStep step;
        bool full;
        unsigned message;
    } cases[] = {
        {kArcParallel, ArcParallelStep, true, 40090},
        {kCircleParallel, CircleParallelStep, false, 40091},
    };
    for (const Case& c : cases) {
        messages->clear();
        ConstructionHost host;
        // Each command gets the other's curve: a full 360 sweep for the arc command, a quarter for
        // the circle command.
        host.Arc(0, 0, 10, 0, c.full ? 360 : 90);
        host.Start(c.command, c.step);
        host.Dispatch({10, 0.1, 0}, 2);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(c.message)});
        EXPECT_EQ(host.step, 0);
        // The refused curve must not stay in the pick list.
        EXPECT_EQ(host.drawing.GetPickCount(), 0);
    }
}

TEST(ParallelCommands, ArcOffsetByMouseDistanceOrTypedZeroKeepsTheAngles)
{
    struct Case {
        rxyzcoord_record side, value;
        int kind;
        double radius;
    } cases[] = {
        {{12, 0, 0}, {3, 0, 0}, 1, 13},     // outside, typed
        {{5, 0, 0}, {3, 0, 0}, 1, 7},       // inside, typed
        {{10, 0, 0}, {3, 0, 0}, 1, 13},     // on the arc counts as outside
        {{5, 0, 0}, {0, 13, 0}, 2, 7},      // a click 3 away, the side point decides
        {{12, 0, 0}, {0, 0, 0}, 1, 10},     // typed 0: a second arc on top
    };
    for (const Case& c : cases) {
        ConstructionHost host;
        host.Arc(0, 0, 10, 0, 90);
        host.Start(kArcParallel, ArcParallelStep);
        host.Dispatch({10, 0.1, 0}, 2);
        host.Dispatch(c.side, 2);
        host.Dispatch(c.value, c.kind);
        ASSERT_EQ(host.doneCount, 1);
        const CTavArc* arc = host.LastArc();
        // The source arc stays beside its offset, even when both have radius 10.
        ASSERT_EQ(host.Live().size(), 2u);
        EXPECT_NEAR(arc->GetRadius(), c.radius, 1e-9);
        EXPECT_DOUBLE_EQ(arc->GetStartAngle(), 0.0);
        EXPECT_DOUBLE_EQ(arc->GetEndAngle(), 90.0);
    }
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Arc(0, 0, 10, 0, 90);
    host.Start(kArcParallel, ArcParallelStep);
    host.Dispatch({10, 0.1, 0}, 2);
    host.Dispatch({5, 0, 0}, 2);
    // Inward by the full radius again, but the arc command has its own message, 40078 instead of
    // 40080.
    host.Dispatch({10, 0, 0}, 1);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40078)});
    EXPECT_EQ(host.step, 2);
}

}  // namespace parallelcommandstest
