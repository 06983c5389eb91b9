#include "tools/database/SurfaceFinishTables.h"

#include <cmath>
#include <filesystem>

#include "tools/database/ToolDatabase.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "tools/database/ToolDbLocation.h"

int FindNearestRoughness(const std::vector<RoughnessRow>& rows, double key, bool byRa,
                         double& out)
{
    if (rows.empty())
        return 0;
    double best = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double value = byRa ? rows[i].ra : rows[i].rmax;
        const double d = std::fabs(key - value);
        if (i == 0 || d - best < 1e-05) {
            best = d;
            out = byRa ? rows[i].rmax : rows[i].ra;
        }
    }
    return 1;
}

CSurfaceFinishTable::CSurfaceFinishTable(const std::string& table)
{
    // A missing tool database is not created from here: the table then has
    // no rows and the dialogs keep what the user typed.
    std::error_code ec;
    if (!std::filesystem::exists(CToolDatabase::GetDatabasePath(), ec))
        return;
    platform::Database db;
    if (db.Open(CToolDatabase::GetDatabasePath(), tooldb::ToolDbLocation::Password(),
                platform::Database::ReadOnly) != platform::DB_OK)
        return;
    std::vector<std::vector<platform::DbValue>> rows;
    if (db.Query("SELECT Ra, Rmax FROM " + platform::Database::QuoteName(table) + " ORDER BY rowid",
                 {}, rows) != platform::DB_OK)
        return;
    for (const auto& r : rows)
        rows_.push_back({r[0].AsDouble(), r[1].AsDouble()});
}

int ImportOldRoughnessTable(platform::Database& target, const std::string& table,
                            platform::Database& source, unsigned selectId)
{
    std::vector<std::vector<platform::DbValue>> rows;
    if (source.Query(platform::LoadString(selectId), {}, rows) != platform::DB_OK)
        return 1;
    platform::DbTransaction transaction(target);
    if (!transaction.Begun())
        return 0;
    const std::string insert =
        "INSERT INTO " + platform::Database::QuoteName(table) + " (Ra, Rmax) VALUES (?, ?)";
    for (const auto& row : rows) {
        if (row.size() < 2 ||
            target.Execute(insert, {row[0].AsDouble(), row[1].AsDouble()}) != platform::DB_OK)
            return 0;
    }
    return transaction.Commit() == platform::DB_OK ? 1 : 0;
}
