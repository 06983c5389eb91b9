/*
 * Drills a hole in a single feed and hands the final depth to the post processor. The tool tip
 * depth is the one value it adds to the base's: SetDefaults fills it, WriteCycle feeds to it and
 * SetPostVariables reports the same level.
 */
#include "machining/holes/CMachDrill.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CMachDrill, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachDrill::CMachDrill() = default;

CMachDrill::~CMachDrill() = default;

void CMachDrill::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dToolTipDepth);
        return;
    }
    m_dToolTipDepth = ar.ReadDouble();
}

HoleOwnFields CMachDrill::OwnFields()
{
    HoleOwnFields f;
    f.toolTipDepth = &m_dToolTipDepth;
    return f;
}

void CMachDrill::SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                             const CToolData* tool, const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        // Relies on OwnFields filling in toolTipDepth, since the pointer is not checked.
        m_dToolTipDepth = *last.toolTipDepth;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavDrillDefaults*>(defaults)) {
        // The defaults carry no depth, so it starts at 0 and has to be entered before the cycle
        // cuts below the work surface.
        m_dToolTipDepth = 0.0;
        m_dSafeApproach = d->m_dSafeApproach;
        m_nApproachMode = d->m_nApproach;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
    }
    SetName(platform::LoadString(25032));
}

void CMachDrill::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    post.SetSysVarValue(kFinalDepthVariable, m_dWorkSurfaceZ - m_dToolTipDepth);
}

int CMachDrill::WriteCycle(CToolpathContext&)
{
    const double approach = ApproachLevel();
    // Depths count downwards from the work surface: with the surface at 0, depth 20 and approach
    // 2, the bottom is -20 and the feed is -22.
    const double bottom = m_dWorkSurfaceZ - m_dToolTipDepth;
    CycleFeedZ(bottom - approach);
    RetractFrom(bottom);
    return 1;
}
