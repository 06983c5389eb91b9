// The power graph's values of the turning kinds: their cutting values and
// the power rule of each (the contour kinds by the chip-thickness law,
// grooving and parting by the width of cut, threading by its feed).
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/TurningOperationSupport.h"
#include "tools/model/CToolData.h"

// Hands out feed, speed and depth from one parameter record. It does not write depthApplies, so
// the caller's value stands, whereas the parting, groove and thread versions clear it.
bool CMachContourZeza::GetGraphCuttingValues(GraphCuttingValues& values) const
{
    // Turning feeds per revolution.
    values.feedPerTooth = false;
    CuttingParameters p;
    GetCuttingParameters(p, 0);
    values.feed = p.feedRate;
    values.cuttingSpeed = p.cuttingSpeed;
    values.depthOfCut = p.depth;
    return true;
}

void CMachContourZeza::SetGraphCuttingValues(const GraphCuttingValues& values)
{
    CuttingParameters p;
    // The current record is read first because SetCuttingParameters takes a whole one: starting
    // from a blank p would overwrite the parameters the graph does not carry.
    GetCuttingParameters(p, 0);
    p.feedRate = values.feed;
    p.cuttingSpeed = values.cuttingSpeed;
    p.depth = values.depthOfCut;
    SetCuttingParameters(p);
}

// Feed, speed and depth come from the request and not from the operation's stored parameters, so a
// point can be computed without calling SetGraphCuttingValues first. The tool is dereferenced
// unchecked and must not be null.
void CMachContourZeza::ComputeGraphPower(const GraphPowerRequest& request)
{
    PowerRecord r;
    r.specificCuttingForce = request.turningForce;
    r.enteringAngle = request.tool->GetApproachAngle();
    r.mode = request.ownValues;
    r.cuttingSpeed = request.values.cuttingSpeed;
    r.depth = request.values.depthOfCut;
    r.feed = request.values.feed;
    r.tool = request.tool;
    r.efficiency = request.efficiency;
    ComputeCuttingPower(r);
}

bool CMachParting::GetGraphCuttingValues(GraphCuttingValues& values) const
{
    values.feedPerTooth = false;
    values.feed = dFeed;
    values.cuttingSpeed = dCuttingSpeed;
    // depthOfCut is not written here, so a caller must test depthApplies before reading it.
    values.depthApplies = false;
    return true;
}

// A depth in values is ignored, in line with depthApplies being false.
void CMachParting::SetGraphCuttingValues(const GraphCuttingValues& values)
{
    dFeed = values.feed;
    dCuttingSpeed = values.cuttingSpeed;
}

void CMachParting::ComputeGraphPower(const GraphPowerRequest& request)
{
    ComputeCuttingPower(request.groovingForce, request.tool->GetTipWidth(), request.efficiency, request.ownValues,
                        request.values.feed, request.values.cuttingSpeed);
}

bool CMachGroove::GetGraphCuttingValues(GraphCuttingValues& values) const
{
    values.feedPerTooth = false;
    // The graph reads and changes the groove's roughing feed and speed.
    values.feed = dRoughFeed;
    values.cuttingSpeed = dRoughCuttingSpeed;
    values.depthOfCut = dDepthOfCut;
    values.depthApplies = false;
    return true;
}

void CMachGroove::SetGraphCuttingValues(const GraphCuttingValues& values)
{
    // SetCuttingData also takes a depth, so the groove's own is passed back and an edited
    // depthOfCut has no effect.
    SetCuttingData(values.feed, values.cuttingSpeed, dDepthOfCut);
}

void CMachGroove::ComputeGraphPower(const GraphPowerRequest& request)
{
    // The width of a grooving cut is the tip width (a form tool's base tool's).
    ComputeCuttingPower(request.groovingForce, turning_ops::BaseTool(request.tool)->GetTipWidth(), request.efficiency,
                        request.ownValues, request.values.feed, request.values.cuttingSpeed);
}

bool CMachThread::GetGraphCuttingValues(GraphCuttingValues& values) const
{
    values.feedPerTooth = false;
    values.feed = dFeed;
    values.cuttingSpeed = dCuttingSpeed;
    // The first cut's depth is reported for information only: SetGraphCuttingValues does not store
    // it and ComputeGraphPower does not pass it on.
    values.depthOfCut = dFirstCutDepth;
    values.depthApplies = false;
    return true;
}

void CMachThread::SetGraphCuttingValues(const GraphCuttingValues& values)
{
    dFeed = values.feed;
    dCuttingSpeed = values.cuttingSpeed;
}

// Uses the turning force, as the contour kinds do, but hands over neither tool nor depth from the
// request.
void CMachThread::ComputeGraphPower(const GraphPowerRequest& request)
{
    ComputeCuttingPower(request.turningForce, request.efficiency, request.ownValues, request.values.feed,
                        request.values.cuttingSpeed);
}
