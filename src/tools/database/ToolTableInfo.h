#pragma once
// What tells the 28 tool tables apart: table, sort column, list modes,
// cutting factors, the string-table blocks of their default tools and the
// order of the values in those entries. Indexed by tool class code 1 to 28.
#include <string>
#include <vector>

namespace tooldb {

struct ToolTableInfo {
    int toolClass = 0;
    std::string table;
    std::string sortColumn;
    int maxListMode = 3;           // 4 when the accessor fills trees
    bool hasCuttingFactors = false;
    std::string handColumn;        // "nHand" or "iToolHand"
    unsigned metricBegin = 0;      // marker entries around the default tools (0: none)
    unsigned metricEnd = 0;
    unsigned inchBegin = 0;
    unsigned inchEnd = 0;
    std::vector<std::string> valueOrder;  // "" marks a value that is passed over
    // Default tools of the metric library after those of the string table,
    // entries of the same form: the usual drill and tap sizes and a tool
    // that parts off a bar, which one entry per table cannot give.
    std::vector<std::string> moreMetricEntries;
    unsigned defaultsFailedMessage = 0;

    // The entry for a tool class code; null outside 1 to 28.
    static const ToolTableInfo* ForClass(int toolClass);
    // All 28, by code.
    static const std::vector<ToolTableInfo>& All();
    // The tool tables in the order the deletions of a library visit them.
    static const std::vector<int>& DeletionOrder();
};

}  // namespace tooldb
