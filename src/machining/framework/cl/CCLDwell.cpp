/*
 * Converts the dwell to minutes: 30 seconds give 0.5.
 */
#include "machining/framework/cl/CCLDwell.h"

CCLDwell::CCLDwell()
{
    SetNameId(25519);
}

double CCLDwell::ComputeTime(rxyzcoord_record&, double&, const CMachineTimeData&, MotionState&)
{
    return m_dwellTime / 60.0;
}
