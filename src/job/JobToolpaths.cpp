/*
 * Generates toolpaths along a job's sequence while one stock contour is carried from operation to
 * operation. Walk holds the loop: it decides from the validation state, where 0 means the toolpath
 * stands, whether GenerateForDisplay has to run, adds GenerateForOutput for an NC run, and then
 * brings the stock up to date with the operation's contour. The public functions differ in the
 * request they pass and in what they do with the final stock: two show it in the drawing,
 * RegenerateOperations drops it.
 */
#include "job/JobToolpaths.h"

#include <memory>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationStock.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "tools/model/CToolData.h"

namespace detail_jobtoolpaths {

// The operations' commits generate with the chaining tolerance at the
// geometry tolerance; it gets its value back however the generation ends.
class ChainingToleranceScope {
public:
    ChainingToleranceScope() : saved_(GetChainingTolerance())
    {
        SetChainingTolerance(GetGeometryTolerance());
    }
    ~ChainingToleranceScope() { SetChainingTolerance(saved_); }
    // A copy would set the saved tolerance back a second time, at the end of its own life.
    ChainingToleranceScope(const ChainingToleranceScope&) = delete;
    ChainingToleranceScope& operator=(const ChainingToleranceScope&) = delete;

private:
    double saved_;
};

// One operation generated again as its commit generates it. A failure
// keeps no toolpath and leaves the operation marked.
bool GenerateForDisplay(JobSequence job, CMachiningData& operation, const CContour* stock,
                        GenerationMessages* messages)
{
    // Cleared and marked before the tool is looked up, so that the return for a missing tool
    // already leaves the operation in its failed state.
    operation.ClearToolpath();
    operation.SetValidationState(1);
    CToolData* tool = job.list.FindTool(operation.GetToolNumber());
    if (tool == nullptr)
        return false;
    ChainingToleranceScope tolerance;
    GenerationContext context;
    context.tool = tool;
    context.workSetUp = &job.setUp;
    context.drawing = &job.drawing;
    context.stock = stock;
    context.mode = 4;
    context.flag = job.list.IsToolChangeNeeded(tool->nToolNumber, 0, &operation);
    context.messages = messages;
    if (operation.GenerateToolpath(context) == 0) {
        // A generation that fails part way may have left records or changed the state, so both are
        // set again.
        operation.ClearToolpath();
        operation.SetValidationState(1);
        return false;
    }
    operation.SetValidationState(0);
    return true;
}

// Leaves the validation state alone and clears nothing beforehand. A missing tool does not end it:
// the operation gets a null tool with the tool change flag at 1 and decides the outcome itself.
bool GenerateForOutput(JobSequence job, CMachiningData& operation, const CContour* stock,
                       GenerationMessages* messages)
{
    GenerationContext context;
    context.tool = job.list.FindTool(operation.GetToolNumber());
    context.workSetUp = &job.setUp;
    context.drawing = &job.drawing;
    context.stock = stock;
    context.mode = 5;
    context.flag = context.tool != nullptr
                       ? job.list.IsToolChangeNeeded(context.tool->nToolNumber, 0, &operation)
                       : 1;
    context.messages = messages;
    return operation.GenerateToolpath(context) != 0;
}

// The walk and the stock behind its last operation.
RegenerationResult Walk(JobSequence job, const RegenerationRequest& request, std::unique_ptr<CContour>& stock)
{
    RegenerationResult result;
    stock = StockCopyBefore(job.list, job.drawing, 0);
    bool reached = request.fromId == 0;
    // An operation generated again hands a new stock to those behind it.
    bool stockChanged = false;
    for (const auto& item : job.list.GetSequence()) {
        // Tested before anything else is done with the item, so the item named here is not
        // generated.
        if (request.upToId != 0 && item->GetId() == request.upToId)
            break;
        // Compared before the filter on kind, so the start may also be an item that is not an
        // operation.
        if (!reached && item->GetId() == request.fromId)
            reached = true;
        auto* operation = dynamic_cast<CMachiningData*>(item.get());
        if (operation == nullptr || item->GetKind() != CMachiningBase::KIND_OPERATION)
            continue;
        // With fromId 0 the walk counts as reached from the start, so the last test keeps that
        // from regenerating everything. For operations 4, 7 and 9 with only 7 marked, 4 is kept, 7
        // is generated for its state and 9 because the stock changed.
        const bool again = operation->GetValidationState() != 0 || stockChanged || (reached && request.fromId != 0);
        if (again) {
            result.regenerated.push_back(item->GetId());
            // Set before the outcome is known: a failed operation no longer cuts the stock, which
            // changes it for those behind just as a new toolpath does.
            stockChanged = true;
            if (!GenerateForDisplay(job, *operation, stock.get(), request.messages)) {
                result.ok = false;
                if (result.failedId == 0)
                    result.failedId = item->GetId();
                if (request.forOutput)
                    return result;
                // Skips the stock update below, so the next operation starts from the stock this
                // one was given.
                continue;
            }
        }
        if (request.forOutput && !GenerateForOutput(job, *operation, stock.get(), request.messages)) {
            result.ok = false;
            if (result.failedId == 0)
                result.failedId = item->GetId();
            return result;
        }
        // Done for operations that kept their toolpath too; otherwise a later one would be
        // generated on stock that is too large.
        if (stock)
            CopyAsBlank(job.drawing, *stock, operation->GetContour());
    }
    return result;
}

}  // namespace detail_jobtoolpaths

RegenerationResult RegenerateOperations(JobSequence job, const RegenerationRequest& request)
{
    std::unique_ptr<CContour> stock;
    return detail_jobtoolpaths::Walk(job, request, stock);
}

void ShowStock(CEntityList& drawing, const CContour& stock)
{
    if (drawing.GetReservedBlank() != nullptr)
        SetBlankContour(drawing, stock);
}

int RestoreJobToolpaths(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                        GenerationMessages* messages)
{
    // The file holds no toolpaths: every operation needs its own again.
    for (const auto& item : list.GetSequence()) {
        if (auto* operation = dynamic_cast<CMachiningData*>(item.get()))
            operation->SetValidationState(1);
    }
    RegenerationRequest request;
    request.messages = messages;
    std::unique_ptr<CContour> stock;
    const RegenerationResult result = detail_jobtoolpaths::Walk({list, setUp, drawing}, request, stock);
    if (stock)
        ShowStock(drawing, *stock);
    ValidateAllToolMotions(list, setUp, drawing);
    return result.ok ? 1 : 0;
}

int GenerateOperationsForNCOutput(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                                  GenerationMessages* messages, int* failedId)
{
    RegenerationRequest request;
    request.forOutput = true;
    request.messages = messages;
    std::unique_ptr<CContour> stock;
    const RegenerationResult result = detail_jobtoolpaths::Walk({list, setUp, drawing}, request, stock);
    // Shown after a failure as well; it is then the stock in front of the operation that failed.
    if (stock)
        ShowStock(drawing, *stock);
    if (failedId != nullptr)
        *failedId = result.failedId;
    return result.ok ? 1 : 0;
}
