#pragma once
// Text lookups of the machine data that the interpreter makes for every word,
// answered from hash tables built once per run. Each table gives what the
// walk through the list from its front would give: the first record in list
// order one of whose ';'-separated alternatives equals the text.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CMachineData;
struct drillcycle_record;
struct gmcode_record;
struct ncword_record;
struct turncycle_record;

class CMachineDataIndex {
public:
    explicit CMachineDataIndex(const CMachineData& data);
    CMachineDataIndex(const CMachineDataIndex&) = delete;
    CMachineDataIndex& operator=(const CMachineDataIndex&) = delete;

    // The first G or M code marked supported that has the word as an alternative.
    const gmcode_record* SupportedGCode(std::string_view word) const;
    const gmcode_record* SupportedMCode(std::string_view word) const;
    // The first NC word having the address as an alternative, supported or not.
    const ncword_record* NCWord(std::string_view address) const;
    // The first drilling or single-block turning cycle whose whole code text
    // is the word (no alternatives), supported or not.
    const drillcycle_record* DrillCycle(std::string_view word) const;
    const turncycle_record* ZezaCycle(std::string_view word) const;
    // The alternatives of a code text ("G00;G0" gives G00 and G0).
    static std::vector<std::string> Alternatives(const std::string& codeText);

private:
    // First characters of the texts of each table: most words are looked up
    // in a table that cannot hold them, and this answers that at once.
    struct FirstCharacters {
        bool present[256] = {};
        bool Has(std::string_view text) const
        {
            return !text.empty() && present[static_cast<unsigned char>(text[0])];
        }
    };

    // Texts of up to eight characters ("G01", "M03") packed into one number
    // and found by open addressing, without hashing their bytes; longer
    // texts are looked up in the hash tables.
    template <class Record>
    class ShortTexts {
    public:
        void Build(const std::unordered_map<std::string_view, const Record*>& index);
        // nullptr when the text is longer than eight characters or not held.
        const Record* Find(std::string_view text) const
        {
            if (text.size() > 8 || m_slots.empty())
                return nullptr;
            const uint64_t key = Pack(text);
            for (std::size_t i = Slot(key, text.size());; i = (i + 1) & m_mask) {
                const Entry& e = m_slots[i];
                if (!e.record)
                    return nullptr;
                if (e.key == key && e.length == text.size())
                    return e.record;
            }
        }

    private:
        struct Entry {
            uint64_t key = 0;
            std::size_t length = 0;
            const Record* record = nullptr;
        };
        static uint64_t Pack(std::string_view text)
        {
            uint64_t key = 0;
            for (std::size_t i = 0; i < text.size(); ++i)
                key |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
            return key;
        }
        std::size_t Slot(uint64_t key, std::size_t length) const
        {
            return static_cast<std::size_t>(((key ^ length) * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
        }
        std::vector<Entry> m_slots;
        std::size_t m_mask = 0;
    };

    template <class Record>
    void Index(const std::vector<Record>& list, bool supportedOnly,
               std::unordered_map<std::string_view, const Record*>& index, FirstCharacters& first);
    template <class Record>
    static void IndexWholeCodes(const std::vector<Record>& list,
                                std::unordered_map<std::string_view, const Record*>& index,
                                FirstCharacters& first);

    // Texts of one character, the usual NC word address, by that character.
    const ncword_record* m_singleLetterWords[256] = {};
    FirstCharacters m_gFirst;
    FirstCharacters m_mFirst;
    FirstCharacters m_wordFirst;
    std::deque<std::string> m_keys;   // the texts the tables' views point into
    std::unordered_map<std::string_view, const gmcode_record*> m_gCodes;
    std::unordered_map<std::string_view, const gmcode_record*> m_mCodes;
    std::unordered_map<std::string_view, const ncword_record*> m_words;
    ShortTexts<gmcode_record> m_shortGCodes;
    ShortTexts<gmcode_record> m_shortMCodes;
    ShortTexts<ncword_record> m_shortWords;
    // Views of the records' own code texts: every word that is no G, M or
    // NC word is looked up in both.
    FirstCharacters m_drillFirst;
    FirstCharacters m_zezaFirst;
    std::unordered_map<std::string_view, const drillcycle_record*> m_drillCycles;
    std::unordered_map<std::string_view, const turncycle_record*> m_zezaCycles;
};
