/*
 * Finds layers by name, ignoring case, through a hash table whose slots hold a hash and a place in
 * the layer table. Reset fixes how bytes are lowered and indexes the table from the start;
 * IndexAdded takes in the layers appended later. Lowering a name leaves it, its spelling as given
 * and its hash in members that the probe and the next call reuse, so even a look-up changes the
 * index. A miss also keeps its free slot, for a layer of that name indexed next.
 */
#include "curves/exchange/DxfLayerIndex.h"

#include <cctype>
#include <cstring>

namespace detail_DxfLayerIndex {

// Tables are powers of two and at most three quarters full: eight slots
// share a cache line, so a probe sequence mostly stays in one or two.
constexpr std::size_t kFirstSize = 64;

}  // namespace detail_DxfLayerIndex

void DxfLayerIndex::FreeSlots::operator()(NameSlot* slots) const
{
    // The size must be the one GrowNames allocated, so the deleter carries the slot count.
    DrawingBlocks::FreeTable(slots, count * sizeof(NameSlot));
}

void DxfLayerIndex::Reset(const CLayerTable* table)
{
    m_table = table;
    m_indexed = 0;
    m_asciiLowering = true;
    for (std::size_t c = 0; c < m_lowerOf.size(); ++c) {
        m_lowerOf[c] = static_cast<char>(std::tolower(static_cast<int>(c)));
        const std::size_t ascii = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
        // One byte lowered otherwise than in ASCII, such as an accented letter in a single-byte
        // locale, turns the word-at-a-time way off for the whole index.
        m_asciiLowering = m_asciiLowering && static_cast<unsigned char>(m_lowerOf[c]) == ascii;
    }
    // The kept hash may come from the former lowering, so the same name must be lowered again.
    m_lowerHashed = false;
    m_missedAt = kNoSlot;
    m_names.reset();
    m_nameSlots = 0;
    m_nameCount = 0;
    IndexAdded();
}

bool DxfLayerIndex::LayerNameIs(std::size_t place, std::string_view lowerName) const
{
    // Read from the layer itself, so the place must still be valid in the table. Only this side is
    // lowered here; the other must come lowered.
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
    // Needs a table with at least one free slot, or the loop would not end; the fill limit sees to
    // that. With 64 slots, hash 130 starts at slot 2, and slot 63 is followed by slot 0.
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
    // Uses up the capacity reported while staying a power of two: from 64 with room for 512, the
    // size becomes 512.
    while (size * 2 <= DrawingBlocks::TableCapacity(doubled, sizeof(NameSlot)))
        size *= 2;
    std::unique_ptr<NameSlot[], FreeSlots> grown(
        static_cast<NameSlot*>(DrawingBlocks::AllocateTable(size * sizeof(NameSlot), true)), FreeSlots{size});
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < m_nameSlots; ++i) {
        const NameSlot& slot = m_names[i];
        if (slot.place == 0)
            continue;
        // The stored hash is enough to place a slot again, and the names are known to differ, so
        // no layer is read. Hash 70 moves from slot 6 of 64 to slot 70 of 128.
        std::size_t at = slot.hash & mask;
        while (grown[at].place != 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    m_names = std::move(grown);
    m_nameSlots = size;
    // The kept slot number belonged to the old table.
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
        // Grows before a slot is chosen, since growing moves them. 64 slots take 48 names and the
        // 49th doubles them; with no table yet, the first layer makes one.
        if ((m_nameCount + 1) * 4 > m_nameSlots * 3)
            GrowNames();
        // A name other than the one FindName missed forgets that slot.
        const std::uint32_t hash = Lower(layers[m_indexed]->GetName());
        NameSlot& slot = m_names[m_missedAt != kNoSlot ? m_missedAt : NameProbe(hash, LowerName())];
        m_missedAt = kNoSlot;
        // The name is already there: the earlier layer keeps it, and this one only counts as
        // looked at.
        if (slot.place != 0)
            continue;
        slot.hash = hash;
        slot.place = static_cast<std::uint32_t>(m_indexed + 1);
        ++m_nameCount;
    }
}

std::uint64_t DxfLayerIndex::LowerWord(std::uint64_t word, const char* from, std::size_t n,
                                       const std::array<char, 256>& lowerOf, bool asciiLowering)
{
    // A single byte from 0x80 up sends the whole word through the table.
    if (asciiLowering && (word & kHighBits) == 0)
        return LowerAsciiWord(word);
    std::uint64_t lower = 0;
    for (std::size_t i = 0; i < n; ++i)
        lower |= std::uint64_t{static_cast<unsigned char>(lowerOf[static_cast<unsigned char>(from[i])])} << (8 * i);
    return lower;
}

std::uint32_t DxfLayerIndex::LowerAnew(std::string_view name)
{
    m_missedAt = kNoSlot;  // it was of the name lowered before
    const std::size_t size = name.size();
    // Room for the last words written whole.
    if (m_lowerBytes.size() < size + 8) {
        m_lowerBytes.resize(size + 8);
        m_givenBytes.resize(size + 8);
    }
    m_lowerSize = size;
    const char* from = name.data();
    char* given = m_givenBytes.data();
    char* lowered = m_lowerBytes.data();
    std::uint64_t h = HashStart(size);
    for (std::size_t at = 0; at < size; at += 8) {
        const std::size_t n = size - at < 8 ? size - at : 8;
        const std::uint64_t word = LoadWord(from + at, n);
        std::memcpy(given + at, &word, 8);
        const std::uint64_t lower = LowerWord(word, from + at, n, m_lowerOf, m_asciiLowering);
        std::memcpy(lowered + at, &lower, 8);
        // Hashing the lowered word gives "Wall" and "WALL" the same hash. An empty name skips the
        // loop and is hashed from its size alone.
        h = HashWord(h, lower);
    }
    m_lowerHash = HashEnd(h);
    m_lowerHashed = true;
    return m_lowerHash;
}

std::uint32_t DxfLayerIndex::Hasher::operator()(std::string_view name) const
{
    // As Lower, word by word.
    const std::size_t size = name.size();
    // Must stay in step with LowerAnew and the short way in Lower, or the hash would lead to
    // another slot than the index uses. It writes to no buffer.
    std::uint64_t h = HashStart(size);
    for (std::size_t at = 0; at < size; at += 8) {
        const std::size_t n = size - at < 8 ? size - at : 8;
        const std::uint64_t word = LoadWord(name.data() + at, n);
        h = HashWord(h, LowerWord(word, name.data() + at, n, m_lowerOf, m_asciiLowering));
    }
    return HashEnd(h);
}

const CLayer* DxfLayerIndex::FindLayer(std::string_view name)
{
    // Without a table there is nothing to probe, and the mask would be meaningless.
    if (m_nameSlots == 0)
        return nullptr;
    const std::uint32_t hash = Lower(name);
    const std::size_t at = NameProbe(hash, LowerName());
    const NameSlot& slot = m_names[at];
    if (slot.place != 0)
        return m_table->GetLayerList()[slot.place - 1].get();
    // Set after Lower, which clears it when the name is a new one.
    m_missedAt = at;
    return nullptr;
}
