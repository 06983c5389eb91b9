// The power graph's values of the hole kinds: feed and cutting speed, and
// the drilling power rule of the operation type.
#include "machining/holes/CMachHoleMachining.h"
#include "tools/model/CToolData.h"

bool CMachHoleMachining::GetGraphCuttingValues(GraphCuttingValues& values) const
{
    values.feed = m_dFeedRate;
    values.cuttingSpeed = m_dCuttingSpeed;
    values.depthApplies = false;
    return true;
}

void CMachHoleMachining::SetGraphCuttingValues(const GraphCuttingValues& values)
{
    SetCuttingData(values.feed, values.cuttingSpeed);
}

void CMachHoleMachining::ComputeGraphPower(const GraphPowerRequest& request)
{
    HoleCuttingPower r;
    r.kc = request.drillingForce;
    r.toolDiameter = request.tool->GetDiameter();
    r.pointAngle = request.tool->GetNoseAngle();
    r.material = request.material;
    r.efficiency = request.efficiency;
    r.useOwnValues = request.ownValues;
    r.cuttingSpeed = request.values.cuttingSpeed;
    r.feed = request.values.feed;
    ComputeCuttingPower(r);
}
