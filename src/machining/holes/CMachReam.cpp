/*
 * Reams a hole in one pass: feed in to the hole depth, dwell, and feed out again at a multiple of
 * the feed, with a rapid on to the return Z where one applies. WriteCycle leaves the dwell in
 * seconds in m_dDwellSeconds, which SetPostVariables reads, so the cycle comes before the post
 * variables.
 */
#include "machining/holes/CMachReam.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CMachReam, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachReam::CMachReam() = default;

CMachReam::~CMachReam() = default;

void CMachReam::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dDwellAtBottom);
        ar.WriteDouble(m_dRetractFeedRate);
        ar.WriteInt32(m_nDwellUnit);
        return;
    }
    m_dDwellAtBottom = ar.ReadDouble();
    m_dRetractFeedRate = ar.ReadDouble();
    // Older archives end this class's data after the two doubles, so the unit is read only from
    // schema 3 on and otherwise keeps its value.
    if (GetLoadedSchema() >= 3) {
        m_nDwellUnit = ar.ReadInt32();
    }
}

HoleOwnFields CMachReam::OwnFields()
{
    HoleOwnFields f;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.retractFeedRate = &m_dRetractFeedRate;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachReam::SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                            const CToolData* tool, const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        // The dereferences rely on OfSameKind: an operation of this type fills all three pointers
        // in its own OwnFields.
        const ConstHoleOwnFields last = same->OwnValues();
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_dRetractFeedRate = *last.retractFeedRate;
        m_nDwellUnit = *last.dwellUnit;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavReamDefaults*>(defaults)) {
        m_dDwellAtBottom = d->m_dDwell;
        m_dRetractFeedRate = d->m_dRetractFeed;
        m_nDwellUnit = d->m_nDwellMode;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
        // Stored by the reaming page's Save as default; without them the
        // reamer would come at rapid onto the work face.
        m_dSafeApproach = d->m_dSafeApproach;
        m_nApproachMode = d->m_nApproach;
    }
    SetName(platform::LoadString(25183));
}

void CMachReam::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    post.SetSysVarValue(kDwellAtBottomVariable, m_dDwellSeconds);
    // The field is a factor, so the product is passed on: factor 2 at feed 100 gives 200, the same
    // value WriteCycle programs for the way out.
    post.SetSysVarValue(kRetractFeedRateVariable, m_dRetractFeedRate * m_dFeedRate);
    post.SetSysVarValue(kFinalDepthVariable, m_dWorkSurfaceZ - m_dHoleDepth);
}

int CMachReam::WriteCycle(CToolpathContext&)
{
    const double speed = CycleSpindleSpeed();
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, speed);
    const double approach = ApproachLevel();
    const double bottom = m_dWorkSurfaceZ - m_dHoleDepth;
    // FeedBeforeCycle stays 0 for this class, so the cycle sets its own feed. With the work face
    // at 0, safe approach 2 and depth 20, approach is 2 and bottom -20: the tool feeds -22, then
    // +22.
    AddFeedRate(m_dFeedRate);
    CycleFeedZ(bottom - approach);
    CycleDwell(m_dDwellSeconds);
    AddFeedRate(m_dRetractFeedRate * m_dFeedRate);
    CycleFeedZ(approach - bottom);
    // A return Z below the approach level is ignored, and the tool stays at the approach level; a
    // return Z of 50 above an approach of 2 adds a rapid of +48.
    if (IsReturnZSet() && m_dReturnZ >= approach)
        CycleRapidZ(m_dReturnZ - approach);
    return 1;
}
