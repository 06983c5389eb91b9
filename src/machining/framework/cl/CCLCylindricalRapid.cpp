/*
 * Hands end point and time to the static functions of CCLCylindrical, so a change to those rules
 * alters both kinds of motion.
 */
#include "machining/framework/cl/CCLCylindricalRapid.h"

#include "machining/framework/cl/CCLCylindrical.h"

CCLCylindricalRapid::CCLCylindricalRapid()
{
    // Replaces the id 25514 set by the base constructor with the one the cylindrical feed motion
    // uses.
    SetNameId(25516);
}

rxyzcoord_record CCLCylindricalRapid::ComputeEndPoint(rxyzcoord_record current)
{
    return CCLCylindrical::CylindricalEnd(current, m_axialValue, m_nAxialMode);
}

double CCLCylindricalRapid::ComputeTime(rxyzcoord_record& current, double& distance,
                                        const CMachineTimeData&, MotionState& state)
{
    const rxyzcoord_record from = current;
    return CCLCylindrical::CylindricalTime(from, ComputeEndPoint(current), current, distance,
                                           state);
}

std::string CCLCylindricalRapid::GetPropertyText(const CLPickContext&) const
{
    return "cld";
}
