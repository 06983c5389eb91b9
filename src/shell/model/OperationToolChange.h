#pragma once
// The bookkeeping of the operation tree's Change tool and Edit tool: how many
// operations share a tool (the job changes the tool itself).
class COperationList;

namespace operationrequests {

// The number of machining operations of the sequence that use the tool.
int CountOperationsWithTool(const COperationList& list, int toolNumber);

}  // namespace operationrequests
