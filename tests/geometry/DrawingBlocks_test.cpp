// The blocks that entities, list nodes and layers come from: objects of every
// size keep their own bytes while others come and go, from any thread; a
// list's nodes move to another list; a table keeps its contents as it grows
// into large pages, and tables of every size keep theirs among objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayerTable.h"
#include "geometry/drawing/DrawingBlocks.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

namespace detail_DrawingBlocks_test {

struct Placed {
    unsigned char* memory;
    std::size_t size;
    unsigned char mark;
};

// Allocates objects of sizes across every kind (and beyond the largest),
// fills each with its own mark, frees every third, allocates again, and
// checks that no object's bytes were touched by another.
bool MixedSizesKeepTheirBytes(unsigned seed)
{
    std::vector<Placed> placed;
    const std::size_t sizes[] = {1, 8, 16, 17, 40, 104, 168, 256, 511, 512, 513, 4096};
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const std::size_t size = sizes[(i * 7 + seed) % (sizeof sizes / sizeof sizes[0])];
            auto* memory = static_cast<unsigned char*>(DrawingBlocks::Allocate(size));
            const auto mark = static_cast<unsigned char>(i * 31 + seed);
            std::memset(memory, mark, size);
            // Aligned for any object of the size: its alignment divides its
            // size, and is at most 16.
            const std::size_t alignment = std::min<std::size_t>(16, size & (~size + 1));
            if (reinterpret_cast<std::uintptr_t>(memory) % alignment != 0)
                return false;
            placed.push_back({memory, size, mark});
        }
        for (std::size_t i = round; i < placed.size(); i += 3) {
            DrawingBlocks::Free(placed[i].memory, placed[i].size);
            placed[i].memory = nullptr;
        }
    }
    bool intact = true;
    for (const Placed& p : placed) {
        if (p.memory == nullptr)
            continue;
        for (std::size_t b = 0; b < p.size; ++b)
            intact = intact && p.memory[b] == p.mark;
        DrawingBlocks::Free(p.memory, p.size);
    }
    return intact;
}

// Tables of the sizes carved from the blocks, of those mapped apart and of
// those from the heap, among objects: each comes zeroed when asked, also
// when it is one given back dirty before, and keeps its bytes while
// objects and other tables come and go.
bool TablesAmongObjectsKeepTheirBytes(unsigned seed)
{
    const std::size_t tableSizes[] = {100, 4096, 5000, 65536, 200000, DrawingBlocks::kLargeTable + 8};
    std::vector<Placed> objects;
    std::vector<Placed> tables;
    bool intact = true;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 60; ++i) {
            const std::size_t size = tableSizes[(i + seed) % (sizeof tableSizes / sizeof tableSizes[0])];
            auto* table = static_cast<unsigned char*>(DrawingBlocks::AllocateTable(size, true));
            intact = intact && std::all_of(table, table + size, [](unsigned char b) { return b == 0; });
            const auto mark = static_cast<unsigned char>(i * 13 + seed + 1);
            std::memset(table, mark, size);
            tables.push_back({table, size, mark});
            for (int k = 0; k < 50; ++k) {
                auto* object = static_cast<unsigned char*>(DrawingBlocks::Allocate(104));
                std::memset(object, mark ^ 0xFF, 104);
                objects.push_back({object, 104, static_cast<unsigned char>(mark ^ 0xFF)});
            }
        }
        // Every other table back, dirty: the next round takes them again.
        for (std::size_t i = round % 2; i < tables.size(); i += 2) {
            if (tables[i].memory != nullptr)
                DrawingBlocks::FreeTable(tables[i].memory, tables[i].size);
            tables[i].memory = nullptr;
        }
    }
    for (std::vector<Placed>* all : {&objects, &tables}) {
        for (const Placed& p : *all) {
            if (p.memory == nullptr)
                continue;
            intact = intact && std::all_of(p.memory, p.memory + p.size, [&p](unsigned char b) { return b == p.mark; });
            if (all == &objects)
                DrawingBlocks::Free(p.memory, p.size);
            else
                DrawingBlocks::FreeTable(p.memory, p.size);
        }
    }
    return intact;
}

}  // namespace detail_DrawingBlocks_test

using namespace detail_DrawingBlocks_test;

TEST(DrawingBlocks, TablesAmongObjectsKeepTheirBytesFromEveryThread)
{
    constexpr int kThreads = 4;
    std::vector<int> results(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &results] { results[t] = TablesAmongObjectsKeepTheirBytes(t + 1) ? 1 : 0; });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(results[t], 1) << "thread " << t;
}

// The process's first block is smaller than the rest: whatever comes first
// (a table larger than that block, one that leaves less than an object of
// it, or objects that fill it), what follows lands in a block of its own and
// nothing overlaps. Each case in a process of its own, which takes the first
// block.
TEST(DrawingBlocks, WhatComesFirstInAProcessFitsBesideWhatFollows)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::size_t firstTables[] = {0, 4096, 60 << 10, 64 << 10, 65 << 10, 200000, 500000};
    for (std::size_t first : firstTables) {
        EXPECT_EXIT(
            {
                unsigned char* table = nullptr;
                if (first != 0) {
                    table = static_cast<unsigned char*>(DrawingBlocks::AllocateTable(first, true));
                    if (!std::all_of(table, table + first, [](unsigned char b) { return b == 0; }))
                        std::_Exit(2);
                    std::memset(table, 0xA5, first);
                }
                const bool intact = MixedSizesKeepTheirBytes(7) && TablesAmongObjectsKeepTheirBytes(3);
                if (table != nullptr &&
                    !std::all_of(table, table + first, [](unsigned char b) { return b == 0xA5; }))
                    std::_Exit(3);
                std::_Exit(intact ? 0 : 4);
            },
            ::testing::ExitedWithCode(0), "")
            << "first table of " << first << " bytes";
    }
}

TEST(DrawingBlocks, ObjectsOfEverySizeKeepTheirBytesFromEveryThread)
{
    EXPECT_TRUE(MixedSizesKeepTheirBytes(0));
    std::vector<char> results(4, 0);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < results.size(); ++t)
        threads.emplace_back([t, &results] { results[t] = MixedSizesKeepTheirBytes(t + 1) ? 1 : 0; });
    for (std::thread& thread : threads)
        thread.join();
    for (unsigned t = 0; t < results.size(); ++t)
        EXPECT_EQ(results[t], 1) << "thread " << t;
}

// Each thread carves its own run of a block without a lock; places given
// back by one thread are taken again by others. Threads that make objects
// hand them to threads that free them, while every thread keeps making its
// own: no object is handed out twice or touched by another.
TEST(DrawingBlocks, PlacesGivenBackByOneThreadServeAnother)
{
    constexpr unsigned kPairs = 3;
    constexpr int kObjects = 4000;
    std::vector<std::vector<Placed>> handed(kPairs);
    std::vector<char> results(2 * kPairs, 0);
    std::vector<std::thread> makers;
    for (unsigned t = 0; t < kPairs; ++t) {
        makers.emplace_back([t, &handed, &results] {
            const std::size_t sizes[] = {24, 80, 104, 168};
            for (int i = 0; i < kObjects; ++i) {
                const std::size_t size = sizes[(i + t) % 4];
                auto* memory = static_cast<unsigned char*>(DrawingBlocks::Allocate(size));
                const auto mark = static_cast<unsigned char>(i * 7 + t * 50 + 1);
                std::memset(memory, mark, size);
                handed[t].push_back({memory, size, mark});
            }
            results[t] = 1;
        });
    }
    for (std::thread& maker : makers)
        maker.join();
    std::vector<std::thread> others;
    for (unsigned t = 0; t < kPairs; ++t) {
        // Frees what another thread made and makes as many of its own.
        others.emplace_back([t, &handed, &results] {
            std::vector<Placed> own;
            bool intact = true;
            for (const Placed& p : handed[t]) {
                intact = intact && std::all_of(p.memory, p.memory + p.size, [&p](unsigned char b) { return b == p.mark; });
                DrawingBlocks::Free(p.memory, p.size);
                auto* memory = static_cast<unsigned char*>(DrawingBlocks::Allocate(p.size));
                const auto mark = static_cast<unsigned char>(p.mark ^ 0x5A);
                std::memset(memory, mark, p.size);
                own.push_back({memory, p.size, mark});
            }
            for (const Placed& p : own) {
                intact = intact && std::all_of(p.memory, p.memory + p.size, [&p](unsigned char b) { return b == p.mark; });
                DrawingBlocks::Free(p.memory, p.size);
            }
            results[kPairs + t] = intact ? 1 : 0;
        });
    }
    for (std::thread& other : others)
        other.join();
    for (unsigned t = 0; t < results.size(); ++t)
        EXPECT_EQ(results[t], 1) << "thread " << t;
}

// A thread that ends gives the rest of its run to the next thread that
// takes one: threads that come and go (one for each NC generation) leave
// nothing behind. No test here gives back a place of this size, so both
// come from runs.
TEST(DrawingBlocks, AThreadThatEndsLeavesTheRestOfItsRunToTheNext)
{
    constexpr std::size_t kSize = 440;
    unsigned char* first = nullptr;
    unsigned char* next = nullptr;
    std::thread([&] {
        first = static_cast<unsigned char*>(DrawingBlocks::Allocate(kSize));
        std::memset(first, 0x3C, kSize);
    }).join();
    std::thread([&] { next = static_cast<unsigned char*>(DrawingBlocks::Allocate(kSize)); }).join();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(next, nullptr);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(next, first + kSize);
#endif
    EXPECT_TRUE(std::all_of(first, first + kSize, [](unsigned char b) { return b == 0x3C; }));
    DrawingBlocks::Free(first, kSize);
    DrawingBlocks::Free(next, kSize);
}

TEST(DrawingBlocks, EntitiesAndNodesMoveBetweenListsAndDieWithTheirOwner)
{
    CEntityList from;
    CEntityList to;
    for (int i = 0; i < 1000; ++i) {
        const rxyzcoord_record a{static_cast<double>(i), 0.0, 0.0};
        const rxyzcoord_record b{static_cast<double>(i), 1.0, 0.0};
        from.AddLine(a, b);
        arctype_record arc{};
        arc.cx = i;
        arc.radius = 2.0;
        arc.start_angle = 0.0;
        arc.end_angle = 90.0;
        from.AddArc(arc);
    }
    // Nodes made by one list are spliced into another and freed by it.
    to.Entities().splice(to.Entities().end(), from.Entities(), from.Entities().begin(),
                         std::next(from.Entities().begin(), 1000));
    EXPECT_EQ(from.GetCount(), 1000);
    EXPECT_EQ(to.GetCount(), 1000);
    CEntityList::EntityPtr taken = to.Detach(to.Entities().begin());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetType(), ENTITY_LINE);
    from.Append(std::move(taken));
    EXPECT_EQ(from.GetCount(), 1001);
    EXPECT_EQ(from.DeleteAll(), 1001);
    to.RemoveAll();
    EXPECT_EQ(to.GetCount(), 0);
}

TEST(DrawingBlocks, ALayerTableKeepsItsLayersAsItGrowsIntoLargePages)
{
    CLayerTable table;
    table.CreateDefaultLayers();
    // Enough layers that the list passes the size of a large table.
    const int count = static_cast<int>(DrawingBlocks::kLargeTable / sizeof(void*)) + 1000;
    for (int i = 0; i < count; ++i)
        table.AddLayer("L" + std::to_string(i), 0, 1, 0xFFFFFF, 0, 1, 0xFF0000);
    ASSERT_EQ(table.GetLayerList().size(), static_cast<std::size_t>(count) + 4);
    for (int i : {0, count / 2, count - 1})
        EXPECT_EQ(table.GetLayerIdByName("l" + std::to_string(i)), 10 + i);
    table.RemoveLayer(10);
    EXPECT_EQ(table.GetLayerIdByName("L0"), -1);
    EXPECT_EQ(table.FindLayer(10 + count - 1)->GetName(), "L" + std::to_string(count - 1));
}
