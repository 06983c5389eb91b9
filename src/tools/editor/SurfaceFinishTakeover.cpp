#include "tools/editor/SurfaceFinishTakeover.h"

#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/ToolDbAccessor.h"

#include <vector>

namespace detail_SurfaceFinishTakeover {

struct Roughness {
    double ra = 0.0;
    double rmax = 0.0;
};

// The rows of the old table by its column names; false when it cannot be read.
bool ReadOld(platform::Database& old, const std::string& table, std::vector<Roughness>& out)
{
    if (!old.HasTable(table))
        return false;
    const std::vector<std::string> names = old.ColumnNames(table);
    int ra = -1, rmax = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (platform::Database::EqualNoCase(names[i], "Ra"))
            ra = static_cast<int>(i);
        else if (platform::Database::EqualNoCase(names[i], "Rmax"))
            rmax = static_cast<int>(i);
    }
    std::vector<std::vector<platform::DbValue>> rows;
    if (ra < 0 || rmax < 0 ||
        old.Query("SELECT * FROM " + platform::Database::QuoteName(table), {}, rows) != platform::DB_OK)
        return false;
    for (const auto& row : rows)
        out.push_back({row[static_cast<size_t>(ra)].AsDouble(), row[static_cast<size_t>(rmax)].AsDouble()});
    return true;
}

class SurfaceFinishWriter : public tooldb::ToolDbAccessor {
public:
    SurfaceFinishWriter(const std::string& table, platform::Database* db) : ToolDbAccessor(table, "", db, 0) {}
    int Replace(const std::vector<Roughness>& rows)
    {
        if (!HasRecordset() || !CanUpdate())
            return 0;
        return InTransaction([&] {
            if (DeleteMatching([](platform::Recordset&) { return true; }) != 1)
                return 0;
            for (const auto& r : rows) {
                long id = 0;
                const int added = AddRow(
                    [&r](platform::Recordset& rs) {
                        rs.SetField("Ra", r.ra);
                        rs.SetField("Rmax", r.rmax);
                    },
                    std::string(), id);
                if (added != 1)
                    return 0;
            }
            return 1;
        });
    }
};

int Update(const tooldb::OldDbCopyContext& context, const std::string& oldTable, const std::string& table,
           platform::Database* db)
{
    std::vector<Roughness> rows;
    if (!ReadOld(context.oldDb, oldTable, rows))
        return 0;
    SurfaceFinishWriter writer(table, db);
    return writer.Replace(rows);
}

}  // namespace detail_SurfaceFinishTakeover

namespace tooleditor {

int UpdateSurfaceFinishMMFromOld(const tooldb::OldDbCopyContext& context, platform::Database* db)
{
    return detail_SurfaceFinishTakeover::Update(context, "SurfaceFinishMM", "SurfaceFinishMMTbl", db);
}

int UpdateSurfaceFinishInchFromOld(const tooldb::OldDbCopyContext& context, platform::Database* db)
{
    return detail_SurfaceFinishTakeover::Update(context, "SurfaceFinishInch", "SurfaceFinishINCHTbl", db);
}

}  // namespace tooleditor
