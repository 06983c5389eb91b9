/*
 * Runs the arc construction commands from the first click to the finished arc: a ConstructionHost
 * is started with a command and its step function, and each point or typed number is dispatched to
 * it. RunCase compares the message and the step after each input, then the arc that the drawing
 * ends up with. The remaining tests look at the smallest radius and at ArcRule, which computes the
 * preview. The host holds the step and the points so far, so Start comes first and the inputs
 * follow in the order of the steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConstructionHost.h"
#include "commands/ArcCommands.h"
#include "commands/ArcCommandsSupport.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace arccommandstest {

// A typed number travels in x with y left at 0: {90, 0, 1, 0, 0} is the value 90, accepted, with
// the command back at step 0.
struct Input {
    double x, y;
    int kind;         // 1 typed, 2 mouse
    // A number here does not always mean a refusal: the perpendicular direction expects 40681
    // together with step 0 and a finished arc.
    unsigned message; // 0: accepted
    int stepAfter;
};

// Angles are in degrees and are compared as stored, without reducing them to one turn, so 360 and
// 0 are different results here.
struct Expected {
    double cx, cy, r, start, end;
};

struct Case {
    const char* name;
    int command;
    TestStep step;
    std::vector<Input> inputs;
    Expected arc;
};

void RunCase(const Case& c)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Start(c.command, c.step);
    for (const Input& in : c.inputs) {
        // Emptied before each input, so that the texts compared below belong to this input alone.
        messages->clear();
        host.Dispatch({in.x, in.y, 0}, in.kind);
        if (in.message == 0)
            EXPECT_TRUE(messages->shown().empty()) << c.name << " at " << in.x << "," << in.y;
        else
            ASSERT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(in.message)})
                << c.name << " at " << in.x << "," << in.y;
        EXPECT_EQ(host.step, in.stepAfter) << c.name << " at " << in.x << "," << in.y;
    }
    // Reached once, by the last input; a refused one must not end the command.
    EXPECT_EQ(host.doneCount, 1) << c.name;
    const CTavArc* arc = host.LastArc();
    ASSERT_NE(arc, nullptr) << c.name;
    const arctype_record& a = arc->GetArcData();
    EXPECT_NEAR(a.cx, c.arc.cx, 1e-4) << c.name;
    EXPECT_NEAR(a.cy, c.arc.cy, 1e-4) << c.name;
    EXPECT_NEAR(a.radius, c.arc.r, 1e-4) << c.name;
    EXPECT_NEAR(a.start_angle, c.arc.start, 1e-3) << c.name;
    EXPECT_NEAR(a.end_angle, c.arc.end, 1e-3) << c.name;
    EXPECT_EQ(host.drawing.GetUndoCount(), 1) << c.name;
    EXPECT_EQ(host.rubber, -1) << c.name;
}

TEST(ArcCommands, EachCommandRunsToItsArcAndRefusesBadInputAtTheSameStep)
{
    using namespace arccommands;
    // The start at 300 degrees on the radius 10, about (5, -8.660254): an included angle of 90
    // then runs past 0, and 300 + 90 = 390 is expected as 30.
    const double s300x = 10 * std::cos(300 * 3.141592653589793 / 180);
    const double s300y = 10 * std::sin(300 * 3.141592653589793 / 180);
    // For start, end and radius the chord and the radius are both 10, so the centre lies sqrt(100
    // - 25) = 8.660254 above the middle of the chord. With an included angle of 90 the radius is 5
    // / sin 45 = 7.071068. For start, radius and angles the centre is the start moved back by the
    // radius: 10 - 10 * cos 180 = 20.
    const std::vector<Case> cases = {
        {"3 points counter-clockwise", kArc3Points, Arc3PointsStep,
         {{10, 0, 2, 0, 1}, {10, 0, 2, 40037, 1}, {0, 10, 2, 0, 2}, {5, 5, 2, 40038, 2},
          {-10, 0, 2, 0, 0}},
         {0, 0, 10, 0, 180}},
        // Clockwise input: from the third point to the first, stored as computed.
        {"3 points clockwise", kArc3Points, Arc3PointsStep,
         {{-10, 0, 2, 0, 1}, {0, 10, 2, 0, 2}, {10, 0, 2, 0, 0}},
         {0, 0, 10, 360, 180}},
        {"start end radius", kArcStartEndRadius, ArcStartEndRadiusStep,
         {{0, 0, 2, 0, 1}, {0.00001, 0, 2, 40541, 1}, {10, 0, 2, 0, 2}, {10, 0, 1, 0, 0}},
         {5, 8.660254, 10, 240, 300}},
        {"start center end", kArcStartCenterEnd, ArcStartCenterEndStep,
         {{10, 0, 2, 0, 1}, {10, 0, 2, 40538, 1}, {0, 0, 2, 0, 2}, {10, 0, 2, 40541, 2},
          {0, 0, 2, 40542, 2}, {0, 5, 2, 0, 0}},
         {0, 0, 10, 0, 90}},
        {"start center angle typed through 0", kArcStartCenterAngle, ArcStartCenterAngleStep,
         {{s300x, s300y, 2, 0, 1}, {0, 0, 2, 0, 2}, {0, 0, 1, 40539, 2}, {360, 0, 1, 40540, 2},
          {90, 0, 1, 0, 0}},
         {0, 0, 10, 300, 30}},
        {"start center angle by mouse", kArcStartCenterAngle, ArcStartCenterAngleStep,
         {{10, 0, 2, 0, 1}, {0, 0, 2, 0, 2}, {0, 3, 2, 0, 0}},
         {0, 0, 10, 0, 90}},
        {"start center chord of the diameter", kArcStartCenterChord, ArcStartCenterChordStep,
         {{10, 0, 2, 0, 1}, {0, 0, 2, 0, 2}, {25, 0, 1, 40159, 2}, {0, 0, 1, 40543, 2},
          {20, 0, 1, 0, 0}},
         {0, 0, 10, 0, 180}},
        {"start end angle 90", kArcStartEndAngle, ArcStartEndAngleStep,
         {{0, 0, 2, 0, 1}, {10, 0, 2, 0, 2}, {360, 0, 1, 40540, 2}, {90, 0, 1, 0, 0}},
         {5, 5, 7.071068, 225, 315}},
        // A direction square to the chord: the normals at both ends lie on
        // the chord, the arc is reported and made as the half circle.
        {"start end direction perpendicular", kArcStartEndDirection, ArcStartEndDirectionStep,
         {{0, 0, 2, 0, 1}, {10, 0, 2, 0, 2}, {20, 0, 2, 40038, 2}, {0, 10, 2, 40681, 0}},
         {5, 0, 5, 0, 180}},
        {"start end direction", kArcStartEndDirection, ArcStartEndDirectionStep,
         {{0, 0, 2, 0, 1}, {10, 0, 2, 0, 2}, {10, 10, 2, 0, 0}},
         {5, -5, 7.071068, 45, 135}},
        {"center radius angles", kArcCenterRadiusAngles, ArcCenterRadiusAnglesStep,
         {{0, 0, 2, 0, 1}, {10, 0, 2, 40073, 1}, {10, 0, 1, 0, 2}, {360, 0, 1, 40855, 2},
          {0, 0, 1, 0, 3}, {360, 0, 1, 40074, 3}, {0, 0, 1, 40856, 3}, {270, 0, 1, 0, 0}},
         {0, 0, 10, 0, 270}},
        {"start radius angles", kArcStartRadiusAngles, ArcStartRadiusAnglesStep,
         {{10, 0, 2, 0, 1}, {10, 0, 1, 0, 2}, {180, 0, 1, 0, 3}, {270, 0, 1, 0, 0}},
         {20, 0, 10, 180, 270}},
        {"end radius angles", kArcEndRadiusAngles, ArcEndRadiusAnglesStep,
         {{10, 0, 2, 0, 1}, {10, 0, 1, 0, 2}, {90, 0, 1, 0, 3}, {180, 0, 1, 0, 0}},
         {20, 0, 10, 90, 180}},
    };
    for (const Case& c : cases)
        RunCase(c);
}

TEST(ArcCommands, StartEndRadiusTakesHalfTheChordToFourDecimalsAndNoLess)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Start(arccommands::kArcStartEndRadius, arccommands::ArcStartEndRadiusStep);
    host.Dispatch({0, 0, 0}, 2);
    host.Dispatch({10, 0, 0}, 2);
    // Half the chord of 10. The same text serves as the prompt and as the refusal below.
    EXPECT_EQ(host.bar.PromptText(), commandsteps::Format(50056, 5.0));
    EXPECT_TRUE(host.bar.ValueMode());
    host.Dispatch({4.99, 0, 0}, 1);
    // The recorder is not cleared in this test, so this also shows that the two clicks gave no
    // message.
    EXPECT_EQ(messages->texts(), std::vector<std::string>{commandsteps::Format(50056, 5.0)});
    EXPECT_EQ(host.step, 2);
    host.Dispatch({4.999999, 0, 0}, 1);  // "5.0000" once rounded: still too small
    EXPECT_EQ(host.step, 2);
    // Exactly half the chord is accepted: the centre falls on the middle of the chord, and the
    // start lies to its left, at 180 degrees.
    host.Dispatch({5.0, 0, 0}, 1);
    const CTavArc* arc = host.LastArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetRadius(), 5.0, 1e-9);
    EXPECT_NEAR(arc->GetArcData().cx, 5.0, 1e-4);
    EXPECT_NEAR(arc->GetArcData().start_angle, 180.0, 1e-3);
}

TEST(ArcCommands, ThePreviewOfAnArcThatCannotBeConstructedShowsNoMessage)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Start(arccommands::kArcStartEndDirection, arccommands::ArcStartEndDirectionStep);
    host.Dispatch({0, 0, 0}, 2);
    host.Dispatch({10, 0, 0}, 2);
    arctype_record preview;
    // The same direction that gives message 40681 when it is clicked: the rule still returns 1 and
    // a half circle with half the chord, 10 / 2 = 5, as its radius.
    ASSERT_EQ(arccommands::ArcRule(host, host.m_firstPoint, {0, 10, 0}, preview), 1);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_NEAR(preview.radius, 5.0, 1e-4);
}

TEST(ArcCommands, TheRuleOfThePreviewIsTheArcThatIsMade)
{
    ConstructionHost host;
    host.Start(arccommands::kArc3Points, arccommands::Arc3PointsStep);
    host.Dispatch({10, 0, 0}, 2);
    host.Dispatch({0, 10, 0}, 2);
    arctype_record preview;
    ASSERT_EQ(arccommands::ArcRule(host, host.m_secondPoint, {-10, 0, 0}, preview), 1);
    host.Dispatch({-10, 0, 0}, 2);
    const CTavArc* arc = host.LastArc();
    ASSERT_NE(arc, nullptr);
    // Compared to the last few bits, not within a chosen tolerance: preview and command must reach
    // the same angles.
    EXPECT_DOUBLE_EQ(arc->GetArcData().start_angle, preview.start_angle);
    EXPECT_DOUBLE_EQ(arc->GetArcData().end_angle, preview.end_angle);
}

}  // namespace arccommandstest
