/*
 * Finds the tool proposed for an operation: a search by operation type stops on the first matching
 * row, and three of its columns go to the caller's variables.
 */
#include "tools/database/DefaultToolTable.h"

#include "platform/services/Recordset.h"

CDefaultToolTable::CDefaultToolTable(platform::Database* db) : ToolDbAccessor("DefaultTools", std::string(), db, 40054)
{
}

int CDefaultToolTable::GetDefaultTool(int operationId, long& libraryId, long& toolTypeId, long& toolClass)
{
    if (FindFirst([&](platform::Recordset& rs) { return rs.GetLong("nOperationType") == operationId; })) {
        // The search leaves the recordset on the row it found.
        platform::Recordset& rs = *recordset();
        libraryId = static_cast<long>(rs.GetLong("nManufacturerId"));
        toolTypeId = static_cast<long>(rs.GetLong("nToolTypeId"));
        toolClass = static_cast<long>(rs.GetLong("lToolClass"));
    }
    return 1;
}
