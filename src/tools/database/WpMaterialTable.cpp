/*
 * Keeps the work piece materials with their cutting forces and milling factor in WorkPieceTbl.
 * Most methods first search for a row, which becomes the current one of the shared recordset, and
 * then read, edit or delete it. Two helpers hold the pairing of columns and members for reading
 * and writing. Names are compared without regard to case, and the copy from an old database uses
 * the same comparison to join materials that already exist.
 */
#include "tools/database/WpMaterialTable.h"

#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/ToolDbCascade.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/ToolDbText.h"

namespace detail_wpMaterialTable {

// The name and the cutting values of the current row into a record or the
// dialog fields.
template <class Values>
void ReadWorkPieceColumns(platform::Recordset& rs, Values& out)
{
    // Values may be any type with these six members; WorkPieceRecord and WorkMaterialFields both
    // serve. A column added here must be added to SetWorkPieceColumns too, or an edit would not
    // store it.
    out.name = rs.GetText("strWorkPiece");
    out.drillForce = rs.GetDouble("dDrillSpCutForce");
    out.grooveForce = rs.GetDouble("dGrooveSpCutForce");
    out.millForce = rs.GetDouble("dMillSpCutForce");
    out.turnForce = rs.GetDouble("dZezaSpCutForce");
    out.cutFactor = rs.GetDouble("dMillSpCutFactor");
}

void SetWorkPieceColumns(platform::Recordset& rs, const tooldb::WorkMaterialFields& fields)
{
    rs.SetField("strWorkPiece", fields.name);
    rs.SetField("dDrillSpCutForce", fields.drillForce);
    rs.SetField("dGrooveSpCutForce", fields.grooveForce);
    rs.SetField("dMillSpCutForce", fields.millForce);
    rs.SetField("dZezaSpCutForce", fields.turnForce);
    rs.SetField("dMillSpCutFactor", fields.cutFactor);
}

}  // namespace detail_wpMaterialTable

CWpMaterialTable::CWpMaterialTable(platform::Database* db) : ToolDbAccessor("WorkPieceTbl", std::string(), db, 40060)
{
}

// Leaves the row found as the current one for the caller to use. Materials belong to no library,
// so the id alone is enough.
bool CWpMaterialTable::FindWorkPiece(long workMaterialId)
{
    return FindFirst([&](platform::Recordset& rs) { return rs.GetLong("nWPMaterialId") == workMaterialId; });
}

// Modes 1 to 3 all do the same. The control is cleared only after the checks, so an empty table or
// another mode leaves its contents standing. Listing starts at the current row, without a rewind.
int CWpMaterialTable::FillWorkPieceList(int controlId, int listMode, tooldb::ToolDbListHost* host)
{
    tooldb::ToolDbList* list = host ? host->FindList(controlId) : nullptr;
    if (!list)
        return 0;
    if (!HasRecordset() || recordset()->IsEmpty() || listMode < 1 || listMode > 3)
        return 1;
    list->Clear();
    platform::Recordset& rs = *recordset();
    for (; !rs.IsEOF(); rs.MoveNext())
        list->AddItem(rs.GetText("strWorkPiece"), static_cast<long>(rs.GetLong("nWPMaterialId")));
    return 1;
}

int CWpMaterialTable::GetWorkPieceName(long workMaterialId, std::string& name)
{
    // -1 is the id that FindWorkPieceByName gives for no match. An id that is merely unknown gives
    // 1, with name unchanged.
    if (workMaterialId == -1 || !HasRecordset() || recordset()->IsEmpty())
        return 0;
    if (FindWorkPiece(workMaterialId))
        name = recordset()->GetText("strWorkPiece");
    return 1;
}

// When the material isn't found, a message is shown and record stays untouched; with no recordset
// it stays untouched silently.
void CWpMaterialTable::GetWorkPiece(long workMaterialId, tooldb::WorkPieceRecord& record)
{
    if (!HasRecordset())
        return;
    if (!FindWorkPiece(workMaterialId)) {
        tooldb::ShowMessage(40062);
        return;
    }
    platform::Recordset& rs = *recordset();
    record.id = static_cast<long>(rs.GetLong("nWPMaterialId"));
    detail_wpMaterialTable::ReadWorkPieceColumns(rs, record);
}

int CWpMaterialTable::AddWorkPiece(long& newId, const tooldb::WorkMaterialFields& fields)
{
    return AddRow([&](platform::Recordset& rs) { detail_wpMaterialTable::SetWorkPieceColumns(rs, fields); },
                  "nWPMaterialId", newId);
}

void CWpMaterialTable::ReadWorkPiece(long workMaterialId, tooldb::WorkMaterialFields& fields)
{
    if (!HasRecordset())
        return;
    if (!FindWorkPiece(workMaterialId)) {
        tooldb::ShowMessage(40062);
        return;
    }
    detail_wpMaterialTable::ReadWorkPieceColumns(*recordset(), fields);
    // The dialog keeps the stored name next to the edited one, for the comparison in
    // IsWorkPieceNameUnique.
    fields.oldName = fields.name;
}

// An unknown id gives 0 without a message, unlike in DeleteWorkPiece. The id is only read,
// although it is passed by reference.
int CWpMaterialTable::ModifyWorkPiece(long& workMaterialId, const tooldb::WorkMaterialFields& fields)
{
    if (!HasRecordset() || !FindWorkPiece(workMaterialId))
        return 0;
    return EditCurrent(
        [&](platform::Recordset& rs) { detail_wpMaterialTable::SetWorkPieceColumns(rs, fields); });
}

int CWpMaterialTable::DeleteWorkPiece(long workMaterialId)
{
    if (!HasRecordset())
        return 0;
    if (!FindWorkPiece(workMaterialId)) {
        tooldb::ShowMessage(40062);
        return 0;
    }
    // The search above has set the row to delete; the callback removes what depends on it by way
    // of ToolDbCascade.
    return DeleteCurrentWith([&] { return DeleteWorkPieceRows(workMaterialId); });
}

int CWpMaterialTable::DeleteWorkPieceRows(long workMaterialId)
{
    if (!database())
        return 0;
    return tooldb::ToolDbCascade::DeleteWorkPieceRows(*database(), workMaterialId);
}

// The old name is accepted in any case, so "steel" can become "Steel". Any other name is looked up
// in the whole table, and a clash is reported here, so the caller needs no message of its own.
int CWpMaterialTable::IsWorkPieceNameUnique(const std::string& newName, const std::string& oldName)
{
    if (platform::Database::EqualNoCase(newName, oldName))
        return 1;
    long id = 0;
    if (FindWorkPieceByName(newName, id)) {
        tooldb::ShowMessage(40061);
        return 0;
    }
    return 1;
}

int CWpMaterialTable::FindWorkPieceByName(const std::string& name, long& workMaterialId)
{
    if (FindFirst([&](platform::Recordset& rs) {
            return platform::Database::EqualNoCase(rs.GetText("strWorkPiece"), name);
        })) {
        workMaterialId = static_cast<long>(recordset()->GetLong("nWPMaterialId"));
        return 1;
    }
    // Overwrites whatever the caller had in the id, so an earlier id can't be mistaken for a
    // match.
    workMaterialId = -1;
    return 0;
}

// Adds the 19 entries 25163 to 25181 and stops at the first that fails; those added before it
// remain.
int CWpMaterialTable::AddDefaultWorkPieces()
{
    for (unsigned id = 25163; id <= 25181; ++id) {
        std::vector<std::string> values;
        tooldb::WorkMaterialFields fields;
        fields.name = tooldb::SplitDefaultEntry(platform::LoadString(id), 5, values);
        // The entries give turning, grooving, drilling, milling and then the factor, which is not
        // the order of the columns above. The 5 asked of SplitDefaultEntry covers the indexes 0 to
        // 4 read here, so the two change together.
        fields.turnForce = tooldb::ReadLeadingDouble(values[0]);
        fields.grooveForce = tooldb::ReadLeadingDouble(values[1]);
        fields.drillForce = tooldb::ReadLeadingDouble(values[2]);
        fields.millForce = tooldb::ReadLeadingDouble(values[3]);
        fields.cutFactor = tooldb::ReadLeadingDouble(values[4]);
        long newId = 0;
        if (AddWorkPiece(newId, fields) != 1)
            return 0;
    }
    return 1;
}

// Only the id and name of an old material are taken over. Each row copied or matched is put in
// context.workMaterials, which leads from the old id to the new one.
int CWpMaterialTable::CopyFromOldDatabase(tooldb::OldDbCopyContext& context)
{
    std::vector<std::vector<platform::DbValue>> rows;
    if (context.ReadOldRows("WPMaterialTbl", false, 0, rows) != 1)
        return 0;
    for (const auto& row : rows) {
        // Both values are read by position below, so a shorter row is skipped.
        if (row.size() < 2)
            continue;
        const long oldId = static_cast<long>(row[0].AsInt());
        long id = 0;
        // A material of the same name is used as it is, with its own cutting values. Old rows
        // "Steel" and "STEEL" both lead to an existing "steel".
        if (FindWorkPieceByName(row[1].AsText(), id)) {
            context.workMaterials.Add(oldId, id);
            continue;
        }
        if (!CanUpdate())
            return 0;
        tooldb::WorkMaterialFields fields;
        fields.name = row[1].AsText();
        // The neutral 1.0 stands in for all five cutting values, as none is read from the old row.
        fields.drillForce = fields.grooveForce = fields.millForce = fields.turnForce = fields.cutFactor = 1.0;
        if (AddWorkPiece(id, fields) != 1) {
            // A refused row is passed over and gets no entry in the map; any other failure ends
            // the copy.
            if (LastRowRefused())
                continue;  // reported; the rows after it still come over
            return 0;
        }
        context.workMaterials.Add(oldId, id);
    }
    return 1;
}
