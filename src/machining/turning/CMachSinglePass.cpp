// The single pass: its archive, defaults and the one finishing pass.
#include "machining/turning/CMachSinglePass.h"

#include <cmath>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

TAVO_IMPLEMENT_SERIAL(CMachSinglePass,
                      platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachSinglePass::CMachSinglePass()
{
    m_dCurrentFeed = 0.0;
}

CMachSinglePass::~CMachSinglePass() = default;

void CMachSinglePass::Serialize(platform::Archive& ar)
{
    CMachContourZeza::Serialize(ar);
    double* values[] = {&m_dOvershootZ, &m_dOvershootX, &m_dUndershootZ, &m_dUndershootX};
    for (double* v : values) {
        if (ar.IsStoring())
            ar.WriteDouble(*v);
        else
            *v = ar.ReadDouble();
    }
}

bool CMachSinglePass::HasShootLines() const
{
    return m_dOvershootZ != 0.0 || m_dOvershootX != 0.0 || m_dUndershootZ != 0.0 ||
           m_dUndershootX != 0.0;
}

void CMachSinglePass::InitializeFromDefaults(const CMachContourZeza* previous,
                                             const CTavContourZezaDefaults* defaults,
                                             const CToolData* tool, const CWorkSetUp* workSetUp)
{
    if (previous != nullptr && tool != nullptr &&
        previous->GetToolNumber() == tool->nToolNumber) {
        SetName(previous->GetName());
        m_dSafeApproachZ = previous->m_dSafeApproachZ;
        m_dSafeApproachX = previous->m_dSafeApproachX;
        m_dFinishAllowanceX = previous->m_dFinishAllowanceX;
        m_dFinishAllowanceZ = previous->m_dFinishAllowanceZ;
        if (const CMachSinglePass* single = previous->AsSinglePass()) {
            m_dOvershootZ = single->m_dOvershootZ;
            m_dOvershootX = single->m_dOvershootX;
            m_dUndershootZ = single->m_dUndershootZ;
            m_dUndershootX = single->m_dUndershootX;
        }
        SetConstantCuttingSpeed(previous->GetConstantCuttingSpeed());
        SetLimitingSpindleSpeed(previous->GetLimitingSpindleSpeed());
        m_nNoseRadiusCompensation = previous->m_nNoseRadiusCompensation;
        m_dRoughCuttingSpeed = previous->m_dRoughCuttingSpeed;
        m_dFinishFeedRate = previous->m_dFinishFeedRate;
        m_nContouringCutInRoughing = previous->m_nContouringCutInRoughing;
        m_nPlungeMotion = previous->m_nPlungeMotion;
        m_nEndPosition = previous->m_nEndPosition;
        m_dRetractDistance = previous->m_dRetractDistance;
        m_nApproachMode = previous->m_nApproachMode;
        m_nTrailingEdgeGougeCheck = previous->m_nTrailingEdgeGougeCheck;
        m_nCuttingEdgeGougeCheck = previous->m_nCuttingEdgeGougeCheck;
        m_dCuttingEdgeClearance = previous->m_dCuttingEdgeClearance;
        m_dTrailingEdgeClearance = previous->m_dTrailingEdgeClearance;
        m_dFinishSurfaceFinish = previous->m_dFinishSurfaceFinish;
        m_nOmitUndercuts = previous->m_nOmitUndercuts;
        SetToolNumber(previous->GetOutputToolNumber());
        SetDoNotOutputAsCycle(previous->GetDoNotOutputAsCycle());
        return;
    }
    if (tool != nullptr) {
        m_dRoughCuttingSpeed = tool->dCutSpeedFinish;
        m_dFinishCuttingSpeed = tool->dCutSpeedRough;
        m_dRoughFeedRate = tool->dFeedRateRough;
        m_dFinishFeedRate = tool->dFeedRateFinish;
    }
    const int kind = defaults != nullptr ? defaults->GetKind() : 0;
    if (kind == 78 || kind == 76) {
        SetName(platform::LoadString(kind == 78 ? 25562 : 25563));
        m_dSafeApproachX = defaults->m_dSafeApproachX;
        m_dSafeApproachZ = defaults->m_dSafeApproachZ;
        m_dFinishAllowanceX = defaults->m_dFinishAllowanceX;
        m_dFinishAllowanceZ = defaults->m_dFinishAllowanceZ;
        SetConstantCuttingSpeed(defaults->m_nConstantCuttingSpeed);
        m_dTrailingEdgeClearance = defaults->m_dTrailingGougeClearance;
        m_dCuttingEdgeClearance = defaults->m_dLeadingGougeClearance;
        SetDoNotOutputAsCycle(defaults->m_nDoNotOutputAsCycle);
        m_nOmitUndercuts = defaults->m_nOmitUndercuts;
        m_dRetractDistance = defaults->m_dRetractDistance;
        m_nTrailingEdgeGougeCheck = defaults->m_nPreventTrailingGouge;
        m_nCuttingEdgeGougeCheck = defaults->m_nPreventLeadingGouge;
        const int cls = tool != nullptr ? EffectiveToolClass(*tool) : -1;
        if (toolclass::IsBarTurning(cls)) {
            m_nApproachMode = DefaultsApproach(*defaults, 1);
            m_nEndPosition = DefaultsEndPosition(*defaults, 1);
        } else if (cls == toolclass::kExternalTurning) {
            m_nApproachMode = DefaultsApproach(*defaults, 0);
            m_nEndPosition = DefaultsEndPosition(*defaults, 0);
        }
        if (workSetUp != nullptr)
            SetLimitingSpindleSpeed(workSetUp->m_dLimitingSpindleSpeed);
        m_nNoseRadiusCompensation = 2;
    }
    m_dOvershootZ = m_dOvershootX = m_dUndershootZ = m_dUndershootX = 0.0;
}

int CMachSinglePass::AddShootLines(CContour& profile, int code) const
{
    int added = 0;
    rxyzcoord_record p{};
    if ((m_dUndershootZ != 0.0 || m_dUndershootX != 0.0) && profile.GetStartPoint(p) != 0) {
        rxyzcoord_record q = p;
        OrientPoint(code, 2, q);
        q.x += m_dUndershootZ;
        q.y += m_dUndershootX;
        OrientPoint(code, 1, q);
        auto line = std::make_unique<CTavLine>(q, p);
        auto& list = profile.GetMemberList();
        list.Entities().push_front(std::move(line));
        added = 1;
    }
    if ((m_dOvershootZ != 0.0 || m_dOvershootX != 0.0) && profile.GetEndPoint(p) != 0) {
        rxyzcoord_record q = p;
        OrientPoint(code, 2, q);
        q.x += m_dOvershootZ;
        q.y += m_dOvershootX;
        OrientPoint(code, 1, q);
        profile.AppendLineFromPoints(p, q);
        added = 1;
    }
    return added;
}

int CMachSinglePass::CloseFinishingProfile(CContour& section)
{
    if (!HasShootLines())
        return CMachContourZeza::CloseFinishingProfile(section);
    // The blank section is taken as for the joined profile; the pass itself
    // runs along the profile and its shoot lines.
    CContour unjoined(m_FinishProfile);
    if (CMachContourZeza::CloseFinishingProfile(section) == 0)
        return 0;
    m_FinishProfile.Copy(unjoined);
    AddShootLines(m_FinishProfile, m_FinishProfile.GetOrientationCode());
    m_FinishProfile.RemoveZeroLengthLines();
    return 1;
}

void CMachSinglePass::GetCuttingData(double* feed, double* speed, int pass) const
{
    CMachContourZeza::GetCuttingData(feed, speed, pass == -1 ? 1 : pass);
}

int CMachSinglePass::GenerateToolpath(CToolpathContext& context)
{
    // One finishing pass: the contour turn's finishing with no roughing.
    const int process = m_nProcess;
    m_nProcess = 1;
    const int result = CMachContourZeza::GenerateToolpath(context);
    m_nProcess = process;
    if (result == 0) {
        ClearToolpath();
        SetValidationState(1);
        SetLastGenerationMode(0);
    }
    return result;
}
