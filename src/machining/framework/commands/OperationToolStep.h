#pragma once
// The tool step that every operation command runs before its geometry is
// picked: reuse the tool of the operation the new one is inserted after
// when it suits the command, keep the tool of an operation being modified,
// or ask the tool selection sheet. The command families differ only in
// which tools they take over, so the test is handed in.
#include <functional>
#include <memory>

#include "machining/framework/commands/OperationToolSelection.h"

class CMachiningBase;

// The command's fields the step reads; toolNumber and toolChosen are
// written back.
struct OperationToolStep {
    int commandId = 0;
    // Set by the operation tree when the user inserts after an operation.
    int useCurrentTool = 0;
    int insertPositionId = 9999;
    int insertItemKind = 0;
    int modifying = 0;
    int modifiedOperationId = 0;
    const CMachiningBase* modifiedOperation = nullptr;
    int selectionMode = 0;
    int toolNumber = 0;
    int toolChosen = 0;
    // The job's tool that the choice for a modified operation replaced at
    // its number: put back when the operation is refused with the new one.
    std::shared_ptr<const CToolData> replacedTool;
};

namespace toolstep {
// What the step asks the caller to do next.
constexpr int kCancelled = 0;       // end the command
constexpr int kCommitModified = 1;  // commit the modified operation with the new tool
constexpr int kContinue = 3;        // go on with the geometry
}  // namespace toolstep

using ToolTest = std::function<bool(const CToolData&)>;

// The 'Select an existing tool / new tool' dialog's rule: the tool's class
// (a form tool counts as its base tool's) suits the command on a lathe.
bool ToolClassSuitsCommand(int commandId, const CToolData& tool);

int AcquireToolForOperation(COperationList& operations, CEntityList& drawing, CToolSheetRunner& sheet,
                            OperationToolStep& step, const ToolTest& suits);

// A modified operation that its new tool could not generate leaves the job
// as it was: the replaced tool goes back to its number.
void PutBackReplacedTool(COperationList& operations, const std::shared_ptr<const CToolData>& replaced);

// The step run for a command object with the command fields of the turning
// and hole commands (m_nCommand, m_bUseCurrentTool, ...), by the Select tool
// dialog's class rule; the tool number and the tool-chosen word go back.
// A modified operation's tool that the choice replaced comes back in
// `replaced` (when given) for PutBackReplacedTool.
template <class Commands>
int RunOperationToolStep(Commands& c, COperationList& operations, CEntityList& drawing, CToolSheetRunner& sheet,
                         std::shared_ptr<const CToolData>* replaced = nullptr)
{
    OperationToolStep step;
    step.commandId = c.m_nCommand;
    step.useCurrentTool = c.m_bUseCurrentTool;
    step.insertPositionId = c.m_nInsertPositionId;
    step.insertItemKind = c.m_nInsertItemKind;
    step.modifying = c.m_bModifyOperation;
    step.modifiedOperationId = c.m_nModifiedOperationId;
    step.modifiedOperation = c.m_pModifiedOperation;
    step.selectionMode = c.m_nSelectionMode;
    step.toolNumber = c.m_nCurrentToolNumber;
    step.toolChosen = c.m_bToolChosen;
    const int command = c.m_nCommand;
    const int result = AcquireToolForOperation(operations, drawing, sheet, step, [command](const CToolData& tool) {
        return ToolClassSuitsCommand(command, tool);
    });
    c.m_nCurrentToolNumber = step.toolNumber;
    c.m_bToolChosen = step.toolChosen;
    if (replaced != nullptr)
        *replaced = std::move(step.replacedTool);
    return result;
}
