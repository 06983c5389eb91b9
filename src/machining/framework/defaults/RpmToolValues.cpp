/*
 * Copies the values the RPM calculators need out of a tool. A null tool gives the initial values,
 * with hasTool false and one tooth; smallDiameter and angle stay 0 unless the object is a
 * CToolChamferMill.
 */
#include "machining/framework/defaults/RpmCalculator.h"

#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolChamferMill.h"

RpmToolValues RpmToolValuesOf(const CToolData* tool)
{
    RpmToolValues values;
    if (tool == nullptr)
        return values;
    values.hasTool = true;
    values.toolClass = tool->GetToolClass();
    values.diameter = tool->GetDiameter();
    values.teeth = tool->GetNumberOfTeeth();
    if (const auto* chamfer = dynamic_cast<const CToolChamferMill*>(tool)) {
        values.smallDiameter = chamfer->dDiameter;
        values.angle = chamfer->dChamferAngle;
    }
    return values;
}
