/*
 * Pecks a hole down to the tool tip depth, leaving the hole after each peck, and stores and posts
 * the values this takes. SetDefaults fills the values from an earlier operation or the defaults,
 * and WriteCycle turns them into motions. WriteCycle also works out both dwells in seconds and
 * keeps them in members that SetPostVariables reads, so the cycle has to be written before the
 * post variables for the two to agree.
 */
#include "machining/holes/CMachDeepDrill.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CMachDeepDrill, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachDeepDrill::CMachDeepDrill() = default;

CMachDeepDrill::~CMachDeepDrill() = default;

// Reading has to follow the order of writing, base part first. The two dwell times in seconds are
// not stored, because WriteCycle derives them again.
void CMachDeepDrill::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dToolTipDepth);
        ar.WriteDouble(m_dPeckDepth);
        ar.WriteDouble(m_dPeckReduction);
        ar.WriteDouble(m_dDwellAtBottom);
        ar.WriteDouble(m_dDwellAtStart);
        ar.WriteInt32(m_nDwellUnit);
        ar.WriteInt32(m_nDwellAtStartUnit);
        return;
    }
    m_dToolTipDepth = ar.ReadDouble();
    m_dPeckDepth = ar.ReadDouble();
    m_dPeckReduction = ar.ReadDouble();
    m_dDwellAtBottom = ar.ReadDouble();
    m_dDwellAtStart = ar.ReadDouble();
    // Data of an earlier schema ends with the dwell at start, so reading on would take bytes that
    // belong to whatever follows. Both units then keep their present value, 0 in a new object.
    if (GetLoadedSchema() >= 3) {
        m_nDwellUnit = ar.ReadInt32();
        m_nDwellAtStartUnit = ar.ReadInt32();
    }
}

HoleOwnFields CMachDeepDrill::OwnFields()
{
    HoleOwnFields f;
    f.toolTipDepth = &m_dToolTipDepth;
    f.peckDepth = &m_dPeckDepth;
    f.peckReduction = &m_dPeckReduction;
    f.dwellAtStart = &m_dDwellAtStart;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellAtStartUnit = &m_nDwellAtStartUnit;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachDeepDrill::SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                                 const CToolData* tool, const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        // The pointers are dereferenced unchecked, so OwnFields must fill in each field that is
        // copied here.
        const ConstHoleOwnFields last = same->OwnValues();
        m_dPeckDepth = *last.peckDepth;
        m_dPeckReduction = *last.peckReduction;
        m_dDwellAtStart = *last.dwellAtStart;
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_dToolTipDepth = *last.toolTipDepth;
        m_nDwellUnit = *last.dwellUnit;
        m_nDwellAtStartUnit = *last.dwellAtStartUnit;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavDeepDrillDefaults*>(defaults)) {
        // Peck depth and tool tip depth get no default and stay as they are. The approach set
        // below replaces one that SetBaseDefaults may have copied from an operation of another
        // kind.
        m_dDwellAtBottom = d->m_dDwellAtBottom;
        m_dDwellAtStart = d->m_dDwellAtStart;
        m_dPeckReduction = d->m_dPeckReduction;
        m_nDwellUnit = d->m_nDwellAtBottomMode;
        m_nDwellAtStartUnit = d->m_nDwellAtStartMode;
        m_dSafeApproach = d->m_dSafeApproach;
        m_nApproachMode = d->m_nValue7;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
    }
    SetName(platform::LoadString(25187));
}

void CMachDeepDrill::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    post.SetSysVarValue(kPeckDepthVariable, m_dPeckDepth);
    post.SetSysVarValue(kDegressionVariable, m_dPeckReduction);
    post.SetSysVarValue(kDwellAtStartVariable, m_dDwellAtStartSeconds);
    SetDepthAndDwellVariables(post, m_dToolTipDepth, m_dDwellSeconds);
}

int CMachDeepDrill::WriteCycle(CToolpathContext& context)
{
    // Without a set-up the metric clearance applies.
    const bool inch = context.workSetUp != nullptr && context.workSetUp->m_nUnits != 0;
    const double clearance = inch ? 0.04 : 0.5;
    const double speed = CycleSpindleSpeed();
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, speed);
    m_dDwellAtStartSeconds = CycleDwellSeconds(m_dDwellAtStart, m_nDwellAtStartUnit, speed);
    // Out to the approach level after each peck and back to just above it.
    const double approach = ApproachLevel();
    return WritePeckCycle(m_dToolTipDepth, m_dPeckDepth, m_dPeckReduction, m_dDwellSeconds, true,
                          [this, approach, clearance](double level) {
                              // With approach 2, level -10 and clearance 0.5 the tool rises 12,
                              // dwells and drops 11.5, which leaves it at -9.5. The returned
                              // clearance is that height above the last bottom.
                              CycleRapidZ(approach - level);
                              CycleDwell(m_dDwellAtStartSeconds);
                              CycleRapidZ(level + clearance - approach);
                              return clearance;
                          });
}
