#include "tools/database/SurfaceFinishTables.h"

#include <algorithm>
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
                            platform::Database& source, const std::string& oldTable,
                            unsigned selectId)
{
    if (!source.HasTable(oldTable))
        return 0;
    // Old files name their columns Ra and Rmax in any order (some lead with
    // an id); a table without those names holds Ra and Rmax first.
    const std::vector<std::string> names = source.ColumnNames(oldTable);
    std::size_t ra = 0, rmax = 1;
    bool raNamed = false, rmaxNamed = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (platform::Database::EqualNoCase(names[i], "Ra")) {
            ra = i;
            raNamed = true;
        } else if (platform::Database::EqualNoCase(names[i], "Rmax")) {
            rmax = i;
            rmaxNamed = true;
        }
    }
    if (raNamed != rmaxNamed) {
        ra = 0;
        rmax = 1;
    }
    std::vector<std::vector<platform::DbValue>> rows;
    if (source.Query(platform::LoadString(selectId), {}, rows) != platform::DB_OK)
        return 0;
    // The old rows replace the current ones: appending would repeat the rows
    // a new database starts with. One transaction, so a failure keeps the
    // table as it was.
    platform::DbTransaction transaction(target);
    if (!transaction.Begun() ||
        target.Execute("DELETE FROM " + platform::Database::QuoteName(table)) != platform::DB_OK)
        return 0;
    const std::string insert =
        "INSERT INTO " + platform::Database::QuoteName(table) + " (Ra, Rmax) VALUES (?, ?)";
    for (const auto& row : rows) {
        if (row.size() <= std::max(ra, rmax) ||
            target.Execute(insert, {row[ra].AsDouble(), row[rmax].AsDouble()}) != platform::DB_OK)
            return 0;
    }
    return transaction.Commit() == platform::DB_OK ? 1 : 0;
}
