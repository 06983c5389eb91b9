// The time study rows of a real job: the machining times computed over the
// operations' toolpaths and the speeds and feeds the operations hold, with
// a machine that limits the spindle and one that names no limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "common/ReferenceJobs.h"
#include "common/TestSupport.h"
#include "documents/TimeStudyItems.h"
#include "documents/TimeStudyRows.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "job/NCProgramPipeline.h"
#include "job/PostTimeData.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachDrill.h"
#include "machining/motions/CSMEndOfOperation.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMStartOfOperation.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/holes/CMachReam.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/engine/PostProcessor.h"
#include "machining/framework/commands/CommitOperation.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_timeStudyJobTest {

constexpr double kPi = 3.141592653;

std::unique_ptr<CContour> Chain(const std::vector<rxyzcoord_record>& points, int layer, int id)
{
    auto contour = std::make_unique<CContour>();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        contour->AppendLineFromPoints(points[i], points[i + 1]);
    contour->SetLayerId(layer);
    contour->SetId(id);
    return contour;
}

// A Ø45 bar turned to Ø30 and Ø40 with a 3 mm groove to Ø34 and a centre
// hole: a contour rough at constant surface speed 200 m/min, 0.25 mm/rev;
// the groove at 100 m/min without constant surface speed, 0.08 mm/rev; a
// Ø10 drill at 80 m/min, 0.1 mm/rev.
struct ShaftJob {
    CEntityList drawing;
    CWorkSetUp setUp;
    COperationList operations;

    // process: the contour's, 0 roughing only, 5 roughing and finishing.
    explicit ShaftJob(double grooveDwellSeconds = 0.0, int process = 0, double firstPlungeFeedFactor = 1.0)
    {
        SetGeometryTolerance(0.001);
        const std::vector<rxyzcoord_record> bar{{2, 0, 0}, {2, 22.5, 0}, {-100, 22.5, 0}, {-100, 0, 0}};
        drawing.Append(Chain(bar, CEntityList::LAYER_BLANK, CEntityList::RESERVED_BLANK_ID));
        drawing.Append(Chain(bar, CEntityList::LAYER_BLANK, 5));
        drawing.Append(Chain({{0, 0, 0}, {0, 15, 0}, {-30, 15, 0}, {-30, 20, 0}, {-45, 20, 0},
                              {-45, 17, 0}, {-48, 17, 0}, {-48, 20, 0}, {-70, 20, 0}, {-70, 0, 0}},
                             CEntityList::LAYER_PART, 7));
        drawing.Append(std::make_unique<CTavPoint>(0.0, 0.0, 0.0))->SetId(9);
        setUp.m_dClearanceOd = 60.0;
        setUp.m_dClearanceZ = 5.0;
        setUp.SetCurrentToolPosition(50.0, 40.0, 0.0);
        Rough(process);
        Groove(grooveDwellSeconds, firstPlungeFeedFactor);
        Drill();
    }

    void Commit(std::unique_ptr<CMachiningData> op, CToolData* tool)
    {
        struct Host : COperationCommitHost {
            void Done() override {}
            void Redraw() override {}
        } host;
        OperationCommitState state;
        state.operations = &operations;
        state.workSetUp = &setUp;
        state.drawing = &drawing;
        const int number = operations.AddTool(tool);
        ASSERT_EQ(CommitOperation(state, host, std::move(op), nullptr, operations.FindTool(number)), 1);
    }

    void Rough(int process)
    {
        auto tool = new CToolExtZeza;
        tool->dToolNoseRadius = 0.4;
        tool->dToolNoseAngle = 80.0;
        tool->dCuttingAngle = 95.0;
        tool->strISOHolderStyle = "L";
        // Holder data, so that the generation can measure the insert.
        tool->dCuttingLength = 12.9;
        tool->dHolderWidth = 25.0;
        tool->dHolderLength = 150.0;
        auto op = std::make_unique<CMachContourZeza>();
        op->SetName("Rough");
        op->m_nOperationType = CMachContourZeza::CONTOUR_TURN;
        op->m_nPickedContourId = 7;
        op->m_StartPoint = {0, 15, 0};
        op->m_EndPoint = {-45, 20, 0};
        op->m_dSafeApproachZ = 1.0;
        op->m_dSafeApproachX = 1.0;
        op->m_dRetractDistance = 0.5;
        op->m_dDepthOfCut = 2.0;
        op->m_nProcess = process;
        op->m_dRoughCuttingSpeed = 200.0;
        op->m_dRoughFeedRate = 0.25;
        op->m_dFinishCuttingSpeed = 240.0;
        op->m_dFinishFeedRate = 0.1;
        op->m_nNoseRadiusCompensation = 1;
        op->m_nEndJoin = 1;
        op->m_nPlungeMotion = 1;
        op->m_nEndPosition = 1;
        op->m_nEndOfCutMotion = 1;
        op->m_nOmitUndercuts = 1;
        op->m_dPlungeFeedFactor = 1.0;
        op->SetConstantCuttingSpeed(1);
        op->SetLimitingSpindleSpeed(3000.0);
        Commit(std::move(op), tool);
    }

    void Groove(double dwellSeconds, double firstPlungeFeedFactor)
    {
        auto tool = new CToolExtGroove;
        tool->dToolTipWidth = 3.0;
        tool->dEffectiveCutLength = 10.0;
        auto op = std::make_unique<CMachGroove>();
        op->SetName("Groove");
        op->m_nPickedObjectId = 7;
        op->nGrooveType = CMachGroove::EXTERNAL;
        op->ptFirstPick = {-45, 20, 0};
        op->ptSecondPick = {-48, 20, 0};
        op->dSafeApproach = 1.0;
        op->dRoughFeed = 0.08;
        op->dFinishFeed = 0.08;
        op->dRoughCuttingSpeed = 100.0;
        op->dFinishCuttingSpeed = 100.0;
        op->dWidthOfCut = 0.8;
        op->nProcess = 0;
        op->dDwellAtBottom = dwellSeconds;
        op->dFirstPlungeFeedFactor = firstPlungeFeedFactor;
        Commit(std::move(op), tool);
    }

    void Drill()
    {
        auto tool = new CToolDrill;
        tool->dDiameter = 10.0;
        tool->dNoseAngle = 118.0;
        auto op = std::make_unique<CMachDrill>();
        op->SetName("Drill");
        op->m_dSafeApproach = 2.0;
        op->m_dToolTipDepth = 13.0;
        op->m_dCuttingSpeed = 80.0;
        op->m_dFeedRate = 0.1;
        CSelectedEntityList picked;
        picked.push_back(std::make_unique<CSelectedEntity>(9, 0));
        op->SetEntityLists(picked, COmittedEntityList{}, &drawing);
        Commit(std::move(op), tool);
    }
};

CMachineTimeData Machine(double maximum)
{
    CMachineTimeData machine;
    machine.rapidRateMetric = 10000.0;
    machine.rapidRateInch = 400.0;
    machine.maximumSpindleSpeed = maximum;
    return machine;
}

class Limited : public TimeStudyMachine {
public:
    double AdjustSpindleSpeed(double speed) const override { return std::min(speed, 2500.0); }
};

// Three grooves cut by a subprogram of single motions called three times
// (each call plunges 3 deep at 0.05 a revolution and 800 a minute, rapids
// out and steps 5 along), with a 3 wide blade; bracketed by a start and an
// end of operation when grouped, loose in the sequence otherwise.
template <bool grouped>
void GroovesByCalls(referencejobs::JobTarget& job)
{
    const std::vector<rxyzcoord_record> bar{{2, 0, 0}, {2, 21, 0}, {-60, 21, 0}, {-60, 0, 0}};
    job.drawing.Append(Chain(bar, CEntityList::LAYER_BLANK, CEntityList::RESERVED_BLANK_ID));
    job.drawing.Append(Chain(bar, CEntityList::LAYER_BLANK, 5));
    job.drawing.Append(Chain({{0, 0, 0}, {0, 20, 0}, {-60, 20, 0}, {-60, 0, 0}}, CEntityList::LAYER_PART, 7));
    auto blade = std::make_unique<CToolExtGroove>();
    blade->strToolId = "Grooving blade";
    blade->dToolTipWidth = 3.0;
    blade->dEffectiveCutLength = 30.0;
    job.AddTool(std::move(blade), 3);
    auto move = [](auto motion, double z, double radius, int mode) {
        motion->SetEndPoint(z, radius, 0.0, mode);
        motion->SetCompensation(2);
        return motion;
    };
    auto groove = std::make_unique<CSubProgramMotions>("Groove");
    groove->AddMotion(move(std::make_unique<CSMFeedMotion>(), 0.0, -3.0, CL_INCREMENTAL));
    groove->AddMotion(move(std::make_unique<CSMRapidMotion>(), 0.0, 3.0, CL_INCREMENTAL));
    groove->AddMotion(move(std::make_unique<CSMRapidMotion>(), -5.0, 0.0, CL_INCREMENTAL));
    const int id = job.list.AddSubProgram(std::move(groove));
    if (grouped) {
        auto start = std::make_unique<CSMStartOfOperation>();
        start->SetOperationName("Grooves by calls");
        start->BuildDescription(false);
        job.AddMotion(std::move(start));
    }
    auto tool = std::make_unique<CSMToolOffSetNum>();
    tool->SetToolNumber(3);
    tool->SetToolPosition(3);
    tool->SetLengthOffset(3);
    job.AddMotion(std::move(tool));
    auto speed = std::make_unique<CSMSpindleSpeed>();
    speed->SetSpeed(800.0);
    speed->SetDirection(0);
    job.AddMotion(std::move(speed));
    job.AddMotion(move(std::make_unique<CSMRapidMotion>(), -10.0, 21.0, CL_ABSOLUTE));
    auto feed = std::make_unique<CSMFeedRate>();
    feed->SetFeedRate(0.05);
    job.AddMotion(std::move(feed));
    auto call = std::make_unique<CSubprogramCall>();
    call->SetSubProgramId(id);
    call->SetNumberOfCalls(3);
    job.AddMotion(std::move(call));
    job.AddMotion(move(std::make_unique<CSMRapidMotion>(), 5.0, 30.0, CL_ABSOLUTE));
    if (grouped)
        job.AddMotion(std::make_unique<CSMEndOfOperation>());
}

}  // namespace detail_timeStudyJobTest

using namespace detail_timeStudyJobTest;

TEST(TimeStudyJob, RowsTakeSpeedsFeedsAndTimesFromTheOperations)
{
    platform::ScopedRecordingMessages messages;
    ShaftJob job;
    // A machine that names no maximum spindle speed, and one of 4000.
    for (const double maximum : {0.0, 4000.0}) {
        SCOPED_TRACE(maximum);
        const std::vector<TimeStudyItem> items =
            CollectTimeStudyItems(job.operations, job.setUp, Machine(maximum));
        const std::vector<TimeStudyRecord> rows =
            BuildTimeStudyRows(TimeStudyHeader(), items, TimeStudyMachine());
        ASSERT_EQ(rows.size(), 3u);
        const TimeStudyRecord& rough = rows[0];
        const TimeStudyRecord& groove = rows[1];
        const TimeStudyRecord& drill = rows[2];

        EXPECT_EQ(rough.cuttingSpeed, 200.0);
        EXPECT_EQ(rough.feedPerRevolution, 0.25);
        EXPECT_EQ(groove.cuttingSpeed, 100.0);
        EXPECT_EQ(groove.feedPerRevolution, 0.08);
        EXPECT_EQ(drill.cuttingSpeed, 80.0);
        EXPECT_EQ(drill.feedPerRevolution, 0.1);

        // The drill's speed is its cutting speed through its diameter:
        // 1000 x 80 / (pi x 10) = 2546.479 a minute; it feeds from the
        // approach 2 above the face to the tip 13 deep, 15 mm, at whole
        // revolutions, 2546 a minute.
        EXPECT_EQ(drill.spindleSpeedText, "2546.4791");
        EXPECT_NEAR(drill.feedPerMinute, 1000.0 * 80.0 / (kPi * 10.0) * 0.1, 1e-9);
        EXPECT_NEAR(drill.cuttingLength, 15.0, 1e-9);
        EXPECT_NEAR(drill.cuttingTime, 15.0 / (2546.0 * 0.1), 1e-12);

        // A grooving tool has no diameter: the groove runs at the speed it
        // computed at its own reference diameter, 832 a minute, plunging
        // 6.5 from Ø47 to Ø34 at 0.08 a revolution.
        EXPECT_EQ(groove.spindleSpeedText, "832.0000");
        EXPECT_NEAR(groove.cuttingLength, 6.5, 1e-9);
        EXPECT_NEAR(groove.cuttingTime, 6.5 / (832.0 * 0.08), 1e-12);
        EXPECT_NEAR(groove.feedPerMinute, 832.0 * 0.08, 1e-9);

        // The rough runs at constant surface speed: the spindle follows
        // the diameter, and the feed a minute is the cut's on the whole.
        EXPECT_EQ(rough.spindleSpeedText, "CSS");
        EXPECT_GT(rough.cuttingLength, 150.0);
        EXPECT_NEAR(rough.feedPerMinute * rough.cuttingTime, rough.cuttingLength, 1e-6);
        EXPECT_NEAR(rough.totalCuttingTime,
                    rough.cuttingTime + groove.cuttingTime + drill.cuttingTime, 1e-9);
    }
    // A machine whose spindle runs at most 2500 holds the drill there.
    const auto rows = BuildTimeStudyRows(
        TimeStudyHeader(), CollectTimeStudyItems(job.operations, job.setUp, Machine(0.0)), Limited());
    EXPECT_EQ(rows[2].spindleSpeedText, "2500.0000");
    EXPECT_NEAR(rows[2].feedPerMinute, 250.0, 1e-9);
    EXPECT_TRUE(messages->shown().empty());
}

// A groove runs at the speed its program gives it, dwell or not: the time
// at its bottom is cutting time, never a slower spindle (a speed taken from
// the cut showed 1218 a minute for a groove the program runs at 1625).
TEST(TimeStudyJob, AGrooveShowsTheSpeedItsProgramRunsWhateverItsDwell)
{
    platform::ScopedRecordingMessages messages;
    for (const double dwell : {0.0, 2.0}) {
        SCOPED_TRACE(dwell);
        ShaftJob job(dwell);
        const std::vector<TimeStudyRecord> rows = BuildTimeStudyRows(
            TimeStudyHeader(), CollectTimeStudyItems(job.operations, job.setUp, Machine(4000.0)),
            TimeStudyMachine());
        ASSERT_EQ(rows.size(), 3u);
        const TimeStudyRecord& groove = rows[1];
        EXPECT_EQ(groove.spindleSpeedText, "832.0000");
        EXPECT_NEAR(groove.feedPerMinute, 832.0 * 0.08, 1e-9);
        EXPECT_GE(groove.cuttingTime, 6.5 / (832.0 * 0.08) + dwell / 60.0 - 1e-9);
    }
    EXPECT_TRUE(messages->shown().empty());
}

// A groove as wide as its blade is cut in one plunge, its first: at half
// the roughing feed when the first plunge runs at half, and the program
// plunges at F0.04. Its line shows that feed and the feed a minute that
// goes with it, which the cut's time agrees with (it showed F0.08, the
// roughing feed no motion of the groove runs at).
TEST(TimeStudyJob, AGrooveShowsTheFeedItsPlungesRunAt)
{
    platform::ScopedRecordingMessages messages;
    for (const double factor : {1.0, 0.5}) {
        SCOPED_TRACE(factor);
        ShaftJob job(0.0, 0, factor);
        const std::vector<TimeStudyRecord> rows = BuildTimeStudyRows(
            TimeStudyHeader(), CollectTimeStudyItems(job.operations, job.setUp, Machine(4000.0)),
            TimeStudyMachine());
        ASSERT_EQ(rows.size(), 3u);
        const TimeStudyRecord& groove = rows[1];
        EXPECT_NEAR(groove.feedPerRevolution, 0.08 * factor, 1e-12);
        EXPECT_EQ(groove.spindleSpeedText, "832.0000");
        EXPECT_NEAR(groove.feedPerMinute, 832.0 * 0.08 * factor, 1e-9);
        EXPECT_NEAR(groove.cuttingTime, 6.5 / groove.feedPerMinute, 1e-12);
    }
    EXPECT_TRUE(messages->shown().empty());
}

// A contour roughed at 200 m/min and 0.25 a revolution and finished at 240
// and 0.1, both under constant surface speed at most 3000 a minute, on a
// Ø45 bar turned to Ø40 and Ø30: its line says "CSS" with the roughing's
// cutting speed and feed, and the feed a minute of the whole cut. A speed
// drawn from the cut's time and the roughing feed counts the finishing
// feed as slower turning (1444 a minute here; a bushing's contour showed
// 638, which no diameter it cut gives).
TEST(TimeStudyJob, AContourUnderConstantSurfaceSpeedShowsCSSWhateverItsFinishingFeed)
{
    platform::ScopedRecordingMessages messages;
    ShaftJob job(0.0, 5);
    const std::vector<TimeStudyRecord> rows = BuildTimeStudyRows(
        TimeStudyHeader(), CollectTimeStudyItems(job.operations, job.setUp, Machine(4000.0)), TimeStudyMachine());
    ASSERT_EQ(rows.size(), 3u);
    const TimeStudyRecord& contour = rows[0];
    EXPECT_EQ(contour.spindleSpeedText, "CSS");
    EXPECT_EQ(contour.cuttingSpeed, 200.0);
    EXPECT_EQ(contour.feedPerRevolution, 0.25);
    EXPECT_GT(contour.cuttingTime, 0.0);
    EXPECT_NEAR(contour.feedPerMinute * contour.cuttingTime, contour.cuttingLength, 1e-9);
    EXPECT_TRUE(messages->shown().empty());
}

// Every reference job of the closed loop, turning and hole operations
// alike: each operation's row holds its feed, cutting speed, spindle speed,
// feed per minute and a cutting time that agrees with them.
TEST(TimeStudyJob, EveryReferenceJobHasSpeedsFeedsAndTimesInEveryRow)
{
    platform::ScopedRecordingMessages messages;
    for (const referencejobs::ReferenceJobRow& row : referencejobs::ReferenceJobTable()) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<referencejobs::ReferenceJob> job = referencejobs::BuildReferenceJob(row);
        ASSERT_EQ(referencejobs::PrepareForNCOutput(*job), 1);
        const std::vector<TimeStudyRecord> rows = BuildTimeStudyRows(
            TimeStudyHeader(), CollectTimeStudyItems(job->list, job->setUp, Machine(4000.0)),
            TimeStudyMachine());
        for (const TimeStudyRecord& r : rows) {
            // Single motions outside an operation of them make no row of
            // their own; a job of nothing else still gets its one row.
            if (r.operationDescription.empty())
                continue;
            SCOPED_TRACE(r.operationDescription);
            EXPECT_GT(r.feedPerRevolution, 0.0);
            EXPECT_GT(r.cuttingLength, 0.0);
            // Under constant surface speed the feed a minute is the cut's
            // length over its time.
            if (r.spindleSpeedText == "CSS") {
                EXPECT_GT(r.cuttingSpeed, 0.0);
                EXPECT_NEAR(r.feedPerMinute * r.cuttingTime, r.cuttingLength, 1e-6);
                continue;
            }
            const double speed = std::atof(r.spindleSpeedText.c_str());
            // A subprogram's line run at a spindle speed by a tool without a
            // diameter has no cutting speed to show.
            if (r.toolDiameter > 0.0 || r.spindleSpeedText == "CSS" || r.cuttingSpeed != 0.0) {
                EXPECT_GT(r.cuttingSpeed, 0.0);
            }
            EXPECT_GT(speed, 0.0) << r.spindleSpeedText;
            EXPECT_NEAR(r.feedPerMinute, speed * r.feedPerRevolution, 1e-3);
            // The row shows the operation's own feed at the speed the
            // program runs it; finishing passes, slower plunges and dwells
            // only take longer than that feed would.
            const double fed = r.cuttingTime * r.feedPerMinute;
            EXPECT_GE(fed, r.cuttingLength * (1.0 - 1e-3));
        }
    }
    EXPECT_TRUE(messages->shown().empty());
}

// Single motions and subprogram calls carry their times into the sheet: the
// three calls plunge 3 x 3 = 9 mm at 0.05 x 800 = 40 mm a minute, 0.225
// minutes of cutting. Grouped as an operation of single motions they make
// its row, with the blade's tool change, identification and width; loose
// in the sequence the calls make a row of their own, named by the
// subprogram, and the other motions' times count as idle time.
TEST(TimeStudyJob, SingleMotionsAndSubprogramCallsCountTheirTimes)
{
    platform::ScopedRecordingMessages messages;
    CMachineTimeData machine = Machine(4000.0);
    machine.toolChangeTime = 6.0;
    const referencejobs::ReferenceJobRow grouped{"grouped", GroovesByCalls<true>};
    const referencejobs::ReferenceJobRow loose{"loose", GroovesByCalls<false>};
    std::vector<TimeStudyRecord> rows[2];
    for (int i = 0; i < 2; ++i) {
        const auto job = referencejobs::BuildReferenceJob(i == 0 ? grouped : loose);
        ASSERT_EQ(referencejobs::PrepareForNCOutput(*job), 1);
        rows[i] = BuildTimeStudyRows(TimeStudyHeader(), CollectTimeStudyItems(job->list, job->setUp, machine),
                                     TimeStudyMachine());
        ASSERT_EQ(rows[i].size(), 1u);
    }
    const TimeStudyRecord& row = rows[0][0];
    const TimeStudyRecord& calls = rows[1][0];
    EXPECT_EQ(row.operationDescription, "Grooves by calls");
    EXPECT_EQ(row.toolIdentification, "Grooving blade");
    EXPECT_EQ(row.toolNumber, "3");
    EXPECT_EQ(row.toolWidth, 3.0);
    EXPECT_EQ(row.toolDiameter, 0.0);
    EXPECT_NEAR(row.cuttingLength, 9.0, 1e-9);
    EXPECT_NEAR(row.cuttingTime, 9.0 / 40.0, 1e-9);
    EXPECT_GT(row.rapidTime, 0.0);
    EXPECT_NEAR(row.toolChangeTime, 0.1, 1e-12);
    EXPECT_NEAR(row.totalTime, row.cuttingTime + row.rapidTime + row.toolChangeTime, 1e-12);
    EXPECT_NEAR(row.totalCuttingTime, row.cuttingTime, 1e-12);
    EXPECT_NEAR(row.totalRapidTime, row.rapidTime, 1e-12);
    EXPECT_NEAR(row.totalATCTime, 0.1, 1e-12);

    EXPECT_EQ(calls.operationDescription, "Groove");
    EXPECT_NEAR(calls.cuttingLength, 9.0, 1e-9);
    EXPECT_NEAR(calls.cuttingTime, 9.0 / 40.0, 1e-9);
    EXPECT_GT(calls.rapidTime, 0.0);
    EXPECT_NEAR(calls.totalCuttingTime, calls.cuttingTime, 1e-12);
    EXPECT_NEAR(calls.totalMiscTime + calls.totalTime, row.cuttingTime + row.rapidTime + row.toolChangeTime, 1e-9);
    EXPECT_NEAR(calls.totalCycleTime, row.totalCycleTime, 1e-9);
    EXPECT_TRUE(messages->shown().empty());
}

// A feed motion runs at the spindle speed of the spindle speed motion before
// it, whatever the operation before the motions ran at: after the constant
// surface speed roughing and after the drilling at a fixed speed, the tool
// taken by hand feeds 22 along the Ø30 at 0.1 a revolution, at 200 m/min
// (1000 x 200 / (pi x 30) = 2122 a minute, below the limit of 2500) or at
// 1000 a minute.
TEST(TimeStudyJob, AFeedMotionRunsAtTheSpindleSpeedOfTheMotionBeforeIt)
{
    struct Case {
        const char* name;
        bool afterRoughing;  // else after the drilling, at the end
        int constant;
        double cuttingSpeed;
        double speed;  // the limit under a constant cutting speed
        double expectedSpeed;
    };
    const double atDiameter30 = 1000.0 * 200.0 / (kPi * 30.0);
    const Case cases[] = {
        {"constant cutting speed after the roughing", true, 1, 200.0, 2500.0, atDiameter30},
        {"constant cutting speed after the drilling", false, 1, 200.0, 2500.0, atDiameter30},
        {"fixed speed after the roughing", true, 0, 0.0, 1000.0, 1000.0},
        {"fixed speed after the drilling", false, 0, 0.0, 1000.0, 1000.0},
    };
    platform::ScopedRecordingMessages messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaftJob job;
        const auto& sequence = job.operations.GetSequence();
        ASSERT_EQ(sequence.size(), 3u);
        const int before = c.afterRoughing ? sequence[1]->GetId() : COperationList::APPEND;
        auto tool = std::make_unique<CSMToolOffSetNum>();
        tool->SetToolNumber(sequence[0]->GetToolNumber());
        auto speed = std::make_unique<CSMSpindleSpeed>();
        speed->SetConstantCuttingSpeed(c.constant);
        speed->SetCuttingSpeed(c.cuttingSpeed);
        speed->SetSpeed(c.speed);
        auto approach = std::make_unique<CSMRapidMotion>();
        approach->SetEndPoint(2.0, 15.0, 0.0, CL_ABSOLUTE);
        auto feed = std::make_unique<CSMFeedMotion>();
        feed->SetEndPoint(-20.0, 15.0, 0.0, CL_ABSOLUTE);
        feed->SetFeedRate(0.1);
        job.operations.InsertOperation(std::move(tool), before);
        job.operations.InsertOperation(std::move(speed), before);
        job.operations.InsertOperation(std::move(approach), before);
        job.operations.InsertOperation(std::move(feed), before);
        ASSERT_EQ(referencejobs::PrepareForNCOutput({job.drawing, job.setUp, job.operations}), 1);
        const std::vector<TimeStudyItem> items = CollectTimeStudyItems(job.operations, job.setUp, Machine(4000.0));
        const auto motion = std::find_if(items.begin(), items.end(), [](const TimeStudyItem& item) {
            return item.kind == TimeStudyItem::SingleMotion && item.type == TimeStudyItem::Linear;
        });
        ASSERT_NE(motion, items.end());
        EXPECT_NEAR(motion->cuttingLength, 22.0, 1e-9);
        EXPECT_NEAR(motion->cuttingTime, 22.0 / (c.expectedSpeed * 0.1), 1e-9);
    }
    EXPECT_TRUE(messages->shown().empty());
}

namespace detail_timeStudyJobTest {

// What an NC program's operation takes on the control: the minutes it
// feeds (and dwells), the S words it turns its feed at (or G96), the F
// words it feeds at.
struct NCOperation {
    double cuttingMinutes = 0.0;
    std::set<long> speeds;
    std::set<double> feeds;
    bool constantSurfaceSpeed = false;
};

// The operations of a program, by the comment that starts each (a block
// that is only a comment), as a Fanuc lathe runs them: X a diameter,
// G99 feed per revolution or G98 per minute, G97 S in revolutions or G96
// S in metres a minute up to the G50 limit and the machine's maximum;
// each move integrated along its way, where the spindle follows the
// diameter; G02 and G03 by R.
class NCTimes {
public:
    NCTimes(const std::string& program, double maximum) : maximum_(maximum)
    {
        std::istringstream in(program);
        for (std::string line; std::getline(in, line);)
            Block(line);
    }
    std::map<std::string, NCOperation> operations;

private:
    void Block(std::string line)
    {
        const std::size_t open = line.find('(');
        std::string comment;
        if (open != std::string::npos) {
            comment = line.substr(open + 1, line.find(')', open) - open - 1);
            line.erase(open);
        }
        std::istringstream words(line);
        std::map<char, double> w;
        std::vector<int> g;
        bool motionWord = false;
        for (std::string word; words >> word;) {
            const char a = word[0];
            const double v = std::atof(word.c_str() + 1);
            if (a == 'N')
                continue;
            if (a == 'G') {
                g.push_back(static_cast<int>(v));
                continue;
            }
            w[a] = v;
            motionWord = motionWord || a == 'X' || a == 'Z';
        }
        if (w.empty() && g.empty() && !comment.empty()) {
            op_ = &operations[comment];
            return;
        }
        bool limit = false, home = false;
        for (int code : g) {
            if (code == 0 || code == 1 || code == 2 || code == 3 || code == 32)
                motion_ = code;
            else if (code == 96 || code == 97)
                css_ = code == 96;
            else if (code == 98 || code == 99)
                perRevolution_ = code == 99;
            else if (code == 50)
                limit = true;
            else if (code == 28)
                home = true;
            else if (code == 4 && op_ != nullptr)
                op_->cuttingMinutes += (w.count('P') ? w['P'] / 1000.0 : w.count('U') ? w['U'] : w['X']) / 60.0;
        }
        if (w.count('S'))
            (limit ? limit_ : s_) = w['S'];
        if (w.count('F'))
            f_ = w['F'];
        if (home || std::find(g.begin(), g.end(), 4) != g.end() || !motionWord)
            return;
        const double x = w.count('X') ? w['X'] / 2.0 : x_, z = w.count('Z') ? w['Z'] : z_;
        if (motion_ != 0 && op_ != nullptr)
            Feed(z_, x_, z, x, w.count('R') ? w['R'] : 0.0);
        x_ = x;
        z_ = z;
    }

    double Speed(double radius) const
    {
        double n = s_;
        if (css_) {
            n = radius > 1e-9 ? 1000.0 * s_ / (2.0 * M_PI * radius) : 1e12;
            if (limit_ > 0.0)
                n = std::min(n, limit_);
        }
        return maximum_ > 0.0 ? std::min(n, maximum_) : n;
    }

    void Feed(double z0, double r0, double z1, double r1, double arcRadius)
    {
        NCOperation& op = *op_;
        op.feeds.insert(f_);
        op.constantSurfaceSpeed = op.constantSurfaceSpeed || css_;
        if (!css_)
            op.speeds.insert(static_cast<long>(Speed(0.0)));
        // Points along the way, a hundredth of a millimetre apart.
        const double chord = std::hypot(z1 - z0, r1 - r0);
        std::function<void(double, double&, double&)> at = [&](double t, double& z, double& r) {
            z = z0 + t * (z1 - z0);
            r = r0 + t * (r1 - r0);
        };
        double length = chord;
        if ((motion_ == 2 || motion_ == 3) && arcRadius > 0.0 && chord > 0.0) {
            const double half = std::asin(std::min(1.0, chord / (2.0 * arcRadius)));
            const double h = std::sqrt(std::max(0.0, arcRadius * arcRadius - chord * chord / 4.0));
            // G02 turns clockwise seen with X up and Z to the right.
            const double side = motion_ == 2 ? -1.0 : 1.0;
            const double cz = (z0 + z1) / 2.0 - side * h * (r1 - r0) / chord;
            const double cr = (r0 + r1) / 2.0 + side * h * (z1 - z0) / chord;
            const double a0 = std::atan2(r0 - cr, z0 - cz);
            const double sweep = (motion_ == 2 ? -1.0 : 1.0) * 2.0 * half;
            length = arcRadius * 2.0 * half;
            at = [=](double t, double& z, double& r) {
                z = cz + arcRadius * std::cos(a0 + t * sweep);
                r = cr + arcRadius * std::sin(a0 + t * sweep);
            };
        }
        const int steps = std::max(1, static_cast<int>(length / 0.01));
        for (int i = 0; i < steps; ++i) {
            double z = 0.0, r = 0.0;
            at((i + 0.5) / steps, z, r);
            const double perMinute = perRevolution_ ? f_ * Speed(r) : f_;
            op.cuttingMinutes += length / steps / perMinute;
        }
    }

    double maximum_;
    NCOperation* op_ = nullptr;
    int motion_ = 0;
    bool css_ = false, perRevolution_ = true;
    double s_ = 0.0, limit_ = 0.0, f_ = 0.0, x_ = 0.0, z_ = 0.0;
};

// The machine of the shipped post: its speed range, as the program's
// time study asks it.
class ShippedMachine : public TimeStudyMachine {
public:
    explicit ShippedMachine(const ncgen::CPostProcessor& post) : post_(post) {}
    double AdjustSpindleSpeed(double speed) const override
    {
        const double maximum = post_.m_post.F64(ncgen::gpt::kMaxSpindle);
        return maximum > 0.0 ? std::min(speed, maximum) : speed;
    }

private:
    const ncgen::CPostProcessor& post_;
};

// A shaft cast close to its steps, its profile followed pass by pass.
void AlongTheCasting(referencejobs::JobTarget& job)
{
    referencejobs::BuildReferenceJobInto(referencejobs::ReferenceJobTable()[3], job);
    auto made = std::make_unique<CMachMultipass>();
    CMachMultipass& op = *made;
    const auto& cast = static_cast<const CMachContourZeza&>(*job.list.GetSequence().front());
    op.SetName("Along the part");
    op.m_nPickedContourId = cast.m_nPickedContourId;
    op.m_nOperationType = CMachMultipass::CONTOUR_TURN_ALONG_PART;
    op.m_StartPoint = cast.m_StartPoint;
    op.m_EndPoint = cast.m_EndPoint;
    op.m_dSafeApproachZ = 1.0;
    op.m_dSafeApproachX = 1.0;
    op.m_dRetractDistance = 0.5;
    op.m_dDepthOfCut = 1.5;
    op.m_nProcess = 5;
    op.m_dRoughCuttingSpeed = 180.0;
    op.m_dFinishCuttingSpeed = 220.0;
    op.m_dRoughFeedRate = 0.25;
    op.m_dFinishFeedRate = 0.12;
    op.m_nNoseRadiusCompensation = 2;
    op.m_nEndJoin = 1;
    op.m_nPlungeMotion = 1;
    op.m_nEndPosition = 1;
    op.m_nEndOfCutMotion = 1;
    op.m_dPlungeFeedFactor = 1.0;
    op.AssignToolNumber(cast.GetToolNumber());
    job.AddOperation(std::move(made));
}

}  // namespace detail_timeStudyJobTest

// Every operation kind, at a constant spindle speed and under constant
// surface speed where its dialog offers both: its row of the time study
// agrees with the NC program the shipped post writes for it (every move
// written as a block, no canned cycle): the row's speed is an S word its
// feed runs at, its feed an F word, and its cutting time the time the
// program's feed blocks take on the control. (A finish turn at G97 S2842
// F0.1 over 14 mm showed 0.252 minutes: its finishing speed was timed at
// the operation's roughing speed.)
TEST(TimeStudyJob, EveryOperationKindsRowAgreesWithItsNCProgramInBothSpeedModes)
{
    struct Case {
        const char* name;
        void (*build)(referencejobs::JobTarget&);
        bool bothModes;  // turning: constant surface speed as well
    };
    const auto turned = [](referencejobs::JobTarget& job) {
        referencejobs::BuildReferenceJobInto(referencejobs::TurnedShaftJob(), job);
    };
    const auto holes = [](referencejobs::JobTarget& job) {
        referencejobs::BuildReferenceJobInto(referencejobs::HolesAndSubprogramJob(), job);
        for (const auto& item : job.list.GetSequence())
            // The reamer leaves the hole at twice its feed, as its
            // defaults have it.
            if (auto* ream = dynamic_cast<CMachReam*>(item.get()))
                ream->m_dRetractFeedRate = 2.0;
    };
    const Case cases[] = {{"every turning kind of the shaft", turned, true},
                          {"along the casting", AlongTheCasting, true},
                          {"every hole kind", holes, false}};
    platform::ScopedRecordingMessages messages;
    std::set<std::string> kinds;
    for (const Case& c : cases)
        for (const int css : {0, 1}) {
            if (css == 1 && !c.bothModes)
                continue;
            SCOPED_TRACE(std::string(c.name) + (css == 1 ? ", constant surface speed" : ", constant spindle speed"));
            RegisterJobClasses();
            CJob job;
            referencejobs::JobTarget target{job.Drawing(), job.WorkSetUp(), job.Operations()};
            c.build(target);
            std::map<std::string, int> threads;
            for (const auto& item : job.Operations().GetSequence())
                if (auto* op = dynamic_cast<CMachiningData*>(item.get())) {
                    // A thread is cut at one speed whatever the mode.
                    const bool thread = op->GetOperationType() == opkind::kThread;
                    op->m_nConstantSurfaceSpeed = css == 1 && !thread ? 1 : 0;
                    // The program limits the spindle to the work set-up's
                    // limit (G50), which a new operation takes.
                    if (css == 1)
                        op->m_dSurfaceSpeed = job.WorkSetUp().m_dLimitingSpindleSpeed;
                }
            ASSERT_EQ(job.PostProcessor().ReadPostFile((tavotest::BinDir() / "gpost" / "FanucLathe.gpt").string()), 1);
            // Every pass written as blocks: the test times what it reads.
            for (int set = 0; set < ncgen::gpt::kCycleSetCount; ++set)
                job.PostProcessor().m_post.PutCycleI16(set, 0, 5);
            job.SetMachineSelected(true);
            NCGenerationOptions options;
            options.numbering.programNumber = "1234";
            options.numbering.firstBlock = 10;
            options.numbering.blockIncrement = 10;
            options.postAsLoaded = true;
            const NCGenerationResult written = GenerateNCProgram(job, options);
            ASSERT_TRUE(written.Ok()) << ::testing::PrintToString(written.report);
            const double maximum = job.PostProcessor().m_post.F64(ncgen::gpt::kMaxSpindle);
            const NCTimes nc(written.programText, maximum);
            const std::vector<TimeStudyRecord> rows =
                BuildTimeStudyRows(TimeStudyHeader(),
                                   CollectTimeStudyItems(job.Operations(), job.WorkSetUp(),
                                                         PostTimeData(job.PostProcessor())),
                                   ShippedMachine(job.PostProcessor()));
            for (const TimeStudyRecord& row : rows) {
                std::string name = row.operationDescription;
                for (char& ch : name)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                const auto found = nc.operations.find(name);
                if (row.operationDescription.empty() || found == nc.operations.end())
                    continue;
                SCOPED_TRACE(row.operationDescription);
                kinds.insert(row.operationDescription);
                const NCOperation& op = found->second;
                EXPECT_NEAR(row.cuttingTime, op.cuttingMinutes, std::max(0.0006, 0.01 * op.cuttingMinutes))
                    << "the program feeds " << op.cuttingMinutes << " minutes";
                EXPECT_EQ(op.feeds.count(row.feedPerRevolution), 1u)
                    << "no F" << row.feedPerRevolution << " in " << ::testing::PrintToString(op.feeds);
                if (op.constantSurfaceSpeed) {
                    EXPECT_EQ(row.spindleSpeedText, "CSS");
                } else {
                    // A drill's row shows the speed its cutting speed gives,
                    // which the program turns in whole revolutions.
                    const long speed = std::atol(row.spindleSpeedText.c_str());
                    EXPECT_EQ(op.speeds.count(speed), 1u)
                        << "no S" << row.spindleSpeedText << " in " << ::testing::PrintToString(op.speeds);
                }
            }
        }
    // Each kind has had its row.
    EXPECT_EQ(kinds.size(), 22u) << ::testing::PrintToString(kinds);
    for (const auto& shown : messages->shown())
        ADD_FAILURE() << shown.text;
}
