/*
 * Converts an old tool database into a new file and reports the outcome to the user. Convert wraps
 * Run, which opens the source, rejects one that needs no conversion, fills a temporary file in one
 * transaction and then gives that file its final name. The text of a failure collects in reason_,
 * which Convert shows and callers can read afterwards. The helpers in detail_conversion deal with
 * the temporary file and with telling the two layouts apart.
 */
#include "dbupgrade/RembarConversion.h"

#include "dbupgrade/CTableConverter.h"
#include "dbupgrade/TablePlan.h"
#include "platform/base/MessageService.h"
#include "platform/services/Database.h"
#include "tools/database/DatabaseCreator.h"

#include <QRandomGenerator>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace rembar {

namespace detail_conversion {

// The temporary file sits in the target's own folder because PlaceFile makes a hard link, which
// cannot cross file systems. For /data/TAVO.mdb the result looks like
// /data/.TAVO.mdb.new-0012ab34; the random part keeps separate runs from meeting on one name.
std::string TemporaryPath(const std::string& target)
{
    const std::filesystem::path p(target);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".new-%08x", QRandomGenerator::global()->generate());
    return (p.parent_path() / ("." + p.filename().string() + suffix)).string();
}

void RemoveFile(const std::string& path)
{
    // The error code overload reports through ec instead of throwing, and ec is ignored on purpose
    // of cleanup: a file that does not exist is no error here.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(path + "-journal", ec);
    std::filesystem::remove(path + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
}

// Never replaces a file that appeared at the target meanwhile.
bool PlaceFile(const std::string& temp, const std::string& target)
{
    // link fails when the target name exists, so the check and the placing are one atomic step; a
    // rename would silently replace the file.
    return ::link(temp.c_str(), target.c_str()) == 0;
}

// Every table the old layout lacks the coolant column in has it: the file
// is a database of the present layout.
bool HasPresentLayout(platform::Database& db)
{
    bool any = false;
    for (const TablePlanRow& row : TablePlan::Rows()) {
        if (!row.oldLayout)
            continue;
        const std::vector<std::string> columns = db.ColumnNames(row.table);
        // One table without the column settles the answer as the old layout, and an empty column
        // list counts as lacking it.
        if (std::find(columns.begin(), columns.end(), kCoolantColumn) == columns.end())
            return false;
        any = true;
    }
    // False when the plan marks no table as oldLayout, so that an empty check does not pass for
    // the present layout.
    return any;
}

}  // namespace detail_conversion

int RembarConversion::OpenOldDatabase(const std::string& path, platform::Database& db)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        platform::DoMessageBox("The database file " + path + " was not found.", platform::MB_OK);
        return 0;
    }
    if (db.Open(path, password_, platform::Database::ReadOnly) != platform::DB_OK) {
        platform::DoMessageBox("The database " + path + " cannot be opened.", platform::MB_OK);
        return 0;
    }
    return 1;
}

int RembarConversion::Convert(const std::string& oldPath, const std::string& newPath, const Progress& progress)
{
    reason_.clear();
    const int result = Run(oldPath, newPath, progress);
    // OldNotOpened has no branch because OpenOldDatabase has already shown its message; a second
    // box would repeat it.
    if (result == AlreadyCurrent)
        platform::DoMessageBox("The database " + oldPath +
                                   " already has the present layout: there is nothing to convert. TAVO uses it as it "
                                   "is; no new database was made.",
                               platform::MB_OK);
    else if (result == Completed)
        platform::DoMessageBox("Convertion completed", platform::MB_OK);
    else if (result == Failed)
        platform::DoMessageBox("Convertion failed\n" + reason_, platform::MB_OK);
    return result;
}

int RembarConversion::Run(const std::string& oldPath, const std::string& newPath, const Progress& progress)
{
    platform::Database oldDb;
    if (OpenOldDatabase(oldPath, oldDb) != 1) {
        reason_ = "The old database cannot be opened.";
        return OldNotOpened;
    }
    if (detail_conversion::HasPresentLayout(oldDb)) {
        reason_ = "The database already has the present layout.";
        return AlreadyCurrent;
    }
    std::error_code ec;
    // An early refusal that saves the whole conversion; PlaceFile still guards against a file that
    // appears later.
    if (std::filesystem::exists(newPath, ec)) {
        reason_ = "The file " + newPath + " already exists.";
        return Failed;
    }
    const std::string temp = detail_conversion::TemporaryPath(newPath);
    int result = Failed;
    {
        platform::Database newDb;
        if (newDb.Create(temp) != platform::DB_OK) {
            reason_ = newDb.LastError();
            detail_conversion::RemoveFile(temp);
            return Failed;
        }
        // Declared after newDb, so it is destroyed first, while the connection it works on still
        // exists.
        platform::DbTransaction transaction(newDb);
        if (!transaction.Begun()) {
            reason_ = newDb.LastError();
        } else if (CDatabaseCreator::CreateAllTables(newDb) != 1) {
            reason_ = newDb.LastError();
        } else {
            CTableConverter converter;
            if (converter.ConvertToolDatabase(&newDb, &oldDb, progress, reason_) == CTableConverter::Converted) {
                // The password is set before the commit, and a failure there skips the commit, so
                // result stays Failed.
                if (newDb.SetPassword(password_) != platform::DB_OK || transaction.Commit() != platform::DB_OK)
                    reason_ = newDb.LastError();
                else
                    result = Completed;
            }
        }
    }
    // The inner block has ended, so newDb is destroyed before the file gets its final name.
    if (result == Completed && !detail_conversion::PlaceFile(temp, newPath)) {
        reason_ = "The file " + newPath + " cannot be written.";
        result = Failed;
    }
    // After a successful link both names refer to the same file, so removing the temporary one
    // leaves the target intact; after a failure this discards the partial file.
    detail_conversion::RemoveFile(temp);
    return result;
}

}  // namespace rembar
