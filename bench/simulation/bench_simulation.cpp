// Roughing a bar of diameter 100 and length 200 down to a profile of 200
// members with a rhombic insert and its holder (feeds in short steps along
// the profile, a rapid out and a rapid back per pass):
//  - BM_RoughingProfile: growth with the number of motions (25k .. 200k);
//  - BM_StockDetail: 20k motions on a stock whose outer outline is a
//    saw-tooth of N points (N = 0: the plain bar), growth with N;
//  - BM_SolidRun: the same roughing as one operation run by the simulation
//    controller on its worker in solid mode, growth with the motions.
// Rates are by CPU time: on a shared machine wall time mostly measures the
// other load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "simulation/control/SimulationController.h"
#include "simulation/solid/SolidCutter.h"
#include "tools/model/CToolData.h"

namespace {

struct Move {
    double z, r;
    bool rapid;
};

// The profile: 200 straight members of length 1 along z, alternating in
// radius between 22 and 30 on a slow wave.
double ProfileRadius(double z) {
    const double t = -z;  // 0 .. 200
    const int member = std::min(199, static_cast<int>(t));
    const double f = t - member;
    auto node = [](int i) { return 26.0 + 4.0 * std::sin(i * 0.15) + ((i % 2) ? 1.0 : -1.0); };
    return node(member) * (1.0 - f) + node(member + 1) * f;
}

std::vector<Move> RoughingMotions(int count) {
    std::vector<Move> moves;
    moves.reserve(count);
    const int passes = 60;
    const int perPass = count / passes - 2;
    for (int p = 0; p < passes && static_cast<int>(moves.size()) < count; ++p) {
        const double depth = 50.0 - 0.5 * (p + 1);
        for (int i = 0; i <= perPass && static_cast<int>(moves.size()) < count; ++i) {
            const double z = -200.0 * i / perPass;
            moves.push_back({z, std::max(depth, ProfileRadius(z)), false});
        }
        moves.push_back({-200.0, 55.0, true});
        moves.push_back({2.0, 55.0, true});
    }
    while (static_cast<int>(moves.size()) < count) moves.push_back({2.0, 55.0, true});
    return moves;
}

// The bar of diameter 100 and length 200 whose outer line is a saw-tooth of
// `points` points between r 49 and 50 (the plain bar below 3 points).
simulation::SectionPolygon SawToothBar(int points) {
    if (points < 3) return simulation::BarSection(100, 200);
    simulation::SectionPolygon section{{0.0, 0.0}};
    for (int i = 0; i < points; ++i)
        section.push_back({-200.0 * i / (points - 1), (i % 2) ? 49.0 : 50.0});
    section.push_back({-200.0, 0.0});
    return section;
}

double Roughing(const simulation::SectionPolygon& stock, const std::vector<Move>& moves) {
    const double c = std::cos(80.0 * 3.14159265358979 / 180.0) * 12.0;
    const double s = std::sin(80.0 * 3.14159265358979 / 180.0) * 12.0;
    const simulation::SectionPolygon insert{{0, 0}, {12, 0}, {12 + c, s}, {c, s}};
    const simulation::SectionPolygon holder{{4, 12}, {30, 12}, {30, 40}, {4, 40}};
    simulation::SolidCutter cutter;
    cutter.SetStock(stock);
    cutter.SetTool(insert, holder);
    cutter.SetPosition(2.0, 55.0);
    long index = 0;
    for (const Move& m : moves) cutter.MoveLinear(m.z, m.r, m.rapid, ++index);
    return cutter.Area();
}

void BM_RoughingProfile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Move> moves = RoughingMotions(count);
    const simulation::SectionPolygon stock = simulation::BarSection(100, 200);
    double area = 0.0;
    for (auto _ : state) {
        area = Roughing(stock, moves);
        benchmark::DoNotOptimize(area);
    }
    state.counters["motions/s"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["area left"] = area;
}

void BM_StockDetail(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const int count = 20000;
    const std::vector<Move> moves = RoughingMotions(count);
    const simulation::SectionPolygon stock = SawToothBar(points);
    double area = 0.0;
    for (auto _ : state) {
        area = Roughing(stock, moves);
        benchmark::DoNotOptimize(area);
    }
    state.counters["motions/s"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["area left"] = area;
}

// A rhombic insert on the control point and a holder behind it.
class RhombicTool : public CToolData {
public:
    int BuildOutline() override {
        CEntityList& outline = GetOutline();
        outline.DeleteAll();
        const double c = std::cos(80.0 * 3.14159265358979 / 180.0) * 12.0;
        const double s = std::sin(80.0 * 3.14159265358979 / 180.0) * 12.0;
        const rxyzcoord_record insert[4] = {{0, 0, 0}, {12, 0, 0}, {12 + c, s, 0}, {c, s, 0}};
        for (int i = 0; i < 4; ++i) outline.AddLine(insert[i], insert[(i + 1) % 4]);
        const rxyzcoord_record holder[5] = {
            {c, s, 0}, {30, 12, 0}, {30, 40, 0}, {4, 40, 0}, {c, s, 0}};
        for (int i = 0; i + 1 < 5; ++i) outline.AddLine(holder[i], holder[i + 1]);
        return TOOL_BUILD_OK;
    }
};

class RoughingOperation : public CMachiningData {
public:
    explicit RoughingOperation(const std::vector<Move>& moves) {
        AssignToolNumber(1);
        for (const Move& m : moves) {
            if (m.rapid) AddRapidMotion(m.z, m.r, 0.0, 0);
            else AddLinearMotion(m.z, m.r, 0.0, 0);
        }
    }
    int GetKind() const override { return KIND_OPERATION; }
};

class EndSink : public simulation::SimulationViewSink {
public:
    void RunEnded(int) override {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        cv.notify_all();
    }
    void WaitForEnd() {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return ended; });
        ended = false;
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    bool ended = false;
};

void BM_SolidRun(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    COperationList list;
    CWorkSetUp setUp;
    CEntityList drawing;
    list.SetNextToolNumber(1);
    list.AddTool(new RhombicTool());
    list.InsertOperation(std::make_unique<RoughingOperation>(RoughingMotions(count)),
                         COperationList::APPEND);
    simulation::SimulationJob job;
    job.operations = &list;
    job.workSetUp = &setUp;
    job.drawing = &drawing;
    EndSink sink;
    simulation::SimulationController controller(sink, false);
    controller.SetJob(job);
    simulation::SimulationSettings settings = controller.GetSettings();
    settings.stepMode = simulation::kStepEnd;
    settings.solidMode = 1;
    settings.lineDelay = 0;
    settings.solidDelay = 0;
    controller.ApplySettings(settings);
    controller.SetStockSection(simulation::BarSection(100, 200));
    for (auto _ : state) {
        if (!controller.Start()) {
            state.SkipWithError("the run did not start");
            break;
        }
        sink.WaitForEnd();
        controller.StopAndJoin();
    }
    state.counters["motions/s"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["area left"] = controller.Stock().Area();
}

// With repetitions, the fastest run is the one the other load on a shared
// machine disturbed least.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_RoughingProfile)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_StockDetail)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

// The cutting runs on the controller's worker: the process's CPU time, not
// the waiting thread's, and not the wall clock of a shared machine.
BENCHMARK(BM_SolidRun)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->ComputeStatistics("min", Fastest);

BENCHMARK_MAIN();
