/*
 * Turns messages into log entries and appends them to a file, or to a string in memory while a
 * sink is set. The text is built in full by AppendEntryText and then handed to AppendText, which
 * opens, writes and closes the file under one mutex. WriteErrorLog adds the default path and shows
 * message boxes on failure, while AppendLogEntry and AppendLogEntries just return false. The
 * session functions are fixed sequences of WriteErrorLog calls.
 */
#include "platform/base/ErrorLog.h"

#include "platform/base/FileException.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/base/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace detail_errorlog {

constexpr unsigned kSetTemporaryDirectory = 50283;
constexpr long kMaxLogSize = 1000000;

std::mutex& LogMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to the pointer so that the setter can assign through it. The string is not
// owned and must outlive its use as the sink.
std::string*& LogSink()
{
    static std::string* sink = nullptr;
    return sink;
}

std::string BaseName(const std::string& path)
{
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// An entry has to stay on one line, so breaks are dropped, not replaced by spaces: "a\r\nb"
// becomes "ab".
std::string WithoutLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

// Folds ASCII letters only, so the locale has no influence. The length test (11 characters without
// the closing null) keeps the index inside the array.
bool IsSessionEnd(const std::string& text)
{
    static const char end[] = "SESSION END";
    if (text.size() != sizeof end - 1)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != end[i])
            return false;
    }
    return true;
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// tm_mon counts from 0 and tm_year from 1900, so 2 and 99 are written as 3 and 1999.
std::string DateLine(const std::tm& t)
{
    return "Date (dd/mm/yy)" + std::to_string(t.tm_mday) + " " + std::to_string(t.tm_mon + 1) + " " +
           std::to_string(t.tm_year + 1900) + " ";
}

// Numbers are not padded: 9:05:07 gives "Time (hr/min/sec)9 5 7 ".
std::string TimeLine(const std::tm& t)
{
    return "Time (hr/min/sec)" + std::to_string(t.tm_hour) + " " + std::to_string(t.tm_min) + " " +
           std::to_string(t.tm_sec) + " ";
}

std::string UserOrUnknown(const std::string& name)
{
    return name.empty() ? std::string("UNKNOWN") : name;
}

}  // namespace detail_errorlog

std::string GetErrorLogPath()
{
    return (std::filesystem::path(GetTempDirectory()) / "RORI80_ErrorLog.txt").string();
}

void SetLogSinkForTesting(std::string* sink)
{
    std::lock_guard<std::mutex> lock(detail_errorlog::LogMutex());
    detail_errorlog::LogSink() = sink;
}

namespace detail_errorlog {

void AppendEntryText(std::string& text, const std::string& sourceFile, int line, const std::string& message)
{
    const std::string plain = WithoutLineBreaks(message);
    text += ">> " + BaseName(sourceFile) + " * " + std::to_string(line) + " * " + plain + " <<\r\n";
    // Tested after the line breaks are gone, so "Session End\n" gets the empty line too.
    if (IsSessionEnd(plain))
        text += "\r\n";
}

bool AppendText(const std::string& logPath, const std::string& text)
{
    // Held until the file is closed, so entries written by several threads of the program do not
    // mix.
    std::lock_guard<std::mutex> lock(LogMutex());
    if (std::string* sink = LogSink()) {
        sink->append(text);
        return true;
    }
    std::FILE* file = std::fopen(logPath.c_str(), "ab");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose is called first so that the file is closed even after a short write. Its result
    // counts because buffered data may fail only when it is flushed.
    return std::fclose(file) == 0 && written;
}

}  // namespace detail_errorlog

bool AppendLogEntry(const std::string& logPath, const std::string& sourceFile, int line,
                    const std::string& message)
{
    std::string text;
    detail_errorlog::AppendEntryText(text, sourceFile, line, message);
    return detail_errorlog::AppendText(logPath, text);
}

bool AppendLogEntries(const std::string& logPath, const std::vector<LogEntry>& entries)
{
    std::string text;
    for (const LogEntry& entry : entries)
        detail_errorlog::AppendEntryText(text, entry.sourceFile, entry.line, entry.message);
    return detail_errorlog::AppendText(logPath, text);
}

bool TrimLogFile(const std::string& logPath, const std::string& sourceFile, int line)
{
    // Its size is all that is asked: a plug-in checks it for every program,
    // and opening the file for it cost more than the question.
    struct stat info {};
    // A missing file, a folder or a device is left alone. The limit itself still passes: 1000000
    // bytes stay, 1000001 do not.
    if (::stat(logPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= detail_errorlog::kMaxLogSize)
        return false;
    std::remove(logPath.c_str());
    // Has to follow the removal, or the note would be deleted with the old log.
    AppendLogEntry(logPath, sourceFile, line, "Deleting file - Size greater than 1MB.");
    return true;
}

void WriteErrorLog(const std::string& sourceFile, int line, const std::string& message)
{
    const std::string path = detail_errorlog::LogSink() != nullptr ? std::string() : GetErrorLogPath();
    if (AppendLogEntry(path, sourceFile, line, message))
        return;
    // Saved before the message code runs, since its library calls may overwrite errno.
    const int openError = errno;
    ShowFileException(FileException::FromErrno(openError, path));
    DoMessageBox(LoadString(detail_errorlog::kSetTemporaryDirectory), MB_OK);
}

void TrimErrorLog() { TrimLogFile(GetErrorLogPath(), __FILE__, __LINE__); }

std::string GetLogonName()
{
    std::string name;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // The strings in entry point into buffer, so the name is copied before the function returns. A
    // result of 0 with found still null means that the user has no entry; USER is tried next.
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        name = found->pw_name;
    if (name.empty()) {
        if (const char* user = std::getenv("USER"))
            name = user;
    }
    if (name.size() > 63)
        name.resize(63);
    return detail_errorlog::UserOrUnknown(name);
}

void WriteSessionStartFor(const std::string& logonName)
{
    // Trimming comes first, or it could delete the start lines just written. The clock is then
    // read once, so the date and time lines agree.
    TrimErrorLog();
    const std::tm now = detail_errorlog::LocalNow();
    WriteErrorLog(__FILE__, __LINE__, "SESSION START");
    WriteErrorLog(__FILE__, __LINE__, detail_errorlog::DateLine(now));
    WriteErrorLog(__FILE__, __LINE__, detail_errorlog::TimeLine(now));
    WriteErrorLog(__FILE__, __LINE__, detail_errorlog::UserOrUnknown(logonName) + " logged in");
    // The version the splash window and the About box name.
    WriteErrorLog(__FILE__, __LINE__, "Lorvo-Duze 8.1");
}

void WriteSessionEndFor(const std::string& logonName)
{
    const std::tm now = detail_errorlog::LocalNow();
    WriteErrorLog(__FILE__, __LINE__, detail_errorlog::UserOrUnknown(logonName) + " logging out");
    WriteErrorLog(__FILE__, __LINE__, detail_errorlog::DateLine(now));
    WriteErrorLog(__FILE__, __LINE__, detail_errorlog::TimeLine(now));
    // Comes last because this text makes AppendEntryText add the empty line that sets sessions
    // apart.
    WriteErrorLog(__FILE__, __LINE__, "SESSION END");
}

void WriteSessionStart()
{
    WriteSessionStartFor(GetLogonName());
}

void WriteSessionEnd()
{
    WriteSessionEndFor(GetLogonName());
}

}  // namespace platform
