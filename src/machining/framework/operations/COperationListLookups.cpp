// The look-ups of the operation list: items by id and position, the tool in
// effect at an item, and the questions the single-motion commands and the NC
// generation ask of the sequence.
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "tools/model/CToolData.h"

CMachiningBase* COperationList::FindOperation(int id) const
{
    // An unknown id finds nothing: handing back some other item would let
    // the caller edit or delete the wrong operation.
    const std::size_t index = IndexOf(id);
    return index < m_sequence.size() ? m_sequence[index].get() : nullptr;
}

// Null when no tool has the number; with duplicates the first one in the list wins.
CToolData* COperationList::FindTool(int number) const
{
    for (const auto& tool : m_tools) {
        if (tool->nToolNumber == number)
            return tool.get();
    }
    return nullptr;
}

CSubProgramEntry* COperationList::FindSubProgram(int id) const
{
    for (const auto& subprogram : m_subprograms) {
        if (subprogram->GetSubProgramId() == id)
            return subprogram.get();
    }
    return nullptr;
}

CMachiningBase* COperationList::GetFirstOperation() const
{
    return m_sequence.empty() ? nullptr : m_sequence.front().get();
}

CMachiningBase* COperationList::GetLastOperation() const
{
    return m_sequence.empty() ? nullptr : m_sequence.back().get();
}

CMachiningBase* COperationList::GetNextOperation(const CMachiningBase* item) const
{
    // Writing the bound as i + 1 < size keeps an empty sequence from wrapping the unsigned size,
    // and leaves the last item without a successor, so it gives null.
    for (std::size_t i = 0; i + 1 < m_sequence.size(); ++i) {
        if (m_sequence[i].get() == item)
            return m_sequence[i + 1].get();
    }
    return nullptr;
}

CMachiningBase* COperationList::GetPreviousOperation(const CMachiningBase* item) const
{
    // Starts at the second item, since the first has no predecessor and gives null.
    for (std::size_t i = 1; i < m_sequence.size(); ++i) {
        if (m_sequence[i].get() == item)
            return m_sequence[i - 1].get();
    }
    return nullptr;
}

// Positions count from 1 and items are matched by id, not by address. A null item, or one whose id
// is not in the sequence, gives the number of items: with three items the second gives 2 and null
// gives 3. An empty sequence gives 0.
int COperationList::GetItemPosition(const CMachiningBase* item) const
{
    int position = 0;
    for (const auto& entry : m_sequence) {
        ++position;
        if (item != nullptr && entry->GetId() == item->GetId())
            return position;
    }
    return position;
}

// The id -1 searches from the back and 0 from the front; another id asks for the nearest item of
// the kind in front of it. With operation 1 and motions 2 and 3, id 3 and KIND_OPERATION give item
// 1. For an unknown id the walk covers the whole sequence and gives the last item of the kind.
CMachiningBase* COperationList::FindPrecedingItem(int id, int kind) const
{
    const bool anyKind = kind != CMachiningBase::KIND_OPERATION &&
                         kind != CMachiningBase::KIND_SINGLE_MOTION;
    if (m_sequence.empty())
        return nullptr;
    // A kind that no item has lets the walk run to its end: the last item
    // visited is the answer.
    if (id == -1) {
        if (anyKind)
            return m_sequence.front().get();
        for (auto it = m_sequence.rbegin(); it != m_sequence.rend(); ++it) {
            if ((*it)->GetKind() == kind)
                return it->get();
        }
        return nullptr;
    }
    if (id == 0) {
        if (anyKind)
            return m_sequence.back().get();
        for (const auto& item : m_sequence) {
            if (item->GetKind() == kind)
                return item.get();
        }
        return nullptr;
    }
    CMachiningBase* found = nullptr;
    CMachiningBase* stoppedAt = nullptr;
    for (const auto& item : m_sequence) {
        stoppedAt = item.get();
        // Leaving before the kind test keeps the item itself from being its own predecessor. Only
        // a search without a valid kind returns it, through stoppedAt.
        if (item->GetId() == id)
            break;
        if (item->GetKind() == kind)
            found = item.get();
    }
    return anyKind ? stoppedAt : found;
}

CMachiningBase* COperationList::FindNextItemOfKind(int id, int kind) const
{
    if (kind != CMachiningBase::KIND_OPERATION && kind != CMachiningBase::KIND_SINGLE_MOTION)
        return nullptr;
    for (std::size_t i = IndexOf(id) + 1; i < m_sequence.size(); ++i) {
        if (m_sequence[i]->GetKind() == kind)
            return m_sequence[i].get();
    }
    return nullptr;
}

// The last operation of the type alone decides. If tool 3 and then tool 4 were used for the type,
// asking for tool 3 gives null, although an earlier operation matches.
CMachiningData* COperationList::FindLastOperationOfType(int type, int toolNumber) const
{
    for (auto it = m_sequence.rbegin(); it != m_sequence.rend(); ++it) {
        auto* operation = dynamic_cast<CMachiningData*>(it->get());
        if (operation == nullptr || !IsOperation(**it) || operation->GetOperationType() != type)
            continue;
        return operation->GetToolNumber() == toolNumber ? operation : nullptr;
    }
    return nullptr;
}

// A tool motion carries its tool in the item number; for other items the tool number is asked.
int COperationList::ToolNumberOf(const CMachiningBase& item) const
{
    if (IsMotionOfType(item, MOTION_TOOL))
        return item.GetItemNumber();
    return item.GetToolNumber();
}

// Gives a tool only for a call of a subprogram of single motions that selects one before it moves;
// a first tool number of 0 means there is none.
CToolData* COperationList::ToolOfCall(const CMachiningBase& item) const
{
    if (!IsMotionOfType(item, MOTION_SUBPROGRAM_CALL))
        return nullptr;
    const CSubProgramEntry* subprogram = FindSubProgram(item.GetItemNumber());
    if (subprogram == nullptr || subprogram->GetKind() != CSubProgramEntry::KIND_MOTIONS)
        return nullptr;
    const int number = subprogram->GetFirstToolNumber();
    return number != 0 ? FindTool(number) : nullptr;
}

// A given item takes precedence, and the id is used only when item is null. Operations answer with
// their own tool, single motions with the tool in effect at their place.
CToolData* COperationList::GetToolOfOperation(int id, const CMachiningBase* item) const
{
    if (item == nullptr)
        item = FindOperation(id);
    if (item == nullptr)
        return nullptr;
    if (IsOperation(*item))
        return FindTool(item->GetToolNumber());
    if (item->GetKind() == CMachiningBase::KIND_SINGLE_MOTION) {
        // A tool motion with number 0 goes on to GetToolAtOperation, which finds the same 0 there
        // and gives null.
        if (IsMotionOfType(*item, MOTION_TOOL) && item->GetItemNumber() != 0)
            return FindTool(item->GetItemNumber());
        return GetToolAtOperation(item->GetId());
    }
    return nullptr;
}

// The id 0 stands for the end of the sequence. For another id the answer is the tool in effect on
// reaching that item: an operation's own tool is not counted, a tool motion's is. After an
// operation with tool 2, item 5 gives 7 if it is a tool motion for 7, but 2 if it is an operation
// with tool 7.
CToolData* COperationList::GetToolAtOperation(int id) const
{
    if (id == 0) {
        CToolData* fromCall = nullptr;
        for (auto it = m_sequence.rbegin(); it != m_sequence.rend(); ++it) {
            const CMachiningBase& item = **it;
            if (IsOperation(item) || IsMotionOfType(item, MOTION_TOOL)) {
                const int number = ToolNumberOf(item);
                return number != 0 ? FindTool(number) : nullptr;
            }
            // Kept only as a fallback: the nearest operation or tool motion further forward still
            // decides, and the call's tool is used when the sequence has neither.
            if (fromCall == nullptr)
                fromCall = ToolOfCall(item);
        }
        return fromCall;
    }
    int number = 0;
    for (const auto& item : m_sequence) {
        const bool carriesTool = IsOperation(*item) || IsMotionOfType(*item, MOTION_TOOL);
        if (item->GetId() == id) {
            if (IsMotionOfType(*item, MOTION_TOOL))
                number = item->GetItemNumber();
            break;
        }
        if (carriesTool)
            number = ToolNumberOf(*item);
    }
    return number != 0 ? FindTool(number) : nullptr;
}

int COperationList::IsToolChangeNeeded(int toolNumber, int positionId,
                                       const CMachiningBase* item) const
{
    // APPEND becomes 0, which GetToolAtOperation reads as the end of the sequence. A given item
    // overrides the position.
    int id = positionId == APPEND ? 0 : positionId;
    if (item != nullptr)
        id = item->GetId();
    const CToolData* tool = GetToolAtOperation(id);
    // With no tool in effect a change is needed whatever number is asked for.
    return tool == nullptr || tool->nToolNumber != toolNumber ? 1 : 0;
}

CToolData* COperationList::GetFirstTool() const
{
    for (const auto& item : m_sequence) {
        if (IsOperation(*item) || IsMotionOfType(*item, MOTION_TOOL))
            return FindTool(ToolNumberOf(*item));
        if (CToolData* tool = ToolOfCall(*item))
            return tool;
    }
    return nullptr;
}

// Looks behind the item for an operation with another tool, then falls back on a tool motion, and
// last wraps round to the first tool of the sequence.
CToolData* COperationList::GetNextTool(const CMachiningBase* item) const
{
    // An item that is null or not in the sequence leaves start at the end, so the search goes
    // straight to the first tool.
    std::size_t start = m_sequence.size();
    for (std::size_t i = 0; i < m_sequence.size(); ++i) {
        if (m_sequence[i].get() == item)
            start = i + 1;
    }
    const int own = item != nullptr ? ToolNumberOf(*item) : 0;
    int remembered = 0;
    for (std::size_t i = start; i < m_sequence.size(); ++i) {
        const CMachiningBase& next = *m_sequence[i];
        if (IsOperation(next) && next.GetToolNumber() != own)
            return FindTool(next.GetToolNumber());
        if (IsMotionOfType(next, MOTION_TOOL) && next.GetItemNumber() != own)
            remembered = next.GetItemNumber();
    }
    if (remembered != 0)
        return FindTool(remembered);
    for (const auto& first : m_sequence) {
        if (IsOperation(*first) || IsMotionOfType(*first, MOTION_TOOL))
            return FindTool(ToolNumberOf(*first));
    }
    return nullptr;
}

// The first item that settles the question ends the walk. An operation counts as having a speed,
// and a call of a motion subprogram answers for itself, even with 0; calls of other subprograms
// are passed over.
int COperationList::IsSpindleSpeedSpecified() const
{
    for (const auto& item : m_sequence) {
        if (IsOperation(*item) || IsMotionOfType(*item, MOTION_SPINDLE_SPEED))
            return 1;
        if (IsMotionOfType(*item, MOTION_SUBPROGRAM_CALL)) {
            const CSubProgramEntry* subprogram = FindSubProgram(item->GetItemNumber());
            if (subprogram != nullptr && subprogram->GetKind() == CSubProgramEntry::KIND_MOTIONS)
                return subprogram->HasSpindleSpeed();
        }
    }
    return 0;
}

int COperationList::IsFeedRateSpecified() const
{
    for (const auto& item : m_sequence) {
        if (IsOperation(*item) || IsMotionOfType(*item, MOTION_FEED_RATE))
            return 1;
        // A feed or arc motion reached before any feed rate motion must bring its own rate, so
        // only a value above 0 counts. Rapids do not end the walk.
        if (IsMotionOfType(*item, MOTION_FEED) || IsMotionOfType(*item, MOTION_CIRCULAR))
            return item->GetMotionFeedRate() > 0.0 ? 1 : 0;
        if (IsMotionOfType(*item, MOTION_SUBPROGRAM_CALL)) {
            const CSubProgramEntry* subprogram = FindSubProgram(item->GetItemNumber());
            if (subprogram != nullptr && subprogram->GetKind() == CSubProgramEntry::KIND_MOTIONS)
                return subprogram->HasFeedRate();
        }
    }
    return 0;
}

// Walks back from the item to the nearest operation, start or end motion. For start 1, feed 2, end
// 3 and rapid 4 the answers are 0, 1, 1 and 0: the end motion belongs to its block, the start
// motion does not.
int COperationList::IsInOperationBlock(int id) const
{
    // Must come first: for APPEND, size() - 1 would wrap on an empty sequence.
    if (m_sequence.empty())
        return 0;
    std::size_t index = id == APPEND ? m_sequence.size() - 1 : IndexOf(id);
    if (index >= m_sequence.size())
        return 0;
    const CMachiningBase* self = m_sequence[index].get();
    // The index is tested before it is decremented, so the unsigned counter visits item 0 and then
    // stops.
    for (std::size_t i = index + 1; i-- > 0;) {
        const CMachiningBase& item = *m_sequence[i];
        if (IsOperation(item))
            return 0;
        if (IsMotionOfType(item, MOTION_START_OF_OPERATION))
            return &item != self ? 1 : 0;
        if (IsMotionOfType(item, MOTION_END_OF_OPERATION))
            return &item == self ? 1 : 0;
    }
    return 0;
}
