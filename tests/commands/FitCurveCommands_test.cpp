// Fit curve through clicked points, ended by "End selection": the polyline
// stays among the command's temporary entities until a curve is made.
#include <gtest/gtest.h>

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

}  // namespace fit_curve_commands_test
