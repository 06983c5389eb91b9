// The automatic snap and a pending one-shot snap as the cursor moves over a
// drawing of 100000 lines and arcs, and the object pick of a step there.
#include <benchmark/benchmark.h>

#include <memory>

#include "commands/AutoSnap.h"
#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/OneShotSnap.h"
#include "commands/Selection.h"
#include "geometry/drawing/CEntityList.h"

namespace detail_bench_commands {

// Times snapping and picking against one large generated drawing that is built on first use and
// then shared by the benchmarks. Each timed loop feeds a running index into a fixed cursor path,
// so successive calls query neighbouring points instead of repeating one. The two snap benchmarks
// pass the drawing straight to the code under test, while the pick reaches it through a small
// command host that supplies the step, snap settings and entry bar.
constexpr int kEntities = 100000;

std::unique_ptr<CEntityList> MakeDrawing()
{
    auto list = std::make_unique<CEntityList>();
    list->ResetLayers();
    for (int i = 0; i < kEntities; ++i) {
        // The remainder is the column and the quotient the row, 2 units apart: i = 401 lands at
        // (2, 2), and the last entity at (798, 498).
        const double x = (i % 400) * 2.0;
        const double y = (i / 400) * 2.0;
        if (i % 2 == 0) {
            list->AddLineOnLayer({x, y, 0}, {x + 1.5, y + 0.5, 0}, 0, 0, 0);
        } else {
            arctype_record arc;
            arc.cx = x + 0.75;
            arc.cy = y + 0.75;
            arc.radius = 0.5;
            arc.start_angle = 0;
            arc.end_angle = 180;
            list->AddArcOnLayer(arc, 0, 0, 0);
        }
    }
    return list;
}

CEntityList& Drawing()
{
    static std::unique_ptr<CEntityList> drawing = MakeDrawing();
    return *drawing;
}

class BenchHost : public CCommandHost {
public:
    int& Step() override { return step; }
    int CurrentCommand() const override { return 20088; }
    // The qualified name is needed: a plain Drawing() here would find this method and call itself
    // without end.
    CEntityList* Drawing() override { return &detail_bench_commands::Drawing(); }
    CEntryBar& EntryBar() override { return bar; }
    void Done() override {}
    void SetRubberBand(int, const rxyzcoord_record&) override {}
    SnapSettings Snaps() const override { return settings; }
    int step = 1;
    CEntryBar bar;
    SnapSettings settings;
};

// The cursor's path: one move a pixel over the drawing, 200 moves.
rxyzcoord_record Cursor(int i) { return {100.0 + 0.37 * (i % 200), 80.0 + 0.11 * (i % 200), 0.0}; }

}  // namespace detail_bench_commands

static void BM_AutoSnapOnMouseMove(benchmark::State& state)
{
    using namespace detail_bench_commands;
    CEntityList& drawing = Drawing();
    CCommandHost::SnapSettings settings;
    settings.grid = 1;
    settings.aperture = 1.0;
    // The index is never reset, but Cursor wraps it: 199 gives (173.63, 101.89) and 200 is back at
    // (100, 80).
    int i = 0;
    for (auto _ : state) {
        rxyzcoord_record out{};
        int kind = 0;
        benchmark::DoNotOptimize(autosnap::FindAutoSnapPoint(drawing, settings, Cursor(i++), out, kind));
    }
}
BENCHMARK(BM_AutoSnapOnMouseMove);

static void BM_OneShotSnapTracking(benchmark::State& state)
{
    using namespace detail_bench_commands;
    oneshot::Context c;
    c.drawing = &Drawing();
    c.mode = oneshot::kIntersectionOf;
    c.aperture = 1.0;
    int i = 0;
    for (auto _ : state) {
        rxyzcoord_record out{};
        benchmark::DoNotOptimize(oneshot::TrackOneShotSnap(c, Cursor(i++), out));
    }
}
BENCHMARK(BM_OneShotSnapTracking);

static void BM_ObjectPickOfAStep(benchmark::State& state)
{
    using namespace detail_bench_commands;
    BenchHost host;
    host.settings.aperture = 1.0;
    selection::PickRule lines;
    lines.typeMask = 1;
    int i = 0;
    for (auto _ : state) {
        // Step() hands out a reference, so a pick may change the step; setting it here starts each
        // iteration from the same state.
        host.step = 1;
        benchmark::DoNotOptimize(selection::PickOne(host, Cursor(i++), lines));
    }
}
BENCHMARK(BM_ObjectPickOfAStep);

BENCHMARK_MAIN();
