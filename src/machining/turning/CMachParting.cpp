// The parting operation: data, archive, defaults, the radii from the blank
// and the toolpath (straight, or with a chamfer or radius on the corner).
#include "machining/turning/CMachParting.h"
#include "machining/framework/operations/OperationStock.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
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

namespace detail_CMachParting {

using Interval = std::pair<double, double>;

// The chords of the region the stock's profile closes: its end joined back
// to its start across the chuck's end and along the inside (down the
// chuck's face and along the axis under a bar drawn as its face and
// outside; across the chuck's face of a tube drawn as its bore, front face
// and outside).
std::vector<turning_ops::Chord> RegionChords(const CContour& stock)
{
    std::vector<turning_ops::Chord> chords = turning_ops::ContourChords(stock, 1e-5);
    if (chords.empty())
        return chords;
    const rxyzcoord_record start = chords.front().first;
    const rxyzcoord_record end = chords.back().second;
    const rxyzcoord_record& higher = end.y >= start.y ? end : start;
    const rxyzcoord_record inner{higher.x, std::min(start.y, end.y), 0.0};
    chords.emplace_back(end, inner);
    chords.emplace_back(inner, start);
    return chords;
}

// The radial stretches of material of the region across the line Z = z,
// from the axis outwards.
std::vector<Interval> MaterialAcross(const std::vector<turning_ops::Chord>& chords, double z)
{
    std::vector<double> radii;
    for (const auto& [a, b] : chords) {
        if ((a.x <= z) == (b.x <= z))
            continue;
        radii.push_back(a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x));
    }
    std::sort(radii.begin(), radii.end());
    std::vector<Interval> out;
    for (std::size_t i = 0; i + 1 < radii.size(); i += 2)
        if (radii[i + 1] - radii[i] > 1e-9)
            out.emplace_back(std::max(0.0, radii[i]), radii[i + 1]);
    return out;
}

}  // namespace detail_CMachParting

void CMachParting::SetDiametersFromBlank(const CContour& blank, const rxyzcoord_record& p)
{
    namespace d = detail_CMachParting;
    // The blade cuts through the material on both sides of the line: a
    // stock turned down to the part up to the parting plane and left as
    // the bar behind it steps there, and the step's two ends are no tube's
    // bore and outside. What the region holds just beside the line on
    // either side says how far the cut goes: to the axis through a bar, to
    // the bore through a tube.
    const std::vector<turning_ops::Chord> chords = d::RegionChords(blank);
    auto measure = [&chords](double z, double& top, double& bottom) {
        bool any = false;
        for (double side : {-1e-3, 1e-3}) {
            const std::vector<d::Interval> material = d::MaterialAcross(chords, z + side);
            if (material.empty())
                continue;
            top = any ? std::max(top, material.back().second) : material.back().second;
            bottom = any ? std::min(bottom, material.front().first) : material.front().first;
            any = true;
        }
        return any;
    };
    double top = 0.0, bottom = 0.0;
    bool found = measure(p.x, top, bottom);
    // With the left reference corner the toolpath Z lies one tool width
    // beyond the picked Z, which may be beyond the end of the blank: the
    // cut still starts on the blank, so its nearest end gives the diameters.
    double minZ = 0.0, maxZ = 0.0, minY = 0.0, maxY = 0.0;
    const bool extents = turning_ops::MemberExtents(blank, minZ, maxZ, minY, maxY);
    if (!found && extents && maxZ - minZ > 4e-3)
        found = measure(std::clamp(p.x, minZ + 2e-3, maxZ - 2e-3), top, bottom);
    if (!found) {
        dStartRadius = std::max(0.0, maxY);
        dEndRadius = 0.0;
        return;
    }
    dStartRadius = top;
    dEndRadius = bottom < 1e-05 ? 0.0 : bottom;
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

namespace detail_CMachParting {

// A corner of the piece parted off on the parting plane: the corner itself
// and the far end of the outer line S that leaves it toward the piece.
struct PlaneCorner {
    rxyzcoord_record at{};
    rxyzcoord_record far{};
};

// The outline's outermost point on the plane Z = z from which a member runs
// on into the piece (toward larger Z), with that member: a line as it
// stands, an arc as the level line through the point.
bool OuterCornerAt(const CContour& outline, double z, PlaneCorner& corner, const CTavEntity*& member)
{
    std::vector<double> radii = turning_ops::VerticalCrossings(outline, z);
    std::sort(radii.rbegin(), radii.rend());
    for (double r : radii) {
        if (r <= 1e-05)
            break;
        const rxyzcoord_record p{z, r, 0.0};
        for (const auto& m : outline.GetMemberList().Entities()) {
            if (m->IsDeleted() || m->IsPointOn(p) == 0)
                continue;
            rxyzcoord_record far{};
            if (m->GetType() == ENTITY_LINE) {
                rxyzcoord_record a{}, b{};
                m->GetStartPoint(a);
                m->GetEndPoint(b);
                far = a.x > b.x ? a : b;
            } else if (m->GetType() == ENTITY_ARC) {
                rxyzcoord_record hi{};
                if (m->GetMaxCorner(hi) == 0 || hi.x <= z + 1e-05)
                    continue;
                far = {z + 10.0, r, 0.0};
            } else {
                continue;
            }
            if (far.x <= z + 1e-05)
                continue;
            corner = {p, far};
            member = m.get();
            return true;
        }
    }
    return false;
}

// The far end of the first member from the plane (its end toward the piece).
rxyzcoord_record FarEnd(const CTavEntity& member, const PlaneCorner& found)
{
    if (member.GetType() == ENTITY_LINE)
        return found.far;
    rxyzcoord_record a{}, b{};
    member.GetStartPoint(a);
    member.GetEndPoint(b);
    return a.x > b.x ? a : b;
}

// A part drawn with the very corner the operation cuts (a chamfer or radius
// whose ends lie where the asked one's would): its sharp corner is where
// the line beyond it meets the plane, and that line is S.
bool DrawnCorner(const CContour& part, const CTavEntity& first, const PlaneCorner& found, double size,
                 PlaneCorner& sharp)
{
    const double z = found.at.x;
    const rxyzcoord_record e1 = FarEnd(first, found);
    const double tol = std::max(10.0 * GetGeometryTolerance(), 1e-4);
    for (const auto& m : part.GetMemberList().Entities()) {
        if (m->IsDeleted() || m.get() == &first || m->GetType() != ENTITY_LINE || m->IsPointOn(e1) == 0)
            continue;
        rxyzcoord_record a{}, b{};
        m->GetStartPoint(a);
        m->GetEndPoint(b);
        const rxyzcoord_record nearEnd = a.x < b.x ? a : b;
        const rxyzcoord_record farEnd = a.x < b.x ? b : a;
        if (farEnd.x - nearEnd.x < 1e-05 || farEnd.x <= e1.x + 1e-05)
            continue;
        const rxyzcoord_record c{z, nearEnd.y + (farEnd.y - nearEnd.y) * (z - nearEnd.x) / (farEnd.x - nearEnd.x),
                                 0.0};
        const double len = std::hypot(farEnd.x - c.x, farEnd.y - c.y);
        const rxyzcoord_record sEnd{c.x + size * (farEnd.x - c.x) / len, c.y + size * (farEnd.y - c.y) / len, 0.0};
        if (std::hypot(sEnd.x - e1.x, sEnd.y - e1.y) < tol && std::fabs(c.y - size - found.at.y) < tol) {
            sharp = {c, farEnd};
            return true;
        }
    }
    return false;
}

}  // namespace detail_CMachParting

void CMachParting::NoteCornerLeft(unsigned message, double z, double x, double outsideLength)
{
    char text[640];
    const std::string kind = platform::LoadString(nPartingType == 1 ? 46234 : 46233);
    if (message == 46230)
        std::snprintf(text, sizeof text, platform::LoadString(46230).c_str(), GetName().c_str(), z, kind.c_str());
    else
        std::snprintf(text, sizeof text, platform::LoadString(46231).c_str(), kind.c_str(), dCornerSize,
                      GetName().c_str(), z, 2.0 * x, outsideLength, 2.0 * dEndRadius);
    m_generationWarning = text;
}

int CMachParting::CornerParting(double zt, double reducedRadius, const CContour& stock, const CContour* part)
{
    namespace d = detail_CMachParting;
    const CToolData* tool = turning_ops::BaseTool(pTool);
    dToolNoseRadius = tool != nullptr ? tool->GetNoseRadius() : 0.0;
    // The corner is the piece's, on the plane of its face: the side of the
    // blade toward the piece cuts it, whichever corner the toolpath follows.
    // Where the drawing's part reaches the plane its outline gives the
    // corner (the stock there may still carry what an earlier operation
    // could not reach); elsewhere the stock does.
    const double face = ptPartingPoint.x;
    const double shift = zt - face;
    d::PlaneCorner corner;
    const CTavEntity* first = nullptr;
    if (part != nullptr && d::OuterCornerAt(*part, face, corner, first)) {
        d::PlaneCorner sharp;
        if (d::DrawnCorner(*part, *first, corner, dCornerSize, sharp))
            corner = sharp;
    } else if (!d::OuterCornerAt(stock, face, corner, first)) {
        NoteCornerLeft(46230, face, 0.0, 0.0);
        return 0;
    }
    const rxyzcoord_record p = corner.at;
    const double len = std::hypot(corner.far.x - p.x, corner.far.y - p.y);
    const double ux = (corner.far.x - p.x) / len;
    const double uy = (corner.far.y - p.y) / len;
    const double c = dCornerSize;
    const double nr = dToolNoseRadius;
    rxyzcoord_record vEnd{face, p.y - c, 0.0};
    rxyzcoord_record sEnd{p.x + c * ux, p.y + c * uy, 0.0};
    rxyzcoord_record centre{};
    double reach = c;
    if (nPartingType == 2) {
        const double a = std::atan2(sEnd.y - vEnd.y, sEnd.x - vEnd.x);
        const double sa = std::sin(a);
        const double dd = (std::fabs(sa) > 1e-12 ? nr / (4.0 * sa) : 0.0) + nr / 4.0;
        vEnd.y -= dd;
        sEnd.x += dd;
        reach = c + dd;
    } else {
        // The corner arc of the reference point: the nose centre runs at
        // the fillet radius plus the nose radius, moved by the nose offsets.
        SetNoseOffsets();
        const rxyzcoord_record fillet{face + c, p.y - c, 0.0};
        centre = {fillet.x + dNoseOffsetZ, fillet.y + dNoseOffsetX, 0.0};
        sEnd = {centre.x, centre.y + c + nr, 0.0};
        vEnd = {centre.x - (c + nr), centre.y, 0.0};
    }
    // A corner larger than the outside beyond it, or reaching below the end
    // of the cut, is no corner the blade can cut: said, then parted straight.
    if (!(c > 1e-05) || reach > len + 1e-05 || vEnd.y <= dEndRadius + 1e-05) {
        NoteCornerLeft(46231, p.x, p.y, len);
        return 0;
    }
    vEnd.x += shift;
    sEnd.x += shift;
    centre.x += shift;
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

void CMachParting::NoteJawsInTheCut()
{
    if (pWorkSetUp == nullptr || CWorkSetUp::IsUndefinedValue(pWorkSetUp->m_dJawPosition))
        return;
    // The blade stands between the piece's face and one width toward the
    // chuck, whichever corner its toolpath follows; it cuts down through the
    // whole wall, so wherever it overlaps the jaws along the axis it meets
    // them (on the outside, or in the bore when they hold it from inside).
    const double face = ptPartingPoint.x;
    const double jaw = pWorkSetUp->m_dJawPosition;
    if (face - dToolWidth >= jaw - 1e-05 || face <= jaw - pWorkSetUp->m_dJawLength + 1e-05)
        return;
    char text[640];
    std::snprintf(text, sizeof text, platform::LoadString(46232).c_str(), GetName().c_str(), face - dToolWidth,
                  face, jaw, face - dToolWidth);
    m_generationWarning += (m_generationWarning.empty() ? "" : "\n") + std::string(text);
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
    m_generationWarning.clear();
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
        result = CornerParting(zt, reducedRadius, *blank, GetPartContour(*context.drawing, 0));
    if (result == 0) {
        ClearToolpath();
        SelectMainToolpath();
        result = StraightParting(zt, reducedRadius);
    }
    NoteJawsInTheCut();
    ComputeSpindleSpeed();
    const rxyzcoord_record end = GetCurrentPosition();
    if (context.workSetUp != nullptr) {
        context.workSetUp->SetCurrentToolPosition(end.x, TurretX(end.y), end.z);
        context.tool->BuildToolChangeMotions(GetToolChangeClearances(*context.workSetUp), end.x,
                                             TurretX(end.y), end.z);
    }
    return result;
}
