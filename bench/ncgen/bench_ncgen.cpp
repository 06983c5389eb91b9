// Blocks per second of the post-processor's template expansion: a linear
// motion block whose X, Z and feed change on every block, with a copy of the
// template per block and as the program generator expands it.
#include <benchmark/benchmark.h>

#include "ncgen/PostFixture.h"
#include "ncgen/engine/SysVarIds.h"

static void BM_ExpandLinearMotionBlock(benchmark::State& state) {
    ncgen::CPostProcessor pp;
    ncgentest::FillFixture(pp);
    pp.ResetOutputState(0.0, 0.0, 0.0);
    pp.m_state.coordinatesKnown = 1;
    const std::string tpl = pp.m_post.Template(ncgen::gpt::kTplLinear);
    double x = 0.0;
    for (auto _ : state) {
        x += 0.125;
        pp.SetSysVarValue(ncgen::var::X_COORD, x);
        pp.SetSysVarValue(ncgen::var::Z_COORD, -x);
        pp.SetSysVarValue(ncgen::var::FEEDRATE, 0.1 + (static_cast<int>(x) % 3) * 0.05);
        pp.SetSysVarValue(ncgen::var::BLOCK_NUM, 10.0);
        std::string copy = tpl, out;
        pp.ProcessBlockTemplate(copy, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandLinearMotionBlock);

// The same block as the program generator expands it: the template read in
// place, the block's text reused from block to block.
static void BM_ExpandLinearMotionBlockInPlace(benchmark::State& state) {
    ncgen::CPostProcessor pp;
    ncgentest::FillFixture(pp);
    pp.ResetOutputState(0.0, 0.0, 0.0);
    pp.m_state.coordinatesKnown = 1;
    const std::string tpl = pp.m_post.Template(ncgen::gpt::kTplLinear);
    double x = 0.0;
    std::string out;
    for (auto _ : state) {
        x += 0.125;
        pp.SetSysVarValue(ncgen::var::X_COORD, x);
        pp.SetSysVarValue(ncgen::var::Z_COORD, -x);
        pp.SetSysVarValue(ncgen::var::FEEDRATE, 0.1 + (static_cast<int>(x) % 3) * 0.05);
        pp.SetSysVarValue(ncgen::var::BLOCK_NUM, 10.0);
        out.clear();
        pp.ExpandBlockTemplate(tpl, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandLinearMotionBlockInPlace);

BENCHMARK_MAIN();
