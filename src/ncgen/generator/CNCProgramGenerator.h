#pragma once
// The NC program generator: walks the machining sequence of a document and
// writes the main program, its subprogram bodies and the subprogram files
// through the document's post-processor. It runs on a worker thread; it
// never touches a widget. What the generation dialog shows reaches it
// through GenerationHost, whose calls must not wait for the user-interface
// thread; questions go to the post-processor's NCGenerationDecisions, never
// under the lock.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "ncgen/generator/GenerationFile.h"
#include "opengl/GlRecords.h"

class CCLRecord;
class CCLRecordList;
class CMachiningBase;
class CMachiningData;
class COperationList;
class CSubprogramToolpath;
class CToolData;
class CWorkSetUp;

namespace ncgen {

class CCycleContourSource;
class CPostProcessor;

// Progress of a generation for the dialog. Called on the worker thread,
// under NCGenerationLock; an implementation only queues what it is given.
class GenerationHost {
public:
    virtual ~GenerationHost() = default;
    virtual void ShowOperationName(const std::string& text) = 0;
    virtual void ShowToolId(const std::string& text) = 0;
    virtual void ShowBlockCount(int blocks) = 0;
    virtual void AddSubprogramFile(const std::string& name) = 0;
};

// Whether the operation's toolpath changes to another tool on its way: its
// first tool change record (type 17) names a tool other than the
// operation's. Such an operation is never written as one canned cycle. The
// tool change records of one tool only change its cutting data.
bool ToolpathChangesTool(const CMachiningData& operation);

// Whether the operation goes out as the machine's canned cycle, with the
// post-processor's current operation type: its "Do not output as cycle"
// word is 0, the machine has the cycle, its toolpath changes no tool, and
// the cycle's blocks carry the operation's dwell at the bottom when it has
// one (else its passes are written, dwell and all). Sets the operation's
// post-processor variables.
bool WrittenAsCannedCycle(CPostProcessor& post, CMachiningData& operation);

// The offset number the tool's T word carries: its length offset number, or
// its tool number while no offset number was given (0 would cancel the
// offset on a lathe control).
int ToolOffsetNumber(const CToolData& tool);

// What the 'Program Number' dialog hands to a generation.
struct ProgramNumbering {
    std::string programNumber = "1234";
    int firstBlock = 10;
    int blockIncrement = 10;
    int firstSubprogram = 1;
    int subprogramIncrement = 1;
    std::string programPath;  // full path of the main program
};

class CNCProgramGenerator {
public:
    enum : int { STOP = -8 };

    CNCProgramGenerator();
    ~CNCProgramGenerator();
    CNCProgramGenerator(const CNCProgramGenerator&) = delete;
    CNCProgramGenerator& operator=(const CNCProgramGenerator&) = delete;

    void Attach(CPostProcessor* post, COperationList* list, CWorkSetUp* setUp, GenerationHost* host);
    void SetHost(GenerationHost* host) { m_pHost = host; }
    GenerationHost* GetHost() const { return m_pHost; }
    void SetNumbering(const ProgramNumbering& numbering) { numbering_ = numbering; }
    const ProgramNumbering& GetNumbering() const { return numbering_; }
    // The working folder of temp.txt, multiLoc.txt and tempCycle.txt.
    void SetWorkingFolder(const std::string& folder) { workingFolder_ = folder; }
    // Where contour cycles take their finishing contour (not owned); null:
    // the turning operations' own.
    void SetCycleContourSource(CCycleContourSource* source) { cycleContours_ = source; }

    // 1 on success, -8 on failure or cancel.
    int Generate();
    int GenerateProgram();
    int BeginProgram();
    int EndProgram();
    void ResetForProgram();

    // Stepped generation, one sequence item per call (scripts).
    void SetStepMode(int mode) { m_nStepMode = mode; }
    int GetStepMode() const { return m_nStepMode; }
    // Whether the next Generate() begins a program: a whole generation, or
    // the first step of a stepped one.
    bool BeginsProgram() const { return m_nStepMode != 1 || m_bFirstStepPending != 0; }
    void ResetStepState();

    // 1 written or nothing to write; 0 when a limit question was answered No.
    int WriteBlock(std::string& text, GenerationFile& file);
    // Copies the bodies of one work file by the subprogram file mode; the
    // subprogram files of a generation are numbered on across both work
    // files and closed by FinishSubprogramFiles.
    void CopySubprogramFile(const std::string& path, GenerationFile& mainFile);
    void FinishSubprogramFiles();

    int OutputSequenceItem(CMachiningBase* item, GenerationFile& file);
    int OutputToolEnd(CToolData* tool, GenerationFile& file);
    int OutputToolpath(GenerationFile& file, int kind);
    int OutputCLRecord(CCLRecord* record, std::string& text, int kind);
    int OutputCannedCycle(CMachiningData* operation, GenerationFile& file, int kind);

    // Set from the user-interface thread; the worker stops at its next
    // block and closes its own files.
    void Cancel();
    bool IsCancelled() const { return cancel_.load() != 0; }
    void ClearCancel();

    // The main file while a generation (or a stepped one) is open.
    GenerationFile& MainFile() { return mainFile_; }
    void SetProgressSuppressed(bool on) { suppressProgress_ = on; }
    // Closes the files a stopped generation left open.
    void CloseFiles();

    int GetLineCount() const { return m_nLineCount; }
    const std::string& GetEndOfBlockText() const { return m_strEndOfBlock; }

    // The one critical section of the generation: progress updates only.
    static std::mutex& Lock();

private:
    // Block formats and expansion.
    int ExpandAndWrite(int templateIndex, GenerationFile& file);
    int ExpandTemplate(const std::string& tpl, std::string& text);
    int ExpandAndWriteText(const std::string& tpl, GenerationFile& file);
    int WriteOrStop(std::string& text, GenerationFile& file);
    // Commits a file; STOP after a message when it could not be put in place.
    int CloseOrStop(GenerationFile& file);
    int AskEmpty(unsigned messageId);

    // Progress (under the lock, unless cancelled).
    void ProgressOperation(const std::string& text);
    void ProgressTool(const std::string& text);
    void ProgressBlocks();
    void ProgressSubprogramFile(const std::string& name);

    // Items.
    int OutputSingleMotion(CMachiningBase* item, GenerationFile& file);
    int OutputOperation(CMachiningData* operation, GenerationFile& file);
    void SetToolVariables(CToolData* tool);
    void ForgetToolCodes(bool operationChange);
    void SetToolChangePosition(CToolData* tool);
    int ApplyToolStop(CToolData* tool, GenerationFile& file);

    // Toolpaths and subprograms.
    int WriteRecord(CCLRecord* record, GenerationFile& file, int kind);
    int WriteRecords(const CCLRecordList& list, GenerationFile& file, int kind);
    int OutputDocumentSubprogramCall(CCLRecord* record, GenerationFile& file, int kind);
    int OutputOperationSubprogramReference(CCLRecord* record, GenerationFile& file, int kind,
                                           int& numbersUsed);
    int OutputOperationSubprogramCall(CCLRecord* record, int& lastId, int& pending, int kind,
                                      GenerationFile& file);
    int OutputLocationSubprogram(GenerationFile& file, int kind, int firstLocation);
    void AdvanceSubprogramNumbers();
    void ComputePositionThrough(const CCLRecordList& list, rxyzcoord_record& p, int& lastMode,
                                bool followCalls);
    CSubprogramToolpath* FindOperationSubprogram(int id) const;
    // Makes the next motion block state its motion code, coordinates and
    // feed in full: at the start of a subprogram body and after a call.
    void ForgetMotionState();

    // The spindle. A cut runs only with the spindle turning for the tool
    // that cuts: a tool change, or a tool end that stops it, leaves it to
    // the next speed record. A toolpath whose speed record comes after its
    // first cut (a pass that leads in at feed before its tool-change record)
    // has that record written before the cut instead, and not again where
    // it stands.
    int StartSpindleBeforeCut(GenerationFile& file, int kind);
    void NoteSpindle(const CCLRecord& record);
    // At the start of a sequence item.
    void ForgetItemSpeeds();

    // Records.
    int OutputCLRecordText(CCLRecord* record, std::string& text, int kind);
    int OutputMotion(CCLRecord* record, std::string& text, int kind);
    int OutputToolChangeRecord(CCLRecord* record, std::string& text);
    // Lets the CSS-off code print again when the block about to be written
    // carries a new S.
    void RestateSpeedModeWithNewSpeed();
    int OutputToolRecord(CCLRecord* record, std::string& text);
    int ExpandWithQuestion(int templateIndex, unsigned question, std::string& text);
    void BeginMotion(CCLRecord* record, rxyzcoord_record& previous, rxyzcoord_record& end);
    bool UseCycleContourFormats() const;

    // Cycles.
    // contourFeed: the feed of the contour blocks (0: the feed in force).
    int OutputCycleContour(CMachiningData* operation, GenerationFile& file, const std::string& first,
                           double contourFeed = 0.0);
    int WriteCycleContour(const std::string& startTpl, const std::string& endTpl,
                          const CCLRecordList& contour, GenerationFile& target);
    void SetContourEndVariables(const CCLRecordList& contour);
    void SetPositionAfterCycle();

    double Value(int id) const;
    int Integer(int id) const;
    std::string Text(int id) const;
    void SetValue(int id, double v);
    void SetInteger(int id, int v);
    void SetText(int id, const std::string& v);
    std::string WorkPath(const char* name) const;
    // The working files are the generation's own: gone when it ends.
    void RemoveWorkFiles();
    bool OpenSubprogramFile(const std::string& head);
    // What ends a copied line: the end-of-block text when it ends a line.
    std::string CopiedLineEnd() const;

    CPostProcessor* m_pPost = nullptr;
    GenerationHost* m_pHost = nullptr;
    COperationList* m_pOperationList = nullptr;
    CWorkSetUp* m_pWorkSetUp = nullptr;
    CToolData* m_pCurrentTool = nullptr;
    CMachiningData* m_pCurrentOperation = nullptr;
    const CCLRecordList* m_pCurrentList = nullptr;
    const CCLRecordList* m_pSecondaryList = nullptr;
    const CCLRecordList* m_pSubprogramList = nullptr;
    std::string m_strEndOfBlock;
    // Buffers of one block at a time, kept for their capacity.
    std::string m_spareOutput, m_spareRecord;
    int m_nLineCount = 0;
    long long m_nCharacterCount = 0;
    GenerationFile mainFile_;
    GenerationFile subprogramFile_;
    GenerationFile locationFile_;
    int m_bSubprogramsWritten = 0;
    int m_bToolChangeSeen = 0;
    int m_nCycleSuppressed = 0;
    int m_bAlternateSpeedPending = 0;
    int m_bFirstTool = 1;
    int m_bBlockLimitAsked = 0;
    int m_bCharacterLimitAsked = 0;
    int m_nToolNumber = 0;
    int m_nPreviousToolNumber = 0;
    double m_dAlternateSpindleSpeed = 0.0;
    double m_dFirstSpindleSpeed = 0.0;
    int m_nPositioningMode = 0;
    int m_bInLocationBody = 0;
    int m_nLocationSubprogramNumber = 0;
    int m_bSpindleTurning = 0;
    // The current item's speed records taken so far, and those of them
    // written ahead of their place.
    std::vector<const CCLRecord*> m_speedsTaken;
    std::vector<const CCLRecord*> m_speedsAhead;
    // No speed record of the item is left to start the spindle.
    int m_bNoSpeedAhead = 0;

    int m_nStepMode = 0;
    int m_bFirstStepPending = 1;
    int m_nStepCounter = 1;
    int m_nStepPosition = -1;
    std::string m_strLastCallBlock;
    int m_bSuppressCallBlock = 0;
    bool suppressProgress_ = false;

    GenerationFile subprogramOut_;
    int m_nSubprogramFileNumber = 0;
    std::size_t m_nSubprogramFileLines = 0;

    ProgramNumbering numbering_;
    std::string workingFolder_;
    CCycleContourSource* cycleContours_ = nullptr;
    std::atomic<int> cancel_{0};
};

}  // namespace ncgen
