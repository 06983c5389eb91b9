/*
 * Generates contour turning toolpaths for small drawings built in code and checks the resulting
 * records. A builder such as Shaft or Bore fills a Job with drawing, tool and operation; Generate
 * runs the operation, and the tests read its main list directly, through Levels, or as the text
 * from Trace. A Job keeps its operation and set-up between runs, so several tests generate twice
 * on one Job to see what is reused and what starts afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/GoldenTrace.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/turning/ContourTurningFixture.h"
#include "platform/base/MessageService.h"

namespace detail_contourTurningToolpathTest {

using namespace turning_test;

// One straight or circular motion rebuilt from the records (drawing frame,
// radius as recorded).
struct Motion {
    int type;
    rxyzcoord_record from;
    rxyzcoord_record to;
};

std::vector<Motion> Motions(const CCLRecordList& list, rxyzcoord_record pos)
{
    std::vector<Motion> out;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CCLRecord* r = list.GetAt(i);
        const int type = r->GetType();
        if (type != 13 && type != 14 && type != 15)
            continue;
        out.push_back({type, pos, r->GetStoredPoint()});
        pos = r->GetStoredPoint();
    }
    return out;
}

// The roughing levels: the cuts that follow a feed-rate record, as (radius,
// end x).
std::vector<std::pair<double, double>> Levels(const CCLRecordList& list)
{
    std::vector<std::pair<double, double>> levels;
    rxyzcoord_record pos{50, 40, 0};
    bool afterFeedRate = false;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CCLRecord* r = list.GetAt(i);
        const int type = r->GetType();
        // The radius has to stay exactly the same, which tells a level from a feed that also moves
        // in y. From (3, 23), a feed to (-80, 23) gives the pair (23, -80).
        if (type == 13 && afterFeedRate && r->GetStoredPoint().y == pos.y)
            levels.emplace_back(pos.y, r->GetStoredPoint().x);
        // Set after the test above, so the flag covers just the record directly behind a type 3
        // record.
        afterFeedRate = type == 3;
        if (type == 13 || type == 14 || type == 15)
            pos = r->GetStoredPoint();
    }
    return levels;
}

// Each line, the last included, must end in a newline, because the next start is computed from the
// newline found.
std::string WithoutCompensation(const std::string& trace)
{
    std::string out;
    std::size_t start = 0;
    while (start < trace.size()) {
        const std::size_t end = trace.find('\n', start);
        const std::string line = trace.substr(start, end - start + 1);
        // With position 0, rfind looks only at the beginning of the line, so lines starting with
        // "15 " stay in.
        if (line.rfind("5 ", 0) != 0)
            out += line;
        start = end + 1;
    }
    return out;
}

// Owns drawing, tool and set-up alongside the operation, because the context built in Generate
// holds plain pointers to them.
struct Job {
    std::unique_ptr<Drawing> drawing;
    std::unique_ptr<CToolData> tool;
    CWorkSetUp setUp = MakeSetUp();
    CMachContourZeza op;

    Job(std::unique_ptr<Drawing> d, std::unique_ptr<CToolData> t)
        : drawing(std::move(d)), tool(std::move(t))
    {
    }
    int Generate(int mode)
    {
        GenerationContext context{tool.get(), &setUp, &drawing->list, mode, 0};
        return op.GenerateToolpath(context);
    }
    std::string Trace() const { return TraceCLRecords(op.GetMainList()); }
};

// With the start point (2, 0) passed beside it, this outlines a bar of radius 25 from x = 2 to x =
// -100.
const std::vector<Step> kShaftBlank{{2, 25}, {-100, 25}, {-100, 0}};

// Radius 15 back to x = -40, then a step to the shoulder radius as far as x = -80. The shoulder
// goes into both the drawing and the operation's end point, so the two stay matched when a test
// changes it.
std::unique_ptr<Job> Shaft(double shoulder = 20.0, double noseRadius = 0.0, int turret = 1)
{
    auto job = std::make_unique<Job>(std::unique_ptr<Drawing>(new Drawing({2, 0, 0}, kShaftBlank, {0, 15, 0}, {{-40, 15}, {-40, shoulder}, {-80, shoulder}})),
            ExternalTool(noseRadius, turret));
    SetUpOperation(job->op, 20208, {0, 15, 0}, {-80, shoulder, 0});
    return job;
}

// The flanks are 5 long and 7 deep and lead to a floor at radius 18. The operation covers only x =
// -20 to x = -50, while the drawn contour continues on both sides.
std::unique_ptr<Job> Recess()
{
    auto job = std::make_unique<Job>(std::unique_ptr<Drawing>(new Drawing({2, 0, 0}, kShaftBlank, {0, 25, 0},
                    {{-20, 25}, {-25, 18}, {-45, 18}, {-50, 25}, {-80, 25}})),
            NeutralTool(0.4, 1));
    SetUpOperation(job->op, 20208, {-20, 25, 0}, {-50, 25, 0});
    job->op.m_nAreaShape = 1;
    job->op.m_nStartJoin = 1;
    job->op.m_nEndJoin = 1;
    job->op.m_nPlungeMotion = 0;
    job->op.m_nEndOfCutMotion = 0;
    return job;
}

// The contour is drawn from the far end (-60, 10) to the face (0, 15), but the operation gets its
// start at the face, so the two run in opposite directions.
std::unique_ptr<Job> Bore()
{
    auto job = std::make_unique<Job>(std::unique_ptr<Drawing>(new Drawing({-100, 5, 0}, {{2, 5}, {2, 25}, {-100, 25}}, {-60, 10, 0},
                    {{-30, 10}, {-30, 15}, {0, 15}})),
            InternalTool(0.4, 1));
    SetUpOperation(job->op, 20208, {0, 15, 0}, {-60, 10, 0});
    return job;
}

std::unique_ptr<Job> Facing()
{
    auto job = std::make_unique<Job>(std::unique_ptr<Drawing>(new Drawing({2, 0, 0}, kShaftBlank, {0, 0, 0}, {{0, 10}, {-10, 10}, {-10, 25}})),
            ExternalTool(0.8, 0));
    SetUpOperation(job->op, 20209, {0, 0, 0}, {-10, 25, 0});
    return job;
}


// From the blank radius 25, steps of 2 give 23, 21, 19 and 17. The first two lie above the
// shoulder radius 20 and run to x = -80; the others meet the step and stop at x = -40.
TEST(ContourTurningToolpath, ShaftRoughsLevelByLevelAndTakesSpindleSpeedsFromTheFinalShape)
{
    platform::ScopedRecordingMessages messages;
    auto job = Shaft();
    ASSERT_EQ(job->Generate(4), 1);
    EXPECT_TRUE(messages->texts().empty());
    const auto levels = Levels(job->op.GetMainList());
    const std::vector<std::pair<double, double>> expected{{23, -80}, {21, -80}, {19, -40}, {17, -40}};
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_DOUBLE_EQ(levels[i].first, expected[i].first);
        EXPECT_NEAR(levels[i].second, expected[i].second, 1e-9);
    }
    // The first rapid goes to the machining start, then the roughing tool
    // change, then the feed down to the first level.
    const CCLRecordList& list = job->op.GetMainList();
    ASSERT_GE(list.GetCount(), 3u);
    EXPECT_EQ(list.GetAt(0)->GetType(), 14);
    // The start (3, 26) lies 1 outside the blank corner (2, 25) in both directions.
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetStoredPoint().x, 3.0);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetStoredPoint().y, 26.0);
    auto* change = dynamic_cast<const CCLToolChange*>(list.GetAt(1));
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetToolNumber(), 3);
    EXPECT_EQ(change->GetPassKind(), 0);
    EXPECT_DOUBLE_EQ(change->GetFeed(), 0.3);
    EXPECT_DOUBLE_EQ(change->GetSecondValue(), 200.0);
    EXPECT_EQ(list.GetAt(2)->GetType(), 13);
    EXPECT_DOUBLE_EQ(list.GetAt(2)->GetStoredPoint().y, 23.0);
    EXPECT_DOUBLE_EQ(job->op.m_dSpindleSpeed1, 1592.0);
    EXPECT_DOUBLE_EQ(job->op.m_dSpindleSpeed2, 1910.0);
    EXPECT_DOUBLE_EQ(job->op.m_MachiningStart.x, 3.0);
    EXPECT_DOUBLE_EQ(job->op.m_MachiningStart.y, 26.0);
}

// A shoulder of 21 puts the second level, 25 - 2 * 2, exactly on two vertices. The cut moves to
// 20.999, but the next levels must still be 19 and 17, not 18.999 and 16.999.
TEST(ContourTurningToolpath, ALevelThroughAVertexIsCutJustBelowItAndTheGridGoesOn)
{
    platform::ScopedRecordingMessages messages;
    auto job = Shaft(21.0);
    ASSERT_EQ(job->Generate(4), 1);
    const auto levels = Levels(job->op.GetMainList());
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_DOUBLE_EQ(levels[0].first, 23.0);
    EXPECT_NEAR(levels[1].first, 20.999, 1e-9);
    EXPECT_DOUBLE_EQ(levels[2].first, 19.0);
    EXPECT_DOUBLE_EQ(levels[3].first, 17.0);
}

TEST(ContourTurningToolpath, GoldenTraces)
{
    struct Case {
        const char* file;
        // Each job is built inside the loop through this pointer. A function pointer carries no
        // default arguments, hence the lambdas around Shaft.
        std::unique_ptr<Job> (*make)();
    };
    const Case cases[] = {
        {"machining/turning/contour_shaft_rear.txt", [] { return Shaft(); }},
        {"machining/turning/contour_shaft_front_r08.txt", [] { return Shaft(20.0, 0.8, 0); }},
        {"machining/turning/contour_recess_neutral.txt", Recess},
        {"machining/turning/contour_bore.txt", Bore},
        {"machining/turning/contour_facing_front.txt", Facing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform::ScopedRecordingMessages messages;
        auto job = c.make();
        ASSERT_EQ(job->Generate(4), 1);
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_TRUE(tavotest::MatchesGoldenFile(job->Trace(), c.file));
    }
}

// The address of the first record shows whether the list was rebuilt. State 0 after a run lets the
// next request reuse it; setting 1 forces a new run.
TEST(ContourTurningToolpath, DisplayRequestsGenerateOnceAndForcedRunsAgree)
{
    platform::ScopedRecordingMessages messages;
    auto job = Recess();
    ASSERT_EQ(job->Generate(4), 1);
    const CCLRecord* first = job->op.GetMainList().GetAt(0);
    const std::string trace = job->Trace();
    EXPECT_EQ(job->op.GetValidationState(), 0);
    ASSERT_EQ(job->Generate(4), 1);
    EXPECT_EQ(job->op.GetMainList().GetAt(0), first);  // not generated again

    // A forced run starts from the same working state: the entry point and
    // the along-profile entry of the run before do not carry over.
    job->op.SetValidationState(1);
    // A fresh set-up keeps anything the first run may have changed in it out of the comparison.
    job->setUp = MakeSetUp();
    ASSERT_EQ(job->Generate(4), 1);
    EXPECT_EQ(job->Trace(), trace);
}

TEST(ContourTurningToolpath, ARunStartsWithoutTheEntryStateOfTheRunBefore)
{
    platform::ScopedRecordingMessages messages;
    auto fresh = Shaft();
    ASSERT_EQ(fresh->Generate(4), 1);
    auto reused = Shaft();
    reused->op.m_nEnterAlongProfile = 1;  // as a pocket level leaves them
    reused->op.m_EntryPoint = {-30.0, 15.0, 0.0};
    ASSERT_EQ(reused->Generate(4), 1);
    EXPECT_EQ(reused->Trace(), fresh->Trace());
}

TEST(ContourTurningToolpath, NcOutputRegeneratesUnlessTheSoftwareCompensates)
{
    platform::ScopedRecordingMessages messages;
    auto job = Shaft(20.0, 0.8);
    ASSERT_EQ(job->Generate(4), 1);
    const CCLRecord* first = job->op.GetMainList().GetAt(0);
    const std::string display = job->Trace();
    ASSERT_EQ(job->Generate(5), 1);  // by software: the display toolpath serves
    EXPECT_EQ(job->op.GetMainList().GetAt(0), first);

    // Forced with compensation by software: the finishing pass keeps the
    // nose radius offset for the NC program too.
    job->op.SetValidationState(1);
    job->setUp = MakeSetUp();
    ASSERT_EQ(job->Generate(5), 1);
    // Only the NC trace is filtered, so the display trace must hold no type 5 lines itself.
    EXPECT_EQ(WithoutCompensation(job->Trace()), display);
}

TEST(ContourTurningToolpath, NcOutputWithControlCompensationFinishesOnThePartItself)
{
    platform::ScopedRecordingMessages messages;
    auto job = Shaft(20.0, 0.8);
    job->op.m_nNoseRadiusCompensation = 0;
    ASSERT_EQ(job->Generate(4), 1);
    const std::string display = job->Trace();
    ASSERT_EQ(job->Generate(5), 1);
    const std::string nc = job->Trace();
    EXPECT_NE(nc, display);
    // The finishing pass runs on the part contour: the corner (-40, 20).
    const auto finishing = nc.substr(nc.rfind("17 tool-change"));
    // The searched text begins at the last tool change, so a roughing cut through the same point
    // cannot satisfy this.
    EXPECT_NE(finishing.find("13 linear at X=-40 Y=20 abs"), std::string::npos) << finishing;
    // The leading newline ties the 5 to the start of a line.
    EXPECT_NE(nc.find("\n5 compensation"), std::string::npos) << nc;
    EXPECT_EQ(job->op.m_nNoseRadiusCompensation, 0);  // the entry value is back
}

}  // namespace detail_contourTurningToolpathTest
