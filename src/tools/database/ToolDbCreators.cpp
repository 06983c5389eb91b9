/*
 * Turns each entry of the creator list into a function that looks its own name up in the schema
 * and creates that table.
 */
#include "tools/database/ToolDbCreators.h"

#include "platform/services/Database.h"
#include "tools/database/ToolDbSchema.h"
#include "tools/database/ToolDbText.h"

namespace detail_creators {

int CreateNamedTable(platform::Database& db, const char* table)
{
    const platform::DbTableDef* def = tooldb::ToolDbSchema::FindToolDbTable(table);
    // A name that the schema does not hold gives 0 with no message.
    if (!def)
        return 0;
    if (db.CreateTable(*def) != platform::DB_OK) {
        tooldb::ReportStoreError(db.LastError());
        return 0;
    }
    return 1;
}

}  // namespace detail_creators

#define TAVO_TOOLDB_CREATOR(Table) \
    int Create##Table(platform::Database& db) { return detail_creators::CreateNamedTable(db, #Table); }
#include "tools/database/ToolDbCreatorList.h"
#undef TAVO_TOOLDB_CREATOR
