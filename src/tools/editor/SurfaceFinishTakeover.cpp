/*
 * Both entry points pass the old database of a copy context and a target database to a table's
 * import routine and return its result. They differ only in that routine, handed over as a
 * function pointer.
 */
#include "tools/editor/SurfaceFinishTakeover.h"

#include "platform/services/Database.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/SurfaceFinishTables.h"
#include "tools/database/ToolDatabase.h"

namespace detail_SurfaceFinishTakeover {

int Update(const tooldb::OldDbCopyContext& context, platform::Database* db,
           int (*import)(platform::Database&, platform::Database&))
{
    // Stays alive until the function returns, so a database opened through it is still there
    // during the import.
    CToolDatabase own;
    platform::Database* target = db ? db : own.OpenToolDatabase();
    if (!target)
        return 0;
    return import(*target, context.oldDb);
}

}  // namespace detail_SurfaceFinishTakeover

namespace tooleditor {

int UpdateSurfaceFinishMMFromOld(const tooldb::OldDbCopyContext& context, platform::Database* db)
{
    return detail_SurfaceFinishTakeover::Update(context, db, &CSurfaceFinishMMTable::ImportOldTable);
}

int UpdateSurfaceFinishInchFromOld(const tooldb::OldDbCopyContext& context, platform::Database* db)
{
    return detail_SurfaceFinishTakeover::Update(context, db, &CSurfaceFinishINCHTable::ImportOldTable);
}

}  // namespace tooleditor
