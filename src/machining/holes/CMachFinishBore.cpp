/*
 * Bores to the hole depth along the wall, dwells, shifts the tool off the wall and retracts. The
 * bore diameter, not the tool's, sets both the spindle speed and the tool axis position.
 * WriteCycle keeps the dwell in seconds for SetPostVariables, so the cycle has to be written
 * first.
 */
#include "machining/holes/CMachFinishBore.h"

#include <cmath>

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CMachFinishBore, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachFinishBore::CMachFinishBore() = default;

CMachFinishBore::~CMachFinishBore() = default;

void CMachFinishBore::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dBoreDiameter);
        ar.WriteDouble(m_dRadialShift);
        ar.WriteInt32(m_nDwellUnit);
        ar.WriteDouble(m_dDwellAtBottom);
        return;
    }
    m_dBoreDiameter = ar.ReadDouble();
    m_dRadialShift = ar.ReadDouble();
    // Data before schema 8 ends with the radial shift; the dwell and its unit then keep their
    // present values.
    if (GetLoadedSchema() >= 8) {
        m_nDwellUnit = ar.ReadInt32();
        m_dDwellAtBottom = ar.ReadDouble();
    }
}

HoleOwnFields CMachFinishBore::OwnFields()
{
    HoleOwnFields f;
    f.lateralShift = &m_dLateralShift;
    f.boreDiameter = &m_dBoreDiameter;
    f.radialShift = &m_dRadialShift;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachFinishBore::SetDefaults(const CMachHoleMachining* previous,
                                  const CTavDefaults* defaults, const CToolData* tool,
                                  const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        m_dLateralShift = *last.lateralShift;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavFinishBoreDefaults*>(defaults)) {
        m_dLateralShift = d->m_dLateralShift;
        m_dRadialShift = d->m_dRadialShift;
        m_dSafeApproach = d->m_dSafeApproach;
        m_nApproachMode = d->m_nApproach;
        m_dDwellAtBottom = d->m_dDwell;
        m_nDwellUnit = d->m_nDwellMode;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
        // Finish cutting data replaces what SetBaseDefaults chose, which for a tool outside the
        // end mill class is the roughing data. Without a tool the base's choice stays.
        if (tool != nullptr) {
            m_dCuttingSpeed = tool->dCutSpeedFinish;
            m_dFeedRate = tool->dFeedRateFinish;
        }
    }
    SetName(platform::LoadString(25186));
}

void CMachFinishBore::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    post.SetSysVarValue(kDwellAtBottomVariable, m_dDwellSeconds);
    post.SetSysVarValue(kWorkSurfaceVariable, m_dWorkSurfaceZ);
    post.SetSysVarValue(kFinalDepthVariable, m_dWorkSurfaceZ - m_dHoleDepth);
    post.SetSysVarValue(kLateralShiftVariable, m_dLateralShift);
}

// Differs from the base in taking the bore diameter and rounding to whole revolutions. In inches,
// where the unit factor is 12, a cutting speed of 300 and a diameter of 2 give 572.96, so 573; a
// limit of 500 brings that down to 500. A diameter of 0 gives speed 0.
int CMachFinishBore::ComputeSpindleSpeed()
{
    double speed = 0.0;
    if (m_dBoreDiameter > 0.0)
        speed = GetSpeedUnitFactor() * m_dCuttingSpeed / (m_dBoreDiameter * 3.141592653);
    m_dSpindleSpeed1 = std::nearbyint(speed);
    m_dSpindleSpeed2 = m_dSpindleSpeed1;
    // The limit is rounded before the comparison so that a capped speed is a whole number too.
    SetSpindleSpeedLimit(std::nearbyint(GetSpindleSpeedLimit()));
    const double limit = GetSpindleSpeedLimit();
    // A limit of 0 means there is none.
    if (limit != 0.0) {
        if (m_dSpindleSpeed1 > limit)
            m_dSpindleSpeed1 = limit;
        if (m_dSpindleSpeed2 > limit)
            m_dSpindleSpeed2 = limit;
    }
    return 1;
}

int CMachFinishBore::WriteCycle(CToolpathContext& context)
{
    const double speed = CycleSpindleSpeed();
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, speed);
    // The tool axis is given as the set-up programs X: the bore diameter
    // in diameter mode, its radius otherwise, so that the tool reaches the
    // wall in both.
    const bool diameterMode =
        context.workSetUp != nullptr && context.workSetUp->m_nProgramMode == 1;
    // A bore of 30 gives X 30 in diameter mode and 15 otherwise.
    m_dToolAxisX = diameterMode ? m_dBoreDiameter : m_dBoreDiameter * 0.5;
    const double approach = ApproachLevel();
    const double bottom = m_dWorkSurfaceZ - m_dHoleDepth;
    AddFeedRate(m_dFeedRate);
    CycleFeedZ(bottom - approach);
    CycleDwell(m_dDwellSeconds);
    // The turret position decides the sign of the shift; without a tool in the context the
    // operation's own position is used.
    const int turret = context.tool != nullptr ? context.tool->nTurretPosition : GetTurretPosition();
    // This has to come before the rapid retract, or the tool would be drawn back along the
    // finished wall.
    AddRapidMotion(kUnset, turret == 0 ? m_dRadialShift : -m_dRadialShift, kUnset, 1);
    CycleRapidZ(approach - bottom);
    // A return level below the approach is ignored, as moving there would send the tool down again
    // at rapid. With approach 2 and return level 50 the extra move is 48.
    if (IsReturnZSet() && m_dReturnZ >= approach)
        CycleRapidZ(m_dReturnZ - approach);
    return 1;
}
