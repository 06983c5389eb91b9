/*
 * Looks up, edits and copies cutting parameters in five tables that share one class and differ by
 * Kind. A row is found by four ids: library, tool type, tool material and work material. For
 * machining values, GetCuttingParameters of a derived class names the columns, LookUp finds the
 * row and ApplyBlock picks the step for a diameter. For the dialog, FieldsToShow reads a row or
 * falls back to defaults, and SaveParameters writes it back. CopyFromOldDatabase needs the id maps
 * of tool types, tool materials and work materials filled beforehand, since it translates the ids
 * of each old row through them.
 */
#include "tools/database/CutParaTable.h"

#include "platform/services/Database.h"
#include "platform/services/Recordset.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/ToolDbSchema.h"
#include "tools/database/ToolDbText.h"

namespace detail_cutpara {

// Indexed by the numeric value of Kind, so the order must follow that enum.
const char* const kTableNames[] = {"DrillCutParaTbl", "SlotSideDoveCutParaTbl", "EndFaceCutParaTbl",
                                   "TapThreadCutParaTbl", "ZezaCutParamTbl"};

}  // namespace detail_cutpara

CCutParaTable::CCutParaTable(Kind kind, platform::Database* db)
    : ToolDbAccessor(TableName(kind), std::string(), db, 40054), kind_(kind)
{
}

const char* CCutParaTable::TableName(Kind kind)
{
    return detail_cutpara::kTableNames[static_cast<int>(kind)];
}

// Takes the value columns by their position in the schema, so reading, saving and copying follow a
// change of the table definition without a list of their own. A definition of seven columns gives
// those at positions 3 and 4. A table the schema does not know gives an empty list.
std::vector<std::string> CCutParaTable::ValueColumns(Kind kind)
{
    std::vector<std::string> out;
    const platform::DbTableDef* def = tooldb::ToolDbSchema::FindToolDbTable(TableName(kind));
    if (!def)
        return out;
    // Three key columns first, library and units flag last.
    for (size_t i = 3; i + 2 < def->columns.size(); ++i)
        out.push_back(def->columns[i].name);
    return out;
}

// Reads the record on which the table's own recordset stands, so the cursor must be on a row. The
// units flag is not compared.
bool CCutParaTable::KeyMatches(long libraryId, long toolTypeId, long toolMaterialId, long workMaterialId)
{
    platform::Recordset& rs = *recordset();
    return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("nToolTypeId") == toolTypeId &&
           rs.GetLong("nToolMaterialId") == toolMaterialId && rs.GetLong("nWPMaterialId") == workMaterialId;
}

int CCutParaTable::DeleteLibraryRecords(long libraryId)
{
    return DeleteMatching([&](platform::Recordset& rs) { return rs.GetLong("nManufacturerId") == libraryId; });
}

int CCutParaTable::DeleteToolTypeRecords(long libraryId, long toolTypeId)
{
    return DeleteMatching([&](platform::Recordset& rs) {
        return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("nToolTypeId") == toolTypeId;
    });
}

// The work material is left out of the test, so the rows of this tool material go for whatever
// work material they name.
int CCutParaTable::DeleteToolMaterialRecords(long libraryId, long toolTypeId, long toolMaterialId)
{
    return DeleteMatching([&](platform::Recordset& rs) {
        return rs.GetLong("nManufacturerId") == libraryId && rs.GetLong("nToolTypeId") == toolTypeId &&
               rs.GetLong("nToolMaterialId") == toolMaterialId;
    });
}

// Goes by the work material alone; rows of different libraries that name it are matched together.
int CCutParaTable::DeleteWorkMaterialRecords(long workMaterialId)
{
    return DeleteMatching([&](platform::Recordset& rs) { return rs.GetLong("nWPMaterialId") == workMaterialId; });
}

// Finds the step whose range holds the diameter. Each range column is an upper bound that belongs
// to its step, and the bound before it is the lower one, itself excluded. With bounds 10 and 20, a
// diameter of 10 takes step 1 and 10.5 takes step 2; 25 finds none when the other bounds are 0.
// Without a step the result is false and the outputs keep what they held.
bool CCutParaTable::ApplyBlock(const Block& block)
{
    platform::Recordset& rs = *recordset();
    // A block without a range has no steps: its output names are whole column names, read with no
    // number added.
    if (block.range.empty()) {
        for (const auto& [column, out] : block.outputs)
            *out = rs.GetDouble(column);
        return true;
    }
    const double d = block.diameter;
    double lower = 0.0;
    for (int k = 1; k <= 10; ++k) {
        const std::string suffix = std::to_string(k);
        const double upper = rs.GetDouble(block.range + suffix);
        const bool chosen = k == 1 ? (d > 0.0 && d <= upper) : (d > lower && d <= upper);
        if (chosen) {
            for (const auto& [prefix, out] : block.outputs)
                *out = rs.GetDouble(prefix + suffix);
            return true;
        }
        lower = upper;
    }
    return false;
}

// What the outputs hold after a failure depends on its kind. Without a recordset, or with an empty
// table that may be silent, they keep the caller's values. When the key is not found, a message is
// shown and they are set to 0. When a diameter lies outside its range, only the outputs of that
// block stay unset.
int CCutParaTable::LookUp(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                          const std::vector<Block>& blocks, bool emptyTableIsSilent)
{
    if (!HasRecordset())
        return CUTPARA_NOT_FOUND;
    if (recordset()->IsEmpty() && emptyTableIsSilent)
        return CUTPARA_NOT_FOUND;
    if (!FindFirst([&](platform::Recordset&) {
            return KeyMatches(libraryId, toolTypeId, toolMaterialId, workMaterialId);
        })) {
        tooldb::ShowMessage(50186);
        for (const Block& b : blocks)
            for (const auto& output : b.outputs)
                *output.second = 0.0;
        return CUTPARA_NOT_FOUND;
    }
    bool all = true;
    // ApplyBlock stands before && so that it runs for each block even after one has failed. The
    // other way round, a feed diameter out of range would leave the speed unread as well.
    for (const Block& b : blocks)
        all = ApplyBlock(b) && all;
    return all ? CUTPARA_FOUND : CUTPARA_OUT_OF_RANGE;
}

// The work material comes before the tool material here, the reverse of KeyMatches and LookUp.
// Both are long, so swapped arguments would compile. When no row matches, the values are left
// untouched, which lets FieldsToShow fill in the defaults.
int CCutParaTable::ReadParameters(long libraryId, long toolTypeId, long workMaterialId, long toolMaterialId,
                                  tooldb::ToolDbRecord& values)
{
    if (!FindFirst([&](platform::Recordset&) {
            return KeyMatches(libraryId, toolTypeId, toolMaterialId, workMaterialId);
        }))
        return 0;
    for (const auto& column : ValueColumns(kind_))
        values.Set(column, recordset()->GetDouble(column));
    return 1;
}

// For the tables with ranges only step 1 is filled, with a bound of 999, so one set of values
// serves diameters above 0 up to 999. The fields of steps 2 to 10 are not set.
void CCutParaTable::DefaultParameters(Kind kind, bool inch, tooldb::ToolDbRecord& values)
{
    const double feed = inch ? 0.006 : 0.15;
    const double speed = inch ? 4.0 : 100.0;
    switch (kind) {
    case Drill:
        values.Set("dDiaRangeFeed1", 999.0);
        values.Set("dCuttingFeed1", feed);
        values.Set("dDiaRangeSpeed1", 999.0);
        values.Set("dCuttingSpeed1", speed);
        break;
    case EndFace:
    case SlotDove: {
        const double millSpeed = kind == SlotDove && !inch ? 0.1 : speed;
        values.Set("dDiaRangeFeed1", 999.0);
        values.Set("dRoughCuttingFeed1", feed);
        values.Set("dFinishCuttingFeed1", feed);
        values.Set("dDiaRangeSpeed1", 999.0);
        values.Set("dRoughCuttingSpeed1", millSpeed);
        values.Set("dFinishCuttingSpeed1", millSpeed);
        if (kind == EndFace) {
            values.Set("dDiaRangeCut1", 999.0);
            values.Set("dDepthCut1", 0.12);
        }
        break;
    }
    case TapThread:
        values.Set("dDiaRangeSpeed1", 999.0);
        values.Set("dCuttingSpeed1", speed);
        break;
    case Zeza:
        values.Set("dCutSpeed", 0.0);
        values.Set("dFeedRate", 0.0);
        break;
    }
}

int CCutParaTable::SaveParameters(long libraryId, long toolTypeId, long workMaterialId, long toolMaterialId,
                                  bool inch, const tooldb::ToolDbRecord& values)
{
    if (!CanUpdate())
        return 0;
    const std::vector<std::string> columns = ValueColumns(kind_);
    auto setValues = [&](platform::Recordset& rs) {
        for (const auto& column : columns)
            rs.SetField(column, values.GetDouble(column));
    };
    // The units flag is written together with the keys, though KeyMatches does not look at it:
    // saving inch values finds a metric record with the same four ids instead of adding a second
    // one.
    auto setKeys = [&](platform::Recordset& rs) {
        rs.SetField("nWPMaterialId", workMaterialId);
        rs.SetField("nToolMaterialId", toolMaterialId);
        rs.SetField("nToolTypeId", toolTypeId);
        rs.SetField("nManufacturerId", libraryId);
        rs.SetField("bIsUnitsInInch", inch);
    };
    auto matches = [&](platform::Recordset&) {
        return KeyMatches(libraryId, toolTypeId, toolMaterialId, workMaterialId);
    };
    // FindFirst would reach only one record, so this branch walks the whole table. Writing the
    // keys again leaves the four ids as they were, so an edited record still matches; only its
    // units flag and values can change.
    if (kind_ == Zeza) {
        // The turning table rewrites every record of the key, units included.
        bool any = false;
        for (bool more = First(); more; more = Next()) {
            if (!matches(*recordset()))
                continue;
            any = true;
            // A failed edit ends the walk with 0, when matching records before it may already have
            // been rewritten.
            if (EditCurrent([&](platform::Recordset& rs) { setKeys(rs); setValues(rs); }) != 1)
                return 0;
        }
        if (any)
            return 1;
    } else if (FindFirst(matches)) {
        // The four ids match already, so only the value columns are written and the record keeps
        // its stored units flag.
        return EditCurrent(setValues);
    }
    // Reached by either branch when no record has the key; the new row gets keys, units flag and
    // values together.
    long id = 0;
    return AddRow([&](platform::Recordset& rs) { setKeys(rs); setValues(rs); }, std::string(), id);
}

// Feed and speed have range columns of their own and may be asked for with different diameters, so
// a feed from step 2 can go with a speed from step 1. On an empty table no message is shown and
// both outputs keep their values.
int CDrillParaTable::GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId,
                                          long libraryId, double feedDiameter, double speedDiameter, double* speed,
                                          double* feed)
{
    return LookUp(toolTypeId, toolMaterialId, workMaterialId, libraryId,
                  {Block{"dDiaRangeFeed", feedDiameter, {{"dCuttingFeed", feed}}},
                   Block{"dDiaRangeSpeed", speedDiameter, {{"dCuttingSpeed", speed}}}},
                  true);
}

// Three separate ranges are searched, and the result is CUTPARA_FOUND only when each of them holds
// its diameter. Rough and finish values come from the same step.
int CEndFaceParaTable::GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId,
                                            long libraryId, double feedDiameter, double speedDiameter,
                                            double depthDiameter, double* speedRough, double* speedFinish,
                                            double* feedRough, double* feedFinish, double* depthOfCut)
{
    return LookUp(toolTypeId, toolMaterialId, workMaterialId, libraryId,
                  {Block{"dDiaRangeFeed", feedDiameter, {{"dRoughCuttingFeed", feedRough}, {"dFinishCuttingFeed", feedFinish}}},
                   Block{"dDiaRangeSpeed", speedDiameter,
                         {{"dRoughCuttingSpeed", speedRough}, {"dFinishCuttingSpeed", speedFinish}}},
                   Block{"dDiaRangeCut", depthDiameter, {{"dDepthCut", depthOfCut}}}},
                  false);
}

int CSlotDoveTable::GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                                         double feedDiameter, double speedDiameter, double* speedRough,
                                         double* speedFinish, double* feedRough, double* feedFinish)
{
    return LookUp(toolTypeId, toolMaterialId, workMaterialId, libraryId,
                  {Block{"dDiaRangeFeed", feedDiameter, {{"dRoughCuttingFeed", feedRough}, {"dFinishCuttingFeed", feedFinish}}},
                   Block{"dDiaRangeSpeed", speedDiameter,
                         {{"dRoughCuttingSpeed", speedRough}, {"dFinishCuttingSpeed", speedFinish}}}},
                  false);
}

// Only a speed is looked up; this table has no feed columns to ask for.
int CTapTrdTable::GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                                       double diameter, double* speed)
{
    return LookUp(toolTypeId, toolMaterialId, workMaterialId, libraryId,
                  {Block{"dDiaRangeSpeed", diameter, {{"dCuttingSpeed", speed}}}}, false);
}

int CZezaParaTable::GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                                         double* speed, double* feedRate)
{
    return LookUp(toolTypeId, toolMaterialId, workMaterialId, libraryId,
                  {Block{"", 0.0, {{"dCutSpeed", speed}, {"dFeedRate", feedRate}}}}, true);
}

// Keeps the keys in memory, so that the check made for each old row needs no search of the table.
// The list shows the table as it stood before the copy. The braces fill a key by position:
// library, tool type, tool material, work material.
int CCutParaTable::SnapshotParameterKeys(tooldb::OldDbCopyContext& context)
{
    context.parameterKeys.clear();
    platform::Recordset* rs = recordset();
    for (bool more = First(); more; more = Next())
        context.parameterKeys.push_back({static_cast<long>(rs->GetLong("nManufacturerId")),
                                         static_cast<long>(rs->GetLong("nToolTypeId")),
                                         static_cast<long>(rs->GetLong("nToolMaterialId")),
                                         static_cast<long>(rs->GetLong("nWPMaterialId"))});
    return 1;
}

int CCutParaTable::ParameterKeyExists(const tooldb::OldDbCopyContext& context, long workMaterialId,
                                      long toolMaterialId, long toolTypeId, long libraryId)
{
    for (const auto& k : context.parameterKeys)
        if (k.workMaterial == workMaterialId && k.toolMaterial == toolMaterialId && k.toolType == toolTypeId &&
            k.library == libraryId)
            return 1;
    return 0;
}

// Only the drill and turning tables are copied; the other kinds return 0 at once. Mode 1 leaves
// out rows whose translated key the target table already holds, while other modes add rows without
// that check.
int CCutParaTable::CopyFromOldDatabase(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                                       long targetLibraryId)
{
    if (kind_ != Drill && kind_ != Zeza)
        return 0;
    const bool drill = kind_ == Drill;
    std::vector<std::vector<platform::DbValue>> rows;
    if (context.ReadOldRows(drill ? "DrillCutParamTbl" : "ZezaCutParamTbl", true, oldLibraryId, rows) != 1)
        return 0;
    const std::vector<std::string> columns = ValueColumns(kind_);
    // An old row holds tool type, tool material and work material at positions 0 to 2 and its
    // values from 3 on. The 40 drill values, four columns of ten steps, take 3 to 42 and the two
    // turning values 3 and 4. The position after them, 43 or 5, is not read, and the units flag
    // follows at 44 or 6.
    const size_t inchPosition = drill ? 44 : 6;
    long read = 0;
    long added = 0;
    context.SetCount(0);
    if (copyMode == 1)
        SnapshotParameterKeys(context);
    for (const auto& row : rows) {
        context.SetCount(++read);
        // A row shorter than expected gives a default DbValue instead of a read past its end.
        auto value = [&](size_t pos) { return pos < row.size() ? row[pos] : platform::DbValue(); };
        // An id without a translation means that its own row was not copied, so this row would
        // point at nothing and is left out. It has been counted as read all the same.
        const long workMaterial = tooldb::MapWorkMaterialId(static_cast<long>(value(2).AsInt()));
        if (workMaterial == -1)
            continue;
        const long toolMaterial = tooldb::MapToolMaterialId(static_cast<long>(value(1).AsInt()));
        if (toolMaterial == -1)
            continue;
        const long toolType = tooldb::MapToolTypeId(static_cast<long>(value(0).AsInt()));
        if (toolType == -1)
            continue;
        // Compares the translated ids and the target library, because the snapshot holds keys in
        // the new numbering.
        if (copyMode == 1 && ParameterKeyExists(context, workMaterial, toolMaterial, toolType, targetLibraryId))
            continue;
        if (!CanUpdate())
            return 0;
        long id = 0;
        const int ok = AddRow(
            [&](platform::Recordset& rs) {
                rs.SetField("nWPMaterialId", workMaterial);
                rs.SetField("nToolMaterialId", toolMaterial);
                rs.SetField("nToolTypeId", toolType);
                for (size_t k = 0; k < columns.size(); ++k)
                    rs.SetField(columns[k], value(3 + k));
                rs.SetField("nManufacturerId", targetLibraryId);
                rs.SetField("bIsUnitsInInch", value(inchPosition).AsInt() != 0);
            },
            std::string(), id);
        // Only a refused row is passed over. Another failure ends the copy with 0, before the
        // counts are reported below.
        if (ok != 1) {
            if (LastRowRefused())
                continue;  // reported; the rows after it still come over
            return 0;
        }
        ++added;
    }
    // The difference between the two counts is the rows left out: of 10 read, with 2 untranslated
    // and 1 already present, 7 are added.
    context.AddRow(drill ? 25481 : 25485, read, added);
    return 1;
}

std::vector<std::pair<std::string, int>> CCutParaTable::DialogFields(Kind kind)
{
    std::vector<std::pair<std::string, int>> fields;
    // The base is one less than the number of the first field: base 5309 gives 5310 for step 1 and
    // 5319 for step 10.
    auto rows = [&](const char* column, int base) {
        for (int k = 1; k <= 10; ++k)
            fields.emplace_back(column + std::to_string(k), base + k);
    };
    switch (kind) {
    case Drill: {
        // The drill numbers have gaps, such as the one between 5188 and 5190, so three of the four
        // columns need a list instead of a base.
        const int feedRange[] = {5181, 5182, 5183, 5184, 5185, 5186, 5187, 5188, 5190, 5191};
        const int speedRange[] = {5202, 5203, 5204, 5205, 5206, 5207, 5209, 5211, 5213, 5215};
        const int speed[] = {5217, 5219, 5221, 5222, 5223, 5224, 5225, 5227, 5228, 5229};
        for (int k = 1; k <= 10; ++k) {
            const std::string n = std::to_string(k);
            fields.emplace_back("dDiaRangeFeed" + n, feedRange[k - 1]);
            fields.emplace_back("dCuttingFeed" + n, 5191 + k);
            fields.emplace_back("dDiaRangeSpeed" + n, speedRange[k - 1]);
            fields.emplace_back("dCuttingSpeed" + n, speed[k - 1]);
        }
        break;
    }
    case EndFace:
        rows("dDiaRangeFeed", 5309);
        rows("dRoughCuttingFeed", 5319);
        rows("dFinishCuttingFeed", 5329);
        rows("dDiaRangeSpeed", 5339);
        rows("dRoughCuttingSpeed", 5349);
        rows("dFinishCuttingSpeed", 5359);
        rows("dDiaRangeCut", 5369);
        rows("dDepthCut", 5379);
        break;
    case SlotDove:
        rows("dDiaRangeFeed", 5229);
        rows("dRoughCuttingFeed", 5239);
        rows("dFinishCuttingFeed", 5249);
        rows("dDiaRangeSpeed", 5259);
        rows("dRoughCuttingSpeed", 5269);
        rows("dFinishCuttingSpeed", 5279);
        break;
    case TapThread:
        // The first nine speeds run from 5300 to 5308; the tenth, 7146, lies outside that run and
        // is added by itself.
        rows("dDiaRangeSpeed", 5289);
        for (int k = 1; k <= 9; ++k)
            fields.emplace_back("dCuttingSpeed" + std::to_string(k), 5299 + k);
        fields.emplace_back("dCuttingSpeed10", 7146);
        break;
    case Zeza:
        fields.emplace_back("dCutSpeed", 6093);
        fields.emplace_back("dFeedRate", 6021);
        break;
    }
    return fields;
}

// Pairs dialog field numbers with the values to show. A key without a row is no failure: the
// defaults for the asked units are shown and the result is still 1. Only a missing recordset gives
// 0, with the list empty.
int CCutParaTable::FieldsToShow(long libraryId, long toolTypeId, long workMaterialId, long toolMaterialId,
                                bool inch, std::vector<std::pair<int, double>>& fields)
{
    fields.clear();
    if (!HasRecordset())
        return 0;
    tooldb::ToolDbRecord values;
    const bool found = ReadParameters(libraryId, toolTypeId, workMaterialId, toolMaterialId, values) == 1;
    if (!found)
        DefaultParameters(kind_, inch, values);
    for (const auto& [column, id] : DialogFields(kind_)) {
        // The defaults set no fields beyond step 1, so the later steps are passed over here.
        if (!values.Has(column))
            continue;
        const double v = values.GetDouble(column);
        // A step value of 0 or less is left out of the list. The turning table keeps its zeros,
        // since its defaults are 0 and both fields would otherwise be missing.
        if (kind_ == Zeza || v > 0.0)
            fields.emplace_back(id, v);
    }
    return 1;
}
