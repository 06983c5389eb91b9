#include "tools/database/OldDbCopyContext.h"

#include "platform/services/Database.h"
#include "platform/base/StringTable.h"
#include "tools/database/ToolDbText.h"

namespace tooldb {

long CopyIdMap::Map(long oldId) const
{
    for (const auto& [from, to] : entries_)
        if (from == oldId)
            return to;
    return -1;
}

int OldDbCopyContext::OpenOldDatabase(const std::string& path, platform::Database& db)
{
    const int flags = platform::Database::ReadOnly | platform::Database::Foreign;
    return db.Open(path, std::string(), flags) == platform::DB_OK ? 1 : 0;
}

void OldDbCopyContext::FreeCopyIdMaps()
{
    toolTypes.Clear();
    toolMaterials.Clear();
    parameterKeys.clear();
}

int OldDbCopyContext::ToolTypeToToolClass(int machineKind, int oldNumber)
{
    // Kind 11 the milling types, kind 12 the lathe types.
    static const int milling[] = {7, 1, 8, 2, 19, 14, 13, 15, 11, 5, 3, 12, 16, 4, 17, 6, 9, 18, 10};
    static const int lathe[] = {20, 21, 23, 24, 25, 26, 27, 2, 1, 3, 6, 5, 4, 28, 22};
    if (machineKind == 11 && oldNumber >= 1 && oldNumber <= 19)
        return milling[oldNumber - 1];
    if (machineKind == 12 && oldNumber >= 1 && oldNumber <= 15)
        return lathe[oldNumber - 1];
    return 0;
}

int OldDbCopyContext::ReadOldManufacturers()
{
    std::vector<std::vector<platform::DbValue>> rows;
    if (ReadOldRows("ManufacturerTbl", false, 0, rows) != 1)
        return 0;
    oldManufacturers.clear();
    for (const auto& r : rows) {
        if (r.size() < 2)
            continue;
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
