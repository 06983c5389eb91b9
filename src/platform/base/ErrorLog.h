#pragma once
// The error log: one line per internal error, appended to
// "RORI80_ErrorLog.txt" in the working folder, and the session lines that the
// main view writes when it is made and destroyed.
#include <string>
#include <vector>

namespace platform {

// Appends ">> file * line * message <<" (file cut after its last separator,
// CR and LF removed from the message) with a CR LF line end; after the
// message "SESSION END" (any case) one empty line follows. A log that cannot
// be opened shows the file error and asks for a working folder; the caller
// goes on either way.
void WriteErrorLog(const std::string& sourceFile, int line, const std::string& message);

// The same entry appended to another log file (a plug-in keeps its own log);
// false when the file cannot be opened. Nothing is shown.
bool AppendLogEntry(const std::string& logPath, const std::string& sourceFile, int line,
                    const std::string& message);
// Several entries appended at once, each as AppendLogEntry appends it: a
// caller that writes a few in a row opens the file once.
struct LogEntry {
    std::string sourceFile;
    int line = 0;
    std::string message;
};
bool AppendLogEntries(const std::string& logPath, const std::vector<LogEntry>& entries);
// Runs that read thousands of files in a row (the fuzz targets): each log
// entry, of any log file, is appended to this text instead of its file,
// exactly as it would be written. nullptr writes the files again.
void SetLogSinkForTesting(std::string* sink);

// Deletes a log file longer than 1000000 bytes and notes that in a new one,
// as an entry of the caller's source place; true when it was deleted.
bool TrimLogFile(const std::string& logPath, const std::string& sourceFile, int line);

// TrimErrorLog, then the session start lines.
void WriteSessionStart();
// The session end lines.
void WriteSessionEnd();
// Deletes a log longer than 1000000 bytes and notes that in a new one.
void TrimErrorLog();

// The log's full path.
std::string GetErrorLogPath();
// The user's log-on name (at most 63 characters), "UNKNOWN" when there is none.
std::string GetLogonName();
// The session lines for a given log-on name ("" gives "UNKNOWN").
void WriteSessionStartFor(const std::string& logonName);
void WriteSessionEndFor(const std::string& logonName);

}  // namespace platform

// Logs a message with the caller's source file and line.
#define WRITE_ERROR_LOG(message) ::platform::WriteErrorLog(__FILE__, __LINE__, (message))
