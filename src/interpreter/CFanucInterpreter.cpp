/*
 * Checks one NC program and writes what it finds to two record files, one for the simulated
 * program and one for the errors. The constructor turns the machine data into codes, word pointers
 * and first-character tables, so the data must be in the app before an interpreter is made. Run
 * then goes through the text twice: the tool scan fills the tool section, and the interpretation
 * processes the blocks in order. Both passes stop once m_stop is set, by an abort or by a runaway
 * program. Faults pass through ReportError, which counts them and notes macro and foreign words;
 * these are summed up in one entry after the passes, before Result() turns the counts into the
 * return code.
 */
#include "interpreter/CFanucInterpreter.h"

#include "interpreter/CFanucDllApp.h"
#include "interpreter/NCText.h"
#include "interpreter/TAVOFanuc.h"
#include "machinedata/model/MachineData.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace detail_interpreter {
constexpr const char* kProgramFile = "NCProgram.sim";
constexpr const char* kErrorFile = "Error.sim";
// Positions in the caller's list of progress texts, as ShowStatus takes them.
constexpr int kStatusStart = 0;
constexpr int kStatusToolScan = 1;
constexpr int kStatusSyntax = 6;
// A program is taken for another control's when at least this many of its
// blocks, and at least one in this many, hold words the dialect does not know.
constexpr long long kForeignBlocksAtLeast = 5;
constexpr long long kForeignShareDivisor = 3;
constexpr std::size_t kForeignWordsShown = 6;

// A word of the G address with a value: "G06", "G 6", "G-1".
bool IsGCodeWord(std::string_view word)
{
    // A "G" alone has no value and is not taken for a G code here, nor is a G followed by another
    // letter.
    if (word.size() < 2 || word[0] != 'G')
        return false;
    const char next = word[1];
    return (next >= '0' && next <= '9') || next == '.' || next == '-' || next == '+' || next == ' ';
}

// Atomic, since a test may set it while interpreters are being made on other threads.
std::atomic<long long>& DefaultMinimumBudget()
{
    static std::atomic<long long> blocks{CFanucInterpreter::kMinBlockBudget};
    return blocks;
}
}  // namespace detail_interpreter

void CFanucInterpreter::SetDefaultMinimumBlockBudgetForTesting(long long blocks)
{
    // Reaches only interpreters made afterwards: the constructor copies the value.
    detail_interpreter::DefaultMinimumBudget().store(blocks);
}

CFanucInterpreter::CFanucInterpreter(CFanucDllApp& app)
    : m_app(app),
      m_md(app.MachineData()),
      m_index(app.MachineDataIndex()),
      m_cutter(app.MachineData().m_cCommentStart, app.MachineData().m_cCommentEnd)
{
    m_minimumBudget = detail_interpreter::DefaultMinimumBudget().load();
    // Counts on the three taper ids following one another without a gap, as the six work
    // coordinate ids must in the next loop.
    for (int i = 0; i < 3; ++i) {
        m_taperCodes[i] = m_md.GetZezaCycleCode(mdid::Z_TAPER + i);
        m_taperAddresses[i] = m_md.GetZezaCycleThirdAddress(mdid::Z_TAPER + i);
    }
    for (int i = 0; i < 6; ++i)
        if (const gmcode_record* g = m_md.FindGCodeById(mdid::G_WORK_COORDINATES_1 + i))
            m_workOffsetCodes[i] = g->Code();
    if (const gmcode_record* linear = m_md.FindGCodeById(mdid::G_LINEAR))
        m_linearCode = linear->Code();
    if (const gmcode_record* end = m_md.FindMCodeById(mdid::M_END_OF_PROGRAM))
        m_endOfProgram = CMachineDataIndex::Alternatives(end->Code());
    if (const gmcode_record* end = m_md.FindMCodeById(mdid::M_END_SUBPROGRAM))
        m_endOfSubprogram = CMachineDataIndex::Alternatives(end->Code());
    if (const gmcode_record* call = m_md.FindMCodeById(mdid::M_CALL_SUBPROGRAM))
        m_callCodes = CMachineDataIndex::Alternatives(call->Code());
    if (const ncword_record* number = m_md.FindNCWordById(mdid::W_PROGRAM_NUMBER))
        m_programNumberAddress = number->Address();
    // Collects the leading letters of the supported G and M codes, each once: "G01" and "G02"
    // together add one "G". IsOwnWord needs them to accept a code letter that stands without a
    // value.
    for (const std::vector<gmcode_record>* list : {&m_md.m_GCodeList, &m_md.m_MCodeList})
        for (const gmcode_record& code : *list) {
            if (!code.supported)
                continue;
            for (const std::string& alt : CMachineDataIndex::Alternatives(code.Code())) {
                std::size_t letters = 0;
                while (letters < alt.size() && nctext::IsLetter(alt[letters]))
                    ++letters;
                const std::string address = alt.substr(0, letters);
                if (!address.empty() &&
                    std::find(m_codeAddresses.begin(), m_codeAddresses.end(), address) == m_codeAddresses.end())
                    m_codeAddresses.push_back(address);
            }
        }
    // Every word that is no G, M or NC word is compared with them.
    for (int block = 1; block <= kBlocks; ++block) {
        m_blockCodes[block] = BlockDefinition(block).Code();
        // The first character of each ';'-separated alternative.
        const std::string& code = m_blockCodes[block];
        // Steps from one alternative to the next: "AB;C" marks 'A' at 0 and 'C' at 3. An empty
        // alternative marks nothing.
        for (std::size_t start = 0; start < code.size(); start = code.find(';', start) + 1) {
            // The cast keeps a character above 127 from becoming a negative index.
            if (code[start] != ';')
                m_blockCodeFirst[static_cast<unsigned char>(code[start])] = true;
            // Without this the loop would never end: npos + 1 is 0, which starts the code over
            // again.
            if (code.find(';', start) == std::string::npos)
                break;
        }
    }
    m_definitionWord = m_md.FindNCWordById(mdid::W_SUBPROGRAM_DEFINITION);
    m_repetitionWord = m_md.FindNCWordById(mdid::W_SUBPROGRAM_REPETITION);
    m_callWord = m_md.FindNCWordById(mdid::W_SUBPROGRAM_CALL);
    m_toolNumberWord = m_md.FindNCWordById(mdid::W_TOOL_NUMBER);
    m_toolOffsetWord = m_md.FindNCWordById(mdid::W_TOOL_OFFSET);
    // One more than kMaxNesting, so that the deepest level itself is a valid index.
    m_itemLists.resize(kMaxNesting + 1);
    m_firstWordsHeld.resize(kMaxNesting + 1);
    m_feedPerRevolutionWord = m_md.FindNCWordById(mdid::W_FEED_PER_REVOLUTION);
    if (const ncword_record* sequence = m_md.FindNCWordById(mdid::W_BLOCK_NUMBER))
        m_sequenceAddress = sequence->Address();
    // The tool offset must stay last: the loop stops ahead of it for a machine that is no lathe,
    // and its word and address then stay unset.
    const int scanIds[4] = {mdid::W_TOOL_NUMBER, mdid::W_DIAMETER_OFFSET, mdid::W_LENGTH_OFFSET,
                            mdid::W_TOOL_OFFSET};
    for (int i = 0; i < 4; ++i) {
        if (i == 3 && !m_md.IsLathe())
            break;
        m_scanWords[i] = m_md.FindNCWordById(scanIds[i]);
        if (m_scanWords[i])
            m_scanAddresses[i] = m_scanWords[i]->Address();
    }
    // Notes how each text searched for begins, so that a character or a pair not marked rules out
    // all of them at once. Texts of one character and longer ones get separate flags, as a single
    // character has no pair to look up. "G5" sets the pair 71 * 256 + 53 = 18229.
    auto first = [this](const std::string& text) {
        if (!text.empty())
            m_scanFirst[static_cast<unsigned char>(text[0])] |= text.size() == 1 ? kScanSingle : kScanLonger;
        if (text.size() > 1)
            m_scanPairs.set(static_cast<unsigned char>(text[0]) * 256u + static_cast<unsigned char>(text[1]));
    };
    for (const std::string& text : m_scanAddresses)
        first(text);
    // A work offset code that the machine data lack is empty and marks nothing.
    for (const std::string& text : m_workOffsetCodes)
        first(text);
}

int CFanucInterpreter::CountLines(const std::string& path)
{
    nctext::ProgramText text;
    // A file that cannot be read counts as 0 lines, with no error told to the caller.
    if (!text.Read(path))
        return 0;
    return static_cast<int>(text.LineCount());
}

int CFanucInterpreter::Run(const std::string& ncProgramPath)
{
    namespace d = detail_interpreter;
    // Stale record files of an earlier run must never pass for this run's.
    const std::string programFile = m_app.WorkingFile(d::kProgramFile);
    const std::string errorFile = m_app.WorkingFile(d::kErrorFile);
    std::remove(programFile.c_str());
    std::remove(errorFile.c_str());

    // Read as it is needed, in memory of its own size whatever the
    // program's: there is no limit to its length.
    const bool opened = m_text.Read(ncProgramPath);
    m_app.SetLineCount(static_cast<int>(m_text.LineCount()));
    m_app.SetLinesChecked(0);
    m_app.ShowStatus(d::kStatusStart);
    m_app.Pause(1000);
    if (!opened) {
        m_app.WriteLog(__FILE__, __LINE__,
                       m_text.WasTooLarge() ? "NC program " + ncProgramPath +
                                                  " has more lines than a record can number"
                                            : "Unable to open NC program " + ncProgramPath);
        // The old record files are already gone, so the caller finds none of an earlier run beside
        // this result.
        return TAVOFANUC_FILE_FAILED;
    }
    if (!CreateRecordFiles(programFile, errorFile)) {
        m_app.WriteLog(__FILE__, __LINE__, "Unable to create the record files");
        return TAVOFANUC_FILE_FAILED;
    }
    // A long program gets a budget that grows with its lines, and a short one at least the
    // minimum, since calls and repetitions can run many more blocks than the text has lines. The
    // product is worked out in long long, where a large line count does not overflow.
    m_blockBudget = std::max(m_minimumBudget, kBlocksPerLine * static_cast<long long>(m_text.LineCount()));
    WriteHeader();
    RunToolScan();
    // After an abort in the scan the second pass is left out, but the files are still closed with
    // their end codes and committed.
    if (m_stop == StopReason::None)
        RunInterpretation();
    // Another control's program has its variables too; a program of this
    // one that uses macros is told so where they start.
    if (!ReportOtherDialect())
        ReportMacros();
    // Shown only after the two reports above, which may each add an error to the count.
    m_app.ShowCounts(m_errorCount, m_warningCount);
    m_app.Pause(2000);
    m_program.LeaveOut(false);
    m_program.Code(simrec::kEndOfFile);
    m_errors.Code(simrec::kEndOfFile);
    // A failed commit takes the place of the check's own result, even for a program without a
    // fault.
    if (!CommitRecordFiles(m_program, m_errors)) {
        m_app.WriteLog(__FILE__, __LINE__, "Unable to write the record files");
        return TAVOFANUC_FILE_FAILED;
    }
    return Result();
}

bool CFanucInterpreter::CreateRecordFiles(const std::string& programFile, const std::string& errorFile)
{
    if (!m_program.Create(programFile))
        return false;
    // The files exist both or not at all: when the second cannot be created, the first is given up
    // as well.
    if (!m_errors.Create(errorFile)) {
        m_program.Discard();
        return false;
    }
    m_program.Code(simrec::kStartOfFile);
    m_errors.Code(simrec::kStartOfFile);
    return true;
}

void CFanucInterpreter::WriteHeader()
{
    simrec::Position start;
    start.xyz[0] = m_md.m_dToolChangeX;
    start.xyz[1] = m_md.m_dToolChangeY;
    start.xyz[2] = m_md.m_dToolChangeZ;
    // The tool change point is both the recorded start and the position from which the
    // interpretation begins.
    for (int i = 0; i < 3; ++i)
        m_position[i] = start.xyz[i];
    m_program.Position(simrec::kStartPosition, start);
    m_program.Value(simrec::kRapidRateMetric, 0, m_md.m_dRapidRateMetric);
    m_program.Value(simrec::kRapidRateInch, 0, m_md.m_dRapidRateInch);
    m_program.Count(simrec::kNumberOfTools, m_md.m_nNumberOfTools);
    m_program.Count(simrec::kDiameterOffsets, m_md.m_nDiameterOffsets);
    m_program.Count(simrec::kLengthOffsets, m_md.m_nLengthOffsets);
    // Opens the section that RunToolScan fills and closes, so nothing else may be written between
    // the two calls.
    m_program.Code(simrec::kToolSectionStart);
}

void CFanucInterpreter::RunToolScan()
{
    m_app.ShowStatus(detail_interpreter::kStatusToolScan);
    CNCItemList items;
    nctext::ProgramText::Reader reader(m_text);
    std::string_view text;
    // Place().index counts from 0, lines from 1.
    while (!ShouldStop() && reader.Next(text))
        ScanBlockForToolsAndOffsets(static_cast<int>(reader.Place().index + 1), nctext::TrimBlockEnd(text), items);
    // Written after a stopped scan too, so that the tool section is always complete and closed.
    WriteBlockRecords(items);
    m_program.Code(simrec::kToolSectionEnd);
}

void CFanucInterpreter::RunInterpretation()
{
    m_toolProgrammed = false;
    m_app.ShowStatus(detail_interpreter::kStatusSyntax);
    // The counts start anew, so Result() sees what this pass and the reports after it find, and
    // nothing counted earlier.
    m_errorCount = 0;
    m_warningCount = 0;
    m_clean = true;
    nctext::ProgramText::Reader reader(m_text);
    std::string_view raw;
    while (!ShouldStop() && reader.Next(raw)) {
        const int line = static_cast<int>(reader.Place().index + 1);
        m_app.SetLinesChecked(line);
        // The cut is reported, but the part of the line that was read is still interpreted.
        if (reader.LastLineCut())
            ReportError(line, simrec::kInvalidFormat,
                        "Line cut at " + std::to_string(nctext::ProgramText::Reader::kMaxLineBytes) + " characters");
        const std::string_view text = nctext::TrimBlockEnd(raw);
        if (text.empty())
            continue;
        // The tape's end: what follows it is no part of the program. The
        // one ahead of the first block is its start.
        if (text == "%" && m_blocksRead > 0)
            break;
        // Tested ahead of the program's end: with '/' as the skip character, a "/M30" does not end
        // the program while the switch is on.
        if (m_app.BlockSkipOn() && text[0] == m_md.m_cBlockSkip)
            continue;
        // Tested ahead of the lines to skip, so an end code among those still ends the program.
        if (IsEndOfProgram(text)) {
            // Compensation still on is cancelled in the records before the end block, so that it
            // does not stay open past the program's end.
            if (m_compensation) {
                m_program.Flag(mdid::G_CUTTER_COMP_CANCEL, line, 0);
                m_compensation = false;
            }
            ProcessBlock(line, text);
            break;
        }
        if (line <= m_md.m_nLinesToSkip)
            continue;
        if (SkipSubprogramDefinition(reader, text))
            continue;
        ProcessBlock(line, text);
        // The block itself is processed first, since it may hold other words. EndMainProgramLoop
        // then deals with the repeat, and the break keeps this loop from reading on.
        if (HoldsWord(text, m_endOfSubprogram)) {
            EndMainProgramLoop(reader, line, text);
            break;
        }
    }
}

bool CFanucInterpreter::ShouldStop()
{
    // Once a stop is set it stays, and the caller's abort callback is not asked again.
    if (m_stop != StopReason::None)
        return true;
    if (m_app.AbortRequested()) {
        m_stop = StopReason::Aborted;
        m_clean = false;
    }
    return m_stop != StopReason::None;
}

bool CFanucInterpreter::CountBlock()
{
    // A budget of 3 gives true three times and false from the fourth block on.
    return --m_blockBudget >= 0;
}

bool CFanucInterpreter::IsEndOfProgram(std::string_view line) const
{
    return HoldsWord(line, m_endOfProgram);
}

bool CFanucInterpreter::HoldsWord(std::string_view line, const std::vector<std::string>& alternatives) const
{
    // A plain search for the text comes first, because cutting a line into words costs more and
    // few lines hold such a code. It may find too much: "M30" is also found in "M300".
    bool mayHold = false;
    for (const std::string& alt : alternatives)
        if (!alt.empty() && line.find(alt) != std::string_view::npos)
            mayHold = true;
    if (!mayHold)
        return false;
    bool holds = false;
    m_cutter.Each(line, [&](const CNCWordCutter::TokenView& t) {
        if (holds || t.kind != CNCWordCutter::Word || t.address.empty())
            return;
        // Compares address and value with the alternative piece by piece, without building a
        // string. The word must match in full: "M300" has 4 characters and fails against the 3 of
        // "M30".
        for (const std::string& alt : alternatives)
            if (alt.size() == t.address.size() + t.value.size() && alt.compare(0, t.address.size(), t.address) == 0 &&
                alt.compare(t.address.size(), std::string::npos, t.value) == 0)
                holds = true;
    });
    return holds;
}

void CFanucInterpreter::ReportError(int line, int kind, std::string_view text)
{
    // Only these kinds can come from a macro or from another control's dialect. A macro word is
    // dropped here and told once by ReportMacros; a foreign word is noted and still reported by
    // itself.
    if (kind == simrec::kInvalidCode || kind == simrec::kNotSupported || kind == simrec::kInvalidFormat) {
        if (NoteMacro(line, text))
            return;
        NoteForeignWord(line, text);
    }
    // Must come after the notes above and before the counting below: "G06" arrives as an invalid
    // code, which is a warning, and leaves as an unknown G code, which is an error. An invalid
    // word of another address stays a warning.
    if (kind == simrec::kInvalidCode && detail_interpreter::IsGCodeWord(text)) {
        // The control stops at a G code it does not know: the block must
        // not move at the modal motion of the blocks before it.
        kind = simrec::kUnknownGCode;
        m_blockUnreadable = true;
    }
    m_errors.Error(line, kind, text);
    if (kind == simrec::kInvalidCode || kind == simrec::kMainProgramRepeats ||
        kind == simrec::kCoordinateSettingNotSimulated)
        ++m_warningCount;
    else
        ++m_errorCount;
    m_clean = false;
}

bool CFanucInterpreter::NoteMacro(int line, std::string_view word)
{
    // Variables (#501) and expressions ([#501*2]) are custom macro B: the
    // words of such a line are no single faults of their own, and the
    // program is not one of another control for them.
    if (word.find_first_of("#[]") == std::string_view::npos)
        return line == m_lastMacroLine;
    // Negative until the first macro is met; only that first line and word are kept for the
    // report.
    if (m_macroLine < 0) {
        m_macroLine = line;
        m_macroWord.assign(word.substr(0, simrec::kErrorTextField - 1));
    }
    m_lastMacroLine = line;
    return true;
}

void CFanucInterpreter::ReportMacros()
{
    if (m_macroLine < 0)
        return;
    // One error for the whole program, however many of its lines use macros.
    m_errors.Error(m_macroLine, simrec::kMacroNotSupported, m_macroWord);
    ++m_errorCount;
    m_clean = false;
}

bool CFanucInterpreter::IsOwnWord(std::string_view word) const
{
    std::size_t letters = 0;
    while (letters < word.size() && nctext::IsLetter(word[letters]))
        ++letters;
    const std::string_view address = word.substr(0, letters);
    const std::string_view value = nctext::TrimRight(word.substr(letters));
    if (address.empty())
        return false;
    // The whole word must be a supported code: where the machine data lack G777, it goes on to the
    // tests below and fails them, since it has a value.
    if (m_index.SupportedGCode(word) || m_index.SupportedMCode(word))
        return true;
    // An empty value passes as a number, so an address of the NC word list is accepted alone as
    // well.
    const bool number = value.empty() || nctext::IsNumber(value, m_md.m_cDecimalPoint);
    if (number && m_index.NCWord(address))
        return true;
    // A code letter alone; with a value it is an unknown code, which is
    // what another control's program is full of.
    return value.empty() &&
           std::find(m_codeAddresses.begin(), m_codeAddresses.end(), address) != m_codeAddresses.end();
}

void CFanucInterpreter::NoteForeignWord(int line, std::string_view word)
{
    if (IsOwnWord(word))
        return;
    // Counts blocks, not words: three foreign words on one line add 1.
    if (line != m_lastForeignLine) {
        m_lastForeignLine = line;
        ++m_foreignBlocks;
    }
    // The first few words, each once, name the dialect to the user.
    if (m_foreignWords.size() >= detail_interpreter::kForeignWordsShown)
        return;
    const std::string text(nctext::TrimRight(word));
    if (!text.empty() && std::find(m_foreignWords.begin(), m_foreignWords.end(), text) == m_foreignWords.end())
        m_foreignWords.push_back(text);
}

// Judges by both limits at once: 5 foreign blocks among 15 read are enough, as 5 * 3 reaches 15,
// but among 16 they are not. A stopped run is not judged, as only a part of the program was read.
bool CFanucInterpreter::ReportOtherDialect()
{
    namespace d = detail_interpreter;
    // A program of this dialect has a stray word here and there; one of
    // another control stumbles in block after block.
    if (m_stop != StopReason::None || m_foreignBlocks < d::kForeignBlocksAtLeast ||
        m_foreignBlocks * d::kForeignShareDivisor < m_blocksRead)
        return false;
    std::string words;
    for (const std::string& w : m_foreignWords) {
        // Stops at the first word that would not fit the record's text field, so no word is cut in
        // the middle. The 2 stands for the ", " between words and is counted for the first one as
        // well.
        if (words.size() + w.size() + 2 > simrec::kErrorTextField - 1)
            break;
        words += (words.empty() ? "" : ", ") + w;
    }
    // Lines count from 1, so 0 ties the entry to no line but to the program as a whole.
    m_errors.Error(0, simrec::kOtherDialect, words);
    ++m_errorCount;
    m_clean = false;
    return true;
}

void CFanucInterpreter::ReportRunaway(int line, const std::string& text)
{
    // Only the first call writes the error; later ones, as the nested calls unwind, find the stop
    // already set.
    if (m_stop == StopReason::None)
        ReportError(line, simrec::kRunawayProgram, text);
    m_stop = StopReason::Runaway;
}

// The order is a ranking: an abort hides errors, and errors hide warnings. A runaway program comes
// out as errors, because ReportRunaway counted one.
int CFanucInterpreter::Result() const
{
    if (m_stop == StopReason::Aborted)
        return TAVOFANUC_ABORTED;
    if (m_errorCount > 0)
        return TAVOFANUC_ERRORS;
    // m_clean also catches a fault that was noted without raising either count.
    if (m_warningCount > 0 || !m_clean)
        return TAVOFANUC_WARNINGS;
    return TAVOFANUC_OK;
}
