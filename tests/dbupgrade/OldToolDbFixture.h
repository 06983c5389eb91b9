#pragma once
// An old-layout tool database made in the test: the 41 tables of the plan
// with the old columns, one row in every table but one, whose values tell
// the column they came from.
#include "dbupgrade/TablePlan.h"
#include "platform/services/Database.h"

#include <string>
#include <vector>

namespace rembartest {

constexpr const char* kEmptyTable = "SurfaceFinishINCHTbl";

// The value an old row holds in a column: distinct per table and column.
inline platform::DbValue ValueFor(const platform::DbColumnDef& c, size_t tableIndex, size_t columnIndex)
{
    const long n = static_cast<long>(tableIndex * 100 + columnIndex + 7);
    switch (c.type) {
    case platform::DbType::Text:
    case platform::DbType::Memo: return platform::DbValue("t" + std::to_string(n));
    case platform::DbType::Double: return platform::DbValue(n + 0.25);
    case platform::DbType::Boolean: return platform::DbValue(true);
    case platform::DbType::Integer: return platform::DbValue(static_cast<long>(n % 30000));
    default: return platform::DbValue(n);
    }
}

// Makes the old database; longText puts a 100-character tool id into
// DrillTbl's row (wider than the new column).
inline bool MakeOldDatabase(const std::string& path, bool longText = false)
{
    platform::Database db;
    if (db.Create(path) != platform::DB_OK)
        return false;
    const auto& rows = rembar::TablePlan::Rows();
    for (size_t t = 0; t < rows.size(); ++t) {
        platform::DbTableDef def = rembar::TablePlan::OldTable(rows[t]);
        // The old file's texts may be wider than the new columns.
        for (auto& c : def.columns)
            if (c.type == platform::DbType::Text)
                c.size = 255;
        if (db.CreateTable(def) != platform::DB_OK)
            return false;
        if (rows[t].table == kEmptyTable)
            continue;
        std::string names, marks;
        std::vector<platform::DbValue> values;
        for (size_t c = 0; c < def.columns.size(); ++c) {
            names += (c ? ", " : "") + platform::Database::QuoteName(def.columns[c].name);
            marks += c ? ", ?" : "?";
            platform::DbValue v = ValueFor(def.columns[c], t, c);
            if (longText && rows[t].table == "DrillTbl" && def.columns[c].name == "strToolId")
                v = platform::DbValue(std::string(100, 'x'));
            values.push_back(v);
        }
        if (db.Execute("INSERT INTO " + platform::Database::QuoteName(def.name) + " (" + names + ") VALUES (" +
                           marks + ")",
                       values) != platform::DB_OK)
            return false;
    }
    return true;
}

}  // namespace rembartest
