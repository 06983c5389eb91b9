/*
 * Filters a job's tools down to those that suit an operation command and turns each one into a row
 * of text cells. The command number picks a rule through FindOperationToolRule, while command
 * 20191 is decided by machine kind instead. The resulting column family drives both ColumnsFor and
 * BuildSelectToolRows, so headings and cells line up only while the two switches add the same
 * entries in the same order. A form tool with a base tool is judged by that base tool's class.
 * RemoveUnusedTool stands apart and works on the owning tool list.
 */
#include "tools/model/SelectToolRules.h"

#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/OperationToolRules.h"

#include <algorithm>
#include <cmath>

namespace detail_SelectToolRules {

// IsToolClassSuitable and ListFamilyFor test for this number before they look up a rule, so a rule
// row for it would change neither the classes nor the columns.
constexpr int kToolCommand = 20191;

std::string Number(double v) { return platform::FormatC("%.3f", v); }

// The shape is an index into the letters: 0 gives C, 2 gives R and 6 gives W. The upper bound is
// written out, so it must change together with the string; other values show as @.
std::string InsertShapeLetter(int shape)
{
    static const char kLetters[] = "CDRSTVW";
    return shape >= 0 && shape <= 6 ? std::string(1, kLetters[shape]) : std::string("@");
}

std::string TurningHand(int hand)
{
    switch (hand) {
    case 0: return platform::LoadString(25111);
    case 1: return platform::LoadString(25112);
    case 2: return platform::LoadString(25340);
    default: return std::string();
    }
}

// A column headed by the text of a string id.
toolselection::SelectToolColumn HeadedColumn(unsigned headingId, int width)
{
    return {headingId, width};
}

// Knows two texts only: 1 loads the right-hand one and any other value, 2 included, the left-hand
// one. TurningHand differs, with a third text for 2 and an empty cell for unknown values.
std::string BladeHand(int hand) { return platform::LoadString(hand == 1 ? 25112 : 25111); }

// Some turning kinds take only external turning tools mounted at 0 degrees.
bool LeftOutByOrientation(const CToolData& tool, int listedClass, const toolselection::OperationToolRule& rule)
{
    // The listed class is already the base tool's class for a form tool, so form tools built on
    // external turning pass this test and are checked too.
    if (listedClass != toolclass::kExternalTurning || !rule.uprightExternalOnly)
        return false;
    const CToolData* turning = &tool;
    // The angle that counts is the one of the base tool, not the form tool's own, so the form is
    // unwrapped before the cast.
    if (const auto* form = dynamic_cast<const CToolForm*>(&tool))
        turning = form->GetBaseTool();
    const auto* ext = dynamic_cast<const CToolExtZeza*>(turning);
    // The comparison is exact, so a tool turned by 0.5 degrees is left out just like one turned by
    // 90.
    return ext != nullptr && ext->dRotationAngle != 0.0;
}

}  // namespace detail_SelectToolRules

namespace toolselection {

int IsToolClassSuitable(int commandId, int machineKind, int toolClass)
{
    if (commandId == detail_SelectToolRules::kToolCommand) {
        if (machineKind == 11)
            return toolclass::IsRotating(toolClass) ? 1 : 0;
        // On a lathe the classes 1 to 6 and 20 to 28 pass, so a bore (7) or an end mill (13) is
        // refused. Since form tools are listed by their base tool's class, 28 arrives here only
        // for a form tool without a base or for a caller that passes it directly.
        if (machineKind == 12)
            return (toolClass >= toolclass::kCenterDrill && toolClass <= toolclass::kTrepan) || (toolClass >= toolclass::kExternalTurning && toolClass <= toolclass::kForm) ? 1 : 0;
        return 0;
    }
    const auto* rule = FindOperationToolRule(commandId);
    if (rule == nullptr)
        return 0;
    return std::find(rule->listClasses.begin(), rule->listClasses.end(), toolClass) != rule->listClasses.end() ? 1
                                                                                                              : 0;
}

ToolListFamily ListFamilyFor(int commandId)
{
    if (commandId == detail_SelectToolRules::kToolCommand)
        return ToolListFamily::Plain;
    const auto* rule = FindOperationToolRule(commandId);
    // Family None makes ColumnsFor and BuildSelectToolRows return nothing, so an unknown command
    // ends in an empty list and not in an error.
    return rule == nullptr ? ToolListFamily::None : rule->family;
}

int ListedToolClass(const CToolData& tool)
{
    if (const auto* form = dynamic_cast<const CToolForm*>(&tool))
        if (const CToolData* base = form->GetBaseTool())
            return base->GetToolClass();
    return tool.GetToolClass();
}

// Four shared columns come first, then those of the family: nine in all for Turning, eight for
// Grooving, seven for Threading and five for Plain. A column added here needs its cell at the same
// place in BuildSelectToolRows.
std::vector<SelectToolColumn> ColumnsFor(ToolListFamily family)
{
    using detail_SelectToolRules::HeadedColumn;
    if (family == ToolListFamily::None)
        return {};
    std::vector<SelectToolColumn> columns;
    for (unsigned id : {25132u, 25133u, 25134u, 25135u})
        columns.push_back(HeadedColumn(id, id == 25132u ? 75 : 110));
    switch (family) {
    case ToolListFamily::Turning:
        for (unsigned id : {25335u, 25336u, 25337u, 25338u, 25339u})
            columns.push_back(HeadedColumn(id, 65));
        break;
    case ToolListFamily::Grooving:
        for (unsigned id : {25341u, 25337u, 25338u, 25339u})
            columns.push_back(HeadedColumn(id, 65));
        break;
    case ToolListFamily::Threading:
        for (unsigned id : {25343u, 25076u, 25339u})
            columns.push_back(HeadedColumn(id, 65));
        break;
    default:
        columns.push_back(HeadedColumn(25097, 65));
        break;
    }
    return columns;
}

std::vector<SelectToolRow> BuildSelectToolRows(const std::vector<const CToolData*>& tools, int commandId,
                                               int machineKind, const ToolNameLookup& names)
{
    namespace d = detail_SelectToolRules;
    std::vector<SelectToolRow> rows;
    const ToolListFamily family = ListFamilyFor(commandId);
    if (family == ToolListFamily::None)
        return rows;
    const OperationToolRule* rule = FindOperationToolRule(commandId);
    // Calling an empty std::function throws, so a lookup that was not set gives an empty cell
    // instead.
    auto name = [](const std::function<std::string(long)>& f, long id) { return f ? f(id) : std::string(); };
    for (const CToolData* tool : tools) {
        if (tool == nullptr)
            continue;
        const int cls = ListedToolClass(*tool);
        // The rule may be null here, because the tool command gets its family without one; the
        // orientation check is then skipped.
        if (rule != nullptr && d::LeftOutByOrientation(*tool, cls, *rule))
            continue;
        if (!IsToolClassSuitable(commandId, machineKind, cls))
            continue;
        SelectToolRow row;
        row.toolNumber = tool->nToolNumber;
        // These four cells belong to the shared columns, so their order must match the first four
        // headings in ColumnsFor.
        row.cells = {tool->GetToolId(), name(names.manufacturer, tool->nManufacturerId),
                     name(names.toolType, tool->nToolTypeId), name(names.material, tool->nToolMaterialId)};
        switch (family) {
        case ToolListFamily::Turning:
            row.cells.push_back(d::InsertShapeLetter(tool->GetInsertShape()));
            row.cells.push_back(tool->GetHolderStyle());
            row.cells.push_back(d::Number(tool->GetCuttingEdgeLength()));
            row.cells.push_back(d::Number(tool->GetNoseRadius()));
            row.cells.push_back(d::TurningHand(tool->GetHand()));
            break;
        case ToolListFamily::Grooving:
            row.cells.push_back(d::Number(tool->GetTipWidth()));
            row.cells.push_back(d::Number(tool->GetGrooveEdgeLength()));
            row.cells.push_back(d::Number(tool->GetNoseRadius()));
            row.cells.push_back(d::BladeHand(tool->GetHand()));
            break;
        case ToolListFamily::Threading:
            row.cells.push_back(d::Number(tool->GetThreadDepth()));
            row.cells.push_back(d::Number(tool->GetThreadAngle()));
            row.cells.push_back(d::BladeHand(tool->GetHand()));
            break;
        default:
            row.cells.push_back(d::Number(tool->GetDiameter()));
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

RemoveToolResult RemoveUnusedTool(std::vector<std::unique_ptr<CToolData>>& tools, int toolNumber)
{
    // Null entries are skipped, and when two tools share a number only the first is considered.
    const auto it = std::find_if(tools.begin(), tools.end(),
                                 [&](const std::unique_ptr<CToolData>& t) { return t && t->nToolNumber == toolNumber; });
    if (it == tools.end())
        return RemoveToolResult::NotFound;
    if ((*it)->GetUseCount() > 0)
        return RemoveToolResult::InUse;
    // The vector owns the tools, so erasing the entry destroys the object and leaves raw pointers
    // to it dangling. Rows from BuildSelectToolRows hold only the number and text and stay
    // readable.
    tools.erase(it);
    return RemoveToolResult::Removed;
}

}  // namespace toolselection
