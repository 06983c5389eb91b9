// Block tokeniser and word classification of pass 2.
#include "interpreter/CFanucInterpreter.h"

#include "interpreter/CFanucDllApp.h"
#include "interpreter/NCText.h"
#include "machinedata/model/MachineData.h"

void CFanucInterpreter::ProcessBlock(int line, std::string_view text)
{
    if (ShouldStop())
        return;
    if (!CountBlock()) {
        ReportRunaway(line, "Too many blocks");
        return;
    }
    ++m_blocksRead;
    // One item list per nesting depth, kept from block to block: a block
    // interpreted inside a call or a replay has its own.
    CNCItemList& items = m_itemLists[static_cast<std::size_t>(m_depth)];
    items.clear();
    m_firstWordsHeld[static_cast<std::size_t>(m_depth)] = 0;
    m_taper = false;
    m_taperKnown = false;
    const std::string_view outerText = m_blockText;
    const int outerTaperCode = m_taperCodeInBlock;
    m_blockText = text;
    m_taperCodeInBlock = -1;
    // A block run inside this one (a call) leaves this one's reading as it was.
    const bool outerUnreadable = m_blockUnreadable;
    m_blockUnreadable = false;
    if (m_modalMotion >= mdid::Z_STRAIGHT && m_modalMotion <= mdid::Z_TAPER_THREAD && HoldsCodeLetter(text))
        m_singleBlock = false;
    if (!m_twoBlockCode.empty())
        BlockStart(line, CodeText(text));
    InterpretTokens(line, text, items);
    m_blockText = outerText;
    m_taperCodeInBlock = outerTaperCode;
    // A call code with no word after it calls nothing; it must not turn the
    // last word of the next block into a call.
    m_callPending = false;
    EndOfBlock(line, items);
    m_blockUnreadable = outerUnreadable;
}

bool CFanucInterpreter::HoldsCodeLetter(std::string_view text) const
{
    if (text.find('G') == std::string_view::npos)
        return false;
    // A G inside a comment ("(ROUGHING)") is no code: the next pass of a
    // single-block cycle must not be read as a plain move because of it.
    bool holds = false;
    m_cutter.Each(text, [&holds](const CNCWordCutter::TokenView& t) {
        if (t.kind == CNCWordCutter::Word && t.address.find('G') != std::string_view::npos)
            holds = true;
    });
    return holds;
}

bool CFanucInterpreter::MayHoldTaperCode(std::string_view text) const
{
    for (const std::string& code : m_taperCodes)
        if (!code.empty() && text.find(code) != std::string_view::npos)
            return true;
    return false;
}

std::string CFanucInterpreter::CodeText(std::string_view text) const
{
    // The block without its comments: the letters of "(FINISH)" are neither
    // a taper word nor a cycle code.
    std::string code;
    m_cutter.Each(text, [&code](const CNCWordCutter::TokenView& t) {
        if (t.kind != CNCWordCutter::Word)
            return;
        code.append(t.address);
        code.append(t.value);
        code.push_back(' ');
    });
    return code;
}

void CFanucInterpreter::InterpretTokens(int line, std::string_view text, CNCItemList& items)
{
    // The words of a subprogram call, taken out of the block wherever they
    // stand after the call code: the call runs when the whole block is read.
    CallWords call;
    m_cutter.Each(text, [&](const CNCWordCutter::TokenView& t) {
        if (t.kind == CNCWordCutter::Comment) {
            CNCBlockItem item;
            item.code = simrec::kComment;
            item.kind = CNCBlockItem::Comment;
            item.text.assign(t.text);
            item.line = line;
            items.push_back(std::move(item));
            return;
        }
        if (t.kind == CNCWordCutter::UnclosedComment) {
            ReportError(line, simrec::kCommentNotClosed, std::string(t.text.substr(0, simrec::kErrorTextField)));
            return;
        }
        // Views of the line: most words are looked up and converted without
        // a copy of their text.
        const std::string_view word = t.word;
        if (m_callPending && !word.empty() && TakeCallWord(line, t.address, word, call))
            return;
        if (word.empty() && !t.value.empty() && t.value.front() == ':' && !m_programNumberAddress.empty()) {
            // A tape punched in ISO code writes its program number after a
            // colon instead of the address.
            const std::string_view number = t.value.substr(1);
            const std::string asWord = m_programNumberAddress + std::string(number);
            InterpretWord(line, asWord, m_programNumberAddress, number, items);
            return;
        }
        if (!t.last) {
            if (word.empty())
                return;   // a value without address inside the line
            if (!m_twoBlockCode.empty() && word == m_twoBlockCode) {
                if (m_phase == 1)
                    m_phase = 2;
                return;
            }
        }
        InterpretWord(line, word, t.address, t.value, items);
    });
    if (!m_callPending)
        return;
    m_callPending = false;
    if (call.refused)
        return;
    if (call.number.empty()) {
        // A call code without the number of what it calls calls nothing.
        const gmcode_record* code = m_md.FindMCodeById(mdid::M_CALL_SUBPROGRAM);
        ReportError(line, simrec::kInvalidFormat, code ? code->Code() : std::string("M98"));
        return;
    }
    CallSubprogram(call.number, call.count, line);
}

bool CFanucInterpreter::TakeCallWord(int line, std::string_view address, std::string_view word, CallWords& call)
{
    if (!m_repetitionWord || !m_callWord || !m_definitionWord)
        return false;
    const std::string_view repeatAddress = mdtext::View(m_repetitionWord->address);
    const std::string_view numberAddress = mdtext::View(m_callWord->address);
    const bool countWord = CallCountsInOwnWord();
    const std::string_view callAddress = countWord ? numberAddress : repeatAddress;
    if (address == callAddress && call.number.empty()) {
        call.number.assign(word);
        return true;
    }
    if (countWord && address == repeatAddress && call.count.empty()) {
        call.count.assign(word);
        return true;
    }
    if (!countWord && address == "L") {
        // Other controls give the count in L; this one takes it ahead of the
        // number in the call word, and an L would pass for another word.
        ReportError(line, simrec::kRepetitionNotThisForm, word);
        call.refused = true;
        return true;
    }
    return false;
}

bool CFanucInterpreter::CallCountsInOwnWord() const
{
    // The machine data name the number of a call under its own address
    // (P), apart from the count (L): the count is a word of its own.
    if (!m_repetitionWord || !m_callWord)
        return false;
    const std::string_view numberAddress = mdtext::View(m_callWord->address);
    return !numberAddress.empty() && numberAddress != mdtext::View(m_repetitionWord->address);
}

void CFanucInterpreter::EndOfBlock(int line, CNCItemList& items)
{
    CycleEndOfBlock(line, items);
    m_blockLine = line;
    WriteBlockRecords(items);
    if (m_modalMotion == mdid::G_LINEAR) {
        const std::string& text = m_linearCode;
        if (!m_speedSeen && !m_feedWithoutSpeedReported) {
            m_feedWithoutSpeedReported = true;
            ReportError(line, simrec::kFeedWithoutSpeed, text);
        }
        if (!m_feedSeen && !m_feedWithoutFeedReported) {
            m_feedWithoutFeedReported = true;
            ReportError(line, simrec::kFeedWithoutFeedrate, text);
        }
    }
    items.clear();
    m_singleBlock = m_modalMotion >= mdid::Z_STRAIGHT && m_modalMotion <= mdid::Z_TAPER_THREAD;
}

void CFanucInterpreter::InterpretWord(int line, std::string_view word, std::string_view address,
                                      std::string_view value, CNCItemList& items)
{
    if (word.empty()) {
        ReportError(line, simrec::kInvalidCode, value);
        return;
    }
    // An address without its value is the same fault whatever the address:
    // a bare G or M must not pass as an unknown code while a bare X is a
    // format error.
    if (nctext::TrimRight(value).empty()) {
        ReportError(line, simrec::kInvalidFormat, word);
        return;
    }
    if (InterpretGCode(line, word, items) || InterpretMCode(line, word, items))
        return;
    if (m_drillActive) {
        InterpretDrillWord(line, word, address, value, items);
        return;
    }
    if (!TurningCycleActive()) {
        if (const ncword_record* record = LookUpNCWord(address, items)) {
            RunNCWordSteps(*record, line, word, value, items);
            return;
        }
    }
    if (InterpretCycleCode(line, word, address, value, items))
        return;
    ReportError(line, simrec::kInvalidCode, word);
}

bool CFanucInterpreter::InterpretGCode(int line, std::string_view word, CNCItemList& items)
{
    const gmcode_record* found = m_index.SupportedGCode(word);
    if (!found)
        return false;
    CNCBlockItem item;
    item.code = found->id;
    item.kind = CNCBlockItem::GCode;
    item.text = found->Code();
    item.line = line;
    switch (found->id) {
    case mdid::G_LENGTH_COMP_PLUS: m_lengthCompPending = true; break;
    case mdid::G_REFERENCE_RETURN: m_toolChangeReturn = true; break;
    case mdid::G_ABSOLUTE_ZERO:
        m_coordinateSetting = true;
        m_coordinateSettingLine = line;
        m_coordinateSettingCode = std::string(word);
        break;
    case mdid::G_CANNED_CYCLE_CANCEL:
    case mdid::G_RAPID:
        m_drillActive = false;
        m_drillCycle = nullptr;
        break;
    case mdid::G_LINEAR:
        if (!m_firstFeedMoveSeen) {
            m_firstFeedMoveSeen = true;
            if (!m_toolProgrammed)
                ReportError(line, simrec::kFeedWithoutTool, word);
        }
        break;
    default: break;
    }
    AppendItem(std::move(item), items);
    return true;
}

bool CFanucInterpreter::InterpretMCode(int line, std::string_view word, CNCItemList& items)
{
    const gmcode_record* found = m_index.SupportedMCode(word);
    if (!found)
        return false;
    CNCBlockItem item;
    item.code = found->id;
    item.kind = CNCBlockItem::MCode;
    item.text = found->Code();
    item.line = line;
    if (found->id == mdid::M_CALL_SUBPROGRAM)
        m_callPending = true;
    AppendItem(std::move(item), items);
    return true;
}

const ncword_record* CFanucInterpreter::LookUpNCWord(std::string_view address, const CNCItemList& items)
{
    const ncword_record* record = m_index.NCWord(address);
    if (m_lengthCompPending && (!record || !record->supported)) {
        // A length offset word may be defined under the compensation code, as "G43 H".
        if (const CNCBlockItem* g43 = FindItem(mdid::G_LENGTH_COMP_PLUS, items))
            if (const ncword_record* alt = m_index.NCWord(g43->text + " " + std::string(address)))
                record = alt;
        m_lengthCompPending = false;
    }
    return record;
}

void CFanucInterpreter::RunNCWordSteps(const ncword_record& found, int line, std::string_view word,
                                       std::string_view value, CNCItemList& items)
{
    const ncword_record* record = &found;
    if (record->id == mdid::W_FEED_PER_MINUTE && m_feedPerRevolution && m_feedPerRevolutionWord)
        record = m_feedPerRevolutionWord;
    if (!record->supported) {
        ReportError(line, simrec::kNotSupported, word);
        return;
    }
    double number = 0.0;
    if (!nctext::ReadNumber(value, m_md.m_cDecimalPoint, number)) {
        // A value that is no number must never pass as a move to 0.
        ReportError(line, simrec::kInvalidFormat, word);
        return;
    }
    if (record->id == mdid::W_TOOL_NUMBER && m_md.IsLathe()) {
        std::string_view toolValue;
        std::string_view offsetPart;
        const ncword_record* offset = m_toolOffsetWord;
        if (!offset || !SplitLatheToolWord(value, toolValue, offsetPart)) {
            ReportError(line, simrec::kInvalidFormat, word);
            return;
        }
        CNCBlockItem offsetItem;
        offsetItem.code = mdid::W_TOOL_OFFSET;
        offsetItem.address = offset->address;
        offsetItem.value = Convert(offsetPart, offset->factor);
        offsetItem.line = line;
        AppendItem(std::move(offsetItem), items);
        CNCBlockItem item;
        MakeNCWordItem(*record, line, word, toolValue, item);
        AppendItem(std::move(item), items);
        return;
    }
    CNCBlockItem item;
    MakeNCWordItem(*record, line, word, value, item, &number);
    AppendItem(std::move(item), items);
}

int CFanucInterpreter::ClassifyNCWord(int line, std::string_view word, std::string_view value,
                                      std::string_view address, CNCItemList& items)
{
    const ncword_record* record = m_index.NCWord(address);
    if (!record) {
        ReportError(line, simrec::kInvalidCode, word);
        return 0;
    }
    if (!record->supported) {
        ReportError(line, simrec::kNotSupported, word);
        return 0;
    }
    if (!CheckNumber(line, word, value))
        return 0;
    CNCBlockItem item;
    MakeNCWordItem(*record, line, word, value, item);
    AppendItem(std::move(item), items);
    return record->id;
}

void CFanucInterpreter::MakeNCWordItem(const ncword_record& record, int line, std::string_view word,
                                       std::string_view value, CNCBlockItem& item, const double* number)
{
    const std::string_view text = nctext::TrimRight(value);
    item.code = record.id;
    item.kind = CNCBlockItem::Word;
    item.address = record.address;
    item.value = (number ? *number : nctext::ToDecimal(text, m_md.m_cDecimalPoint)) * record.factor;
    item.line = line;
    if (record.id == mdid::W_BLOCK_NUMBER)
        m_sequenceNumber = nctext::ToInteger(text);
    if (record.formatType == 1 && text.find(m_md.m_cDecimalPoint) != std::string_view::npos)
        ReportError(line, simrec::kInvalidFormat, word);
    const double minimum = m_inch ? record.minimumInch : record.minimumMetric;
    const double maximum = m_inch ? record.maximumInch : record.maximumMetric;
    if (item.value < minimum || item.value > maximum)
        ReportError(line, simrec::kOutOfRange, word);
}

bool CFanucInterpreter::SplitLatheToolWord(std::string_view value, std::string_view& toolPart,
                                           std::string_view& offsetPart) const
{
    const ncword_record* tool = m_toolNumberWord;
    const ncword_record* offset = m_toolOffsetWord;
    if (!tool || !offset)
        return false;
    const int toolDigits = m_inch ? tool->digitsBeforeInch : tool->digitsBeforeMetric;
    const int offsetDigits = m_inch ? offset->digitsBeforeInch : offset->digitsBeforeMetric;
    const std::string_view text = nctext::TrimRight(value);
    if (toolDigits < 0 || offsetDigits < 0 || text.empty())
        return false;
    const std::size_t full = static_cast<std::size_t>(toolDigits) + static_cast<std::size_t>(offsetDigits);
    if (text.size() == full) {
        toolPart = text.substr(0, static_cast<std::size_t>(toolDigits));
        offsetPart = text.substr(static_cast<std::size_t>(toolDigits));
        return true;
    }
    // Short words are common on lathes, digits only: leading zeros left out
    // (T101 is tool 1 with offset 01), or the tool number alone, which
    // takes the offset of its own number (T1 is tool 1 with offset 1).
    if (text.size() > full || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    if (text.size() > static_cast<std::size_t>(offsetDigits) && text.size() > static_cast<std::size_t>(toolDigits)) {
        toolPart = text.substr(0, text.size() - static_cast<std::size_t>(offsetDigits));
        offsetPart = text.substr(text.size() - static_cast<std::size_t>(offsetDigits));
        return true;
    }
    toolPart = text;
    offsetPart = text;
    return true;
}

bool CFanucInterpreter::CheckNumber(int line, std::string_view word, std::string_view value)
{
    // A value that is no number ("X", "X#100", "Z--5", "X1.2.3") must never
    // pass as a move to 0.
    if (nctext::IsNumber(value, m_md.m_cDecimalPoint))
        return true;
    ReportError(line, simrec::kInvalidFormat, word);
    return false;
}

void CFanucInterpreter::AppendItem(CNCBlockItem&& item, CNCItemList& items)
{
    if (item.kind == CNCBlockItem::Word) {
        switch (item.code) {
        case mdid::W_SPINDLE_SPEED: m_speedSeen = true; break;
        case mdid::W_FEED_PER_MINUTE:
        case mdid::W_FEED_PER_REVOLUTION:
        case mdid::ZW_THREAD_PITCH: m_feedSeen = true; break;
        case mdid::W_TOOL_NUMBER:
            m_toolProgrammed = true;
            if (m_compensation) {
                m_program.Flag(mdid::G_CUTTER_COMP_CANCEL, item.line, 0);
                m_compensation = false;
            }
            break;
        default: break;
        }
        if (IsIdleItem(item, items))
            return;
    }
    items.push_back(std::move(item));
}

static_assert(mdid::W_DWELL - mdid::W_X < 32, "one bit for each word taken once");

bool CFanucInterpreter::IsIdleItem(const CNCBlockItem& item, const CNCItemList& items)
{
    // Words that give no record and that nothing looks for, and repeats of
    // the words of which only the first is taken: a block of millions of
    // words must not hold them all.
    if (&items != &m_itemLists[static_cast<std::size_t>(m_depth)])
        return false;
    switch (item.code) {
    case mdid::W_PROGRAM_NUMBER: case mdid::W_BLOCK_NUMBER: case mdid::W_RAPID_RATE:
    case mdid::W_SUBPROGRAM_DEFINITION: case mdid::W_SUBPROGRAM_CALL: case mdid::W_SUBPROGRAM_REPETITION:
    case mdid::W_TABLE_ROTATION: case mdid::ZW_CONTOUR_START: case mdid::ZW_CONTOUR_END:
    case mdid::ZW_RETRACT_AT_BOTTOM:
        return true;
    case mdid::W_X: case mdid::W_Y: case mdid::W_Z:
    case mdid::W_ARC_I: case mdid::W_ARC_J: case mdid::W_ARC_K: case mdid::W_ARC_RADIUS:
    case mdid::W_DWELL: {
        uint32_t& held = m_firstWordsHeld[static_cast<std::size_t>(m_depth)];
        const uint32_t slot = 1u << (item.code - mdid::W_X);
        if (held & slot)
            return true;
        held |= slot;
        return false;
    }
    default:
        return false;
    }
}

double CFanucInterpreter::Convert(std::string_view value, double factor) const
{
    return nctext::ToDecimal(value, m_md.m_cDecimalPoint) * factor;
}
