/*
 * Builds the program's database files and changes their passwords. Each creation passes a build
 * step to CreateThroughTemporary, which runs it inside a transaction on a temporary file, sets the
 * password if asked, commits, and then moves the file to its target path. The build steps create
 * tables from the schema lists and, for the tool and machine standards databases, add default rows
 * through table objects that share the same open database. Changing all passwords together works
 * in phases over the files: open all, change all, commit all, then store the setting. Functions
 * return 1 for success and 0 for failure.
 */
#include "tools/database/DatabaseCreator.h"

#include <cmath>
#include <iterator>

#include "platform/services/Database.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/database/MetricThreads.h"
#include "tools/database/ThreadStandards.h"
#include "tools/database/ToolDatabase.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/database/ToolDbSchema.h"
#include "tools/database/ToolDbText.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/database/WpMaterialTable.h"

#include <QRandomGenerator>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace detail_creator {

// Appends a random suffix of eight hex digits, so 0x1a2b gives ".new-00001a2b". The temporary name
// stays in the target's directory, which lets PlaceFile link or rename it without copying data.
std::string TemporaryName(const std::string& path)
{
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".new-%08x", QRandomGenerator::global()->generate());
    return path + suffix;
}

// Also removes the journal that may lie beside the database. The error_code overloads keep a
// failed removal from throwing, and a file that is not there does not count as an error.
void RemoveFile(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + "-journal", ec);
}

// Moves the finished file into place without replacing one that appeared
// meanwhile.
bool PlaceFile(const std::string& temp, const std::string& path)
{
    // A hard link fails when the target name is already taken, so the check and the placing are
    // one step. On success both names refer to the same file, and the caller still has to remove
    // the temporary one.
    if (::link(temp.c_str(), path.c_str()) == 0)
        return true;
    // Reached when linking failed, either because the target exists or because the file system
    // refuses hard links. The existence test must come before the rename, since a POSIX rename
    // replaces an existing file.
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return false;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

// Stops at the first table that fails and leaves the earlier ones in the database. Undoing them is
// up to the caller; CreateThroughTemporary does it by discarding the whole file.
int CreateTables(platform::Database& db, const std::vector<platform::DbTableDef>& tables)
{
    for (const auto& def : tables) {
        if (db.CreateTable(def) != platform::DB_OK) {
            tooldb::ReportStoreError(db.LastError());
            return 0;
        }
    }
    return 1;
}

// Adds libraries, then tool types, then work materials, and stops at the first failure with a
// message specific to that step.
int AddToolDatabaseRows(platform::Database& db)
{
    {
        CToolMfrTable libraries(&db);
        if (libraries.AddDefaultManufacturers() != 1) {
            tooldb::ShowMessage(40256);
            return 0;
        }
    }
    {
        CToolTypeTable types(&db);
        if (types.AddDefaultToolTypes() != 1) {
            tooldb::ShowMessage(40257);
            return 0;
        }
    }
    CWpMaterialTable materials(&db);
    if (materials.AddDefaultWorkPieces() != 1) {
        tooldb::ShowMessage(40258);
        return 0;
    }
    return 1;
}

// The ISO metric coarse and fine threads, external and internal, each a
// thread type with a row per pitch: a new standards database offers them at
// once. Metric rows keep 0 threads per inch, as the sheet's Add writes them.
int AddMetricThreads(platform::Database& db)
{
    // The begin and end pointers delimit a pitch array, so the external and internal variants of a
    // series share one list and differ only in name and depth.
    struct Series {
        const char* name;
        bool internal;
        const double* begin;
        const double* end;
    };
    const Series series[] = {
        {"ISO metric coarse - external", false, std::begin(metricthreads::kCoarsePitches),
         std::end(metricthreads::kCoarsePitches)},
        {"ISO metric coarse - internal", true, std::begin(metricthreads::kCoarsePitches),
         std::end(metricthreads::kCoarsePitches)},
        {"ISO metric fine - external", false, std::begin(metricthreads::kFinePitches),
         std::end(metricthreads::kFinePitches)},
        {"ISO metric fine - internal", true, std::begin(metricthreads::kFinePitches),
         std::end(metricthreads::kFinePitches)},
    };
    CStdMachTable types(&db);
    CThreadMachTable rows(&db);
    for (const Series& s : series) {
        // AddStandard fills this in, and every pitch row of the series then carries it as its link
        // to the thread type. The type therefore has to be added before its rows.
        long typeId = 0;
        // bIsInternal holds 1 for an external type.
        if (types.AddStandard(s.name, !s.internal, false, typeId) != 1) {
            tooldb::ReportStoreError(db.LastError());
            return 0;
        }
        for (const double* pitch = s.begin; pitch != s.end; ++pitch) {
            ThreadRow row;
            row.typeId = typeId;
            row.pitch = *pitch;
            // Rounds the depth to four decimals: a computed 0.61343 becomes 6134.3, rounds to 6134
            // and is stored as 0.6134.
            row.depth = std::round(metricthreads::Depth(*pitch, s.internal) * 10000.0) / 10000.0;
            row.threadsPerInch = 0.0;
            row.cuts = metricthreads::Passes(*pitch);
            long id = 0;
            if (rows.AddThread(row, id) != 1) {
                tooldb::ReportStoreError(db.LastError());
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace detail_creator

int CDatabaseCreator::CreateThroughTemporary(const std::string& path, const Builder& build, bool protect)
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        tooldb::ReportStoreError("The file " + path + " already exists.");
        return 0;
    }
    const std::string temp = detail_creator::TemporaryName(path);
    int ok = 0;
    {
        // The inner scope destroys the transaction first and then the database, so both are gone
        // before the file is put in place below.
        platform::Database db;
        if (db.Create(temp) != platform::DB_OK) {
            tooldb::ReportStoreError(db.LastError());
            detail_creator::RemoveFile(temp);
            return 0;
        }
        platform::DbTransaction transaction(db);
        // The build step runs only if the transaction began, and any result other than exactly 1
        // counts as failure.
        ok = transaction.Begun() && build(db) == 1 ? 1 : 0;
        // A failed password step says nothing of its own.
        if (ok && protect && db.SetPassword(tooldb::ToolDbLocation::Password()) != platform::DB_OK)
            ok = 0;
        // Tables, rows and password are all done before this single commit. If an earlier step
        // failed, the commit is skipped and the temporary file is deleted below.
        if (ok && transaction.Commit() != platform::DB_OK) {
            tooldb::ReportStoreError(db.LastError());
            ok = 0;
        }
    }
    if (ok && !detail_creator::PlaceFile(temp, path)) {
        tooldb::ReportStoreError("The file " + path + " cannot be written.");
        ok = 0;
    }
    // Runs on success as well: after a hard link it drops the second name, and after a rename
    // there is nothing left to remove.
    detail_creator::RemoveFile(temp);
    return ok;
}

int CDatabaseCreator::CreateAllTables(platform::Database& db)
{
    return detail_creator::CreateTables(db, tooldb::ToolDbSchema::ToolDatabaseTables());
}

int CDatabaseCreator::AddDefaultToolsOfClass(unsigned classNameId, long libraryId, long toolTypeId,
                                             platform::Database* db)
{
    // An id outside the range counts as success, so callers can pass any class. Inside it, the
    // table number is the offset from 25030: 25031 gives 1 and 25057 gives 27.
    if (classNameId < 25031 || classNameId > 25057)
        return 1;
    CToolTable table(static_cast<int>(classNameId - 25030), db);
    if (table.AddDefaultTools(libraryId, toolTypeId) != 1) {
        tooldb::ShowMessage(table.Info().defaultsFailedMessage);
        return 0;
    }
    return 1;
}

int CDatabaseCreator::CreateToolDatabase(const std::string& path)
{
    return CreateThroughTemporary(
        path,
        [](platform::Database& db) {
            return CreateAllTables(db) == 1 && detail_creator::AddToolDatabaseRows(db) == 1 ? 1 : 0;
        },
        true);
}

int CDatabaseCreator::CreateMachinesDatabase(const std::string& path)
{
    return CreateThroughTemporary(
        path, [](platform::Database& db) { return detail_creator::CreateTables(db, tooldb::ToolDbSchema::MachinesTables()); },
        true);
}

// The only creation here that passes false for protect, so this file gets no password.
int CDatabaseCreator::CreateTimeStudyDatabase(const std::string& path)
{
    return CreateThroughTemporary(
        path, [](platform::Database& db) { return detail_creator::CreateTables(db, tooldb::ToolDbSchema::TimeStudyTables()); },
        false);
}

int CDatabaseCreator::CreateMachineStandardsDatabase(const std::string& path)
{
    return CreateThroughTemporary(
        path,
        [](platform::Database& db) {
            return detail_creator::CreateTables(db, tooldb::ToolDbSchema::MachineStandardsTables()) == 1 &&
                           detail_creator::AddMetricThreads(db) == 1
                       ? 1
                       : 0;
        },
        true);
}

std::string CDatabaseCreator::MachinesDatabasePath()
{
    return tooldb::ToolDbLocation::DatabasePath("MACHINES.mdb");
}

std::string CDatabaseCreator::MachineStandardsDatabasePath()
{
    return tooldb::ToolDbLocation::DatabasePath("MACHSTD.mdb");
}

int CDatabaseCreator::CheckDatabaseFiles()
{
    // Stops at the first missing file, so at most one message appears per call. The machine
    // standards file is not checked here.
    for (const std::string& path : {CToolDatabase::GetDatabasePath(), MachinesDatabasePath()}) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            platform::DoMessageBox(tooldb::FormatWithPath(platform::LoadString(40441), path), platform::MB_OK);
            return 0;
        }
    }
    return 1;
}

// Needs exclusive access, so it returns 0 if the file cannot be opened that way with the old
// password. It shows no message itself.
int CDatabaseCreator::ChangeOnePassword(const std::string& path, const std::string& newPassword,
                                        const std::string& oldPassword)
{
    platform::Database db;
    if (db.Open(path, oldPassword, platform::Database::Exclusive) != platform::DB_OK)
        return 0;
    return db.SetPassword(newPassword) == platform::DB_OK ? 1 : 0;
}

int CDatabaseCreator::ChangeToolDatabasePassword(const std::string& newPassword, const std::string& oldPassword)
{
    return ChangeOnePassword(CToolDatabase::GetDatabasePath(), newPassword, oldPassword);
}

int CDatabaseCreator::ChangeMachinesDatabasePassword(const std::string& newPassword, const std::string& oldPassword)
{
    return ChangeOnePassword(MachinesDatabasePath(), newPassword, oldPassword);
}

int CDatabaseCreator::ChangeMachineStandardsPassword(const std::string& newPassword, const std::string& oldPassword)
{
    return ChangeOnePassword(MachineStandardsDatabasePath(), newPassword, oldPassword);
}

int CDatabaseCreator::ChangeDatabasePasswords(const std::string& newPassword, const std::string& oldPassword,
                                              const std::function<bool(const std::string&)>& storeSetting)
{
    // The tool database must be there; a machines database only once it was
    // made (it takes the stored password when it is).
    {
        std::error_code ec;
        const std::string tools = CToolDatabase::GetDatabasePath();
        if (!std::filesystem::exists(tools, ec)) {
            platform::DoMessageBox(tooldb::FormatWithPath(platform::LoadString(40441), tools), platform::MB_OK);
            return 0;
        }
    }
    // Members are destroyed in reverse order, so the transaction goes before the database it
    // refers to. Keep db declared ahead of transaction.
    struct Target {
        std::string path;
        unsigned failedMessage;
        platform::Database db;
        std::unique_ptr<platform::DbTransaction> transaction;
        bool committed = false;
    };
    // Each target lives on the heap because its transaction is tied to its db member; the address
    // stays the same when the vector grows.
    std::vector<std::unique_ptr<Target>> targets;
    auto add = [&](const std::string& path, unsigned message) {
        auto t = std::make_unique<Target>();
        t->path = path;
        t->failedMessage = message;
        targets.push_back(std::move(t));
    };
    add(CToolDatabase::GetDatabasePath(), 40826);
    std::error_code ec;
    if (std::filesystem::exists(MachinesDatabasePath(), ec))
        add(MachinesDatabasePath(), 40827);
    if (std::filesystem::exists(MachineStandardsDatabasePath(), ec))
        add(MachineStandardsDatabasePath(), 40828);

    // Every file must open exclusively with the old password before any changes.
    for (auto& t : targets) {
        if (t->db.Open(t->path, oldPassword, platform::Database::Exclusive) != platform::DB_OK) {
            tooldb::ShowMessage(t->failedMessage);
            return 0;
        }
    }
    // Changes the password in every file but commits none, so a failure at the second or third
    // file can still leave the first one unchanged.
    for (auto& t : targets) {
        t->transaction = std::make_unique<platform::DbTransaction>(t->db);
        if (!t->transaction->Begun() || t->db.SetPassword(newPassword) != platform::DB_OK) {
            tooldb::ShowMessage(t->failedMessage);
            return 0;  // nothing committed yet: every file keeps the old password
        }
    }
    // Needed because separate files cannot be committed as one unit. If the first file commits and
    // the second fails, only the first is marked committed and gets the old password set again,
    // over its still open connection.
    auto restoreCommitted = [&]() {
        for (auto& t : targets)
            if (t->committed)
                t->db.SetPassword(oldPassword);
    };
    for (auto& t : targets) {
        if (t->transaction->Commit() != platform::DB_OK) {
            tooldb::ShowMessage(t->failedMessage);
            restoreCommitted();
            return 0;
        }
        t->committed = true;
    }
    // The setting is stored last, once every file has the new password. An empty storeSetting is
    // skipped and counts as success.
    if (storeSetting && !storeSetting(newPassword)) {
        restoreCommitted();
        return 0;
    }
    return 1;
}
