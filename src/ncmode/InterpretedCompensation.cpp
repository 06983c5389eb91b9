/*
 * Replaces an interpreted program's motions with their compensated path and reports each fault as
 * an error row; the three steps build on each other and must keep their order.
 */
#include "ncmode/InterpretedCompensation.h"

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/RadiusCompensation.h"
#include "ncmode/CNCMotionSpan.h"
#include "ncmode/CSyntaxStatus.h"

int CompensateInterpretedMotions(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                                 CSyntaxStatus& status)
{
    // The compensation changes the motions themselves: each its own item.
    CNCMotionSpan::ExpandAll(list);
    ValidateToolMotions(list, setUp, drawing, 0, 4);
    CRadiusCompensation compensation(&setUp);
    compensation.Apply(list);
    // Loading an error list clears the rows, so these have to be added after it.
    for (const CRadiusCompensation::Fault& fault : compensation.Faults())
        status.AddError(fault.line, fault.text);
    return static_cast<int>(compensation.Faults().size());
}
