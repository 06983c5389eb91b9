// The blocks that entities, list nodes and layers come from: objects of every
// size keep their own bytes while others come and go, from any thread; a
// list's nodes move to another list; a table keeps its contents as it grows
// into large pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

}  // namespace detail_DrawingBlocks_test

using namespace detail_DrawingBlocks_test;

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
