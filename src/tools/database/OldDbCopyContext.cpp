/*
 * Carries an update from an old tool database: it reads the old tables, keeps the list of old
 * manufacturers with their copied marks and passes progress to a window if there is one. Creating
 * a context empties the shared id maps, so it has to come before the first pair of a new copy is
 * stored. ReadOldManufacturers gets its rows through ReadOldRows and fills the list that
 * MarkOldManufacturerCopied searches.
 */
#include "tools/database/OldDbCopyContext.h"

#include "platform/services/Database.h"
#include "platform/base/StringTable.h"
#include "tools/database/ToolDbText.h"

namespace tooldb {

OldDbCopyContext::OldDbCopyContext(platform::Database& oldDatabase, ToolDbProgress* progress)
    : oldDb(oldDatabase), progress_(progress)
{
    tooldb::FreeCopyIdMaps();
    // FreeCopyIdMaps leaves the work materials alone, so they are emptied here.
    workMaterials.Clear();
}

int OldDbCopyContext::OpenOldDatabase(const std::string& path, platform::Database& db)
{
    const int flags = platform::Database::ReadOnly | platform::Database::Foreign;
    return db.Open(path, std::string(), flags) == platform::DB_OK ? 1 : 0;
}

int OldDbCopyContext::ReadOldManufacturers()
{
    std::vector<std::vector<platform::DbValue>> rows;
    if (ReadOldRows("ManufacturerTbl", false, 0, rows) != 1)
        return 0;
    // Cleared only after a successful read, so a failed one keeps the earlier list and its marks.
    oldManufacturers.clear();
    for (const auto& r : rows) {
        if (r.size() < 2)
            continue;
        // SELECT * returns the columns in table order: the id must come first and the name second.
        // Reading again sets the copied marks back to 0.
        oldManufacturers.push_back({static_cast<long>(r[0].AsInt()), r[1].AsText(), 0});
    }
    return 1;
}

int OldDbCopyContext::MarkOldManufacturerCopied(long oldId)
{
    for (auto& m : oldManufacturers) {
        if (m.id == oldId) {
            m.copied = 1;
            return 1;
        }
    }
    return 0;
}

int OldDbCopyContext::ReadOldRows(const std::string& table, bool byLibrary, long oldLibraryId,
                                  std::vector<std::vector<platform::DbValue>>& rows) const
{
    rows.clear();
    if (!oldDb.HasTable(table))
        return 1;
    std::string sql = "SELECT * FROM " + platform::Database::QuoteName(table);
    std::vector<platform::DbValue> params;
    if (byLibrary) {
        sql += " WHERE nManufacturerId = ?";
        params.emplace_back(oldLibraryId);
    }
    if (oldDb.Query(sql, params, rows) != platform::DB_OK) {
        ReportStoreError(oldDb.LastError());
        return 0;
    }
    return 1;
}

void OldDbCopyContext::SetTable(unsigned captionId) const
{
    if (progress_)
        progress_->SetCopyProgressTable(platform::LoadString(captionId));
}

void OldDbCopyContext::SetCount(long row) const
{
    if (progress_)
        progress_->SetCopyProgressCount(row);
}

void OldDbCopyContext::AddRow(unsigned captionId, long read, long added) const
{
    if (progress_)
        progress_->AddCopyProgressRow(platform::LoadString(captionId), read, added);
}

}  // namespace tooldb
