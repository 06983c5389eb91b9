/*
 * Opens the machines database, creating it on consent, and reads and edits its two tables through
 * SQL. Both table classes open their connection in the constructor, which reports no failure, so
 * their operations test IsOpen, directly or through GetMachines, and answer with an empty list or
 * 0. Lookups by name read the whole table and compare in memory; changes then address the row by
 * its id.
 */
#include "ncgen/machines/CMachinesDatabase.h"

#include <filesystem>

#include "ncgen/engine/FanucLathePost.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/ToolDbLocation.h"

namespace ncgen {

namespace detail_CMachinesDatabase {

// Reads the columns by position, so a query passed through here must deliver them in the order of
// kSelectAll: name, file, folder, id.
MachineRow RowOf(const std::vector<platform::DbValue>& r) {
    MachineRow row;
    row.name = r[0].AsText();
    row.fileName = r[1].AsText();
    row.outputFolder = r[2].AsText();
    row.id = r[3].AsInt();
    return row;
}

// The post-processors shipped in the installation source folder: a new
// machines database lists them in its catalogue, as the installation did.
void AddShippedCatalogue(platform::Database& db) {
    db.Execute("INSERT INTO \"Configured machines\" (strMachineName, strGPTFilename, strDescription) VALUES (?, ?, ?)",
               {std::string(kFanucLathePostName), std::string(kFanucLathePostFile),
                std::string("Fanuc lathe controls in G code system A: X as a diameter, T0101 tools and offsets, "
                            "G96/G97 with the G50 speed clamp, G98/G99 feeds, R arcs, G76 threading, G83/G74/G84/G85 "
                            "hole cycles, M98/M99 subprograms. The programs pass the syntax check with "
                            "FanucLathe.tfg.")});
}

// The order by rowid is what makes "first match" in FindRow mean the first row in table order.
const char* const kSelectAll =
    "SELECT strMachineName, strGPTFilename, strOutputFolder, nMachineId FROM \"Selected Machines\" ORDER BY rowid";

}  // namespace detail_CMachinesDatabase

using namespace detail_CMachinesDatabase;

std::string CMachinesDatabase::GetMachinesDatabasePath() { return tooldb::ToolDbLocation::DatabasePath("MACHINES.mdb"); }

// Returns 0 when the file is missing and ask is empty or declines, and when creating it fails; the
// message here belongs to a failed open alone.
int CMachinesDatabase::OpenMachinesDatabase(const CreateQuestion& ask) {
    const std::string path = GetMachinesDatabasePath();
    // With an error code exists does not throw; a path that cannot be examined counts as missing.
    std::error_code ec;
    bool created = false;
    if (!std::filesystem::exists(path, ec)) {
        if (!ask || !ask(path)) return 0;
        if (!CDatabaseCreator().CreateMachinesDatabase(path)) return 0;
        created = true;
    }
    if (db_.Open(path, tooldb::ToolDbLocation::Password()) != platform::DB_OK) {
        platform::ShowMessageId(40750, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    // Needs the open connection, and runs for a new file only, so an existing catalogue is not
    // given the entry a second time.
    if (created) AddShippedCatalogue(db_);
    return 1;
}

// Callers join the name to a folder, and a separator would lead out of it. "lathe.gpt" passes;
// "sub/lathe.gpt" fails, and so does "lathe..gpt", because two dots in a row are refused anywhere
// in the name.
bool IsBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

// ---- [Selected Machines] ------------------------------------------------------------

CSelectedMachineTable::CSelectedMachineTable(const CMachinesDatabase::CreateQuestion& ask) {
    database_.OpenMachinesDatabase(ask);
}

// An empty list can mean an empty table, a closed database or a failed query.
std::vector<MachineRow> CSelectedMachineTable::GetMachines() {
    std::vector<MachineRow> rows;
    if (!IsOpen()) return rows;
    std::vector<std::vector<platform::DbValue>> result;
    if (database_.Db().Query(kSelectAll, {}, result) != platform::DB_OK) return rows;
    for (const auto& r : result) rows.push_back(RowOf(r));
    return rows;
}

// Writes row only on a match and leaves message_ to the caller, since a missing name is a failure
// for some callers and a plain answer for MachineExists.
bool CSelectedMachineTable::FindRow(const std::string& name, MachineRow& row) {
    for (const MachineRow& r : GetMachines())
        if (platform::Database::EqualNoCase(r.name, name)) {
            row = r;
            return true;
        }
    return false;
}

// Insert and id query share one transaction, and the new row's id is read back as the highest in
// the table, which relies on ids being given out in ascending order. id is set only after the
// commit succeeded; on 0 it keeps its old value and LastMessage() is 0.
int CSelectedMachineTable::AddMachine(const std::string& name, const std::string& fileName,
                                      const std::string& outputFolder, long long& id) {
    message_ = 0;
    if (!IsOpen()) return 0;
    platform::Database& db = database_.Db();
    platform::DbTransaction transaction(db);
    if (db.Execute("INSERT INTO \"Selected Machines\" (strMachineName, strGPTFilename, strOutputFolder) VALUES (?, ?, ?)",
                   {name, fileName, outputFolder}) != platform::DB_OK)
        return 0;
    std::vector<std::vector<platform::DbValue>> rows;
    if (db.Query("SELECT max(nMachineId) FROM \"Selected Machines\"", {}, rows) != platform::DB_OK || rows.empty())
        return 0;
    if (transaction.Commit() != platform::DB_OK) return 0;
    id = rows[0][0].AsInt();
    return 1;
}

// Leaves both strings untouched on 0. A closed database ends with 40428 as well, because FindRow
// then has no rows to search.
int CSelectedMachineTable::FindMachine(const std::string& name, std::string& outputFolder, std::string& fileName) {
    MachineRow row;
    if (!FindRow(name, row)) {
        message_ = 40428;
        return 0;
    }
    outputFolder = row.outputFolder;
    fileName = row.fileName;
    return 1;
}

// Finds the row by its old name but updates it by id, so the name itself can change in the same
// statement, and of several rows with equal names only the first is touched. The id in values is
// not used.
int CSelectedMachineTable::ModifyMachine(const std::string& name, const MachineRow& values) {
    MachineRow row;
    if (!FindRow(name, row)) {
        message_ = 40428;
        return 0;
    }
    return database_.Db().Execute(
               "UPDATE \"Selected Machines\" SET strGPTFilename = ?, strOutputFolder = ?, strMachineName = ? "
               "WHERE nMachineId = ?",
               {values.fileName, values.outputFolder, values.name, row.id}) == platform::DB_OK
               ? 1
               : 0;
}

int CSelectedMachineTable::DeleteMachine(const std::string& name) {
    MachineRow row;
    if (!FindRow(name, row)) {
        message_ = 40428;
        return 0;
    }
    // Deleting by id keeps further rows of the same name.
    return DeleteMachineById(row.id);
}

int CSelectedMachineTable::DeleteMachineById(long long id) {
    message_ = 0;
    if (!IsOpen()) return 0;
    std::vector<std::vector<platform::DbValue>> rows;
    // Looks for the row first, because a DELETE that matches nothing is no error in SQL and could
    // not be told from a real deletion.
    database_.Db().Query("SELECT nMachineId FROM \"Selected Machines\" WHERE nMachineId = ?", {id}, rows);
    if (rows.empty()) {
        message_ = 40428;
        return 0;
    }
    return database_.Db().Execute("DELETE FROM \"Selected Machines\" WHERE nMachineId = ?", {id}) == platform::DB_OK
               ? 1
               : 0;
}

int CSelectedMachineTable::MachineExists(const std::string& name) {
    MachineRow row;
    return FindRow(name, row) ? 1 : 0;
}

int CSelectedMachineTable::GetMachineCount() { return static_cast<int>(GetMachines().size()); }

// ---- [Configured machines] ------------------------------------------------------------

CConfiguredMachineTable::CConfiguredMachineTable(const CMachinesDatabase::CreateQuestion& ask) {
    database_.OpenMachinesDatabase(ask);
}

// The columns are selected in the member order of Entry, on which the brace initialisation below
// depends.
std::vector<CConfiguredMachineTable::Entry> CConfiguredMachineTable::GetMachines() {
    std::vector<Entry> entries;
    if (!IsOpen()) return entries;
    std::vector<std::vector<platform::DbValue>> rows;
    if (database_.Db().Query("SELECT nMachineId, strMachineName, strGPTFilename, strDescription FROM "
                             "\"Configured machines\" ORDER BY rowid",
                             {}, rows) != platform::DB_OK)
        return entries;
    for (const auto& r : rows) entries.push_back({r[0].AsInt(), r[1].AsText(), r[2].AsText(), r[3].AsText()});
    return entries;
}

// Leaves entry as it was when no row has the id.
int CConfiguredMachineTable::GetMachine(long long id, Entry& entry) {
    for (const Entry& e : GetMachines())
        if (e.id == id) {
            entry = e;
            return 1;
        }
    return 0;
}

}  // namespace ncgen
