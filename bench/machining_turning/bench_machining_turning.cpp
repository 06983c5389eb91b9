// Turning generations on large inputs: the along-part passes of a long
// stepped profile, and a sequence of plain turning operations generated
// again after an edit at its start.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachPlainZeza.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_benchTurning {

// The drawing, setup and tool that both benchmarks generate against. The drawing holds two
// contours, the blank and the stepped part; start and end mark the two ends of the stepped
// stretch, without the face lines that join it to y = 0.
struct Scene {
    CEntityList drawing;
    CWorkSetUp setUp;
    CToolExtZeza tool;
    rxyzcoord_record start{}, end{};

    // A stepped shaft of 200 members: 100 steps of 0.05 in radius.
    Scene()
    {
        SetGeometryTolerance(0.001);
        auto blank = std::make_unique<CContour>();
        blank->AppendLineFromPoints({2, 0, 0}, {2, 30, 0});
        blank->AppendLineFromPoints({2, 30, 0}, {-300, 30, 0});
        blank->AppendLineFromPoints({-300, 30, 0}, {-300, 0, 0});
        blank->SetLayerId(CEntityList::LAYER_BLANK);
        blank->SetId(5);
        drawing.Append(std::move(blank));
        auto part = std::make_unique<CContour>();
        part->AppendLineFromPoints({0, 0, 0}, {0, 20, 0});
        // After i steps the corner is at x = -2i, y = 20 + 0.05i, so the last one is (-200, 25).
        // That keeps the part inside the blank, which reaches x = -300 and y = 30.
        double x = 0.0, y = 20.0;
        start = {0, 20, 0};
        for (int i = 0; i < 100; ++i) {
            part->AppendLineFromPoints({x, y, 0}, {x - 2.0, y, 0});
            part->AppendLineFromPoints({x - 2.0, y, 0}, {x - 2.0, y + 0.05, 0});
            x -= 2.0;
            y += 0.05;
        }
        // Taken before the closing line down to y = 0 is added, so that line lies outside start
        // and end.
        end = {x, y, 0};
        part->AppendLineFromPoints({x, y, 0}, {x, 0, 0});
        part->SetLayerId(CEntityList::LAYER_PART);
        // SetCommon picks the contour by this id.
        part->SetId(7);
        drawing.Append(std::move(part));
        setUp.m_dClearanceOd = 80.0;
        setUp.m_dClearanceZ = 5.0;
        tool.nToolNumber = 1;
        tool.dToolNoseAngle = 80.0;
        tool.dCuttingAngle = 95.0;
        tool.strISOHolderStyle = "L";
        tool.nTurretPosition = 1;
    }

    // The context holds pointers to the scene's own members, so every operation run here shares
    // one drawing, setup and tool. The caller sets the operation's parameters beforehand.
    int Run(CMachContourZeza& op)
    {
        CToolpathContext context;
        context.tool = &tool;
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 6;
        return op.GenerateToolpath(context);
    }
};

void SetCommon(CMachContourZeza& op)
{
    op.m_nPickedContourId = 7;
    // Same number as the scene's tool.
    op.AssignToolNumber(1);
    op.m_dSafeApproachX = 1.0;
    op.m_dSafeApproachZ = 1.0;
    op.m_dRetractDistance = 0.5;
    op.m_dRoughFeedRate = 0.3;
    op.m_dFinishFeedRate = 0.1;
    op.m_dRoughCuttingSpeed = 200.0;
    op.m_dFinishCuttingSpeed = 240.0;
    op.m_nProcess = 5;
}

}  // namespace detail_benchTurning

// Builds a new operation on each pass, so its set-up is timed with the generation. The record
// counter is overwritten each time and ends with the last pass's value.
static void BM_AlongPartPassesOfA200MemberProfile(benchmark::State& state)
{
    platform::ScopedRecordingMessages messages;
    detail_benchTurning::Scene scene;
    for (auto _ : state) {
        CMachMultipass op;
        detail_benchTurning::SetCommon(op);
        op.m_nOperationType = CMachMultipass::CONTOUR_TURN_ALONG_PART;
        op.m_StartPoint = scene.start;
        op.m_EndPoint = scene.end;
        op.m_nEndJoin = 1;
        op.m_nNoseRadiusCompensation = 2;
        op.m_dDepthOfCut = 0.1;
        // Thirty times the depth of cut: 3.0 / 0.1.
        op.m_dTotalDepth = 3.0;
        benchmark::DoNotOptimize(scene.Run(op));
        state.counters["records"] = static_cast<double>(op.GetMainList().GetCount());
    }
}
BENCHMARK(BM_AlongPartPassesOfA200MemberProfile)->Unit(benchmark::kMillisecond);

// One iteration covers all fifty operations, so the reported time is for the whole sequence. The
// operations are built once, before the loop, and reused.
static void BM_RegenerateFiftyPlainTurnsAfterAnEdit(benchmark::State& state)
{
    platform::ScopedRecordingMessages messages;
    detail_benchTurning::Scene scene;
    std::vector<std::unique_ptr<CMachPlainZeza>> ops;
    for (int i = 0; i < 50; ++i) {
        auto op = std::make_unique<CMachPlainZeza>();
        detail_benchTurning::SetCommon(*op);
        op->m_nOperationType = CMachPlainZeza::PLAIN_TURN;
        // Each operation starts at the y where the one before it ended: the first goes from 30 to
        // 29.9, the second from 29.9 to 29.8, the last from 25.1 to 25.
        op->m_StartPoint = {2.0, 30.0 - 0.1 * i, 0};
        op->m_EndPoint = {-150.0, 29.9 - 0.1 * i, 0};
        op->m_CornerPoint = {-150.0, 29.9 - 0.1 * i, 0};
        // A fifth of the 0.1 between an operation's start and end.
        op->m_dDepthOfCut = 0.02;
        ops.push_back(std::move(op));
    }
    for (auto _ : state) {
        // The first operation changed: every one is generated again.
        for (auto& op : ops) {
            op->SetValidationState(1);
            benchmark::DoNotOptimize(scene.Run(*op));
        }
    }
}
BENCHMARK(BM_RegenerateFiftyPlainTurnsAfterAnEdit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
