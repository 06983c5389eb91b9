// Reading a DXF drawing of 100000 entities (lines, arcs, circles and
// four-vertex polylines) into a drawing, as standalone entities and with the
// polylines made contours.
#include "curves/exchange/CDxfReader.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/Numbers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kEntities = 100000;

std::string Entity(int i)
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

const std::string& DrawingFile()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "tavo_bench_drawing.dxf";
        std::ofstream out(file, std::ios::binary);
        out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$MEASUREMENT\n 70\n     1\n"
               "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
        for (int i = 0; i < kEntities; ++i)
            out << Entity(i);
        out << "  0\nENDSEC\n  0\nEOF\n";
        return file.string();
    }();
    return path;
}

void ReadDrawing(benchmark::State& state, int convertPolylines)
{
    const std::string& path = DrawingFile();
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
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kEntities);
}

void BM_DxfImportStandalone(benchmark::State& state) { ReadDrawing(state, 0); }
void BM_DxfImportPolylineContours(benchmark::State& state) { ReadDrawing(state, 1); }

BENCHMARK(BM_DxfImportStandalone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfImportPolylineContours)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
