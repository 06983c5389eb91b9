#include "interpreter/CFanucDllApp.h"

#include "interpreter/TAVOFanuc.h"
#include "platform/base/ErrorLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

namespace detail_dllapp {
constexpr const char* kLogName = "TAVO-FANUC_ErrorLog.txt";

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}
}  // namespace detail_dllapp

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

std::string CFanucDllApp::WorkingFile(const std::string& name) const
{
    return (std::filesystem::path(m_workingFolder) / name).string();
}

void CFanucDllApp::SetLineCount(int lines) const
{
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
    if (position < 0 || static_cast<std::size_t>(position) >= m_progressTexts.size())
        return m_progressTexts.back();
    return m_progressTexts[static_cast<std::size_t>(position)];
}

void CFanucDllApp::ShowStatus(int position) const
{
    if (m_progress && m_progress->setStatus)
        m_progress->setStatus(m_progress->context, ProgressText(position).c_str());
}

void CFanucDllApp::ShowCounts(int errors, int warnings) const
{
    if (!(m_progress && m_progress->setStatus))
        return;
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
    OpenLog();
    WriteLog(__FILE__, __LINE__, "SESSION START");
    WriteLog(__FILE__, __LINE__, DateEntry());
    WriteLog(__FILE__, __LINE__, TimeEntry());
    WriteLog(__FILE__, __LINE__, UserName() + " logged in");
}

void CFanucDllApp::EndLogSession() const
{
    WriteLog(__FILE__, __LINE__, UserName() + " logging out");
    WriteLog(__FILE__, __LINE__, DateEntry());
    WriteLog(__FILE__, __LINE__, TimeEntry());
    WriteLog(__FILE__, __LINE__, "SESSION END");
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
    return "Date (dd/mm/yy)" + std::to_string(tm.tm_mday) + " " + std::to_string(tm.tm_mon + 1) + " " +
           std::to_string(tm.tm_year + 1900) + " ";
}

std::string CFanucDllApp::TimeEntry()
{
    const std::tm tm = detail_dllapp::LocalNow();
    return "Time (hr/min/sec)" + std::to_string(tm.tm_hour) + " " + std::to_string(tm.tm_min) + " " +
           std::to_string(tm.tm_sec) + " ";
}
