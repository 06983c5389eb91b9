/*
 * Turns a boring operation into one feed to depth, a dwell and a retract, and supplies its
 * starting values, archive data and post variables. The dwell is kept as entered, a value with its
 * unit, and WriteCycle converts it to m_dDwellSeconds. SetPostVariables passes those seconds on,
 * so they are current only after WriteCycle has run; the archive does not hold them.
 */
#include "machining/holes/CMachBore.h"

#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

TAVO_IMPLEMENT_SERIAL(CMachBore, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachBore::CMachBore() = default;

CMachBore::~CMachBore() = default;

void CMachBore::Serialize(platform::Archive& ar)
{
    CMachHoleMachining::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dDwellAtBottom);
        ar.WriteInt32(m_nDwellUnit);
        return;
    }
    m_dDwellAtBottom = ar.ReadDouble();
    // Older archives hold no unit here, so nothing is read and the member keeps its value.
    if (GetLoadedSchema() >= 2) {
        m_nDwellUnit = ar.ReadInt32();
    }
}

HoleOwnFields CMachBore::OwnFields()
{
    HoleOwnFields f;
    f.dwellAtBottom = &m_dDwellAtBottom;
    f.dwellUnit = &m_nDwellUnit;
    f.dwellSeconds = &m_dDwellSeconds;
    return f;
}

void CMachBore::SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                            const CToolData* tool, const CWorkSetUp* workSetUp)
{
    SetBaseDefaults(previous, tool, workSetUp);
    // A previous bore wins over the saved defaults; with neither, the dwell fields stay as they
    // are.
    if (const CMachHoleMachining* same = OfSameKind(previous)) {
        const ConstHoleOwnFields last = same->OwnValues();
        m_dDwellAtBottom = *last.dwellAtBottom;
        m_nDwellUnit = *last.dwellUnit;
        SetNoCycle(same->GetNoCycle());
    } else if (const auto* d = dynamic_cast<const CTavBoreDefaults*>(defaults)) {
        m_dDwellAtBottom = d->m_dDwell;
        m_nDwellUnit = d->m_nDwellMode;
        SetNoCycle(d->m_nDoNotOutputAsCycle);
    }
    SetName(platform::LoadString(25037));
}

void CMachBore::SetPostVariables(CMachineTimeData& post) const
{
    CMachHoleMachining::SetPostVariables(post);
    post.SetSysVarValue(kFinalDepthVariable, m_dWorkSurfaceZ - m_dHoleDepth);
    post.SetSysVarValue(kDwellAtBottomVariable, m_dDwellSeconds);
}

int CMachBore::WriteCycle(CToolpathContext& context)
{
    // ApproachLevel adds this height to the work surface, so it must be set before start is taken.
    m_dToolSafeHeight = context.tool != nullptr ? context.tool->dSafeHeight : 0.0;
    const double start = ApproachLevel();
    const double bottom = m_dWorkSurfaceZ - m_dHoleDepth;
    double speed = 0.0;
    // Only unit 1 needs the spindle speed: cutting speed 100 with a 20 mm tool gives 100 * 1000 /
    // (20 * 3.14159), about 1592 turns per minute.
    if (m_nDwellUnit == 1 && m_dDwellAtBottom != 0.0 && context.tool != nullptr &&
        context.tool->GetDiameter() > 0.0) {
        const bool inch = context.workSetUp != nullptr && context.workSetUp->m_nUnits != 0;
        speed = m_dCuttingSpeed * (inch ? 12.0 : 1000.0) / (context.tool->GetDiameter() * 3.14159);
    }
    m_dDwellSeconds = CycleDwellSeconds(m_dDwellAtBottom, m_nDwellUnit, speed);
    // Along the first coordinate, the spindle axis of the lathe: a move of
    // the third coordinate would leave the tool at the start level.
    AddFeedRate(m_dFeedRate);
    // The feed is relative: surface 0, safe height 2 and depth 30 give start 2, bottom -30 and a
    // move of -32.
    CycleFeedZ(bottom - start);
    CycleDwell(m_dDwellSeconds);
    RetractFrom(bottom);
    return 1;
}
