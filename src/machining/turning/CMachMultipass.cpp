/*
 * Keeps the settings of an along-part contour operation and fills them in for a new one. Settings
 * come either from a previous operation using the same tool number or from the tool's cutting data
 * followed by the defaults. The one value this code adds to the contour family's archive record
 * and post variables is the total depth, handled after the base class has done its part. Tool
 * preparation is handed to the TurningWork object that the constructor creates with a reference
 * back to this operation.
 */
#include "machining/turning/CMachMultipass.h"

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/PlainTurningShared.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

TAVO_IMPLEMENT_SERIAL(CMachMultipass, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachMultipass::CMachMultipass() : m_pWork(std::make_unique<TurningWork>(*this)) {}

// Defined here because the header only forward-declares TurningWork, and unique_ptr needs the
// complete type to delete it.
CMachMultipass::~CMachMultipass() = default;

int CMachMultipass::AssignTool(const CToolData& tool)
{
    return m_pWork->PrepareToolData(tool);
}

void CMachMultipass::SetPostVariables(PostVariableSink& sink) const
{
    CMachContourZeza::SetPostVariables(sink);
    sink.SetSysVarValue(52206, m_dTotalDepth);
}

void CMachMultipass::Serialize(platform::Archive& ar)
{
    // The base record comes first, then one double. Reading must keep this order, or every later
    // value in the archive shifts.
    CMachContourZeza::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteDouble(m_dTotalDepth);
    else
        m_dTotalDepth = ar.ReadDouble();
}

void CMachMultipass::InitializeFromDefaults(const CMachContourZeza* previous,
                                            const CTavContourZezaDefaults* defaults,
                                            const CToolData* tool, const CWorkSetUp* workSetUp)
{
    // With equal tool numbers the previous operation wins: the defaults, the set-up and the tool's
    // own cutting data are not consulted.
    if (previous != nullptr && tool != nullptr &&
        previous->GetToolNumber() == tool->nToolNumber) {
        CopyCommonParameters(*previous);
        m_nNoseRadiusCompensation = previous->m_nNoseRadiusCompensation;
        m_nContouringCutInRoughing = previous->m_nContouringCutInRoughing;
        m_nPlungeMotion = previous->m_nPlungeMotion;
        // A previous contour operation of another class has no total depth, so this one keeps its
        // current value.
        if (const CMachMultipass* multipass = previous->AsMultipass())
            m_dTotalDepth = multipass->m_dTotalDepth;
        m_dCuttingEdgeClearance = previous->m_dCuttingEdgeClearance;
        m_dTrailingEdgeClearance = previous->m_dTrailingEdgeClearance;
        m_nTrailingEdgeGougeCheck = previous->m_nTrailingEdgeGougeCheck;
        m_nCuttingEdgeGougeCheck = previous->m_nCuttingEdgeGougeCheck;
        m_nOmitUndercuts = previous->m_nOmitUndercuts;
        return;
    }
    if (tool == nullptr)
        return;
    TakeToolCuttingData(*tool);
    // Without defaults the operation still keeps the cutting data just taken from the tool.
    if (defaults == nullptr)
        return;
    const int kind = defaults->GetKind();
    if (kind == 77)
        SetName(platform::LoadString(25564));
    else if (kind == 75)
        SetName(platform::LoadString(25565));
    else
        return;
    // Reached for kinds 75 and 77 only; another kind has already returned with its name and these
    // settings untouched.
    m_dSafeApproachX = defaults->m_dSafeApproachX;
    m_dSafeApproachZ = defaults->m_dSafeApproachZ;
    m_dFinishAllowanceX = defaults->m_dFinishAllowanceX;
    m_dFinishAllowanceZ = defaults->m_dFinishAllowanceZ;
    m_dDepthOfCut = defaults->m_dDepthOfCut;
    SetConstantCuttingSpeed(defaults->m_nConstantCuttingSpeed);
    // What the defaults call the leading edge is the cutting edge here.
    m_dTrailingEdgeClearance = defaults->m_dTrailingGougeClearance;
    m_dCuttingEdgeClearance = defaults->m_dLeadingGougeClearance;
    m_nOmitUndercuts = defaults->m_nOmitUndercuts;
    m_nTrailingEdgeGougeCheck = defaults->m_nPreventTrailingGouge;
    m_nCuttingEdgeGougeCheck = defaults->m_nPreventLeadingGouge;
    m_dRetractDistance = defaults->m_dRetractDistance;
    SetDoNotOutputAsCycle(defaults->m_nDoNotOutputAsCycle);
    if (workSetUp != nullptr)
        SetLimitingSpindleSpeed(workSetUp->m_dLimitingSpindleSpeed);
    m_nNoseRadiusCompensation = 2;
    TakeProcessSwitches(defaults->m_nFinishingPass, defaults->m_nRoughingPass);
    const int toolClass = tool->GetToolClass();
    // Other tool classes leave the end position and approach mode as they were.
    if (toolclass::IsBarTurning(toolClass)) {
        m_nEndPosition = DefaultsEndPosition(*defaults, 1);
        m_nApproachMode = DefaultsApproach(*defaults, 1);
    } else if (toolClass == toolclass::kExternalTurning) {
        m_nEndPosition = DefaultsEndPosition(*defaults, 0);
        m_nApproachMode = DefaultsApproach(*defaults, 0);
    }
    m_dTotalDepth = 0.0;
}

std::string CMachMultipass::GetGenerationWarning() const
{
    std::string text = CMachContourZeza::GetGenerationWarning();
    // The line break goes in only between two texts, so a lone warning has no blank line before
    // it.
    if (!m_AlongPartWarning.empty())
        text += (text.empty() ? "" : "\n") + m_AlongPartWarning;
    return text;
}
