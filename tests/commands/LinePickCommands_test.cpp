/*
 * Checks the line commands that build on picked lines and circles: each row of a table feeds
 * clicks and typed values to one command and compares the message after every input and the final
 * line. A refused input must leave the command at its step, so the rows mix bad inputs with good
 * ones and still reach the same line. The host keeps the picked objects in the drawing's pick
 * list, which has to be empty again when a command has finished. The remaining tests cover circles
 * that admit no tangent and the choice between overlapping objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConstructionHost.h"
#include "commands/LineCommands.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace linepickcommandstest {

using namespace linecommands;

// One input with its kind, 2 for a click and 1 for a typed value held in x, and the number of the
// message it must cause; 0 stands for no message.
struct Input {
    rxyzcoord_record p;
    int kind;
    unsigned message;
};

// The inputs are sent in order to a fresh scene. The line may come out in either direction, so
// start and end are interchangeable.
struct Case {
    const char* name;
    int command;
    TestStep step;
    std::vector<Input> inputs;
    rxyzcoord_record start, end;
};

// A line on y = 0 from x = 0 to 10, two circles of radius 1 about (0, 20) and (10, 20), and one of
// radius 2 about (5, 5). The expected coordinates in the table depend on these four objects.
void Scene(ConstructionHost& host)
{
    host.Line({0, 0, 0}, {10, 0, 0});
    host.Arc(0, 20, 1);
    host.Arc(10, 20, 1);
    host.Arc(5, 5, 2);
}

TEST(LinePickCommands, EachCommandDrawsItsLineWithOneUndoRecordOfLinePointPoint)
{
    // For the point tangent, (5, 12) is 7 above the centre of a circle of radius 2, so the
    // touching point has y = 5 + 4/7 = 5.571429 and x = 5 - 2 * sqrt(45)/7 = 3.083371; the click
    // at x = 3.1 chooses the left one. For the length given by mouse, (8, 3) counts by its
    // distance 3 from the base line, while the earlier click below fixes the side, hence (5, -3).
    const std::vector<Case> cases = {
        {"perpendicular from a point", kLinePerpendicularPoint, PerpendicularPointStep,
         {{{5, 0.1, 0}, 2, 0}, {{3, 0, 0}, 2, 40886}, {{20, 5, 0}, 2, 0}}, {20, 5, 0}, {20, 0, 0}},
        {"perpendicular of a length, side above", kLinePerpendicularLength, PerpendicularLengthStep,
         {{{5, 0.1, 0}, 2, 0}, {{5, 0.3, 0}, 2, 0}, {{2, 1, 0}, 2, 0}, {{0, 0, 0}, 1, 40546},
          {{3, 0, 0}, 1, 0}},
         {5, 0, 0}, {5, 3, 0}},
        {"perpendicular of a length by mouse, side below", kLinePerpendicularLength,
         PerpendicularLengthStep,
         {{{5, 0.1, 0}, 2, 0}, {{5, 0, 0}, 2, 0}, {{2, -1, 0}, 2, 0}, {{8, 3, 0}, 2, 0}},
         {5, 0, 0}, {5, -3, 0}},
        {"parallel", kLineParallel, ParallelStep,
         {{{5, 0.1, 0}, 2, 0}, {{5, 7, 0}, 2, 0}, {{2, 0, 0}, 1, 0}}, {0, 2, 0}, {10, 2, 0}},
        {"point tangent", kLinePointTangent, PointTangentStep,
         {{{5, 12, 0}, 2, 0}, {{5.1, 0.1, 0}, 2, 40097}, {{3.1, 5, 0}, 2, 0}},
         {5, 12, 0}, {3.083371, 5.571429, 0}},
        {"tangent at an angle", kLineTangentAngle, TangentAngleStep,
         {{{5, 3.1, 0}, 2, 0}, {{5, 0, 0}, 2, 40073}, {{360, 0, 0}, 1, 40548},
          {{-1, 0, 0}, 1, 40245}, {{0, 0, 0}, 1, 0}, {{0, 0, 0}, 1, 40546}, {{4, 0, 0}, 1, 0}},
         {5, 3, 0}, {9, 3, 0}},
        {"perpendicular and tangent", kLinePerpendicularTangent, PerpendicularTangentStep,
         {{{2, 0.1, 0}, 2, 0}, {{7, 5.1, 0}, 2, 0}}, {7, 5, 0}, {7, 0, 0}},
        {"tangent to two circles", kLineTangentTangent, TangentTangentStep,
         {{{5, 0.1, 0}, 2, 40097}, {{0, 20.9, 0}, 2, 0}, {{10, 20.9, 0}, 2, 0}},
         {0, 21, 0}, {10, 21, 0}},
    };
    for (const Case& c : cases) {
        platform::ScopedRecordingMessages messages;
        ConstructionHost host;
        Scene(host);
        host.Start(c.command, c.step);
        for (const Input& in : c.inputs) {
            // Cleared before each input so that a message can be traced to the input that caused
            // it.
            messages->clear();
            host.Dispatch(in.p, in.kind);
            if (in.message == 0)
                EXPECT_TRUE(messages->shown().empty()) << c.name << " at " << in.p.x << "," << in.p.y;
            else
                EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(in.message)})
                    << c.name << " at " << in.p.x << "," << in.p.y;
        }
        ASSERT_EQ(host.doneCount, 1) << c.name;
        const CTavLine* line = host.LastLine();
        ASSERT_NE(line, nullptr) << c.name;
        // The four objects of the scene and the new line.
        ASSERT_EQ(host.Live().size(), 5u) << c.name;
        rxyzcoord_record s{}, e{};
        line->GetStartPoint(s);
        line->GetEndPoint(e);
        const bool same = std::hypot(s.x - c.start.x, s.y - c.start.y) < 1e-4 &&
                          std::hypot(e.x - c.end.x, e.y - c.end.y) < 1e-4;
        const bool reversed = std::hypot(e.x - c.start.x, e.y - c.start.y) < 1e-4 &&
                              std::hypot(s.x - c.end.x, s.y - c.end.y) < 1e-4;
        EXPECT_TRUE(same || reversed) << c.name << ": " << s.x << "," << s.y << " - " << e.x << "," << e.y;
        ASSERT_EQ(host.drawing.GetUndoCount(), 1) << c.name;
        EXPECT_EQ(host.drawing.GetPickCount(), 0) << c.name;
    }
}

TEST(LinePickCommands, PointTangentRefusesAPointInsideTheCircleAndAsksForTheCircleAgain)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Arc(5, 5, 2);
    host.Start(kLinePointTangent, PointTangentStep);
    // 0.5 from the centre of a circle of radius 2. The point is accepted, because no circle is
    // known yet; the refusal can only come with the next click.
    host.Dispatch({5, 5.5, 0}, 2);
    EXPECT_EQ(host.bar.PromptId(), 50046u);
    host.Dispatch({5, 3.1, 0}, 2);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40011)});
    EXPECT_EQ(host.step, 1);
    // The refused circle is not kept as a pick, so another one can be chosen for the same point.
    EXPECT_EQ(host.drawing.GetPickCount(), 0);
    EXPECT_EQ(host.Live().size(), 1u);
}

TEST(LinePickCommands, ConcentricCirclesHaveNoCommonTangentAndTheSecondIsPickedAgain)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Arc(0, 0, 1);
    host.Arc(0, 0, 3);
    host.Start(kLineTangentTangent, TangentTangentStep);
    // The circles have radii 1 and 3, and each click lies 0.1 outside the one it means, so neither
    // pick is ambiguous.
    host.Dispatch({1.1, 0, 0}, 2);
    host.Dispatch({3.1, 0, 0}, 2);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40545)});
    EXPECT_EQ(host.step, 1);
    // Only the first circle stays picked; the second was released and the step still waits for it.
    EXPECT_EQ(host.drawing.GetPickCount(), 1);
    EXPECT_EQ(host.Live().size(), 2u);
}

TEST(LinePickCommands, OverlappingObjectsAreOfferedForAChoiceThatReentersTheStep)
{
    ConstructionHost host;
    CTavLine* first = host.Line({0, 0, 0}, {10, 0, 0});
    CTavLine* second = host.Line({0, 0, 0}, {10, 0, 0});
    host.Start(kLineParallel, ParallelStep);
    host.Dispatch({5, 0.1, 0}, 2);
    ASSERT_EQ(host.offered.size(), 2u);
    // Two equal candidates leave the step and the pick list unchanged until one of them is chosen.
    EXPECT_EQ(host.step, 0);
    EXPECT_EQ(host.drawing.GetPickCount(), 0);
    host.m_pChosenEntity = second;
    // The choice is read from m_pChosenEntity on re-entry, so the step receives the second line
    // although both still lie under the point.
    host.Dispatch({10, 0, 0}, 2);
    EXPECT_EQ(host.step, 1);
    ASSERT_EQ(host.drawing.GetPickCount(), 1);
    EXPECT_EQ(host.drawing.GetPickList().front(), second);
    // The choice is used up; if it stayed set, the next pick would take the same line again.
    EXPECT_EQ(host.m_pChosenEntity, nullptr);
    EXPECT_NE(first, second);
}

}  // namespace linepickcommandstest
