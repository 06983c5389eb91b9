/*
 * Maintains the library rows and runs the takeover of a whole library from an old database.
 * CopyOldLibrary leads the takeover: inside one transaction it copies the library row, the tool
 * types and the tool materials, then two groups of tool tables with their cutting parameters. The
 * library row comes first because it settles the target id that the later steps store their rows
 * under. The steps share the copy context, which carries the id maps and the progress counts, and
 * a result other than 1 from one of them ends the run.
 */
#include "tools/database/ToolMfrTable.h"

#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/CutParaTable.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/ToolDbCascade.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/ToolDbText.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTypeTable.h"

CToolMfrTable::CToolMfrTable(platform::Database* db) : ToolDbAccessor("ToolManufacturerTbl", std::string(), db, 40047)
{
}

// On success the library's row is current; the read, edit and delete methods below depend on that.
bool CToolMfrTable::FindLibrary(long libraryId)
{
    return FindFirst([&](platform::Recordset& rs) { return rs.GetLong("nManufacturerId") == libraryId; });
}

int CToolMfrTable::FillManufacturerList(int controlId, int listMode, tooldb::ToolDbListHost* host, int unitsFilter)
{
    if (!First())
        return 0;
    tooldb::ToolDbList* list = host ? host->FindList(controlId) : nullptr;
    if (!list || listMode < 1 || listMode > 3)
        return 1;
    list->Clear();
    platform::Recordset& rs = *recordset();
    // First() has already moved to the first row, so the loop starts without another move.
    for (bool more = true; more; more = Next()) {
        const bool inch = rs.GetBool("bIsUnitsInInch");
        if ((unitsFilter == 2 && inch) || (unitsFilter == 3 && !inch))
            continue;
        // Mode 3 passes the units along as an extra text, "1" for inch and "0" for metric; the
        // other modes pass an empty text.
        list->AddItem(rs.GetText("strManufacturerName"), static_cast<long>(rs.GetLong("nManufacturerId")),
                      listMode == 3 ? (inch ? "1" : "0") : "");
    }
    return 1;
}

// Returns 1 even when no row has the id; inch then keeps the caller's value, so the caller should
// set it beforehand.
int CToolMfrTable::GetUnitsInInch(long libraryId, bool& inch)
{
    platform::Recordset* rs = recordset();
    for (bool more = First(); more; more = Next())
        if (rs->GetLong("nManufacturerId") == libraryId)
            inch = rs->GetBool("bIsUnitsInInch");
    return 1;
}

// An unknown id also returns 1 and leaves name as it was.
int CToolMfrTable::GetManufacturerName(long libraryId, std::string& name)
{
    if (FindLibrary(libraryId))
        name = recordset()->GetText("strManufacturerName");
    return 1;
}

int CToolMfrTable::AddManufacturer(long& newId, const tooldb::ManufacturerFields& fields)
{
    return AddRow(
        [&](platform::Recordset& rs) {
            rs.SetField("strManufacturerName", fields.name);
            // The fields hold units as 0 for inch and any other value for metric, while the table
            // holds a flag that is true for inch. ReadManufacturer turns it back into 0 or 1.
            rs.SetField("bIsUnitsInInch", fields.units == 0);
            rs.SetField("strRemarks", fields.remarks);
        },
        "nManufacturerId", newId);
}

// When the library is not found, the user gets a message and the fields stay untouched.
void CToolMfrTable::ReadManufacturer(long libraryId, tooldb::ManufacturerFields& fields)
{
    if (!HasRecordset())
        return;
    if (!FindLibrary(libraryId)) {
        tooldb::ShowMessage(40048);
        return;
    }
    platform::Recordset& rs = *recordset();
    fields.editFlag = 1;
    fields.copyFlag = 0;
    fields.caption = platform::LoadString(25062);
    fields.units = rs.GetBool("bIsUnitsInInch") ? 0 : 1;
    fields.name = rs.GetText("strManufacturerName");
    fields.oldName = fields.name;
    fields.remarks = rs.GetText("strRemarks");
}

int CToolMfrTable::ModifyManufacturer(long libraryId, const tooldb::ManufacturerFields& fields)
{
    if (!HasRecordset())
        return 0;
    if (!FindLibrary(libraryId)) {
        tooldb::ShowMessage(40048);
        return 0;
    }
    return EditCurrent([&](platform::Recordset& rs) {
        rs.SetField("strManufacturerName", fields.name);
        rs.SetField("bIsUnitsInInch", fields.units == 0);
        rs.SetField("strRemarks", fields.remarks);
    });
}

// The lookup comes first because DeleteCurrentWith works on the current row; the rows that belong
// to the library are removed through the step passed to it.
int CToolMfrTable::DeleteManufacturer(long libraryId)
{
    if (!HasRecordset())
        return 0;
    if (!FindLibrary(libraryId)) {
        tooldb::ShowMessage(40048);
        return 0;
    }
    return DeleteCurrentWith([&] { return DeleteLibraryRows(libraryId); });
}

// The library's own row has to survive this call: OverwriteLibraryRow looks it up again afterwards
// and edits it.
int CToolMfrTable::DeleteLibraryRows(long libraryId)
{
    if (!database())
        return 0;
    return tooldb::ToolDbCascade::DeleteLibraryRows(*database(), libraryId);
}

// A miss sets the id to -1 and returns 0. The comparison ignores case, like the check of a new
// library's name.
int CToolMfrTable::FindLibraryIdByName(const std::string& name, long& libraryId)
{
    if (FindFirst([&](platform::Recordset& rs) {
            return platform::Database::EqualNoCase(rs.GetText("strManufacturerName"), name);
        })) {
        libraryId = static_cast<long>(recordset()->GetLong("nManufacturerId"));
        return 1;
    }
    libraryId = -1;
    return 0;
}

int CToolMfrTable::AddDefaultManufacturers()
{
    const unsigned names[] = {25159, 25161};
    for (unsigned i = 0; i < 2; ++i) {
        long id = 0;
        tooldb::ManufacturerFields fields;
        fields.name = platform::LoadString(names[i]);
        // The first default library is metric (1), the second inch (0); both get the same remarks.
        fields.units = i == 0 ? 1 : 0;
        fields.remarks = platform::LoadString(25160);
        if (AddManufacturer(id, fields) != 1)
            return 0;
    }
    return 1;
}

namespace detail_mfrtable {

// One step of a group copy: which table to take over and which message to show when that fails.
struct GroupTable {
    int toolClass;  // 0: the group's cutting parameters
    unsigned failedMessage;
};

// Copies the tables in the order of the list and stops at the first failure. Both callers put the
// 0 entry last, so the cutting parameters follow all the tool tables of their group.
int CopyGroup(platform::Database& db, tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
              long targetLibraryId, const std::vector<GroupTable>& tables, CCutParaTable::Kind params,
              unsigned paramsCaption)
{
    for (const auto& t : tables) {
        int ok = 0;
        if (t.toolClass == 0) {
            context.SetTable(paramsCaption);
            CCutParaTable table(params, &db);
            ok = table.CopyFromOldDatabase(context, copyMode, oldLibraryId, targetLibraryId);
        } else {
            CToolTable table(t.toolClass, &db);
            // The caption's string id follows from the class: class 2 gives 25032, class 20 gives
            // 25050. A new class needs a string at its place.
            context.SetTable(25030 + static_cast<unsigned>(t.toolClass));
            ok = table.CopyFromOldDatabase(context, copyMode, oldLibraryId, targetLibraryId);
        }
        if (ok != 1) {
            tooldb::ShowMessage(t.failedMessage);
            return 0;
        }
    }
    return 1;
}

}  // namespace detail_mfrtable

int CToolMfrTable::CopyOldManufacturerRow(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                          long& targetLibraryId, const std::string& targetName)
{
    // Appending leaves the target library's own row as it is, so there is nothing to read or write
    // here.
    if (copyMode == 1)
        return 1;
    std::vector<std::vector<platform::DbValue>> rows;
    if (context.ReadOldRows("ManufacturerTbl", true, oldLibraryId, rows) != 1)
        return 0;
    if (copyMode == 0) {
        context.SetCount(0);
        // Without an old row the overwrite stops before anything in the target library has been
        // deleted.
        if (rows.empty())
            return 0;
        context.SetCount(1);
        return OverwriteLibraryRow(rows.front(), targetLibraryId);
    }
    long count = 0;
    context.SetCount(0);
    for (const auto& row : rows) {
        context.SetCount(++count);
        if (!CanUpdate())
            return 0;
        // Positions in an old row: 1 is the name, 2 the inch flag, 3 the remarks. Missing
        // positions give an empty value.
        auto value = [&](size_t pos) { return pos < row.size() ? row[pos] : platform::DbValue(); };
        long newId = 0;
        const int ok = AddRow(
            [&](platform::Recordset& rs) {
                // A new library takes the name chosen by the user, which can differ from the old
                // one when that was taken.
                rs.SetField("strManufacturerName", copyMode == 2 ? platform::DbValue(targetName) : value(1));
                rs.SetField("bIsUnitsInInch", value(2).AsInt() != 0);
                rs.SetField("strRemarks", value(3));
            },
            "nManufacturerId", newId);
        if (ok != 1)
            return 0;
        // From here on the caller works with the id of the new row.
        targetLibraryId = newId;
    }
    return 1;
}

// Overwriting keeps the library's id, so that whatever refers to the library
// by id (the work set-up, the default tools) still finds it.
int CToolMfrTable::OverwriteLibraryRow(const std::vector<platform::DbValue>& oldRow, long libraryId)
{
    if (!FindLibrary(libraryId)) {
        tooldb::ShowMessage(40048);
        return 0;
    }
    // The row is looked up a second time after the deletions, because EditCurrent changes
    // whichever row is current.
    if (DeleteLibraryRows(libraryId) != 1 || !FindLibrary(libraryId))
        return 0;
    auto value = [&](size_t pos) { return pos < oldRow.size() ? oldRow[pos] : platform::DbValue(); };
    return EditCurrent([&](platform::Recordset& rs) {
        rs.SetField("strManufacturerName", value(1));
        rs.SetField("bIsUnitsInInch", value(2).AsInt() != 0);
        rs.SetField("strRemarks", value(3));
    });
}

// The library row must come before the others: in mode 2 it changes targetLibraryId, and the tool
// types and materials are stored under the new value.
int CToolMfrTable::CopyOldLibraryTables(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                        long& targetLibraryId, const std::string& targetName)
{
    context.SetTable(25133);
    if (CopyOldManufacturerRow(context, copyMode, oldLibraryId, targetLibraryId, targetName) != 1) {
        tooldb::ShowMessage(40364);
        return 0;
    }
    {
        context.SetTable(25134);
        CToolTypeTable types(database());
        if (types.CopyFromOldDatabase(context, copyMode, oldLibraryId, targetLibraryId) != 1) {
            tooldb::ShowMessage(40365);
            return 0;
        }
    }
    context.SetTable(25478);
    CToolMaterialTable materials(database());
    if (materials.CopyFromOldDatabase(context, copyMode, oldLibraryId, targetLibraryId) != 1) {
        tooldb::ShowMessage(40366);
        return 0;
    }
    return 1;
}

// A failing table is reported twice, first by its own message and then by the one for the group.
// If class 2 fails, 40369 is shown here and 40402 by CopyOldLibrary.
int CToolMfrTable::CopyOldHoleTools(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                    long targetLibraryId)
{
    if (!database())
        return 0;
    return detail_mfrtable::CopyGroup(*database(), context, copyMode, oldLibraryId, targetLibraryId,
                                      {{2, 40369}, {1, 40370}, {3, 40371}, {4, 40372}, {5, 40375}, {6, 40377},
                                       {0, 40379}},
                                      CCutParaTable::Drill, 25481);
}

// Works like CopyOldHoleTools, with classes 20 to 28 and their own kind of cutting parameters.
int CToolMfrTable::CopyOldZezaTools(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                    long targetLibraryId)
{
    if (!database())
        return 0;
    return detail_mfrtable::CopyGroup(*database(), context, copyMode, oldLibraryId, targetLibraryId,
                                      {{20, 40392}, {21, 40393}, {22, 40394}, {23, 40395}, {24, 40396},
                                       {25, 40397}, {26, 40398}, {27, 40399}, {28, 40400}, {0, 40401}},
                                      CCutParaTable::Zeza, 25485);
}

int CToolMfrTable::CopyOldLibrary(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                  long& targetLibraryId, const std::string& targetName)
{
    if (!HasRecordset())
        return 0;
    // The id maps belong to one old library. Entries left from an earlier copy could link rows to
    // the wrong library.
    context.FreeCopyIdMaps();
    // The steps change this copy, so the caller's id stays unchanged when the transaction fails.
    long target = targetLibraryId;
    const int copied = InTransaction([&] {
        if (CopyOldLibraryTables(context, copyMode, oldLibraryId, target, targetName) != 1)
            return 0;
        if (CopyOldHoleTools(context, copyMode, oldLibraryId, target) != 1) {
            tooldb::ShowMessage(40402);
            return 0;
        }
        if (CopyOldZezaTools(context, copyMode, oldLibraryId, target) != 1) {
            tooldb::ShowMessage(40404);
            return 0;
        }
        return 1;
    });
    if (copied != 1)
        return 0;  // rolled back: the target library is as it was
    targetLibraryId = target;
    // Marked only after the transaction has succeeded, so SelectOldManufacturer still offers a
    // library whose copy failed.
    context.MarkOldManufacturerCopied(oldLibraryId);
    return 1;
}
