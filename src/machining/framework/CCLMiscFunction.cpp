/*
 * Times a miscellaneous function by looking it up in the machine data under the state's lookup
 * mode; position and distance stay untouched.
 */
#include "machining/framework/CCLMiscFunction.h"

#include "machining/framework/CMachineTimeData.h"
#include "machining/framework/MotionState.h"

CCLMiscFunction::CCLMiscFunction()
{
}

double CCLMiscFunction::ComputeTime(rxyzcoord_record&, double&, const CMachineTimeData& machine,
                                    MotionState& state)
{
    // Starts at 0, so a lookup that sets nothing counts as no time.
    double time = 0.0;
    machine.GetMiscFunctionTime(m_function, state.miscLookupMode, time);
    return time;
}
