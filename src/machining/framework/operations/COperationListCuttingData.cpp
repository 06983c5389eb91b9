// The cutting data of the power graph: per tool class, the dimensions that
// the graph plots (the tool's own dimensions in the order the tool model
// declares them).
#include "machining/framework/operations/CCuttingDataRecord.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolChamferMill.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDoveTailCutter.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolFaceMill.h"
#include "tools/model/rotating/CToolHolemill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolSideAndFaceMill.h"
#include "tools/model/rotating/CToolTSlotMill.h"
#include "tools/model/rotating/CToolTap.h"
#include "tools/model/rotating/CToolTrepan.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/model/turning/CToolThread.h"
#include "tools/model/ToolClasses.h"

namespace detail_operationListCuttingData {
// The cast is unchecked, so a caller may name T only in the branch whose class code belongs to T;
// any other T would read the members of a class the object is not.
template <class T>
const T& As(const CToolData& tool)
{
    // The class code says which tool class this is.
    return static_cast<const T&>(tool);
}

// Writes only the fields that the class plots; the others keep the defaults that
// PrepareCuttingData set before the call: 0 for value1, value3 and value4, 90 for value2.
void FillHoleTools(const CToolData& tool, int toolClass, CCuttingDataRecord& r)
{
    switch (toolClass) {
    case 1:
        r.value1 = As<CToolCenterDrill>(tool).dTipDiameter;
        r.value3 = As<CToolCenterDrill>(tool).dTipAngle;
        break;
    case 2:
        r.value1 = As<CToolDrill>(tool).dDiameter;
        r.value3 = As<CToolDrill>(tool).dNoseAngle;
        break;
    case 3:
        r.value1 = As<CToolReamer>(tool).dDiameter;
        break;
    case 4:
        r.value1 = As<CToolTap>(tool).dDiameter;
        break;
    case 5:
        r.value1 = As<CToolHolemill>(tool).dDiameter;
        // No angle is read from a hole mill; it gets a fixed 180 degrees where drills put their
        // nose angle.
        r.value3 = 180.0;
        break;
    case 6:
        r.value1 = As<CToolTrepan>(tool).dOuterDiameter;
        break;
    case 7:
        r.value1 = As<CToolBore>(tool).dDiameter;
        break;
    case 8:
        // The graph gets the mean of the two diameters: 20 and 10 give 15.
        r.value1 = (As<CToolCountersink>(tool).dLargeDiameter +
                    As<CToolCountersink>(tool).dSmallDiameter) / 2.0;
        r.value3 = As<CToolCountersink>(tool).dNoseAngle;
        break;
    default:
        r.value1 = 1.0;
        break;
    }
}

// Unlike the hole and turning variants, the default case here sets nothing, so value1 stays 0 for
// those classes instead of becoming 1.
void FillMillingTools(const CToolData& tool, int toolClass, CCuttingDataRecord& r)
{
    switch (toolClass) {
    case 10:
        r.value3 = As<CToolCombination>(tool).dStep1Angle;
        break;
    case 11:
        // Half the angle is taken from 90 degrees: an approach angle of 90 gives 45.
        r.value1 = 90.0 - As<CToolFaceMill>(tool).dApproachAngle / 2.0;
        break;
    case 12:
        r.value4 = As<CToolSideAndFaceMill>(tool).dWidth;
        break;
    case 16:
        r.value4 = As<CToolTSlotMill>(tool).dWidth;
        break;
    case 19:
        r.value4 = As<CToolDoveTailCutter>(tool).dHeight;
        break;
    case 18:
        // Same conversion as for the face mill: a chamfer angle of 60 gives 90 - 30 = 60.
        r.value1 = 90.0 - As<CToolChamferMill>(tool).dChamferAngle / 2.0;
        break;
    default:  // the end mills and the thread mill plot nothing
        break;
    }
}

void FillTurningTools(const CToolData& tool, int toolClass, CCuttingDataRecord& r)
{
    switch (toolClass) {
    case 20:
        r.value1 = As<CToolExtZeza>(tool).dCuttingAngle;
        break;
    case 21:
        r.value1 = As<CToolIntZeza>(tool).dCutEdgeAngle;
        break;
    case 22:
        r.value1 = As<CToolBackBore>(tool).dCutEdgeAngle;
        break;
    // All three codes are read through CToolGrooving, so the tool objects that carry them must be
    // of that class or derive from it.
    case 23:
    case 24:
    case 25:
        r.value1 = As<CToolGrooving>(tool).dToolTipWidth;
        break;
    case 26:
    case 27:
        r.value1 = As<CToolThread>(tool).dThreadAngle;
        break;
    default:
        r.value1 = 1.0;
        break;
    }
}

// Picks the filler by class code. A code that none of the three groups takes still gets value1 =
// 1, the same value that the hole and turning fillers use for codes they do not list.
void FillFromTool(const CToolData& tool, CCuttingDataRecord& r)
{
    const int toolClass = tool.GetToolClass();
    if (toolclass::IsDrilling(toolClass))
        FillHoleTools(tool, toolClass, r);
    else if (toolClass >= toolclass::kCombination && toolClass <= toolclass::kDoveTailCutter)
        FillMillingTools(tool, toolClass, r);
    else if (toolclass::IsLatheInsert(toolClass))
        FillTurningTools(tool, toolClass, r);
    else
        r.value1 = 1.0;
}
}  // namespace detail_operationListCuttingData

// One record serves the whole sequence and is refilled for each operation, so its contents belong
// to an operation only during that operation's ComputeGraphValues call. Operations whose tool
// number is not in the list are passed over without a call.
void COperationList::PrepareCuttingData(CCuttingDataRecord& record, double documentValue)
{
    record.documentValue = documentValue;
    for (const auto& item : m_sequence) {
        auto* operation = dynamic_cast<CMachiningData*>(item.get());
        if (operation == nullptr || !IsOperation(*item))
            continue;
        const CToolData* tool = FindTool(item->GetToolNumber());
        if (tool == nullptr)
            continue;
        record.tool = tool;
        // Reset for each operation, because the fillers write only some fields: without this, a
        // drill's nose angle of 118 in value3 would still be there for a reamer that follows it.
        record.value1 = record.value3 = record.value4 = 0.0;
        record.value2 = 90.0;
        detail_operationListCuttingData::FillFromTool(*tool, record);
        operation->ComputeGraphValues(record);
    }
}
