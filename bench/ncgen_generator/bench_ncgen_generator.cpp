// Cutter-location records and blocks per second of a whole generation: 100
// operations of 1000 feed motions each, three tools, written to a program
// file and its work files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/PostFixture.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "tools/model/CToolData.h"

namespace {

// Carries only a tool number and the feed motions added to it, so no toolpath calculation is mixed
// into the measured time.
class BenchOperation : public CMachiningData {
public:
    explicit BenchOperation(int tool) { AssignToolNumber(tool); }
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return 20233; }
    void Feed(double z, double x) { AddLinearMotion(z, x, 0.0, 0); }
};

}  // namespace

static void BM_GenerateProgram100kRecords(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavo_bench_ncgen";
    std::filesystem::create_directories(folder);
    ncgen::CPostProcessor post;
    ncgentest::FillFixture(post);
    // Set after FillFixture, so these three texts hold whatever the fixture put in the same slots.
    post.m_post.SetTemplate(ncgen::gpt::kTplFirstToolChange, "<#BLOCK_NUM> <#TOOL_NUM> M06");
    post.m_post.SetTemplate(ncgen::gpt::kTplToolChange, "<#BLOCK_NUM> <#TOOL_NUM> M06");
    post.m_post.SetTemplate(ncgen::gpt::kTplProgramEnd, "<#BLOCK_NUM> M30");
    COperationList list;
    for (int i = 0; i < 3; ++i) list.AddTool(new CToolData);
    long long recordsPerProgram = 0;
    for (int op = 0; op < 100; ++op) {
        // The tool runs 1, 2, 3, 1 as op goes from 0 to 3, so neighbouring operations always
        // differ in tool. The modulus has to match the number of tools added above.
        auto operation = std::make_unique<BenchOperation>(1 + op % 3);
        // Both coordinates change from one motion to the next: k = 6 gives z -0.06 and x 23.0, k =
        // 7 gives z -0.07 and x 20.0.
        for (int k = 0; k < 1000; ++k) operation->Feed(-0.01 * k, 20.0 + (k % 7) * 0.5);
        // Must be read before the move below, which leaves the pointer empty.
        recordsPerProgram += static_cast<long long>(operation->GetMainList().GetCount());
        list.InsertOperation(std::move(operation), COperationList::APPEND);
    }
    CWorkSetUp setUp;
    ncgen::CNCProgramGenerator generator;
    // The generator gets the addresses of locals declared before it, so they are destroyed after
    // it.
    generator.Attach(&post, &list, &setUp, nullptr);
    generator.SetWorkingFolder(folder.string());
    ncgen::ProgramNumbering numbering;
    numbering.programPath = (folder / "bench.NC").string();
    generator.SetNumbering(numbering);
    long long blocks = 0, records = 0;
    for (auto _ : state) {
        generator.ClearCancel();
        if (generator.Generate() != 1) state.SkipWithError("generation failed");
        blocks += generator.GetLineCount();
        records += recordsPerProgram;
    }
    // Both totals are summed over the iterations; kIsRate divides them by the elapsed time.
    state.counters["blocks/s"] = benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kIsRate);
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GenerateProgram100kRecords)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
