// Reading DXF drawings into a drawing:
// - 100000 entities (lines, arcs, circles and four-vertex polylines), as
//   standalone entities and with the polylines made contours;
// - 50000 to 200000 LINE and ARC entities, to show that the import grows
//   linearly with the file (mapping the file and walking its lines alone
//   beside it);
// - 20000 to 160000 entities each on a layer of its own;
// - a whole process (import_dxf) that imports 25000 and 200000 LINE and ARC
//   entities: its wall and CPU time, page faults and peak memory;
// - whole processes that import 20000 to 160000 entities each on a layer of
//   its own, and that only tokenize the same files (walk_dxf);
// - the same two processes in alternating pairs, thirty-one of each: the
//   medians of the import's wall and CPU time over the tokenizer's (a
//   shared machine's load comes and goes for seconds at a time: with fewer
//   pairs one spell of it moved the median).
#include "curves/exchange/CDxfReader.h"
#include "curves/exchange/CExchangeText.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/Numbers.h"
#include "common/ProcessRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace detail_benchCurves {

constexpr int kMixedEntities = 100000;

std::string MixedEntity(int i)
{
    const double x = (i % 400) * 2.0;
    const double y = (i / 400) * 2.0;
    const std::string layer = "L" + std::to_string(i % 16);
    switch (i % 4) {
    case 0:
        return platform::FormatC("  0\nLINE\n  8\n%s\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 11\n%.6f\n 21\n%.6f\n 31\n0.0\n",
                                 layer.c_str(), x, y, x + 1.5, y + 0.5);
    case 1:
        return platform::FormatC("  0\nARC\n  8\n%s\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 40\n0.5\n 50\n15.0\n 51\n200.0\n",
                                 layer.c_str(), x + 0.75, y + 0.75);
    case 2:
        return platform::FormatC("  0\nCIRCLE\n  8\n%s\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 40\n0.25\n",
                                 layer.c_str(), x + 1.0, y + 1.0);
    default:
        return platform::FormatC("  0\nLWPOLYLINE\n  8\n%s\n 90\n4\n 70\n1\n 43\n0.0\n"
                                 " 10\n%.6f\n 20\n%.6f\n 10\n%.6f\n 20\n%.6f\n 42\n0.4\n"
                                 " 10\n%.6f\n 20\n%.6f\n 10\n%.6f\n 20\n%.6f\n",
                                 layer.c_str(), x, y, x + 1.0, y, x + 1.0, y + 1.0, x, y + 1.0);
    }
}

// A LINE or an ARC, on one of 16 layers or, with ownLayer, on a layer of its own.
std::string LineOrArc(int i, bool ownLayer)
{
    const double x = (i % 400) * 2.0;
    const double y = (i / 400) * 2.0;
    const std::string layer = "L" + std::to_string(ownLayer ? i : i % 16);
    if (i % 2 == 0)
        return platform::FormatC("  0\nLINE\n  8\n%s\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 11\n%.6f\n 21\n%.6f\n 31\n0.0\n",
                                 layer.c_str(), x, y, x + 1.5, y + 0.5);
    return platform::FormatC("  0\nARC\n  8\n%s\n 10\n%.6f\n 20\n%.6f\n 30\n0.0\n 40\n0.5\n 50\n15.0\n 51\n200.0\n",
                             layer.c_str(), x + 0.75, y + 0.75);
}

// The drawing file of a kind and size, written once per run.
const std::string& DrawingFile(const std::string& kind, int count)
{
    static std::map<std::string, std::string> files;
    const std::string key = kind + std::to_string(count);
    auto found = files.find(key);
    if (found != files.end())
        return found->second;
    const auto file = std::filesystem::temp_directory_path() / ("tavo_bench_" + key + ".dxf");
    std::ofstream out(file, std::ios::binary);
    out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$MEASUREMENT\n 70\n     1\n"
           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < count; ++i)
        out << (kind == "mixed" ? MixedEntity(i) : LineOrArc(i, kind == "layers"));
    out << "  0\nENDSEC\n  0\nEOF\n";
    return files.emplace(key, file.string()).first->second;
}

void ReadDrawing(benchmark::State& state, const std::string& path, int count, int convertPolylines)
{
    std::size_t created = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<CEntityList>();
        list->ResetLayers();
        CDxfReader reader;
        reader.SetDrawing(list.get());
        reader.SetOptions(0, convertPolylines, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(reader.ReadFile(path, nullptr, 0));
        created = static_cast<std::size_t>(reader.GetSummary().Created());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(created);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
    state.SetComplexityN(count);
}

void BM_DxfImportStandalone(benchmark::State& state)
{
    ReadDrawing(state, DrawingFile("mixed", kMixedEntities), kMixedEntities, 0);
}

void BM_DxfImportPolylineContours(benchmark::State& state)
{
    ReadDrawing(state, DrawingFile("mixed", kMixedEntities), kMixedEntities, 1);
}

void BM_DxfImportLinesAndArcs(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ReadDrawing(state, DrawingFile("lines_arcs", count), count, 0);
}

void BM_DxfImportLayerPerEntity(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ReadDrawing(state, DrawingFile("layers", count), count, 0);
}

// The share of the import that maps the file and walks its lines.
void BM_DxfLoadAndWalkLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string& path = DrawingFile("lines_arcs", count);
    for (auto _ : state) {
        CExchangeText text;
        benchmark::DoNotOptimize(text.Load(path).Failed());
        std::size_t lines = 0;
        for (std::size_t at = 0; !text.AtEnd(at); ++lines)
            benchmark::DoNotOptimize(text.NextLine(at));
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
    state.SetComplexityN(count);
}

// One child process per iteration: its wall time is the iteration's time;
// its CPU time, minor page faults and peak resident memory are counters.
void RunProcess(benchmark::State& state, const char* program, const std::string& kind)
{
    const int count = static_cast<int>(state.range(0));
    const std::string path = DrawingFile(kind, count);
    double cpuSeconds = 0.0;
    double faults = 0.0;
    double peakKiB = 0.0;
    for (auto _ : state) {
        const benchprocess::Result run = benchprocess::Run({program, path});
        if (!run.ok) {
            state.SkipWithError("the process failed");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        cpuSeconds += run.cpuSeconds;
        faults += run.minorFaults;
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    state.counters["cpu ms"] = benchmark::Counter(cpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["page faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.counters["peak MB"] = peakKiB / 1024.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}

void BM_DxfImportProcess(benchmark::State& state)
{
    RunProcess(state, IMPORT_DXF_PATH, "lines_arcs");
}

// Each entity on a layer of its own, imported and only tokenized.
void BM_DxfLayersImportProcess(benchmark::State& state)
{
    RunProcess(state, IMPORT_DXF_PATH, "layers");
}

void BM_DxfLayersWalkProcess(benchmark::State& state)
{
    RunProcess(state, WALK_DXF_PATH, "layers");
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Each iteration runs the tokenizer, the import and the import without its
// reader ahead on the same file, so that a load that comes and goes falls
// on all alike, each first in one iteration of three, so that none always
// runs on what another left; the iteration's time is the import's wall
// time.
void ImportOverWalk(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string path = DrawingFile("layers", count);
    std::vector<double> importWall, importCpu, walkWall, walkCpu, aloneWall, aloneCpu;
    int turn = 0;
    for (auto _ : state) {
        // The three in turn, each first in one iteration of three.
        benchprocess::Result runs[3];
        for (int i = 0; i < 3; ++i) {
            const int which = (turn + i) % 3;
            runs[which] = which == 0   ? benchprocess::Run({WALK_DXF_PATH, path})
                          : which == 1 ? benchprocess::Run({IMPORT_DXF_PATH, path})
                                       : benchprocess::Run({IMPORT_DXF_PATH, path, "--alone"});
        }
        turn = (turn + 1) % 3;
        const benchprocess::Result& walk = runs[0];
        const benchprocess::Result& import = runs[1];
        const benchprocess::Result& alone = runs[2];
        if (!walk.ok || !import.ok || !alone.ok) {
            state.SkipWithError("a process failed");
            break;
        }
        state.SetIterationTime(import.wallSeconds);
        importWall.push_back(import.wallSeconds);
        importCpu.push_back(import.cpuSeconds);
        walkWall.push_back(walk.wallSeconds);
        walkCpu.push_back(walk.cpuSeconds);
        aloneWall.push_back(alone.wallSeconds);
        aloneCpu.push_back(alone.cpuSeconds);
    }
    if (importWall.empty())
        return;
    state.counters["import cpu ms"] = Median(importCpu) * 1000.0;
    state.counters["walk cpu ms"] = Median(walkCpu) * 1000.0;
    state.counters["walk ms"] = Median(walkWall) * 1000.0;
    state.counters["x walk wall"] = Median(importWall) / Median(walkWall);
    state.counters["x walk cpu"] = Median(importCpu) / Median(walkCpu);
    // The import without its reader ahead, on one thread.
    state.counters["alone x walk wall"] = Median(aloneWall) / Median(walkWall);
    state.counters["alone x walk cpu"] = Median(aloneCpu) / Median(walkCpu);
}

void BM_DxfLayersImportOverWalk(benchmark::State& state)
{
    ImportOverWalk(state);
}

// The same with the processes on the core the benchmark was on: the
// import's reader ahead then takes turns with it.
void BM_DxfLayersImportOverWalkOneCore(benchmark::State& state)
{
    const benchprocess::OnOneCore oneCore;
    if (!oneCore.Pinned()) {
        state.SkipWithError("this process cannot be held on one core");
        return;
    }
    ImportOverWalk(state);
}

BENCHMARK(BM_DxfImportStandalone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfImportPolylineContours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfImportLinesAndArcs)
    ->Arg(50000)->Arg(100000)->Arg(200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLoadAndWalkLines)
    ->Arg(50000)->Arg(100000)->Arg(200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfImportLayerPerEntity)
    ->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfImportProcess)->Arg(25000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLayersImportProcess)
    ->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLayersWalkProcess)
    ->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLayersImportOverWalk)
    ->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLayersImportOverWalkOneCore)
    ->Arg(20000)->Arg(40000)->Arg(80000)->Arg(160000)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace detail_benchCurves

BENCHMARK_MAIN();
