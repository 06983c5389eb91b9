#pragma once
// The time study database TIMESTUDY.mdb in the working folder, table
// "Operation": created when missing (no password of its own), rewritten as
// a whole in one transaction, read back by the report module.
#include "documents/TimeStudyRecord.h"
#include "platform/services/Database.h"

#include <string>
#include <vector>

class CTimeStudyDatabase {
public:
    static constexpr const char* kFileName = "TIMESTUDY.mdb";
    static constexpr const char* kTable = "Operation";
    // The sizes of the rows' tools, one row per tool number and
    // identification (the table Operation has no column for them).
    static constexpr const char* kSizeTable = "ToolSize";

    static std::string PathIn(const std::string& folder);

    // Opens the database of the folder, creating it first when missing.
    // 1 opened; 0 not, with the store's text in LastError().
    int Open(const std::string& folder, const std::string& password);
    // Opens an existing database for reading only (the report module).
    int OpenForReading(const std::string& folder, const std::string& password);
    bool IsOpen() const { return db_.IsOpen(); }
    void Close() { db_.Close(); }

    // Replaces every row by the given rows: all of them or, on any failure,
    // none (the table keeps its old rows). 1 written, 0 rolled back.
    int ReplaceAll(const std::vector<TimeStudyRecord>& rows);
    // The rows in the order they were written, each with the sizes of its
    // tool.
    int ReadAll(std::vector<TimeStudyRecord>& rows);

    const std::string& LastError() const { return lastError_; }

    // A spindle speed text as stored: cut before its first "." when there is
    // something before it ("1250.0000" -> "1250", ".5" and "CSS" unchanged).
    static std::string StoredSpeedText(const std::string& text);

private:
    int WriteRecord(const TimeStudyRecord& row);
    int WriteToolSizes(const std::vector<TimeStudyRecord>& rows);
    int ReadToolSizes(std::vector<TimeStudyRecord>& rows);

    platform::Database db_;
    std::string lastError_;
};
