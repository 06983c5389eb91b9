/*
 * Clears the rows that hang on a library, tool type, tool material or work material by opening one
 * accessor after another on the caller's connection. Two helpers walk the tool tables and the
 * cutting-parameter tables and stop at the first step that does not return 1. Nothing is undone
 * here, so tables already cleared when a later one fails come back only through the caller's
 * transaction.
 */
#include "tools/database/ToolDbCascade.h"

#include "tools/database/CutParaTable.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/database/ToolTypeTable.h"

#include <functional>

namespace tooldb {

namespace detail_cascade {

// The parameter tables in the order the deletions visit them.
const CCutParaTable::Kind kParamOrder[] = {CCutParaTable::Drill, CCutParaTable::EndFace, CCutParaTable::TapThread,
                                           CCutParaTable::SlotDove, CCutParaTable::Zeza};

int EachToolTable(platform::Database& db, const std::function<int(CToolTable&)>& step)
{
    for (int code : ToolTableInfo::DeletionOrder()) {
        // The accessor lives for one pass of the loop, so its recordset is closed before the next
        // table is opened.
        CToolTable table(code, &db);
        if (step(table) != 1)
            return 0;
    }
    return 1;
}

int EachParamTable(platform::Database& db, const std::function<int(CCutParaTable&)>& step)
{
    for (auto kind : kParamOrder) {
        CCutParaTable table(kind, &db);
        if (step(table) != 1)
            return 0;
    }
    return 1;
}

}  // namespace detail_cascade

int ToolDbCascade::DeleteLibraryRows(platform::Database& db, long libraryId)
{
    {
        CToolTypeTable types(&db);
        if (types.DeleteLibraryToolTypes(libraryId) != 1)
            return 0;
        CToolMaterialTable materials(&db);
        if (materials.DeleteLibraryMaterials(libraryId) != 1)
            return 0;
    }
    // The && skips the parameter tables once a tool table has failed.
    return detail_cascade::EachToolTable(db, [&](CToolTable& t) { return t.DeleteLibraryTools(libraryId); }) &&
                   detail_cascade::EachParamTable(
                       db, [&](CCutParaTable& t) { return t.DeleteLibraryRecords(libraryId); })
               ? 1
               : 0;
}

int ToolDbCascade::DeleteToolTypeRows(platform::Database& db, long libraryId, long toolTypeId)
{
    {
        CToolMaterialTable materials(&db);
        if (materials.DeleteToolTypeMaterials(libraryId, toolTypeId) != 1)
            return 0;
    }
    return detail_cascade::EachToolTable(
               db, [&](CToolTable& t) { return t.DeleteToolTypeTools(libraryId, toolTypeId); }) &&
                   detail_cascade::EachParamTable(
                       db, [&](CCutParaTable& t) { return t.DeleteToolTypeRecords(libraryId, toolTypeId); })
               ? 1
               : 0;
}

int ToolDbCascade::DeleteToolMaterialRows(platform::Database& db, long libraryId, long toolTypeId,
                                          long toolMaterialId)
{
    // The tool tables have no nToolMaterialId column, so only the parameter tables are visited.
    return detail_cascade::EachParamTable(db, [&](CCutParaTable& t) {
        return t.DeleteToolMaterialRecords(libraryId, toolTypeId, toolMaterialId);
    });
}

int ToolDbCascade::DeleteWorkPieceRows(platform::Database& db, long workMaterialId)
{
    // WorkPieceTbl has no nManufacturerId, so a work material belongs to no single library and its
    // id alone is the key.
    return detail_cascade::EachParamTable(
        db, [&](CCutParaTable& t) { return t.DeleteWorkMaterialRecords(workMaterialId); });
}

}  // namespace tooldb
