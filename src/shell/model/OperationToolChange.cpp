#include "shell/model/OperationToolChange.h"

#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "tools/model/CToolData.h"

namespace operationrequests {

int CountOperationsWithTool(const COperationList& list, int toolNumber)
{
    int count = 0;
    for (const auto& item : list.GetSequence())
        if (COperationList::IsOperation(*item) && item->GetToolNumber() == toolNumber)
            ++count;
    return count;
}

int ReplaceOperationTool(COperationList& list, int id, CToolData* newTool, bool propagate)
{
    CMachiningBase* item = list.FindOperation(id);
    if (item == nullptr || newTool == nullptr || !COperationList::IsOperation(*item))
        return 0;
    const int oldNumber = item->GetToolNumber();
    if (CToolData* old = list.GetToolOfOperation(id, item); old && old->GetUseCount() > 0)
        old->DecrementUseCount();
    const int number = list.AddTool(newTool);
    if (propagate) {
        const auto& sequence = list.GetSequence();
        bool after = false;
        for (const auto& next : sequence) {
            if (next.get() == item) {
                after = true;
                continue;
            }
            if (!after || !COperationList::IsOperation(*next))
                continue;
            if (next->GetToolNumber() != oldNumber)
                break;
            next->AssignToolNumber(number);
            next->SetToolId(newTool->GetToolId());
            newTool->IncrementUseCount();
            if (CToolData* old = list.FindTool(oldNumber); old && old->GetUseCount() > 0)
                old->DecrementUseCount();
        }
    }
    item->AssignToolNumber(number);
    item->SetToolId(newTool->GetToolId());
    if (auto* data = dynamic_cast<CMachiningData*>(item))
        data->SetValidationState(1);
    newTool->IncrementUseCount();
    list.SetModified(1);
    return number;
}

}  // namespace operationrequests
