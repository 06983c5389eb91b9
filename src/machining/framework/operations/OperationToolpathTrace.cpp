/*
 * Builds one text from an operation's toolpath lists in a fixed order: main, secondary, third,
 * then the subprograms as stored. The main heading is written even for an empty list, the next two
 * only with records, and null subprogram entries are passed over.
 */
#include "machining/framework/operations/OperationToolpathTrace.h"

#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/cl/CSubprogramToolpath.h"
#include "machining/framework/operations/CMachiningData.h"

std::string TraceOperationToolpaths(const CMachiningData& operation)
{
    std::string text = "== main\n" + TraceCLRecords(operation.GetMainList());
    if (!operation.GetSecondaryList().IsEmpty())
        text += "== secondary\n" + TraceCLRecords(operation.GetSecondaryList());
    if (!operation.GetThirdList().IsEmpty())
        text += "== third\n" + TraceCLRecords(operation.GetThirdList());
    for (const auto& toolpath : operation.GetSubprogramToolpaths()) {
        if (toolpath)
            text += "== subprogram " + std::to_string(toolpath->GetNumber()) + "\n" +
                    TraceCLRecords(toolpath->GetList());
    }
    return text;
}
