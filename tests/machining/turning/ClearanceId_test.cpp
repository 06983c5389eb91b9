// Internal tools at the work set-up's clearance ID. A boring bar's body
// stands below its tip, towards the axis and across it: at the set-up's
// default clearance ID of 0 the tip stood on the axis and the bar in the
// tube's wall on the far side. The operation goes no lower than where the
// bar keeps clear of that wall and says so, and says so too where no
// clearance inside the stock's bore keeps the bar clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "machining/turning/ClearanceId.h"
#include "machining/turning/ContourTurningFixture.h"
#include "platform/base/MessageService.h"

namespace detail_clearanceIdTest {

using namespace turning_test;

// The fixture's boring bar: Ø16 with its tip 8 off the bar's axis, so its
// bar reaches 16 below the tip; its head, holding the insert, a little
// more. As its outline gives it:
double Reach()
{
    return turning_ops::ToolReachBelowTip(*InternalTool(0.4, 1), 1);
}

// A tube from Z2 to Z-100, outside Ø50, its bore (Ø stockBore) turned to
// Ø24 from Z-60 to Z-30 and to Ø30 from there to the face.
struct TubeJob {
    std::unique_ptr<Drawing> drawing;
    std::unique_ptr<CToolIntZeza> tool = InternalTool(0.4, 1);
    CWorkSetUp setUp = MakeSetUp();
    CMachContourZeza op;

    TubeJob(double stockBore, double clearanceId, int approach, int endPosition)
    {
        const double r = stockBore / 2.0;
        drawing.reset(new Drawing({-100, r, 0}, {{2, r}, {2, 25}, {-100, 25}}, {-60, 12, 0},
                                  {{-30, 12}, {-30, 15}, {0, 15}}));
        SetUpOperation(op, 20208, {0, 15, 0}, {-60, 12, 0});
        op.m_nApproachMode = approach;
        op.m_nEndPosition = endPosition;
        setUp.m_dClearanceId = clearanceId;
    }
    int Generate()
    {
        GenerationContext context{tool.get(), &setUp, &drawing->list, 4, 0};
        return op.GenerateToolpath(context);
    }
    // The lowest radius the tip reaches along the path (the motions are
    // straight: their ends hold the lowest points) and where.
    double LowestTip() const
    {
        double lowest = 1e300;
        const CCLRecordList& list = op.GetMainList();
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            const CCLRecord* r = list.GetAt(i);
            if (r->GetType() == 13 || r->GetType() == 14)
                lowest = std::min(lowest, r->GetStoredPoint().y);
        }
        return lowest;
    }
};

TEST(ClearanceId, TheBoringBarOfTheFixtureReachesBelowItsTipAsFarAsItsBarAndHead)
{
    // What the cases below take for the bar's body: the bar's far side at
    // least, the head no more than an insert's size beyond it; on either
    // turret the same.
    EXPECT_GE(Reach(), 16.0 - 1e-9);
    EXPECT_LE(Reach(), 16.0 + 11.6);
    EXPECT_NEAR(turning_ops::ToolReachBelowTip(*InternalTool(0.4, 0), 0), Reach(), 1e-9);
}

TEST(ClearanceId, AClearanceIdOfZeroTakesTheBarNoLowerThanItsBodyKeepsClearOfTheFarWall)
{
    struct Case {
        const char* what;
        int approach;
        int endPosition;
    };
    const std::vector<Case> cases = {
        {"approach via clearance ID", 1, 0},
        {"approach via clearance OD, clearance ID and clearance Z", 3, 0},
        {"end position at clearance ID", 0, 1},
        {"the defaults: via clearance ID, ending at it", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScopedRecordingMessages messages;
        TubeJob job(20.0, 0.0, c.approach, c.endPosition);
        ASSERT_EQ(job.Generate(), 1) << ::testing::PrintToString(messages->texts());
        // The tube's bore wall stands at radius 10 across the axis: the bar
        // keeps the operation's safe approach (1) off it, and goes no higher.
        EXPECT_GE(job.LowestTip() - Reach(), -10.0 + 1.0 - 1e-6) << job.LowestTip();
        EXPECT_NEAR(job.LowestTip(), Reach() - 10.0 + 1.0, 1e-6);
        const std::string warning = job.op.GetGenerationWarning();
        EXPECT_NE(warning.find("Clearance ID of the work set-up, X0.000, is too small"), std::string::npos)
            << warning;
        char raised[64];
        std::snprintf(raised, sizeof raised, "goes to X%.3f instead", 2.0 * (Reach() - 9.0));
        EXPECT_NE(warning.find(raised), std::string::npos) << warning;
    }
}

TEST(ClearanceId, AClearanceIdThatKeepsTheBarClearIsTakenAsSetAndNothingIsSaid)
{
    platform::ScopedRecordingMessages messages;
    TubeJob job(20.0, 17.0, 1, 1);
    ASSERT_EQ(job.Generate(), 1);
    EXPECT_NEAR(job.LowestTip(), 8.5, 1e-6);
    EXPECT_EQ(job.op.GetGenerationWarning().find("Clearance ID"), std::string::npos)
        << job.op.GetGenerationWarning();
}

TEST(ClearanceId, ABarWithNoRoomInTheStocksBoreIsSaidToFindNone)
{
    // A Ø12 bore: the bar reaching 17 below its tip cannot stand clear of
    // both walls anywhere inside it. No clearance is safe to go to instead:
    // the operation keeps the one set and the user hears why it runs into
    // the stock.
    platform::ScopedRecordingMessages messages;
    TubeJob job(12.0, 0.0, 1, 1);
    ASSERT_EQ(job.Generate(), 1);
    const std::string warning = job.op.GetGenerationWarning();
    EXPECT_NE(warning.find("finds no room in the stock's bore (X12.000)"), std::string::npos) << warning;
    EXPECT_NE(warning.find("at the Clearance ID of the work set-up (X0.000)"), std::string::npos) << warning;
    // Approaching directly and ending at the safe position, the operation
    // does not go to the clearance ID and has nothing to say of it.
    TubeJob direct(12.0, 0.0, 0, 0);
    ASSERT_EQ(direct.Generate(), 1);
    EXPECT_EQ(direct.op.GetGenerationWarning().find("Clearance ID"), std::string::npos)
        << direct.op.GetGenerationWarning();
}

TEST(ClearanceId, TheStocksBoreIsWhereItsMaterialBeginsOffTheAxis)
{
    struct Case {
        const char* what;
        rxyzcoord_record start;
        std::vector<Step> steps;
        double bore;
    };
    const std::vector<Case> cases = {
        {"a tube", {-50, 11, 0}, {{2, 11}, {2, 32}, {-50, 32}}, 11.0},
        {"a bar", {2, 0, 0}, {{2, 25}, {-100, 25}, {-100, 0}}, 0.0},
        {"a casting with a stepped bore", {-52, 12.5, 0}, {{-20, 12.5}, {-20, 20}, {3, 20}, {3, 27.5}, {-52, 27.5}},
         12.5},
        {"a blind bore: its bottom is no bore", {-60, 0, 0}, {{-40, 0}, {-40, 9}, {2, 9}, {2, 30}, {-60, 30}}, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stock = MakeContour(c.start, c.steps);
        EXPECT_NEAR(turning_ops::StockBoreRadius(*stock), c.bore, 1e-6);
    }
}

}  // namespace detail_clearanceIdTest
