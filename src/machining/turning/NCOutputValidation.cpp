/*
 * Replays the operation sequence on the drawing's blank: the starting stock is set first, then
 * each successful toolpath's contour becomes the blank that the next operation finds through its
 * context.
 */
#include "machining/turning/NCOutputValidation.h"

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "tools/model/CToolData.h"

int GenerateOperationsForNCOutput(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                                  GenerationMessages* messages)
{
    // The stock as first drawn, else the blank as it stands.
    if (auto* reserved = dynamic_cast<CContour*>(drawing.GetReservedBlank()))
        SetBlankContour(drawing, CContour(*reserved));
    for (const auto& item : list.GetSequence()) {
        auto* operation = dynamic_cast<CMachiningData*>(item.get());
        // Items of another kind are skipped even when the cast succeeds, and leave the blank
        // unchanged.
        if (operation == nullptr || item->GetKind() != CMachiningBase::KIND_OPERATION)
            continue;
        GenerationContext context;
        context.tool = list.FindTool(operation->GetToolNumber());
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 5;
        // Without a matching tool there is no number to ask about, so the flag falls back to 1.
        context.flag = context.tool != nullptr
                           ? list.IsToolChangeNeeded(context.tool->nToolNumber, 0, operation)
                           : 1;
        context.messages = messages;
        // Nothing is rolled back here: blanks set for earlier operations stay in the drawing.
        if (operation->GenerateToolpath(context) == 0)
            return 0;
        SetBlankContour(drawing, operation->GetContour());
    }
    // Also reached when the sequence holds no operations.
    return 1;
}
