#include "job/JobToolpaths.h"

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "tools/model/CToolData.h"

namespace detail_jobtoolpaths {

// The operations were generated with the chaining tolerance at the geometry
// tolerance; it gets its value back however the run ends.
class ChainingToleranceScope {
public:
    ChainingToleranceScope() : saved_(GetChainingTolerance())
    {
        SetChainingTolerance(GetGeometryTolerance());
    }
    ~ChainingToleranceScope() { SetChainingTolerance(saved_); }
    ChainingToleranceScope(const ChainingToleranceScope&) = delete;
    ChainingToleranceScope& operator=(const ChainingToleranceScope&) = delete;

private:
    double saved_;
};

int Regenerate(COperationList& list, CMachiningData& operation, CWorkSetUp& setUp,
               CEntityList& drawing, GenerationMessages* messages)
{
    CToolData* tool = list.FindTool(operation.GetToolNumber());
    operation.ClearToolpath();
    operation.SetValidationState(1);
    if (tool == nullptr)
        return 0;
    GenerationContext context;
    context.tool = tool;
    context.workSetUp = &setUp;
    context.drawing = &drawing;
    context.mode = 4;
    context.flag = list.IsToolChangeNeeded(tool->nToolNumber, 0, &operation);
    context.messages = messages;
    if (operation.GenerateToolpath(context) == 0) {
        operation.ClearToolpath();
        operation.SetValidationState(1);
        return 0;
    }
    operation.SetValidationState(0);
    return 1;
}

}  // namespace detail_jobtoolpaths

int RestoreJobToolpaths(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                        GenerationMessages* messages)
{
    namespace d = detail_jobtoolpaths;
    int result = 1;
    {
        d::ChainingToleranceScope tolerance;
        if (auto* reserved = dynamic_cast<CContour*>(drawing.GetReservedBlank()))
            SetBlankContour(drawing, CContour(*reserved));
        for (const auto& item : list.GetSequence()) {
            auto* operation = dynamic_cast<CMachiningData*>(item.get());
            if (operation == nullptr || item->GetKind() != CMachiningBase::KIND_OPERATION)
                continue;
            if (d::Regenerate(list, *operation, setUp, drawing, messages) == 0) {
                result = 0;
                continue;
            }
            SetBlankContour(drawing, operation->GetContour());
        }
    }
    ValidateAllToolMotions(list, setUp, drawing);
    return result;
}
