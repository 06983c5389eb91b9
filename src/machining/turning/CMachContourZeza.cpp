/*
 * Keeps the parameters of a contour turning or facing operation: it fills them for a new
 * operation, stores and loads them, and answers feed and speed queries from them. A new operation
 * takes its values either from the operation before it, when both use the same tool number, or
 * from the user's defaults plus the tool's own cutting data. The process value (0 roughing, 1
 * finishing, 5 both) then decides which feed and speed a query gives. Spindle speeds are derived
 * in a separate step from the cutting speeds and a profile's extents, so that step has to follow
 * any change to them. The free functions at the end look through form tools and pick the inside or
 * outside variant of a default.
 */
#include "machining/turning/CMachContourZeza.h"

#include <algorithm>
#include <cmath>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/ToolClasses.h"

// The schema number is the base class's constant, so a change to the layout Serialize writes here
// has no number of its own.
TAVO_IMPLEMENT_SERIAL(CMachContourZeza, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

namespace detail_CMachContourZeza {

// Only x and y go to the archive. After a load the point's third coordinate is whatever the record
// held before, kUnset in a newly constructed operation.
void StoreXY(platform::Archive& ar, const rxyzcoord_record& p)
{
    ar.WriteDouble(p.x);
    ar.WriteDouble(p.y);
}

void LoadXY(platform::Archive& ar, rxyzcoord_record& p)
{
    p.x = ar.ReadDouble();
    p.y = ar.ReadDouble();
}

// One exchange routine for both directions keeps store and load symmetric.
struct Exchange {
    platform::Archive& ar;
    void Int(std::int32_t& v)
    {
        if (ar.IsStoring())
            ar.WriteInt32(v);
        else
            v = ar.ReadInt32();
    }
    void Dbl(double& v)
    {
        if (ar.IsStoring())
            ar.WriteDouble(v);
        else
            v = ar.ReadDouble();
    }
    void XY(rxyzcoord_record& p)
    {
        if (ar.IsStoring())
            StoreXY(ar, p);
        else
            LoadXY(ar, p);
    }
};

}  // namespace detail_CMachContourZeza

CMachContourZeza::CMachContourZeza()
{
    // The constructor sets only this base value; the members declared in this class start from
    // their initialisers in the header.
    SetTurretPosition(-1);
}

CMachContourZeza::~CMachContourZeza() = default;

// The order and width of these calls are the stored format: nothing tags a value, so inserting,
// removing or swapping one shifts everything read after it in existing documents. The base class's
// part comes first in both directions. Working contours and tool values are left out and have to
// be rebuilt after a load.
void CMachContourZeza::Serialize(platform::Archive& ar)
{
    CMachiningData::Serialize(ar);
    detail_CMachContourZeza::Exchange x{ar};
    x.Int(m_nPickedContourId);
    x.Int(m_nOperationType);
    x.XY(m_StartPoint);
    x.XY(m_EndPoint);
    x.Dbl(m_dSafeApproachZ);
    x.Dbl(m_dSafeApproachX);
    x.Dbl(m_dFinishAllowanceX);
    x.Dbl(m_dFinishAllowanceZ);
    x.Dbl(m_dDepthOfCut);
    x.Int(m_nNoseRadiusCompensation);
    x.Dbl(m_dFinishCuttingSpeed);
    x.Dbl(m_dRoughCuttingSpeed);
    x.Dbl(m_dRoughFeedRate);
    x.Dbl(m_dFinishFeedRate);
    x.Int(m_nProcess);
    x.Dbl(m_dRoughSurfaceFinish);
    x.Dbl(m_dFinishSurfaceFinish);
    x.Dbl(m_dRetractDistance);
    x.Dbl(m_dPlungeFeedFactor);
    x.Int(m_nContouringCutInRoughing);
    x.Int(m_nEndPosition);
    x.Int(m_nAreaShape);
    x.Int(m_nStartJoin);
    x.Int(m_nEndJoin);
    x.Int(m_nPlungeMotion);
    x.Int(m_nApproachMode);
    x.Int(m_nCuttingEdgeGougeCheck);
    x.Int(m_nTrailingEdgeGougeCheck);
    x.Dbl(m_dCuttingEdgeClearance);
    x.Dbl(m_dTrailingEdgeClearance);
    x.Int(m_nSimpleBlankSection);
    x.XY(m_MachiningStart);
    x.Int(m_nOrientationCode);
    x.Int(m_nOmitUndercuts);
    x.Int(m_nEndOfCutMotion);
}

// Answers for a single pass only: 5 (both) and -1 give 0 here, whereas GetCuttingData resolves
// them to a real feed.
double CMachContourZeza::GetPassFeedRate(int pass) const
{
    if (pass == 1)
        return m_dFinishFeedRate;
    if (pass == 0)
        return m_dRoughFeedRate;
    return 0.0;
}

double CMachContourZeza::GetPassCuttingSpeed(int pass) const
{
    if (pass == 1)
        return m_dFinishCuttingSpeed;
    if (pass == 0)
        return m_dRoughCuttingSpeed;
    return 0.0;
}

// A pass of -1 means the operation's own process decides, and 5 counts as roughing because that
// pass comes first. For any other value, such as a process still at -1, neither output is written,
// so the caller must initialise both. The pointers are not checked for null.
void CMachContourZeza::GetCuttingData(double* feed, double* speed, int pass) const
{
    const int deciding = pass == -1 ? m_nProcess : pass;
    if (deciding == 0 || deciding == 5) {
        *feed = m_dRoughFeedRate;
        *speed = m_dRoughCuttingSpeed;
    } else if (deciding == 1) {
        *feed = m_dFinishFeedRate;
        *speed = m_dFinishCuttingSpeed;
    }
}

// Reads what ComputeSpindleSpeeds last stored, so that has to run first. With a process other than
// 0, 1 or 5 the caller's value stays as it was.
void CMachContourZeza::GetFirstSpindleValue(double* value) const
{
    if (m_nProcess == 0 || m_nProcess == 5)
        *value = m_dSpindleSpeed1;
    else if (m_nProcess == 1)
        *value = m_dSpindleSpeed2;
}

// Returns 1 when both spindle values were set and 0 when no usable diameter was found; on 0 the
// earlier values remain.
int CMachContourZeza::ComputeSpindleSpeeds(CContour* profile)
{
    // With constant surface speed on, both values are simply the limiting spindle speed, which
    // m_dSurfaceSpeed holds. No profile is needed, so null is accepted in this mode.
    if (m_nConstantSurfaceSpeed != 0) {
        m_dSpindleSpeed1 = m_dSurfaceSpeed;
        m_dSpindleSpeed2 = m_dSurfaceSpeed;
        return 1;
    }
    if (profile == nullptr)
        return 0;
    // The cached corners are read just below, so they must be refreshed first or a changed profile
    // would give the old diameter.
    profile->UpdateExtents();
    // Largest plus smallest radius is the diameter at the middle of the profile's radial range:
    // radii 20 and 30 give 50, the diameter at radius 25.
    const double diameter = profile->GetCachedMaxCorner().y + profile->GetCachedMinCorner().y;
    // Written as a negation so that a NaN is turned away along with zero and negative diameters,
    // before the division.
    if (!(diameter > 0.0))
        return 0;
    const double factor = GetSpeedUnitFactor();
    const double pi = 3.141592653;
    // Rpm is cutting speed over circumference. With a factor of 1000, a speed of 200 and a
    // diameter of 50, this gives 1273.2, rounded to 1273; a limit of 1000 would then bring it down
    // to 1000.
    double rough = factor * m_dRoughCuttingSpeed / (pi * diameter);
    double finish = factor * m_dFinishCuttingSpeed / (pi * diameter);
    // The stored limit itself is rounded, not a copy, so the operation keeps the rounded value
    // afterwards.
    m_dSurfaceSpeed = RoundSpindleValue(m_dSurfaceSpeed);
    rough = RoundSpindleValue(rough);
    finish = RoundSpindleValue(finish);
    // A limit of zero means no limit; without this test the minimum would force both speeds to 0.
    if (m_dSurfaceSpeed != 0.0) {
        rough = std::min(rough, m_dSurfaceSpeed);
        finish = std::min(finish, m_dSurfaceSpeed);
    }
    m_dSpindleSpeed1 = rough;
    m_dSpindleSpeed2 = finish;
    return 1;
}

void CMachContourZeza::TakeToolCuttingData(const CToolData& tool)
{
    m_dRoughCuttingSpeed = tool.dCutSpeedRough;
    m_dFinishCuttingSpeed = tool.dCutSpeedFinish;
    m_dRoughFeedRate = tool.dFeedRateRough;
    m_dFinishFeedRate = tool.dFeedRateFinish;
}

void CMachContourZeza::TakeProcessSwitches(int finishing, int roughing)
{
    // Both switches must be tested together first, or an operation that does both would be taken
    // as finishing only.
    if (finishing != 0 && roughing != 0)
        m_nProcess = 5;
    else if (finishing != 0)
        m_nProcess = 1;
    else if (roughing != 0)
        m_nProcess = 0;
}

// Leaves the picked contour, start and end points, joins and area shape alone, since those belong
// to each operation's own geometry.
void CMachContourZeza::CopyCommonParameters(const CMachContourZeza& previous)
{
    SetName(previous.GetName());
    m_dSafeApproachX = previous.m_dSafeApproachX;
    m_dSafeApproachZ = previous.m_dSafeApproachZ;
    m_dFinishAllowanceX = previous.m_dFinishAllowanceX;
    m_dFinishAllowanceZ = previous.m_dFinishAllowanceZ;
    m_dDepthOfCut = previous.m_dDepthOfCut;
    SetConstantCuttingSpeed(previous.GetConstantCuttingSpeed());
    // Carries the limit as the previous operation holds it, already rounded if its spindle speeds
    // were computed at constant rpm.
    SetLimitingSpindleSpeed(previous.GetLimitingSpindleSpeed());
    m_dRoughCuttingSpeed = previous.m_dRoughCuttingSpeed;
    m_dFinishCuttingSpeed = previous.m_dFinishCuttingSpeed;
    m_dRoughFeedRate = previous.m_dRoughFeedRate;
    m_dFinishFeedRate = previous.m_dFinishFeedRate;
    m_dRoughSurfaceFinish = previous.m_dRoughSurfaceFinish;
    m_dFinishSurfaceFinish = previous.m_dFinishSurfaceFinish;
    m_nEndPosition = previous.m_nEndPosition;
    m_dRetractDistance = previous.m_dRetractDistance;
    m_nApproachMode = previous.m_nApproachMode;
    m_nProcess = previous.m_nProcess;
    SetDoNotOutputAsCycle(previous.GetDoNotOutputAsCycle());
}

void CMachContourZeza::InitializeFromDefaults(const CMachContourZeza* previous,
                                              const CTavContourZezaDefaults* defaults,
                                              const CToolData* tool, const CWorkSetUp* workSetUp)
{
    // The match is by tool number alone, and it wins over the defaults, which may then be null.
    // Speeds and feeds come from the previous operation too, so edits the user made there carry on
    // instead of the tool's own data.
    if (previous != nullptr && tool != nullptr &&
        previous->GetToolNumber() == tool->nToolNumber) {
        CopyCommonParameters(*previous);
        m_nNoseRadiusCompensation = previous->m_nNoseRadiusCompensation;
        m_nContouringCutInRoughing = previous->m_nContouringCutInRoughing;
        m_nPlungeMotion = previous->m_nPlungeMotion;
        m_dPlungeFeedFactor = previous->m_dPlungeFeedFactor;
        m_nTrailingEdgeGougeCheck = previous->m_nTrailingEdgeGougeCheck;
        m_nCuttingEdgeGougeCheck = previous->m_nCuttingEdgeGougeCheck;
        m_dCuttingEdgeClearance = previous->m_dCuttingEdgeClearance;
        m_dTrailingEdgeClearance = previous->m_dTrailingEdgeClearance;
        m_nOmitUndercuts = previous->m_nOmitUndercuts;
        m_nEndOfCutMotion = previous->m_nEndOfCutMotion;
        return;
    }
    if (defaults == nullptr)
        return;
    SetName(platform::LoadString(defaults->GetKind() == 73 ? 25396 : 25397));
    m_dSafeApproachX = defaults->m_dSafeApproachX;
    m_dSafeApproachZ = defaults->m_dSafeApproachZ;
    m_dFinishAllowanceX = defaults->m_dFinishAllowanceX;
    m_dFinishAllowanceZ = defaults->m_dFinishAllowanceZ;
    m_dDepthOfCut = defaults->m_dDepthOfCut;
    SetConstantCuttingSpeed(defaults->m_nConstantCuttingSpeed);
    m_dCuttingEdgeClearance = defaults->m_dLeadingGougeClearance;
    m_dTrailingEdgeClearance = defaults->m_dTrailingGougeClearance;
    m_dPlungeFeedFactor = defaults->m_dFeedIntoMaterial;
    m_nEndOfCutMotion = defaults->m_nEndOfCutMotion;
    m_dRetractDistance = defaults->m_dRetractDistance;
    m_nCuttingEdgeGougeCheck = defaults->m_nPreventLeadingGouge;
    m_nTrailingEdgeGougeCheck = defaults->m_nPreventTrailingGouge;
    m_nOmitUndercuts = defaults->m_nOmitUndercuts;
    // Starts with the outside position, which also stands when no tool is given; only bar turning
    // replaces it below.
    m_nEndPosition = DefaultsEndPosition(*defaults, 0);
    m_nContouringCutInRoughing = defaults->m_nContouringCutInRoughing;
    SetDoNotOutputAsCycle(defaults->m_nDoNotOutputAsCycle);
    if (workSetUp != nullptr)
        SetLimitingSpindleSpeed(workSetUp->m_dLimitingSpindleSpeed);
    if (tool != nullptr) {
        // Cutting data come from the tool as given, while the class that picks the approach looks
        // through a form tool to its base tool.
        TakeToolCuttingData(*tool);
        const int toolClass = EffectiveToolClass(*tool);
        if (toolClass == toolclass::kExternalTurning) {
            m_nApproachMode = DefaultsApproach(*defaults, 0);
        } else if (toolclass::IsBarTurning(toolClass)) {
            m_nApproachMode = DefaultsApproach(*defaults, 1);
            m_nEndPosition = DefaultsEndPosition(*defaults, 1);
        } else {
            m_nApproachMode = DefaultsApproach(*defaults, 1);
        }
    }
    m_nNoseRadiusCompensation = 2;
    // With both passes off in the defaults the process keeps its value, which is -1 in a new
    // operation.
    TakeProcessSwitches(defaults->m_nFinishingPass, defaults->m_nRoughingPass);
    m_nPlungeMotion = 0;
}

double RoundSpindleValue(double value)
{
    return std::round(value);
}

const CToolData* EffectiveTool(const CToolData* tool)
{
    if (tool != nullptr && tool->GetToolClass() == toolclass::kForm) {
        // The cast relies on the form class being reported only by CToolForm objects. Just one
        // level is unwrapped: a base tool that is itself a form tool is returned as it is.
        const CToolData* base = static_cast<const CToolForm*>(tool)->GetBaseTool();
        return base != nullptr ? base : tool;
    }
    return tool;
}

// A non-null tool never yields null from EffectiveTool, so the result can be dereferenced
// directly.
int EffectiveToolClass(const CToolData& tool) { return EffectiveTool(&tool)->GetToolClass(); }

// Any nonzero value of internal selects the inside variant, here and in DefaultsEndPosition.
int DefaultsApproach(const CTavContourZezaDefaults& defaults, int internal)
{
    return internal != 0 ? defaults.m_nOption20 : defaults.m_nOption19;
}

int DefaultsEndPosition(const CTavContourZezaDefaults& defaults, int internal)
{
    return internal != 0 ? defaults.m_nOption22 : defaults.m_nOption21;
}

int DefaultsOvershootRequired(const CTavContourZezaDefaults& defaults)
{
    return defaults.m_nOption23;
}
