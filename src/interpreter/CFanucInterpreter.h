#pragma once
// Runs one interpretation of an NC program against the machine data of the
// call: pass 1 collects tools, offsets and work offsets, pass 2 interprets the
// program block by block; both write NCProgram.sim and Error.sim.
#include "interpreter/CMachineDataIndex.h"
#include "interpreter/CNCBlockItem.h"
#include "interpreter/CNCWordCutter.h"
#include "interpreter/NCText.h"
#include "ncrecords/CRecordWriter.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CFanucDllApp;
class CMachineData;
struct drillcycle_record;
struct multiblockcycle_record;
struct ncword_record;
struct turncycle_record;

class CFanucInterpreter {
public:
    // Subprogram calls and contour replays nested deeper than this are refused.
    static constexpr int kMaxNesting = 16;
    // Blocks one run may interpret at least, whatever the program's length;
    // the budget grows with the program (kBlocksPerLine for each line).
    static constexpr long long kMinBlockBudget = 2000000;
    static constexpr long long kBlocksPerLine = 20;

    explicit CFanucInterpreter(CFanucDllApp& app);

    // Lowers or raises the least block budget (tests of runaway programs).
    void SetMinimumBlockBudget(long long blocks) { m_minimumBudget = blocks; }
    // The same for every interpreter made from now on, the plug-in's exports'
    // own included (searches of runaway programs through the plug-in's
    // interface); kMinBlockBudget until changed.
    static void SetDefaultMinimumBlockBudgetForTesting(long long blocks);

    // One of the TAVOFANUC_ results (TAVOFanuc.h).
    int Run(const std::string& ncProgramPath);
    // Lines of a text file as a text reader returns them; 0 when it cannot be opened.
    static int CountLines(const std::string& path);

private:
    enum class StopReason { None, Aborted, Runaway };
    static constexpr int kBlocks = 7;   // multi-block turning cycles, blocks 1 to 7

    // ---- run (CFanucInterpreter.cpp) ---------------------------------------
    bool CreateRecordFiles(const std::string& programFile, const std::string& errorFile);
    void WriteHeader();
    void RunToolScan();
    void RunInterpretation();
    bool ShouldStop();
    bool CountBlock();
    bool IsEndOfProgram(std::string_view line) const;
    bool HoldsWord(std::string_view line, const std::vector<std::string>& alternatives) const;
    void ReportError(int line, int kind, std::string_view text);
    void ReportRunaway(int line, const std::string& text);
    // Words of another control's language, and the one error that names
    // the program as another control's when most of it is.
    void NoteForeignWord(int line, std::string_view word);
    // A word of this dialect written wrong: a known address with a number or
    // none, or a bare code letter; another control's words are none of these.
    bool IsOwnWord(std::string_view word) const;
    bool ReportOtherDialect();
    // True when the fault is one of a custom macro's words or of a line
    // that holds one: said once at the end, on the first such line.
    bool NoteMacro(int line, std::string_view word);
    void ReportMacros();
    int Result() const;

    // ---- blocks and words (CFanucBlock.cpp) ---------------------------------
    void ProcessBlock(int line, std::string_view text);
    bool HoldsCodeLetter(std::string_view text) const;
    std::string CodeText(std::string_view text) const;
    bool MayHoldTaperCode(std::string_view text) const;
    struct CallWords {
        std::string number;   // the word with the number of the subprogram
        std::string count;    // the word with the count, where it is a word of its own
        bool refused = false;
    };
    void InterpretTokens(int line, std::string_view text, CNCItemList& items);
    bool TakeCallWord(int line, std::string_view address, std::string_view word, CallWords& call);
    bool CallCountsInOwnWord() const;
    void EndOfBlock(int line, CNCItemList& items);
    void InterpretWord(int line, std::string_view word, std::string_view address, std::string_view value,
                       CNCItemList& items);
    bool InterpretGCode(int line, std::string_view word, CNCItemList& items);
    bool InterpretMCode(int line, std::string_view word, CNCItemList& items);
    const ncword_record* LookUpNCWord(std::string_view address, const CNCItemList& items);
    void RunNCWordSteps(const ncword_record& record, int line, std::string_view word, std::string_view value,
                        CNCItemList& items);
    int ClassifyNCWord(int line, std::string_view word, std::string_view value, std::string_view address,
                       CNCItemList& items);
    // `number`, when given, is the value already converted.
    void MakeNCWordItem(const ncword_record& record, int line, std::string_view word, std::string_view value,
                        CNCBlockItem& item, const double* number = nullptr);
    // The parts are views of the value.
    bool SplitLatheToolWord(std::string_view value, std::string_view& toolPart, std::string_view& offsetPart) const;
    bool CheckNumber(int line, std::string_view word, std::string_view value);
    void AppendItem(CNCBlockItem&& item, CNCItemList& items);
    bool IsIdleItem(const CNCBlockItem& item, const CNCItemList& items);
    double Convert(std::string_view value, double factor) const;

    // ---- records and modal state (CFanucRecords.cpp) -------------------------
    void WriteBlockRecords(CNCItemList& items);
    void WriteGCodeRecords(CNCItemList& items);
    void WriteMCodeRecords(CNCItemList& items);
    bool TakePositionWords(CNCItemList& items, int incremental[3], double xyz[3], int& line);
    bool TakeMotionWords(int motion, CNCItemList& items, simrec::Position& position, simrec::Arc& arc,
                         double& dwell, int& dwellLine);
    void WriteWordRecords(CNCItemList& items);
    void WriteMotionRecord(int motion, const simrec::Position& position, const simrec::Arc& arc,
                           double dwell, int dwellLine);
    void WriteTail(CNCItemList& items, int axisIndicator);
    // 0 for an arc the reader can draw, else the error kind that says why not.
    int ArcFault(const simrec::Arc& arc) const;
    void TrackMotion(const int incremental[3], const double xyz[3]);
    bool SettingMovesFrame(const CNCItemList& items) const;
    void TrackRecord(int code);
    static const CNCBlockItem* FindItem(int code, const CNCItemList& items);
    static void RemoveItems(CNCItemList& items, int kind);

    // ---- cycles, subprograms, contour replay (CFanucCycles.cpp) ----------------
    void BlockStart(int line, const std::string& text);
    void DetectTaper(const std::string& text);
    bool InterpretDrillWord(int line, std::string_view word, std::string_view address, std::string_view value,
                            CNCItemList& items);
    bool InterpretCycleCode(int line, std::string_view word, std::string_view address, std::string_view value,
                            CNCItemList& items);
    bool InterpretDrillCode(int line, std::string_view word, CNCItemList& items);
    bool InterpretSingleBlockCode(int line, std::string_view word);
    bool InterpretMultiBlockWord(int block, int line, std::string_view word, std::string_view address,
                                 std::string_view value, CNCItemList& items);
    void StartMultiBlockCycle(int block, int line, std::string_view word, CNCItemList& items);
    void CycleEndOfBlock(int line, CNCItemList& items);
    bool ContourBlocksExist(int line, CNCItemList& items);
    void CloseContourCycle(int line, CNCItemList& items);
    void IndexSequenceNumbers();
    void CallSubprogram(std::string_view word, std::string_view countWord, int line);
    bool SplitCallWord(std::string_view word, int64_t& repeat, int64_t& number) const;
    bool ReadCallCount(std::string_view countWord, int64_t& repeat) const;
    const nctext::LinePlace* FindSubprogram(std::size_t from, int64_t number);
    void IndexSubprograms(std::string_view address);
    // At a subprogram definition line of the main program's flow: moves the
    // reader past the definition (true) when it is one that stands ahead of
    // more program; false, the reader untouched, otherwise.
    bool SkipSubprogramDefinition(nctext::ProgramText::Reader& reader, std::string_view text);
    // The number a definition line gives (O1000 gives 1000).
    static int64_t DefinitionNumber(std::string_view text, std::size_t addressLength);
    // Whether a call anywhere in the program names that subprogram number.
    bool IsCalled(int64_t number);
    // After an end of subprogram in the main program's flow: the control
    // starts the program again, so the blocks after it are never run.
    void EndMainProgramLoop(const nctext::ProgramText::Reader& reader, int line, std::string_view text);
    const nctext::LinePlace* FindContourStart(const std::string& startText);
    bool FindContourEnd(const nctext::LinePlace& start, const std::string& endText);
    // The reader of the blocks at the current nesting depth.
    nctext::ProgramText::Reader& DepthReader();
    bool RunSubprogram(const nctext::LinePlace& definition);
    void ReplayContour(int line, CNCItemList& items);
    bool TurningCycleActive() const;
    bool AnyBlockActive() const;
    const multiblockcycle_record& BlockDefinition(int block) const;
    const ncword_record* FindBlockWord(int block, std::string_view address) const;
    CNCBlockItem CycleWordItem(const ncword_record& slot, int line, std::string_view value) const;

    // ---- pass 1 (CFanucToolScan.cpp) -----------------------------------------------
    void ScanBlockForToolsAndOffsets(int line, std::string_view text, CNCItemList& items);

    CFanucDllApp& m_app;
    const CMachineData& m_md;
    const CMachineDataIndex& m_index;   // made once with the machine data
    CNCWordCutter m_cutter;
    CRecordWriter m_program;
    CRecordWriter m_errors;
    // A single-block cycle record written for a block that left the cycle
    // state (it holds a G) still needs its end record, or the reader takes
    // every later motion for part of the cycle.
    bool m_cycleRecordUnframed = false;
    int m_blockLine = 0;
    nctext::ProgramText m_text;
    // Subprograms and contour replays read their blocks through a reader of
    // their nesting depth, kept from call to call: the blocks of the depth
    // above stay valid while they run.
    std::vector<std::unique_ptr<nctext::ProgramText::Reader>> m_readers;
    // Where the definitions of each subprogram number stand, and the first
    // line of each contour start text: a program that calls or replays in
    // every block must not read the whole file for every call.
    std::unordered_map<int64_t, std::vector<nctext::LinePlace>> m_subprogramLines;
    bool m_subprogramsIndexed = false;
    // The definition lines of the subprograms running now, outermost first:
    // a call of one of them is a recursive call.
    std::vector<std::size_t> m_runningSubprograms;
    // Lines before this index are the main program's flow: a look ahead
    // from an earlier definition line found no definition end before it.
    std::size_t m_mainFlowUntil = 0;
    // The subprogram numbers that the program's calls name, found once.
    std::unordered_set<int64_t> m_calledNumbers;
    bool m_callsIndexed = false;
    // The first line of each contour start text; an index past the last
    // line when there is none.
    std::unordered_map<std::string, nctext::LinePlace> m_contourStarts;
    // The numbers of the sequence words that begin a line, for the test that
    // a contour cycle's P and Q blocks exist.
    std::unordered_map<int64_t, std::size_t> m_sequenceLines;
    bool m_sequencesIndexed = false;
    std::unordered_map<std::string, bool> m_contourEnds;

    // Run state.
    long long m_blocksRead = 0;
    long long m_foreignBlocks = 0;
    int m_lastForeignLine = -1;
    std::vector<std::string> m_foreignWords;
    int m_macroLine = -1;        // first line with a macro variable or expression
    int m_lastMacroLine = -1;    // the latest such line
    std::string m_macroWord;
    int m_errorCount = 0;
    int m_warningCount = 0;
    bool m_clean = true;
    StopReason m_stop = StopReason::None;
    long long m_minimumBudget = kMinBlockBudget;
    long long m_blockBudget = kMinBlockBudget;
    int m_depth = 0;
    std::string m_blockCodes[kBlocks + 1];   // code texts of the multi-block cycles, by block
    // First characters of their alternatives: a word that begins with none
    // of them starts no multi-block cycle.
    bool m_blockCodeFirst[256] = {};
    std::string m_taperCodes[3];   // code texts of the cycles 204, 205, 206
    std::string m_taperAddresses[3];   // addresses of their third word slots
    std::string m_sequenceAddress;     // address of NC word 102 (N)
    const ncword_record* m_feedPerRevolutionWord = nullptr;   // NC word 114
    // The NC words that calls and lathe tool words look up in every block
    // that holds one, looked up once.
    const ncword_record* m_definitionWord = nullptr;   // W_SUBPROGRAM_DEFINITION
    const ncword_record* m_repetitionWord = nullptr;   // W_SUBPROGRAM_REPETITION
    const ncword_record* m_callWord = nullptr;         // W_SUBPROGRAM_CALL
    const ncword_record* m_toolNumberWord = nullptr;   // W_TOOL_NUMBER
    const ncword_record* m_toolOffsetWord = nullptr;   // W_TOOL_OFFSET
    std::vector<CNCItemList> m_itemLists;   // by nesting depth
    // The words 103 to 116 of which the depth's list holds one already, a
    // bit each.
    std::vector<uint32_t> m_firstWordsHeld;
    std::string m_linearCode;      // code text of G code 2, the text of errors 11 and 12
    std::vector<std::string> m_endOfProgram;      // alternatives of M code 53
    std::vector<std::string> m_endOfSubprogram;   // alternatives of M code 63
    std::vector<std::string> m_callCodes;         // alternatives of M code 62
    std::string m_programNumberAddress;           // address of NC word 101 (O)
    // The letters that begin the supported G and M codes ("G", "M"): a bare
    // one of them is a fault of this dialect's program, not another's word.
    std::vector<std::string> m_codeAddresses;
    std::string m_workOffsetCodes[6];             // code texts of G codes 18 to 23
    // The words pass 1 looks for: tool number, diameter and length offsets,
    // and on a lathe the offset part of the T word; with their addresses.
    const ncword_record* m_scanWords[4] = {nullptr, nullptr, nullptr, nullptr};
    std::string m_scanAddresses[4];
    // First characters of those addresses and of the work offset codes:
    // kScanSingle when a text is that one character, kScanLonger when a
    // longer text begins with it.
    enum : unsigned char { kScanSingle = 1, kScanLonger = 2 };
    unsigned char m_scanFirst[256] = {};
    // The first two characters of the longer texts.
    std::bitset<65536> m_scanPairs;

    // Block-level state.
    int64_t m_sequenceNumber = -1;
    bool m_speedSeen = false;
    bool m_feedSeen = false;
    bool m_toolProgrammed = false;
    bool m_firstFeedMoveSeen = false;
    bool m_feedWithoutSpeedReported = false;
    bool m_feedWithoutFeedReported = false;
    bool m_lengthCompPending = false;
    bool m_callPending = false;

    // Modal state.
    int m_modalMotion = 1;
    bool m_inch = false;
    bool m_incremental = false;
    bool m_feedPerRevolution = false;
    bool m_compensation = false;
    bool m_drillPosition = false;
    bool m_toolChangeReturn = false;
    bool m_coordinateSetting = false;
    int m_coordinateSettingLine = 0;
    std::string m_coordinateSettingCode;
    // A block has moved the tool in the program's frame (the start position
    // and reference returns are the machine's, not the program's).
    bool m_moved = false;
    // Dwell acts for its own block only: the modal motion goes on after it.
    bool m_dwellBlock = false;

    // Cycle state.
    bool m_drillActive = false;
    const drillcycle_record* m_drillCycle = nullptr;
    bool m_singleBlock = false;
    const turncycle_record* m_zezaCycle = nullptr;
    bool m_taper = false;
    // The block holds a G code the interpreter could not read: it writes no
    // motion.
    bool m_blockUnreadable = false;
    // The taper test reads the whole block; it is made when a single-block
    // cycle code needs it, or at the block start of a two-block cycle.
    bool m_taperKnown = false;
    // Whether the block may hold a taper cycle's code at all (-1: not yet
    // asked): most blocks hold none, and each word that is no code of its
    // own asks again.
    int m_taperCodeInBlock = -1;
    std::string_view m_blockText;
    int m_taperId = 0;
    bool m_blockActive[kBlocks + 1] = {};
    std::string m_twoBlockCode;
    int m_twoBlock = 0;
    int m_phase = 0;
    int64_t m_P = 0;
    int64_t m_Q = 0;
    // P or Q of a contour cycle was programmed in this block: the blocks they
    // name must exist, or the cycle is closed with an error.
    bool m_contourWordsSet = false;
    bool m_contourEndStored = false;
    bool m_cycleSpeedReported = false;
    bool m_cycleFeedReported = false;

    // Where the record readers will put the tool, so that an arc whose chord
    // its radius cannot span is refused here (X as a diameter, Y, Z).
    double m_position[3] = {0, 0, 0};
    double m_cyclePosition[3] = {0, 0, 0};
    bool m_cycleOpen = false;
};
