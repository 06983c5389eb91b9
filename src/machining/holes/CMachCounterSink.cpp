#include "machining/holes/CMachCounterSink.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CMachCounterSink, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachCounterSink::CMachCounterSink() = default;

CMachCounterSink::~CMachCounterSink() = default;

void CMachCounterSink::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    SerializeTipAndDwell(ar, m_dToolTipDepth, m_dDwellAtBottom, m_nDwellUnit, 2);
}

HoleOwnFields CMachCounterSink::OwnFields()
{
    HoleOwnFields f;
    f.toolTipDepth = &m_dToolTipDepth;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachCounterSink::SetDefaults(const CMachHoleMachining* previous,
                                   const CTavDefaults* defaults, const CToolData* tool,
                                   const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    TakeSinkValues(previous, defaults);
    SetName(platform::LoadString(25184));
}

void CMachCounterSink::TakeSinkValues(const CMachHoleMachining* previous,
                                      const CTavDefaults* defaults)
{
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_dToolTipDepth = *last.toolTipDepth;
        m_nDwellUnit = *last.dwellUnit;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavSinkFieldsDefaults*>(defaults)) {
        m_dDwellAtBottom = d->m_dDwell;
        m_nDwellUnit = d->m_nDwellMode;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
        m_dToolTipDepth = 0.0;
        // Stored by the countersink page's Save as default; without them the
        // tool would come at rapid onto the work face.
        m_dSafeApproach = d->m_dSafeApproach;
        m_nApproachMode = d->m_nApproach;
    }
}

void CMachCounterSink::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    SetDepthAndDwellVariables(post, m_dToolTipDepth, m_dDwellSeconds);
}

int CMachCounterSink::WriteCycle(CToolpathContext& context)
{
    double speed = 0.0;
    if (m_nDwellUnit == 1 && m_dDwellAtBottom != 0.0 && context.tool != nullptr &&
        context.tool->GetDiameter() > 0.0) {
        const bool inch = context.workSetUp != nullptr && context.workSetUp->m_nUnits != 0;
        speed = m_dCuttingSpeed * (inch ? 12.0 : 1000.0) / (context.tool->GetDiameter() * 3.14159);
    }
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, speed);
    m_currentPosition.z = kUnset;
    WriteFeedDwellRetract(m_dToolTipDepth, m_dDwellSeconds);
    return 1;
}
