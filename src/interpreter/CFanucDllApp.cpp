/*
 * Gives one check its surroundings: file names in the working folder, machine data, the caller's
 * progress display and the error log. The machine data come either from ReadMachineData or
 * SetMachineData, which build a set for this object alone, or from SharedMachineData, whose result
 * UseMachineData installs; until then Machine() falls back on a default controller. The sets kept
 * between calls sit in one list for the process, guarded by a mutex. Replacing m_machine may
 * destroy the old set, so a reference got from MachineData() must not be used after that.
 */
#include "interpreter/CFanucDllApp.h"

#include "interpreter/TAVOFanuc.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ErrorLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

namespace detail_dllapp {
constexpr const char* kLogName = "TAVO-FANUC_ErrorLog.txt";

// localtime_r fills the caller's own struct, so checks on several threads share no buffer.
std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

// The machine data files read by earlier calls; a few, since a program is
// checked against one machine's file and a user switches between few.
constexpr std::size_t kFilesKept = 8;

struct KeptFile {
    std::string path;
    std::vector<unsigned char> bytes;
    std::shared_ptr<const CFanucMachineData> machine;
};

// The mutex guards the list alone; the machines in it are const and are read without it.
struct KeptFiles {
    std::mutex mutex;
    std::vector<KeptFile> files;   // the most recently used last
};

KeptFiles& Kept()
{
    static KeptFiles kept;
    return kept;
}

const CFanucMachineData& DefaultMachine()
{
    // Built on first use and kept for the process. The braces matter: with round brackets the line
    // would declare a function.
    static const CFanucMachineData machine{CMachineData()};
    return machine;
}

}  // namespace detail_dllapp

// m_logPath is made by WorkingFile, which reads m_workingFolder, so the folder must stay declared
// ahead of it in the class. The progress table is kept as a pointer and must outlive this object.
CFanucDllApp::CFanucDllApp(const std::string& workingFolder, const std::string& ncProgramPath,
                           const std::vector<std::string>& progressTexts, int blockSkip,
                           const TAVOFanucProgress* progress)
    : m_workingFolder(workingFolder),
      m_ncProgramPath(ncProgramPath),
      m_progressTexts(progressTexts),
      m_blockSkip(blockSkip),
      m_progress(progress),
      m_logPath(WorkingFile(detail_dllapp::kLogName))
{
}

bool CFanucDllApp::ReadMachineData(const std::string& path)
{
    // Starts from a copy of the present data, where SharedMachineData starts from the default
    // controller. The copy is installed only when the file was read, which leaves the old data
    // untouched on failure.
    CMachineData read(MachineData());
    if (!read.ReadFile(path))
        return false;
    SetMachineData(read);
    return true;
}

std::shared_ptr<const CFanucMachineData> CFanucDllApp::SharedMachineData(const std::string& path)
{
    using namespace detail_dllapp;
    std::vector<unsigned char> bytes;
    // The file is read ahead of the lock, so a slow disk holds up no other call.
    const bool loaded = !platform::ReadWholeFile(path, bytes, CMachineData::kMaxFileSize).Failed();
    KeptFiles& kept = Kept();
    // Held through the parsing below: a second call for the same new file waits and then finds it
    // kept.
    std::lock_guard<std::mutex> lock(kept.mutex);
    auto it = kept.files.begin();
    while (it != kept.files.end() && it->path != path)
        ++it;
    if (it != kept.files.end()) {
        if (loaded && it->bytes == bytes) {
            // Moves the hit to the end and keeps the order of the rest: a hit on A in A, B, C
            // leaves B, C, A.
            std::rotate(it, it + 1, kept.files.end());
            return kept.files.back().machine;
        }
        // The file has changed or can no longer be read. Calls that still hold the old machine
        // keep it alive through their shared_ptr.
        kept.files.erase(it);
    }
    // Read as a call without the cache reads it: over the default controller.
    CMachineData read;
    if (!loaded || !read.ReadFromBytes(bytes))
        return nullptr;
    auto machine = std::make_shared<const CFanucMachineData>(std::move(read));
    // The front is the least recently used, so a ninth path pushes it out. Paths are compared as
    // text: two spellings of one file take two places.
    if (kept.files.size() >= kFilesKept)
        kept.files.erase(kept.files.begin());
    kept.files.push_back(KeptFile{path, std::move(bytes), machine});
    return machine;
}

void CFanucDllApp::UseMachineData(std::shared_ptr<const CFanucMachineData> machine)
{
    m_machine = std::move(machine);
}

void CFanucDllApp::SetMachineData(const CMachineData& data)
{
    m_machine = std::make_shared<const CFanucMachineData>(data);
}

const CFanucMachineData& CFanucDllApp::Machine() const
{
    return m_machine ? *m_machine : detail_dllapp::DefaultMachine();
}

std::string CFanucDllApp::WorkingFile(const std::string& name) const
{
    // Joined as a path joins them, without taking the folder apart into its
    // parts for every record file of every check.
    if (m_workingFolder.empty() || (!name.empty() && name.front() == '/'))
        return name;
    // "/work" and "/work/" both give "/work/Error.sim" for "Error.sim".
    return m_workingFolder.back() == '/' ? m_workingFolder + name : m_workingFolder + '/' + name;
}

void CFanucDllApp::SetLineCount(int lines) const
{
    // The table and each callback in it may be null, so both are tested; the context goes back to
    // the caller as it came.
    if (m_progress && m_progress->setLineCount)
        m_progress->setLineCount(m_progress->context, lines);
}

void CFanucDllApp::SetLinesChecked(int lines) const
{
    if (m_progress && m_progress->setLinesChecked)
        m_progress->setLinesChecked(m_progress->context, lines);
}

std::string CFanucDllApp::ProgressText(int position) const
{
    if (m_progressTexts.empty())
        return "Please wait !!";
    // A negative position also gets the last text; it is tested first because the cast would turn
    // it into a huge number.
    if (position < 0 || static_cast<std::size_t>(position) >= m_progressTexts.size())
        return m_progressTexts.back();
    return m_progressTexts[static_cast<std::size_t>(position)];
}

void CFanucDllApp::ShowStatus(int position) const
{
    // The text is a temporary that ends with this statement, so the callback must copy it if it
    // wants to keep it.
    if (m_progress && m_progress->setStatus)
        m_progress->setStatus(m_progress->context, ProgressText(position).c_str());
}

void CFanucDllApp::ShowCounts(int errors, int warnings) const
{
    if (!(m_progress && m_progress->setStatus))
        return;
    // Room enough: two 32-bit numbers of 11 characters each and the fixed text come to 46. Counts
    // of 2 and 1 give " 2 error(s) , 1 warning(s)".
    char text[96];
    std::snprintf(text, sizeof text, " %i %s , %i %s", errors, "error(s)", warnings, "warning(s)");
    m_progress->setStatus(m_progress->context, text);
}

bool CFanucDllApp::AbortRequested() const
{
    return m_progress && m_progress->abortRequested && m_progress->abortRequested(m_progress->context) != 0;
}

void CFanucDllApp::Pause(int milliseconds) const
{
    if (m_progress && m_progress->pauses)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string CFanucDllApp::LogPath() const
{
    return m_logPath;
}

void CFanucDllApp::OpenLog() const { platform::TrimLogFile(LogPath(), __FILE__, __LINE__); }

void CFanucDllApp::BeginLogSession() const
{
    BeginLogSession(nullptr, 0, std::string());
}

void CFanucDllApp::BeginLogSession(const char* sourceFile, int line, const std::string& firstEntry) const
{
    OpenLog();
    std::vector<platform::LogEntry> entries{
        {__FILE__, __LINE__, "SESSION START"},
        {__FILE__, __LINE__, DateEntry()},
        {__FILE__, __LINE__, TimeEntry()},
        {__FILE__, __LINE__, UserName() + " logged in"},
    };
    // A null source file means that the check has no entry of its own to add.
    if (sourceFile)
        entries.push_back({sourceFile, line, firstEntry});
    // A log that cannot be opened loses the entries; the interpretation goes on.
    platform::AppendLogEntries(LogPath(), entries);
}

void CFanucDllApp::EndLogSession() const
{
    platform::AppendLogEntries(LogPath(), {
                                              {__FILE__, __LINE__, UserName() + " logging out"},
                                              {__FILE__, __LINE__, DateEntry()},
                                              {__FILE__, __LINE__, TimeEntry()},
                                              {__FILE__, __LINE__, "SESSION END"},
                                          });
}

void CFanucDllApp::WriteLog(const char* sourceFile, int line, const std::string& text) const
{
    // A log that cannot be opened loses the entry; the interpretation goes on.
    platform::AppendLogEntry(LogPath(), sourceFile ? sourceFile : "", line, text);
}

std::string CFanucDllApp::UserName()
{
    // Looked up once: the user a process runs for does not change, and the
    // look-up reads the user data base.
    static const std::string name = platform::GetLogonName();
    return name;
}

std::string CFanucDllApp::DateEntry()
{
    const std::tm tm = detail_dllapp::LocalNow();
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 are written as 3 and 2024, without
    // leading zeros.
    return "Date (dd/mm/yy)" + std::to_string(tm.tm_mday) + " " + std::to_string(tm.tm_mon + 1) + " " +
           std::to_string(tm.tm_year + 1900) + " ";
}

std::string CFanucDllApp::TimeEntry()
{
    const std::tm tm = detail_dllapp::LocalNow();
    return "Time (hr/min/sec)" + std::to_string(tm.tm_hour) + " " + std::to_string(tm.tm_min) + " " +
           std::to_string(tm.tm_sec) + " ";
}
