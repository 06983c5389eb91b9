/*
 * Makes a counterbore with a single feed to the tool tip depth, a dwell and a retract, leaving the
 * moves to the base class's WriteFeedDwellRetract. SetDefaults supplies the dwell and its unit,
 * and WriteCycle turns them into seconds. SetPostVariables hands the same seconds and tip depth to
 * the post, so it needs WriteCycle to have run first.
 */
#include "machining/holes/CMachCounterBore.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CMachCounterBore, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachCounterBore::CMachCounterBore() = default;

CMachCounterBore::~CMachCounterBore() = default;

void CMachCounterBore::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    SerializeTipAndDwell(ar, m_dToolTipDepth, m_dDwellAtBottom, m_nDwellUnit, 3);
}

HoleOwnFields CMachCounterBore::OwnFields()
{
    HoleOwnFields f;
    f.toolTipDepth = &m_dToolTipDepth;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachCounterBore::SetDefaults(const CMachHoleMachining* previous,
                                   const CTavDefaults* defaults, const CToolData* tool,
                                   const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    // A previous counterbore takes precedence over the saved defaults, and a null defaults pointer
    // simply fails the cast below.
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        m_dToolTipDepth = *last.toolTipDepth;
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_nDwellUnit = *last.dwellUnit;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavCounterBoreDefaults*>(defaults)) {
        // The saved defaults supply no tip depth here, so it starts at 0 and has to be given for
        // the hole.
        m_dToolTipDepth = 0.0;
        m_dDwellAtBottom = d->m_dDwell;
        m_nDwellUnit = d->m_nDwellMode;
        m_nApproachMode = d->m_nApproach;
        m_dSafeApproach = d->m_dSafeApproach;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
    }
    SetName(platform::LoadString(25503));
}

void CMachCounterBore::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    SetDepthAndDwellVariables(post, m_dToolTipDepth, m_dDwellSeconds);
}

int CMachCounterBore::WriteCycle(CToolpathContext&)
{
    // Stored in the member, not a local, because SetPostVariables reads it later.
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, CycleSpindleSpeed());
    WriteFeedDwellRetract(m_dToolTipDepth, m_dDwellSeconds);
    return 1;
}
