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
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    void IndexMissed()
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
    // The id of the first layer whose name equals the name ignoring case;
    // -1 when none. The free slot a name was not found at is kept: the
    // layer made for it next is indexed there without a second search.
    int FindName(std::string_view name)
    {
        const CLayer* layer = FindLayer(name);
        return layer != nullptr ? layer->GetId() : -1;
    }
    // The first layer whose name equals the name ignoring case; null when
    // none, with the free slot kept as by FindName.
    const CLayer* FindLayer(std::string_view name);
    // The hash of the name ignoring case, as the index places it; the same
    // for the same name whatever the table holds.
    std::uint32_t NameHash(std::string_view name) { return Lower(name); }
    // NameHash on another thread: it reads the lowering the index was reset
    // with and nothing else, so a copy of it hashes names while the index is
    // in use.
    class Hasher {
    public:
        std::uint32_t operator()(std::string_view name) const;

    private:
        friend class DxfLayerIndex;
        std::array<char, 256> m_lowerOf{};
        bool m_asciiLowering = true;
    };
    Hasher NameHasher() const
    {
        Hasher hasher;
        hasher.m_lowerOf = m_lowerOf;
        hasher.m_asciiLowering = m_asciiLowering;
        return hasher;
    }
    // Starts bringing in the slot where a name of the hash would be looked
    // for: a table of many layers is larger than the caches, and a FindName
    // of the name a little later then does not wait for memory.
    void Prefetch(std::uint32_t hash)
    {
        if (m_nameSlots != 0)
            __builtin_prefetch(&m_names[hash & (m_nameSlots - 1)]);
    }

private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    static constexpr std::uint64_t kHighBits = kOnes * 0x80;

    // The n bytes (1 to 8) at from as a word, the bytes after them zero.
    // Nothing is read outside the n bytes.
    static std::uint64_t LoadWord(const char* from, std::size_t n)
    {
        std::uint64_t word = 0;
        if (n == 8) {
            std::memcpy(&word, from, 8);
        } else if (n >= 4) {
            // Two loads that overlap: the bytes they share are the same.
            std::uint32_t low, high;
            std::memcpy(&low, from, 4);
            std::memcpy(&high, from + n - 4, 4);
            word = low | (std::uint64_t{high} << (8 * (n - 4)));
        } else {
            for (std::size_t i = 0; i < n; ++i)
                word |= std::uint64_t{static_cast<unsigned char>(from[i])} << (8 * i);
        }
        return word;
    }

    // A..Z to a..z in a word of bytes below 0x80: a byte from 'A' on gets its
    // high bit from the first sum, a byte past 'Z' from the second; no sum
    // carries into the next byte.
    static std::uint64_t LowerAsciiWord(std::uint64_t word)
    {
        const std::uint64_t fromA = word + kOnes * (0x80 - 'A');
        const std::uint64_t pastZ = word + kOnes * (0x80 - 'Z' - 1);
        return word | (((fromA & ~pastZ) & kHighBits) >> 2);
    }

    // The lower-case name is hashed a word of eight bytes at a time, the
    // last word filled with zeros, and mixed at the end so that names that
    // differ only in their last characters (L1, L2, ...) spread over the
    // low bits the table places by and the high bits a slot keeps alike.
    static std::uint64_t HashStart(std::size_t size) { return 0x9e3779b97f4a7c15ULL ^ size; }
    static std::uint64_t HashWord(std::uint64_t h, std::uint64_t word)
    {
        h = (h ^ word) * 0xff51afd7ed558ccdULL;
        return h ^ (h >> 32);
    }
    static std::uint32_t HashEnd(std::uint64_t h)
    {
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return static_cast<std::uint32_t>(h);
    }

    // Names are a few bytes long: two loads from each side that may overlap
    // compare up to sixteen bytes, where a call to memcmp costs more than the
    // bytes. Nothing is read outside either name.
    static bool SameBytes(std::string_view a, std::string_view b)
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

    // The name in lower case set; its hash. The name last lowered is kept
    // as given: a new layer's name is brought in, looked for and indexed in
    // a row, and is lowered only the first time.
    std::uint32_t Lower(std::string_view name)
    {
        if (m_lowerHashed && SameBytes(name, GivenName()))
            return m_lowerHash;
        // Most names are a word of plain ASCII at most: lowered and hashed
        // here in a few steps.
        const std::size_t size = name.size();
        if (size - 1 < 8 && m_asciiLowering) {
            const std::uint64_t word = LoadWord(name.data(), size);
            if ((word & kHighBits) == 0) {
                m_missedAt = kNoSlot;  // it was of the name lowered before
                m_lowerSize = size;
                const std::uint64_t lower = LowerAsciiWord(word);
                std::memcpy(m_givenBytes.data(), &word, 8);
                std::memcpy(m_lowerBytes.data(), &lower, 8);
                m_lowerHash = HashEnd(HashWord(HashStart(size), lower));
                m_lowerHashed = true;
                return m_lowerHash;
            }
        }
        return LowerAnew(name);
    }
    std::uint32_t LowerAnew(std::string_view name);
    // The word of the n bytes at from (1 to 8), lowered: a word of plain
    // ASCII in one step where the lowering is plain ASCII's, any other byte
    // by the table.
    static std::uint64_t LowerWord(std::uint64_t word, const char* from, std::size_t n,
                                   const std::array<char, 256>& lowerOf, bool asciiLowering);
    std::size_t NameProbe(std::uint32_t hash, std::string_view lowerName) const;
    bool LayerNameIs(std::size_t place, std::string_view lowerName) const;
    void GrowNames();

    const CLayerTable* m_table = nullptr;
    std::size_t m_indexed = 0;  // layers of the table looked at
    std::unique_ptr<NameSlot[], FreeSlots> m_names;
    std::size_t m_nameSlots = 0;
    std::size_t m_nameCount = 0;
    // The name being indexed or looked for, in lower case: m_lowerSize
    // bytes, and room for a word written whole after them.
    std::vector<char> m_lowerBytes = std::vector<char>(16);
    std::size_t m_lowerSize = 0;
    std::string_view LowerName() const { return {m_lowerBytes.data(), m_lowerSize}; }
    // The same name as it was given, with the same room.
    std::vector<char> m_givenBytes = std::vector<char>(16);
    std::string_view GivenName() const { return {m_givenBytes.data(), m_lowerSize}; }
    std::uint32_t m_lowerHash = 0;  // of the lower-case name, when m_lowerHashed
    bool m_lowerHashed = false;
    // The free slot where FindName last missed the lower-case name, while
    // no name was indexed since; npos when none.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t m_missedAt = kNoSlot;
    // std::tolower of every byte, taken once per index: a call per byte
    // costs more than the probe.
    std::array<char, 256> m_lowerOf{};
    // The table lowers A..Z and nothing else, as in the C locale and UTF-8.
    bool m_asciiLowering = true;
};
