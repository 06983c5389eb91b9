/*
 * Drills a hole in pecks. The peck, dwell and retract values come from the last operation of the
 * same kind or else from the defaults, and the base's WritePeckCycle turns them into the motions
 * of one hole. WriteCycle also converts the dwell to seconds in m_dDwellSeconds, which is not
 * archived; SetPostVariables only passes that field on, so a cycle must be written first for the
 * seconds to match the present dwell and speed.
 */
#include "machining/holes/CMachPeckDrill.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CMachPeckDrill, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachPeckDrill::CMachPeckDrill() = default;

CMachPeckDrill::~CMachPeckDrill() = default;

void CMachPeckDrill::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dToolTipDepth);
        ar.WriteDouble(m_dPeckDepth);
        ar.WriteDouble(m_dPeckReduction);
        ar.WriteDouble(m_dDwellAtBottom);
        ar.WriteDouble(m_dRetractAfterPeck);
        ar.WriteInt32(m_nDwellUnit);
        return;
    }
    m_dToolTipDepth = ar.ReadDouble();
    m_dPeckDepth = ar.ReadDouble();
    m_dPeckReduction = ar.ReadDouble();
    m_dDwellAtBottom = ar.ReadDouble();
    m_dRetractAfterPeck = ar.ReadDouble();
    // An archive below schema 3 holds no unit at this place, and reading one would consume the
    // data that follows. The field then keeps its value, 0 (seconds) in a newly built object.
    if (GetLoadedSchema() >= 3) {
        m_nDwellUnit = ar.ReadInt32();
    }
}

HoleOwnFields CMachPeckDrill::OwnFields()
{
    HoleOwnFields f;
    f.toolTipDepth = &m_dToolTipDepth;
    f.peckDepth = &m_dPeckDepth;
    f.peckReduction = &m_dPeckReduction;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.retractAfterPeck = &m_dRetractAfterPeck;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachPeckDrill::SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                                 const CToolData* tool, const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    SetName(platform::LoadString(25185));
    // OfSameKind lets only an operation of the same type through, so the pointers read here are
    // ones OwnFields fills; for another kind they could be null.
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        m_dPeckDepth = *last.peckDepth;
        m_dPeckReduction = *last.peckReduction;
        m_dRetractAfterPeck = *last.retractAfterPeck;
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_dToolTipDepth = *last.toolTipDepth;
        m_nDwellUnit = *last.dwellUnit;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavPeckDrillDefaults*>(defaults)) {
        // These defaults supply no peck depth or tool tip depth, so both stay as they were. While
        // the peck depth is 0, WritePeckCycle returns 0.
        m_dDwellAtBottom = d->m_dDwell;
        m_dPeckReduction = d->m_dPeckReduction;
        m_dRetractAfterPeck = d->m_dRetractAfterPeck;
        m_nDwellUnit = d->m_nDwellMode;
        m_dSafeApproach = d->m_dSafeApproach;
        m_nApproachMode = d->m_nApproach;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
    }
}

void CMachPeckDrill::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    post.SetSysVarValue(kPeckDepthVariable, m_dPeckDepth);
    post.SetSysVarValue(kDegressionVariable, m_dPeckReduction);
    SetDepthAndDwellVariables(post, m_dToolTipDepth, m_dDwellSeconds);
    post.SetSysVarValue(kRetractHeightVariable, m_dRetractAfterPeck);
}

int CMachPeckDrill::WriteCycle(CToolpathContext&)
{
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, CycleSpindleSpeed());
    // "Dwell at hole bottom": the pecks above it only break the chip.
    return WritePeckCycle(m_dToolTipDepth, m_dPeckDepth, m_dPeckReduction, m_dDwellSeconds, false, [this](double) {
        // The lift and the returned distance must agree, because the next peck is measured from
        // there: with a retract of 0.5 and a peck bottom at -10, the next feed starts at -9.5.
        CycleRapidZ(m_dRetractAfterPeck);
        return m_dRetractAfterPeck;
    });
}
