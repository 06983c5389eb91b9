#include "curves/exchange/DxfLayerIndex.h"

#include <functional>

namespace detail_DxfLayerIndex {

// Tables are powers of two and at most half full: a probe sequence is short.
constexpr std::size_t kFirstSize = 64;

std::size_t IdHash(int id)
{
    return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) *
                                     0x9E3779B97F4A7C15ULL) >> 17);
}

}  // namespace detail_DxfLayerIndex

void DxfLayerIndex::FreeSlots::operator()(NameSlot* slots) const
{
    DrawingBlocks::FreeTable(slots, count * sizeof(NameSlot));
}

void DxfLayerIndex::Clear()
{
    m_names.reset();
    m_nameSlots = 0;
    m_text.clear();
    m_nameCount = 0;
    m_ids.clear();
    m_idCount = 0;
    m_byPlace.clear();
}

// The slot that holds the name, or the free slot where it would go.
std::size_t DxfLayerIndex::NameProbe(std::uint32_t hash, std::string_view lowerName) const
{
    const std::size_t mask = m_nameSlots - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const NameSlot& slot = m_names[at];
        if (slot.length == 0)
            return at;
        if (slot.hash == hash && slot.length - 1 == lowerName.size() &&
            std::string_view(m_text.data() + slot.offset, slot.length - 1) == lowerName)
            return at;
    }
}

// A new table of twice the size, zeroed by the system: a large one comes in
// large pages.
void DxfLayerIndex::GrowNames()
{
    const std::size_t size = m_nameSlots == 0 ? detail_DxfLayerIndex::kFirstSize : m_nameSlots * 2;
    std::unique_ptr<NameSlot[], FreeSlots> grown(
        static_cast<NameSlot*>(DrawingBlocks::AllocateTable(size * sizeof(NameSlot), true)), FreeSlots{size});
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < m_nameSlots; ++i) {
        const NameSlot& slot = m_names[i];
        if (slot.length == 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (grown[at].length != 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    m_names = std::move(grown);
    m_nameSlots = size;
}

void DxfLayerIndex::AddName(std::string_view lowerName, int id)
{
    if ((m_nameCount + 1) * 2 > m_nameSlots)
        GrowNames();
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>()(lowerName));
    NameSlot& slot = m_names[NameProbe(hash, lowerName)];
    if (slot.length != 0)
        return;
    slot.hash = hash;
    slot.offset = static_cast<std::uint32_t>(m_text.size());
    slot.length = static_cast<std::uint32_t>(lowerName.size()) + 1;
    slot.id = id;
    m_text.insert(m_text.end(), lowerName.begin(), lowerName.end());
    ++m_nameCount;
}

int DxfLayerIndex::FindName(std::string_view lowerName) const
{
    if (m_nameSlots == 0)
        return -1;
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>()(lowerName));
    const NameSlot& slot = m_names[NameProbe(hash, lowerName)];
    return slot.length != 0 ? slot.id : -1;
}

std::size_t DxfLayerIndex::IdProbe(int id) const
{
    const std::size_t mask = m_ids.size() - 1;
    for (std::size_t at = detail_DxfLayerIndex::IdHash(id) & mask;; at = (at + 1) & mask)
        if (m_ids[at].layer == nullptr || m_ids[at].id == id)
            return at;
}

void DxfLayerIndex::GrowIds()
{
    decltype(m_ids) old(m_ids.empty() ? detail_DxfLayerIndex::kFirstSize : m_ids.size() * 2);
    old.swap(m_ids);
    for (const IdSlot& slot : old)
        if (slot.layer != nullptr)
            m_ids[IdProbe(slot.id)] = slot;
}

void DxfLayerIndex::AddId(int id, CLayer* layer)
{
    if (layer == nullptr)
        return;
    if (id >= 0 && static_cast<std::size_t>(id) < 2 * (m_byPlace.size() + m_idCount) + 4096) {
        if (static_cast<std::size_t>(id) >= m_byPlace.size())
            m_byPlace.resize(static_cast<std::size_t>(id) + 1, nullptr);
        CLayer*& placed = m_byPlace[static_cast<std::size_t>(id)];
        if (placed == nullptr && FindId(id) == nullptr)
            placed = layer;
        return;
    }
    if ((m_idCount + 1) * 2 > m_ids.size())
        GrowIds();
    IdSlot& slot = m_ids[IdProbe(id)];
    if (slot.layer != nullptr)
        return;
    slot.id = id;
    slot.layer = layer;
    ++m_idCount;
}

CLayer* DxfLayerIndex::FindId(int id) const
{
    if (id >= 0 && static_cast<std::size_t>(id) < m_byPlace.size() && m_byPlace[static_cast<std::size_t>(id)] != nullptr)
        return m_byPlace[static_cast<std::size_t>(id)];
    if (m_ids.empty())
        return nullptr;
    return m_ids[IdProbe(id)].layer;
}
