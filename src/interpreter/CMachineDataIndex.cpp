#include "interpreter/CMachineDataIndex.h"

#include "machinedata/model/MachineData.h"

namespace detail_mdindex {

template <class Record>
void IndexCodes(const std::vector<Record>& list, bool supportedOnly,
                std::unordered_map<std::string, const Record*>& index)
{
    for (const Record& record : list) {
        if (supportedOnly && !record.supported)
            continue;
        for (const std::string& alt : CMachineDataIndex::Alternatives(record.Code()))
            index.emplace(alt, &record);   // the first record keeps the text
    }
}

template <class Record>
const Record* Look(const std::unordered_map<std::string, const Record*>& index, const std::string& text)
{
    const auto it = index.find(text);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace detail_mdindex

CMachineDataIndex::CMachineDataIndex(const CMachineData& data)
{
    detail_mdindex::IndexCodes(data.m_GCodeList, true, m_gCodes);
    detail_mdindex::IndexCodes(data.m_MCodeList, true, m_mCodes);
    for (const ncword_record& word : data.m_NCWordList)
        for (const std::string& alt : Alternatives(word.Address()))
            m_words.emplace(alt, &word);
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

const gmcode_record* CMachineDataIndex::SupportedGCode(const std::string& word) const
{
    return detail_mdindex::Look(m_gCodes, word);
}

const gmcode_record* CMachineDataIndex::SupportedMCode(const std::string& word) const
{
    return detail_mdindex::Look(m_mCodes, word);
}

const ncword_record* CMachineDataIndex::NCWord(const std::string& address) const
{
    return detail_mdindex::Look(m_words, address);
}
