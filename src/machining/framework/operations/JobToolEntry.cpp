#include "machining/framework/operations/JobToolEntry.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "machining/framework/operations/COperationList.h"
#include "platform/base/Archive.h"
#include "tools/model/CToolData.h"

namespace jobtools {

namespace detail_JobToolEntry {

// The tool's stored bytes without the numbers the job gives it: two tools
// with the same image are the same tool in the turret.
std::vector<unsigned char> Image(const CToolData& tool)
{
    std::unique_ptr<CToolData> copy = tool.Clone();
    if (!copy)
        return {};
    copy->nToolNumber = 0;
    copy->nLengthOffset = 0;
    copy->nDiameterOffset = 0;
    // The list gives a tool without a hand of its own the tool's hand as it
    // enters: a tool chosen again has not entered yet.
    if (copy->iToolHand < 0 || copy->iToolHand > 2)
        copy->iToolHand = copy->GetHand();
    platform::Archive ar;
    copy->Serialize(ar);
    if (ar.Failed())
        return {};
    return ar.GetBuffer();
}

}  // namespace detail_JobToolEntry

CToolData* FindSameTool(const COperationList& list, const CToolData& tool)
{
    const std::vector<unsigned char> wanted = detail_JobToolEntry::Image(tool);
    if (wanted.empty())
        return nullptr;
    for (const auto& candidate : list.GetTools()) {
        if (candidate.get() == &tool || candidate->GetToolClass() != tool.GetToolClass())
            continue;
        if (detail_JobToolEntry::Image(*candidate) == wanted)
            return candidate.get();
    }
    return nullptr;
}

CToolData* EnterChosenTool(COperationList& list, std::unique_ptr<CToolData> chosen)
{
    if (!chosen)
        return nullptr;
    if (CToolData* same = FindSameTool(list, *chosen))
        return same;
    const int own = chosen->nToolNumber;
    const int next = list.GetNextToolNumber();
    const bool free = own > 0 && list.FindTool(own) == nullptr;
    if (free)
        list.SetNextToolNumber(own);
    CToolData* tool = chosen.release();
    list.AddTool(tool);
    // The numbers handed out later stay above every number in use.
    if (free)
        list.SetNextToolNumber(std::max(next, own + 1));
    return tool;
}

CToolData* EnterToolOfAttempt(COperationList& list, std::unique_ptr<CToolData> chosen)
{
    const int next = list.GetNextToolNumber();
    const std::size_t before = list.GetTools().size();
    CToolData* tool = EnterChosenTool(list, std::move(chosen));
    if (tool != nullptr && list.GetTools().size() > before)
        list.NoteToolOfAttempt(tool->nToolNumber, next);
    return tool;
}

}  // namespace jobtools
