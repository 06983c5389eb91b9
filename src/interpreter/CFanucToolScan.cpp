// Pass 1: the tools, offsets and work offsets that the program uses.
#include "interpreter/CFanucInterpreter.h"

#include "interpreter/CFanucDllApp.h"
#include "interpreter/NCText.h"
#include "machinedata/model/MachineData.h"

namespace detail_toolscan {

bool AddressIs(const ncword_record* record, const std::string& address)
{
    return record && !address.empty() && record->Address() == address;
}

}  // namespace detail_toolscan

void CFanucInterpreter::ScanBlockForToolsAndOffsets(int line, const std::string& text, CNCItemList& items)
{
    namespace d = detail_toolscan;
    const bool lathe = m_md.IsLathe();
    const ncword_record* tool = m_md.FindNCWordById(mdid::W_TOOL_NUMBER);
    const ncword_record* diameter = m_md.FindNCWordById(mdid::W_DIAMETER_OFFSET);
    const ncword_record* length = m_md.FindNCWordById(mdid::W_LENGTH_OFFSET);
    const ncword_record* offset = lathe ? m_md.FindNCWordById(mdid::W_TOOL_OFFSET) : nullptr;
    auto add = [&](const ncword_record& record, const std::string& word, const std::string& value) {
        CNCBlockItem item;
        item.code = record.id;
        item.kind = CNCBlockItem::Word;
        item.text = word;
        item.address = record.Address();
        item.value = Convert(value, record.factor);
        item.line = line;
        items.push_back(std::move(item));
    };
    for (const CNCWordCutter::Token& t : m_cutter.Cut(text)) {
        if (t.kind != CNCWordCutter::Token::Word || t.address.empty())
            continue;
        const std::string word = t.WordText();
        // A lathe T word that does not split into tool and offset digits is
        // refused in pass 2 (error 4); it registers nothing here either.
        std::string toolPart = t.value;
        std::string offsetPart;
        const bool split = lathe && SplitLatheToolWord(t.value, toolPart, offsetPart);
        if (d::AddressIs(tool, t.address) && (!lathe || split))
            add(*tool, word, toolPart);
        if (d::AddressIs(diameter, t.address))
            add(*diameter, word, t.value);
        if (d::AddressIs(length, t.address))
            add(*length, word, t.value);
        if (d::AddressIs(offset, t.address) && split)
            add(*offset, word, offsetPart);
        for (int i = 0; i < 6; ++i) {
            if (!m_workOffsetCodes[i].empty() && m_workOffsetCodes[i] == word) {
                CNCBlockItem item;
                item.code = mdid::G_WORK_COORDINATES_1 + i;
                item.kind = CNCBlockItem::GCode;
                item.text = m_workOffsetCodes[i];
                item.line = line;
                items.push_back(std::move(item));
            }
        }
    }
}
