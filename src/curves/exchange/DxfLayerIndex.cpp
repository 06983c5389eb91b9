#include "curves/exchange/DxfLayerIndex.h"

#include <cctype>
#include <cstring>

namespace detail_DxfLayerIndex {

// Tables are powers of two and at most three quarters full: eight slots
// share a cache line, so a probe sequence mostly stays in one or two.
constexpr std::size_t kFirstSize = 64;

// Names are a few bytes long: two loads from each side that may overlap
// compare up to sixteen bytes, where a call to memcmp costs more than the
// bytes. Nothing is read outside either name.
inline bool SameBytes(std::string_view a, const std::string& b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    if (n > 16)
        return std::memcmp(x, y, n) == 0;
    if (n >= 8) {
        std::uint64_t x0, y0, x1, y1;
        std::memcpy(&x0, x, 8);
        std::memcpy(&y0, y, 8);
        std::memcpy(&x1, x + n - 8, 8);
        std::memcpy(&y1, y + n - 8, 8);
        return x0 == y0 && x1 == y1;
    }
    if (n >= 4) {
        std::uint32_t x0, y0, x1, y1;
        std::memcpy(&x0, x, 4);
        std::memcpy(&y0, y, 4);
        std::memcpy(&x1, x + n - 4, 4);
        std::memcpy(&y1, y + n - 4, 4);
        return x0 == y0 && x1 == y1;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

}  // namespace detail_DxfLayerIndex

void DxfLayerIndex::FreeSlots::operator()(NameSlot* slots) const
{
    DrawingBlocks::FreeTable(slots, count * sizeof(NameSlot));
}

void DxfLayerIndex::Reset(const CLayerTable* table)
{
    m_table = table;
    m_indexed = 0;
    for (std::size_t c = 0; c < m_lowerOf.size(); ++c)
        m_lowerOf[c] = static_cast<char>(std::tolower(static_cast<int>(c)));
    m_lowerHashed = false;
    m_missedAt = kNoSlot;
    m_names.reset();
    m_nameSlots = 0;
    m_nameCount = 0;
    IndexAdded();
}

bool DxfLayerIndex::LayerNameIs(std::size_t place, std::string_view lowerName) const
{
    const std::string& name = m_table->GetLayerList()[place]->GetName();
    if (name.size() != lowerName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (m_lowerOf[static_cast<unsigned char>(name[i])] != lowerName[i])
            return false;
    }
    return true;
}

// The slot that holds the name, or the free slot where it would go.
inline std::size_t DxfLayerIndex::NameProbe(std::uint32_t hash, std::string_view lowerName) const
{
    const std::size_t mask = m_nameSlots - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const NameSlot& slot = m_names[at];
        if (slot.place == 0 || (slot.hash == hash && LayerNameIs(slot.place - 1, lowerName)))
            return at;
    }
}

// A new table of twice the size, zeroed by the system: a large one comes in
// large pages, and fills them.
void DxfLayerIndex::GrowNames()
{
    const std::size_t doubled = m_nameSlots == 0 ? detail_DxfLayerIndex::kFirstSize : m_nameSlots * 2;
    std::size_t size = doubled;
    while (size * 2 <= DrawingBlocks::TableCapacity(doubled, sizeof(NameSlot)))
        size *= 2;
    std::unique_ptr<NameSlot[], FreeSlots> grown(
        static_cast<NameSlot*>(DrawingBlocks::AllocateTable(size * sizeof(NameSlot), true)), FreeSlots{size});
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < m_nameSlots; ++i) {
        const NameSlot& slot = m_names[i];
        if (slot.place == 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (grown[at].place != 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    m_names = std::move(grown);
    m_nameSlots = size;
    m_missedAt = kNoSlot;
}

void DxfLayerIndex::IndexAdded()
{
    if (m_table == nullptr)
        return;
    const CLayerTable::LayerList& layers = m_table->GetLayerList();
    if (layers.size() < m_indexed) {
        // Layers were taken out meanwhile: the places are no longer those indexed.
        Reset(m_table);
        return;
    }
    for (; m_indexed < layers.size(); ++m_indexed) {
        if ((m_nameCount + 1) * 4 > m_nameSlots * 3)
            GrowNames();
        // A name other than the one FindName missed forgets that slot.
        const std::uint32_t hash = Lower(layers[m_indexed]->GetName());
        NameSlot& slot = m_names[m_missedAt != kNoSlot ? m_missedAt : NameProbe(hash, m_lower)];
        m_missedAt = kNoSlot;
        if (slot.place != 0)
            continue;
        slot.hash = hash;
        slot.place = static_cast<std::uint32_t>(m_indexed + 1);
        ++m_nameCount;
    }
}

void DxfLayerIndex::IndexMissed()
{
    // The slot of the miss is kept only while the name missed is the one
    // lowered last and no name was indexed since.
    if (m_table == nullptr || m_missedAt == kNoSlot || m_table->GetLayerList().size() != m_indexed + 1 ||
        (m_nameCount + 1) * 4 > m_nameSlots * 3) {
        IndexAdded();
        return;
    }
    NameSlot& slot = m_names[m_missedAt];
    m_missedAt = kNoSlot;
    slot.hash = m_lowerHash;
    slot.place = static_cast<std::uint32_t>(++m_indexed);
    ++m_nameCount;
}

std::uint32_t DxfLayerIndex::Lower(std::string_view name)
{
    if (m_lowerHashed && detail_DxfLayerIndex::SameBytes(name, m_lowered))
        return m_lowerHash;
    m_missedAt = kNoSlot;  // it was of the name lowered before
    const std::size_t size = name.size();
    if (m_lowered.size() != size) {
        m_lowered.resize(size);
        m_lower.resize(size);
    }
    // Lowered and hashed in one pass: FNV-1a, then mixed so that names that
    // differ only in their last characters (L1, L2, ...) spread over the low
    // bits the table places by and the high bits a slot keeps alike. The
    // bytes go through plain pointers: a store into a string's byte would
    // otherwise have the string's data pointer read again for the next.
    const char* from = name.data();
    char* given = m_lowered.data();
    char* lowered = m_lower.data();
    const char* lowerOf = m_lowerOf.data();
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = from[i];
        const char lower = lowerOf[static_cast<unsigned char>(c)];
        given[i] = c;
        lowered[i] = lower;
        h = (h ^ static_cast<unsigned char>(lower)) * 0x100000001b3ULL;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    m_lowerHash = static_cast<std::uint32_t>(h);
    m_lowerHashed = true;
    return m_lowerHash;
}

int DxfLayerIndex::FindName(std::string_view name)
{
    if (m_nameSlots == 0)
        return -1;
    const std::uint32_t hash = Lower(name);
    const std::size_t at = NameProbe(hash, m_lower);
    const NameSlot& slot = m_names[at];
    if (slot.place != 0)
        return m_table->GetLayerList()[slot.place - 1]->GetId();
    m_missedAt = at;
    return -1;
}
