#pragma once
// The layers an import knows, by lower-case name. A drawing may bring a
// layer of its own for every entity: the look-up is open addressing in one
// flat array of small slots that name a layer by its place in the layer
// table, so that finding or missing a name is one probe into one array
// whatever the number of layers, and no name is held twice: a slot whose
// hash matches is compared with the layer's own name. Layers by id are the
// table's own look-up.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "geometry/drawing/CLayerTable.h"

class DxfLayerIndex {
public:
    // Forgets every name and indexes the layers of the table (none when
    // null). The table must outlive the index's use.
    void Reset(const CLayerTable* table);
    // True when the index is of the table.
    bool Indexes(const CLayerTable* table) const { return m_table == table; }
    // Indexes the layers the table gained since; the first layer of a name
    // stays.
    void IndexAdded();
    // IndexAdded when the table gained one layer since FindName missed a
    // name, and the layer has that name: it takes the slot of the miss
    // without its name being lowered and compared again.
    void IndexMissed();
    // The id of the first layer whose name equals the name ignoring case;
    // -1 when none. The free slot a name was not found at is kept: the
    // layer made for it next is indexed there without a second search.
    int FindName(std::string_view name);
    // The hash of the name ignoring case, as the index places it; the same
    // for the same name whatever the table holds.
    std::uint32_t NameHash(std::string_view name) { return Lower(name); }
    // Starts bringing in the slot where a name of the hash would be looked
    // for: a table of many layers is larger than the caches, and a FindName
    // of the name a little later then does not wait for memory.
    void Prefetch(std::uint32_t hash)
    {
        if (m_nameSlots != 0)
            __builtin_prefetch(&m_names[hash & (m_nameSlots - 1)]);
    }

private:
    // All zero is a free slot, so a table comes zeroed from the system, and
    // a slot fits eight in a cache line.
    struct NameSlot {
        std::uint32_t hash;   // the low half of the lower-case name's hash
        std::uint32_t place;  // of the layer in the table, plus one; 0: the slot is free
    };
    struct FreeSlots {
        std::size_t count;  // slots, for the size given back
        void operator()(NameSlot* slots) const;
    };

    // m_lower set to the name in lower case; its hash. The name last
    // lowered is kept as given: a new layer's name is brought in, looked
    // for and indexed in a row, and is lowered only the first time.
    std::uint32_t Lower(std::string_view name);
    std::size_t NameProbe(std::uint32_t hash, std::string_view lowerName) const;
    bool LayerNameIs(std::size_t place, std::string_view lowerName) const;
    void GrowNames();

    const CLayerTable* m_table = nullptr;
    std::size_t m_indexed = 0;  // layers of the table looked at
    std::unique_ptr<NameSlot[], FreeSlots> m_names;
    std::size_t m_nameSlots = 0;
    std::size_t m_nameCount = 0;
    std::string m_lower;  // the name being indexed or looked for, in lower case
    std::string m_lowered;  // the same name as it was given
    std::uint32_t m_lowerHash = 0;  // of m_lower, when m_lowerHashed
    bool m_lowerHashed = false;
    // The free slot where FindName last missed m_lower, while no name was
    // indexed since; npos when none.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t m_missedAt = kNoSlot;
    // std::tolower of every byte, taken once per index: a call per byte
    // costs more than the probe.
    std::array<char, 256> m_lowerOf{};
};
