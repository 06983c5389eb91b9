/*
 * Times two jobs of the machining framework. One fills an operation's toolpath with linear motions
 * and validates it; the other writes a list of operations to an archive in memory and reads it
 * back into a second list. Both report items per second, counted in motions or in operations.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/RegisterMachiningFrameworkClasses.h"
#include "platform/base/Archive.h"

namespace detail_bench_machining {

// A million motions along a zig-zag of collinear runs: every fourth motion
// turns, so three of four records are joined away.
void WriteAndJoinToolpath(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    SetGeometryTolerance(0.001);
    for (auto _ : state) {
        // A new operation on each pass, so motions don't pile up from the pass before; building
        // and destroying it is part of the measured time.
        CMachiningData op;
        op.SetStartPosition({0, 0, 0});
        op.SetCurrentPosition({0, 0, 0});
        op.SelectMainToolpath();
        double x = 0.0;
        double y = 0.0;
        for (int i = 0; i < count; ++i) {
            // For i = 0, 1, 2 x goes to 0.5, 1.0, 1.5; i = 3 raises y to 1 and i = 7 brings it
            // back to 0, so y stays within 0 and 1 however large count is.
            if (i % 4 == 3)
                y += (i % 8 == 3) ? 1.0 : -1.0;
            else
                x += 0.5;
            op.AddLinearMotion(x, y, kUndefinedCoordinate, CL_ABSOLUTE);
        }
        op.ValidateToolpath();
        benchmark::DoNotOptimize(op.GetMainList().GetCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(WriteAndJoinToolpath)->Arg(1000000)->Unit(benchmark::kMillisecond);

void ArchiveOperationList(benchmark::State& state)
{
    RegisterMachiningFrameworkClasses();
    const int count = static_cast<int>(state.range(0));
    COperationList list;
    for (int i = 0; i < count; ++i) {
        auto op = std::make_unique<CMachiningData>();
        op->SetName("Operation " + std::to_string(i));
        op->SetMachiningLocationIds({1, 2});
        list.InsertOperation(std::move(op), COperationList::APPEND);
    }
    for (auto _ : state) {
        platform::Archive out;
        list.Serialize(out);
        platform::Archive in(out.GetBuffer());
        COperationList back;
        back.Serialize(in);
        // Compares only the number of operations, not their contents.
        if (in.Failed() || back.GetSequence().size() != list.GetSequence().size())
            state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(back.GetNextSequenceId());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ArchiveOperationList)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace detail_bench_machining

BENCHMARK_MAIN();
