/*
 * Taps a hole with the hand and pitch of the tool itself: feed in, switch the miscellaneous
 * functions, dwell, and feed out along the same path. WriteCycle puts the tap's pitch into
 * m_dFeedRate and the dwell seconds into m_dDwellSeconds. SetPostVariables reads both, so it
 * depends on a cycle written before it.
 */
#include "machining/holes/CMachTap.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolTap.h"

TAVO_IMPLEMENT_SERIAL(CMachTap, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachTap::CMachTap() = default;

CMachTap::~CMachTap() = default;

void CMachTap::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nDwellUnit);
        ar.WriteDouble(m_dDwellAtBottom);
        ar.WriteInt32(m_bRigidTapping);
        return;
    }
    // All three values entered the archive with schema 8. For older data they keep the values of
    // the object, 0 when newly built, and nothing is read, so the archive stays in step for what
    // follows.
    if (GetLoadedSchema() >= 8) {
        m_nDwellUnit = ar.ReadInt32();
        m_dDwellAtBottom = ar.ReadDouble();
        m_bRigidTapping = ar.ReadInt32();
    }
}

HoleOwnFields CMachTap::OwnFields()
{
    HoleOwnFields f;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.rigidTapping = &m_bRigidTapping;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachTap::SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                           const CToolData* tool, const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        SetNoCycle(same->GetNoCycle());
        m_bRigidTapping = *last.rigidTapping;
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_nDwellUnit = *last.dwellUnit;
    } else if (const auto* d = dynamic_cast<const CTavTapDefaults*>(defaults)) {
        m_dDwellAtBottom = d->m_dDwell;
        m_nDwellUnit = d->m_nDwellMode;
        m_dSafeApproach = d->m_dSafeApproach;
        m_nApproachMode = d->m_nApproach;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
        m_bRigidTapping = d->m_nRigidTapping;
    }
    SetName(platform::LoadString(25034));
}

void CMachTap::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    post.SetSysVarValue(kFinalDepthVariable, m_dWorkSurfaceZ - m_dHoleDepth);
    // WriteCycle has set the feed field to the pitch by now; before that it still holds the
    // operation's ordinary feed.
    post.SetSysVarValue(kThreadPitchVariable, m_dFeedRate);
    post.SetSysVarValue(kDwellAtBottomVariable, m_dDwellSeconds);
}

int CMachTap::WriteCycle(CToolpathContext& context)
{
    // The cast gives null for a missing tool as well as for one that is not a tap. Both are
    // reported, and the method returns 0 before it adds a motion or changes a field.
    const auto* tap = dynamic_cast<const CToolTap*>(context.tool);
    if (tap == nullptr) {
        Report("Invalid tool for tapping operation", platform::MB_OK, 0);
        return 0;
    }
    const double speed = CycleSpindleSpeed();
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, speed);
    const double approach = ApproachLevel();
    const double bottom = m_dWorkSurfaceZ - m_dHoleDepth;
    const bool right = tap->GetHand() == 1;
    // Hand 1 takes function 4 on the way in and 5 on the way out; any other value takes them the
    // other way round. The two choices must stay opposite.
    AddMiscFunction(right ? 4 : 5);
    AddFeedRate(tap->dThreadPitch);
    // This overwrites the operation's feed, so a feed entered by hand does not survive a
    // generation.
    m_dFeedRate = tap->dThreadPitch;
    CycleFeedZ(bottom - approach);
    AddMiscFunction(6);
    CycleDwell(m_dDwellSeconds);
    AddMiscFunction(right ? 5 : 4);
    // No new feed is set after the bottom, so the way out keeps the pitch. With approach 2 and
    // bottom -15 the moves are -17 and +17.
    CycleFeedZ(approach - bottom);
    if (IsReturnZSet() && m_dReturnZ >= approach)
        CycleRapidZ(m_dReturnZ - approach);
    return 1;
}
