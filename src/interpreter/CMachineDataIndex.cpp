/*
 * Builds the lookup tables from the machine data lists and answers text lookups from them. The
 * constructor first fills hash maps keyed by text, then copies the texts of up to eight characters
 * into the open-addressed short tables. A G or M code lookup passes a first-character filter and
 * then asks either the short table or the map, depending on length; cycles go from the filter
 * straight to their map. The tables point at the records in the lists, so the machine data must
 * outlive this object and its lists must not be reallocated meanwhile.
 */
#include "interpreter/CMachineDataIndex.h"

#include "machinedata/model/MachineData.h"

namespace detail_mdindex {

template <class Record>
const Record* Look(const std::unordered_map<std::string_view, const Record*>& index, std::string_view text)
{
    const auto it = index.find(text);
    return it == index.end() ? nullptr : it->second;
}

// These overloads let the one Index template serve both record types, whose texts come from
// differently named methods.
inline std::string TextOf(const gmcode_record& r) { return r.Code(); }
inline std::string TextOf(const ncword_record& r) { return r.Address(); }
inline bool Supported(const gmcode_record& r) { return r.supported != 0; }
inline bool Supported(const ncword_record& r) { return r.supported != 0; }

}  // namespace detail_mdindex

template <class Record>
void CMachineDataIndex::Index(const std::vector<Record>& list, bool supportedOnly,
                              std::unordered_map<std::string_view, const Record*>& index,
                              FirstCharacters& first)
{
    // Most records have one text: the table is made at that size at once.
    index.reserve(index.size() + list.size());
    for (const Record& record : list) {
        if (supportedOnly && !detail_mdindex::Supported(record))
            continue;
        for (std::string& alt : Alternatives(detail_mdindex::TextOf(record))) {
            // The first character has to be read before the text is moved away below.
            if (!alt.empty())
                first.present[static_cast<unsigned char>(alt[0])] = true;
            // The map's keys are views into these strings. A deque leaves its existing elements in
            // place when it grows at the end; a vector would move them and leave the views of
            // short strings dangling.
            m_keys.push_back(std::move(alt));
            index.emplace(std::string_view(m_keys.back()), &record);   // the first record keeps the text
        }
    }
}

template <class Record>
void CMachineDataIndex::IndexWholeCodes(const std::vector<Record>& list,
                                        std::unordered_map<std::string_view, const Record*>& index,
                                        FirstCharacters& first)
{
    index.reserve(list.size());
    for (const Record& record : list) {
        const std::string_view code = mdtext::View(record.code);
        if (!code.empty())
            first.present[static_cast<unsigned char>(code[0])] = true;
        // An empty code is entered too, though it marks no first character, so the lookups must
        // let the empty word past the filter.
        index.emplace(code, &record);   // the first record keeps the text
    }
}

template <class Record>
void CMachineDataIndex::ShortTexts<Record>::Build(const std::unordered_map<std::string_view, const Record*>& index)
{
    // The size is a power of two, so that & m_mask wraps an index round, and at least twice the
    // number of texts: 20 texts give 64 slots. Find stops only at a match or an empty slot, so the
    // table must never be full.
    std::size_t size = 16;
    while (size < 2 * index.size())
        size *= 2;
    m_slots.assign(size, Entry());
    m_mask = size - 1;
    for (const auto& entry : index) {
        const std::string_view text = entry.first;
        if (text.size() > 8)
            continue;
        // The first character lands in the lowest byte: "G01" packs to 0x313047. Trailing zero
        // characters would not change the key, so the length is stored and compared as well.
        const uint64_t key = Pack(text);
        std::size_t i = Slot(key, text.size());
        // Only a free slot is searched for; the map's keys are unique, so no text can come twice.
        while (m_slots[i].record)
            i = (i + 1) & m_mask;
        m_slots[i].key = key;
        m_slots[i].length = text.size();
        m_slots[i].record = entry.second;
    }
}

CMachineDataIndex::CMachineDataIndex(const CMachineData& data)
{
    Index(data.m_GCodeList, true, m_gCodes, m_gFirst);
    Index(data.m_MCodeList, true, m_mCodes, m_mFirst);
    Index(data.m_NCWordList, false, m_words, m_wordFirst);
    for (const auto& entry : m_words)
        if (entry.first.size() == 1)
            m_singleLetterWords[static_cast<unsigned char>(entry.first[0])] = entry.second;
    // The short tables are copies of the maps, so they can be built only once the maps are
    // complete.
    m_shortGCodes.Build(m_gCodes);
    m_shortMCodes.Build(m_mCodes);
    m_shortWords.Build(m_words);
    IndexWholeCodes(data.m_DrillCycleList, m_drillCycles, m_drillFirst);
    IndexWholeCodes(data.m_ZezaCycleList, m_zezaCycles, m_zezaFirst);
}

// An empty part between two semicolons is kept, while a semicolon at the end adds none: "G00;;G0"
// gives "G00", "" and "G0", and "G00;" gives "G00" alone. An empty text gives no parts.
std::vector<std::string> CMachineDataIndex::Alternatives(const std::string& codeText)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < codeText.size()) {
        std::size_t end = codeText.find(';', start);
        if (end == std::string::npos)
            end = codeText.size();
        parts.push_back(codeText.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

const gmcode_record* CMachineDataIndex::SupportedGCode(std::string_view word) const
{
    if (!m_gFirst.Has(word))
        return nullptr;
    // Build copied every text of up to eight characters, so a miss in the short table is final and
    // the map need not be asked.
    return word.size() <= 8 ? m_shortGCodes.Find(word) : detail_mdindex::Look(m_gCodes, word);
}

const gmcode_record* CMachineDataIndex::SupportedMCode(std::string_view word) const
{
    if (!m_mFirst.Has(word))
        return nullptr;
    return word.size() <= 8 ? m_shortMCodes.Find(word) : detail_mdindex::Look(m_mCodes, word);
}

const ncword_record* CMachineDataIndex::NCWord(std::string_view address) const
{
    // One-character addresses are answered by the array alone, null when no record has that text.
    // The cast keeps characters above 127 from becoming a negative index.
    if (address.size() == 1)
        return m_singleLetterWords[static_cast<unsigned char>(address[0])];
    if (!m_wordFirst.Has(address))
        return nullptr;
    return address.size() <= 8 ? m_shortWords.Find(address) : detail_mdindex::Look(m_words, address);
}

const drillcycle_record* CMachineDataIndex::DrillCycle(std::string_view word) const
{
    // A record of an empty code text is found by the empty word alone.
    if (!word.empty() && !m_drillFirst.Has(word))
        return nullptr;
    // Cycle codes have no short table, so words of every length go to the map.
    return detail_mdindex::Look(m_drillCycles, word);
}

const turncycle_record* CMachineDataIndex::ZezaCycle(std::string_view word) const
{
    if (!word.empty() && !m_zezaFirst.Has(word))
        return nullptr;
    return detail_mdindex::Look(m_zezaCycles, word);
}
