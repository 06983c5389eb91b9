#pragma once
// The layers an import knows, by lower-case name and by id. A drawing may
// bring a layer of its own for every entity: both look-ups are open
// addressing in flat arrays, so that finding or missing a layer is one probe
// into one array whatever the number of layers, and forgetting them all frees
// three blocks instead of a node per layer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/drawing/DrawingBlocks.h"

class CLayer;

class DxfLayerIndex {
public:
    void Clear();
    // The first id given for a name stays.
    void AddName(std::string_view lowerName, int id);
    // The id of the name; -1 when none.
    int FindName(std::string_view lowerName) const;
    // The first layer given for an id stays; null layers are not kept.
    void AddId(int id, CLayer* layer);
    CLayer* FindId(int id) const;

private:
    // All zero is a free slot, so a table comes zeroed from the system and a
    // slot fits four in a cache line.
    struct NameSlot {
        std::uint32_t hash;    // the low half of the name's hash
        std::uint32_t offset;  // of the name in m_text
        std::uint32_t length;  // of the name, plus one; 0: the slot is free
        int id;
    };
    struct FreeSlots {
        std::size_t count;  // slots, for the size given back
        void operator()(NameSlot* slots) const;
    };
    struct IdSlot {
        int id = 0;
        CLayer* layer = nullptr;  // null: the slot is free
    };

    std::size_t NameProbe(std::uint32_t hash, std::string_view lowerName) const;
    std::size_t IdProbe(int id) const;
    void GrowNames();
    void GrowIds();

    std::unique_ptr<NameSlot[], FreeSlots> m_names;
    std::size_t m_nameSlots = 0;
    std::vector<char, DrawingTableAllocator<char>> m_text;  // every name added, one after another
    std::size_t m_nameCount = 0;
    std::vector<IdSlot, DrawingTableAllocator<IdSlot>> m_ids;
    std::size_t m_idCount = 0;
    // Ids the layer table hands out follow each other: those below a bound
    // that grows with their number are kept by place, and a layer made
    // after the last is found next to it.
    std::vector<CLayer*, DrawingTableAllocator<CLayer*>> m_byPlace;
};
