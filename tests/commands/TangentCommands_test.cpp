/*
 * Drives the tangent arc and circle commands one input at a time and checks prompts, refusals,
 * offered solutions and the final entity. An input of kind 2 is a click, and kind 1 is a typed
 * value whose x holds the radius. Where several solutions exist they wait in m_tempEntities,
 * outside the drawing, until a click at step 3 picks one. A circle tangent to two objects skips
 * that choice and is added at once. A refused input shows a message and leaves the step as it was,
 * and an accepted solution adds one undo record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ConstructionHost.h"
#include "commands/ArcCommandsSupport.h"
#include "commands/TangentCommands.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace tangentcommandstest {

using namespace tangentcommands;

// A list of one text, so that comparing it with all recorded texts also fails when an extra
// message appears.
std::vector<std::string> Texts(unsigned id) { return {platform::LoadString(id)}; }

TEST(TangentCommands, SemicircleOffersFourHalfCirclesAndKeepsTheOneClickedWithUndo)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Line({0, 0, 0}, {10, 0, 0});
    host.Start(kArcTangentSemicircle, ArcTangentSemicircleStep);
    host.Dispatch({5, 0.1, 0}, 2);
    EXPECT_EQ(host.bar.PromptId(), 50062u);
    // The click is 1 above the line, but the point is put down on the line itself, so the mark has
    // y 0.
    host.Dispatch({5, 1, 0}, 2);
    ASSERT_EQ(host.marks.size(), 1u);
    EXPECT_NEAR(host.marks[0].y, 0.0, 1e-9);
    // The radius has to be typed. A click here is refused, although its x of 5 would be a usable
    // radius.
    host.Dispatch({5, 1, 0}, 2);
    EXPECT_EQ(messages->texts(), Texts(40073));
    messages->clear();
    host.Dispatch({5, 0, 0}, 1);
    EXPECT_EQ(host.bar.PromptId(), 50063u);
    // Radius 5 at (5, 0) gives two circles, centred at (5, 5) and (5, -5). Each is cut into two
    // halves at the tangent point, which makes four candidates.
    EXPECT_EQ(host.m_tempEntities.GetCount(), 4);
    EXPECT_EQ(host.Live().size(), 1u) << "candidates are not part of the drawing";
    EXPECT_EQ(host.drawing.GetUndoCount(), 0);
    // This click is far from all four halves, so the choice stays open at step 3.
    host.Dispatch({30, 30, 0}, 2);
    EXPECT_EQ(messages->texts(), Texts(40032));
    EXPECT_EQ(host.step, 3);
    // (10, 5) is the rightmost point of the upper circle. Only its right half passes there,
    // running from 270 degrees through 0 to 90.
    host.Dispatch({10, 5, 0}, 2);
    ASSERT_EQ(host.doneCount, 1);
    const CTavArc* arc = host.LastArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetArcData().cx, 5, 1e-6);
    EXPECT_NEAR(arc->GetArcData().cy, 5, 1e-6);
    EXPECT_EQ(arc->GetAngleUnit(), GL_ARC_UNIT_DEGREES);
    EXPECT_NEAR(arc->GetStartAngle(), 270, 1e-6);
    EXPECT_NEAR(arc->GetEndAngle(), 90, 1e-6);
    EXPECT_EQ(arc->GetLineWidth(), 1);
    EXPECT_EQ(host.Live().size(), 2u);
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    EXPECT_EQ(host.m_tempEntities.GetCount(), 0);
    EXPECT_TRUE(host.marks.empty());
    host.drawing.Undo(nullptr);
    EXPECT_EQ(host.Live().size(), 1u);
}

// Ending while solutions are offered leaves nothing behind, whatever the
// command: the candidates never were entities of the drawing.
TEST(TangentCommands, DoneWhileCandidatesAreOfferedLeavesTheDrawingAsItWas)
{
    // One command with the inputs that bring it to step 3. Each list ends with a typed radius,
    // after which the candidates are offered.
    struct Case {
        int command;
        TestStep step;
        std::vector<std::pair<rxyzcoord_record, int>> inputs;
    } cases[] = {
        {kArcTangentSemicircle, ArcTangentSemicircleStep, {{{5, 0.1, 0}, 2}, {{5, 1, 0}, 2}, {{5, 0, 0}, 1}}},
        {kArcTangentPointRadius, ArcTangentPointRadiusStep, {{{5, 0.1, 0}, 2}, {{3, 4, 0}, 2}, {{4, 0, 0}, 1}}},
        {kArcTangentTangentRadius, ArcTangentTangentRadiusStep,
         {{{5, 0.1, 0}, 2}, {{0.1, 5, 0}, 2}, {{2, 0, 0}, 1}}},
    };
    for (const Case& c : cases) {
        ConstructionHost host;
        CTavLine* a = host.Line({0, 0, 0}, {10, 0, 0});
        // Only the command with two tangents picks this line. In the other cases it is a
        // bystander, so two live entities are expected each time.
        CTavLine* b = host.Line({0, 0, 0}, {0, 10, 0});
        host.Start(c.command, c.step);
        for (const auto& in : c.inputs)
            host.Dispatch(in.first, in.second);
        ASSERT_EQ(host.step, 3) << c.command;
        EXPECT_GT(host.m_tempEntities.GetCount(), 0) << c.command;
        const int step = host.step;
        // The clean-up is told the command and the step while candidates are still on offer. Done
        // follows, and after both the temporary list has to be empty and no undo record may exist.
        host.drawing.EndCommandCleanUp(nullptr, &c.command, &step);
        host.Done();
        EXPECT_EQ(host.m_tempEntities.GetCount(), 0);
        EXPECT_EQ(host.Live().size(), 2u) << c.command;
        EXPECT_FALSE(a->IsDeleted());
        EXPECT_FALSE(b->IsDeleted());
        EXPECT_EQ(host.drawing.GetUndoCount(), 0);
    }
}

TEST(TangentCommands, TangentPointRadiusOnALineGivesLimitsRefusesRadiiOutsideAndChooses)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Line({0, 0, 0}, {10, 0, 0});
    host.Start(kArcTangentPointRadius, ArcTangentPointRadiusStep);
    host.Dispatch({5, 0.1, 0}, 2);
    EXPECT_EQ(host.bar.PromptId(), 50015u);
    host.Dispatch({5, 0, 0}, 2);
    EXPECT_EQ(messages->texts(), Texts(40547));
    // On the line through the segment, beyond its end: refused, not a
    // division by the cosine of a right angle.
    messages->clear();
    host.Dispatch({15, 0, 0}, 2);
    EXPECT_EQ(messages->texts(), Texts(40547));
    EXPECT_EQ(host.step, 1);
    messages->clear();
    host.Dispatch({3, 4, 0}, 2);
    EXPECT_TRUE(messages->shown().empty());
    // The largest circle touches the line at its far end (10, 0) and passes through (3, 4). The
    // chord is hypot(7, 4) = 8.062 and the cosine is 4 / 8.062, so the radius is 65 / 8 = 8.125.
    // The smallest is half the point's distance from the line, 4 / 2 = 2. The command keeps both
    // limits in m_thirdPoint, the lower in x and the upper in y.
    const double rmax = std::hypot(7, 4) / (2 * std::cos(std::atan2(7, 4)));
    EXPECT_NEAR(host.m_thirdPoint.x, 2.0, 1e-9);
    EXPECT_NEAR(host.m_thirdPoint.y, rmax, 1e-6);
    EXPECT_EQ(host.bar.PromptText(), commandsteps::Format(50060, 2.0, rmax));
    struct Input {
        double r;
        int kind;
        std::string message;
    } inputs[] = {
        {4, 2, platform::LoadString(40073)},
        {1, 1, commandsteps::Format(40559, 2.0)},
        {9, 1, commandsteps::Format(40560, rmax)},
    };
    // 4 lies within 2 to 8.125 but is clicked, not typed. 1 is below the range and 9 above it, and
    // each of these gets the message that names the limit it broke.
    for (const Input& in : inputs) {
        messages->clear();
        host.Dispatch({in.r, 0, 0}, in.kind);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{in.message}) << in.r;
        EXPECT_EQ(host.step, 2);
    }
    messages->clear();
    host.Dispatch({4, 0, 0}, 1);
    // The circle centred at (-1, 4) touches the line beyond its start: only (7, 4) is offered.
    EXPECT_EQ(host.m_tempEntities.GetCount(), 2);
    EXPECT_EQ(host.bar.PromptId(), 50061u);
    // Both offered arcs end at the tangent point (7, 0), close to this click. The test therefore
    // checks only the centre and radius, which the two arcs share.
    host.Dispatch({7, 0.2, 0}, 2);
    ASSERT_EQ(host.doneCount, 1);
    const CTavArc* arc = host.LastArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetArcData().cx, 7, 1e-6);
    EXPECT_NEAR(arc->GetArcData().cy, 4, 1e-6);
    EXPECT_NEAR(arc->GetRadius(), 4, 1e-9);
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    EXPECT_EQ(host.Live().size(), 2u);
}

TEST(TangentCommands, TangentPointRadiusCircleInsideACircleAndAtItsCentre)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Arc(0, 0, 10);
    host.Start(kCircleTangentPointRadius, CircleTangentPointRadiusStep);
    host.Dispatch({10, 0.1, 0}, 2);
    // Every circle through the centre that touches from inside has radius 10 / 2 = 5, so there is
    // no range to ask for and the point is refused.
    host.Dispatch({0, 0, 0}, 2);
    EXPECT_EQ(messages->texts(), Texts(40874));
    // The point is 4 from the centre of a circle of radius 10. The limits are (10 - 4) / 2 = 3 and
    // (10 + 4) / 2 = 7.
    host.Dispatch({4, 0, 0}, 2);
    EXPECT_EQ(host.bar.PromptText(),
              "Specify the radius   ( must be equal to or more than  3.0 and equal to or less than  7.0 )");
    messages->clear();
    // Zero has its own message and is not reported as lying below the lower limit of 3.
    host.Dispatch({0, 0, 0}, 1);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{commandsteps::Format(40098, 0.0)});
    host.Dispatch({3.5, 0, 0}, 1);
    // Two circles of radius 3.5 fit, mirrored about the X axis because the point lies on it.
    ASSERT_EQ(host.m_tempEntities.GetCount(), 2);
    EXPECT_EQ(host.bar.PromptId(), 50066u);
    for (auto& e : host.m_tempEntities.Entities()) {
        const arctype_record& a = static_cast<const CTavArc&>(*e).GetArcData();
        EXPECT_NEAR(std::hypot(a.cx, a.cy), 6.5, 1e-6) << "inside: R - r from the centre";
        EXPECT_NEAR(std::hypot(a.cx - 4, a.cy), 3.5, 1e-6);
    }
    // Copied by value, because accepting a candidate empties the temporary list and the data is
    // needed afterwards.
    const arctype_record first = static_cast<const CTavArc&>(*host.m_tempEntities.Entities().front()).GetArcData();
    // The top of the first circle, exactly on it, so the click picks that one and not its mirror
    // image.
    host.Dispatch({first.cx, first.cy + 3.5, 0}, 2);
    ASSERT_EQ(host.doneCount, 1);
    ASSERT_NE(host.LastArc(), nullptr);
    EXPECT_NEAR(host.LastArc()->GetArcData().cx, first.cx, 1e-9);
    EXPECT_TRUE(host.LastArc()->IsFullCircle());
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
}

TEST(TangentCommands, ArcTangentToTwoLinesIsOfferedAsTheShortArcAndItsComplement)
{
    platform::ScopedRecordingMessages messages;
    ConstructionHost host;
    host.Line({20, 0, 0}, {0, 0, 0});
    host.Line({0, 0, 0}, {0, 20, 0});
    host.Start(kArcTangentTangentRadius, ArcTangentTangentRadiusStep);
    host.Dispatch({15, 0.1, 0}, 2);
    EXPECT_EQ(host.bar.PromptId(), 50022u);
    // The first line cannot be its own partner. The refusal keeps step 1 and the one object
    // already picked, so only the second pick is repeated.
    host.Dispatch({15, 0.1, 0}, 2);
    EXPECT_EQ(messages->texts(), Texts(40884));
    EXPECT_EQ(host.step, 1);
    EXPECT_EQ(host.drawing.GetPickCount(), 1);
    host.Dispatch({0.1, 15, 0}, 2);
    EXPECT_EQ(host.bar.PromptText(), commandsteps::Format(40076, 0.0));
    messages->clear();
    host.Dispatch({5, 5, 0}, 2);
    EXPECT_EQ(messages->texts(), Texts(40073));
    host.Dispatch({5, 0, 0}, 1);
    // The circle centred at (5, 5) touches the lines at (5, 0) and (0, 5). These two points cut it
    // into a quarter and the remaining three quarters.
    ASSERT_EQ(host.m_tempEntities.GetCount(), 2);
    EXPECT_EQ(host.bar.PromptId(), 50061u);
    EXPECT_EQ(host.marks.size(), 2u);
    // This point is 4.95 from the centre, at 225 degrees, so it lies next to the short arc on the
    // corner side.
    host.Dispatch({1.5, 1.5, 0}, 2);
    ASSERT_EQ(host.doneCount, 1);
    const CTavArc* arc = host.LastArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetArcData().cx, 5, 1e-6);
    EXPECT_NEAR(arc->GetArcData().cy, 5, 1e-6);
    // Stored as computed.
    EXPECT_NEAR(arc->GetStartAngle(), 540, 1e-6);
    EXPECT_NEAR(arc->GetEndAngle(), 270, 1e-6);
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
}

TEST(TangentCommands, CircleTangentToTwoObjectsIsMadeAtOnceOrRefused)
{
    platform::ScopedRecordingMessages messages;
    {
        ConstructionHost host;
        host.Line({20, 0, 0}, {0, 0, 0});
        host.Line({0, 0, 0}, {0, 20, 0});
        host.Start(kCircleTangentTangentRadius, CircleTangentTangentRadiusStep);
        host.Dispatch({15, 0.1, 0}, 2);
        host.Dispatch({0.1, 15, 0}, 2);
        host.Dispatch({5, 0, 0}, 1);
        ASSERT_EQ(host.doneCount, 1);
        ASSERT_NE(host.LastArc(), nullptr);
        EXPECT_NEAR(host.LastArc()->GetArcData().cx, 5, 1e-6);
        EXPECT_NEAR(host.LastArc()->GetArcData().cy, 5, 1e-6);
        EXPECT_TRUE(host.LastArc()->IsFullCircle());
        EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    }
    {
        // The lines are 5 apart, so only radius 2.5 touches both. Radius 1 has no solution, and
        // the command waits at step 2 for another value.
        ConstructionHost host;
        host.Line({0, 0, 0}, {20, 0, 0});
        host.Line({0, 5, 0}, {20, 5, 0});
        host.Start(kCircleTangentTangentRadius, CircleTangentTangentRadiusStep);
        host.Dispatch({15, 0.1, 0}, 2);
        host.Dispatch({15, 4.9, 0}, 2);
        messages->clear();
        host.Dispatch({1, 0, 0}, 1);
        EXPECT_EQ(messages->texts(), Texts(40095));
        EXPECT_EQ(host.step, 2);
        EXPECT_EQ(host.Live().size(), 2u);
    }
    {
        // Concentric circles: the circle in the gap, with its own undo record.
        ConstructionHost host;
        host.Arc(0, 0, 10);
        host.Arc(0, 0, 20);
        host.Start(kCircleTangentTangentRadius, CircleTangentTangentRadiusStep);
        // The gap from 10 to 20 fixes the radius at 5, so no radius is asked for. The centre lies
        // 15 out in the direction of the first pick, although the second pick is on the opposite
        // side.
        host.Dispatch({10.1, 0, 0}, 2);
        host.Dispatch({-20.1, 0, 0}, 2);
        // The command does not end here. It goes back to waiting for a second object, with the
        // first one still picked.
        EXPECT_EQ(host.step, 1);
        EXPECT_EQ(host.drawing.GetPickCount(), 1);
        ASSERT_NE(host.LastArc(), nullptr);
        EXPECT_NEAR(host.LastArc()->GetArcData().cx, 15, 1e-9);
        EXPECT_NEAR(host.LastArc()->GetRadius(), 5, 1e-9);
        EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    }
}

TEST(TangentCommands, ConcentricArcsOfferTheirTwoHalfCirclesForAChoice)
{
    ConstructionHost host;
    host.Arc(0, 0, 10);
    host.Arc(0, 0, 20);
    host.Start(kArcTangentTangentRadius, ArcTangentTangentRadiusStep);
    host.Dispatch({10.1, 0, 0}, 2);
    host.Dispatch({-20.1, 0, 0}, 2);
    // The radius step is skipped because the gap already fixes it, and the choice comes straight
    // after the second pick.
    EXPECT_EQ(host.step, 3);
    ASSERT_EQ(host.m_tempEntities.GetCount(), 2);
    EXPECT_EQ(host.Live().size(), 2u);
    // The lowest point of the circle centred at (15, 0) belongs to the lower half alone, which
    // runs from 180 to 360 degrees.
    host.Dispatch({15, -5, 0}, 2);
    ASSERT_EQ(host.doneCount, 1);
    const CTavArc* arc = host.LastArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetStartAngle(), 180, 1e-9);
    EXPECT_NEAR(arc->GetEndAngle(), 360, 1e-9);
    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    EXPECT_EQ(host.Live().size(), 3u);
}

}  // namespace tangentcommandstest
