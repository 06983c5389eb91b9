/*
 * Times a table rotation as angle over rate, so an angle of 90 at rate 30 takes 3; drawing it does
 * nothing.
 */
#include "machining/framework/CCLTableRotation.h"

#include "machining/framework/CMachineTimeData.h"

double CCLTableRotation::ComputeTime(rxyzcoord_record&, double&, const CMachineTimeData& machine,
                                     MotionState&)
{
    // A rate of 0 counts as no time and avoids the division.
    if (machine.tableRotationRate == 0.0)
        return 0.0;
    return m_angle / machine.tableRotationRate;
}

int CCLTableRotation::DrawGL(CLDrawState&)
{
    return 1;
}
