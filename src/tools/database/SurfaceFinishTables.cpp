#include "tools/database/SurfaceFinishTables.h"

#include <cmath>
#include <filesystem>

#include "tools/database/ToolDatabase.h"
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
