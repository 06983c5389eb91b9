/*
 * Reads, lists, edits and copies the rows of ToolTypeTbl through the recordset of the base
 * accessor. The methods share that recordset's current row: a search leaves it on the row found,
 * and the reads, edits and deletions that follow work on that row. A fill walks from the current
 * row to the end. Adding a type gives back its new id, which the default materials and tools, or
 * the id map of a copy from an old database, then depend on.
 */
#include "tools/database/ToolTypeTable.h"

#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/DatabaseCreator.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/ToolDbCascade.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/ToolDbText.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolTable.h"

namespace detail_tooltype {
constexpr int kToolTypeImage = 78;
}

CToolTypeTable::CToolTypeTable(platform::Database* db) : ToolDbAccessor("ToolTypeTbl", std::string(), db, 40049) {}

// The two pairs restrict the recordset to one class and one library, so the searches of this
// object see no other rows.
CToolTypeTable::CToolTypeTable(long toolClass, long libraryId, platform::Database* db)
    : ToolDbAccessor("ToolTypeTbl", std::string(), db, 40049,
                     {{"lToolClass", platform::DbValue(toolClass)}, {"nManufacturerId", platform::DbValue(libraryId)}})
{
}

// Both ids must match. On success the row found is the current one, which the callers rely on when
// they use recordset(), EditCurrent or DeleteCurrentWith straight afterwards.
bool CToolTypeTable::FindType(long libraryId, long toolTypeId)
{
    return FindFirst([&](platform::Recordset& rs) {
        return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("nToolTypeId") == toolTypeId;
    });
}

// Lists from the current row to the end and leaves the recordset there, so a caller that needs all
// rows has to rewind first. A negative toolClass takes every class. A mode outside 1 to 4 leaves
// the control as it is and still counts as done.
int CToolTypeTable::FillFromCurrent(long libraryId, long toolClass, tooldb::ToolDbList* list, int listMode,
                                    long parentItem)
{
    if (listMode < 1 || listMode > 4)
        return 1;
    // Mode 4 hangs the types under parentItem in a tree, and clearing would take away that parent
    // and the other branches. The plain lists are cleared even when no row follows.
    if (listMode != 4)
        list->Clear();
    if (AtEnd())
        return 1;
    platform::Recordset& rs = *recordset();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (rs.GetLong("nManufacturerId") != libraryId || (toolClass >= 0 && rs.GetLong("lToolClass") != toolClass))
            continue;
        const long id = static_cast<long>(rs.GetLong("nToolTypeId"));
        if (listMode == 4)
            list->AddChild(parentItem, rs.GetText("strToolType"), id, detail_tooltype::kToolTypeImage);
        else
            list->AddItem(rs.GetText("strToolType"), id);
    }
    return 1;
}

// Returns 0 only when the control isn't found. It doesn't rewind, unlike FillLibraryToolTypeList,
// so the listing begins at the row where the recordset stands.
int CToolTypeTable::FillToolTypeList(long libraryId, long toolClass, tooldb::ToolDbListHost* host, int controlId,
                                     int listMode, long parentItem)
{
    tooldb::ToolDbList* list = host ? host->FindList(controlId) : nullptr;
    if (!list)
        return 0;
    if (!HasRecordset() || recordset()->IsEmpty())
        return 1;  // nothing to list: the control keeps what it shows
    return FillFromCurrent(libraryId, toolClass, list, listMode, parentItem);
}

// Adds only those drill types (class 2) of the library for which HasPointedDrill finds a tool, so
// a type without one gets no branch. A missing control also gives 1 here.
int CToolTypeTable::FillPointedDrillTypeTree(long libraryId, tooldb::ToolDbListHost* host, int controlId,
                                             long parentItem)
{
    tooldb::ToolDbList* list = host ? host->FindList(controlId) : nullptr;
    if (!list || AtEnd())
        return 1;
    platform::Recordset& rs = *recordset();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (rs.GetLong("nManufacturerId") != libraryId || rs.GetLong("lToolClass") != 2)
            continue;
        const long id = static_cast<long>(rs.GetLong("nToolTypeId"));
        // A new accessor for each type, so no position is carried over from the search before.
        CToolTable drills(2, database());
        if (drills.HasPointedDrill(libraryId, id))
            list->AddChild(parentItem, rs.GetText("strToolType"), id, detail_tooltype::kToolTypeImage);
    }
    return 1;
}

// Searches by type id alone, whatever the library. Returns 1 even when there is no such type, and
// name then keeps the value the caller gave it.
int CToolTypeTable::GetToolTypeName(long toolTypeId, std::string& name)
{
    if (FindFirst([&](platform::Recordset& rs) { return rs.GetLong("nToolTypeId") == toolTypeId; }))
        name = recordset()->GetText("strToolType");
    return 1;
}

int CToolTypeTable::FillLibraryToolTypeList(long libraryId, int controlId, int listMode,
                                            tooldb::ToolDbListHost* host)
{
    tooldb::ToolDbList* list = host ? host->FindList(controlId) : nullptr;
    if (!list)
        return 0;
    if (!First())
        return 1;
    // The -1 lists the types of all classes. Mode 4 is turned into 0, which FillFromCurrent
    // refuses, so a tree is left untouched by this method.
    return FillFromCurrent(libraryId, -1, list, listMode == 4 ? 0 : listMode, 0);
}

// Always returns 1; an unknown type shows only in toolClass keeping its earlier value.
int CToolTypeTable::GetToolClassOfType(long libraryId, long toolTypeId, long& toolClass)
{
    if (FindType(libraryId, toolTypeId))
        toolClass = static_cast<long>(recordset()->GetLong("lToolClass"));
    return 1;
}

int CToolTypeTable::GetFeedRatio(long libraryId, long toolTypeId, double& ratio)
{
    // Set before any check, so the caller has a neutral ratio in all cases. An unknown type in a
    // filled table gives 1.0 with result 1, while an empty table gives 1.0 with result 0.
    ratio = 1.0;
    if (!HasRecordset() || recordset()->IsEmpty())
        return 0;
    if (FindType(libraryId, toolTypeId))
        ratio = recordset()->GetDouble("dFeedRatio");
    return 1;
}

int CToolTypeTable::GetSafeHeight(long toolTypeId, bool inch, double& height)
{
    if (!HasRecordset())
        return 0;
    if (!FindFirst([&](platform::Recordset& rs) { return rs.GetLong("nToolTypeId") == toolTypeId; })) {
        tooldb::ShowMessage(40053);
        return 0;
    }
    // Nothing is converted: each unit has its own column, and SetColumns writes 0.0 to the one the
    // library doesn't use. The inch flag must therefore be that of the type's library.
    height = recordset()->GetDouble(inch ? "dInchSafeHeight" : "dMMSafeHeight");
    return 1;
}

// Writes every column but the id, for new and changed rows alike, so fields must be filled
// completely. A height of 3.0 in a metric library gives dMMSafeHeight 3.0 and dInchSafeHeight 0.0.
void CToolTypeTable::SetColumns(platform::Recordset& rs, long libraryId, const tooldb::ToolTypeFields& fields) const
{
    rs.SetField("strToolType", fields.name);
    rs.SetField("lToolClass", static_cast<long>(fields.toolClass));
    rs.SetField("dFeedRatio", fields.feedRatio);
    rs.SetField("nManufacturerId", libraryId);
    rs.SetField("dInchSafeHeight", fields.libraryIsInch ? fields.safeHeight : 0.0);
    rs.SetField("dMMSafeHeight", fields.libraryIsInch ? 0.0 : fields.safeHeight);
}

int CToolTypeTable::AddToolType(long libraryId, long& newId, const tooldb::ToolTypeFields& fields)
{
    return AddRow([&](platform::Recordset& rs) { SetColumns(rs, libraryId, fields); }, "nToolTypeId", newId);
}

// libraryIsInch is an input: the caller sets it beforehand to choose the height column. If the
// type isn't found, a message is shown and fields stay as they were.
void CToolTypeTable::ReadToolType(long libraryId, long toolTypeId, tooldb::ToolTypeFields& fields)
{
    if (!HasRecordset())
        return;
    if (!FindType(libraryId, toolTypeId)) {
        tooldb::ShowMessage(40053);
        return;
    }
    platform::Recordset& rs = *recordset();
    fields.name = rs.GetText("strToolType");
    // Keeping the stored name lets IsToolTypeNameUnique accept a type that is saved under its own
    // name.
    fields.oldName = fields.name;
    fields.toolClass = static_cast<int>(rs.GetLong("lToolClass"));
    fields.feedRatio = rs.GetDouble("dFeedRatio");
    fields.safeHeight = rs.GetDouble(fields.libraryIsInch ? "dInchSafeHeight" : "dMMSafeHeight");
}

int CToolTypeTable::ModifyToolType(long libraryId, long toolTypeId, const tooldb::ToolTypeFields& fields)
{
    if (!HasRecordset())
        return 0;
    if (!FindType(libraryId, toolTypeId)) {
        tooldb::ShowMessage(40053);
        return 0;
    }
    return EditCurrent([&](platform::Recordset& rs) { SetColumns(rs, libraryId, fields); });
}

int CToolTypeTable::DeleteToolType(long libraryId, long toolTypeId)
{
    if (!HasRecordset())
        return 0;
    if (!FindType(libraryId, toolTypeId)) {
        tooldb::ShowMessage(40053);
        return 0;
    }
    // FindType has already made this row the current one. The callback takes care of the rows that
    // belong to the type, and its result goes back to DeleteCurrentWith.
    return DeleteCurrentWith([&] { return DeleteToolTypeRows(libraryId, toolTypeId); });
}

int CToolTypeTable::DeleteToolTypeRows(long libraryId, long toolTypeId)
{
    if (!database())
        return 0;
    return tooldb::ToolDbCascade::DeleteToolTypeRows(*database(), libraryId, toolTypeId);
}

// Takes the types of every class of the library. Unlike DeleteToolType it passes no callback for
// the materials and tools that belong to them.
int CToolTypeTable::DeleteLibraryToolTypes(long libraryId)
{
    return DeleteMatching([&](platform::Recordset& rs) { return rs.GetLong("nManufacturerId") == libraryId; });
}

// Compares without regard to case, over the rows this object was opened on; with the unrestricted
// constructor a type of another library or class counts as well. A change of case alone, "Drill a"
// to "DRILL A", passes at once. No message is shown here.
int CToolTypeTable::IsToolTypeNameUnique(const tooldb::ToolTypeFields& fields)
{
    if (platform::Database::EqualNoCase(fields.name, fields.oldName))
        return 1;
    return FindFirst([&](platform::Recordset& rs) {
               return platform::Database::EqualNoCase(rs.GetText("strToolType"), fields.name);
           })
               ? 0
               : 1;
}

int CToolTypeTable::FindToolTypeByName(const std::string& name, long libraryId, long toolClass, long& toolTypeId)
{
    if (FindFirst([&](platform::Recordset& rs) {
            return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("lToolClass") == toolClass &&
                   platform::Database::EqualNoCase(rs.GetText("strToolType"), name);
        })) {
        toolTypeId = static_cast<long>(recordset()->GetLong("nToolTypeId"));
        return 1;
    }
    toolTypeId = -1;
    return 0;
}

// Fills libraries 1 (metric) and 2 (inch) with one type per class, 56 in all. It stops at the
// first failure and doesn't itself take back what was added before.
int CToolTypeTable::AddDefaultToolTypes()
{
    for (long libraryId = 1; libraryId <= 2; ++libraryId) {
        for (unsigned nameId = 25031; nameId <= 25058; ++nameId) {
            tooldb::ToolTypeFields fields;
            fields.name = platform::LoadString(nameId);
            // The name entries run in the order of the class codes: 25031 gives class 1 and 25058
            // gives class 28. Both ends of the loop depend on this.
            fields.toolClass = static_cast<int>(nameId - 25030);
            fields.feedRatio = 1.0;
            fields.libraryIsInch = libraryId == 2 ? 1 : 0;
            // In the library's own unit: 3 mm, or 0.1 inch, which is 2.54 mm.
            fields.safeHeight = libraryId == 1 ? 3.0 : 0.1;
            long toolTypeId = 0;
            // The type has to come first, because its new id is what the materials and then the
            // tools are stored under.
            if (AddToolType(libraryId, toolTypeId, fields) != 1)
                return 0;
            CToolMaterialTable materials(database());
            if (materials.AddDefaultToolMaterials(libraryId, toolTypeId) != 1) {
                tooldb::ShowMessage(40264);
                return 0;
            }
            if (CDatabaseCreator::AddDefaultToolsOfClass(nameId, libraryId, toolTypeId, database()) != 1)
                return 0;
        }
    }
    return 1;
}

int CToolTypeTable::CopyFromOldDatabase(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                        long targetLibraryId)
{
    std::vector<std::vector<platform::DbValue>> rows;
    if (context.ReadOldRows("ToolTypeTbl", true, oldLibraryId, rows) != 1)
        return 0;
    long read = 0;
    long added = 0;
    context.SetCount(0);
    for (const auto& row : rows) {
        context.SetCount(++read);
        // Old rows are read by position. A row that is too short yields an empty value instead of
        // an access past its end.
        auto value = [&](size_t pos) { return pos < row.size() ? row[pos] : platform::DbValue(); };
        const long oldId = static_cast<long>(value(0).AsInt());
        // An old type that gives class 0 is left out and gets no entry in the map, though it has
        // been counted as read.
        const int toolClass = tooldb::ToolTypeToToolClass(12, static_cast<int>(value(2).AsInt()));
        if (toolClass == 0)
            continue;
        long existing = 0;
        // A tool type is the same only with the same name and the same tool class.
        if (copyMode == 1 && FindToolTypeByName(value(1).AsText(), targetLibraryId, toolClass, existing)) {
            // The type already there stands in for the old one, so later lookups of the old id
            // lead to it. It isn't counted as added. In any copy mode other than 1 a new row is
            // added even if the name exists.
            context.toolTypes.Add(oldId, existing);
            continue;
        }
        if (!CanUpdate())
            return 0;
        long newId = 0;
        const int ok = AddRow(
            [&](platform::Recordset& rs) {
                rs.SetField("strToolType", value(1));
                rs.SetField("lToolClass", static_cast<long>(toolClass));
                rs.SetField("dMMSafeHeight", value(3).AsDouble());
                rs.SetField("nManufacturerId", targetLibraryId);
                rs.SetField("dInchSafeHeight", value(5).AsDouble());
                rs.SetField("dFeedRatio", 1.0);  // the old layout has none; 1 keeps the Z feed equal to XY
            },
            "nToolTypeId", newId);
        if (ok != 1) {
            // Tells a single row that was turned down from a failure that ends the copy. The
            // refused row has no entry in the map either.
            if (LastRowRefused())
                continue;  // reported; the rows after it still come over
            return 0;
        }
        ++added;
        context.toolTypes.Add(oldId, newId);
    }
    context.AddRow(25134, read, added);
    return 1;
}
