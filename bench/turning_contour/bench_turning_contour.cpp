/*
 * Times how long turning contour operations take to generate their toolpaths on a synthetic
 * stepped shaft. A job object builds the part, the blank around it, the tool and the set-up once,
 * and each benchmark then fills in one or more operations and runs their generation inside the
 * timed loop. Tool position and validation state are set again before each generation, so
 * iterations start alike. The sequence benchmark also feeds the contour each operation leaves back
 * into the shared drawing as the next blank, and must therefore restore the first blank at the
 * head of each iteration.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachContourZeza.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_bench_turning_contour {

// A staircase of shoulders with chamfers: members alternate between a
// diameter line and a chamfer, from (0, 5) towards the chuck.
std::unique_ptr<CContour> Staircase(int members, double step)
{
    auto contour = std::make_unique<CContour>();
    rxyzcoord_record p{0.0, 5.0, 0.0};
    for (int i = 0; i < members; ++i) {
        // Even members run 1.5 along the axis and odd ones 0.5 further while rising by step, so a
        // pair is 2 long. With 200 members and a step of 0.4 the contour ends at (-200, 45).
        const rxyzcoord_record q = i % 2 == 0 ? rxyzcoord_record{p.x - 1.5, p.y, 0.0}
                                              : rxyzcoord_record{p.x - 0.5, p.y + step, 0.0};
        contour->AppendLineFromPoints(p, q);
        p = q;
    }
    return contour;
}

// The drawing owns both contours and part only points into it, so part is valid as long as the job
// lives.
struct Job {
    CEntityList drawing;
    CContour* part = nullptr;
    CToolExtZeza tool;
    CWorkSetUp setUp;

    Job(int members, double step)
    {
        SetGeometryTolerance(0.001);
        auto part = Staircase(members, step);
        rxyzcoord_record end{};
        // Read before the contour is moved into the drawing, because the blank is sized from it:
        // an end of (-200, 45) gives radius 47 and a blank from x = 2 to x = -220.
        part->GetEndPoint(end);
        auto blank = std::make_unique<CContour>();
        const double radius = end.y + 2.0;
        blank->AppendLineFromPoints({2, 0, 0}, {2, radius, 0});
        blank->AppendLineFromPoints({2, radius, 0}, {end.x - 20, radius, 0});
        // The blank is left open along the axis: it starts and ends at y = 0 with no line between
        // the two ends.
        blank->AppendLineFromPoints({end.x - 20, radius, 0}, {end.x - 20, 0, 0});
        blank->SetLayerId(CEntityList::LAYER_BLANK);
        blank->SetId(5);
        drawing.Append(std::move(blank));
        part->SetLayerId(CEntityList::LAYER_PART);
        part->SetId(7);
        // The local part hides the member and is empty after the move, so the member takes the
        // pointer that Append returns.
        this->part = static_cast<CContour*>(drawing.Append(std::move(part)));
        tool.dToolNoseRadius = 0.4;
        tool.dToolNoseAngle = 80.0;
        tool.dCuttingAngle = 95.0;
        tool.strISOHolderStyle = "P";
        tool.nToolNumber = 1;
        setUp.m_dClearanceOd = 2 * radius + 10;
        setUp.m_dClearanceZ = 5.0;
    }

    // Fills in an operation from start to end; nothing is generated yet. The benchmarks differ
    // only in these points and in the depth of cut.
    void SetUp(CMachContourZeza& op, rxyzcoord_record start, rxyzcoord_record end, double depth)
    {
        op.SetName("Contour turn");
        // Must be the id the constructor gave the part contour, which is how the operation names
        // its contour.
        op.m_nPickedContourId = 7;
        op.m_nOperationType = CMachContourZeza::CONTOUR_TURN;
        op.m_StartPoint = start;
        op.m_EndPoint = end;
        op.m_dSafeApproachX = op.m_dSafeApproachZ = 1.0;
        op.m_dRetractDistance = 0.5;
        op.m_dDepthOfCut = depth;
        op.m_nProcess = 5;
        op.m_dRoughCuttingSpeed = 200.0;
        op.m_dFinishCuttingSpeed = 240.0;
        op.m_dRoughFeedRate = 0.3;
        op.m_dFinishFeedRate = 0.1;
        op.m_nNoseRadiusCompensation = 2;
        op.m_nEndJoin = 1;
        op.m_nPlungeMotion = 1;
        op.m_nEndPosition = 1;
        op.m_nEndOfCutMotion = 1;
        op.m_nOmitUndercuts = 1;
        op.m_dPlungeFeedFactor = 1.0;
    }

    // Runs one generation from the same tool position and validation state whatever the run before
    // left behind. The callers take 1 as success and anything else as failure.
    int Generate(CMachContourZeza& op)
    {
        setUp.SetCurrentToolPosition(50.0, 200.0, 0.0);
        GenerationContext context{&tool, &setUp, &drawing, 4, 0};
        op.SetValidationState(1);
        return op.GenerateToolpath(context);
    }
};

// Walks the member list from its head to the member asked for and gives its end or start point. An
// index past the last member gives the zero point.
rxyzcoord_record PointOf(const CContour& part, int member, bool end)
{
    int i = 0;
    for (const auto& e : part.GetMemberList().Entities()) {
        if (i++ == member) {
            rxyzcoord_record p{};
            if (end)
                e->GetEndPoint(p);
            else
                e->GetStartPoint(p);
            return p;
        }
    }
    return {};
}

// Roughing and finishing a profile of 200 members at a depth of cut of 0.1.
void RoughLongProfile(benchmark::State& state)
{
    platform::ScopedRecordingMessages messages;
    const int members = static_cast<int>(state.range(0));
    Job job(members, 0.4);
    CMachContourZeza op;
    job.SetUp(op, PointOf(*job.part, 0, false), PointOf(*job.part, members - 1, true), 0.1);
    std::size_t records = 0;
    for (auto _ : state) {
        if (job.Generate(op) != 1)
            state.SkipWithError("generation failed");
        records = op.GetMainList().GetCount();
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(RoughLongProfile)->Arg(200)->Unit(benchmark::kMillisecond);

// Fifty operations, one a shoulder, each cutting the blank the one before
// left; an edit of the first makes every one of them run again.
void RegenerateSequence(benchmark::State& state)
{
    platform::ScopedRecordingMessages messages;
    const int count = static_cast<int>(state.range(0));
    Job job(2 * count, 0.4);
    // A copy made before any operation runs, since the drawing's blank is replaced over and over
    // below.
    CContour original(*static_cast<CContour*>(job.drawing.GetBlankContour()));
    std::vector<std::unique_ptr<CMachContourZeza>> ops;
    for (int i = 0; i < count; ++i) {
        auto op = std::make_unique<CMachContourZeza>();
        // Operation i covers members 2i and 2i + 1, a diameter and its chamfer. For i = 3 that is
        // from (-6, 6.2) to (-8, 6.6).
        job.SetUp(*op, PointOf(*job.part, 2 * i, false), PointOf(*job.part, 2 * i + 1, true), 1.0);
        ops.push_back(std::move(op));
    }
    for (auto _ : state) {
        // Without this, the second iteration would start on a blank already cut by the whole
        // sequence and time different work.
        SetBlankContour(job.drawing, original);
        for (auto& op : ops) {
            if (job.Generate(*op) != 1) {
                state.SkipWithError("generation failed");
                break;
            }
            SetBlankContour(job.drawing, op->GetContour());
        }
    }
    // Counts single operations, so the reported rate is per operation and not per sequence of
    // fifty.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RegenerateSequence)->Arg(50)->Unit(benchmark::kMillisecond);

// Roughing and finishing a shaft of n shoulders (a diameter and a chamfer
// each, 1 higher than the one before) at a depth of cut of 1: the
// generation must grow about linearly with the number of shoulders.
void ShaftGrowth(benchmark::State& state)
{
    platform::ScopedRecordingMessages messages;
    const int steps = static_cast<int>(state.range(0));
    Job job(2 * steps, 1.0);
    CMachContourZeza op;
    job.SetUp(op, PointOf(*job.part, 0, false), PointOf(*job.part, 2 * steps - 1, true), 1.0);
    std::size_t records = 0;
    for (auto _ : state) {
        if (job.Generate(op) != 1)
            state.SkipWithError("generation failed");
        records = op.GetMainList().GetCount();
    }
    // The count from the last generation, shown beside the time so that a change in speed can be
    // told from a change in the amount of output.
    state.counters["records"] = static_cast<double>(records);
    // The size for the fitted growth curve is the number of shoulders, not of members, which are
    // twice as many.
    state.SetComplexityN(steps);
}
BENCHMARK(ShaftGrowth)
    ->Arg(5)->Arg(10)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace detail_bench_turning_contour

BENCHMARK_MAIN();
