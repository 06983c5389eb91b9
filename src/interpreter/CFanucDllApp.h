#pragma once
// What one call of the plug-in works with: the working folder, the NC program,
// the progress texts and display, the machine data, the block skip switch and
// the plug-in's own error log. Made afresh for every call; nothing survives it
// but the machine data read, which calls share (CFanucMachineData).
#include "interpreter/CMachineDataIndex.h"
#include "machinedata/model/MachineData.h"

#include <memory>
#include <string>
#include <vector>

struct TAVOFanucProgress;

// The machine data of a call with the lookup tables the interpreter makes of
// it, which point into it: never changed once made, so calls share them.
struct CFanucMachineData {
    explicit CFanucMachineData(CMachineData read) : data(std::move(read)), index(data) {}
    CFanucMachineData(const CFanucMachineData&) = delete;
    CFanucMachineData& operator=(const CFanucMachineData&) = delete;

    const CMachineData data;
    const CMachineDataIndex index;
};

class CFanucDllApp {
public:
    CFanucDllApp(const std::string& workingFolder, const std::string& ncProgramPath,
                 const std::vector<std::string>& progressTexts, int blockSkip,
                 const TAVOFanucProgress* progress);

    // Reads the machine data file for this call alone (false when it is
    // refused; the machine data are then left as they were).
    bool ReadMachineData(const std::string& path);
    // The machine data file as read before when it holds the same bytes,
    // else read (and kept for the next call); nullptr when it is refused.
    // Parsing and indexing the machine data cost more than checking a short
    // program, and the main program checks every program against the same
    // file. The bytes are compared rather than the file's size and times: a
    // file rewritten in place within one tick of the file system's clock
    // keeps both.
    static std::shared_ptr<const CFanucMachineData> SharedMachineData(const std::string& path);
    void UseMachineData(std::shared_ptr<const CFanucMachineData> machine);
    // These machine data for this call alone.
    void SetMachineData(const CMachineData& data);

    const std::string& WorkingFolder() const { return m_workingFolder; }
    const std::string& NCProgramPath() const { return m_ncProgramPath; }
    // A file of the working folder.
    std::string WorkingFile(const std::string& name) const;
    // The default Fanuc controller until machine data are read or given.
    const CMachineData& MachineData() const { return Machine().data; }
    const CMachineDataIndex& MachineDataIndex() const { return Machine().index; }
    bool BlockSkipOn() const { return m_blockSkip == 1; }

    // ---- progress display (no-ops without a display) ----------------------
    void SetLineCount(int lines) const;
    void SetLinesChecked(int lines) const;
    // The progress text at `position`, the last text when the list is
    // shorter, "Please wait !!" when it is empty.
    std::string ProgressText(int position) const;
    void ShowStatus(int position) const;
    void ShowCounts(int errors, int warnings) const;
    bool AbortRequested() const;
    // Holds the display for a person to read, when the caller asked for pauses.
    void Pause(int milliseconds) const;

    // ---- error log "TAVO-FANUC_ErrorLog.txt" --------------------------------
    void OpenLog() const;
    // The session's opening and closing entries are written at once each:
    // the log is opened twice for a check, not once for every entry.
    void BeginLogSession() const;
    // The same with the check's first entry of its own after them.
    void BeginLogSession(const char* sourceFile, int line, const std::string& firstEntry) const;
    void EndLogSession() const;
    void WriteLog(const char* sourceFile, int line, const std::string& text) const;

private:
    const CFanucMachineData& Machine() const;
    std::string LogPath() const;
    static std::string UserName();
    static std::string DateEntry();
    static std::string TimeEntry();

    std::string m_workingFolder;
    std::string m_ncProgramPath;
    std::vector<std::string> m_progressTexts;
    int m_blockSkip;
    const TAVOFanucProgress* m_progress;
    // Made once: every entry of a check names it.
    std::string m_logPath;
    std::shared_ptr<const CFanucMachineData> m_machine;
};
