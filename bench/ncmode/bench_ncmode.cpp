// The reader of an interpreted program on a generated record file of 100000
// blocks (motions, feeds, spindle speeds, comments and single-block turning
// cycles), validation of the tool motions included.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/CSyntaxStatus.h"
#include "job/NCAssignLists.h"
#include "ncrecords/CRecordReader.h"
#include "ncrecords/CRecordWriter.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_bench_ncmode {

// Writes the program through CRecordWriter to a temporary file, reads it back as bytes and deletes
// the file, so that the timed loop can work from memory.
std::vector<unsigned char> MakeProgram(int blocks)
{
    const std::string path = (std::filesystem::temp_directory_path() / "bench_ncmode.sim").string();
    CRecordWriter w;
    w.Create(path);
    w.Code(300);
    simrec::Position start;
    start.xyz[0] = 200.0;
    start.xyz[1] = 0.0;
    start.xyz[2] = 100.0;
    w.Position(356, start);
    w.Code(302);
    w.Value(118, 1, 1.0);
    w.Code(303);
    w.Line(7, 1);
    w.Value(118, 2, 1.0);
    w.Value(117, 3, 800.0);
    w.Value(113, 3, 0.2);
    for (int b = 0; b < blocks; ++b) {
        const int line = 4 + b;
        // A new position for each block: a coordinate that a case does not set keeps the struct's
        // initial value, not the one of the block before.
        simrec::Position p;
        p.line = line;
        switch (b % 5) {
        case 0:
            p.xyz[0] = 60.0;
            p.xyz[2] = 2.0;
            w.Position(1, p);
            break;
        case 1:
            // Here b % 20 is 1, 6, 11 or 16, so the value runs through 49, 44, 39 and 34 and then
            // repeats.
            p.xyz[0] = 50.0 - (b % 20);
            w.Position(2, p);
            break;
        case 2:
            p.xyz[2] = -30.0;
            w.Position(2, p);
            break;
        case 3:
            w.Comment(351, line, "CUT");
            break;
        default:
            // One block of this kind takes four records, the others one each: 100000 blocks give
            // 160000 records from this loop.
            w.Count(201, 0);
            w.Value(251, line, 40.0);
            w.Value(252, line, -20.0);
            w.Line(355, line);
            break;
        }
    }
    w.Code(301);
    w.Close();
    std::vector<unsigned char> bytes;
    simrec::ReadRecordFile(path, bytes);
    std::filesystem::remove(path);
    return bytes;
}

void ReadProgram(benchmark::State& state)
{
    platform::RecordingMessageService quiet;
    // The service is a local of this function, so the pointer is reset to nullptr before the
    // function returns.
    platform::SetMessageService(&quiet);
    const std::vector<unsigned char> bytes = MakeProgram(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The whole document is new in each pass, so no read adds to the result of an earlier one.
        // Building and destroying it counts in the measured time.
        COperationList operations;
        CEntityList drawing;
        CWorkSetUp setUp;
        ncgen::CPostProcessor post;
        CConfigureToolList tools;
        CConfigureOffsetList diameters, lengths;
        CConfigureWorkOffsetList works;
        std::vector<unsigned> numbers;
        for (int n = 1; n <= 128; ++n) {
            auto record = std::make_unique<CConfigureTool>();
            record->m_nToolNumber = n;
            tools.Add(std::move(record));
        }
        // Relies on the loop above having added number 1; the other 127 entries get no tool here.
        tools.FindByKey(1)->m_nAssignedTool = operations.AddTool(new CToolExtZeza());
        // Holds plain pointers to the locals of this pass, so it must not be used beyond it.
        CNCSimTarget target;
        target.operations = &operations;
        target.drawing = &drawing;
        target.workSetUp = &setUp;
        target.post = &post;
        target.tools = &tools;
        target.diameterOffsets = &diameters;
        target.lengthOffsets = &lengths;
        target.workOffsets = &works;
        target.toolNumbers = &numbers;
        CNCSimHost host;
        CSyntaxStatus status;
        CNCSimFile reader;
        benchmark::DoNotOptimize(reader.ReadSimulationBytes(bytes, target, host, status));
        // Overwritten in each pass, so the last read is the one reported; it shows how many items
        // the reader left in the sequence.
        state.counters["items"] = static_cast<double>(operations.GetSequence().size());
    }
    platform::SetMessageService(nullptr);
}
// The argument counts only the blocks of the loop in MakeProgram, and the fixed three iterations
// replace the library's own choice.
BENCHMARK(ReadProgram)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace detail_bench_ncmode

BENCHMARK_MAIN();
