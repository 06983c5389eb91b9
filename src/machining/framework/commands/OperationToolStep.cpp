/*
 * Settles the tool of an operation command by trying the sources in turn: the operation at the
 * insert position, then the modified operation's own tool, then the selection sheet. Results go
 * back through the caller's OperationToolStep, and the return code says whether to cancel, commit
 * or go on. A copy of the modified operation's tool is taken before the sheet runs, so that
 * PutBackReplacedTool can restore it later from replacedTool.
 */
#include "machining/framework/commands/OperationToolStep.h"

#include <memory>

#include "machining/framework/operations/CMachiningBase.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/JobToolEntry.h"
#include "tools/model/SelectToolRules.h"
#include "tools/model/CToolData.h"

bool ToolClassSuitsCommand(int commandId, const CToolData& tool)
{
    return toolselection::IsToolClassSuitable(commandId, toolselect::kMachineKindLathe,
                                           toolselection::ListedToolClass(tool)) != 0;
}

int AcquireToolForOperation(COperationList& operations, CEntityList& drawing, CToolSheetRunner& sheet,
                            OperationToolStep& step, const ToolTest& suits)
{
    // A new operation at the end of the list has no neighbour to take a tool from. On this path
    // toolChosen keeps its incoming value, as no sheet is shown.
    if (step.useCurrentTool != 0 && step.insertPositionId != COperationList::APPEND &&
        step.insertItemKind != 3) {
        CToolData* current = operations.GetToolOfOperation(step.insertPositionId, nullptr);
        if (current != nullptr && suits && suits(*current)) {
            step.toolNumber = current->nToolNumber;
            return toolstep::kContinue;
        }
    }
    CToolData* found = nullptr;
    std::unique_ptr<CToolData> before;
    if (step.modifying != 0 && step.modifiedOperation != nullptr) {
        if (step.selectionMode != 3)
            return toolstep::kContinue;
        step.toolNumber = step.modifiedOperation->GetToolNumber();
        found = operations.FindTool(step.toolNumber);
        // Cloned now, because the choice below may overwrite this tool in place.
        if (found != nullptr)
            before = found->Clone();
    }
    ToolSelectionState state;
    state.operations = &operations;
    state.drawing = &drawing;
    state.editingOperation = step.modifying;
    state.editedOperationId = step.modifiedOperationId;
    int toolCommand = step.commandId;
    state.currentCommand = &toolCommand;
    std::unique_ptr<CToolData> newTool;
    CToolData* chosen = SelectToolForOperation(sheet, state, found, step.commandId, newTool);
    step.toolChosen = state.toolChosen;
    if (state.toolChosen == 0 || chosen == nullptr)
        return toolstep::kCancelled;
    // Ownership moves to the job here, so chosen must follow to the pointer that the job returns.
    if (newTool)
        chosen = jobtools::EnterToolOfAttempt(operations, std::move(newTool));
    step.toolNumber = chosen->nToolNumber;
    if (step.modifying != 1 || step.modifiedOperation == nullptr)
        return toolstep::kContinue;
    // If the operation had tool 5 and the choice is tool 7, this is skipped: nothing was
    // overwritten and the copy is dropped.
    if (before != nullptr && chosen->nToolNumber == before->nToolNumber) {
        // The choice replaced the job's tool at its number. A tool the job
        // has at another station already is that tool: one tool, one
        // number. The operation takes it and the old tool stays as it was.
        if (CToolData* same = jobtools::FindSameTool(operations, *chosen)) {
            // Read before ReplaceTool, so the number does not depend on the pointer outliving that
            // change.
            const int number = same->nToolNumber;
            operations.ReplaceTool(std::move(before));
            step.toolNumber = number;
        } else {
            step.replacedTool = std::shared_ptr<const CToolData>(std::move(before));
        }
    }
    return toolstep::kCommitModified;
}

void PutBackReplacedTool(COperationList& operations, const std::shared_ptr<const CToolData>& replaced)
{
    // A number that has left the job is not brought back. The job gets a clone, as the shared copy
    // is const and may have other holders.
    if (replaced != nullptr && operations.FindTool(replaced->nToolNumber) != nullptr)
        operations.ReplaceTool(replaced->Clone());
}
