/*
 * Measures how long two builders take to turn one flat sequence of entries into an operation tree.
 * Both benchmarks get the same generated mix from MakeSequence, made before the timed loop, so
 * their figures can be compared. Each pass builds a new tree from the unchanged sequence, and
 * destroying that tree is timed too.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/model/OperationTree.h"

namespace detail_bench_shell {

// Operations in runs of four with the same tool, every tenth item a group of
// three single motions.
std::vector<optree::SequenceEntry> MakeSequence(int count)
{
    std::vector<optree::SequenceEntry> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        optree::SequenceEntry e;
        e.number = i;
        // Remainders 0 to 6 become operations and 7 to 9 motions, so 20000 entries give 14000
        // operations and 6000 motions.
        if (i % 10 < 7) {
            e.isOperation = true;
            e.name = "Contour turn " + std::to_string(i);
            e.operationType = 20208;
            // Integer division steps the number at each multiple of four: i = 3 gives 1, i = 4
            // gives 2, i = 8 gives 3.
            e.toolNumber = 1 + i / 4;
            e.toolFound = true;
            e.toolText = "T" + std::to_string(e.toolNumber);
            e.keptToolId = e.toolText;
            e.toolClass = 1;
        } else {
            e.name = "Motion " + std::to_string(i);
            e.motionType = i % 10 == 7 ? 11 : (i % 10 == 9 ? 12 : 14);
        }
        out.push_back(std::move(e));
    }
    return out;
}

void BM_BuildTreeByOperation(benchmark::State& state)
{
    const auto sequence = MakeSequence(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        optree::OperationTree tree = optree::BuildTreeByOperation(sequence, 9999);
        benchmark::DoNotOptimize(tree.Nodes().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildTreeByOperation)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_BuildTreeByTool(benchmark::State& state)
{
    const auto sequence = MakeSequence(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        optree::OperationTree tree = optree::BuildTreeByTool(sequence, 9999);
        benchmark::DoNotOptimize(tree.Nodes().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildTreeByTool)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace detail_bench_shell

BENCHMARK_MAIN();
