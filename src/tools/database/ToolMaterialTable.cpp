/*
 * Stores, finds and removes the tool materials of a library and tool type, and takes them over
 * from an old database. Most operations first search for a row; a hit leaves that row current in
 * the recordset, and the read, edit or delete that follows works on it. No search may therefore
 * come between the two steps. The copy from an old database also records which new id each old id
 * became.
 */
#include "tools/database/ToolMaterialTable.h"

#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/ToolDbCascade.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/ToolDbText.h"

CToolMaterialTable::CToolMaterialTable(platform::Database* db)
    : ToolDbAccessor("ToolMaterialTbl", std::string(), db, 40054)
{
}

// All three ids must match, so an id that belongs to another library or tool type counts as not
// found. On success the row is current for the caller.
bool CToolMaterialTable::FindMaterial(long libraryId, long toolTypeId, long toolMaterialId)
{
    return FindFirst([&](platform::Recordset& rs) {
        return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("nToolTypeId") == toolTypeId &&
               rs.GetLong("nToolMaterialId") == toolMaterialId;
    });
}

int CToolMaterialTable::FillMaterialList(long libraryId, long toolTypeId, int controlId, int listMode,
                                         tooldb::ToolDbListHost* host, long parentItem)
{
    tooldb::ToolDbList* list = host ? host->FindList(controlId) : nullptr;
    if (!list)
        return 0;
    // An empty table or an unknown mode still counts as done, and the control keeps what it shows.
    if (!HasRecordset() || recordset()->IsEmpty() || listMode < 1 || listMode > 4)
        return 1;
    platform::Recordset& rs = *recordset();
    // Mode 4 hangs the rows under parentItem, so the contents already in the control have to stay.
    if (listMode != 4) {
        list->Clear();
        rs.MoveFirst();
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (rs.GetLong("nManufacturerId") != libraryId || rs.GetLong("nToolTypeId") != toolTypeId)
            continue;
        if (listMode == 4)
            list->AddChild(parentItem, rs.GetText("strToolMaterial"), -1, -1);
        else
            list->AddItem(rs.GetText("strToolMaterial"), static_cast<long>(rs.GetLong("nToolMaterialId")));
    }
    return 1;
}

// Searches by id alone, whatever the library or tool type. The result is 1 even when no row has
// the id; name then keeps the caller's value.
int CToolMaterialTable::GetMaterialName(long toolMaterialId, std::string& name)
{
    if (FindFirst([&](platform::Recordset& rs) { return rs.GetLong("nToolMaterialId") == toolMaterialId; }))
        name = recordset()->GetText("strToolMaterial");
    return 1;
}

// The new row gets its library and tool type from the arguments, not from the fields, whose own
// ids are ignored here.
int CToolMaterialTable::AddToolMaterial(long libraryId, long toolTypeId, long& newId,
                                        const tooldb::ToolMaterialFields& fields)
{
    return AddRow(
        [&](platform::Recordset& rs) {
            rs.SetField("strToolMaterial", fields.name);
            rs.SetField("nToolTypeId", toolTypeId);
            rs.SetField("nManufacturerId", libraryId);
        },
        "nToolMaterialId", newId);
}

void CToolMaterialTable::ReadToolMaterial(long libraryId, long toolTypeId, long toolMaterialId,
                                          tooldb::ToolMaterialFields& fields)
{
    if (!HasRecordset())
        return;
    if (!FindMaterial(libraryId, toolTypeId, toolMaterialId)) {
        tooldb::ShowMessage(40057);
        return;
    }
    fields.name = recordset()->GetText("strToolMaterial");
    // oldName keeps the stored name, so that a later change of name can be told from an unchanged
    // one.
    fields.oldName = fields.name;
}

// The row is looked up under the toolTypeId argument but saved with fields.toolTypeId, so an edit
// can move a material to another tool type. The library cannot change this way.
int CToolMaterialTable::ModifyToolMaterial(long libraryId, long toolTypeId, long& toolMaterialId,
                                           const tooldb::ToolMaterialFields& fields)
{
    if (!HasRecordset())
        return 0;
    if (!FindMaterial(libraryId, toolTypeId, toolMaterialId)) {
        tooldb::ShowMessage(40057);
        return 0;
    }
    const int ok = EditCurrent([&](platform::Recordset& rs) {
        rs.SetField("strToolMaterial", fields.name);
        rs.SetField("nToolTypeId", fields.toolTypeId);
        rs.SetField("nManufacturerId", libraryId);
    });
    // The id is handed back only after a successful edit; otherwise the caller's value stays.
    if (ok)
        toolMaterialId = static_cast<long>(recordset()->GetLong("nToolMaterialId"));
    return ok;
}

// FindMaterial makes the row current, and DeleteCurrentWith receives the removal of the dependent
// rows as a step to run with the deletion of that row.
int CToolMaterialTable::DeleteToolMaterial(long libraryId, long toolTypeId, long toolMaterialId)
{
    if (!HasRecordset())
        return 0;
    if (!FindMaterial(libraryId, toolTypeId, toolMaterialId)) {
        tooldb::ShowMessage(40057);
        return 0;
    }
    return DeleteCurrentWith([&] { return DeleteToolMaterialRows(libraryId, toolTypeId, toolMaterialId); });
}

int CToolMaterialTable::DeleteToolMaterialRows(long libraryId, long toolTypeId, long toolMaterialId)
{
    if (!database())
        return 0;
    return tooldb::ToolDbCascade::DeleteToolMaterialRows(*database(), libraryId, toolTypeId, toolMaterialId);
}

int CToolMaterialTable::DeleteLibraryMaterials(long libraryId)
{
    return DeleteMatching([&](platform::Recordset& rs) { return rs.GetLong("nManufacturerId") == libraryId; });
}

int CToolMaterialTable::DeleteToolTypeMaterials(long libraryId, long toolTypeId)
{
    return DeleteMatching([&](platform::Recordset& rs) {
        return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("nToolTypeId") == toolTypeId;
    });
}

// Null fields give 0, the same answer as a name already taken.
int CToolMaterialTable::IsToolMaterialUnique(const tooldb::ToolMaterialFields* fields)
{
    if (!fields)
        return 0;
    long id = 0;
    return FindToolMaterialByName(fields->name, fields->libraryId, fields->toolTypeId, id) ? 0 : 1;
}

// The name has to be unique only within one library and tool type; the same name under another
// tool type is no match. A miss sets the id to -1, so the caller's earlier value is lost.
int CToolMaterialTable::FindToolMaterialByName(const std::string& name, long libraryId, long toolTypeId,
                                               long& toolMaterialId)
{
    if (FindFirst([&](platform::Recordset& rs) {
            return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("nToolTypeId") == toolTypeId &&
                   platform::Database::EqualNoCase(rs.GetText("strToolMaterial"), name);
        })) {
        toolMaterialId = static_cast<long>(recordset()->GetLong("nToolMaterialId"));
        return 1;
    }
    toolMaterialId = -1;
    return 0;
}

// Adds one material for each of the two string-table names. A failure stops at once, and a row
// added before it is not removed here.
int CToolMaterialTable::AddDefaultToolMaterials(long libraryId, long toolTypeId)
{
    for (unsigned id = 25213; id <= 25214; ++id) {
        tooldb::ToolMaterialFields fields;
        fields.name = platform::LoadString(id);
        long newId = 0;
        if (AddToolMaterial(libraryId, toolTypeId, newId, fields) != 1)
            return 0;
    }
    return 1;
}

// Each old row ends in one of three ways: skipped, matched to a material already there, or added.
// Only the last two enter the id map. For example, of 5 rows with one unknown tool type and one
// name already present, read ends at 5 and added at 3.
int CToolMaterialTable::CopyFromOldDatabase(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                            long targetLibraryId)
{
    std::vector<std::vector<platform::DbValue>> rows;
    if (context.ReadOldRows("ToolMaterialTbl", true, oldLibraryId, rows) != 1)
        return 0;
    long read = 0;
    long added = 0;
    context.SetCount(0);
    for (const auto& row : rows) {
        context.SetCount(++read);
        // Positions in an old row: 0 is the id, 1 the name, 2 the tool type. A row too short for a
        // position gives an empty value instead of reading past its end.
        auto value = [&](size_t pos) { return pos < row.size() ? row[pos] : platform::DbValue(); };
        const long oldId = static_cast<long>(value(0).AsInt());
        const long toolType = tooldb::MapToolTypeId(static_cast<long>(value(2).AsInt()));
        // A tool type without a counterpart leaves the material out; the row still counts as read.
        if (toolType == -1)
            continue;
        long existing = 0;
        // When appending, a material whose name is already there is not doubled. If old id 7 has
        // the name of the present id 3, the map gets 7 to 3, and whatever looks up 7 finds the
        // present row.
        if (copyMode == 1 && FindToolMaterialByName(value(1).AsText(), targetLibraryId, toolType, existing)) {
            context.toolMaterials.Add(oldId, existing);
            continue;
        }
        if (!CanUpdate())
            return 0;
        long newId = 0;
        const int ok = AddRow(
            [&](platform::Recordset& rs) {
                rs.SetField("strToolMaterial", value(1));
                rs.SetField("nManufacturerId", targetLibraryId);
                rs.SetField("nToolTypeId", toolType);
            },
            "nToolMaterialId", newId);
        if (ok != 1) {
            // A refused row gets no map entry and is not counted as added. Any other failure stops
            // the whole copy.
            if (LastRowRefused())
                continue;  // reported; the rows after it still come over
            return 0;
        }
        ++added;
        context.toolMaterials.Add(oldId, newId);
    }
    context.AddRow(25478, read, added);
    return 1;
}
