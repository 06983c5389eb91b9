#pragma once
// The table definitions of the program's four databases: the 41 tables of
// TAVO.mdb in the order they are created, and the tables of MACHINES.mdb,
// TIMESTUDY.mdb and MACHSTD.mdb. Table creators take their columns from here.
#include "platform/services/DbTypes.h"

#include <string>
#include <vector>

namespace tooldb {

class ToolDbSchema {
public:
    // TAVO.mdb, in creation order.
    static const std::vector<platform::DbTableDef>& ToolDatabaseTables();
    // MACHINES.mdb: "Selected Machines", "Configured machines".
    static const std::vector<platform::DbTableDef>& MachinesTables();
    // TIMESTUDY.mdb: "Operation".
    static const std::vector<platform::DbTableDef>& TimeStudyTables();
    // MACHSTD.mdb: "StdMachTbl", "ThreadTbl".
    static const std::vector<platform::DbTableDef>& MachineStandardsTables();

    // The definition of a TAVO.mdb table by name (exact spelling); null when none.
    static const platform::DbTableDef* FindToolDbTable(const std::string& name);
};

}  // namespace tooldb
