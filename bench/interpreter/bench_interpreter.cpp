// Blocks per second of TAVOFanuc_Interpret on a generated lathe program.
#include "interpreter/TAVOFanuc.h"
#include "machinedata/model/MachineData.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kBlocks = 100000;

// Rapid in, feed down, feed along, arc out: four blocks a step.
std::string LatheProgram()
{
    std::string text = "%\nO0001\nG21 G40 G95\nT0101\nG96 S180 M03\nG00 X60 Z2 M08\n";
    int written = 0;
    for (int step = 0; written < kBlocks; ++step) {
        const double z = -(step % 200) * 0.1;
        char block[256];
        std::snprintf(block, sizeof block,
                      "N%d G00 X50 Z%.3f\nG01 X40 F0.2\nG01 Z%.3f (STEP)\nG02 X50 Z%.3f R5\n", step % 9000 + 10, z,
                      z - 5, z - 10);
        text += block;
        written += 4;
    }
    text += "G00 X100 Z50 M09\nM30\n";
    return text;
}

struct Workspace {
    std::filesystem::path folder;
    std::string program;
    std::string machine;
    void* library = nullptr;
    TAVOFanuc_InterpretFn interpret = nullptr;

    Workspace()
    {
        char pattern[] = "/tmp/bench-interpreter-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : std::filesystem::temp_directory_path();
        program = (folder / "NCFile.sim").string();
        std::ofstream(program, std::ios::binary) << LatheProgram();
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
};

void BM_InterpretLatheProgram(benchmark::State& state)
{
    static Workspace work;
    if (!work.interpret) {
        state.SkipWithError("cannot load libTAVOFanuc.so");
        return;
    }
    for (auto _ : state) {
        const int result = work.interpret(work.program.c_str(), work.folder.string().c_str(), work.machine.c_str(),
                                          nullptr, 0, 0, nullptr);
        if (result != TAVOFANUC_OK) {
            state.SkipWithError("the program did not interpret cleanly");
            return;
        }
    }
    state.counters["blocks/s"] = benchmark::Counter(kBlocks, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_InterpretLatheProgram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
