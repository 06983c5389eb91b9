/*
 * Runs the tool sheet for an operation command and settles which tool the operation uses
 * afterwards. Without a tool the result is owned by the caller through newTool; with one, an
 * edited copy replaces it in the operation list, which then owns it.
 */
#include "machining/framework/commands/OperationToolSelection.h"

#include "machining/framework/operations/COperationList.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_OperationToolSelection {

constexpr const char* kCaption = "Select tool";

}  // namespace detail_OperationToolSelection

CToolData* SelectToolForOperation(CToolSheetRunner& sheet, ToolSelectionState& state,
                                  CToolData* tool, int operationKind,
                                  std::unique_ptr<CToolData>& newTool)
{
    namespace d = detail_OperationToolSelection;
    // Emptied first, so that a tool held here on return can only be a newly made one.
    newTool.reset();
    if (state.currentCommand != nullptr)
        *state.currentCommand = toolselect::kToolCommand;
    if (tool == nullptr) {
        newTool = sheet.RunNewTool(d::kCaption, operationKind, toolselect::kMachineKindLathe);
        state.toolChosen = newTool ? 1 : 0;
        return newTool.get();
    }
    // The sheet edits a clone, so Cancel can hand back the given tool untouched.
    std::unique_ptr<CToolData> copy = tool->Clone();
    if (!copy)
        return nullptr;
    std::unique_ptr<CToolData> chosen = sheet.RunModifyTool(d::kCaption, std::move(copy),
                                                            operationKind);
    if (!chosen) {
        state.toolChosen = 0;
        return tool;
    }
    if (state.operations == nullptr)
        return tool;
    // The new tool keeps the old one's number; without the old tool in the
    // list the choice could not be kept, so the old tool stays in use.
    chosen->nToolNumber = tool->nToolNumber;
    // The lookup goes by number, and ReplaceTool is given only the new tool, so the number has to
    // be copied before both.
    if (state.operations->FindTool(tool->nToolNumber) == nullptr) {
        platform::DoMessageBox(platform::LoadString(40472),
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        state.toolChosen = 0;
        return tool;
    }
    // Taken before the move, which leaves chosen empty.
    CToolData* placed = chosen.get();
    state.operations->ReplaceTool(std::move(chosen));
    state.toolChosen = 1;
    return placed;
}
