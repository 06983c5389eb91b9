#pragma once
// The tool step of every operation command: the tool selection sheet opened
// empty for a new tool or on a copy of an existing tool, through a small
// interface that the main view implements (the sheet is a window; this
// library never shows one).
#include <memory>
#include <string>

class CEntityList;
class COperationList;
class CToolData;

// The sheet "Select tool" as the view runs it: a new tool, or the modify
// form on the copy it is given. Each returns the finished tool after OK
// (built by the sheet's CreateSelectedTool), null after Cancel.
class CToolSheetRunner {
public:
    virtual ~CToolSheetRunner() = default;
    virtual std::unique_ptr<CToolData> RunNewTool(const std::string& caption, int operationKind,
                                                  int machineKind) = 0;
    virtual std::unique_ptr<CToolData> RunModifyTool(const std::string& caption,
                                                     std::unique_ptr<CToolData> copy,
                                                     int operationKind) = 0;
};

// What SelectToolForOperation reads and writes of the view and document.
struct ToolSelectionState {
    COperationList* operations = nullptr;
    CEntityList* drawing = nullptr;
    // The view's current command id; it becomes the tool command 20191.
    int* currentCommand = nullptr;
    // The view's tool-chosen word: 1 after OK, 0 after Cancel.
    int toolChosen = 0;
    // Set while the view edits an existing operation (its sequence id).
    int editingOperation = 0;
    int editedOperationId = 0;
};

namespace toolselect {
constexpr int kToolCommand = 20191;
constexpr int kMachineKindLathe = 12;
}  // namespace toolselect

// Without a tool: the new tool after OK (the caller enters it into the
// tool list), null after Cancel. With a tool: after OK the new tool takes
// the old one's place in the tool list and is returned (owned by the
// list); after Cancel the given tool comes back unchanged. The new-tool
// result is handed over through newTool so that ownership stays plain.
CToolData* SelectToolForOperation(CToolSheetRunner& sheet, ToolSelectionState& state,
                                  CToolData* tool, int operationKind,
                                  std::unique_ptr<CToolData>& newTool);
