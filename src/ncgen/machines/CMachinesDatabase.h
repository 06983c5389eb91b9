#pragma once
// The connection to MACHINES.mdb and the accessors of its two tables. Each
// accessor opens its own connection for the time of one operation.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/Database.h"

namespace ncgen {

class CMachinesDatabase {
public:
    // Asked when the file is missing: true creates it.
    using CreateQuestion = std::function<bool(const std::string& path)>;

    // 1 when open. A missing file is created only when ask says so.
    int OpenMachinesDatabase(const CreateQuestion& ask = CreateQuestion());
    void CloseMachinesDatabase() { db_.Close(); }
    bool IsOpen() const { return db_.IsOpen(); }
    static std::string GetMachinesDatabasePath();
    platform::Database& Db() { return db_; }

private:
    platform::Database db_;
};

struct MachineRow {
    std::string name;
    std::string fileName;
    std::string outputFolder;
    long long id = 0;
};

// [Selected Machines]. Names compare without regard to case; the first row
// in table order wins. Failures that the user sees come back as 0 with
// LastMessage() set (40428 "Machine not found").
class CSelectedMachineTable {
public:
    explicit CSelectedMachineTable(const CMachinesDatabase::CreateQuestion& ask = {});
    bool IsOpen() const { return database_.IsOpen(); }
    std::vector<MachineRow> GetMachines();
    int AddMachine(const std::string& name, const std::string& fileName, const std::string& outputFolder,
                   long long& id);
    int FindMachine(const std::string& name, std::string& outputFolder, std::string& fileName);
    int ModifyMachine(const std::string& name, const MachineRow& values);
    int DeleteMachine(const std::string& name);
    int DeleteMachineById(long long id);
    int MachineExists(const std::string& name);
    int GetMachineCount();
    unsigned LastMessage() const { return message_; }

private:
    bool FindRow(const std::string& name, MachineRow& row);
    CMachinesDatabase database_;
    unsigned message_ = 0;
};

// [Configured machines], the catalogue of installable post-processors.
class CConfiguredMachineTable {
public:
    struct Entry {
        long long id = 0;
        std::string name;
        std::string fileName;
        std::string description;
    };
    explicit CConfiguredMachineTable(const CMachinesDatabase::CreateQuestion& ask = {});
    bool IsOpen() const { return database_.IsOpen(); }
    std::vector<Entry> GetMachines();
    int GetMachine(long long id, Entry& entry);

private:
    CMachinesDatabase database_;
};

// A file name stored in the database names a file of the program folder:
// a bare name, without folders or "..".
bool IsBareFileName(const std::string& name);

}  // namespace ncgen
