// The grooving operation's data: archive, defaults, tool values, speeds,
// retract and post-processor variables.
#include "machining/turning/CMachGroove.h"

#include <cmath>

#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/TurningPostAdapter.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/model/ToolClasses.h"

// Carries one grooving operation from its settings to the values handed to the post-processor.
// InitFromDefaults fills the settings, TakeTool adds the tool's geometry and resets the working
// values, and ComputeSpindleSpeed turns cutting speeds into two rpm values. SetPostVariables reads
// the results of all three, so it must come after them. nProcess steers the choice of pass: 0 is
// roughing alone, 1 finishing alone and 5 both. nGrooveType decides whether the groove is cut
// radially or into a face.
TAVO_IMPLEMENT_SERIAL(CMachGroove, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachGroove::CMachGroove() = default;

CMachGroove::~CMachGroove()
{
    contGroove.RemoveAllMembers();
    contBlank.RemoveAllMembers();
}

// Any type other than EXTERNAL and INTERNAL counts as FACE, an unknown value included.
int CMachGroove::GetOperationType() const
{
    return nGrooveType == EXTERNAL || nGrooveType == INTERNAL ? RADIAL : FACE;
}

// The archive holds bare values without tags, so the order of the calls is the file format.
// Swapping or inserting one shifts every value read after it; a new field belongs at the end,
// behind a check on a raised schema number.
void CMachGroove::Serialize(platform::Archive& ar)
{
    CMachiningData::Serialize(ar);
    auto value = [&ar](double& v) {
        if (ar.IsStoring())
            ar.WriteDouble(v);
        else
            v = ar.ReadDouble();
    };
    auto word = [&ar](std::int32_t& v) {
        if (ar.IsStoring())
            ar.WriteInt32(v);
        else
            v = ar.ReadInt32();
    };
    // Only x and y are archived; a loaded point keeps whatever z it had before.
    auto point = [&](rxyzcoord_record& p) {
        value(p.x);
        value(p.y);
    };
    word(nGrooveType);
    value(dFinishAllowance);
    value(dWidthOfCut);
    value(dDepthOfCut);
    word(nCuttingMethod);
    word(nProcess);
    word(nStartLocation);
    value(dSafeApproach);
    value(dRoughFeed);
    value(dFinishFeed);
    value(dRoughCuttingSpeed);
    value(dFinishCuttingSpeed);
    word(nRetractPosition);
    value(dRetractDistance);
    word(nApproachMode);
    value(dClearanceZLeft);
    point(ptStartPosition);
    point(ptFirstPick);
    point(ptSecondPick);
    value(dDwellUnit);
    value(dDwellAtBottom);
    value(dLateralRetract);
    word(bFirstPlungePecking);
    value(dFirstPlungePeckDepth);
    value(dFirstPlungeFeedFactor);
    word(bStartAfterFirstWidth);
    word(bSkipLastPlunge);
    word(bPeckingRequired);
    word(m_nPickedObjectId);
    word(nEndEntityId);
    const bool storing = ar.IsStoring();
    const int version = GetLoadedSchema();
    // Storing writes every field, while loading reads just those the file's schema held. A schema
    // 10 file, for example, supplies the two reserved values and bToolRadiusAtEntryExit but not
    // dCornerFeedFactor, which keeps its value from before the load.
    if (storing || version > 8) {
        value(dReserved1);
        value(dReserved2);
    }
    if (storing || version > 9)
        word(bToolRadiusAtEntryExit);
    if (storing || version > 13)
        value(dCornerFeedFactor);
}

// Settings come either wholly from the previous operation or in layers: spindle limit from the
// setup, feeds and speeds from the tool, the rest from the defaults. Each pointer may be null; its
// layer is then skipped and the members concerned keep their values.
void CMachGroove::InitFromDefaults(const CMachGroove* previous,
                                   const CTavZezaGrooveDefaults* defaults, const CToolData* tool,
                                   const CWorkSetUp* workSetUp)
{
    // With the same tool number the previous operation wins, and the setup, the tool's feeds and
    // the defaults are not consulted. The groove type, the picked points and the entity ids are
    // not copied, since they belong to the particular groove.
    if (previous != nullptr && tool != nullptr &&
        previous->GetToolNumber() == tool->nToolNumber) {
        SetName(previous->GetName());
        dSafeApproach = previous->dSafeApproach;
        dFinishAllowance = previous->dFinishAllowance;
        nProcess = previous->nProcess;
        nStartLocation = previous->nStartLocation;
        nCuttingMethod = previous->nCuttingMethod;
        dWidthOfCut = previous->dWidthOfCut;
        dDepthOfCut = previous->dDepthOfCut;
        dDwellUnit = previous->dDwellUnit;
        dDwellAtBottom = previous->dDwellAtBottom;
        SetConstantCuttingSpeed(previous->GetConstantCuttingSpeed());
        SetLimitingSpindleSpeed(previous->GetLimitingSpindleSpeed());
        dRoughFeed = previous->dRoughFeed;
        dFinishFeed = previous->dFinishFeed;
        dRoughCuttingSpeed = previous->dRoughCuttingSpeed;
        dFinishCuttingSpeed = previous->dFinishCuttingSpeed;
        nRetractPosition = previous->nRetractPosition;
        dRetractDistance = previous->dRetractDistance;
        nApproachMode = previous->nApproachMode;
        dClearanceZLeft = previous->dClearanceZLeft;
        dLateralRetract = previous->dLateralRetract;
        bFirstPlungePecking = previous->bFirstPlungePecking;
        dFirstPlungePeckDepth = previous->dFirstPlungePeckDepth;
        dFirstPlungeFeedFactor = previous->dFirstPlungeFeedFactor;
        bStartAfterFirstWidth = previous->bStartAfterFirstWidth;
        bSkipLastPlunge = previous->bSkipLastPlunge;
        bPeckingRequired = previous->bPeckingRequired;
        SetDoNotOutputAsCycle(previous->GetDoNotOutputAsCycle());
        bToolRadiusAtEntryExit = previous->bToolRadiusAtEntryExit;
        dCornerFeedFactor = previous->dCornerFeedFactor;
        return;
    }
    if (workSetUp != nullptr)
        SetLimitingSpindleSpeed(workSetUp->m_dLimitingSpindleSpeed);
    if (tool == nullptr)
        return;
    dRoughCuttingSpeed = tool->dCutSpeedRough;
    dFinishCuttingSpeed = tool->dCutSpeedFinish;
    dRoughFeed = tool->dFeedRateRough;
    dFinishFeed = tool->dFeedRateFinish;
    const int cls = turning_ops::BaseToolClass(tool);
    // A tool of another class still leaves its feeds and speeds here, but gets no defaults and no
    // name.
    if ((cls != toolclass::kFaceGroove && cls != toolclass::kExternalGroove && cls != toolclass::kInternalGroove) || defaults == nullptr)
        return;
    dSafeApproach = defaults->m_dSafeApproach;
    dFinishAllowance = defaults->m_dFinishAllowance;
    // Exactly one flag set selects that pass alone; both set, or neither, gives 5, roughing and
    // finishing.
    if (defaults->m_nRoughing != 0 && defaults->m_nFinishing == 0)
        nProcess = 0;
    else if (defaults->m_nRoughing == 0 && defaults->m_nFinishing != 0)
        nProcess = 1;
    else
        nProcess = 5;
    nCuttingMethod = defaults->m_nCuttingMethod;
    nStartLocation = defaults->m_nStartLocation;
    bPeckingRequired = defaults->m_nPecking;
    dDepthOfCut = defaults->m_dDepthOfCut;
    SetConstantCuttingSpeed(defaults->m_nConstantCuttingSpeed);
    dWidthOfCut = defaults->m_dWidthOfCut;
    dDwellAtBottom = defaults->m_dDwellAtBottom;
    // The unit is a flag kept as a double: 1.0 makes SetPostVariables read dDwellAtBottom as
    // spindle revolutions.
    dDwellUnit = defaults->m_nDwellMode != 0 ? 1.0 : 0.0;
    nApproachMode = defaults->m_nApproach;
    nRetractPosition = defaults->m_nPositionAfter;
    dRetractDistance = defaults->m_dValue15;
    dLateralRetract = defaults->m_dLateralRetract;
    bFirstPlungePecking = defaults->m_nFirstPlungePecking;
    dFirstPlungePeckDepth = defaults->m_dFirstPeckDepth;
    dFirstPlungeFeedFactor = defaults->m_dFirstPlungeFeed;
    bStartAfterFirstWidth = defaults->m_nStartAfterFirstWidth;
    bSkipLastPlunge = defaults->m_nSkipShortLastPlunge;
    // For an internal grooving tool the flag keeps the value it already had.
    if (cls != toolclass::kInternalGroove)
        SetDoNotOutputAsCycle(defaults->m_nDoNotOutputAsCycle);
    bToolRadiusAtEntryExit = defaults->m_nToolRadiusInFinishing;
    dCornerFeedFactor = defaults->m_dCornerFeedFactor;
    SetName(platform::LoadString(cls == toolclass::kExternalGroove ? 25054 : (cls == toolclass::kFaceGroove ? 25053 : 25055)));
}

// Returns 0 before assigning anything when the tool is null or unsuitable, and 1 once the tool's
// values are taken over.
int CMachGroove::TakeTool(const CToolData* tool)
{
    if (tool == nullptr || IsToolSuitable(tool) == 0)
        return 0;
    const CToolData* base = turning_ops::BaseTool(tool);
    pTool = base;
    // This and dWorkDepthOfCut below are working copies. A later change to dSafeApproach or
    // dDepthOfCut, as by SetCuttingData, does not reach them until a tool is taken again.
    dApproachLevel = dSafeApproach;
    if (const auto* grooving = dynamic_cast<const CToolGrooving*>(base))
        nToolReferenceSide = grooving->nReferenceCorner;
    nProfileKind = -1;
    dToolWidth = base->GetTipWidth();
    dToolMaxDepth = base->GetMaxCutDepth();
    if (nGrooveType == INTERNAL) {
        // Inside a bore the reach is what the tip stands out beyond half the tool's diameter, and
        // it replaces the tool's own maximum depth. A tip offset of 12 with diameter 16 leaves 4;
        // an offset of 6 would give -2 and is held at 0.
        dToolMaxDepth = base->GetTipOffset() - base->GetDiameter() / 2.0;
        if (dToolMaxDepth < 0.0)
            dToolMaxDepth = 0.0;
    }
    dToolNoseRadius = base->GetNoseRadius();
    dWorkDepthOfCut = dDepthOfCut;
    bSkipWallPlunges = 1;
    bFirstPlunge = 1;
    return 1;
}

double CMachGroove::GetFeedRate(int which) const
{
    return which == 0 ? dRoughFeed : (which == 1 ? dFinishFeed : 0.0);
}

double CMachGroove::GetCuttingSpeed(int which) const
{
    return which == 0 ? dRoughCuttingSpeed : (which == 1 ? dFinishCuttingSpeed : 0.0);
}

void CMachGroove::GetCuttingData(double* feed, double* speed, int pass) const
{
    // A pass of -1 follows nProcess, and for 5 that means the roughing values; a caller wanting
    // the finishing ones must pass 1. Any other index yields 0.0 from both getters.
    const int which = pass == -1 ? (nProcess == 1 ? 1 : 0) : pass;
    if (feed != nullptr)
        *feed = GetFeedRate(which);
    if (speed != nullptr)
        *speed = GetCuttingSpeed(which);
}

// Changes the roughing values only; the finishing feed and speed stay as they are.
void CMachGroove::SetCuttingData(double feed, double cuttingSpeed, double depthOfCut)
{
    dRoughFeed = feed;
    dRoughCuttingSpeed = cuttingSpeed;
    dDepthOfCut = depthOfCut;
}

void CMachGroove::ComputeCuttingPower(double kc, double width, double efficiency, int ownData,
                                      double ownFeed, double ownSpeed)
{
    const double f = ownData != 0 ? ownFeed : dRoughFeed;
    const double v = ownData != 0 ? ownSpeed : dRoughCuttingSpeed;
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    // Both graph values then keep their earlier contents.
    if (!(f > 0.0) || !(efficiency > 0.0))
        return;
    // The power term corrects kc for chip thickness: it is 1 at a feed of 0.4 and grows as the
    // feed falls. With feed 0.4, speed 150, kc 2000, width 3 and efficiency 0.8 the result is 6 /
    // 0.8 = 7.5, in kW if speed is in m/min, lengths in mm and kc in N/mm2.
    const double power = std::pow(0.4 / f, 0.29) * v * kc * f * width / 60000.0 / efficiency;
    // Value A follows the operation's own data only, so a trial with the caller's feed and speed
    // moves B and leaves A for comparison.
    if (ownData == 0)
        SetGraphValueA(power);
    SetGraphValueB(power);
}

void CMachGroove::ComputeSpindleSpeed()
{
    const double limit = GetLimitingSpindleSpeed();
    // At constant cutting speed the rpm changes with the diameter, so no single value fits and
    // both take the limit.
    if (GetConstantCuttingSpeed() != 0) {
        m_dSpindleSpeed1 = limit;
        m_dSpindleSpeed2 = limit;
        return;
    }
    const double factor = GetSpeedUnitFactor();
    auto rpm = [&](double speed, double diameter) {
        // A diameter of zero or less gives 0 rpm rather than a division by zero. With a unit
        // factor of 1000, speed 150 on diameter 50 gives about 955 rpm.
        return diameter > 0.0 ? speed * factor / (turning_ops::kPi * diameter) : 0.0;
    };
    m_dSpindleSpeed1 = rpm(dRoughCuttingSpeed, dRoughReferenceDiameter);
    // An unset finishing diameter falls back to the roughing one; the sentinel is compared with a
    // tolerance because it is a double.
    const double finishDiameter =
        std::fabs(dFinishReferenceDiameter - turning_ops::kUnset) < 1e-05
            ? dRoughReferenceDiameter
            : dFinishReferenceDiameter;
    m_dSpindleSpeed2 = rpm(dFinishCuttingSpeed, finishDiameter);
    // A limit of 0 means no limit. With a limit of 800, the 955 rpm above would become 800.
    if (limit != 0.0) {
        if (m_dSpindleSpeed1 >= limit)
            m_dSpindleSpeed1 = limit;
        if (m_dSpindleSpeed2 >= limit)
            m_dSpindleSpeed2 = limit;
    }
}

// The first speed belongs to the first pass that is run; the second is nonzero only when finishing
// follows roughing.
void CMachGroove::GetSpindleSpeeds(double& first, double& second) const
{
    first = nProcess == 1 ? m_dSpindleSpeed2 : m_dSpindleSpeed1;
    second = nProcess == 5 ? m_dSpindleSpeed2 : 0.0;
}

void CMachGroove::MoveToRetractPosition()
{
    if (nRetractPosition == 0 || pWorkSetUp == nullptr)
        return;
    // In these points x runs along the spindle axis and y is a radius. Each case changes one
    // coordinate and keeps the other, so the tool leaves the groove straight: radially for
    // EXTERNAL and INTERNAL, axially for faces.
    const rxyzcoord_record p = GetCurrentPosition();
    switch (nGrooveType) {
    case EXTERNAL:
        // The setup holds a diameter, hence the half: 120 becomes a radius of 60.
        AddRapidXZ(p.x, pWorkSetUp->m_dClearanceOd / 2.0);
        break;
    case INTERNAL:
        AddRapidXZ(p.x, m_dClearanceIdRadius);
        break;
    case RIGHT_FACE:
        AddRapidXZ(pWorkSetUp->m_dClearanceZ, p.y);
        break;
    default:
        AddRapidXZ(dClearanceZLeft, p.y);
        break;
    }
}

void CMachGroove::WritePostVariables(OperationPostVariables& post) const
{
    TurningPostAdapter sink(post);
    SetPostVariables(sink);
}

void CMachGroove::SetPostVariables(TurningPostVariables& sink) const
{
    double dwell = dDwellSeconds;
    // Revolutions become seconds through the roughing rpm: 2 revolutions at 600 rpm last 0.2 s.
    // While that rpm is still 0, dDwellSeconds is sent instead.
    if (dDwellUnit == 1.0 && m_dSpindleSpeed1 > 0.0)
        dwell = dDwellAtBottom / m_dSpindleSpeed1 * 60.0;
    const GrooveRecord& g = m_groove;
    const bool radial = nGrooveType == EXTERNAL || nGrooveType == INTERNAL;
    const double sideDegrees = g.sideAngle / turning_ops::kDegreesToRadians;
    // The control's grooving cycle plunges side by side across the groove
    // and stands for roughing by plunges only: lateral roughing, a finish
    // alone or a groove the tool cuts in one plunge are written as they are.
    // Its one feed and one peck depth serve every plunge: a first plunge
    // at a feed or peck of its own is written move by move, or the cycle
    // would run the whole groove at the first plunge's feed.
    const bool peckingAlike =
        bFirstPlungePecking == 0 ||
        (bPeckingRequired != 0 && std::fabs(dFirstPlungePeckDepth - dDepthOfCut) < 1e-09);
    const bool firstPlungeAlike = std::fabs(dFirstPlungeFeedFactor - 1.0) < 1e-09 && peckingAlike;
    // The width test asks whether anything remains beside one plunge. Base width 10, allowance 0.2
    // and tool width 3 leave 6.6, so the cycle applies; base width 3.4 leaves 0 and does not.
    const bool plunging = (nProcess == 0 || nProcess == 5) && nCuttingMethod == 0 &&
                          dToolWidth > 0.0 && m_groove.baseWidth - 2.0 * dFinishAllowance - dToolWidth > 1e-05 &&
                          firstPlungeAlike;
    sink.SetGrooveCycleValues(plunging ? nProfileKind : 0, nGrooveType);
    sink.SetSysVarValue(52021, dwell);
    sink.SetSysVarPointer(52000, nToolReferenceSide);
    sink.SetSysVarValue(52204, ptMachiningStart.y);
    sink.SetSysVarValue(52205, ptMachiningStart.x);
    sink.SetSysVarValue(52166, dFinishAllowance);
    sink.SetSysVarValue(52167, dFinishAllowance);
    // Without pecking each plunge goes from its start to the bottom at
    // once: the cycle's depth of each cut is then that whole plunge.
    const double plunge = radial ? std::fabs(ptMachiningStart.y - ptGrooveEnd.y)
                                 : std::fabs(ptMachiningStart.x - ptGrooveEnd.x);
    // Pecking with a depth of 0 also falls back to the whole plunge. For a radial groove from
    // radius 30 to 22 that is 8, against 2 when pecking by 2.
    sink.SetSysVarValue(52019, bPeckingRequired != 0 && dDepthOfCut > 0.0 ? dDepthOfCut : plunge);
    sink.SetSysVarValue(52065, dSafeApproach);
    sink.SetSysVarValue(52027, dRoughFeed);
    sink.SetSysVarValue(52194, ptMachiningStart.y);
    sink.SetSysVarValue(52195, ptMachiningStart.x);
    sink.SetSysVarValue(52192, ptGrooveEnd.y);
    sink.SetSysVarValue(52193, ptGrooveEnd.x);
    // Radial and face grooves use different variable numbers for the same quantity, here and
    // below. Only the number matching the groove type is set, so a new value of this sort needs
    // both.
    sink.SetSysVarValue(radial ? 52214 : 52187, dToolWidth);
    sink.SetSysVarValue(52215, g.topDiameter);
    sink.SetSysVarPointer(radial ? 52211 : 52184, nStartLocation);
    sink.SetSysVarValue(radial ? 52218 : 52191, dWidthOfCut);
    if (radial)
        sink.SetSysVarValue(52208, nGrooveType == EXTERNAL ? g.topDiameter - g.depth
                                                            : g.topDiameter + g.depth);
    sink.SetSysVarValue(radial ? 52210 : 52183, g.depth);
    sink.SetSysVarValue(radial ? 52217 : 52190, g.grooveWidth);
    sink.SetSysVarValue(radial ? 52213 : 52186, sideDegrees);
    sink.SetSysVarValue(radial ? 52209 : 52181, g.baseCorner);
    sink.SetSysVarValue(radial ? 52216 : 52188, g.topCorner);
    sink.SetSysVarValue(52212, g.referenceZ);
    sink.SetSysVarValue(52189, g.topZ);
    sink.SetSysVarValue(52182, g.topZ - g.depth);
    sink.SetSysVarValue(52185, g.referenceDiameter);
}
