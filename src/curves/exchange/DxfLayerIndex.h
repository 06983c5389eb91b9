#pragma once
// The layers an import knows, by lower-case name and by id. A drawing may
// bring a layer of its own for every entity: both look-ups are open
// addressing in flat arrays, so that finding or missing a layer is one probe
// into one array whatever the number of layers, and forgetting them all frees
// three blocks instead of a node per layer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    struct NameSlot {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0;  // of the name in m_text
        std::uint32_t length = 0;
        int id = 0;
        bool used = false;
    };
    struct IdSlot {
        int id = 0;
        CLayer* layer = nullptr;  // null: the slot is free
    };

    std::size_t NameProbe(std::uint64_t hash, std::string_view lowerName) const;
    std::size_t IdProbe(int id) const;
    void GrowNames();
    void GrowIds();

    std::vector<NameSlot> m_names;
    std::string m_text;  // every name added, one after another
    std::size_t m_nameCount = 0;
    std::vector<IdSlot> m_ids;
    std::size_t m_idCount = 0;
    // Ids the layer table hands out follow each other: those below a bound
    // that grows with their number are kept by place, and a layer made
    // after the last is found next to it.
    std::vector<CLayer*> m_byPlace;
};
