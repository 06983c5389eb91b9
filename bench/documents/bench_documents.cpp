// The time study rebuild for 5000 sequence items: forming the rows, and
// forming and writing them into the database.
#include "documents/CTimeStudyDatabase.h"
#include "documents/ShopDocuments.h"
#include "documents/TimeStudyRows.h"
#include "platform/base/MessageService.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace detail_bench_documents {

// Times the time study on a synthetic sequence, once for forming the rows alone and once for the
// full rebuild in a temporary folder. The sequence repeats groups of five items, an operation with
// its tool followed by four motions. Both benchmarks build the same items and header before their
// loops, so that work stays out of the measured time.
std::vector<TimeStudyItem> Sequence(int count)
{
    std::vector<TimeStudyItem> items;
    for (int i = 0; i < count; ++i) {
        TimeStudyItem item;
        if (i % 5 == 0) {
            item.kind = TimeStudyItem::Operation;
            item.name = "Operation " + std::to_string(i);
            item.hasTool = true;
            // Gives tool numbers 1 to 12, shared by later operations: items 0, 5, 10 and 15 get
            // tools 1, 6, 11 and 4.
            item.toolNumber = i % 12 + 1;
            item.toolIdentification = "Tool " + std::to_string(item.toolNumber);
            item.feed = 0.2;
            item.cuttingSpeed = 200.0;
        } else {
            item.kind = TimeStudyItem::SingleMotion;
            const int types[] = {TimeStudyItem::StartOfOperation, TimeStudyItem::Linear, TimeStudyItem::Circular,
                                 TimeStudyItem::EndOfOperation};
            // The remainder is 1 to 4 here because 0 took the other branch, so the index stays
            // within 0 to 3; item 7 gives index 1, Linear.
            item.type = types[i % 5 - 1];
            item.name = "Motions " + std::to_string(i);
        }
        item.cuttingTime = 0.01 * (i % 7);
        item.rapidTime = 0.002 * (i % 3);
        item.cuttingLength = 3.0;
        items.push_back(std::move(item));
    }
    return items;
}

TimeStudyHeader Header()
{
    TimeStudyHeader h;
    h.machineName = "Bench lathe";
    h.partName = "Part";
    h.date = "2026-12-13 20:00:00";
    return h;
}

}  // namespace detail_bench_documents

static void BM_TimeStudyRows5000(benchmark::State& state)
{
    const auto items = detail_bench_documents::Sequence(5000);
    const auto header = detail_bench_documents::Header();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildTimeStudyRows(header, items, TimeStudyMachine()));
}
BENCHMARK(BM_TimeStudyRows5000)->Unit(benchmark::kMillisecond);

static void BM_TimeStudyRebuild5000(benchmark::State& state)
{
    const auto items = detail_bench_documents::Sequence(5000);
    const auto header = detail_bench_documents::Header();
    const auto folder = std::filesystem::temp_directory_path() / "tavo_bench_timestudy";
    std::filesystem::create_directories(folder);
    platform::ScopedRecordingMessages quiet;
    for (auto _ : state) {
        // Set afresh inside the loop, so each rebuild is asked for with 1 whatever the previous
        // call did to its variable.
        int recompute = 1;
        benchmark::DoNotOptimize(
            shopdocs::RebuildTimeStudy(folder.string(), "", header, items, TimeStudyMachine(), recompute));
    }
    // The folder is removed only after the last iteration, so later rebuilds run in the folder the
    // earlier ones used.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TimeStudyRebuild5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
