#pragma once
// What one call of the plug-in works with: the working folder, the NC program,
// the progress texts and display, the machine data, the block skip switch and
// the plug-in's own error log. Made afresh for every call; nothing survives it.
#include "machinedata/model/MachineData.h"

#include <string>
#include <vector>

struct TAVOFanucProgress;

class CFanucDllApp {
public:
    CFanucDllApp(const std::string& workingFolder, const std::string& ncProgramPath,
                 const std::vector<std::string>& progressTexts, int blockSkip,
                 const TAVOFanucProgress* progress);

    bool ReadMachineData(const std::string& path) { return m_machineData.ReadFile(path); }

    const std::string& WorkingFolder() const { return m_workingFolder; }
    const std::string& NCProgramPath() const { return m_ncProgramPath; }
    // A file of the working folder.
    std::string WorkingFile(const std::string& name) const;
    const CMachineData& MachineData() const { return m_machineData; }
    CMachineData& MachineData() { return m_machineData; }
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
    void BeginLogSession() const;
    void EndLogSession() const;
    void WriteLog(const char* sourceFile, int line, const std::string& text) const;

private:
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
    CMachineData m_machineData;
};
