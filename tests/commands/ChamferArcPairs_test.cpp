// Chamfer by distance and angle when an arc is picked first: the chamfer
// point at the distance along the arc, the ray at the angle to the arc's
// tangent there, and the pieces that replace the picked objects.
#include <gtest/gtest.h>

#include <cmath>

#include "FakeHost.h"
#include "commands/FilletChamferCommands.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace chamfer_arc_pairs_test {

rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

// The arc about (-10, 0) of radius 10 from 0 to 90 degrees, picked at 45
// degrees; its chamfer point at arc length 5 from the corner (0, 0).
const rxyzcoord_record kArcPick = P(-10 + 10 * std::cos(M_PI / 4), 10 * std::sin(M_PI / 4));
const rxyzcoord_record kOnArc = P(-1.2241744, 4.7942554);

class ChamferHost : public FakeHost {
public:
    explicit ChamferHost(double angle)
    {
        m_nChamferType = 2;
        m_dChamferDistance1 = 5.0;
        m_dChamferDistance2 = angle;
        m_bTrimObjects = 1;
        drawing.AddArcOnLayer(arctype_record{-10, 0, 0, 10, 1, 0, 90}, 0, 0, 0);
        Start(filletchamfer::kChamfer, filletchamfer::ChamferStep);
    }
};

void ExpectPoint(const rxyzcoord_record& p, const rxyzcoord_record& q)
{
    EXPECT_NEAR(p.x, q.x, 1e-4);
    EXPECT_NEAR(p.y, q.y, 1e-4);
}

double Degrees360(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

TEST(ChamferArcPairs, ArcThenLineMeetsTheLineOnTheRayAtTheAngleToTheTangent)
{
    platform::ScopedRecordingMessages messages;
    // Angle, where the ray meets the line (20, 0)-(0, 0).
    const struct {
        double angle;
        double x;
    } rows[] = {{20, 4.2230124}, {30, 6.6448592}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        ChamferHost host(row.angle);
        host.drawing.AddLineOnLayer(P(20, 0), P(0, 0), 0, 0, 0);
        host.Dispatch(kArcPick, 2);
        host.Dispatch(P(15, 0), 2);
        EXPECT_TRUE(messages->texts().empty());
        const auto live = host.Live();
        ASSERT_EQ(live.size(), 3u);
        // Created in the order line, arc, chamfer line.
        ASSERT_EQ(live[0]->GetType(), ENTITY_LINE);
        ExpectPoint(StartOf(live[0]), P(row.x, 0));
        ExpectPoint(EndOf(live[0]), P(20, 0));
        const arctype_record& arc = static_cast<CTavArc*>(live[1])->GetArcData();
        EXPECT_NEAR(arc.start_angle, 28.6478898, 1e-4);
        EXPECT_NEAR(arc.end_angle, 90.0, 1e-9);
        // The chamfer line runs from the arc's point to the line's.
        ExpectPoint(StartOf(live[2]), kOnArc);
        ExpectPoint(EndOf(live[2]), P(row.x, 0));
        EXPECT_EQ(host.drawing.GetUndoCount(), 1);
        host.drawing.Undo(nullptr);
        EXPECT_EQ(host.Live().size(), 2u);
    }
}

TEST(ChamferArcPairs, ArcThenArcCutsTheSecondArcOnTheRay)
{
    platform::ScopedRecordingMessages messages;
    const struct {
        double angle;
        rxyzcoord_record onSecond;
        double secondAngle;
    } rows[] = {{20, P(0.5399681, 3.2415732), 161.0854705}, {30, P(0.6830034, 3.6322960), 158.7013301}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        ChamferHost host(row.angle);
        // The mirror image of the first arc: about (10, 0) from 90 to 180.
        host.drawing.AddArcOnLayer(arctype_record{10, 0, 0, 10, 1, 90, 180}, 0, 0, 0);
        host.Dispatch(kArcPick, 2);
        host.Dispatch(P(10 - 10 * std::cos(M_PI / 4), 10 * std::sin(M_PI / 4)), 2);
        EXPECT_TRUE(messages->texts().empty());
        const auto live = host.Live();
        ASSERT_EQ(live.size(), 3u);
        // Created in the order chamfer line, first arc, second arc.
        ASSERT_EQ(live[0]->GetType(), ENTITY_LINE);
        ExpectPoint(StartOf(live[0]), kOnArc);
        ExpectPoint(EndOf(live[0]), row.onSecond);
        const arctype_record& first = static_cast<CTavArc*>(live[1])->GetArcData();
        EXPECT_NEAR(first.start_angle, 28.6478898, 1e-4);
        EXPECT_NEAR(first.end_angle, 90.0, 1e-9);
        // The second arc keeps its piece from 90 degrees to the chamfer point.
        const arctype_record& second = static_cast<CTavArc*>(live[2])->GetArcData();
        EXPECT_NEAR(Degrees360(second.start_angle), 90.0, 1e-6);
        EXPECT_NEAR(Degrees360(second.end_angle), row.secondAngle, 1e-4);
        ExpectPoint(StartOf(live[2]), P(10, 10));
        ExpectPoint(EndOf(live[2]), row.onSecond);
        host.drawing.Undo(nullptr);
        EXPECT_EQ(host.Live().size(), 2u);
    }
}

TEST(ChamferArcPairs, ARayThatMissesIsRefusedAndNothingChanges)
{
    platform::ScopedRecordingMessages messages;
    // At 80 degrees to the tangent no ray meets the short line.
    ChamferHost host(80);
    host.drawing.AddLineOnLayer(P(3, 0), P(0, 0), 0, 0, 0);
    host.Dispatch(kArcPick, 2);
    host.Dispatch(P(2, 0), 2);
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_EQ(messages->texts().back(), "Unable to chamfer. Chamfer length may too large");
    EXPECT_EQ(host.Live().size(), 2u);
    EXPECT_EQ(host.drawing.GetUndoCount(), 0);
    EXPECT_EQ(host.drawing.GetPickCount(), 0);
}

}  // namespace chamfer_arc_pairs_test
