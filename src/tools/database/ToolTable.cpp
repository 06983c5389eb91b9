/*
 * Lists, reads, adds, changes and deletes the rows of one tool table, which is picked by tool
 * class together with an info record that describes it. Much of the work goes through the
 * recordset's current row: a search stops on a match, and that row is then read, rewritten or
 * deleted. Modifying therefore depends on an earlier read or add having left the right row
 * current, and a flag remembers whether one did. Default tools and the tools of an old database
 * both become new rows column by column, the former from text entries, the latter from column
 * positions.
 */
#include "tools/database/ToolTable.h"

#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/ToolDbList.h"
#include "tools/database/ToolDbSchema.h"
#include "tools/database/ToolDbText.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/model/ToolClasses.h"

#include <algorithm>

namespace detail_tooltable {

// A table whose info has hasCuttingFactors must have all four columns, since they are set by name
// without a check. GetCuttingFactors spells the same names out itself, so a renamed column has to
// change there too.
const char* const kFactorColumns[] = {"dCutSpeedFactorRough", "dCutSpeedFactorFinish", "dFeedRateFactorRough",
                                      "dFeedRateFactorFinish"};

// Tells the type from the first letter of the name: nHand, iToolHand and lFormToolClass are whole
// numbers, dDiameter is not. AddDefaultEntry chooses its conversion by this, so a new whole number
// column needs one of these prefixes.
bool IsWholeNumberColumn(const std::string& column)
{
    return !column.empty() && (column[0] == 'n' || column[0] == 'i' || column[0] == 'l');
}

}  // namespace detail_tooltable

// A class without a table falls back to the drills, and the table name, the sort column and info_
// must fall back together, or info_ would describe another table than the open one. The lookup is
// repeated because the base class is initialised before info_ and cannot use it.
CToolTable::CToolTable(int toolClass, platform::Database* db)
    : ToolDbAccessor(tooldb::ToolTableInfo::ForClass(toolClass) ? tooldb::ToolTableInfo::ForClass(toolClass)->table
                                                                : std::string("DrillTbl"),
                     tooldb::ToolTableInfo::ForClass(toolClass)
                         ? tooldb::ToolTableInfo::ForClass(toolClass)->sortColumn
                         : std::string("dDiameter"),
                     db, 0),
      info_(tooldb::ToolTableInfo::ForClass(toolClass) ? tooldb::ToolTableInfo::ForClass(toolClass)
                                                       : tooldb::ToolTableInfo::ForClass(2))
{
}

// Tests the current row, so the recordset must stand on one. The library id is kept in the
// nManufacturerId column.
bool CToolTable::Matches(long libraryId, long toolTypeId)
{
    platform::Recordset& rs = *recordset();
    return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("nToolTypeId") == toolTypeId;
}

int CToolTable::FillToolList(long libraryId, long toolTypeId, tooldb::ToolDbListHost* host, int controlId,
                             int listMode, long parentItem)
{
    if (!host)
        return 0;
    if (AtEnd())
        return 1;  // nothing to list: the control keeps what it shows
    // A mode that the table does not offer is no failure: with maxListMode 3, a request for the
    // tree (4) returns 1 and adds nothing.
    if (listMode < 1 || listMode > info_->maxListMode)
        return 1;
    tooldb::ToolDbList* list = host->FindList(controlId);
    if (!list)
        return 0;
    platform::Recordset& rs = *recordset();
    // The tree mode starts at the current row, whereas the other modes go back to the first, so
    // the caller must have placed the recordset. Nothing is cleared either, because the tools are
    // added below parentItem in a tree that already has other items.
    if (listMode == 4) {
        for (; !rs.IsEOF(); rs.MoveNext())
            if (Matches(libraryId, toolTypeId))
                list->AddChild(parentItem, rs.GetText("strToolId"), -1, -1);
        return 1;
    }
    // Cleared only after the mode and the control have been checked, so the early returns above
    // leave the old list in place.
    list->Clear();
    for (bool more = First(); more; more = Next())
        if (Matches(libraryId, toolTypeId))
            list->AddItem(rs.GetText("strToolId"), static_cast<long>(rs.GetLong("nToolId")));
    return 1;
}

int CToolTable::FillFormToolList(long libraryId, long toolTypeId, tooldb::ToolDbListHost* host, int controlId,
                                 int listMode, const std::vector<unsigned>& toolClasses)
{
    if (!host)
        return 0;
    if (AtEnd())
        return 1;
    if (listMode < 1 || listMode > 3)
        return 1;
    tooldb::ToolDbList* list = host->FindList(controlId);
    if (!list)
        return 0;
    platform::Recordset& rs = *recordset();
    list->Clear();
    for (bool more = First(); more; more = Next()) {
        if (!Matches(libraryId, toolTypeId))
            continue;
        const auto cls = static_cast<unsigned>(rs.GetLong("lFormToolClass"));
        // The loop does not stop at a hit, so toolClasses must hold each class once or its tools
        // are listed twice. With an empty toolClasses the list ends up empty.
        for (unsigned wanted : toolClasses)
            if (wanted == cls)
                list->AddItem(rs.GetText("strToolId"), static_cast<long>(rs.GetLong("nToolId")));
    }
    return 1;
}

int CToolTable::IsToolIdUnique(const std::string& newName, const std::string& oldName, long toolTypeId,
                               long libraryId)
{
    // A tool that keeps its name must pass here, because the search below would find its own row
    // and call the name taken. A change of case alone, such as "abc" to "ABC", passes for the same
    // reason.
    if (platform::Database::EqualNoCase(newName, oldName))
        return 1;
    // A name is taken only within the same library and tool type; the same name elsewhere in the
    // table does not count.
    const bool taken = FindFirst([&](platform::Recordset& rs) {
        return platform::Database::EqualNoCase(rs.GetText("strToolId"), newName) && Matches(libraryId, toolTypeId);
    });
    return taken ? 0 : 1;
}

int CToolTable::DeleteTool(long libraryId, long toolTypeId, long toolId)
{
    const bool found = FindFirst([&](platform::Recordset& rs) {
        return Matches(libraryId, toolTypeId) && rs.GetLong("nToolId") == toolId;
    });
    if (!found)
        return 1;
    // Deletes the row on which FindFirst stopped, so nothing may move the recordset in between.
    return DeleteCurrent();
}

int CToolTable::DeleteLibraryTools(long libraryId)
{
    return DeleteMatching([&](platform::Recordset& rs) { return rs.GetLong("nManufacturerId") == libraryId; });
}

int CToolTable::DeleteToolTypeTools(long libraryId, long toolTypeId)
{
    // The row parameter goes unused because Matches looks at the same recordset through
    // recordset(). This needs the row under test to be the current one.
    return DeleteMatching([&](platform::Recordset&) { return Matches(libraryId, toolTypeId); });
}

int CToolTable::GetCuttingFactors(long toolId, double& speedRough, double& speedFinish, double& feedRough,
                                  double& feedFinish)
{
    if (!HasRecordset() || !info_->hasCuttingFactors)
        return 0;
    // Searches by tool id alone, without library or tool type, so the id has to identify a tool
    // within the whole table.
    if (!FindFirst([&](platform::Recordset& rs) { return rs.GetLong("nToolId") == toolId; })) {
        // A missing tool is shown to the user, while a table without factors gives 0 silently. In
        // both cases the four results keep the caller's values.
        tooldb::ShowMessage(50191);
        return 0;
    }
    platform::Recordset& rs = *recordset();
    speedRough = rs.GetDouble("dCutSpeedFactorRough");
    speedFinish = rs.GetDouble("dCutSpeedFactorFinish");
    feedRough = rs.GetDouble("dFeedRateFactorRough");
    feedFinish = rs.GetDouble("dFeedRateFactorFinish");
    return 1;
}

int CToolTable::GetToolName(long toolId, std::string& name)
{
    if (!FindFirst([&](platform::Recordset& rs) { return rs.GetLong("nToolId") == toolId; }))
        return 0;
    name = recordset()->GetText("strToolId");
    return 1;
}

int CToolTable::HasPointedDrill(long libraryId, long toolTypeId)
{
    if (info_->toolClass != toolclass::kDrill)
        return 0;
    // One drill with an angle other than 180 degrees is enough: 118 counts as pointed, and so does
    // 179.9. The exact comparison works because a double holds 180 exactly.
    return FindFirst([&](platform::Recordset& rs) {
               return Matches(libraryId, toolTypeId) && rs.GetDouble("dNoseAngle") != 180.0;
           })
               ? 1
               : 0;
}

void CToolTable::SetColumns(platform::Recordset& rs, const tooldb::ToolDbRecord& tool) const
{
    for (const auto& [column, value] : tool.fields()) {
        // Columns that this table lacks are passed over, so a record may carry more than the table
        // can store. nToolId is left out because the store gives the number.
        if (rs.FieldIndex(column) < 0 || platform::Database::EqualNoCase(column, "nToolId"))
            continue;
        rs.SetField(column, value);
    }
}

int CToolTable::AddTool(const tooldb::ToolDbRecord& tool, long& newToolId)
{
    // A copy is passed to AddRow so that newToolId keeps the caller's value when the row is not
    // stored.
    long id = newToolId;
    const int ok = AddRow(
        [&](platform::Recordset& rs) {
            if (info_->hasCuttingFactors)
                for (const char* f : detail_tooltable::kFactorColumns)
                    if (!tool.Has(f))
                        rs.SetField(f, 1.0);
            SetColumns(rs, tool);
        },
        "nToolId", id);
    if (ok)
        newToolId = id;
    // After a successful add ModifyTool may be called at once; a failed add also withdraws the
    // permission that an earlier ReadTool gave.
    haveRead_ = ok == 1;
    return ok;
}

int CToolTable::ReadTool(long libraryId, long toolTypeId, long toolId, tooldb::ToolDbRecord& tool)
{
    // Set from the result of this search, so a failed read keeps ModifyTool from writing to a row
    // found earlier.
    haveRead_ = FindFirst([&](platform::Recordset& rs) {
        return Matches(libraryId, toolTypeId) && rs.GetLong("nToolId") == toolId;
    });
    if (!haveRead_)
        return 0;
    platform::Recordset& rs = *recordset();
    for (int i = 0; i < rs.FieldCount(); ++i)
        tool.Set(rs.FieldName(i), rs.GetField(i));
    return 1;
}

int CToolTable::ModifyTool(const tooldb::ToolDbRecord& tool, long& toolId)
{
    // The row to rewrite is the current one; toolId is only an output and does not select it. Any
    // search or list filling between ReadTool and this call moves the recordset and with it the
    // target, so keep the two calls together.
    if (!haveRead_ || AtEnd()) {
        tooldb::ReportStoreError("No current record.");
        return 0;
    }
    if (EditCurrent([&](platform::Recordset& rs) { SetColumns(rs, tool); }) != 1)
        return 0;
    // Read back from the row, because SetColumns leaves nToolId as the store gave it.
    toolId = static_cast<long>(recordset()->GetLong("nToolId"));
    return 1;
}

int CToolTable::AddDefaultEntry(const std::string& entry, long libraryId, long toolTypeId)
{
    const auto& order = info_->valueOrder;
    std::vector<std::string> values;
    // The entry holds the name and then the values in the order of valueOrder. values is indexed
    // up to order.size() - 1 below, which is why that size is passed along.
    const std::string name = tooldb::SplitDefaultEntry(entry, order.size(), values);
    long id = 0;
    return AddRow(
        [&](platform::Recordset& rs) {
            rs.SetField("strToolId", name);
            rs.SetField("nToolTypeId", toolTypeId);
            int steps = 0;
            for (size_t k = 0; k < order.size(); ++k) {
                const std::string& column = order[k];
                // An entry value without a column still takes up its position, so the values after
                // it stay lined up with their columns.
                if (column.empty())
                    continue;
                if (column.rfind("str", 0) == 0)
                    rs.SetField(column, values[k]);
                else if (detail_tooltable::IsWholeNumberColumn(column))
                    rs.SetField(column, tooldb::ReadLeadingLong(values[k]));
                else
                    rs.SetField(column, tooldb::ReadLeadingDouble(values[k]));
                // A step counts when its diameter is not zero; its length and angle do not matter.
                // Diameters 10, 12 and 0 for steps 1 to 3 give nNumOfSteps 2.
                if (column.rfind("dStep", 0) == 0 && column.find("Diameter") != std::string::npos &&
                    tooldb::ReadLeadingDouble(values[k]) != 0.0)
                    ++steps;
            }
            if (info_->toolClass == toolclass::kCombination)
                rs.SetField("nNumOfSteps", steps);
            if (info_->toolClass == toolclass::kExternalTurning)
                rs.SetField("nInsertShape", 0);
            if (info_->hasCuttingFactors)
                for (const char* f : detail_tooltable::kFactorColumns)
                    rs.SetField(f, 1.0);
            rs.SetField("nManufacturerId", libraryId);
            // Library 1 is the metric one: it gives false here, library 2 gives true.
            rs.SetField("bIsUnitsInInch", libraryId != 1);
            rs.SetField("nCoolantType", 0);
        },
        std::string(), id);
}

int CToolTable::AddDefaultTools(long libraryId, long toolTypeId)
{
    unsigned begin = 0;
    unsigned end = 0;
    if (libraryId == 1) {
        begin = info_->metricBegin;
        end = info_->metricEnd;
    } else if (libraryId == 2) {
        begin = info_->inchBegin;
        end = info_->inchEnd;
    }
    // begin is still 0 for a library other than 1 and 2, or where the info names no range; having
    // nothing to add counts as done.
    if (begin == 0)
        return 1;
    // Both bounds are markers and not entries themselves: begin 100 and end 104 would load strings
    // 101, 102 and 103.
    for (unsigned id = begin + 1; id < end; ++id) {
        if (!CanUpdate())
            continue;
        if (AddDefaultEntry(platform::LoadString(id), libraryId, toolTypeId) != 1)
            return 0;
    }
    if (libraryId == 1) {
        // These entries come as text from the info instead of the string table, but go through the
        // same parsing and so need the same format.
        for (const std::string& entry : info_->moreMetricEntries) {
            if (CanUpdate() && AddDefaultEntry(entry, libraryId, toolTypeId) != 1)
                return 0;
        }
    }
    return 1;
}

namespace detail_tooltable {

// Describes a table as the old database has it. The index in columns is the old column number, so
// an entry left out or moved would shift values into the wrong columns. A null table means that
// the class is not taken over.
struct OldLayout {
    const char* table = nullptr;
    unsigned caption = 0;
    std::vector<std::string> columns;  // by old position; "" is not carried over
};

std::vector<std::string> Split(const char* names)
{
    std::vector<std::string> out;
    std::string word;
    for (const char* p = names;; ++p) {
        // The closing null is treated like a space so that the last word is stored before the loop
        // ends. A "-" becomes an empty string and keeps its position: "a - b" gives "a", "" and
        // "b". Repeated spaces add nothing.
        if (*p == ' ' || *p == '\0') {
            if (!word.empty())
                out.push_back(word == "-" ? std::string() : word);
            word.clear();
            if (*p == '\0')
                break;
        } else {
            word += *p;
        }
    }
    return out;
}

// The current columns without nCoolantType: the layout of most old tables.
std::vector<std::string> CurrentLayout(const std::string& table)
{
    std::vector<std::string> out;
    if (const platform::DbTableDef* def = tooldb::ToolDbSchema::FindToolDbTable(table))
        for (size_t i = 0; i + 1 < def->columns.size(); ++i)
            out.push_back(def->columns[i].name);
    return out;
}

OldLayout LayoutFor(int toolClass)
{
    // These names take positions 0 to 2 in each layout written out below, and CopyFromOldDatabase
    // reads the tool type at 1 and the name at 2 directly.
    const char* head = "nToolId nToolTypeId strToolId ";
    switch (toolClass) {
    case 2:
        // Counting from 0 with the head, nHand is at 7, the two dropped columns are at 8 and 9,
        // and bIsUnitsInInch is at 10.
        return {"DrillTbl", 25032,
                Split((std::string(head) + "dDiameter dNoseAngle dFluteLength dLengthFromHolderFace nHand - - "
                                           "bIsUnitsInInch").c_str())};
    case 1:
        return {"CentreDrillTbl", 25031,
                Split((std::string(head) + "dTipDiameter dTipAngle dTipLength dLengthFromHolderFace "
                                           "dPriChamferAngle dSecChamferAngle dShankDiameter nHand nDrillType "
                                           "nManufacturerId bIsUnitsInInch").c_str())};
    case 3:
        return {"ReamTbl", 25033,
                Split((std::string(head) + "dDiameter dFluteLength nHand dLengthFromHolderFace nManufacturerId "
                                           "bIsUnitsInInch").c_str())};
    case 4:
        return {"TapTbl", 25034,
                Split((std::string(head) + "dDiameter dThreadPitch nHand dThreadLength dLengthFromHolderFace "
                                           "nManufacturerId bIsUnitsInInch").c_str())};
    case 5:
        return {"HoleMillTbl", 25035,
                Split((std::string(head) + "dDiameter dFluteLength nHand dLengthFromHolderFace nManufacturerId "
                                           "bIsUnitsInInch").c_str())};
    case 6:
        return {"TrepanTbl", 25036,
                Split((std::string(head) + "dOuterDiameter dLength nHand dLengthFromHolderFace nManufacturerId "
                                           "bIsUnitsInInch").c_str())};
    case 28:
        // The "-" at position 3 is not lost: CopyFromOldDatabase reads the old form tool type
        // there and turns it into lFormToolClass.
        return {"FormToolTbl", 25058,
                Split((std::string(head) + "- strShapeFileName dToolNoseAngle dToolNoseRadius dCutEdgeAngle "
                                           "dToolTipWidth iToolHand dMaxCutDepth nManufacturerId "
                                           "bIsUnitsInInch").c_str())};
    case 20: return {"ExtZezaTbl", 25050, CurrentLayout("ExtZezaTbl")};
    // The rows are read from BoreTbl in the old database, while the column names come from the
    // current IntZezaTbl.
    case 21: return {"BoreTbl", 25051, CurrentLayout("IntZezaTbl")};
    case 22: return {"BackBoringTbl", 25052, CurrentLayout("BackBoringTbl")};
    case 23: return {"FaceGrooveTbl", 25053, CurrentLayout("FaceGrooveTbl")};
    case 24: return {"ExtGrooveTbl", 25054, CurrentLayout("ExtGrooveTbl")};
    case 25: return {"IntGrooveTbl", 25055, CurrentLayout("IntGrooveTbl")};
    case 26: return {"ExtThreadTbl", 25056, CurrentLayout("ExtThreadTbl")};
    case 27: return {"IntThreadTbl", 25057, CurrentLayout("IntThreadTbl")};
    default: return {};
    }
}

// These columns must not be copied as they stand: the new row gets its own id, a mapped tool type
// and the target library, and an empty name marks an old column that is dropped.
bool IsCopiedByHand(const std::string& column)
{
    return column.empty() || column == "nToolId" || column == "nToolTypeId" || column == "strToolId" ||
           column == "nManufacturerId";
}

}  // namespace detail_tooltable

int CToolTable::FindExistingTool(const std::string& toolName, long libraryId, long toolTypeId, long& toolId)
{
    if (FindFirst([&](platform::Recordset& rs) {
            return Matches(libraryId, toolTypeId) && platform::Database::EqualNoCase(rs.GetText("strToolId"), toolName);
        })) {
        toolId = static_cast<long>(recordset()->GetLong("nToolId"));
        return 1;
    }
    // Overwrites whatever the caller had, so an id from an earlier search cannot be taken for a
    // match.
    toolId = -1;
    return 0;
}

int CToolTable::CopyFromOldDatabase(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                    long targetLibraryId)
{
    const detail_tooltable::OldLayout layout = detail_tooltable::LayoutFor(info_->toolClass);
    if (!layout.table)
        return 0;
    std::vector<std::vector<platform::DbValue>> rows;
    if (context.ReadOldRows(layout.table, true, oldLibraryId, rows) != 1)
        return 0;
    long read = 0;
    long added = 0;
    context.SetCount(0);
    for (const auto& row : rows) {
        // Counted before any test, so the count also moves on for skipped rows. The final read and
        // added figures differ by the number of rows not taken over.
        context.SetCount(++read);
        // An old row may be shorter than its layout; a position past its end gives an empty value
        // instead of reading outside the vector.
        auto value = [&](size_t pos) { return pos < row.size() ? row[pos] : platform::DbValue(); };
        const long toolType = tooldb::MapToolTypeId(static_cast<long>(value(1).AsInt()));
        if (toolType == -1)
            continue;
        long existing = 0;
        // Only append mode looks for a tool of the same name, and then the one in the target
        // library stays and the old one is skipped. Modes 0 and 2 add without searching.
        if (copyMode == 1 && FindExistingTool(value(2).AsText(), targetLibraryId, toolType, existing))
            continue;
        if (!CanUpdate())
            return 0;
        long formClass = 0;
        if (info_->toolClass == toolclass::kForm) {
            // Worked out before AddRow, so that a form tool whose type has no tool class is
            // skipped without a row having been started.
            formClass = tooldb::ToolTypeToToolClass(12, static_cast<int>(value(3).AsInt()));
            if (formClass == 0)
                continue;
        }
        long id = 0;
        const int ok = AddRow(
            [&](platform::Recordset& rs) {
                rs.SetField("nToolTypeId", toolType);
                rs.SetField("strToolId", value(2));
                for (size_t pos = 0; pos < layout.columns.size(); ++pos) {
                    const std::string& column = layout.columns[pos];
                    if (detail_tooltable::IsCopiedByHand(column))
                        continue;
                    // Any number other than 0 counts as true, so both 1 and -1 mark an inch tool.
                    if (column == "bIsUnitsInInch")
                        rs.SetField(column, value(pos).AsInt() != 0);
                    else
                        rs.SetField(column, value(pos));
                }
                rs.SetField("nManufacturerId", targetLibraryId);
                // The old layouts have no coolant (and the old trepanning
                // cutters no inner diameter): flood and 0 rather than no value.
                rs.SetField("nCoolantType", 0);
                if (info_->toolClass == toolclass::kTrepan)
                    rs.SetField("dInnerDiameter", 0.0);
                if (info_->toolClass == toolclass::kForm) {
                    rs.SetField("lFormToolClass", formClass);
                    // The old form tools carry no factors; 1 keeps the table's speed and feed.
                    for (const char* f : detail_tooltable::kFactorColumns)
                        rs.SetField(f, 1.0);
                }
            },
            std::string(), id);
        // A refused row costs only itself, but any other failure ends the copy before the summary
        // row for this table is added.
        if (ok != 1) {
            if (LastRowRefused())
                continue;  // reported; the rows after it still come over
            return 0;
        }
        ++added;
    }
    context.AddRow(layout.caption, read, added);
    return 1;
}
