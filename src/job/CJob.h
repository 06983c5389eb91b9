#pragma once
// The job without its windows: the drawing, the operation list with its
// tools, the work set-up, the defaults, the NC program's tool assignments,
// the machine and its post-processor. It reads and writes the job file and
// loads what the chosen machine brings (post-processor, tool change
// position); it never shows a window and never asks: every outcome is a
// result the caller reports. The program's document holds one job and adds
// the windows; a run without windows (the NC program pipeline) uses a job
// alone.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationSequenceSteps.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/engine/PostProcessor.h"
#include "job/JobToolpaths.h"
#include "job/NCAssignLists.h"
#include "platform/base/FileException.h"
#include "platform/base/Object.h"

namespace ncgen {
struct DocumentMachine;
}

// The tool library editor's last selection (kept for it between its uses).
struct CToolLibrarySelection {
    std::string strLibrary;
    std::string strToolType;
    int nValues[4] = {0, 0, 0, 0};
    std::string strTool;
};

// How reading or writing a job file ended.
struct JobFileResult {
    enum Status : int {
        OK = 0,
        FILE_ERROR,         // the file could not be opened, read or written: error says why
        NOT_A_JOB,          // the bytes are no job of this program
        DAMAGED,            // a job that ends before its last field
        OTHER_APPLICATION,  // a job of another application (otherApplication names it)
        TOOLPATHS_MISSING,  // read; one or more operations could not be generated again
    };
    Status status = OK;
    platform::FileException error;
    std::string otherApplication;
    // The job is the file's (OK or TOOLPATHS_MISSING).
    bool Read() const { return status == OK || status == TOOLPATHS_MISSING; }
};

// How reading the tool list file beside an NC program ended. In every case
// but READ the assignments are the default ones.
struct ToolListResult {
    enum Status : int {
        READ = 0,
        NO_FILE,     // there was none (an empty one is made now) or an empty one: the next save fills it
        FILE_ERROR,  // it could not be opened, or the missing one made: error says why
        DAMAGED,     // it was moved aside to backup; backup is "" when it could not be moved
    };
    Status status = READ;
    platform::FileException error;
    std::string backup;
};

// How reading the defaults file ended: read, or the built-in defaults in
// use. A file that could not be read is kept: copied to backup when that
// could be made, else never written over (protected).
struct DefaultsFileResult {
    bool read = true;
    bool opened = true;      // false: it could not be opened at all
    std::string backup;      // "" when no copy could be made
};

// What loading the settings of the profile met: the defaults file read
// (when there was one) or the built-in defaults written as a new one.
struct JobSettingsResult {
    bool defaultsFileFound = false;
    DefaultsFileResult defaults;  // when found
    bool newDefaultsWritten = true;  // when not found
};

class CJob : public platform::Object, public COperationSequenceSteps {
public:
    // Application kinds of job files.
    enum : int { KIND_MILL = 11, KIND_TURN = 12, KIND_TURNMILL = 13, KIND_KELVAD = 14 };
    enum : int { JOB_LAYOUT = 5 };

    CJob();
    ~CJob() override;
    CJob(const CJob&) = delete;
    CJob& operator=(const CJob&) = delete;

    static int GetMachineKind() { return KIND_TURN; }

    // ---- the job file ----------------------------------------------------------------
    // Both directions. A file of another application kind fails the archive
    // (badClass) and sets m_bKindMismatch when the kind is one of the family.
    void Serialize(platform::Archive& ar) override;
    // Reads the whole file into fresh objects: the job is not touched. OK
    // when a load of the file will read.
    JobFileResult ProbeJobFile(const std::string& path);
    // Replaces the job's drawing, operations and set-up with the file's and
    // generates every operation's toolpath again. The caller probes first:
    // a file that fails here leaves the job emptied.
    JobFileResult LoadJobFile(const std::string& path);
    // ProbeJobFile then LoadJobFile: the job changes only when the file reads.
    JobFileResult ReadJobFile(const std::string& path);
    // Writes the job (through a temporary file); OK clears the change marks
    // of the drawing and the operations.
    JobFileResult WriteJobFile(const std::string& path);
    // Empties the drawing, operations and program tool numbers.
    void ClearJobContents();

    // ---- the machine ---------------------------------------------------------------------
    // Takes the machine a machine choice gave: name, file, output folder;
    // what was built for the old machine is marked for building again.
    void SetMachine(const ncgen::DocumentMachine& machine);
    // No machine chosen.
    void ClearMachine();
    // The machine's post-processor file (program folder + machine file name).
    std::string GetPostProcessorPath() const;
    // The machine's post-processor file read into the post-processor: 1 when
    // read; 0 when the machine's file is no post-processor file (a machine
    // data file serves the interpreter only) or cannot be read. Without
    // showMessages a missing file is 0 without a word; otherwise the
    // post-processor's reader says why through the message service.
    int LoadPostProcessor(int showMessages);
    enum ToolChangeResult : int {
        TOOL_CHANGE_READ = 0,
        TOOL_CHANGE_NO_READER,        // the interpreter plug-in is not there
        TOOL_CHANGE_NO_MACHINE_FILE,  // 40431: the machine names no file, or it is missing
        TOOL_CHANGE_NO_FUNCTION,      // 45953: the plug-in cannot read tool change positions
    };
    // The machine data's tool change position of the set-up's default
    // turret, read through the interpreter plug-in of the program folder.
    ToolChangeResult ReadToolChangePosition();

    // ---- the NC program's tool list file ----------------------------------------------------
    // The tool list file beside a program: its name with ".ttl".
    static std::string ToolListPathFor(const std::string& programPath);
    // The default tool and diameter offset assignments, numbered 1 to 128.
    void ResetAssignments();
    // The same, with the length offsets numbered too and no work offsets.
    void ResetAllAssignments();
    // Replaces the assignments with the file's; a damaged file is moved
    // aside, never deleted. A file read sets the blank kind and, for a
    // blank, its values in the work set-up; a standard blank's contour is
    // made again from them.
    ToolListResult ReadToolList(const std::string& path);
    // The assignments, the program's own tools and the blank section (the
    // blank kind and, for a blank, the work set-up's values).
    platform::FileException WriteToolList(const std::string& path);
    // The same bytes into a storing archive.
    void StoreToolList(platform::Archive& ar);
    // The assignments without layout number and blank section, as the
    // working folder's "zeza.ttl" keeps them; a file that does not read
    // leaves the default assignments (false).
    bool ReadDefaultToolList(const std::string& path);
    platform::FileException WriteDefaultToolList(const std::string& path);
    // The NC tool number assigned to a program's own tool (500 and up); -1
    // when none is.
    int GetNCToolNumber(int jobToolNumber);
    // Renumbers the assigned program tools from 1 and drops the rest.
    void CompactToolAssignments();
    // Tools numbered 500 and above stand for the program's own tools.
    void SerializeAssignedTools(platform::Archive& ar);

    // ---- the operations' toolpaths ----------------------------------------------------------
    // The operations in front of item `id` (0 or APPEND: all) whose state
    // asks for it, and those behind one of them, generated again, each on the
    // stock the one before it leaves.
    RegenerationResult RegenerateUpTo(int id, GenerationMessages* messages = nullptr);
    // The operation of item `id` and every operation behind it generated again.
    RegenerationResult RegenerateFrom(int id, GenerationMessages* messages = nullptr);
    // The stock in front of item `id` (APPEND: behind the last operation):
    // the machined shape of the operation before it, else the user's blank;
    // null when the drawing has no blank.
    const CContour* StockBefore(int id);
    // The drawing's blank shows the stock in front of item `id` (see
    // ShowStock); true when what it shows changed.
    bool ShowStockBefore(int id);
    // The single motions from item `id` on (0: all) start again from the
    // positions the items before them leave.
    void ValidateToolMotionsFrom(int id);

    // ---- the operation sequence ----------------------------------------------------------------
    // What changed in the sequence, told to the listeners once the
    // operations it concerns have their toolpaths again.
    struct SequenceChange {
        enum Kind : int { INSERTED, DELETED, MOVED, TOOL_CHANGED, UNDONE, REDONE };
        Kind kind;
        int id;  // the item; 0 for UNDONE and REDONE
    };
    using SequenceListener = std::function<void(const SequenceChange&)>;
    // Returns the key that removes it.
    int AddSequenceListener(SequenceListener listener);
    void RemoveSequenceListener(int key);
    // Each step can be undone, here or by the drawing's Undo and Redo, whose
    // history it joins (Edit/Undo takes the job's steps and the drawing's in
    // the order they were made). The operations whose stock it changes are
    // generated again (messages: none, the message service) and the single
    // motions follow. InsertOperation returns the new item's id (0 for no
    // item; an operation handed over with its toolpath made for its place
    // is not generated again itself); the others false when the item (or
    // the tool) is not the job's.
    int InsertOperation(std::unique_ptr<CMachiningBase> item, int beforeId,
                        GenerationMessages* messages = nullptr) override;
    bool DeleteOperation(int id, GenerationMessages* messages = nullptr);
    bool MoveOperation(int id, int beforeId, GenerationMessages* messages = nullptr);
    // Which operations take the new tool: the one named, or with it the run
    // of operations behind it that used its old tool (the operation tree in
    // tool order).
    enum class ToolChangeReach { OPERATION, RUN_OF_OLD_TOOL };
    // The tool is one of the job's (a new one is added to its tools first).
    bool ChangeOperationTool(int id, int toolNumber, ToolChangeReach reach = ToolChangeReach::OPERATION,
                             GenerationMessages* messages = nullptr);
    // False also when the sequence was changed by other means since the
    // last step: undoing it would lose that change.
    bool CanUndoSequenceChange();
    bool UndoSequenceChange(GenerationMessages* messages = nullptr);

    // ---- the blank --------------------------------------------------------------------------
    // The blank the NC program's tool list file keeps.
    enum : int { BLANK_NONE = 0, BLANK_STANDARD = 1 };  // any other: a blank of another kind
    // The standard blank's contour (a bar of the work set-up's diameter and
    // length, its face at the set-up's face Z) made again on the Blank
    // layer, and the reserved copy the drawing shows taking its members.
    void RebuildStandardBlank();

    // ---- settings and defaults ---------------------------------------------------------------
    // The machine, the folders and the defaults file named in the profile;
    // the defaults file is read, or made from the built-in defaults.
    JobSettingsResult LoadSettings();
    void SaveSettings();
    // Reads a defaults file into the defaults; what could not be read is
    // kept (see DefaultsFileResult) and the built-in defaults are used.
    DefaultsFileResult ReadDefaultsFile(const std::string& path);
    // Writes the defaults to the working folder's defaults file: 0 when that
    // fails or the file is one that could not be read.
    int WriteDefaultsFile();
    // The defaults file as a document is saved or closed: 0 when it could
    // not be written.
    int WriteDefaultsOnClose();
    // The working folder's defaults file ("Tavo.dft" unless another is named).
    std::string DefaultsPath() const;

    // ---- the job's parts ---------------------------------------------------------------------
    CEntityList& Drawing() { return m_EntityList; }
    const CEntityList& Drawing() const { return m_EntityList; }
    COperationList& Operations() { return m_OperationList; }
    const COperationList& Operations() const { return m_OperationList; }
    CWorkSetUp& WorkSetUp() { return m_WorkSetUp; }
    const CWorkSetUp& WorkSetUp() const { return m_WorkSetUp; }
    CTavDefaultsList& Defaults() { return m_DefaultsList; }
    const CTavDefaultsList& Defaults() const { return m_DefaultsList; }
    CTAVGeometryDefaults& GeometryDefaults() { return m_GeometryDefaults; }
    ncgen::CPostProcessor& PostProcessor() { return m_PostProcessor; }
    const ncgen::CPostProcessor& PostProcessor() const { return m_PostProcessor; }
    // The NC program's tool, offset and work offset assignments.
    CConfigureToolList& ToolAssignments() { return m_ConfigureToolList; }
    const CConfigureToolList& ToolAssignments() const { return m_ConfigureToolList; }
    CConfigureOffsetList& DiameterOffsets() { return m_DiameterOffsetList; }
    CConfigureOffsetList& LengthOffsets() { return m_LengthOffsetList; }
    CConfigureWorkOffsetList& WorkOffsets() { return m_WorkOffsetList; }
    // The tool numbers the NC program's own tools carry.
    std::vector<unsigned>& ProgramToolNumbers() { return m_ProgramToolNumbers; }
    const std::vector<unsigned>& ProgramToolNumbers() const { return m_ProgramToolNumbers; }
    CToolLibrarySelection& ToolLibrarySelection() { return m_ToolLibrarySelection; }

    bool MachineSelected() const { return m_bMachineSelected != 0; }
    void SetMachineSelected(bool selected) { m_bMachineSelected = selected ? 1 : 0; }
    const std::string& MachineName() const { return m_strMachine; }
    void SetMachineName(const std::string& name) { m_strMachine = name; }
    // The machine's post-processor (or machine data) file name.
    const std::string& MachineFile() const { return m_strPostprocessor; }
    void SetMachineFile(const std::string& file) { m_strPostprocessor = file; }
    const std::string& OutputDirectory() const { return m_strOutputDirectory; }
    void SetOutputDirectory(const std::string& folder) { m_strOutputDirectory = folder; }
    const std::string& DatabasePassword() const { return m_strDatabasePassword; }
    void SetDatabasePassword(const std::string& password) { m_strDatabasePassword = password; }
    // The last file read was a job of another application of the family.
    int KindMismatch() const { return m_bKindMismatch; }
    // The defaults file named in the profile ("" for the working folder's).
    std::string& DefaultsFileName() { return m_strDefaultsFile; }
    // The NC program the job's program mode last read or wrote.
    const std::string& NCProgramPath() const { return m_strNCProgramPath; }
    void SetNCProgramPath(const std::string& path) { m_strNCProgramPath = path; }
    // The file name and folder last given for this job's NC program: the
    // next NCprogram proposes them again. Empty for a job that was never
    // generated since it was opened or made.
    struct LastProgram {
        std::string name, folder;
    };
    const LastProgram& LastProgramChoice() const { return m_lastProgram; }
    void SetLastProgramChoice(const LastProgram& choice) { m_lastProgram = choice; }
    int ArcFormat() const { return m_nArcFormat; }
    // 2 in diameter programming, else 1: what a programmed X is worth.
    double XFactor() const { return m_dXFactor; }
    void SetXFactor(double factor) { m_dXFactor = factor; }
    // The X factor follows the work set-up's program mode.
    void TakeProgramMode() { m_dXFactor = m_WorkSetUp.m_nProgramMode == 1 ? 2.0 : 1.0; }
    int BlankKind() const { return m_nBlankKind; }
    void SetBlankKind(int kind) { m_nBlankKind = kind; }

private:
    // ---- members (in the document's order) ---------------------------------------------------
    CEntityList m_EntityList;
    COperationList m_OperationList;
    CTavDefaultsList m_DefaultsList;
    CTAVGeometryDefaults m_GeometryDefaults;
    CConfigureToolList m_ConfigureToolList;
    CConfigureOffsetList m_DiameterOffsetList;
    CConfigureOffsetList m_LengthOffsetList;
    CConfigureWorkOffsetList m_WorkOffsetList;
    std::string m_strDatabasePassword;
    std::string m_strMachine;
    std::string m_strPostprocessor;
    std::string m_strOutputDirectory;
    int m_bMachineSelected = 0;
    // The machine's post data, functions and work coordinate codes.
    ncgen::CPostProcessor m_PostProcessor;
    CToolLibrarySelection m_ToolLibrarySelection;
    double m_dXFactor = 1.0;
    std::string m_strDefaultsFile;
    std::string m_strNCProgramPath;
    LastProgram m_lastProgram;
    std::vector<unsigned> m_ProgramToolNumbers;
    int m_nArcFormat = 1;
    int m_bVersion71File = 0;
    std::string m_strVersion71Path;
    int m_bKindMismatch = 0;
    int m_nMachineKind = KIND_TURN;
    CWorkSetUp m_WorkSetUp;
    // The blank kind (BLANK_NONE, BLANK_STANDARD or another); not part of
    // the job file.
    int m_nBlankKind = BLANK_NONE;

    // 1 when the kind read is this program's; otherwise 0, and a kind of the
    // family sets m_bKindMismatch and its name.
    int CheckJobKind(unsigned kindRead);
    std::string m_strOtherApplication;
    void BeginSequenceChange();
    RegenerationResult EndSequenceChange(const SequenceChange& change, std::size_t firstChanged,
                                         GenerationMessages* messages);
    // The sequence before each step and after it.
    struct SequenceUndo {
        std::vector<unsigned char> before;
        std::vector<unsigned char> after;
    };
    // A step as the drawing's history replays it: the sequence before and
    // after it, and the sequence as its last replay (or the step) left it,
    // which must still stand for it to be replayed.
    struct SequenceHistoryStep {
        SequenceUndo step;
        std::vector<unsigned char> left;
    };
    bool ReplaySequenceStep(SequenceHistoryStep& step, bool undo);
    std::vector<SequenceUndo> m_sequenceUndo;
    std::vector<std::pair<int, SequenceListener>> m_sequenceListeners;
    int m_nNextListenerKey = 1;
    // A defaults file that could not be read and could not be set aside:
    // it is never written over.
    std::string m_strProtectedDefaults;
};

// The classes a job file can hold, registered once (the drawing's entities
// and contours, operations, single motions, tools, set-up, defaults and the
// NC program's assignments). The program registers its own on top.
void RegisterJobClasses();
