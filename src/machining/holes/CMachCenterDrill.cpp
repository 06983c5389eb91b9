/*
 * Gives centre drilling its own archive layout and starting values on top of the countersink's
 * fields, which TakeSinkValues fills for both.
 */
#include "machining/holes/CMachCenterDrill.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CMachCenterDrill, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachCenterDrill::CMachCenterDrill() = default;

CMachCenterDrill::~CMachCenterDrill() = default;

void CMachCenterDrill::Serialize(platform::Archive& ar)
{
    // Calls the hole base directly and passes over the countersink's Serialize, which would put
    // the tip depth and dwell in the archive a second time.
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dToolTipDepth);
        ar.WriteDouble(m_dDwellAtBottom);
        ar.WriteInt32(m_nDwellUnit);
        return;
    }
    m_dToolTipDepth = ar.ReadDouble();
    m_dDwellAtBottom = ar.ReadDouble();
    m_nDwellUnit = ar.ReadInt32();
}

void CMachCenterDrill::SetDefaults(const CMachHoleMachining* previous,
                                   const CTavDefaults* defaults, const CToolData* tool,
                                   const CWorkSetUp* workSetUp)
{
    if (defaults == nullptr)
        return;
    SetBaseDefaults(previous, tool, workSetUp);
    TakeSinkValues(previous, defaults);
    // TakeSinkValues copies no safe approach distance from a previous operation, so it is taken
    // here, after that call.
    if (OfSameKind(previous) != nullptr)
        m_dSafeApproach = previous->m_dSafeApproach;
    else if (const auto* d = dynamic_cast<const CTavSinkFieldsDefaults*>(defaults))
        m_dSafeApproach = d->m_dSafeApproach;
    SetName(platform::LoadString(32952));
}
