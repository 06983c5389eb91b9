/*
 * Counts the operations that carry a tool number in one pass over the sequence, leaving out other
 * items even when their number matches.
 */
#include "shell/model/OperationToolChange.h"

#include "machining/framework/operations/COperationList.h"

namespace operationrequests {

int CountOperationsWithTool(const COperationList& list, int toolNumber)
{
    int count = 0;
    for (const auto& item : list.GetSequence())
        if (COperationList::IsOperation(*item) && item->GetToolNumber() == toolNumber)
            ++count;
    return count;
}

}  // namespace operationrequests
