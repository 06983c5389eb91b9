// The program's start to its painted main window (--no-splash), a whole
// process each time: with its data (profile, tool database) made by an
// earlier start, and as a first start that makes them. The iteration's time
// is the time to the first paint of the main window; its CPU time and peak
// memory are counters.
// Needs a display (xvfb-run).
#include "common/ProcessRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace detail_benchStartup {

namespace fs = std::filesystem;

struct Folder {
    Folder()
    {
        char pattern[] = "/tmp/tavo_bench_startup_XXXXXX";
        path = mkdtemp(pattern) ? pattern : fs::temp_directory_path() / "tavo_bench_startup";
    }
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// One start; false when it did not reach its main window.
bool Start(benchmark::State& state, const fs::path& data, double& peakKiB, double& cpuSeconds)
{
    const long long spawned = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
    const benchprocess::Result run =
        benchprocess::Run({START_TAVO_PATH, data.string(), std::to_string(spawned), "--no-splash"});
    const std::size_t shown = run.output.find("shown ns ");
    if (!run.ok || shown == std::string::npos) {
        state.SkipWithError("start_tavo did not reach its main window");
        return false;
    }
    state.SetIterationTime(std::strtod(run.output.c_str() + shown + 9, nullptr) * 1e-9);
    peakKiB = std::max(peakKiB, run.peakKiB);
    cpuSeconds += run.cpuSeconds;
    return true;
}

void BM_StartToMainWindow(benchmark::State& state)
{
    Folder folder;
    double peakKiB = 0.0;
    double cpuSeconds = 0.0;
    if (!Start(state, folder.path, peakKiB, cpuSeconds))   // makes the data once
        return;
    cpuSeconds = 0.0;
    for (auto _ : state)
        if (!Start(state, folder.path, peakKiB, cpuSeconds))
            break;
    state.counters["peak MB"] = peakKiB / 1024.0;
    state.counters["cpu ms"] = benchmark::Counter(cpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
}

void BM_FirstStartMakingTheData(benchmark::State& state)
{
    double peakKiB = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        state.ResumeTiming();
        if (!Start(state, folder.path, peakKiB, cpuSeconds))
            break;
    }
    state.counters["peak MB"] = peakKiB / 1024.0;
    state.counters["cpu ms"] = benchmark::Counter(cpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FirstStartMakingTheData)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace detail_benchStartup

BENCHMARK_MAIN();
