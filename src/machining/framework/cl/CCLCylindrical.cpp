/*
 * Works out where a cylindrical motion ends and how long it takes. The virtual methods pass the
 * record's own axial value and mode to the static functions, which the rapid kind calls as well.
 */
#include "machining/framework/cl/CCLCylindrical.h"

#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLMotionHelpers.h"
#include "machining/framework/cl/MotionState.h"

CCLCylindrical::CCLCylindrical()
{
    SetNameId(25516);
}

rxyzcoord_record CCLCylindrical::CylindricalEnd(const rxyzcoord_record& current, double axial,
                                                int axialMode)
{
    // Starting from a copy keeps y and z, and also x when the mode is neither of the two below.
    // From x 10, a value of 5 ends at 5 if absolute and at 15 if incremental.
    rxyzcoord_record end = current;
    if (axialMode == CL_ABSOLUTE)
        end.x = axial;
    else if (axialMode == CL_INCREMENTAL)
        end.x = current.x + axial;
    return end;
}

double CCLCylindrical::CylindricalTime(const rxyzcoord_record& from, const rxyzcoord_record& end,
                                       rxyzcoord_record& current, double& distance,
                                       const MotionState& state)
{
    const rxyzcoord_record to = cl_motion::OffsetByState(end, state);
    distance = cl_motion::Distance3D(from, to);
    // The next record starts from the end as held, without the offsets.
    current = end;
    // Also avoids a division by 0; distance and current are already updated by then.
    if (state.feedRate == 0.0)
        return 0.0;
    return CCLLinear::FeedTime(distance, state.spindleSpeed, state);
}

rxyzcoord_record CCLCylindrical::ComputeEndPoint(rxyzcoord_record current)
{
    return CylindricalEnd(current, m_axialValue, m_nAxialMode);
}

double CCLCylindrical::ComputeTime(rxyzcoord_record& current, double& distance,
                                   const CMachineTimeData&, MotionState& state)
{
    const rxyzcoord_record from = current;
    return CylindricalTime(from, ComputeEndPoint(current), current, distance, state);
}
