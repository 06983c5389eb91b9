#include "machining/framework/commands/CommitOperation.h"

#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationSequenceSteps.h"
#include "machining/framework/operations/OperationStock.h"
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

// The stock the operation starts from: a new one's is the stock in front of
// the insert position, a modified one's the stock in front of itself.
std::unique_ptr<CContour> StockFor(const OperationCommitState& s, const CMachiningData& operation, bool isNew)
{
    return StockCopyBefore(*s.operations, *s.drawing, isNew ? s.insertPositionId : operation.GetId());
}

int Generate(OperationCommitState& s, CMachiningData& operation, CToolData& tool, int toolChange,
             const CContour* stock, GenerationMessages* messages = nullptr)
{
    ChainingToleranceScope tolerance;
    operation.SetValidationState(1);
    GenerationContext context;
    context.tool = &tool;
    context.workSetUp = s.workSetUp;
    context.drawing = s.drawing;
    context.stock = stock;
    context.mode = 4;
    context.flag = toolChange;
    context.messages = messages;
    const int result = operation.GenerateToolpath(context);
    // A refused or failed generation leaves no toolpath and keeps the
    // operation marked: every later walk tries it again, and the NC output
    // never writes it as though it had a toolpath.
    if (result == 0)
        operation.ClearToolpath();
    else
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

void MarkOperationsBehind(COperationList& list, const CMachiningData& operation)
{
    bool behind = false;
    for (const auto& item : list.GetSequence()) {
        if (behind && item->GetKind() == CMachiningBase::KIND_OPERATION) {
            if (auto* later = dynamic_cast<CMachiningData*>(item.get()))
                later->SetValidationState(1);
        }
        if (item.get() == &operation)
            behind = true;
    }
}

int PreviousToolNumber(const COperationList& list, const CMachiningBase& item)
{
    const CMachiningBase* previous = list.GetPreviousOperation(&item);
    return previous != nullptr ? previous->GetToolNumber() : 0;
}

// What the operations behind a new one leave is generated again quietly, as
// the view's own walk after a command does: one that fails stays marked,
// and the NC output and the job's reading report it.
class QuietMessages : public GenerationMessages {
public:
    void Report(const std::string&, unsigned, int) override {}
};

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
    const std::unique_ptr<CContour> stock = d::StockFor(state, *operation, isNew);
    const int toolChange = state.operations->IsToolChangeNeeded(
        tool->nToolNumber, state.insertPositionId, isNew ? nullptr : operation);
    // The tool change records of the toolpath name the operation's tool:
    // it is the operation's before the generation writes them.
    const int previousToolNumber = operation->GetToolNumber();
    operation->AssignToolNumber(tool->nToolNumber);
    if (d::Generate(state, *operation, *tool, toolChange, stock.get()) == 0) {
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
    if (COperationSequenceSteps* steps = isNew ? host.SequenceSteps() : nullptr) {
        // The job's step generates the operations behind it and validates
        // the motions that follow.
        CMachiningData& inserted = *operation;
        d::QuietMessages quiet;
        steps->InsertOperation(std::move(newOperation), state.insertPositionId, &quiet);
        host.OperationInserted(inserted, *tool, d::PreviousToolNumber(*state.operations, inserted));
        state.drawing->InvalidateDisplayList();
        host.Done();
        host.Redraw();
        return 1;
    }
    if (isNew) {
        CMachiningData& inserted = *operation;
        state.operations->InsertOperation(std::move(newOperation), state.insertPositionId);
        host.OperationInserted(inserted, *tool, d::PreviousToolNumber(*state.operations, inserted));
    }
    // The operations behind it start from another stock now.
    d::MarkOperationsBehind(*state.operations, *operation);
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
    const std::unique_ptr<CContour> stock = d::StockFor(state, operation, isNew);
    const int toolChange = state.operations->IsToolChangeNeeded(tool.nToolNumber, state.insertPositionId,
                                                                 isNew ? nullptr : &operation);
    const int previousToolNumber = operation.GetToolNumber();
    operation.AssignToolNumber(tool.nToolNumber);
    d::HeldMessages messages;
    const int result = d::Generate(state, operation, tool, toolChange, stock.get(), &messages);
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
