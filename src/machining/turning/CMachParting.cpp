// The parting operation: data, archive, defaults, the radii from the blank
// and the toolpath (straight, or with a chamfer or radius on the corner).
#include "machining/turning/CMachParting.h"
#include "machining/framework/operations/OperationStock.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/defaults/CTavZezaPartingDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolGrooving.h"

TAVO_IMPLEMENT_SERIAL(CMachParting, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

CMachParting::CMachParting() = default;

CMachParting::~CMachParting() = default;

void CMachParting::Serialize(platform::Archive& ar)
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
    value(ptPartingPoint.x);
    value(ptPartingPoint.y);
    value(dSafeApproach);
    word(bPeckingRequired);
    value(dPeckDepth);
    value(dStartRadius);
    value(dEndRadius);
    value(dReducedFeedRadius);
    value(dCuttingSpeed);
    value(dFeed);
    value(dReducedFeedFactor);
    word(nRetractPosition);
    value(dRetractDistance);
    word(nApproachMode);
    value(dOvershoot);
    if (ar.IsStoring() || GetLoadedSchema() > 13) {
        word(nPartingType);
        value(dCornerFeedFactor);
        value(dCornerSize);
    }
}

void CMachParting::InitFromDefaults(const CMachParting* previous,
                                    const CTavZezaPartingDefaults* defaults,
                                    const CToolData* tool, const CWorkSetUp* workSetUp)
{
    if (previous != nullptr && tool != nullptr &&
        previous->GetToolNumber() == tool->nToolNumber) {
        SetName(previous->GetName());
        SetConstantCuttingSpeed(previous->GetConstantCuttingSpeed());
        SetLimitingSpindleSpeed(previous->GetLimitingSpindleSpeed());
        dSafeApproach = previous->dSafeApproach;
        bPeckingRequired = previous->bPeckingRequired;
        dPeckDepth = previous->dPeckDepth;
        dCuttingSpeed = previous->dCuttingSpeed;
        dFeed = previous->dFeed;
        dReducedFeedFactor = previous->dReducedFeedFactor;
        nRetractPosition = previous->nRetractPosition;
        dRetractDistance = previous->dRetractDistance;
        nApproachMode = previous->nApproachMode;
        dOvershoot = previous->dOvershoot;
        dReducedFeedRadius = previous->dReducedFeedRadius;
        dCornerFeedFactor = previous->dCornerFeedFactor;
        nPartingType = previous->nPartingType;
        dCornerSize = previous->dCornerSize;
        return;
    }
    SetName(platform::LoadString(25627));
    if (defaults != nullptr) {
        SetConstantCuttingSpeed(defaults->m_nConstantCuttingSpeed);
        dSafeApproach = defaults->m_dSafeApproach;
        bPeckingRequired = defaults->m_nPecking;
        dOvershoot = defaults->m_dOvershoot;
        dReducedFeedFactor = defaults->m_dReducedFeed;
        nRetractPosition = defaults->m_nPositionAfter;
        dRetractDistance = defaults->m_dRetractDistance;
        nApproachMode = defaults->m_nApproach;
        dCornerFeedFactor = defaults->m_dCornerFeedFactor;
    }
    if (workSetUp != nullptr)
        SetLimitingSpindleSpeed(workSetUp->m_dLimitingSpindleSpeed);
    if (tool != nullptr) {
        dCuttingSpeed = tool->dCutSpeed;
        dFeed = tool->dFeedRate;
    }
    dReducedFeedRadius = turning_ops::kUnset;
}

int CMachParting::CheckPartingZ(const CContour& blank, double z)
{
    double minZ = 0.0, maxZ = 0.0, minY = 0.0, maxY = 0.0;
    if (!turning_ops::MemberExtents(blank, minZ, maxZ, minY, maxY))
        return 40527;
    return z < minZ - 1e-05 || z > maxZ + 1e-05 ? 40527 : 0;
}

void CMachParting::SetDiametersFromBlank(const CContour& blank, const rxyzcoord_record& p)
{
    std::vector<double> radii = turning_ops::VerticalCrossings(blank, p.x);
    // With the left reference corner the toolpath Z lies one tool width
    // beyond the picked Z, which may be beyond the end of the blank: the
    // cut still starts on the blank, so its nearest end gives the diameters.
    double minZ = 0.0, maxZ = 0.0, minY = 0.0, maxY = 0.0;
    if (radii.empty() && turning_ops::MemberExtents(blank, minZ, maxZ, minY, maxY))
        radii = turning_ops::VerticalCrossings(blank, std::clamp(p.x, minZ, maxZ));
    if (radii.empty()) {
        dStartRadius = std::max(0.0, maxY);
        dEndRadius = 0.0;
        return;
    }
    const double largest = *std::max_element(radii.begin(), radii.end());
    double smallest = *std::min_element(radii.begin(), radii.end());
    // Crossings at a shared member end count once; a single crossing is a
    // solid bar, parted off down to the axis.
    std::vector<double> distinct;
    for (double r : radii)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [r](double d) { return std::fabs(d - r) < 1e-05; }))
            distinct.push_back(r);
    if (distinct.size() == 1)
        smallest = 0.0;
    dStartRadius = largest;
    dEndRadius = std::max(0.0, smallest);
}

int CMachParting::TakeTool(const CToolData* tool, const CWorkSetUp* workSetUp)
{
    const CToolData* base = turning_ops::BaseTool(tool);
    if (base != nullptr) {
        dToolWidth = base->GetTipWidth();
        if (const auto* grooving = dynamic_cast<const CToolGrooving*>(base))
            nToolReferenceSide = grooving->nReferenceCorner;
    }
    if (workSetUp != nullptr) {
        dClearanceZ = workSetUp->m_dClearanceZ;
        dClearanceODRadius = 0.5 * workSetUp->m_dClearanceOd;
        dClearanceIDRadius = 0.5 * workSetUp->m_dClearanceId;
    }
    return 1;
}

double CMachParting::ToolpathZ() const
{
    return nToolReferenceSide == 0 ? ptPartingPoint.x - dToolWidth : ptPartingPoint.x;
}

int CMachParting::ComputeSpindleSpeed()
{
    if (GetConstantCuttingSpeed() == 1) {
        m_dSpindleSpeed1 = GetLimitingSpindleSpeed();
        m_dSpindleSpeed2 = GetLimitingSpindleSpeed();
        return 1;
    }
    // The blade cuts at the cutting speed where it enters the bar and
    // slower inwards: the rpm is that of the start diameter. An rpm taken at
    // the mean diameter would run the outer rim at up to twice the speed
    // the user gave.
    const double d = 2.0 * dStartRadius;
    if (d <= 0.0)
        return 0;
    double n = dCuttingSpeed * GetSpeedUnitFactor() / (d * turning_ops::kPi);
    if (GetLimitingSpindleSpeed() != 0.0 && n > GetLimitingSpindleSpeed())
        n = GetLimitingSpindleSpeed();
    m_dSpindleSpeed1 = n;
    m_dSpindleSpeed2 = n;
    return 1;
}

void CMachParting::ComputeCuttingPower(double kc, double width, double efficiency, int ownData,
                                       double ownFeed, double ownSpeed)
{
    const double f = ownData != 0 ? ownFeed : dFeed;
    const double v = ownData != 0 ? ownSpeed : dCuttingSpeed;
    if (f <= 0.0 || efficiency <= 0.0)
        return;
    const double power = std::pow(0.4 / f, 0.29) * v * kc * f * width / 60000.0 / efficiency;
    if (ownData == 0)
        SetGraphValueA(power);
    SetGraphValueB(power);
}

void CMachParting::GetCuttingData(double* feed, double* speed, int) const
{
    if (feed != nullptr)
        *feed = dFeed;
    if (speed != nullptr)
        *speed = dCuttingSpeed;
}

void CMachParting::SetNoseOffsets()
{
    dNoseOffsetZ = dToolNoseRadius;
    dNoseOffsetX = -dToolNoseRadius;
}

void CMachParting::Approach(double zt)
{
    const double safe = dStartRadius + dSafeApproach;
    // An approach mode never set (new or imported operations) is direct: a
    // feed from wherever the tool stands could cut through the part.
    if (nApproachMode == 1)
        AddRapidXZ(zt, dClearanceODRadius);
    AddRapidXZ(zt, safe);
    AddToolChange(dFeed, dCuttingSpeed);
}

void CMachParting::Retract(double zt)
{
    AddEndOfPass();
    if (nRetractPosition == 1)
        AddRapidXZ(zt, dClearanceODRadius);
    else
        AddRapidXZ(zt, dStartRadius + dSafeApproach);
}

void CMachParting::PlungeToEnd(double zt, double from, double reducedRadius)
{
    const double e = dEndRadius - dOvershoot;
    const double reduced = dReducedFeedFactor * dFeed;
    if (bPeckingRequired == 0) {
        AddFeedRate(dFeed);
        AddLinearXZ(zt, reducedRadius);
        AddFeedRate(reduced);
        AddLinearXZ(zt, e);
        return;
    }
    bool reducedOn = false;
    double r = from - dPeckDepth;
    while (r > e) {
        if (r >= reducedRadius) {
            AddFeedRate(dFeed);
            AddLinearXZ(zt, r);
        } else {
            if (!reducedOn) {
                AddFeedRate(dFeed);
                AddLinearXZ(zt, reducedRadius);
                reducedOn = true;
            }
            AddFeedRate(reduced);
            AddLinearXZ(zt, r);
        }
        if (dRetractDistance > 0.0)
            AddRapidXZ(zt, r + dRetractDistance);
        r -= dPeckDepth;
    }
    if (std::fabs(r + dPeckDepth - e) > 1e-05) {
        // The reduced feed starts at its radius also inside the last peck.
        if (!reducedOn && reducedRadius > e + 1e-05 && reducedRadius < r + dPeckDepth - 1e-05) {
            AddFeedRate(dFeed);
            AddLinearXZ(zt, reducedRadius);
            AddFeedRate(reduced);
        } else if (!reducedOn && reducedRadius >= r + dPeckDepth - 1e-05) {
            AddFeedRate(reduced);
        }
        AddLinearXZ(zt, e);
    }
}

int CMachParting::StraightParting(double zt, double reducedRadius)
{
    Approach(zt);
    PlungeToEnd(zt, dStartRadius, reducedRadius);
    Retract(zt);
    return 1;
}

int CMachParting::CornerParting(double zt, double reducedRadius, const CContour& blank)
{
    const CToolData* tool = turning_ops::BaseTool(pTool);
    dToolNoseRadius = tool != nullptr ? tool->GetNoseRadius() : 0.0;
    const std::vector<double> radii = turning_ops::VerticalCrossings(blank, zt);
    if (radii.empty())
        return 0;
    const double pr = *std::max_element(radii.begin(), radii.end());
    if (pr == 0.0)
        return 0;
    const rxyzcoord_record p{zt, pr, 0.0};
    // S: the blank's line through P (a level line for an arc), kept on the
    // side of larger Z.
    rxyzcoord_record sFar{};
    bool found = false;
    for (const auto& member : blank.GetMemberList().Entities()) {
        if (member->IsDeleted() || member->IsPointOn(p) == 0)
            continue;
        if (member->GetType() == ENTITY_LINE) {
            rxyzcoord_record a{}, b{};
            member->GetStartPoint(a);
            member->GetEndPoint(b);
            sFar = a.x < p.x ? b : a;
        } else {
            sFar = {0.0, pr, 0.0};
        }
        found = true;
        break;
    }
    if (!found || sFar.x <= p.x + 1e-05)
        return 0;
    const double len = std::hypot(sFar.x - p.x, sFar.y - p.y);
    const double ux = (sFar.x - p.x) / len;
    const double uy = (sFar.y - p.y) / len;
    const double c = dCornerSize;
    const double nr = dToolNoseRadius;
    rxyzcoord_record vEnd{zt, pr - c, 0.0};
    rxyzcoord_record sEnd{p.x + c * ux, p.y + c * uy, 0.0};
    rxyzcoord_record centre{};
    if (nPartingType == 2) {
        const double a = std::atan2(sEnd.y - vEnd.y, sEnd.x - vEnd.x);
        const double sa = std::sin(a);
        const double d = (std::fabs(sa) > 1e-12 ? nr / (4.0 * sa) : 0.0) + nr / 4.0;
        vEnd.y -= d;
        sEnd.x += d;
    } else {
        // The corner arc of the reference point: the nose centre runs at
        // the fillet radius plus the nose radius, moved by the nose offsets.
        SetNoseOffsets();
        const rxyzcoord_record fillet{zt + c, pr - c, 0.0};
        centre = {fillet.x + dNoseOffsetZ, fillet.y + dNoseOffsetX, 0.0};
        sEnd = {centre.x, centre.y + c + nr, 0.0};
        vEnd = {centre.x - (c + nr), centre.y, 0.0};
    }
    const double safe = dStartRadius + dSafeApproach;
    Approach(zt);
    const double yv = vEnd.y;
    if (bPeckingRequired != 0 && dPeckDepth > 0.0) {
        const double bottom = yv - nr;
        double r = dStartRadius - dPeckDepth;
        if (std::fabs(r - bottom) < 1e-05) {
            AddFeedRate(dFeed);
            AddLinearXZ(zt, bottom);
        } else {
            while (r - bottom > 1e-05) {
                AddFeedRate(dFeed);
                AddLinearXZ(zt, r);
                if (dRetractDistance > 0.0)
                    AddRapidXZ(zt, r + dRetractDistance);
                r -= dPeckDepth;
            }
            if ((r + dPeckDepth) - bottom > 1e-05)
                AddLinearXZ(zt, bottom);
        }
    } else {
        AddFeedRate(dFeed);
        AddLinearXZ(zt, yv);
    }
    AddRapidXZ(zt, safe);
    AddRapidXZ(sEnd.x, safe);
    AddLinearXZ(sEnd.x, sEnd.y);
    AddFeedRate(dCornerFeedFactor * dFeed);
    if (nPartingType == 2)
        AddLinearXZ(vEnd.x, vEnd.y);
    else
        AddArcCCWXZ(vEnd.x, vEnd.y, centre.x, centre.y);
    PlungeToEnd(zt, yv, reducedRadius);
    Retract(zt);
    return 1;
}

int CMachParting::GenerateToolpath(CToolpathContext& context)
{
    if (context.mode == 5)
        return 1;
    if (GetValidationState() == 0)
        return 1;
    ClearToolpath();
    const int result = RunGeneration(context);
    if (result == 0) {
        ClearToolpath();
        SetValidationState(1);
        return 0;
    }
    SetValidationState(0);
    return 1;
}

int CMachParting::RunGeneration(CToolpathContext& context)
{
    pWorkSetUp = context.workSetUp;
    pTool = context.tool;
    if (TakeTool(context.tool, context.workSetUp) == 0)
        return 0;
    if (CMachiningData::GenerateToolpath(context) == 0)
        return 0;
    if (context.drawing == nullptr)
        return 0;
    const CContour* blank = GenerationStock(context);
    if (blank == nullptr)
        return 0;
    // A peck depth of 0 or less never reaches the end radius.
    if (bPeckingRequired != 0 && dPeckDepth <= 0.0)
        return 0;
    GetContour().Copy(*blank);
    SelectMainToolpath();
    double reducedRadius = dReducedFeedRadius;
    if (std::fabs(reducedRadius - turning_ops::kUnset) < 1e-05)
        reducedRadius = dEndRadius;
    const double zt = ToolpathZ();
    int result = 0;
    if (nPartingType != 0)
        result = CornerParting(zt, reducedRadius, *blank);
    if (result == 0) {
        ClearToolpath();
        SelectMainToolpath();
        result = StraightParting(zt, reducedRadius);
    }
    ComputeSpindleSpeed();
    const rxyzcoord_record end = GetCurrentPosition();
    if (context.workSetUp != nullptr) {
        context.workSetUp->SetCurrentToolPosition(end.x, TurretX(end.y), end.z);
        context.tool->BuildToolChangeMotions(GetToolChangeClearances(*context.workSetUp), end.x,
                                             TurretX(end.y), end.z);
    }
    return result;
}
