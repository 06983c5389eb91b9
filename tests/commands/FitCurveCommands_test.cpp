// Fit curve through clicked points, ended by "End selection": the polyline
// stays among the command's temporary entities until a curve is made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "commands/CompletionTable.h"
#include "commands/FitCurveCommands.h"
#include "geometry/contour/Contour.h"
#include "platform/base/MessageService.h"

namespace fit_curve_commands_test {

rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

TEST(FitCurveCommands, EndSelectionMakesTheCurveAndDropsThePolyline)
{
    platform::ScopedRecordingMessages messages;
    FakeHost host;
    host.Start(fitcurve::kFitCurve, fitcurve::FitCurveStep);
    for (auto p : {P(0, 0), P(10, 10), P(20, 0)})
        host.Dispatch(p, 2);
    EXPECT_TRUE(host.Live().empty());  // nothing in the drawing while points are given
    ASSERT_EQ(1, completions::EndSelection(host, nullptr, false));
    ASSERT_EQ(1u, host.Live().size());
    auto* curve = dynamic_cast<CContour*>(host.Live()[0]);
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ(1, curve->GetMemberList().GetCount());
    EXPECT_EQ(0, host.m_tempEntities.GetCount());
    EXPECT_EQ(1, host.doneCount);
    host.drawing.Undo(nullptr);
    EXPECT_TRUE(host.Live().empty());
}

TEST(FitCurveCommands, AFailedFitKeepsThePointsAndLeavesNoUndoStep)
{
    platform::ScopedRecordingMessages messages;
    FakeHost host;
    host.Start(fitcurve::kFitCurve, fitcurve::FitCurveStep);
    for (auto p : {P(0, 0), P(10, 0), P(20, 0)})
        host.Dispatch(p, 2);
    const int undo = host.drawing.GetUndoCount();
    completions::EndSelection(host, nullptr, false);
    EXPECT_EQ(undo, host.drawing.GetUndoCount());
    EXPECT_TRUE(host.Live().empty());
    EXPECT_EQ(1, host.m_tempEntities.GetCount());
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_EQ("Failed to fit a curve passing through the given points.", messages->texts().back());
}

// The C key: the first click picks a contour and the curve goes through its
// vertices; empty space asks again without a message.
TEST(FitCurveCommands, ContourModeFitsThroughThePickedContour)
{
    platform::ScopedRecordingMessages messages;
    FakeHost host;
    host.snaps.aperture = 1.0;
    auto source = std::make_unique<CContour>();
    source->AddLine(CLineRecord{P(0, 0), P(10, 10)}, 0, 1, 0);
    source->AddLine(CLineRecord{P(10, 10), P(20, 0)}, 0, 1, 0);
    source->SetLayerId(host.drawing.GetCurrentLayerId());
    host.drawing.Append(std::move(source));
    host.Start(fitcurve::kFitCurve, fitcurve::FitContourStep);
    host.Dispatch(P(50, 50), 2);
    EXPECT_EQ(0, host.step);
    EXPECT_TRUE(messages->texts().empty());
    host.Dispatch(P(5, 5.2), 2);
    ASSERT_EQ(2u, host.Live().size());
    auto* curve = dynamic_cast<CContour*>(host.Live()[1]);
    ASSERT_NE(nullptr, curve);
    ASSERT_EQ(1, curve->GetMemberList().GetCount());
    EXPECT_EQ(ENTITY_ARC, curve->GetMemberList().Entities().front()->GetType());
    EXPECT_EQ(1, host.doneCount);
    // The curve lies on the current layer, so it is drawn and can be picked.
    EXPECT_EQ(curve->GetLayerId(), host.drawing.GetCurrentLayerId());
    EXPECT_EQ(curve, host.drawing.PickEntity(P(17.07, 7.07), 1.0, ENTITY_CONTOUR, 0, 0, 0, 0));

    // A straight source fails with the fitting's own message only.
    messages->clear();
    auto straight = std::make_unique<CContour>();
    straight->AddLine(CLineRecord{P(0, -20), P(10, -20)}, 0, 1, 0);
    straight->AddLine(CLineRecord{P(10, -20), P(20, -20)}, 0, 1, 0);
    straight->SetLayerId(host.drawing.GetCurrentLayerId());
    host.drawing.Append(std::move(straight));
    const int undo = host.drawing.GetUndoCount();
    host.Start(fitcurve::kFitCurve, fitcurve::FitContourStep);
    host.Dispatch(P(5, -20.2), 2);
    EXPECT_EQ(undo, host.drawing.GetUndoCount());
    EXPECT_EQ((std::vector<std::string>{
                  "Curve cannot be fit since the first three points are on the same line."}),
              messages->texts());
    EXPECT_EQ(2, host.doneCount);
}

}  // namespace fit_curve_commands_test
