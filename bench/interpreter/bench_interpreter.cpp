// Blocks per second of TAVOFanuc_Interpret on a generated lathe program, the
// same for the largest such program a program text may be (800000 blocks), the time of one long line at two
// lengths (it must grow linearly), and a whole process that interprets a
// program of 200000 and 800000 blocks (interpret_program): its wall and CPU
// time and its peak memory.
#include "interpreter/TAVOFanuc.h"
#include "machinedata/model/MachineData.h"
#include "common/ProcessRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace detail_bench_interpreter {

// Rapid in, feed down, feed along, arc out: four blocks a step. Written
// straight to the file, so that making it costs the bench no memory.
bool WriteLatheProgram(const std::string& path, int blocks)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fputs("%\nO0001\nG21 G40 G95\nT0101\nG96 S180 M03\nG00 X60 Z2 M08\n", f);
    for (int step = 0, written = 0; written < blocks; ++step, written += 4) {
        const double z = -(step % 200) * 0.1;
        std::fprintf(f, "N%d G00 X50 Z%.3f\nG01 X40 F0.2\nG01 Z%.3f (STEP)\nG02 X50 Z%.3f R5\n", step % 9000 + 10, z,
                     z - 5, z - 10);
    }
    std::fputs("G00 X100 Z50 M09\nM30\n", f);
    return std::fclose(f) == 0;
}

// One block of `length` bytes: X words one after the other.
bool WriteLongLine(const std::string& path, std::size_t length)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fputs("%\nT0101 S500 M03 F0.2\nG01 ", f);
    for (std::size_t i = 0; i < length; i += 8)
        std::fputs("X12.5Z-1", f);
    std::fputs("\nM30\n", f);
    return std::fclose(f) == 0;
}

struct Workspace {
    std::filesystem::path folder;
    std::string machine;
    void* library = nullptr;
    TAVOFanuc_InterpretFn interpret = nullptr;

    Workspace()
    {
        char pattern[] = "/tmp/bench-interpreter-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : std::filesystem::temp_directory_path();
        CMachineData data;
        data.SetLatheDefaults();
        machine = (folder / "lathe.tfg").string();
        data.WriteFile(machine);
        library = dlopen(FANUC_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (library)
            interpret = reinterpret_cast<TAVOFanuc_InterpretFn>(dlsym(library, "TAVOFanuc_Interpret"));
    }
    ~Workspace()
    {
        if (library)
            dlclose(library);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    int Run(const std::string& program) const
    {
        return interpret(program.c_str(), folder.string().c_str(), machine.c_str(), nullptr, 0, 0, nullptr);
    }
};

Workspace& Work()
{
    static Workspace work;
    return work;
}

void InterpretProgram(benchmark::State& state, int blocks)
{
    Workspace& work = Work();
    const std::string program = (work.folder / ("NCFile" + std::to_string(blocks) + ".sim")).string();
    if (!work.interpret || !WriteLatheProgram(program, blocks)) {
        state.SkipWithError("cannot load libTAVOFanuc.so or write the program");
        return;
    }
    for (auto _ : state) {
        if (work.Run(program) != TAVOFANUC_OK) {
            state.SkipWithError("the program did not interpret cleanly");
            return;
        }
    }
    state.counters["blocks/s"] = benchmark::Counter(blocks, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(program));
}

void BM_InterpretLatheProgram(benchmark::State& state)
{
    InterpretProgram(state, 100000);
}

// The largest of these programs under the limit of a program text.
void BM_InterpretLargestProgram(benchmark::State& state)
{
    InterpretProgram(state, 800000);
}

void BM_InterpretLongLine(benchmark::State& state)
{
    Workspace& work = Work();
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    const std::string program = (work.folder / "LongLine.sim").string();
    if (!work.interpret || !WriteLongLine(program, length)) {
        state.SkipWithError("cannot load libTAVOFanuc.so or write the program");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(work.Run(program));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(length));
}

// One child process per iteration: its wall time is the iteration's time,
// its CPU time and peak resident memory are counters.
void BM_InterpretProcess(benchmark::State& state)
{
    Workspace& work = Work();
    const int blocks = static_cast<int>(state.range(0));
    const std::string program = (work.folder / ("Process" + std::to_string(blocks) + ".nc")).string();
    if (!WriteLatheProgram(program, blocks)) {
        state.SkipWithError("cannot write the program");
        return;
    }
    double cpuSeconds = 0.0;
    double peakKiB = 0.0;
    for (auto _ : state) {
        const benchprocess::Result run = benchprocess::Run(
            {INTERPRET_PROGRAM_PATH, program, work.machine, work.folder.string(), FANUC_PLUGIN_PATH});
        if (!run.ok) {
            state.SkipWithError("interpret_program failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        cpuSeconds += run.cpuSeconds;
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    state.counters["cpu ms"] = benchmark::Counter(cpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["peak MB"] = peakKiB / 1024.0;
    state.counters["blocks/s"] = benchmark::Counter(blocks, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_InterpretLatheProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpretLargestProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_InterpretLongLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1 << 20)->Arg(4 << 20);
// 800000 blocks: the largest of these programs under the interpreter's
// limit of 16 MiB for a program text.
BENCHMARK(BM_InterpretProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Arg(200000)->Arg(800000);

}  // namespace detail_bench_interpreter

BENCHMARK_MAIN();
