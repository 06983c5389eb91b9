/*
 * Takes a tool through the holder details dialog: presets for a new one, the checks behind OK, and
 * the conversion between the dialog's data and a database row. ReadStoredTool splits a row into
 * identification, factors and geometry, and ToolRow joins them again for StoreNewTool and
 * StoreChangedTool. ValidateTool speaks to the user through the host and judges the geometry by a
 * table of checks per tool class. The store functions do not repeat those checks, so a caller has
 * to validate first.
 */
#include "tools/editor/HolderDetails.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "tools/database/ToolDbSchema.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/editor/FieldSource.h"
#include "tools/model/ToolClasses.h"

#include <cstring>

namespace detail_HolderDetails {

// Positive refuses 0, NotNegative accepts it, Angle takes 0 to 180 with both ends, and NotEmpty
// looks at a text instead of a number.
enum class Op { Positive, NotNegative, Angle, NotEmpty };

// One condition on one column of the geometry record; the column name must be spelled as in the
// tool's table, or the check looks at nothing the tool has.
struct Check {
    const char* column;
    Op op;
};

struct ClassChecks {
    int toolClass;
    std::vector<Check> checks;
};

// Classes 1 to 19 all ask for this length; the rows of classes 20 to 28 do not use it.
const char* const kLfh = "dLengthFromHolderFace";

// The conditions each class's geometry must meet, built once on the first call. Rows are found by
// class code, so their order is free, but GeometryPasses stops at the first row of a class and a
// second one would go unread. A class without a row fails.
const std::vector<ClassChecks>& Table()
{
    using O = Op;
    static const std::vector<ClassChecks> table = {
        {7, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dLength", O::Positive}}},
        {2, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dNoseAngle", O::NotNegative}, {"dFluteLength", O::Positive}}},
        {1, {{kLfh, O::Positive}, {"dShankDiameter", O::Positive}, {"dTipDiameter", O::Positive}, {"dTipLength", O::Positive},
             {"dTipAngle", O::Angle}, {"dPriChamferAngle", O::Angle}, {"dSecChamferAngle", O::Angle}}},
        {18, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dShankDiameter", O::Positive}, {"dHeight", O::Positive}}},
        {9, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dLength", O::Positive}}},
        {8, {{kLfh, O::Positive}, {"dLargeDiameter", O::Positive}, {"dLength", O::Positive}, {"dSmallDiameter", O::Positive},
             {"dNoseAngle", O::NotNegative}}},
        {13, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dFluteLength", O::Positive}}},
        {14, {{kLfh, O::Positive}, {"dDiameter", O::Positive}}},
        {15, {{kLfh, O::Positive}, {"dDiameter", O::Positive}}},
        {11, {{kLfh, O::Positive}, {"dInsideDiameter", O::Positive}, {"dOutsideDiameter", O::Positive},
              {"dShankDiameter", O::Positive}, {"dBodyHeight", O::Positive}}},
        {12, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dShankDiameter", O::Positive}, {"dWidth", O::Positive}}},
        {6, {{kLfh, O::Positive}, {"dInnerDiameter", O::Positive}, {"dOuterDiameter", O::Positive}, {"dLength", O::Positive}}},
        {16, {{kLfh, O::Positive}, {"dDiameter", O::Positive}}},
        {17, {{kLfh, O::Positive}, {"dDiameter", O::Positive}}},
        {5, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dFluteLength", O::Positive}}},
        {4, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dThreadLength", O::Positive}, {"dThreadPitch", O::Positive}}},
        {19, {{kLfh, O::Positive}, {"dDiameter", O::Positive}}},
        {3, {{kLfh, O::Positive}, {"dDiameter", O::Positive}, {"dFluteLength", O::Positive}}},
        {10, {{kLfh, O::Positive}, {"dStep1Diameter", O::Positive}, {"dStep1Length", O::Positive}}},
        {20, {{"dHolderLength", O::Positive}, {"dHolderWidth", O::Positive}, {"dToolNoseRadius", O::NotNegative}}},
        {22, {{"dBarDiameter", O::Positive}, {"dBarLength", O::Positive}, {"dCutEdgeLength", O::Positive},
              {"strISOBarStyle", O::NotEmpty}, {"dToolNoseRadius", O::NotNegative}, {"dTipDistanceFromEnd", O::Positive},
              {"dTipOffset", O::Positive}}},
        {23, {{"dShankWidth", O::Positive}, {"dShankLength", O::Positive}, {"dEffectiveCutLength", O::Positive},
              {"dToolTipWidth", O::Positive}, {"dToolNoseRadius", O::NotNegative}}},
        {25, {{"dBarDiameter", O::Positive}, {"dBarLength", O::Positive}, {"dMaxCutDepth", O::Positive},
              {"dToolTipWidth", O::Positive}, {"dToolNoseRadius", O::NotNegative}, {"dTipOffset", O::Positive}}},
        {27, {{"dMaxCutDepth", O::Positive}, {"dBarLength", O::Positive}, {"dBarDiameter", O::Positive},
              {"dThreadAngle", O::NotNegative}, {"dTipOffset", O::Positive}}},
        {26, {{"dEffectiveCutDepth", O::Positive}, {"dShankLength", O::Positive}, {"dShankWidth", O::Positive},
              {"dThreadAngle", O::NotNegative}}},
        {21, {{"dCutEdgeLength", O::Positive}, {"dBarLength", O::Positive}, {"dBarDiameter", O::Positive},
              {"dToolNoseRadius", O::NotNegative}, {"dTipOffset", O::Positive}}},
        {24, {{"dShankWidth", O::Positive}, {"dShankLength", O::Positive}, {"dEffectiveCutLength", O::Positive},
              {"dToolTipWidth", O::Positive}, {"dToolNoseRadius", O::NotNegative}}},
        {28, {{"dCutEdgeAngle", O::NotNegative}, {"dMaxCutDepth", O::NotNegative}, {"dToolNoseAngle", O::NotNegative},
              {"dToolNoseRadius", O::NotNegative}, {"dToolTipWidth", O::NotNegative}}},
    };
    return table;
}

bool Passes(const tooldb::ToolDbRecord& g, const Check& c)
{
    switch (c.op) {
    case Op::Positive: return g.GetDouble(c.column) > 0.0;
    case Op::NotNegative: return g.GetDouble(c.column) >= 0.0;
    case Op::Angle: return g.GetDouble(c.column) >= 0.0 && g.GetDouble(c.column) <= 180.0;
    case Op::NotEmpty: return !g.GetText(c.column).empty();
    }
    // Reached only by a value outside the enum.
    return false;
}

// Classes whose name may be empty and whose factors are checked first.
bool IsTurningWithFactors(int c) { return c == 20 || c == 21 || c == 22 || c == 23 || c == 24 || c == 25; }

// String table ids of the messages; the too-long text takes the column width as its number.
constexpr unsigned kImproperName = 40065;
constexpr unsigned kNameTaken = 40066;
constexpr unsigned kBadGeometry = 40063;
constexpr unsigned kInvalidInput = 40318;
constexpr unsigned kNameTooLong = 40901;
constexpr unsigned kToolGone = 40902;

}  // namespace detail_HolderDetails

namespace tooleditor {

// Fills a new tool's factors and geometry columns before the dialogs open. It writes only the
// columns named here, and those land in the stored row because ToolRow starts from the geometry.
void PresetNewTool(HolderDetailsData& data)
{
    auto& g = data.geometry;
    const int c = data.toolClass;
    // The factors of a turning, boring or grooving tool start empty: OK asks
    // for each of them. The form tool's are shown but not checked, and the
    // tool selection multiplies its speeds and feeds by them: a 0 left
    // standing would give its operations no feed and no cutting speed, so
    // it starts at the neutral factor.
    for (double& factor : data.factors)
        factor = c == toolclass::kForm ? 1.0 : 0.0;
    // The hand, nose angles and nose radii start at 0 and are typed into
    // the geometry dialog, which a new tool opens as its OK finds the
    // geometry missing.
    if (c >= 1 && c <= 19)
        g.Set("nHand", 0);
    // A thread angle of 0 passes every check yet has no flanks: the thread
    // operation takes its angle from the tool and would see a tool of no
    // width beside a shoulder. A thread form starts at the common 60.
    if (c == toolclass::kThreadMill || toolclass::IsThreading(c))
        g.Set("dThreadAngle", 60.0);
    // Similar values have different column names: class 20 keeps its style in strISOHolderStyle,
    // classes 21 and 22 in strISOBarStyle. The text set for class 22 also meets that class's
    // NotEmpty check. Classes without a case keep just what was set above.
    switch (c) {
    case 20:
        g.Set("strISOHolderStyle", std::string("A"));
        g.Set("iToolHand", 0);
        g.Set("dCuttingAngle", 91.0);
        g.Set("dToolNoseAngle", 80.0);
        g.Set("nInsertShape", 0);
        g.Set("dInscribedCircleDiameter", 0.0);
        break;
    case 21:
        g.Set("strISOBarStyle", std::string("L"));
        g.Set("iToolHand", 0);
        g.Set("dCutEdgeAngle", 95.0);
        g.Set("dToolNoseAngle", 80.0);
        g.Set("nInsertShape", 0);
        g.Set("dInscribedCircleDiameter", 0.0);
        break;
    case 22:
        g.Set("strISOBarStyle", std::string("U"));
        g.Set("iToolHand", 0);
        g.Set("dToolNoseAngle", 80.0);
        g.Set("nInsertShape", 0);
        g.Set("dInscribedCircleDiameter", 0.0);
        break;
    case 23:
        g.Set("iToolHand", 0);
        g.Set("iToolDirection", 0);
        break;
    case 24:
    case 25:
        g.Set("iToolHand", 0);
        break;
    case 26:
    case 27:
        g.Set("iToolHand", 0);
        break;
    default:
        break;
    }
}

// Each column is checked alone first, then the rules that tie two columns together or need a file
// name. It only answers yes or no; the caller shows one message for whatever failed.
bool GeometryPasses(int toolClass, const tooldb::ToolDbRecord& geometry)
{
    namespace d = detail_HolderDetails;
    for (const auto& entry : d::Table()) {
        if (entry.toolClass != toolClass)
            continue;
        for (const auto& check : entry.checks)
            if (!d::Passes(geometry, check))
                return false;
        // Equal values pass both comparisons: a secondary angle of 60 beside a primary one of 60
        // is accepted, 59 is not.
        if (toolClass == toolclass::kCenterDrill && (geometry.GetDouble("dSecChamferAngle") < geometry.GetDouble("dPriChamferAngle") ||
                               geometry.GetDouble("dShankDiameter") < geometry.GetDouble("dTipDiameter")))
            return false;
        // The flutes must be at least as long as the drill is wide: diameter 10 accepts a flute
        // length of 10 and refuses 9.9.
        if (toolClass == toolclass::kDrill && geometry.GetDouble("dFluteLength") < geometry.GetDouble("dDiameter"))
            return false;
        if (toolClass == toolclass::kForm && geometry.GetText("strShapeFileName").empty())
            return false;
        return true;
    }
    // No row for this class, so there is nothing that could vouch for its geometry.
    return false;
}

// Goes from the class to its table and from there to the size of the strToolId column in the
// schema. 0 means that no width was found, and ValidateTool then leaves out the length check.
int IdentificationWidth(int toolClass)
{
    const auto* info = tooldb::ToolTableInfo::ForClass(toolClass);
    if (info == nullptr)
        return 0;
    if (const auto* def = tooldb::ToolDbSchema::FindToolDbTable(info->table))
        for (const auto& column : def->columns)
            if (column.name == "strToolId")
                return column.size;
    return 0;
}

std::string FactorRangeMessage(int index)
{
    // In the order of the factors array, which ToolRow and ReadStoredTool share: speed roughing,
    // speed finishing, feed roughing, feed finishing. A change of order has to be made in all of
    // them.
    static const char* const kNames[4] = {"Cutting speed factor, roughing", "Cutting speed factor, finishing",
                                          "Feed rate factor, roughing", "Feed rate factor, finishing"};
    const std::string name = index >= 0 && index < 4 ? kNames[index] : "The cutting factor";
    return platform::LoadString(detail_HolderDetails::kInvalidInput) + "\n" + name +
           " must be more than 0 and at most 99999.999.";
}

// Index of the first factor that is not above 0 and at most 99999.999, or -1 when all four are
// good. Factors 1, 0, 1, 0 give 1. The condition is negated as a whole so that a NaN counts as bad
// too.
int FirstBadFactor(const double factors[4])
{
    for (int i = 0; i < 4; ++i)
        if (!(factors[i] > 0.0 && factors[i] <= 99999.999))
            return i;
    return -1;
}

// Runs the checks behind OK and shows each fault through the host; true means the data may be
// stored. The order is factors or empty name, name length, name taken, geometry. The geometry
// comes last because it may open a dialog and change `data`.
bool ValidateTool(HolderDetailsHost& host, HolderDetailsData& data, platform::Database* db)
{
    namespace d = detail_HolderDetails;
    const int c = data.toolClass;
    // Codes outside 1 to 28 have no checks and are let through.
    if (c < 1 || c > 28)
        return true;
    const bool turning = d::IsTurningWithFactors(c);
    // These classes take the factors from the dialog first, since FirstBadFactor looks at the copy
    // in `data`. An empty identification is not refused for them.
    if (turning) {
        if (!host.ReadCuttingFactors(data))
            return false;
        const int bad = FirstBadFactor(data.factors);
        if (bad >= 0) {
            host.ShowMessage(FactorRangeMessage(bad));
            host.FocusFactor(bad);
            return false;
        }
    } else if (data.identification.empty()) {
        host.ShowMessage(platform::LoadString(d::kImproperName));
        // Classes 26 and 27 get the message without a move of the focus.
        if (c != 26 && c != 27)
            host.FocusIdentification();
        return false;
    }
    const int width = IdentificationWidth(c);
    // The length counts bytes, and a name exactly as long as the column still fits.
    if (width > 0 && static_cast<int>(data.identification.size()) > width) {
        host.ShowMessage(MessageWith(d::kNameTooLong, width));
        host.FocusIdentification();
        return false;
    }
    // A taken name does not end the check at once: the geometry is still examined and its dialog
    // may open, and the refusal takes effect only in the last return.
    bool refused = false;
    {
        // The inner block ends the accessor's life before the geometry dialog can open.
        CToolTable table(c, db);
        if (!table.IsToolIdUnique(data.identification, data.previousIdentification, data.toolTypeId,
                                  data.manufacturerId)) {
            // The external thread reports a taken name as an improper one.
            host.ShowMessage(platform::LoadString(c == 26 ? d::kImproperName : d::kNameTaken));
            host.FocusIdentification();
            refused = true;
        }
    }
    if (!GeometryPasses(c, data.geometry)) {
        host.ShowMessage(platform::LoadString(d::kBadGeometry));
        // A geometry that failed is stored only once its dialog has been
        // closed with OK; Cancel keeps the holder details open.
        if (!host.EditGeometry(data))
            return false;
        // A form tool can't do without its shape file, even after OK. The dialog is offered once
        // more, and Cancel or a name still empty ends the check with false.
        if (c == 28 && data.geometry.GetText("strShapeFileName").empty()) {
            host.ShowMessage(platform::LoadString(d::kBadGeometry));
            if (!host.EditGeometry(data) || data.geometry.GetText("strShapeFileName").empty())
                return false;
        }
    }
    return !refused;
}

// Builds the row to store. The geometry is copied first, so the values set after it win over
// columns of the same name that the geometry may hold.
tooldb::ToolDbRecord ToolRow(const HolderDetailsData& data)
{
    tooldb::ToolDbRecord row = data.geometry;
    row.Set("strToolId", data.identification);
    row.Set("nToolTypeId", data.toolTypeId);
    row.Set("nManufacturerId", data.manufacturerId);
    row.Set("bIsUnitsInInch", data.inch != 0);
    row.Set("nCoolantType", data.coolant);
    const auto* info = tooldb::ToolTableInfo::ForClass(data.toolClass);
    // Only tables marked as having cutting factors get these four columns; for the others the
    // factors in `data` are not stored.
    if (info != nullptr && info->hasCuttingFactors) {
        row.Set("dCutSpeedFactorRough", data.factors[0]);
        row.Set("dCutSpeedFactorFinish", data.factors[1]);
        row.Set("dFeedRateFactorRough", data.factors[2]);
        row.Set("dFeedRateFactorFinish", data.factors[3]);
    }
    // The id travels beside the row, as an argument of AddTool or ModifyTool, and must not also
    // appear as a column.
    row.Remove("nToolId");
    return row;
}

// The reverse of ToolRow. The caller sets class, manufacturer, tool type and tool id beforehand;
// on 0 `data` is unchanged.
int ReadStoredTool(HolderDetailsData& data, platform::Database* db)
{
    CToolTable table(data.toolClass, db);
    tooldb::ToolDbRecord row;
    if (!table.ReadTool(data.manufacturerId, data.toolTypeId, data.toolId, row))
        return 0;
    data.identification = row.GetText("strToolId");
    // Kept apart from the name being edited, so that ValidateTool can hand both the old and the
    // new name to the uniqueness check.
    data.previousIdentification = data.identification;
    data.coolant = static_cast<int>(row.GetLong("nCoolantType"));
    data.inch = row.GetBool("bIsUnitsInInch") ? 1 : 0;
    data.factors[0] = row.GetDouble("dCutSpeedFactorRough");
    data.factors[1] = row.GetDouble("dCutSpeedFactorFinish");
    data.factors[2] = row.GetDouble("dFeedRateFactorRough");
    data.factors[3] = row.GetDouble("dFeedRateFactorFinish");
    // What has a member of its own, and the id, leaves the row, so that only geometry remains.
    // Otherwise a value would exist twice, and factor columns left behind would go back into the
    // row even where ToolRow means to omit them.
    for (const char* key : {"nToolId", "strToolId", "nToolTypeId", "nManufacturerId", "bIsUnitsInInch", "nCoolantType",
                            "dCutSpeedFactorRough", "dCutSpeedFactorFinish", "dFeedRateFactorRough",
                            "dFeedRateFactorFinish"})
        row.Remove(key);
    data.geometry = row;
    return 1;
}

// Adds the tool and hands back its id; `newToolId` is written on success only, so a failure leaves
// the caller's value standing.
int StoreNewTool(const HolderDetailsData& data, long& newToolId, platform::Database* db)
{
    CToolTable table(data.toolClass, db);
    if (!table.HasRecordset())
        return 0;
    long id = 0;
    // Both are needed: a result of 1 and a positive id.
    if (table.AddTool(ToolRow(data), id) != 1 || id <= 0)
        return 0;
    newToolId = id;
    return 1;
}

// Rewrites the stored tool found under the manufacturer, tool type and id in `data`. 1 when
// changed under the same id, 0 otherwise.
int StoreChangedTool(const HolderDetailsData& data, platform::Database* db)
{
    CToolTable table(data.toolClass, db);
    if (!table.HasRecordset())
        return 0;
    tooldb::ToolDbRecord current;
    // The record read is not used further; the read only finds out whether the tool still exists,
    // so that its absence gets a message of its own.
    if (!table.ReadTool(data.manufacturerId, data.toolTypeId, data.toolId, current)) {
        platform::DoMessageBox(platform::LoadString(detail_HolderDetails::kToolGone),
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    // ModifyTool takes the id by reference, so it works on a copy, and success also requires that
    // the id comes back unchanged.
    long id = data.toolId;
    return table.ModifyTool(ToolRow(data), id) == 1 && id == data.toolId ? 1 : 0;
}

}  // namespace tooleditor
