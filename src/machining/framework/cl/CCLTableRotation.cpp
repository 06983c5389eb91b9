/*
 * Times a table rotation as its angle divided by the machine's rate and replaces the inherited
 * rapid drawing with an empty step.
 */
#include "machining/framework/cl/CCLTableRotation.h"

#include "machining/framework/cl/CMachineTimeData.h"

double CCLTableRotation::ComputeTime(rxyzcoord_record&, double&, const CMachineTimeData& machine,
                                     MotionState&)
{
    // A zero rate counts as no time and keeps the division below defined.
    if (machine.tableRotationRate == 0.0)
        return 0.0;
    return m_angle / machine.tableRotationRate;
}

int CCLTableRotation::DrawGL(CLDrawState&)
{
    return 1;
}
