#include "tools/database/ToolMfrTable.h"

#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/StringTable.h"
#include "tools/database/ToolDbCascade.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/ToolDbText.h"

CToolMfrTable::CToolMfrTable(platform::Database* db) : ToolDbAccessor("ToolManufacturerTbl", std::string(), db, 40047)
{
}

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
    for (bool more = true; more; more = Next()) {
        const bool inch = rs.GetBool("bIsUnitsInInch");
        if ((unitsFilter == 2 && inch) || (unitsFilter == 3 && !inch))
            continue;
        list->AddItem(rs.GetText("strManufacturerName"), static_cast<long>(rs.GetLong("nManufacturerId")),
                      listMode == 3 ? (inch ? "1" : "0") : "");
    }
    return 1;
}

int CToolMfrTable::GetUnitsInInch(long libraryId, bool& inch)
{
    platform::Recordset* rs = recordset();
    for (bool more = First(); more; more = Next())
        if (rs->GetLong("nManufacturerId") == libraryId)
            inch = rs->GetBool("bIsUnitsInInch");
    return 1;
}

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
            rs.SetField("bIsUnitsInInch", fields.units == 0);
            rs.SetField("strRemarks", fields.remarks);
        },
        "nManufacturerId", newId);
}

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

int CToolMfrTable::DeleteManufacturer(long libraryId)
{
    if (!HasRecordset())
        return 0;
    if (!FindLibrary(libraryId)) {
        tooldb::ShowMessage(40048);
        return 0;
    }
    platform::DbTransaction transaction(*database());
    if (!transaction.Begun()) {
        tooldb::ReportStoreError(database()->LastError());
        return 0;
    }
    if (DeleteCurrent() != 1 || DeleteLibraryRows(libraryId) != 1)
        return 0;  // rolled back: the library and its rows stay as they were
    if (transaction.Commit() != platform::DB_OK) {
        tooldb::ReportStoreError(database()->LastError());
        return 0;
    }
    return 1;
}

int CToolMfrTable::DeleteLibraryRows(long libraryId)
{
    if (!database())
        return 0;
    return tooldb::ToolDbCascade::DeleteLibraryRows(*database(), libraryId);
}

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
        fields.units = i == 0 ? 1 : 0;
        fields.remarks = platform::LoadString(25160);
        if (AddManufacturer(id, fields) != 1)
            return 0;
    }
    return 1;
}
