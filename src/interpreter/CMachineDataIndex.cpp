#include "interpreter/CMachineDataIndex.h"

#include "machinedata/model/MachineData.h"

namespace detail_mdindex {

template <class Record>
const Record* Look(const std::unordered_map<std::string_view, const Record*>& index, std::string_view text)
{
    const auto it = index.find(text);
    return it == index.end() ? nullptr : it->second;
}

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
    for (const Record& record : list) {
        if (supportedOnly && !detail_mdindex::Supported(record))
            continue;
        for (std::string& alt : Alternatives(detail_mdindex::TextOf(record))) {
            if (!alt.empty())
                first.present[static_cast<unsigned char>(alt[0])] = true;
            m_keys.push_back(std::move(alt));
            index.emplace(std::string_view(m_keys.back()), &record);   // the first record keeps the text
        }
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
}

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
    return m_gFirst.Has(word) ? detail_mdindex::Look(m_gCodes, word) : nullptr;
}

const gmcode_record* CMachineDataIndex::SupportedMCode(std::string_view word) const
{
    return m_mFirst.Has(word) ? detail_mdindex::Look(m_mCodes, word) : nullptr;
}

const ncword_record* CMachineDataIndex::NCWord(std::string_view address) const
{
    if (address.size() == 1)
        return m_singleLetterWords[static_cast<unsigned char>(address[0])];
    return m_wordFirst.Has(address) ? detail_mdindex::Look(m_words, address) : nullptr;
}
