#pragma once
// What the 'Select an existing tool / new tool' dialog decides without a
// window: which tool classes suit an operation command, which columns its
// list shows, the rows it lists from the job's tools, and removing a tool
// that no operation uses.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/model/OperationToolRules.h"

class CToolData;

namespace toolselection {

// 1 when a tool of the class suits the command (for the tool command 20191
// also by machine kind: 11 milling, 12 lathe), else 0.
int IsToolClassSuitable(int commandId, int machineKind, int toolClass);
ToolListFamily ListFamilyFor(int commandId);

// The class a tool is listed as: a form tool with a base tool counts as
// its base tool's class.
int ListedToolClass(const CToolData& tool);

struct SelectToolColumn {
    unsigned heading = 0;  // string id
    int width = 65;
};
std::vector<SelectToolColumn> ColumnsFor(ToolListFamily family);

// Names of the library, tool type and tool material ids ("" without a row).
struct ToolNameLookup {
    std::function<std::string(long)> manufacturer;
    std::function<std::string(long)> toolType;
    std::function<std::string(long)> material;
};

struct SelectToolRow {
    int toolNumber = 0;
    std::vector<std::string> cells;
};

// The rows the list shows for the command, in the order of the tool list.
std::vector<SelectToolRow> BuildSelectToolRows(const std::vector<const CToolData*>& tools, int commandId,
                                               int machineKind, const ToolNameLookup& names);

enum class RemoveToolResult { Removed, NotFound, InUse };
// Unlinks and deletes the tool of the number unless an operation uses it.
RemoveToolResult RemoveUnusedTool(std::vector<std::unique_ptr<CToolData>>& tools, int toolNumber);

}  // namespace toolselection
