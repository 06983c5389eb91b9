#include "job/CJob.h"

#include <memory>

#include "geometry/drawing/CUndoRecord.h"
#include "platform/base/Archive.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/SimulationToolMotions.h"

namespace detail_JobSequenceEdits {

// The command the drawing's history names the job's sequence steps by: none
// of the drawing's own.
constexpr int kSequenceStep = 0;

// The operations from sequence position `first` on start from another
// stock: they are to be generated again.
void MarkOperationsFrom(const COperationList& list, std::size_t first)
{
    const COperationSequence& sequence = list.GetSequence();
    for (std::size_t i = first; i < sequence.size(); ++i) {
        if (sequence[i]->GetKind() != CMachiningBase::KIND_OPERATION)
            continue;
        if (auto* operation = dynamic_cast<CMachiningData*>(sequence[i].get()))
            operation->SetValidationState(1);
    }
}

// Where the stock changes when item `id` is inserted, deleted or moved: at
// its place for a machining operation; a single motion leaves it alone (the
// sequence's end).
std::size_t StockChangeAt(const COperationList& list, int id, std::size_t position)
{
    const CMachiningBase* item = list.FindOperation(id);
    return item != nullptr && item->GetKind() == CMachiningBase::KIND_OPERATION ? position
                                                                                : list.GetSequence().size();
}

std::size_t PositionOf(const COperationList& list, int id)
{
    const COperationSequence& sequence = list.GetSequence();
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i]->GetId() == id)
            return i;
    }
    return sequence.size();
}

// A snapshot whose operations name a tool that has left the job's tools
// since (Remove tool takes an unused one away) would leave them without one;
// a tool the sequence already lacks does not count.
bool LosesATool(const COperationList& list, const std::vector<unsigned char>& snapshot)
{
    platform::Archive ar(snapshot);
    COperationList read;
    read.Serialize(ar);
    if (ar.Failed())
        return true;
    const auto named = [&list](int number) {
        for (const auto& item : list.GetSequence())
            if (COperationList::IsOperation(*item) && item->GetToolNumber() == number)
                return true;
        return false;
    };
    for (const auto& item : read.GetSequence()) {
        const int number = item->GetToolNumber();
        if (COperationList::IsOperation(*item) && list.FindTool(number) == nullptr && !named(number))
            return true;
    }
    return false;
}

}  // namespace detail_JobSequenceEdits

int CJob::AddSequenceListener(SequenceListener listener)
{
    const int key = m_nNextListenerKey++;
    m_sequenceListeners.emplace_back(key, std::move(listener));
    return key;
}

void CJob::RemoveSequenceListener(int key)
{
    for (auto it = m_sequenceListeners.begin(); it != m_sequenceListeners.end(); ++it) {
        if (it->first == key) {
            m_sequenceListeners.erase(it);
            return;
        }
    }
}

void CJob::BeginSequenceChange()
{
    m_sequenceUndo.push_back({m_OperationList.SequenceSnapshot(), {}});
}

RegenerationResult CJob::EndSequenceChange(const SequenceChange& change, std::size_t firstChanged,
                                           GenerationMessages* messages)
{
    detail_JobSequenceEdits::MarkOperationsFrom(m_OperationList, firstChanged);
    RegenerationResult result = RegenerateUpTo(0, messages);
    ValidateAllToolMotions(m_OperationList, m_WorkSetUp, m_EntityList);
    m_OperationList.SetModified(1);
    const bool replayed = change.kind == SequenceChange::UNDONE || change.kind == SequenceChange::REDONE;
    if (!replayed && !m_sequenceUndo.empty()) {
        m_sequenceUndo.back().after = m_OperationList.SequenceSnapshot();
        auto step = std::make_shared<SequenceHistoryStep>();
        step->step = m_sequenceUndo.back();
        step->left = step->step.after;
        m_EntityList.AddOutsideUndo(detail_JobSequenceEdits::kSequenceStep, [this, step](int direction) {
            return ReplaySequenceStep(*step, direction == CUndoRecord::REPLAY_UNDO);
        });
    }
    // A listener may remove itself while it is told.
    const auto listeners = m_sequenceListeners;
    for (const auto& entry : listeners)
        entry.second(change);
    return result;
}

int CJob::InsertOperation(std::unique_ptr<CMachiningBase> item, int beforeId, GenerationMessages* messages)
{
    if (!item)
        return 0;
    namespace d = detail_JobSequenceEdits;
    // A commit hands over an operation it generated on the stock in front of
    // its place: only the operations behind it start from another stock.
    const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
    const std::size_t generated = operation != nullptr && operation->GetValidationState() == 0 ? 1 : 0;
    BeginSequenceChange();
    const int id = m_OperationList.InsertOperation(std::move(item), beforeId);
    EndSequenceChange({SequenceChange::INSERTED, id},
                      d::StockChangeAt(m_OperationList, id, d::PositionOf(m_OperationList, id)) + generated,
                      messages);
    return id;
}

bool CJob::DeleteOperation(int id, GenerationMessages* messages)
{
    namespace d = detail_JobSequenceEdits;
    const std::size_t position = d::PositionOf(m_OperationList, id);
    if (position == m_OperationList.GetSequence().size())
        return false;
    const std::size_t changed = d::StockChangeAt(m_OperationList, id, position);
    BeginSequenceChange();
    m_OperationList.DeleteOperation(id);
    EndSequenceChange({SequenceChange::DELETED, id}, changed, messages);
    return true;
}

bool CJob::MoveOperation(int id, int beforeId, GenerationMessages* messages)
{
    namespace d = detail_JobSequenceEdits;
    const std::size_t from = d::PositionOf(m_OperationList, id);
    if (from == m_OperationList.GetSequence().size())
        return false;
    BeginSequenceChange();
    if (m_OperationList.MoveOperation(id, beforeId) == 0) {
        m_sequenceUndo.pop_back();
        return false;
    }
    const std::size_t to = d::PositionOf(m_OperationList, id);
    EndSequenceChange({SequenceChange::MOVED, id}, d::StockChangeAt(m_OperationList, id, from < to ? from : to),
                      messages);
    return true;
}

bool CJob::ChangeOperationTool(int id, int toolNumber, ToolChangeReach reach, GenerationMessages* messages)
{
    const CMachiningBase* operation = m_OperationList.FindOperation(id);
    if (operation == nullptr || !COperationList::IsOperation(*operation) ||
        m_OperationList.FindTool(toolNumber) == nullptr)
        return false;
    BeginSequenceChange();
    m_OperationList.GiveOperationTool(id, toolNumber, reach == ToolChangeReach::RUN_OF_OLD_TOOL);
    EndSequenceChange({SequenceChange::TOOL_CHANGED, id}, detail_JobSequenceEdits::PositionOf(m_OperationList, id),
                      messages);
    return true;
}

bool CJob::ReplaySequenceStep(SequenceHistoryStep& step, bool undo)
{
    // The sequence changed since by other means (a commit of an operation, a
    // single motion): replaying the step would lose that change.
    if (m_OperationList.SequenceSnapshot() != step.left)
        return false;
    const std::vector<unsigned char>& target = undo ? step.step.before : step.step.after;
    if (detail_JobSequenceEdits::LosesATool(m_OperationList, target) || m_OperationList.RestoreSequence(target) == 0)
        return false;
    // The snapshot holds no toolpaths: every operation is generated again.
    EndSequenceChange({undo ? SequenceChange::UNDONE : SequenceChange::REDONE, 0}, 0, nullptr);
    step.left = m_OperationList.SequenceSnapshot();
    return true;
}

bool CJob::CanUndoSequenceChange()
{
    // A sequence changed since by other means than the job's own steps (a
    // commit of an operation, a single motion) would lose that change: the
    // steps before it are no longer undone.
    if (!m_sequenceUndo.empty() && m_sequenceUndo.back().after != m_OperationList.SequenceSnapshot())
        m_sequenceUndo.clear();
    return !m_sequenceUndo.empty();
}

bool CJob::UndoSequenceChange(GenerationMessages* messages)
{
    if (!CanUndoSequenceChange())
        return false;
    const std::vector<unsigned char> before = std::move(m_sequenceUndo.back().before);
    m_sequenceUndo.pop_back();
    if (m_OperationList.RestoreSequence(before) == 0)
        return false;
    // The snapshot holds no toolpaths: every operation is generated again.
    EndSequenceChange({SequenceChange::UNDONE, 0}, 0, messages);
    return true;
}
