// The program's start to its painted main window (--no-splash), a whole
// process each time: with its data (profile, tool database) made by an
// earlier start, and as a first start that makes them. The iteration's time
// is the time to the first paint of the main window; its CPU time and peak
// memory are counters.
// Beside it, pairs of starts of the program and of a bare Qt window
// (start_bare), in alternating order so that both meet the same load: the
// medians of their wall and CPU times and the program's ratios to the bare
// window.
// Both windows are placed alike (nine tenths of the screen, then
// maximised), and a pair whose windows differ in size at the end point is
// named in the label: left at Qt's default size the bare window was a strip
// whose OpenGL view was 1280 x 30 pixels beside the program's 1273 x 534,
// and the two starts did not draw the same thing. Under xvfb alone nothing
// maximises them and both keep their placed size; with a window manager the
// first paint may come before or after it has maximised a window.
// Both end at the first paint of a widget of their main window; both views
// have made their frame buffers by then.
// The same pairs once more, each ended when its first whole frame has gone
// to the screen (every widget painted, the bare window's OpenGL view drawn
// and composed in): what a user waits for. Minor page faults are counted
// beside the times.
// Needs a display (xvfb-run).
#include "common/ProcessRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The window's size a start printed ("window W H"), empty when it printed none.
std::string WindowSize(const std::string& output)
{
    const std::size_t at = output.find("window ");
    return at == std::string::npos ? std::string() : output.substr(at + 7, output.find('\n', at) - at - 7);
}

// One start; false when it did not reach its main window.
bool Start(benchmark::State& state, const fs::path& data, double& peakKiB, double& cpuSeconds,
           double& wallSeconds, bool frameShown = false, double* faults = nullptr, std::string* window = nullptr)
{
    const long long spawned = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
    std::vector<std::string> arguments{START_TAVO_PATH, data.string(), std::to_string(spawned)};
    if (frameShown)
        arguments.push_back("--frame-shown");
    arguments.push_back("--no-splash");
    const benchprocess::Result run = benchprocess::Run(arguments);
    const std::size_t shown = run.output.find("shown ns ");
    if (!run.ok || shown == std::string::npos) {
        state.SkipWithError("start_tavo did not reach its main window");
        return false;
    }
    wallSeconds = std::strtod(run.output.c_str() + shown + 9, nullptr) * 1e-9;
    state.SetIterationTime(wallSeconds);
    peakKiB = std::max(peakKiB, run.peakKiB);
    cpuSeconds += run.cpuSeconds;
    if (faults != nullptr)
        *faults = run.minorFaults;
    if (window != nullptr)
        *window = WindowSize(run.output);
    return true;
}

void BM_StartToMainWindow(benchmark::State& state)
{
    Folder folder;
    double peakKiB = 0.0;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    if (!Start(state, folder.path, peakKiB, cpuSeconds, wallSeconds))   // makes the data once
        return;
    cpuSeconds = 0.0;
    for (auto _ : state)
        if (!Start(state, folder.path, peakKiB, cpuSeconds, wallSeconds))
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
        double wallSeconds = 0.0;
        if (!Start(state, folder.path, peakKiB, cpuSeconds, wallSeconds))
            break;
    }
    state.counters["peak MB"] = peakKiB / 1024.0;
    state.counters["cpu ms"] = benchmark::Counter(cpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One start of the bare window: its time to the first paint and its CPU time.
bool StartBare(benchmark::State& state, double& wallSeconds, double& cpuSeconds, bool frameShown,
               double& faults, std::string& window)
{
    const long long spawned = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
    std::vector<std::string> arguments{START_BARE_PATH, std::to_string(spawned)};
    if (frameShown)
        arguments.push_back("--frame-shown");
    const benchprocess::Result run = benchprocess::Run(arguments);
    const std::size_t shown = run.output.find("shown ns ");
    if (!run.ok || shown == std::string::npos) {
        state.SkipWithError("start_bare did not reach its window");
        return false;
    }
    wallSeconds = std::strtod(run.output.c_str() + shown + 9, nullptr) * 1e-9;
    cpuSeconds = run.cpuSeconds;
    faults = run.minorFaults;
    window = WindowSize(run.output);
    return true;
}

// The iteration's time is the program's start; the counters are medians.
void StartsBesideBareWindow(benchmark::State& state, bool frameShown)
{
    Folder folder;
    double peakKiB = 0.0;
    double cpuSeconds = 0.0;
    double wallSeconds = 0.0;
    if (!Start(state, folder.path, peakKiB, cpuSeconds, wallSeconds))   // makes the data once
        return;
    std::vector<double> tavoWall, tavoCpu, tavoFaults, bareWall, bareCpu, bareFaults;
    std::string differing;
    for (auto _ : state) {
        const bool bareFirst = tavoWall.size() % 2 == 0;
        double bareSeconds = 0.0;
        double bareCpuSeconds = 0.0;
        double faults = 0.0;
        double bareFaultCount = 0.0;
        std::string window, bareWindow;
        cpuSeconds = 0.0;
        if (bareFirst && !StartBare(state, bareSeconds, bareCpuSeconds, frameShown, bareFaultCount, bareWindow))
            break;
        if (!Start(state, folder.path, peakKiB, cpuSeconds, wallSeconds, frameShown, &faults, &window))
            break;
        if (!bareFirst && !StartBare(state, bareSeconds, bareCpuSeconds, frameShown, bareFaultCount, bareWindow))
            break;
        if (window != bareWindow && differing.empty())
            differing = "windows differ: the program's " + window + ", the bare one's " + bareWindow;
        tavoWall.push_back(wallSeconds);
        tavoCpu.push_back(cpuSeconds);
        tavoFaults.push_back(faults);
        bareWall.push_back(bareSeconds);
        bareCpu.push_back(bareCpuSeconds);
        bareFaults.push_back(bareFaultCount);
    }
    const double wall = Median(tavoWall), cpu = Median(tavoCpu);
    const double bare = Median(bareWall), bareCpuMedian = Median(bareCpu);
    state.counters["ms"] = wall * 1000.0;
    state.counters["cpu ms"] = cpu * 1000.0;
    state.counters["bare ms"] = bare * 1000.0;
    state.counters["bare cpu ms"] = bareCpuMedian * 1000.0;
    state.counters["wall x bare"] = bare > 0.0 ? wall / bare : 0.0;
    state.counters["cpu x bare"] = bareCpuMedian > 0.0 ? cpu / bareCpuMedian : 0.0;
    state.counters["faults"] = Median(tavoFaults);
    state.counters["bare faults"] = Median(bareFaults);
    state.counters["peak MB"] = peakKiB / 1024.0;
    if (!differing.empty())
        state.SetLabel(differing);
}

void BM_StartBesideBareWindow(benchmark::State& state)
{
    StartsBesideBareWindow(state, false);
}

void BM_FrameShownBesideBareWindow(benchmark::State& state)
{
    StartsBesideBareWindow(state, true);
}

BENCHMARK(BM_StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FirstStartMakingTheData)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_StartBesideBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FrameShownBesideBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace detail_benchStartup

BENCHMARK_MAIN();
