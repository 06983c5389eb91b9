// The objects the post scripts read for the hole operations, one per kind
// with the values its cycle needs.
#include "machining/holes/CMachBore.h"
#include "machining/holes/CMachCenterDrill.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/CMachTap.h"

// The result pairs the object's name with named values, which are the operation's fields as they
// stand. The names are plain strings that scripts read, so they must stay the same when a member
// is renamed. Degression is a fraction of the peck: 0.2 turns a peck of 10 into 8.
PostObjectValues CMachPeckDrill::GetPostObjectValues() const
{
    return {"PeckDrillObject",
            {{"HoleDepth", m_dHoleDepth}, {"WorkSurfaceZ", m_dWorkSurfaceZ}, {"PeckDepth", m_dPeckDepth},
             {"RetractHeight", m_dRetractAfterPeck}, {"Degression", m_dPeckReduction},
             {"DwellAtBottom", m_dDwellAtBottom}, {"ReturnZ", m_dReturnZ}, {"SafeHeight", m_dToolSafeHeight}}};
}

// Holds both depths, because WritePeckCycle goes down to the tip depth: with the work face at 0
// and a tip depth of 33, the bottom is at -33. The dwell at the start of the hole goes out as
// DwellAtEntry.
PostObjectValues CMachDeepDrill::GetPostObjectValues() const
{
    return {"DeepDrillObject",
            {{"WorkSurfaceZ", m_dWorkSurfaceZ}, {"ReturnZ", m_dReturnZ}, {"HoleDepth", m_dHoleDepth},
             {"ToolTipDepth", m_dToolTipDepth}, {"PeckDepth", m_dPeckDepth}, {"Degression", m_dPeckReduction},
             {"DwellAtEntry", m_dDwellAtStart}, {"DwellAtBottom", m_dDwellAtBottom},
             {"SafeHeight", m_dToolSafeHeight}}};
}

// Carries no dwell and no peck values.
PostObjectValues CMachDrill::GetPostObjectValues() const
{
    return {"DrillObject",
            {{"WorkSurfaceZ", m_dWorkSurfaceZ}, {"ReturnZ", m_dReturnZ}, {"HoleDepth", m_dHoleDepth},
             {"ToolTipDepth", m_dToolTipDepth}, {"SafeHeight", m_dToolSafeHeight}}};
}

// DwellAtBottom is the field as entered, without its unit; it is not the seconds that
// CycleDwellSeconds works out.
PostObjectValues CMachCounterBore::GetPostObjectValues() const
{
    return {"CounterBoreObject",
            {{"WorkSurfaceZ", m_dWorkSurfaceZ}, {"ReturnZ", m_dReturnZ}, {"HoleDepth", m_dHoleDepth},
             {"DwellAtBottom", m_dDwellAtBottom}, {"CuttingSpeed", m_dCuttingSpeed}, {"Feedrate", m_dFeedRate}}};
}

// Has the same value names as the counterbore object, so the object name is what tells the two
// apart.
PostObjectValues CMachBore::GetPostObjectValues() const
{
    return {"BoreObject",
            {{"WorkSurfaceZ", m_dWorkSurfaceZ}, {"ReturnZ", m_dReturnZ}, {"HoleDepth", m_dHoleDepth},
             {"DwellAtBottom", m_dDwellAtBottom}, {"CuttingSpeed", m_dCuttingSpeed}, {"Feedrate", m_dFeedRate}}};
}

// The depth goes out as ToolTipDepth alone; there is no HoleDepth entry for a script to read here.
PostObjectValues CMachCounterSink::GetPostObjectValues() const
{
    return {"CounterSinkObject",
            {{"ToolTipDepth", m_dToolTipDepth}, {"DwellAtBottom", m_dDwellAtBottom}, {"CuttingSpeed", m_dCuttingSpeed},
             {"Feedrate", m_dFeedRate}, {"WorkSurfaceZ", m_dWorkSurfaceZ}, {"ReturnZ", m_dReturnZ}}};
}

// Centre drilling is a countersink underneath, but the scripts have no
// object for it.
PostObjectValues CMachCenterDrill::GetPostObjectValues() const { return {}; }

// m_dRetractFeedRate is published under the name RetractFeedRateRatio.
PostObjectValues CMachReam::GetPostObjectValues() const
{
    return {"ReamObject",
            {{"RetractFeedRateRatio", m_dRetractFeedRate}, {"DwellAtBottom", m_dDwellAtBottom},
             {"ReturnZ", m_dReturnZ}, {"WorkSurfaceZ", m_dWorkSurfaceZ}, {"CuttingSpeed", m_dCuttingSpeed},
             {"Feedrate", m_dFeedRate}, {"HoleDepth", m_dHoleDepth}}};
}

// Gives the cutting speed but no feed entry.
PostObjectValues CMachTap::GetPostObjectValues() const
{
    return {"TapObject",
            {{"ReturnZ", m_dReturnZ}, {"WorkSurfaceZ", m_dWorkSurfaceZ}, {"HoleDepth", m_dHoleDepth},
             {"CuttingSpeed", m_dCuttingSpeed}, {"DwellAtBottom", m_dDwellAtBottom}}};
}

// The feed is spelled FeedRate here and Feedrate in the counterbore, bore, countersink and ream
// objects; keep each spelling when editing. LateralShift appears in this object only.
PostObjectValues CMachFinishBore::GetPostObjectValues() const
{
    return {"FinishBoreObject",
            {{"LateralShift", m_dLateralShift}, {"DwellAtBottom", m_dDwellAtBottom}, {"HoleDepth", m_dHoleDepth},
             {"WorkSurfaceZ", m_dWorkSurfaceZ}, {"ReturnZ", m_dReturnZ}, {"CuttingSpeed", m_dCuttingSpeed},
             {"FeedRate", m_dFeedRate}}};
}
