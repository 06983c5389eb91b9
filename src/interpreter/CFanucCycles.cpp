// Canned cycles, subprogram calls and the contour replay of the finishing cycle.
#include "interpreter/CFanucInterpreter.h"

#include "interpreter/CFanucDllApp.h"
#include "interpreter/NCText.h"
#include "machinedata/model/MachineData.h"

#include <algorithm>
#include <cstring>

namespace detail_cycles {

// An empty prefix matches any text, which is why the scans of the program test for an empty
// address first.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The digits of the text from its first digit 1 to 9 on, every non-digit
// dropped: how many there are, and their value while there are no more
// than `maxDigits` (which must keep it within int64).
struct SignificantDigits {
    std::size_t count = 0;
    int64_t value = 0;
};

// The count goes on past maxDigits while the value stops growing, so callers detect an overlong
// number by the count. "0012" gives count 2 and value 12; "000" gives 0 and 0.
SignificantDigits ReadSignificantDigits(std::string_view text, std::size_t maxDigits)
{
    SignificantDigits digits;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        if (digits.count == 0 && c == '0')
            continue;
        if (++digits.count <= maxDigits)
            digits.value = digits.value * 10 + (c - '0');
    }
    return digits;
}

// Repeat counts and subprogram numbers longer than this are refused rather
// than overflowing.
constexpr std::size_t kMaxRepeatDigits = 9;
// Eighteen nines stay below the int64 limit of about 9.22e18; a nineteenth digit could pass it.
constexpr std::size_t kMaxNumberDigits = 18;

bool AllDigits(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

constexpr const char* kDefinitionStops = "()*/#$%&^!@";

}  // namespace detail_cycles

// While this holds, InterpretWord skips the plain word lookup, so that an address reaches the
// cycle's own slots first.
bool CFanucInterpreter::TurningCycleActive() const
{
    return m_singleBlock || AnyBlockActive();
}

bool CFanucInterpreter::AnyBlockActive() const
{
    for (int b = 1; b <= kBlocks; ++b)
        if (m_blockActive[b])
            return true;
    return false;
}

// Blocks count from 1 and the machine data from 0, so block 4 is entry 3. That entry must exist,
// as it is dereferenced at once.
const multiblockcycle_record& CFanucInterpreter::BlockDefinition(int block) const
{
    return *m_md.MultiBlockCycleInFileOrder(block - 1);
}

// m_phase is passed on because an address can differ in meaning between the two blocks of a
// two-block cycle. On null the caller reads the word as a plain one.
const ncword_record* CFanucInterpreter::FindBlockWord(int block, std::string_view address) const
{
    const multiblockcycle_record& cycle = BlockDefinition(block);
    switch (block) {
    case 1:
    case 2: return CMachineData::FindRoughingCycleWord(address, cycle, m_phase);
    case 3: return CMachineData::FindPatternCycleWord(address, cycle, m_phase);
    case 4: return CMachineData::FindThreadingCycleWord(address, cycle, m_phase);
    case 5:
    case 6: return CMachineData::FindGroovingCycleWord(address, cycle, m_phase);
    default: return CMachineData::FindFinishingCycleWord(address, cycle, m_phase);
    }
}

// The item carries the slot's id and factor, not those of the plain word with the same address.
// Nothing is checked here, so callers run CheckNumber first.
CNCBlockItem CFanucInterpreter::CycleWordItem(const ncword_record& slot, int line, std::string_view value) const
{
    CNCBlockItem item;
    item.code = slot.id;
    item.kind = CNCBlockItem::Word;
    item.address = slot.address;
    item.value = Convert(nctext::TrimRight(value), slot.factor);
    item.line = line;
    return item;
}

// ProcessBlock calls this before it reads the block's words, while a two-block code is pending. A
// block that names the code again continues the cycle; any other block closes it.
void CFanucInterpreter::BlockStart(int line, const std::string& text)
{
    DetectTaper(text);
    if (m_twoBlockCode.empty() || text.find(m_twoBlockCode) != std::string::npos)
        return;
    for (int block = 4; block <= 6; ++block) {
        if (!m_blockActive[block])
            continue;
        m_twoBlockCode.clear();
        m_blockActive[block] = false;
        // The cycle ended with the block before: its end comes before this
        // block's records, so that this block's move is no part of the cycle
        // and a cycle this block starts is not closed at once.
        m_program.Line(simrec::kEndOfCycle, line);
        TrackRecord(simrec::kEndOfCycle);
        m_twoBlock = 0;
        m_phase = 0;
    }
}

// Needs text without comments, since it searches for substrings. A taper form needs both its code
// and its address; if several match, the last wins. ProcessBlock clears m_taper, not this method.
void CFanucInterpreter::DetectTaper(const std::string& text)
{
    m_taperKnown = true;
    for (int i = 0; i < 3; ++i) {
        const int id = mdid::Z_TAPER + i;
        const std::string& address = m_taperAddresses[i];
        if (!m_taperCodes[i].empty() && !address.empty() && text.find(m_taperCodes[i]) != std::string::npos &&
            text.find(address) != std::string::npos) {
            m_taper = true;
            m_taperId = id;
        }
    }
}

// The modal drill cycle's own slot goes ahead of the plain word of the same address. The result is
// true even after a reported error, since the word has been dealt with.
bool CFanucInterpreter::InterpretDrillWord(int line, std::string_view word, std::string_view address,
                                           std::string_view value, CNCItemList& items)
{
    if (m_drillCycle)
        if (const ncword_record* slot = CMachineData::FindDrillCycleWord(address, *m_drillCycle)) {
            if (CheckNumber(line, word, value))
                AppendItem(CycleWordItem(*slot, line, value), items);
            return true;
        }
    const int code = ClassifyNCWord(line, word, value, address, items);
    if (code == mdid::W_X || code == mdid::W_Y)
        m_drillPosition = true;
    return true;
}

// The order of the tests matters: drill codes, then words of a running single-block cycle, then
// codes that start a cycle. On false, InterpretWord reports an invalid code.
bool CFanucInterpreter::InterpretCycleCode(int line, std::string_view word, std::string_view address,
                                           std::string_view value, CNCItemList& items)
{
    if (InterpretDrillCode(line, word, items))
        return true;
    // EndOfBlock turns m_singleBlock on again while the modal motion is such a cycle, so a block
    // with just a new X lands here and runs another pass.
    if (m_singleBlock) {
        const ncword_record* slot =
            m_zezaCycle ? CMachineData::FindZezaCycleWord(address, *m_zezaCycle) : nullptr;
        if (slot) {
            if (CheckNumber(line, word, value))
                AppendItem(CycleWordItem(*slot, line, value), items);
        } else
            ClassifyNCWord(line, word, value, address, items);
        return true;
    }
    if (InterpretSingleBlockCode(line, word))
        return true;
    for (int block = 1; block <= kBlocks; ++block) {
        if (m_blockActive[block])
            return InterpretMultiBlockWord(block, line, word, address, value, items);
        // The table by first character rejects words before strings are compared; it must cover
        // each block code, or that cycle could not start. The cast keeps characters above 127 from
        // giving a negative index.
        if (!word.empty() && m_blockCodeFirst[static_cast<unsigned char>(word[0])] &&
            MachineCodeMatches(m_blockCodes[block], word)) {
            StartMultiBlockCycle(block, line, word, items);
            return true;
        }
    }
    return false;
}

bool CFanucInterpreter::InterpretDrillCode(int line, std::string_view word, CNCItemList& items)
{
    // On a lathe the face grooving code belongs to the turning cycle.
    if (word == m_blockCodes[6])
        return false;
    const drillcycle_record* drill = m_index.DrillCycle(word);
    if (!drill)
        return false;
    CNCBlockItem item;
    item.code = drill->id;
    item.kind = CNCBlockItem::DrillCycle;
    item.text = drill->Code();
    item.line = line;
    // Flag and record stay in force for later blocks until InterpretGCode meets the cycle cancel
    // or rapid code.
    m_drillActive = true;
    m_drillCycle = drill;
    if (!m_toolProgrammed)
        ReportError(line, simrec::kCycleWithoutTool, word);
    AppendItem(std::move(item), items);
    return true;
}

// A taper form can share its code with another cycle and is told apart by a further address, so it
// is tried before the lookup by code alone.
bool CFanucInterpreter::InterpretSingleBlockCode(int line, std::string_view word)
{
    const turncycle_record* cycle = nullptr;
    if (!m_taperKnown) {
        // -1 means not yet searched. This quick search of the raw text may hit inside a comment,
        // so after a hit DetectTaper decides on the text without comments.
        if (m_taperCodeInBlock < 0)
            m_taperCodeInBlock = MayHoldTaperCode(m_blockText) ? 1 : 0;
        if (m_taperCodeInBlock == 1)
            DetectTaper(CodeText(m_blockText));
    }
    if (m_taper) {
        const turncycle_record* taper = m_md.FindZezaCycleById(m_taperId);
        if (taper && taper->Code() == word)
            cycle = taper;
    }
    if (!cycle)
        cycle = m_index.ZezaCycle(word);
    if (!cycle)
        return false;
    // No item: the cycle record comes from the modal motion.
    m_singleBlock = true;
    m_zezaCycle = cycle;
    // EndOfBlock tests this id to keep the cycle on for the next block.
    m_modalMotion = cycle->id;
    if (!m_toolProgrammed)
        ReportError(line, simrec::kCycleWithoutTool, word);
    return true;
}

bool CFanucInterpreter::InterpretMultiBlockWord(int block, int line, std::string_view word,
                                                std::string_view address, std::string_view value,
                                                CNCItemList& items)
{
    const ncword_record* slot = FindBlockWord(block, address);
    if (!slot) {
        ClassifyNCWord(line, word, value, address, items);
        return true;
    }
    if (!CheckNumber(line, word, value))
        return true;
    // In P020060 of the first threading block, the value 020060 is cut to 02, a count of 2 before
    // the slot's factor.
    std::string_view text = value;
    if (block == 4 && m_phase == 1 && slot->id == mdid::ZW_REPETITIVE_COUNT)
        text = value.substr(0, 2);   // P of the first block packs count, chamfer and angle
    // The numbers are kept in m_P and m_Q because AppendItem drops these two items.
    // m_contourWordsSet asks CycleEndOfBlock to check that the blocks exist; m_contourEndStored
    // arms the closing of the cycle at the block numbered m_Q.
    if (slot->id == mdid::ZW_CONTOUR_START) {
        m_P = nctext::ToInteger(value);
        m_contourWordsSet = true;
    } else if (slot->id == mdid::ZW_CONTOUR_END) {
        m_Q = nctext::ToInteger(value);
        m_contourWordsSet = true;
        m_contourEndStored = true;
    }
    AppendItem(CycleWordItem(*slot, line, text), items);
    return true;
}

void CFanucInterpreter::StartMultiBlockCycle(int block, int line, std::string_view word, CNCItemList& items)
{
    const multiblockcycle_record& cycle = BlockDefinition(block);
    CNCBlockItem item;
    item.code = cycle.id;
    item.kind = CNCBlockItem::MultiBlockCycle;
    item.text = cycle.Code();
    item.line = line;
    m_blockActive[block] = true;
    // Blocks 4 to 6 stay active past the end of the block; BlockStart looks for this code to
    // decide whether the cycle goes on.
    if (block >= 4 && block <= 6)
        m_twoBlockCode = cycle.Code();
    // If m_twoBlock is still set, a first block has gone before. Blocks 1 to 3 lose their active
    // flag at each block's end, so their second block comes through here again and must enter
    // phase 2.
    if (m_twoBlock == 0) {
        m_twoBlock = block == kBlocks ? 0 : cycle.multipleBlocks;
        if (m_twoBlock == 1)
            m_phase = 1;
    } else {
        m_phase = 2;
    }
    if (!m_toolProgrammed)
        ReportError(line, simrec::kCycleWithoutTool, word);
    AppendItem(std::move(item), items);
}

// Runs before EndOfBlock writes the records, so an end of cycle pushed here follows the block's
// own items. Speed and feed are checked first, while the active flags still stand.
void CFanucInterpreter::CycleEndOfBlock(int line, CNCItemList& items)
{
    auto pushEnd = [&items, line]() {
        CNCBlockItem end;
        end.code = simrec::kEndOfCycle;
        end.line = line;
        items.push_back(std::move(end));
    };
    if (m_singleBlock) {
        m_singleBlock = false;
        pushEnd();
    }
    // In a two-block cycle the check waits for the second block. The reported flags keep each
    // message from repeating at later blocks.
    if ((m_twoBlock == 0 || m_phase == 2) && AnyBlockActive()) {
        if (!m_speedSeen && !m_cycleSpeedReported) {
            m_cycleSpeedReported = true;
            ReportError(line, simrec::kCycleWithoutSpeed, std::string());
        }
        if (!m_feedSeen && !m_cycleFeedReported) {
            m_cycleFeedReported = true;
            ReportError(line, simrec::kCycleWithoutFeedrate, std::string());
        }
    }
    const bool contourWords = m_contourWordsSet;
    m_contourWordsSet = false;
    bool roughing = false;
    // These flags last for one block, or the words of the contour that follows would be read as
    // words of the cycle. The cycle itself stays open until the block numbered m_Q.
    for (int block = 1; block <= 3; ++block) {
        roughing = roughing || m_blockActive[block];
        m_blockActive[block] = false;
    }
    if (roughing && contourWords && !ContourBlocksExist(line, items))
        return;
    if (m_blockActive[kBlocks]) {
        // The finishing cycle's record has to precede those of the replayed contour, so it is
        // written now. The list is then emptied because EndOfBlock writes it once more.
        m_blockLine = line;
        WriteBlockRecords(items);
        items.clear();
        // Cleared before the replay: each replayed block comes through this method too and would
        // otherwise start the replay again.
        m_blockActive[kBlocks] = false;
        ReplayContour(line, items);
        m_P = 0;
        m_Q = 0;
        m_contourEndStored = false;
    }
    // With Q20 the end of cycle follows the items of block 20. In a replay this happens inside the
    // replayed last block.
    if (m_contourEndStored && m_sequenceNumber == m_Q) {
        pushEnd();
        m_P = 0;
        m_Q = 0;
        m_contourEndStored = false;
        m_twoBlock = 0;
        m_phase = 0;
    }
}

// If P and Q are the same missing number, it is reported once. On false the end of cycle is
// already in the items, so the caller just returns.
bool CFanucInterpreter::ContourBlocksExist(int line, CNCItemList& items)
{
    if (!m_sequencesIndexed)
        IndexSequenceNumbers();
    bool exist = true;
    for (const int64_t number : {m_P, m_Q}) {
        if (m_sequenceLines.count(number) == 0) {
            ReportError(line, simrec::kContourBlockNotFound, m_sequenceAddress + std::to_string(number));
            exist = false;
            if (m_P == m_Q)
                break;
        }
    }
    if (exist)
        return true;
    // The contour would never end: the cycle is closed on its own line.
    CloseContourCycle(line, items);
    return false;
}

// EndOfBlock writes the end pushed here. The reset drops the wait for the block numbered m_Q; the
// cycle's active flag has been cleared by CycleEndOfBlock before.
void CFanucInterpreter::CloseContourCycle(int line, CNCItemList& items)
{
    CNCBlockItem end;
    end.code = simrec::kEndOfCycle;
    end.line = line;
    items.push_back(end);
    m_P = 0;
    m_Q = 0;
    m_contourEndStored = false;
    m_twoBlock = 0;
    m_phase = 0;
}

void CFanucInterpreter::IndexSequenceNumbers()
{
    m_sequencesIndexed = true;
    if (m_sequenceAddress.empty())
        return;
    nctext::ProgramText::Reader reader(m_text);
    std::string_view text;
    while (reader.Next(text)) {
        std::size_t at = 0;
        // Blanks and the block skip sign may stand before the number, so a skippable block is
        // indexed as well.
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == m_md.m_cBlockSkip))
            ++at;
        text.remove_prefix(at);
        if (!detail_cycles::StartsWith(text, m_sequenceAddress))
            continue;
        text.remove_prefix(m_sequenceAddress.size());
        if (text.empty() || text[0] < '0' || text[0] > '9')
            continue;
        m_sequenceLines.emplace(nctext::ToInteger(text), reader.Place().index);
    }
}

// Runs the subprogram in place, once per repeat, by re-entering ProcessBlock through
// RunSubprogram. A count word of its own replaces the 1 set by SplitCallWord. A failure ends the
// remaining repeats too, so it is reported once.
void CFanucInterpreter::CallSubprogram(std::string_view word, std::string_view countWord, int line)
{
    if (!m_repetitionWord || !m_callWord || !m_definitionWord)
        return;
    int64_t repeat = 1;
    int64_t number = 0;
    if (!SplitCallWord(word, repeat, number)) {
        ReportError(line, simrec::kInvalidFormat, word);
        return;
    }
    if (!countWord.empty() && !ReadCallCount(countWord, repeat)) {
        ReportError(line, simrec::kInvalidFormat, countWord);
        return;
    }
    for (int64_t r = 0; r < repeat; ++r) {
        if (ShouldStop())
            return;
        // A call costs a block, so that calls of empty subprograms end too.
        if (!CountBlock()) {
            ReportRunaway(line, "Too many blocks");
            return;
        }
        // Tested before the increment, so m_depth can reach kMaxNesting itself, and storage per
        // depth needs one entry more than that.
        if (m_depth >= kMaxNesting) {
            ReportRunaway(line, "Nesting too deep: " + std::string(word));
            return;
        }
        const nctext::LinePlace* found = FindSubprogram(static_cast<std::size_t>(line), number);
        if (!found) {
            ReportError(line, simrec::kSubprogramNotFound, word);
            return;
        }
        // Compared by definition line, not by number, so calling another definition of the same
        // number is no recursion.
        if (std::find(m_runningSubprograms.begin(), m_runningSubprograms.end(), found->index) !=
            m_runningSubprograms.end()) {
            ReportError(line, simrec::kRecursiveCall, word);
            return;
        }
        ++m_depth;
        m_runningSubprograms.push_back(found->index);
        const bool ended = RunSubprogram(*found);
        m_runningSubprograms.pop_back();
        --m_depth;
        if (!ended)
            return;
    }
}

// With the count in its own word, P1000 is number 1000. Otherwise the last digits, as many as the
// definition word allows, are the number: with four, P31000 is three runs of 1000 and P1000 is
// one.
bool CFanucInterpreter::SplitCallWord(std::string_view word, int64_t& repeat, int64_t& number) const
{
    namespace d = detail_cycles;
    const bool countWord = CallCountsInOwnWord();
    const std::string_view address = mdtext::View(countWord ? m_callWord->address : m_repetitionWord->address);
    const std::string_view digits = d::StartsWith(word, address) ? word.substr(address.size()) : word;
    // A number with a sign, a point or nothing at all calls no subprogram:
    // "P-1000" must not run O1000.
    if (!d::AllDigits(digits))
        return false;
    if (countWord) {
        const d::SignificantDigits numberDigits = d::ReadSignificantDigits(digits, d::kMaxNumberDigits);
        if (numberDigits.count > d::kMaxNumberDigits)
            return false;
        repeat = 1;
        number = numberDigits.value;
        return true;
    }
    int k = m_definitionWord->digitsBeforeMetric;
    if (k < 0)
        k = 0;
    const std::size_t cut = digits.size() > static_cast<std::size_t>(k) ? digits.size() - k : 0;
    const d::SignificantDigits repeatDigits = d::ReadSignificantDigits(digits.substr(0, cut), d::kMaxRepeatDigits);
    const d::SignificantDigits numberDigits = d::ReadSignificantDigits(digits.substr(cut), d::kMaxNumberDigits);
    if (repeatDigits.count > d::kMaxRepeatDigits || numberDigits.count > d::kMaxNumberDigits)
        return false;
    // A repeat part that is missing or all zeros counts as one run, as in P0001000 with four
    // number digits.
    repeat = repeatDigits.count == 0 ? 1 : repeatDigits.value;
    number = numberDigits.count == 0 ? 0 : numberDigits.value;
    return true;
}

// Leading zeros do not count towards the nine digits allowed, and repeat is written only on
// success.
bool CFanucInterpreter::ReadCallCount(std::string_view countWord, int64_t& repeat) const
{
    namespace d = detail_cycles;
    const std::string_view address = mdtext::View(m_repetitionWord->address);
    const std::string_view digits = d::StartsWith(countWord, address) ? countWord.substr(address.size()) : countWord;
    if (!d::AllDigits(digits))
        return false;
    const d::SignificantDigits count = d::ReadSignificantDigits(digits, d::kMaxRepeatDigits);
    if (count.count == 0 || count.count > d::kMaxRepeatDigits)
        return false;   // L0 runs nothing a control would run
    repeat = count.value;
    return true;
}

// With definitions at index 5 and 40, a search from 12 finds 40 and one from 50 falls back to 5.
// The binary search relies on IndexSubprograms appending in file order.
const nctext::LinePlace* CFanucInterpreter::FindSubprogram(std::size_t from, int64_t number)
{
    const std::string_view address = mdtext::View(m_definitionWord->address);
    if (address.empty())
        return nullptr;
    if (!m_subprogramsIndexed)
        IndexSubprograms(address);
    const auto it = m_subprogramLines.find(number);
    if (it == m_subprogramLines.end())
        return nullptr;
    const auto found = std::lower_bound(it->second.begin(), it->second.end(), from,
                                        [](const nctext::LinePlace& p, std::size_t index) { return p.index < index; });
    // The definition after the call comes first; a program that keeps its
    // subprograms ahead of the main program calls one defined before.
    if (found != it->second.end())
        return &*found;
    return it->second.empty() ? nullptr : &it->second.front();
}

// Keeps each definition of a number, not just one, so that FindSubprogram can choose by position.
void CFanucInterpreter::IndexSubprograms(std::string_view address)
{
    m_subprogramsIndexed = true;
    nctext::ProgramText::Reader reader(m_text);
    std::string_view text;
    while (reader.Next(text)) {
        // A colon stands for the address in tapes punched in ISO code.
        const std::size_t length = detail_cycles::StartsWith(text, address) ? address.size()
                                   : detail_cycles::StartsWith(text, ":") ? 1
                                                                           : 0;
        if (length == 0)
            continue;
        m_subprogramLines[DefinitionNumber(text, length)].push_back(reader.Place());
    }
}

// For O1000(PART) and an address length of 1, the scan stops at the bracket and 1000 is converted.
int64_t CFanucInterpreter::DefinitionNumber(std::string_view text, std::size_t addressLength)
{
    std::size_t end = addressLength;
    while (end < text.size() && !nctext::IsLetter(text[end]) &&
           std::strchr(detail_cycles::kDefinitionStops, text[end]) == nullptr)
        ++end;
    return nctext::ToInteger(text.substr(addressLength, end - addressLength));
}

// The first query scans the program for the targets of its calls, whether or not a call is ever
// reached. SplitCallWord takes the count off, so a packed P31000 with four number digits counts as
// a call of 1000.
bool CFanucInterpreter::IsCalled(int64_t number)
{
    if (!m_callsIndexed) {
        m_callsIndexed = true;
        const bool countWord = CallCountsInOwnWord();
        if (m_repetitionWord && m_callWord && m_definitionWord) {
            const std::string_view callAddress =
                mdtext::View(countWord ? m_callWord->address : m_repetitionWord->address);
            nctext::ProgramText::Reader reader(m_text);
            std::string_view text;
            while (reader.Next(text)) {
                if (!HoldsWord(text, m_callCodes))
                    continue;
                m_cutter.Each(text, [&](const CNCWordCutter::TokenView& t) {
                    int64_t repeat = 1;
                    int64_t called = 0;
                    if (t.kind == CNCWordCutter::Word && t.address == callAddress &&
                        SplitCallWord(t.word, repeat, called))
                        m_calledNumbers.insert(called);
                });
            }
        }
    }
    return m_calledNumbers.count(number) != 0;
}

// The first line with text after the end line decides whether to report. The look ahead has a
// reader of its own, so the caller's place does not move.
void CFanucInterpreter::EndMainProgramLoop(const nctext::ProgramText::Reader& reader, int line,
                                           std::string_view text)
{
    // Subprogram definitions may follow the main program, and the tape's
    // end; any other block after the loop's end would never run.
    const std::string_view definition = m_definitionWord ? mdtext::View(m_definitionWord->address) : "";
    nctext::ProgramText::Reader ahead(m_text, reader.Place());
    std::string_view next;
    ahead.Next(next);   // the end line itself
    while (ahead.Next(next)) {
        next = nctext::TrimBlockEnd(next);
        if (next.empty())
            continue;
        if (next == "%" || (!definition.empty() && detail_cycles::StartsWith(next, definition)) ||
            detail_cycles::StartsWith(next, ":"))
            return;
        std::string code;
        for (const std::string& alt : m_endOfSubprogram)
            if (!alt.empty() && text.find(alt) != std::string_view::npos) {
                code = alt;
                break;
            }
        ReportError(line, simrec::kMainProgramRepeats, code);
        return;
    }
}

// On true the reader stands right after the subprogram's end line, so the main flow goes on there;
// on false it has not moved.
bool CFanucInterpreter::SkipSubprogramDefinition(nctext::ProgramText::Reader& reader, std::string_view text)
{
    const ncword_record* definition = m_definitionWord;
    if (definition == nullptr || m_endOfSubprogram.empty())
        return false;
    const std::string_view address = mdtext::View(definition->address);
    // A colon stands for the address in tapes punched in ISO code.
    const std::size_t length = address.empty()                           ? 0
                               : detail_cycles::StartsWith(text, address) ? address.size()
                               : detail_cycles::StartsWith(text, ":")     ? 1
                                                                          : 0;
    if (length == 0 || reader.Place().index < m_mainFlowUntil)
        return false;
    // Only a subprogram that the program calls is one: an uncalled program
    // number ahead of blocks that end in a loop is the main program itself.
    if (!IsCalled(DefinitionNumber(text, length)))
        return false;
    // A definition ahead of the main program runs when it is called, not in
    // the main program's flow: it ends with its end line before any end of
    // program, and more of the program follows it. A main program that
    // loops back with the same end line at the end of the file is no
    // definition.
    nctext::ProgramText::Reader ahead(m_text, reader.Place());
    std::string_view next;
    ahead.Next(next);   // the definition line itself
    bool ended = false;
    // The lines up to where a look ahead found no definition end need no
    // second look: a program of many such lines is read ahead once.
    m_mainFlowUntil = m_text.LineCount();
    while (!ended && ahead.Next(next)) {
        next = nctext::TrimBlockEnd(next);
        // A program end ahead of the subprogram's end line shows that this is the main program, so
        // definition lines before this place need no look ahead of their own.
        if (IsEndOfProgram(next)) {
            m_mainFlowUntil = ahead.Place().index;
            return false;
        }
        ended = HoldsWord(next, m_endOfSubprogram);
    }
    if (!ended || !ahead.Next(next))
        return false;
    // The definition did end, so the mark is taken back and later definitions are examined again.
    m_mainFlowUntil = 0;
    const nctext::LinePlace after = ahead.Place();
    for (;;) {
        const std::string_view block = nctext::TrimBlockEnd(next);
        // Blank lines and tape marks do not count as more program; if nothing else follows, the
        // section is not skipped.
        if (!block.empty() && block != "%") {
            reader.Seek(after);
            return true;
        }
        if (!ahead.Next(next))
            return false;
    }
}

// A failed search is stored too, with the line count as an index no line has, and gives null.
// ReplayContour holds the pointer while nested blocks may add entries, so the container must not
// move them.
const nctext::LinePlace* CFanucInterpreter::FindContourStart(const std::string& startText)
{
    auto known = m_contourStarts.find(startText);
    if (known == m_contourStarts.end()) {
        nctext::ProgramText::Reader reader(m_text);
        std::string_view text;
        nctext::LinePlace place;
        place.index = m_text.LineCount();
        while (reader.Next(text))
            if (detail_cycles::StartsWith(text, startText)) {
                place = reader.Place();
                break;
            }
        known = m_contourStarts.emplace(startText, place).first;
    }
    return known->second.index < m_text.LineCount() ? &known->second : nullptr;
}

// The end must lie on a line after the start. The answer, found or not, is stored under start
// index and end text, such as "41 N200", so repeated cycles do not scan again.
bool CFanucInterpreter::FindContourEnd(const nctext::LinePlace& start, const std::string& endText)
{
    const std::string key = std::to_string(start.index) + ' ' + endText;
    const auto known = m_contourEnds.find(key);
    if (known != m_contourEnds.end())
        return known->second;
    nctext::ProgramText::Reader reader(m_text, start);
    std::string_view text;
    bool found = false;
    reader.Next(text);   // the start line itself
    while (!found && reader.Next(text))
        found = detail_cycles::StartsWith(text, endText);
    m_contourEnds.emplace(key, found);
    return found;
}

// A reader per depth keeps an inner call from moving the outer one's place. Raise m_depth before
// asking for it. The vector may grow while outer calls hold references, because it stores pointers
// and the readers stay put.
nctext::ProgramText::Reader& CFanucInterpreter::DepthReader()
{
    const std::size_t depth = static_cast<std::size_t>(m_depth);
    if (m_readers.size() <= depth)
        m_readers.resize(depth + 1);
    if (!m_readers[depth])
        m_readers[depth] = std::make_unique<nctext::ProgramText::Reader>(m_text);
    return *m_readers[depth];
}

// False stops the caller's repeats. A stop request returns true, so it raises no message about a
// missing end. Words on the definition line and the end line are not run.
bool CFanucInterpreter::RunSubprogram(const nctext::LinePlace& definition)
{
    nctext::ProgramText::Reader& reader = DepthReader();
    reader.Seek(definition);
    std::string_view text;
    if (!reader.Next(text))
        return false;
    while (reader.Next(text)) {
        if (ShouldStop())
            return true;
        text = nctext::TrimBlockEnd(text);
        if (text.empty())
            continue;
        if (HoldsWord(text, m_endOfSubprogram))
            return true;
        ProcessBlock(static_cast<int>(reader.Place().index + 1), text);
    }
    // Without its end line the subprogram would swallow the rest of the file.
    // The definition line is read again for the message: the reader's
    // buffer has moved on, and a copy of it for every call would cost each
    // call of a subprogram that ends.
    nctext::ProgramText::Reader again(m_text, definition);
    std::string_view definitionText;
    again.Next(definitionText);
    ReportError(static_cast<int>(definition.index + 1), simrec::kSubprogramEndNotFound,
                nctext::TrimBlockEnd(definitionText));
    return false;
}

// Runs the blocks from P to Q again, both included, one level deeper so that they have their own
// item list and reader.
void CFanucInterpreter::ReplayContour(int line, CNCItemList& items)
{
    if (m_sequenceAddress.empty())
        return;
    if (m_depth >= kMaxNesting) {
        ReportRunaway(line, "Nesting too deep: " + BlockDefinition(kBlocks).Code());
        return;
    }
    // Both texts are built before the replay, because the block numbered m_Q resets m_P and m_Q
    // when it ends.
    const std::string startText = m_sequenceAddress + std::to_string(m_P);
    const std::string endText = m_sequenceAddress + std::to_string(m_Q);
    const nctext::LinePlace* start = FindContourStart(startText);
    // Without its blocks the cycle would replay nothing, or everything to the
    // end of the file: it is closed on its own line instead.
    if (!start || !FindContourEnd(*start, endText)) {
        ReportError(line, simrec::kContourBlockNotFound, start ? endText : startText);
        CloseContourCycle(line, items);
        return;
    }
    ++m_depth;
    nctext::ProgramText::Reader& reader = DepthReader();
    reader.Seek(*start);
    std::string_view raw;
    while (!ShouldStop() && reader.Next(raw)) {
        const std::string_view text = nctext::TrimBlockEnd(raw);
        const bool first = reader.Place().index == start->index;
        // The start line is not tested as the end, the same rule as in FindContourEnd, which has
        // made sure that a later line matches.
        const bool last = !first && detail_cycles::StartsWith(raw, endText);
        if (!text.empty())
            ProcessBlock(static_cast<int>(reader.Place().index + 1), text);
        if (last)
            break;
    }
    --m_depth;
}
