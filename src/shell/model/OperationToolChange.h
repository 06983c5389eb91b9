#pragma once
// The bookkeeping of the operation tree's Change tool: the old tool's use
// count, the new tool taken into the document's tool list, and in tool order
// the run of following operations that used the same old tool.
class COperationList;
class CToolData;

namespace operationrequests {

// The number of machining operations of the sequence that use the tool.
int CountOperationsWithTool(const COperationList& list, int toolNumber);

// Gives operation `id` the tool `newTool` (taken into the list, which owns
// it from then on, unless it is already there). With `propagate` the
// following operations that used the same old tool number, up to the first
// operation with another tool, get it too. Returns the new tool number; 0
// (and nothing changed, the tool not taken) when `id` is no machining
// operation or there is no tool.
int ReplaceOperationTool(COperationList& list, int id, CToolData* newTool, bool propagate);

}  // namespace operationrequests
