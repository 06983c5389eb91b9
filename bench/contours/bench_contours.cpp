// The contour commands on a zig-zag polyline of n segments placed after
// m - n short lines that touch nothing of it: Auto contour from the first
// segment, and Interactive contour, which follows the single way on by
// itself.
#include <benchmark/benchmark.h>

#include "geometry/drawing/CEntityList.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/math/MathCore.h"

namespace {

void Fill(CEntityList& drawing, int segments, int total)
{
    drawing.GetLayerTable().CreateDefaultLayers();
    drawing.SetCurrentLayer(CEntityList::LAYER_CONSTRUCTION);
    for (int i = 0; i < total - segments; ++i) {
        const double x = (i % 1000) * 3.0, y = 100.0 + (i / 1000) * 3.0;
        drawing.AddLineOnLayer({x, y, 0}, {x + 1, y + 1, 0}, 0, 0, CEntityList::LAYER_CONSTRUCTION);
    }
    for (int i = 0; i < segments; ++i)
        drawing.AddLineOnLayer({double(i), (i % 2) * 0.5, 0}, {double(i + 1), ((i + 1) % 2) * 0.5, 0},
                               0, 0, CEntityList::LAYER_CONSTRUCTION);
}

void BM_AutoContour(benchmark::State& state)
{
    SetChainingTolerance(0.0001);
    CEntityList drawing;
    Fill(drawing, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const int result = AutoContour(drawing, {0.1, 0.05, 0}, nullptr, 1.0, 1, 3);
        benchmark::DoNotOptimize(result);
    }
    state.counters["members"] = static_cast<double>(GetChainerOf(drawing).GetChain().size());
}
BENCHMARK(BM_AutoContour)->Args({2000, 10000})->Args({20000, 100000})->Unit(benchmark::kMillisecond);

void BM_InteractiveContour(benchmark::State& state)
{
    SetChainingTolerance(0.0001);
    CEntityList drawing;
    Fill(drawing, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const int result = InteractiveContour(drawing, {0.1, 0.05, 0}, nullptr, 1.0, 1);
        benchmark::DoNotOptimize(result);
    }
    state.counters["members"] = static_cast<double>(GetChainerOf(drawing).GetChain().size());
}
BENCHMARK(BM_InteractiveContour)->Args({500, 2500})->Args({2000, 10000})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
