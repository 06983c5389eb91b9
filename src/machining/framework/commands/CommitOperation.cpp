#include "machining/framework/commands/CommitOperation.h"

#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_CommitOperation {

// The chaining tolerance takes the geometry tolerance for the generation
// and gets its value back however the generation ends.
class ChainingToleranceScope {
public:
    ChainingToleranceScope() : m_saved(GetChainingTolerance())
    {
        SetChainingTolerance(GetGeometryTolerance());
    }
    ~ChainingToleranceScope() { SetChainingTolerance(m_saved); }
    ChainingToleranceScope(const ChainingToleranceScope&) = delete;
    ChainingToleranceScope& operator=(const ChainingToleranceScope&) = delete;

private:
    double m_saved;
};

// A new operation inserted before a machining operation starts from the
// stock in front of that item.
void SetBlankBeforeInsertPosition(OperationCommitState& s)
{
    if (s.insertPositionId == COperationList::APPEND)
        return;
    CMachiningBase* at = s.operations->FindOperation(s.insertPositionId);
    if (at == nullptr || at->GetKind() != CMachiningBase::KIND_OPERATION)
        return;
    auto* before = dynamic_cast<CMachiningData*>(
        s.operations->FindPrecedingItem(s.insertPositionId, CMachiningBase::KIND_OPERATION));
    if (before != nullptr) {
        SetBlankContour(*s.drawing, CContour(before->GetContour()));
        return;
    }
    if (auto* reserved = dynamic_cast<CContour*>(s.drawing->GetReservedBlank()))
        SetBlankContour(*s.drawing, CContour(*reserved));
}

int Generate(OperationCommitState& s, CMachiningData& operation, CToolData& tool, int toolChange,
             GenerationMessages* messages = nullptr)
{
    ChainingToleranceScope tolerance;
    operation.SetValidationState(1);
    GenerationContext context;
    context.tool = &tool;
    context.workSetUp = s.workSetUp;
    context.drawing = s.drawing;
    context.mode = 4;
    context.flag = toolChange;
    context.messages = messages;
    const int result = operation.GenerateToolpath(context);
    operation.SetValidationState(0);
    return result;
}

// The messages of a trial generation, held until it is known whether the
// trial refused: only a refusal shows them.
class HeldMessages : public GenerationMessages {
public:
    void Report(const std::string& text, unsigned type, int helpContext) override
    {
        held_.push_back({text, type, helpContext});
    }
    // Shows them (a refusal that said nothing gets a word of its own); the
    // string id of the last that names one, else -1.
    int ShowAll() const
    {
        constexpr int kStringHelp = 0x20000;
        if (held_.empty())
            platform::DoMessageBox("No toolpath can be made from these values.",
                                   platform::MB_OK | platform::MB_ICONEXCLAMATION);
        int refusal = -1;
        for (const Held& h : held_) {
            platform::ShowMessageIdAlt(h.text, h.type, h.helpContext, 0);
            if (h.helpContext > kStringHelp)
                refusal = h.helpContext - kStringHelp;
        }
        return refusal;
    }

private:
    struct Held {
        std::string text;
        unsigned type;
        int helpContext;
    };
    std::vector<Held> held_;
};

int PreviousToolNumber(const COperationList& list, const CMachiningBase& item)
{
    const CMachiningBase* previous = list.GetPreviousOperation(&item);
    return previous != nullptr ? previous->GetToolNumber() : 0;
}

}  // namespace detail_CommitOperation

void COperationCommitHost::ShowWarning(const std::string& text)
{
    platform::ShowMessageIdAlt(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

int CommitOperation(OperationCommitState& state, COperationCommitHost& host,
                    std::unique_ptr<CMachiningData> newOperation, CMachiningData* modified,
                    CToolData* tool)
{
    namespace d = detail_CommitOperation;
    CMachiningData* operation = newOperation ? newOperation.get() : modified;
    if (operation == nullptr || tool == nullptr || state.operations == nullptr ||
        state.drawing == nullptr) {
        host.Done();
        return 0;
    }
    const bool isNew = newOperation != nullptr;
    if (isNew)
        d::SetBlankBeforeInsertPosition(state);
    const int toolChange = state.operations->IsToolChangeNeeded(
        tool->nToolNumber, state.insertPositionId, isNew ? nullptr : operation);
    // The tool change records of the toolpath name the operation's tool:
    // it is the operation's before the generation writes them.
    const int previousToolNumber = operation->GetToolNumber();
    operation->AssignToolNumber(tool->nToolNumber);
    if (d::Generate(state, *operation, *tool, toolChange) == 0) {
        operation->AssignToolNumber(previousToolNumber);
        newOperation.reset();
        host.Done();
        host.Redraw();
        return 0;
    }
    // Once, when the operation is made or changed: later regenerations of
    // the sequence keep quiet.
    const std::string warning = operation->GetGenerationWarning();
    if (!warning.empty())
        host.ShowWarning(warning);
    if (!isNew && state.modifyMode == 3 && !state.operations->GetSequence().empty() &&
        state.workSetUp != nullptr)
        ValidateAllToolMotions(*state.operations, *state.workSetUp, *state.drawing);
    operation->SetToolId(tool->GetToolId());
    if (isNew) {
        CMachiningData& inserted = *operation;
        state.operations->InsertOperation(std::move(newOperation), state.insertPositionId);
        host.OperationInserted(inserted, *tool, d::PreviousToolNumber(*state.operations, inserted));
    }
    SetBlankContour(*state.drawing, operation->GetContour());
    const int from = isNew ? state.insertPositionId : state.modifiedOperationId;
    if (from != COperationList::APPEND && state.workSetUp != nullptr)
        ValidateToolMotions(*state.operations, *state.workSetUp, *state.drawing, from, 6);
    state.operations->SetModified(1);
    state.drawing->InvalidateDisplayList();
    host.Done();
    host.Redraw();
    return 1;
}

int TryOperation(OperationCommitState& state, CMachiningData& operation, CToolData& tool)
{
    namespace d = detail_CommitOperation;
    if (state.operations == nullptr || state.drawing == nullptr)
        return 0;
    const bool isNew = state.modifyOperation == 0;
    if (isNew)
        d::SetBlankBeforeInsertPosition(state);
    const int toolChange = state.operations->IsToolChangeNeeded(tool.nToolNumber, state.insertPositionId,
                                                                 isNew ? nullptr : &operation);
    const int previousToolNumber = operation.GetToolNumber();
    operation.AssignToolNumber(tool.nToolNumber);
    d::HeldMessages messages;
    const int result = d::Generate(state, operation, tool, toolChange, &messages);
    operation.AssignToolNumber(previousToolNumber);
    return result != 0 ? 0 : messages.ShowAll();
}

std::unique_ptr<CMachiningData> CopyOperation(const CMachiningData& operation)
{
    platform::Archive stored;
    stored.WriteObject(&operation);
    if (stored.Failed())
        return nullptr;
    platform::Archive read(stored.GetBuffer());
    std::unique_ptr<CMachiningData> copy = read.ReadOwnedObject<CMachiningData>();
    if (read.Failed() || copy == nullptr)
        return nullptr;
    copy->SetId(operation.GetId());
    return copy;
}
