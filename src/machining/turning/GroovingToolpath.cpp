// The grooving toolpath. Everything is computed in the canonical frame (an
// external radial groove opening up) and turned back for output. The tool
// is the insert's straight cutting edge of tip width w; its reference corner
// is one end of that edge. A plunge position takes the deepest height at
// which the edge stays above every point of the groove profile (offset by
// the finish allowance) under it, so no position can cut into the part.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachGroove.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_GroovingToolpath {

constexpr double kTol = 1e-05;

// Line and arc members as points of a polyline (arcs in steps of at most
// 2 degrees), in chain order.
std::vector<rxyzcoord_record> Polyline(const CContour& contour)
{
    std::vector<rxyzcoord_record> out;
    for (const auto& member : contour.GetMemberList().Entities()) {
        if (member->IsDeleted())
            continue;
        rxyzcoord_record s{}, e{};
        member->GetStartPoint(s);
        member->GetEndPoint(e);
        if (out.empty())
            out.push_back(s);
        if (member->GetType() == ENTITY_ARC) {
            const auto& arc = static_cast<const CTavArc&>(*member);
            const arctype_record& a = arc.GetArcData();
            double from = std::atan2(s.y - a.cy, s.x - a.cx);
            double to = std::atan2(e.y - a.cy, e.x - a.cx);
            const bool ccw = arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE;
            const double twoPi = 2.0 * 3.14159265358979323846;
            double sweep = to - from;
            if (ccw && sweep <= 0.0)
                sweep += twoPi;
            if (!ccw && sweep >= 0.0)
                sweep -= twoPi;
            const int steps = std::max(2, static_cast<int>(std::fabs(sweep) / 0.0349) + 1);
            for (int i = 1; i < steps; ++i) {
                const double t = from + sweep * i / steps;
                out.push_back({a.cx + a.radius * std::cos(t), a.cy + a.radius * std::sin(t), 0.0});
            }
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace detail_GroovingToolpath

rxyzcoord_record CMachGroove::ToDrawing(rxyzcoord_record p) const
{
    RotateVectorQuarterTurns(2, nGrooveType, p);
    return p;
}

rxyzcoord_record CMachGroove::ToCanonical(rxyzcoord_record p) const
{
    RotateVectorQuarterTurns(1, nGrooveType, p);
    return p;
}

void CMachGroove::RapidTo(double x, double y)
{
    const rxyzcoord_record p = ToDrawing({x, y, 0.0});
    const rxyzcoord_record& at = GetCurrentPosition();
    if (std::fabs(at.x - p.x) < 1e-05 && std::fabs(at.y - p.y) < 1e-05)
        return;
    AddRapidXZ(p.x, p.y);
}

void CMachGroove::FeedTo(double x, double y)
{
    const rxyzcoord_record p = ToDrawing({x, y, 0.0});
    AddLinearXZ(p.x, p.y);
}

double CMachGroove::ProfileHeightAt(double x) const
{
    if (x < m_dGrooveLeft - 1e-09 || x > m_dGrooveRight + 1e-09)
        return m_dTop;
    double lowest = m_dTop;
    bool any = false;
    for (std::size_t i = 0; i + 1 < m_profilePoints.size(); ++i) {
        const rxyzcoord_record& a = m_profilePoints[i];
        const rxyzcoord_record& b = m_profilePoints[i + 1];
        const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        if (x < lo - 1e-09 || x > hi + 1e-09)
            continue;
        double y = 0.0;
        if (hi - lo < 1e-12)
            y = std::min(a.y, b.y);
        else
            y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
        lowest = any ? std::min(lowest, y) : y;
        any = true;
    }
    return lowest;
}

double CMachGroove::ToolDepthAt(double u, double clearance) const
{
    // The edge spans [u, u + w]; every profile point within the clearance
    // of it lies below the edge by at least the clearance.
    const double from = u - clearance;
    const double to = u + dToolWidth + clearance;
    double height = std::max(ProfileHeightAt(from), ProfileHeightAt(to));
    const int steps = 200;
    for (int i = 1; i < steps; ++i)
        height = std::max(height, ProfileHeightAt(from + (to - from) * i / steps));
    for (const rxyzcoord_record& p : m_profilePoints)
        if (p.x > from && p.x < to)
            height = std::max(height, p.y);
    return height + clearance;
}

void CMachGroove::PlungeTo(double x, double y, bool roughing)
{
    double peck = 0.0;
    if (bFirstPlungePecking == 1 && bFirstPlunge == 1)
        peck = dFirstPlungePeckDepth;
    else if (bPeckingRequired == 1)
        peck = dWorkDepthOfCut;
    if (roughing && bFirstPlunge == 1 && dFirstPlungeFeedFactor > 0.0)
        AddFeedRate(dFirstPlungeFeedFactor * dRoughFeed);
    if (nCuttingMethod != 1 && peck > 0.0 && std::fabs(dApproachLevel - y) >= peck) {
        double level = dApproachLevel - peck;
        while (level > y) {
            FeedTo(x, level);
            if (std::fabs(level - y) > 1e-05)
                RapidTo(x, level + dRetractDistance);
            level -= peck;
        }
    }
    FeedTo(x, y);
    if (roughing && bFirstPlunge == 1 && dFirstPlungeFeedFactor > 0.0)
        AddFeedRate(dRoughFeed);
    bFirstPlunge = 0;
}

void CMachGroove::Approach(const rxyzcoord_record& start)
{
    const double od = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceOd / 2.0 : 0.0;
    const double id = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceId / 2.0 : 0.0;
    const double z = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceZ : 0.0;
    const rxyzcoord_record s = ToDrawing(start);
    if (nGrooveType == EXTERNAL && nApproachMode == 1) {
        AddRapidXZ(s.x, od);
    } else if (nGrooveType == INTERNAL && nApproachMode == 1) {
        AddRapidXZ(s.x, id);
    } else if (nGrooveType == INTERNAL && nApproachMode == 2) {
        AddRapidXZ(z, od);
        AddRapidXZ(z, s.y);
    } else if (nGrooveType == INTERNAL && nApproachMode == 3) {
        AddRapidXZ(z, od);
        AddRapidXZ(z, id);
        AddRapidXZ(s.x, id);
    } else if (nGrooveType == RIGHT_FACE && nApproachMode == 1) {
        AddRapidXZ(z, s.y);
    } else if (nGrooveType == LEFT_FACE && nApproachMode == 1) {
        AddRapidXZ(dClearanceZLeft, od);
        AddRapidXZ(dClearanceZLeft, s.y);
    }
    AddRapidXZ(s.x, s.y);
}

int CMachGroove::GenerateToolpath(CToolpathContext& context)
{
    if (context.mode == 5)
        return 1;
    if (GetValidationState() == 0 && (context.mode == 3 || context.mode == 4)) {
        if (GetLastGenerationMode() == 4)
            return 1;
    }
    SetLastGenerationMode(4);
    CContour saved(GetContour());
    const int result = RunGeneration(context);
    if (result == 0) {
        // A failed run keeps no toolpath and stays to be generated again.
        ClearToolpath();
        GetContour().Copy(saved);
        SetValidationState(1);
        SetLastGenerationMode(0);
        return 0;
    }
    SetValidationState(0);
    return 1;
}

int CMachGroove::RunGeneration(CToolpathContext& context)
{
    namespace d = detail_GroovingToolpath;
    if (TakeTool(context.tool) == 0)
        return 0;
    if (CMachiningData::GenerateToolpath(context) == 0)
        return 0;
    const auto invalid = [&] {
        turning_ops::Report(context.messages, turning_ops::FormatWithName(40749, GetName()),
                            200620);
        return 0;
    };
    if (context.drawing == nullptr)
        return 0;
    CContour* blank = turning_ops::FindBlank(*context.drawing);
    if (blank == nullptr)
        return invalid();
    contBlank.Copy(*blank);
    GetContour().Copy(*blank);
    CContour* part = GetPartContour(*context.drawing, m_nPickedObjectId);
    if (part == nullptr)
        part = GetPartContour(*context.drawing, 0);
    if (part == nullptr)
        return invalid();
    CContour partCopy(*part);
    partCopy.SplitAt(ptFirstPick);
    partCopy.SplitAt(ptSecondPick);
    std::unique_ptr<CContour> section = partCopy.CopyBetweenPoints(ptFirstPick, ptSecondPick);
    if (section == nullptr)
        return invalid();
    contGroove.RemoveAllMembers();
    contGroove.Copy(*section);
    contGroove.ExplodeShapes();
    ClearToolpath();
    SelectMainToolpath();
    if (contGroove.GetMemberCount() == 0) {
        char text[512];
        std::snprintf(text, sizeof text, platform::LoadString(40740).c_str(), GetName().c_str(),
                      1005);
        turning_ops::Report(context.messages, text, 200621);
        return 0;
    }
    pWorkSetUp = context.workSetUp;

    // Canonical frame, the profile running toward smaller x.
    contGroove.RotateQuarterTurns(1, nGrooveType);
    rxyzcoord_record gs{}, ge{};
    contGroove.GetStartPoint(gs);
    contGroove.GetEndPoint(ge);
    if (gs.x < ge.x)
        contGroove.Reverse();
    nProfileKind = ClassifyGrooveProfile();
    if (nProfileKind < 1 || nProfileKind > 3)
        return 0;
    if (nProfileKind == 1 || nProfileKind == 2)
        ComputeGrooveParameters();
    const rxyzcoord_record p1 = ToCanonical(ptFirstPick);
    const rxyzcoord_record p2 = ToCanonical(ptSecondPick);
    const double gap = std::fabs(p1.x - p2.x) - 2.0 * dFinishAllowance;
    dAvailableWidth = gap;
    if (gap - dToolWidth < -d::kTol) {
        // A groove the tool cannot enter is a failure: the NC program would
        // otherwise lack it silently.
        turning_ops::Report(context.messages, platform::LoadString(40476), 0x20000 + 40476);
        return 0;
    }

    // The blank above each pick, found from the blank's own members so any
    // size of blank is met.
    CContour blankCanonical(contBlank);
    blankCanonical.RotateQuarterTurns(1, nGrooveType);
    double blankTop = -1e300;
    for (const rxyzcoord_record& p : {p1, p2}) {
        double above = -1e300;
        for (double y : turning_ops::VerticalCrossings(blankCanonical, p.x))
            if (y >= p.y - d::kTol)
                above = std::max(above, y);
        if (above == -1e300) {
            turning_ops::Report(context.messages, platform::LoadString(40820), 0x20000 + 40820);
            return 0;
        }
        blankTop = std::max(blankTop, above);
    }
    m_profilePoints = d::Polyline(contGroove);
    m_dTop = std::max(p1.y, p2.y);
    m_dGrooveLeft = std::min(p1.x, p2.x);
    m_dGrooveRight = std::max(p1.x, p2.x);
    for (const rxyzcoord_record& p : m_profilePoints)
        if (p.x > m_dGrooveLeft && p.x < m_dGrooveRight)
            blankTop = std::max(blankTop, ProfileHeightAt(p.x));
    dApproachLevel = blankTop + dSafeApproach;

    // Dwell in seconds.
    dDwellSeconds = dDwellAtBottom;
    double minY = 0.0, maxY = 0.0, minZ = 0.0, maxZ = 0.0;
    CContour drawingGroove(contGroove);
    drawingGroove.RotateQuarterTurns(2, nGrooveType);
    turning_ops::MemberExtents(drawingGroove, minZ, maxZ, minY, maxY);
    dRoughReferenceDiameter = minY + maxY;
    if (dDwellUnit == 1.0 && dDwellAtBottom != 0.0) {
        const double factor = GetSpeedUnitFactor();
        double n = 0.0;
        if (GetConstantCuttingSpeed() != 0) {
            const double diameter = 2.0 * std::fabs(maxY);
            n = GetLimitingSpindleSpeed();
            if (diameter > 0.0) {
                const double atD = factor * dRoughCuttingSpeed / (turning_ops::kPi * diameter);
                if (!(n > 0.0 && atD > n))
                    n = atD;
            }
        } else if (minY + maxY > 0.0) {
            n = factor * dRoughCuttingSpeed / (turning_ops::kPi * (minY + maxY));
        }
        if (!(n > 0.0)) {
            // A dwell in rotations needs a spindle speed.
            turning_ops::Report(context.messages, platform::LoadString(41790), 0x20000 + 41790);
            return 0;
        }
        dDwellSeconds = dDwellAtBottom * 60.0 / n;
    }

    // The reference corner and start side in the canonical frame.
    const bool mirrored = nGrooveType == INTERNAL || nGrooveType == LEFT_FACE;
    const int refSide = mirrored ? 1 - nToolReferenceSide : nToolReferenceSide;
    const int startSide = mirrored ? 1 - nStartLocation : nStartLocation;
    const double a = dFinishAllowance;
    const double uMin = m_dGrooveLeft + a;
    const double uMax = std::max(uMin, m_dGrooveRight - a - dToolWidth);
    auto refX = [&](double u) { return refSide == 0 ? u : u + dToolWidth; };
    const bool exactFit = uMax - uMin < d::kTol;
    const bool roughing = nProcess == 0 || nProcess == 5;
    const bool finishing = nProcess == 1 || nProcess == 5;
    if (dToolMaxDepth > 0.0) {
        double deepest = 1e300;
        for (const rxyzcoord_record& p : m_profilePoints)
            deepest = std::min(deepest, p.y);
        if (m_dTop - deepest - dToolMaxDepth > d::kTol)
            turning_ops::Report(context.messages, platform::LoadString(40772), 0x20000 + 40772);
    }

    const double startU = startSide == 0 ? uMin : uMax;
    ptStartPosition = ToDrawing({refX(startU), dApproachLevel, 0.0});
    ptMachiningStart = ptStartPosition;
    ptGrooveEnd = ToDrawing({refX(startSide == 0 ? uMax : uMin), dApproachLevel, 0.0});
    if (roughing || exactFit)
        AddPassToolChange(dRoughFeed, dRoughCuttingSpeed, 0);
    else
        AddPassToolChange(dFinishFeed, dFinishCuttingSpeed, 1);
    Approach({refX(startU), dApproachLevel, 0.0});

    if (roughing || (exactFit && finishing)) {
        SetPassKind(0);
        AddFeedRate(dRoughFeed);
        Sweep sweep;
        sweep.uMin = uMin;
        sweep.uMax = uMax;
        sweep.step = dToolWidth * dWidthOfCut;
        if (!(sweep.step > d::kTol) || sweep.step > dToolWidth)
            sweep.step = dToolWidth;
        sweep.allowance = a;
        sweep.refSide = refSide;
        sweep.startSide = startSide;
        if (exactFit || nCuttingMethod < 1 || nCuttingMethod > 3)
            PlungeRoughing(sweep, exactFit);
        else if (nCuttingMethod == 1)
            DeepGrooveRoughing(sweep);
        else
            LateralRoughing(sweep, nCuttingMethod == 3);
        AddEndOfPass();
    }
    if (finishing && !exactFit) {
        SetPassKind(1);
        if (roughing)
            AddPassToolChange(dFinishFeed, dFinishCuttingSpeed, 1);
        AddFeedRate(dFinishFeed);
        // Two halves along the walls and bottom meeting in the middle; the
        // edge touches the profile without pecking.
        const double mid = (uMin + uMax) / 2.0;
        const double from[2] = {startSide == 0 ? uMin - a : uMax + a,
                                startSide == 0 ? uMax + a : uMin - a};
        double samplingStep = std::max(0.01, dToolWidth / 40.0);
        // Corner members of a standard groove get their own feed; the edge
        // touches a wall with its end on that wall's side.
        const auto corners = CornerRanges();
        const auto onCorner = [&](double u, bool leftWall) {
            const double contact = leftWall ? u : u + dToolWidth;
            for (const auto& range : corners)
                if (contact > range.first + d::kTol && contact < range.second - d::kTol)
                    return true;
            return false;
        };
        for (double start : from) {
            const bool leftWall = start < mid;
            const double x0 = refX(start);
            RapidTo(x0, dApproachLevel);
            bool cornerFeed = false;
            const int count = std::max(1, static_cast<int>(std::fabs(mid - start) / samplingStep));
            for (int i = 0; i <= count; ++i) {
                const double u = start + (mid - start) * i / count;
                const bool corner = i > 0 && onCorner(u, leftWall);
                if (corner != cornerFeed) {
                    AddFeedRate(corner ? dCornerFeedFactor * dFinishFeed : dFinishFeed);
                    cornerFeed = corner;
                }
                FeedTo(refX(u), ToolDepthAt(u, 0.0));
            }
            if (cornerFeed)
                AddFeedRate(dFinishFeed);
            RapidTo(ToCanonical(GetCurrentPosition()).x, dApproachLevel);
        }
        AddEndOfPass();
        dFinishReferenceDiameter = dRoughReferenceDiameter;
    }
    ValidateToolpath();
    contGroove.RotateQuarterTurns(2, nGrooveType);

    // The blank height beside the groove corrects the reference diameters.
    const double h = std::fabs(blankTop - m_dTop);
    if (nGrooveType == EXTERNAL) {
        dRoughReferenceDiameter += h / 2.0;
        if (std::fabs(dFinishReferenceDiameter - turning_ops::kUnset) >= 1e-05)
            dFinishReferenceDiameter += h / 2.0;
    } else if (nGrooveType == INTERNAL) {
        dRoughReferenceDiameter -= h / 2.0;
        if (std::fabs(dFinishReferenceDiameter - turning_ops::kUnset) >= 1e-05)
            dFinishReferenceDiameter -= h / 2.0;
    }
    ComputeSpindleSpeed();
    MoveToRetractPosition();
    rxyzcoord_record end = GetCurrentPosition();
    end.y = TurretX(end.y);
    if (context.workSetUp != nullptr) {
        context.workSetUp->SetCurrentToolPosition(end.x, end.y, end.z);
        context.tool->BuildToolChangeMotions(GetToolChangeClearances(*context.workSetUp), end.x,
                                             end.y, end.z);
    }
    return 1;
}
