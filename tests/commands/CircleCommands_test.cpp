/*
 * Runs each circle command on a ConstructionHost of its own with a list of clicks and typed
 * values, and compares the message after each input and the circle left in the drawing. The
 * circles come out as CTavArc entities that report a full circle. A second test stops before the
 * last input and reads the prompt and the entry mode of the command bar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConstructionHost.h"
#include "commands/ArcCommandsSupport.h"
#include "commands/CircleCommands.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace circlecommandstest {

// A typed number is given in x; for a click, x and y are the point. Message 0 stands for an
// accepted input.
struct Input {
    double x, y;
    int kind;
    unsigned message;
};

TEST(CircleCommands, EachCommandMakesItsCircleFromClicksAndTypedValues)
{
    using namespace circlecommands;
    // For the centre commands the distance to the second click is the radius or the diameter: (1,
    // 1) to (7, 9) gives sqrt(36 + 64) = 10, while 10 in the diameter command gives radius 5. Two
    // equal points are accepted and make a circle of radius 0. Among three points, (20, -10) is
    // refused because it lies on the line through (10, 0) and (0, 10).
    struct Case {
        const char* name;
        int command;
        TestStep step;
        std::vector<Input> inputs;
        double cx, cy, r;
    } cases[] = {
        {"centre radius by mouse", kCircleCenterRadius, CenterRadiusStep,
         {{1, 1, 2, 0}, {7, 9, 2, 0}}, 1, 1, 10},
        {"centre radius typed", kCircleCenterRadius, CenterRadiusStep,
         {{1, 1, 2, 0}, {0, 0, 1, 40098}, {-3, 0, 1, 40098}, {7, 0, 1, 0}}, 1, 1, 7},
        {"centre diameter by mouse", kCircleCenterDiameter, CenterDiameterStep,
         {{0, 0, 2, 0}, {0, 10, 2, 0}}, 0, 0, 5},
        {"centre diameter typed", kCircleCenterDiameter, CenterDiameterStep,
         {{0, 0, 2, 0}, {0, 0, 1, 40098}, {10, 0, 1, 0}}, 0, 0, 5},
        {"2 points", kCircle2Points, TwoPointsStep, {{0, 0, 2, 0}, {10, 0, 2, 0}}, 5, 0, 5},
        {"2 equal points", kCircle2Points, TwoPointsStep, {{3, 4, 2, 0}, {3, 4, 2, 0}}, 3, 4, 0},
        {"3 points", kCircle3Points, ThreePointsStep,
         {{10, 0, 2, 0}, {10, 0, 2, 40037}, {0, 10, 2, 0}, {0, 10, 2, 40037}, {10, 0, 2, 40037},
          {20, -10, 2, 40038}, {-10, 0, 2, 0}},
         0, 0, 10},
        {"point point radius", kCirclePointPointRadius, PointPointRadiusStep,
         {{0, 0, 2, 0}, {0, 0, 2, 40037}, {10, 0, 2, 0}, {10, 0, 2, 40073}, {4, 0, 1, 40095},
          {10, 0, 1, 0}},
         5, 8.660254, 10},
        // Short of half the distance by less than the tolerance: the circle on
        // the two points as diameter, not the arc cosine of more than 1.
        {"point point radius just short", kCirclePointPointRadius, PointPointRadiusStep,
         {{0, 0, 2, 0}, {10, 0, 2, 0}, {5 - 5e-6, 0, 1, 0}}, 5, 0, 5},
    };
    for (const auto& c : cases) {
        platform::ScopedRecordingMessages messages;
        ConstructionHost host;
        host.Start(c.command, c.step);
        for (const Input& in : c.inputs) {
            messages->clear();
            host.Dispatch({in.x, in.y, 0}, in.kind);
            // Text 40098 contains a number, so it has to be formatted with the limit 0.0 before it
            // can be compared.
            if (in.message == 0)
                EXPECT_TRUE(messages->shown().empty()) << c.name;
            else if (in.message == 40098)
                EXPECT_EQ(messages->texts(), std::vector<std::string>{commandsteps::Format(40098, 0.0)})
                    << c.name << " at " << in.x;
            else
                EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(in.message)})
                    << c.name << " at " << in.x;
        }
        ASSERT_EQ(host.doneCount, 1) << c.name;
        const CTavArc* arc = host.LastArc();
        ASSERT_NE(arc, nullptr) << c.name;
        EXPECT_TRUE(arc->IsFullCircle()) << c.name;
        EXPECT_NEAR(arc->GetArcData().cx, c.cx, 1e-3) << c.name;
        EXPECT_NEAR(arc->GetArcData().cy, c.cy, 1e-3) << c.name;
        EXPECT_NEAR(arc->GetRadius(), c.r, 1e-4) << c.name;
        EXPECT_TRUE(std::isfinite(arc->GetArcData().cx) && std::isfinite(arc->GetArcData().cy));
        EXPECT_EQ(host.drawing.GetUndoCount(), 1) << c.name;
    }
}

TEST(CircleCommands, PointPointRadiusAsksForTheRadiusWithTheSmallestOneAndOnlyByKeyboard)
{
    ConstructionHost host;
    host.Start(circlecommands::kCirclePointPointRadius, circlecommands::PointPointRadiusStep);
    host.Dispatch({0, 0, 0}, 2);
    // The points are sqrt(36 + 64) = 10 apart, so the prompt names 5.0000 as the smallest radius.
    host.Dispatch({6, 8, 0}, 2);
    EXPECT_EQ(host.bar.PromptText(), "Specify the radius  (equal to or more than  5.0000 )");
    EXPECT_TRUE(host.bar.ValueMode());
    EXPECT_FALSE(host.bar.PointEntry());
    EXPECT_EQ(host.marks.size(), 2u);
    EXPECT_EQ(host.rubber, -1);
}

}  // namespace circlecommandstest
