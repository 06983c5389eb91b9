/*
 * Keeps a job's ordered sequence of operations and single motions, together with the tools and
 * subprograms they refer to by number. Items, tools and subprograms draw their numbers from three
 * separate counters. Tools and subprograms carry use counts, which sequence edits adjust or
 * rebuild, and DeleteTool relies on them to refuse a tool in use. The archive holds the sequence
 * and the counters but not the tools or subprograms, so restoring a snapshot has to recount the
 * uses afterwards. Edits to the sequence raise the flags that ask for recomputing, reporting and
 * redrawing.
 */
#include "machining/framework/operations/COperationList.h"

#include <algorithm>

#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "opengl/COpenGL.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(COperationList, platform::VERSIONABLE_SCHEMA | 1)

COperationList::COperationList() = default;

COperationList::~COperationList()
{
    DeleteAll();
}

void COperationList::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        platform::WriteObjectList(ar, m_sequence);
        ar.WriteInt32(m_nNextSequenceId);
        ar.WriteInt32(m_nNextToolNumber);
        ar.WriteInt32(m_nNextSubProgramId);
        return;
    }
    // Reading goes into locals first, so a failed read leaves the list and its counters unchanged.
    // The three counters must be read in the order in which they are written.
    COperationSequence loaded;
    if (!platform::ReadObjectList(ar, loaded))
        return;
    const std::int32_t nextId = ar.ReadInt32();
    const std::int32_t nextTool = ar.ReadInt32();
    const std::int32_t nextSubProgram = ar.ReadInt32();
    if (ar.Failed())
        return;
    // Loaded items are appended to those already present, while the counters are replaced by the
    // loaded ones.
    for (auto& item : loaded)
        m_sequence.push_back(std::move(item));
    m_nNextSequenceId = nextId;
    m_nNextToolNumber = nextTool;
    m_nNextSubProgramId = nextSubProgram;
    // A loaded job has its shop-document data and its display to rebuild.
    m_nRecompute = 1;
    m_nReport = 1;
    m_nRefresh = 1;
}

bool COperationList::IsOperation(const CMachiningBase& item)
{
    return item.GetKind() == CMachiningBase::KIND_OPERATION;
}

// The kind is tested first, so an operation does not match, whatever motion type it reports.
bool COperationList::IsMotionOfType(const CMachiningBase& item, int motionType)
{
    return item.GetKind() == CMachiningBase::KIND_SINGLE_MOTION &&
           item.GetMotionType() == motionType;
}

// The size of the sequence stands for "not found"; callers must compare with it before they use
// the index.
std::size_t COperationList::IndexOf(int id) const
{
    for (std::size_t i = 0; i < m_sequence.size(); ++i) {
        if (m_sequence[i]->GetId() == id)
            return i;
    }
    return m_sequence.size();
}

// All four flags take the same value, so passing 0 clears them together.
void COperationList::SetModified(int value)
{
    m_nModified = value;
    m_nRecompute = value;
    m_nReport = value;
    m_nRefresh = value;
}

// Takes ownership of the item, gives it the next sequence id and returns that id, or 0 for a null
// item. A beforeId of 0 or APPEND puts it at the end.
int COperationList::InsertOperation(std::unique_ptr<CMachiningBase> item, int beforeId)
{
    if (!item)
        return 0;
    const int id = m_nNextSequenceId;
    item->SetId(id);
    if (IsOperation(*item)) {
        if (CToolData* tool = FindTool(item->GetToolNumber()))
            tool->IncrementUseCount();
    }
    std::size_t position = m_sequence.size();
    if (beforeId != 0 && beforeId != APPEND && !m_sequence.empty()) {
        position = IndexOf(beforeId);
        // An unknown id places the item before the last one: with 5 items IndexOf gives 5, and the
        // item goes in at index 4.
        if (position == m_sequence.size())
            position = m_sequence.size() - 1;
    }
    m_sequence.insert(m_sequence.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    ++m_nNextSequenceId;
    SetModified(1);
    return id;
}

// Rebuilds the sequence in one pass, leaving out what drop selects and adding each placed item
// behind its anchor. With A, B, C, where B is dropped, X is placed after A and Y after C, the
// result is A, X, C, Y. The placed list must follow the order of the sequence, because next does
// not go back: an entry out of order holds up those behind it, and they end up at the end.
void COperationList::ReplaceItems(const std::function<bool(const CMachiningBase&)>& drop,
                                  std::vector<PlacedItem> placed)
{
    SetModified(1);
    COperationSequence kept;
    kept.reserve(m_sequence.size() + placed.size());
    std::size_t next = 0;
    for (auto& item : m_sequence) {
        // The address is taken before the item can be moved into kept, since the moved-from
        // pointer is null and could not be compared with an anchor.
        const CMachiningBase* at = item.get();
        if (drop(*item)) {
            if (IsMotionOfType(*item, MOTION_SUBPROGRAM_CALL))
                if (CSubProgramEntry* called = FindSubProgram(item->GetItemNumber()))
                    called->DecrementUseCount();
            if (IsOperation(*item))
                if (CToolData* tool = FindTool(item->GetToolNumber()))
                    tool->DecrementUseCount();
        } else {
            kept.push_back(std::move(item));
        }
        // A dropped item can still be an anchor, and several entries may share one; they keep
        // their order. A null entry is passed over without using up an id.
        for (; next < placed.size() && placed[next].after == at; ++next) {
            if (!placed[next].item)
                continue;
            placed[next].item->SetId(m_nNextSequenceId++);
            kept.push_back(std::move(placed[next].item));
        }
    }
    // An item placed after one that is not in the sequence is not lost.
    for (; next < placed.size(); ++next) {
        if (!placed[next].item)
            continue;
        placed[next].item->SetId(m_nNextSequenceId++);
        kept.push_back(std::move(placed[next].item));
    }
    // Dropped items go only once the walk no longer compares with them.
    m_sequence = std::move(kept);
}

// Removes one item, or a whole group if the id is that of a start-of-operation motion. The result
// is 1 and the flags are raised even when the id is unknown.
int COperationList::DeleteOperation(int id)
{
    SetModified(1);
    std::size_t index = IndexOf(id);
    if (index == m_sequence.size())
        return 1;
    // Every call that leaves the sequence, also inside a group of single
    // motions, gives its subprogram one use back.
    auto releaseCall = [this](const CMachiningBase& item) {
        if (IsMotionOfType(item, MOTION_SUBPROGRAM_CALL))
            if (CSubProgramEntry* called = FindSubProgram(item.GetItemNumber()))
                called->DecrementUseCount();
    };
    if (IsMotionOfType(*m_sequence[index], MOTION_START_OF_OPERATION)) {
        while (index + 1 < m_sequence.size()) {
            // The type is read before the erase destroys the item. Each erase shifts the rest
            // down, so the next member of the group is again at index + 1; the end motion goes as
            // the last one.
            const bool end = IsMotionOfType(*m_sequence[index + 1], MOTION_END_OF_OPERATION);
            releaseCall(*m_sequence[index + 1]);
            m_sequence.erase(m_sequence.begin() + static_cast<std::ptrdiff_t>(index + 1));
            if (end)
                break;
        }
    }
    if (IsOperation(*m_sequence[index])) {
        if (CToolData* tool = FindTool(m_sequence[index]->GetToolNumber()))
            tool->DecrementUseCount();
    }
    releaseCall(*m_sequence[index]);
    m_sequence.erase(m_sequence.begin() + static_cast<std::ptrdiff_t>(index));
    return 1;
}

// Searches backwards for the latest item that decides whether a group is open. An operation or an
// end motion means there is nothing to close; a start motion gets its end appended. Other single
// motions are passed over, and an empty sequence stays empty.
void COperationList::AddEndOfOperationIfOpen(const platform::ClassRegistry* registry)
{
    for (auto it = m_sequence.rbegin(); it != m_sequence.rend(); ++it) {
        const CMachiningBase& item = **it;
        if (IsOperation(item) || IsMotionOfType(item, MOTION_END_OF_OPERATION))
            return;
        if (!IsMotionOfType(item, MOTION_START_OF_OPERATION))
            continue;
        const platform::ClassRegistry& classes =
            registry != nullptr ? *registry : platform::ClassRegistry::Global();
        std::unique_ptr<platform::Object> object = classes.Create("CSMEndOfOperation");
        // The cast does not take ownership, so an object of the wrong type is still destroyed by
        // its unique_ptr on return. Ownership is released after the check has passed.
        auto* end = dynamic_cast<CMachiningBase*>(object.get());
        if (end == nullptr) {
            WRITE_ERROR_LOG("The end-of-operation motion is not available.");
            return;
        }
        object.release();
        InsertOperation(std::unique_ptr<CMachiningBase>(end), APPEND);
        return;
    }
}

// Takes ownership of the raw pointer and numbers the tool. A tool that is already listed keeps its
// number and is not added again, which would give it two owners.
int COperationList::AddTool(CToolData* tool)
{
    if (tool == nullptr)
        return 0;
    for (const auto& existing : m_tools) {
        if (existing.get() == tool)
            return tool->nToolNumber;
    }
    tool->nToolNumber = m_nNextToolNumber++;
    // A hand outside 0 to 2 counts as not set and is taken from GetHand.
    if (tool->iToolHand < 0 || tool->iToolHand > 2)
        tool->iToolHand = tool->GetHand();
    m_tools.emplace_back(tool);
    m_nModified = 1;
    return tool->nToolNumber;
}

// Call this after the tool was added, because the present counter is stored as the value after the
// attempt. If the counter stood at 5 before, tool 5 is noted with 5 and 6.
void COperationList::NoteToolOfAttempt(int number, int nextNumberBefore)
{
    m_toolAttempts.push_back({number, nextNumberBefore, m_nNextToolNumber});
}

// Searches the items themselves, including the simulation items of subprograms, and does not rely
// on the use counts.
bool COperationList::IsToolUsed(int number) const
{
    for (const auto& item : m_sequence)
        if (ToolNumberOf(*item) == number)
            return true;
    for (const auto& subprogram : m_subprograms)
        for (const CMachiningBase* item : subprogram->GetSimulationItems())
            if (item != nullptr && ToolNumberOf(*item) == number)
                return true;
    return false;
}

// Drops the tools of noted attempts that nothing uses, and returns 1 if at least one went. The
// notes are cleared in either case.
int COperationList::EndToolAttempts()
{
    int dropped = 0;
    // The latest first: each hands back the number it took.
    for (auto attempt = m_toolAttempts.rbegin(); attempt != m_toolAttempts.rend(); ++attempt) {
        if (IsToolUsed(attempt->number))
            continue;
        const auto tool = std::find_if(m_tools.begin(), m_tools.end(),
                                       [&](const auto& t) { return t->nToolNumber == attempt->number; });
        if (tool == m_tools.end())
            continue;
        m_tools.erase(tool);
        dropped = 1;
        // The counter goes back only if no later number is still taken. After attempts for 5 and 6
        // it stands at 7; dropping 6 makes it 6, then dropping 5 makes it 5. If 6 is in use,
        // dropping 5 leaves it at 7.
        if (m_nNextToolNumber == attempt->nextAfter)
            m_nNextToolNumber = attempt->nextBefore;
    }
    m_toolAttempts.clear();
    return dropped;
}

int COperationList::DeleteTool(int number)
{
    m_nModified = 1;
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it) {
        if ((*it)->nToolNumber != number)
            continue;
        // A tool in use is refused with the same 0 as an unknown number; the modified flag has
        // been set by then.
        if ((*it)->GetUseCount() != 0)
            return 0;
        m_tools.erase(it);
        return 1;
    }
    return 0;
}

// Swaps in the new tool for the listed one with the same number. Without a match the new tool is
// destroyed on return and a message is shown.
void COperationList::ReplaceTool(std::unique_ptr<CToolData> newTool)
{
    if (!newTool)
        return;
    for (auto& tool : m_tools) {
        if (tool->nToolNumber != newTool->nToolNumber)
            continue;
        // The operations that counted on the old tool now use the new one.
        const int uses = tool->GetUseCount();
        // The count must be copied before the assignment below, which destroys the old tool;
        // pointers to that tool are invalid afterwards.
        newTool->SetUseCount(&uses);
        tool = std::move(newTool);
        return;
    }
    platform::DoMessageBox(platform::LoadString(40472), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

int COperationList::AddSubProgram(std::unique_ptr<CSubProgramEntry> subprogram)
{
    if (!subprogram)
        return 0;
    const int id = m_nNextSubProgramId++;
    subprogram->SetSubProgramId(id);
    m_subprograms.push_back(std::move(subprogram));
    m_nModified = 1;
    return id;
}

// Empties the lists from the back, the sequence before the tools and subprograms. The counters are
// not reset, so numbering goes on from where it was.
void COperationList::DeleteAll()
{
    while (!m_sequence.empty())
        m_sequence.pop_back();
    while (!m_tools.empty())
        m_tools.pop_back();
    while (!m_subprograms.empty())
        m_subprograms.pop_back();
    m_toolAttempts.clear();
}

void COperationList::AddSelectedLocations(const CWorkSetUp& setUp,
                                          const std::vector<int>& locationIds)
{
    for (const auto& item : m_sequence) {
        auto* operation = dynamic_cast<CMachiningData*>(item.get());
        if (operation == nullptr || !IsOperation(*item))
            continue;
        for (int id : locationIds) {
            // An id the set-up does not know, or a location whose flag is 0, is passed over.
            const CMachiningLocations* location = setUp.m_machiningLocations.Find(id);
            if (location != nullptr && location->m_nAddToNewOperations != 0)
                operation->AddMachiningLocationId(id);
        }
    }
}

// Returns the number of operations changed, not of ids removed: one operation that loses three ids
// counts as 1. Such operations get their validation state set, and the job is marked only if there
// was at least one.
int COperationList::RemoveMachiningLocations(const std::vector<std::int32_t>& locationIds)
{
    int changed = 0;
    for (const auto& item : m_sequence) {
        auto* operation = dynamic_cast<CMachiningData*>(item.get());
        if (operation == nullptr)
            continue;
        int removed = 0;
        for (std::int32_t id : locationIds)
            removed += operation->RemoveMachiningLocationId(id);
        if (removed > 0) {
            operation->SetValidationState(1);
            ++changed;
        }
    }
    if (changed > 0)
        SetModified(1);
    return changed;
}

void COperationList::RecountToolUses()
{
    // Counts start from zero: the counts a tool list was loaded with already
    // hold the uses being counted here.
    const int zero = 0;
    for (const auto& tool : m_tools)
        tool->SetUseCount(&zero);
    // An operation names its tool through GetToolNumber, a tool motion through GetItemNumber, so
    // the two cases have to be read differently.
    for (const auto& item : m_sequence) {
        int number = 0;
        if (IsOperation(*item))
            number = item->GetToolNumber();
        else if (IsMotionOfType(*item, MOTION_TOOL))
            number = item->GetItemNumber();
        else
            continue;
        if (CToolData* tool = FindTool(number))
            tool->IncrementUseCount();
    }
}

// Clears the counts first and then counts the calls in the sequence, so repeated runs give the
// same result.
void COperationList::RecountSubProgramUses()
{
    for (const auto& subprogram : m_subprograms)
        subprogram->ClearUseCount();
    for (const auto& item : m_sequence) {
        if (!IsMotionOfType(*item, MOTION_SUBPROGRAM_CALL))
            continue;
        if (CSubProgramEntry* called = FindSubProgram(item->GetItemNumber()))
            called->IncrementUseCount();
    }
}

// Gives the operation a new tool and, with following set, also the operations after it that shared
// its old one. For tools 3, 3, 5, 3 and the new tool 7, starting at the first, the result is 7, 7,
// 5, 3 and the return value 2. Returns 0 and changes nothing if the id is not an operation or the
// tool is unknown.
int COperationList::GiveOperationTool(int id, int toolNumber, bool following)
{
    const std::size_t index = IndexOf(id);
    CToolData* tool = FindTool(toolNumber);
    if (index == m_sequence.size() || tool == nullptr || !IsOperation(*m_sequence[index]))
        return 0;
    // The old number must be read before the loop, whose first pass overwrites it.
    const int oldNumber = m_sequence[index]->GetToolNumber();
    int changed = 0;
    for (std::size_t i = index; i < m_sequence.size(); ++i) {
        CMachiningBase& item = *m_sequence[i];
        if (!IsOperation(item))
            continue;
        // Single motions in between were skipped above and do not end the run; the first operation
        // with another tool does.
        if (i != index && (!following || item.GetToolNumber() != oldNumber))
            break;
        item.AssignToolNumber(toolNumber);
        item.SetToolId(tool->GetToolId());
        if (auto* operation = dynamic_cast<CMachiningData*>(&item))
            operation->SetValidationState(1);
        ++changed;
    }
    RecountToolUses();
    SetModified(1);
    return changed;
}

int COperationList::SetPartContourId(int id)
{
    for (auto& item : m_sequence)
        if (IsOperation(*item))
            if (auto* operation = dynamic_cast<CMachiningData*>(item.get()))
                operation->m_nPickedContourId = id;
    return 1;
}

int COperationList::SetDisplayFlag(int value)
{
    for (const auto& item : m_sequence) {
        if (auto* operation = dynamic_cast<CMachiningData*>(item.get()))
            operation->SetDisplayFlag(value);
    }
    return 1;
}

void COperationList::AccumulateExtents(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                                       CLDrawState& state)
{
    // The same state passes through the items in sequence order, so the position reached by one is
    // where the next begins.
    for (const auto& item : m_sequence)
        item->AccumulateExtents(minCorner, maxCorner, state);
}

void COperationList::ClearSubProgramMarks()
{
    for (const auto& subprogram : m_subprograms)
        subprogram->ClearOutputMarks();
}

void COperationList::DeleteToolDisplayLists(COpenGL& gl)
{
    for (const auto& tool : m_tools) {
        // Setting the list to 0 marks it as gone, so a second call does not delete it again.
        if (tool->nDisplayList != 0) {
            gl.DeleteDisplayList(tool->nDisplayList);
            tool->nDisplayList = 0;
        }
    }
}

// Both ids are checked before the sequence is touched. An unknown beforeId refuses the move,
// whereas InsertOperation would still place the item.
int COperationList::MoveOperation(int id, int beforeId)
{
    const std::size_t from = IndexOf(id);
    if (from == m_sequence.size() || beforeId == id)
        return 0;
    std::size_t to = m_sequence.size();
    if (beforeId != APPEND) {
        to = IndexOf(beforeId);
        if (to == m_sequence.size())
            return 0;
    }
    std::unique_ptr<CMachiningBase> item = std::move(m_sequence[from]);
    m_sequence.erase(m_sequence.begin() + static_cast<std::ptrdiff_t>(from));
    // Taking the item out shifts all behind it down by one. Moving A before D in A, B, C, D finds
    // D at 3, which becomes 2, and gives B, C, A, D; moving D before B needs no correction.
    if (to > from)
        --to;
    m_sequence.insert(m_sequence.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
    SetModified(1);
    return 1;
}

std::vector<unsigned char> COperationList::SequenceSnapshot()
{
    platform::Archive ar;
    Serialize(ar);
    return ar.GetBuffer();
}

// Loads the snapshot into a temporary list first, so a failed read returns 0 with the present
// sequence intact.
int COperationList::RestoreSequence(const std::vector<unsigned char>& snapshot)
{
    platform::Archive ar(snapshot);
    COperationList restored;
    restored.Serialize(ar);
    if (ar.Failed())
        return 0;
    m_sequence = std::move(restored.m_sequence);
    m_nNextSequenceId = restored.m_nNextSequenceId;
    // The tools and subprograms stay: a number one of them took since is
    // never given again.
    m_nNextToolNumber = std::max(m_nNextToolNumber, restored.m_nNextToolNumber);
    m_nNextSubProgramId = std::max(m_nNextSubProgramId, restored.m_nNextSubProgramId);
    // The tools and subprograms still carry the counts of the replaced sequence, so both have to
    // be recounted from the restored one.
    RecountToolUses();
    RecountSubProgramUses();
    SetModified(1);
    return 1;
}
