/*
 * Takes the function's time from the machine data; position and distance stay untouched.
 */
#include "machining/framework/cl/CCLMiscFunction.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"

CCLMiscFunction::CCLMiscFunction()
{
}

double CCLMiscFunction::ComputeTime(rxyzcoord_record&, double&, const CMachineTimeData& machine,
                                    MotionState& state)
{
    // Stays the result if the lookup writes nothing.
    double time = 0.0;
    machine.GetMiscFunctionTime(m_function, state.miscLookupMode, time);
    return time;
}
