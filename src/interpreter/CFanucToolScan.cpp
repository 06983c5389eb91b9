// Pass 1: the tools, offsets and work offsets that the program uses.
#include "interpreter/CFanucInterpreter.h"

#include "interpreter/CFanucDllApp.h"
#include "interpreter/NCText.h"
#include "machinedata/model/MachineData.h"

// Appends one item to items for each match, in the order the words stand in the block; what items
// already holds is kept. A cheap pass over the raw characters decides whether the block is cut
// into words at all, and only the exact comparisons on the cut words register anything.
void CFanucInterpreter::ScanBlockForToolsAndOffsets(int line, std::string_view text, CNCItemList& items)
{
    // These values index both m_scanAddresses and m_scanWords, so their order must agree with the
    // order in which those two are filled.
    enum { kTool, kDiameter, kLength, kOffset };
    const bool lathe = m_md.IsLathe();
    // An address without a record never matches, which is why add can dereference
    // m_scanWords[which] without a test of its own.
    auto matches = [this](int which, std::string_view address) {
        const std::string& wanted = m_scanAddresses[which];
        return m_scanWords[which] && !address.empty() && wanted.size() == address.size() &&
               wanted[0] == address[0] && std::string_view(wanted) == address;
    };
    auto add = [&](int which, std::string_view word, std::string_view value) {
        const ncword_record& record = *m_scanWords[which];
        CNCBlockItem item;
        item.code = record.id;
        item.kind = CNCBlockItem::Word;
        item.text = word;
        item.address = m_scanAddresses[which].c_str();
        item.value = Convert(value, record.factor);
        item.line = line;
        items.push_back(std::move(item));
    };
    // Most lines hold none of the texts looked for: they need no cutting.
    auto startsAt = [&text](std::size_t at, const std::string& wanted) {
        // An empty text would otherwise match at every position. The subtraction cannot wrap
        // around, because the caller keeps at below text.size().
        if (wanted.empty() || wanted.size() > text.size() - at)
            return false;
        for (std::size_t k = 0; k < wanted.size(); ++k)
            if (text[at + k] != wanted[k])
                return false;
        return true;
    };
    bool mayHold = false;
    for (std::size_t at = 0; at < text.size() && !mayHold; ++at) {
        const unsigned char first = m_scanFirst[static_cast<unsigned char>(text[at])];
        if (first == 0)
            continue;
        if (first & kScanSingle) {
            mayHold = true;
            break;
        }
        // The pair is numbered first * 256 + second: "G5" gives 71 * 256 + 53 = 18229. The last
        // character of the block has no successor, so no longer text can begin there.
        if (at + 1 >= text.size() ||
            !m_scanPairs.test(static_cast<unsigned char>(text[at]) * 256u + static_cast<unsigned char>(text[at + 1])))
            continue;   // no longer text begins here
        // A hit inside some other word also sets mayHold; that costs a needless cut but registers
        // nothing, since the words are compared whole below.
        for (const std::string& address : m_scanAddresses)
            mayHold = mayHold || startsAt(at, address);
        for (const std::string& code : m_workOffsetCodes)
            mayHold = mayHold || startsAt(at, code);
    }
    if (!mayHold)
        return;
    // A return inside this callback ends the work on the current word only.
    m_cutter.Each(text, [&](const CNCWordCutter::TokenView& t) {
        if (t.kind != CNCWordCutter::Word || t.address.empty() ||
            !m_scanFirst[static_cast<unsigned char>(t.address[0])])
            return;
        const bool tool = matches(kTool, t.address);
        const bool diameter = matches(kDiameter, t.address);
        const bool length = matches(kLength, t.address);
        const bool offset = matches(kOffset, t.address);
        if (tool || diameter || length || offset) {
            // A lathe T word that does not split into tool and offset digits
            // is refused in pass 2 (error 4); it registers nothing here
            // either, nor does a value that is no number.
            if (!nctext::IsNumber(t.value, m_md.m_cDecimalPoint))
                return;
            const std::string_view word = t.word;
            std::string_view toolPart = t.value;
            std::string_view offsetPart;
            // split stays false off a lathe, so an offset word registers nothing there. When tool
            // and offset share one address, a single lathe word gives two items, the tool first,
            // both carrying the whole word as text.
            const bool split = lathe && (tool || offset) && SplitLatheToolWord(t.value, toolPart, offsetPart);
            if (tool && (!lathe || split))
                add(kTool, word, toolPart);
            if (diameter)
                add(kDiameter, word, t.value);
            if (length)
                add(kLength, word, t.value);
            if (offset && split)
                add(kOffset, word, offsetPart);
        }
        // A work offset code of two characters or more begins with a pair
        // that one of them begins with.
        const std::string_view word = t.word;
        if (word.size() >= 2 &&
            !m_scanPairs.test(static_cast<unsigned char>(word[0]) * 256u + static_cast<unsigned char>(word[1])))
            return;
        // The item code is the first work offset's id plus i, so the six ids must be consecutive:
        // the third text, i = 2, gives G_WORK_COORDINATES_1 + 2. The loop does not stop at a
        // match, so a text entered twice gives two items.
        for (int i = 0; i < 6; ++i) {
            const std::string& code = m_workOffsetCodes[i];
            if (!code.empty() && std::string_view(code) == word) {
                CNCBlockItem item;
                item.code = mdid::G_WORK_COORDINATES_1 + i;
                item.kind = CNCBlockItem::GCode;
                item.text = m_workOffsetCodes[i];
                item.line = line;
                items.push_back(std::move(item));
            }
        }
    });
}
