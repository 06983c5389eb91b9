#pragma once
// The thread standards database MACHSTD.mdb: thread types (metric or inch,
// external or internal) and, for each type, its rows of pitch, depth,
// threads per inch and number of cuts.
#include <string>
#include <vector>

#include "platform/base/Question.h"
#include "platform/services/Database.h"

// The connection. A missing file is created when the caller's decision says
// so; every failure to open is reported once.
class CStdMachineDatabase {
public:
    CStdMachineDatabase() = default;
    ~CStdMachineDatabase() { Close(); }
    CStdMachineDatabase(const CStdMachineDatabase&) = delete;
    CStdMachineDatabase& operator=(const CStdMachineDatabase&) = delete;

    // MACHSTD.mdb in the program folder, or the data folder when the
    // program folder cannot be written.
    static std::string GetMachStdPath();
    // The open connection, or null. A missing file is created only when
    // create answers Yes to 40698 (naming the path); without create it is not.
    platform::Database* Open(const platform::Decision& create = {});
    void Close() { db_.Close(); }
    platform::Database& database() { return db_; }

private:
    platform::Database db_;
};

struct ThreadType {
    long id = 0;
    std::string name;
    bool external = true;  // stored as bIsInternal = 1
    bool inch = false;
};

struct ThreadRow {
    long id = 0;
    long typeId = 0;
    double depth = 0.0;
    double pitch = 0.0;
    double threadsPerInch = 0.0;
    int cuts = 0;
};

// The thread types (StdMachTbl).
class CStdMachTable {
public:
    explicit CStdMachTable(platform::Database* db) : db_(db) {}
    bool IsOpen() const { return db_ != nullptr && db_->IsOpen(); }

    // 0 when a type has the name without regard to case (or no database).
    int IsTypeNameUnique(const std::string& name);
    int AddStandard(const std::string& name, bool external, bool inch, long& id);
    std::vector<ThreadType> ListStandards(int filterByLocation = 0, bool external = true);
    int GetStandard(long id, ThreadType& type);
    // 0 with message 50191 when the type no longer exists.
    int ModifyStandard(long id, const std::string& name, bool external, bool inch);
    // The type and all its rows in one transaction; 0 with 50191 when the
    // type no longer exists. A type without rows is no error.
    int DeleteStandard(long id);

private:
    platform::Database* db_;
};

// The thread rows (ThreadTbl).
class CThreadMachTable {
public:
    explicit CThreadMachTable(platform::Database* db) : db_(db) {}
    bool IsOpen() const { return db_ != nullptr && db_->IsOpen(); }

    int AddThread(const ThreadRow& row, long& id);
    // The rows of a type, by ascending pitch when sorted, else table order;
    // typeId 0 lists every row.
    std::vector<ThreadRow> ListThreads(long typeId, bool sorted);
    int GetThread(long id, ThreadRow& row);
    int ModifyThread(long id, const ThreadRow& row);
    int DeleteThread(long id);

private:
    platform::Database* db_;
};

// A row's pitch and depth in the document's units: inch rows in a metric
// document are scaled by 25.4, metric rows in an inch document divided.
ThreadRow ThreadRowInDocumentUnits(const ThreadRow& row, bool typeInch, bool documentInch);
