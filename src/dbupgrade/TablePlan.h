#pragma once
// The upgrade program's table plan: the 41 tables of a tool database in the
// order they are converted, whether the old file holds a table in the old
// layout (the current columns without nCoolantType) and the message shown
// when a table cannot be converted.
#include "platform/services/DbTypes.h"

#include <string>
#include <vector>

namespace rembar {

struct TablePlanRow {
    std::string table;
    bool oldLayout = false;        // read without nCoolantType, which is written as 0
    unsigned failureMessage = 0;   // string id
};

class TablePlan {
public:
    static const std::vector<TablePlanRow>& Rows();
    // The columns an old file must hold for a table: the current layout's,
    // without nCoolantType for the tables of the old layout.
    static platform::DbTableDef OldTable(const TablePlanRow& row);
    // The current layout of the table (as the main program creates it).
    static const platform::DbTableDef& NewTable(const TablePlanRow& row);
};

constexpr const char* kCoolantColumn = "nCoolantType";

}  // namespace rembar
