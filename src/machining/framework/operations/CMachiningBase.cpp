/*
 * Supplies the answers an item gives when its class overrides nothing: it resolves to itself,
 * finds no sub-item or motion, takes no time and reports its simulation as 1. Only the extents are
 * computed, from the main list.
 */
#include "machining/framework/operations/CMachiningBase.h"

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CLDrawState.h"

CMachiningBase::CMachiningBase() = default;

CMachiningBase::~CMachiningBase()
{
    m_mainList.Clear();
    m_secondList.Clear();
}

CMachiningBase* CMachiningBase::ResolveItem(int)
{
    return this;
}

CMachiningBase* CMachiningBase::FindSubItem(int)
{
    return nullptr;
}

double CMachiningBase::ComputeMachiningTime(rxyzcoord_record&, double&, const CMachineTimeData&,
                                            MotionState&)
{
    return 0.0;
}

int CMachiningBase::SimulateToolpath(COpenGL*, int, rxyzcoord_record&, int, MotionState*)
{
    return 1;
}

CCLRecord* CMachiningBase::FindMotionNearPoint(CLPickContext&)
{
    return nullptr;
}

int CMachiningBase::FindSecondaryMotionNearPoint(CLPickContext&)
{
    return 0;
}

void CMachiningBase::AccumulateExtents(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                                       CLDrawState& state)
{
    // The position in state passes from record to record, so the list order matters and state ends
    // at the last position.
    for (const auto& record : m_mainList)
        record->AdvancePosition(minCorner, maxCorner, state.currentPosition);
}

double CMachiningBase::GetMotionFeedRate() const
{
    return kUndefinedCoordinate;
}
