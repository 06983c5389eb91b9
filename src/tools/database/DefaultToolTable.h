#pragma once
// The accessor of DefaultTools: which library, tool type and tool class the
// tool selection offers first for an operation.
#include "tools/database/ToolDbAccessor.h"

class CDefaultToolTable : public tooldb::ToolDbAccessor {
public:
    explicit CDefaultToolTable(platform::Database* db = nullptr);
    // From the first row of the operation's command id; outputs unchanged
    // when there is none. Always 1.
    int GetDefaultTool(int operationId, long& libraryId, long& toolTypeId, long& toolClass);
};
