// The grooving toolpath: the generation's order of steps (the groove profile
// and the blank portion from the drawing, recognition, the tool width check,
// the dwell, the strategy, the blank after machining), the start position
// and approach, and the motion output. The computations run in the
// canonical frame (every groove an external radial groove opening up) and
// every motion is turned back into the drawing frame when it is output.
#include <algorithm>
#include "machining/framework/operations/OperationStock.h"
#include <cmath>
#include <cstdio>
#include <memory>

#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/ClearanceId.h"
#include "machining/turning/ApproachWay.h"
#include "machining/turning/GroovingGeometry.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace detail_GroovingToolpath {

using namespace grooving_geometry;

// The text for 40740 is filled with the operation's name and the number given by the caller.
// snprintf cuts a longer text to the buffer, so a long name cannot overrun it.
void ReportRawMaterial(GenerationMessages* messages, const std::string& name, int number)
{
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(40740).c_str(), name.c_str(), number);
    turning_ops::Report(messages, text, 200621);
}

}  // namespace detail_GroovingToolpath

// Direction 2 turns from the canonical frame to the drawing and direction 1 in ToCanonical turns
// back, so the two undo each other. The point is passed by value and the caller's copy stays
// unchanged.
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

// Takes canonical coordinates. The current position is kept in the drawing frame, so the target
// has to be turned before the two are compared.
void CMachGroove::RapidTo(double x, double y)
{
    const rxyzcoord_record p = ToDrawing({x, y, 0.0});
    const rxyzcoord_record& at = GetCurrentPosition();
    // A rapid to where the tool stands adds nothing to the program.
    if (std::fabs(at.x - p.x) < 1e-05 && std::fabs(at.y - p.y) < 1e-05)
        return;
    AddRapidXZ(p.x, p.y);
}

// Unlike RapidTo it outputs a move even when the tool is already there, so a caller that wants no
// empty feed has to test for it, as PlungeTo does.
void CMachGroove::FeedTo(double x, double y)
{
    const rxyzcoord_record p = ToDrawing({x, y, 0.0});
    AddLinearXZ(p.x, p.y);
}

// End and centre are turned into the drawing frame while orientation is used as given: 2 is
// counter-clockwise and any other value clockwise. An arc that ends where the tool stands is
// dropped, so a full circle cannot be output in one call.
void CMachGroove::ArcTo(const rxyzcoord_record& end, const rxyzcoord_record& centre,
                        int orientation)
{
    const rxyzcoord_record e = ToDrawing(end), c = ToDrawing(centre);
    const rxyzcoord_record& at = GetCurrentPosition();
    if (std::fabs(at.x - e.x) < 1e-05 && std::fabs(at.y - e.y) < 1e-05)
        return;
    if (orientation == 2)
        AddArcCCWXZ(e.x, e.y, c.x, c.y);
    else
        AddArcCWXZ(e.x, e.y, c.x, c.y);
}

// Feeds down to y, in pecks if they are asked for. From an approach level of 22 to a depth of 15
// with a peck of 3, the tool feeds to 19 and 16, backs off after each, and then feeds to 15. The
// caller must have brought the tool to x at the approach level.
void CMachGroove::PlungeTo(double x, double y)
{
    double peck = 0.0;
    // The first plunge's own peck depth takes precedence over the general one; a peck of 0 means a
    // single feed.
    if (bFirstPlungePecking == 1 && bFirstPlunge == 1)
        peck = dFirstPlungePeckDepth;
    else if (bPeckingRequired == 1)
        peck = dWorkDepthOfCut;
    const bool roughing = GetPassKind() == 0;
    // Only the first roughing plunge runs at the reduced feed. The normal feed is set again at the
    // end of this method, after bFirstPlunge has been cleared.
    if (roughing && bFirstPlunge == 1)
        AddFeedRate(dFirstPlungeFeedFactor * dRoughFeed);
    // Cutting method 1 already goes down level by level, so it gets no pecks here.
    if (nCuttingMethod != 1 && peck > 0.0 && std::fabs(dApproachLevel - y) >= peck) {
        double level = dApproachLevel - peck;
        while (level > y) {
            FeedTo(x, level);
            // No back-off when the peck has practically reached the depth; the final feed is then
            // left out too, because the tool already stands there.
            if (std::fabs(level - y) >= 1e-05)
                RapidTo(x, level + dRetractDistance);
            level -= peck;
        }
    }
    const rxyzcoord_record at = ToCanonical(GetCurrentPosition());
    if (std::fabs(at.x - x) >= 1e-05 || std::fabs(at.y - y) >= 1e-05)
        FeedTo(x, y);
    bFirstPlunge = 0;
    if (roughing)
        AddFeedRate(dRoughFeed);
}

// For each pick, finds the nearest point of the blank straight above it in the canonical frame.
// Blank, picks and results are all in the drawing frame. False means that at least one line met
// nothing, and then second, or both results, may be unset.
bool CMachGroove::FindBlankPoints(const CContour& blank, rxyzcoord_record& first,
                                  rxyzcoord_record& second) const
{
    namespace d = detail_GroovingToolpath;
    // In the canonical frame every line runs up from its pick; it reaches
    // beyond the whole blank whatever its size.
    CContour canonical(blank);
    canonical.RotateQuarterTurns(1, nGrooveType);
    double low = 0.0, high = 0.0;
    if (!d::HeightRange(canonical, low, high))
        return false;
    const std::vector<CTavEntity*> m = d::Members(canonical);
    const auto meet = [&](const rxyzcoord_record& pick, rxyzcoord_record& out) {
        const rxyzcoord_record p = ToCanonical(pick);
        double best = 1e300;
        // Hits below the pick are ignored and the lowest of the rest wins: for a pick at 15 and
        // hits at 10, 25 and 40 the answer is 25. The tolerance accepts a pick lying on the blank
        // itself.
        for (const CTavEntity* e : m)
            for (double y : d::VerticalHits(e, p.x))
                if (y >= p.y - d::kTol && y < best)
                    best = y;
        if (best == 1e300)
            return false;
        out = ToDrawing({p.x, best, 0.0});
        return true;
    };
    return meet(ptFirstPick, first) && meet(ptSecondPick, second);
}

// Sets the approach level and a first start position. Blank, picks and side settings must still be
// in the drawing frame.
void CMachGroove::ComputeStartPosition()
{
    namespace d = detail_GroovingToolpath;
    CContour blank(contBlank);
    blank.RotateQuarterTurns(1, nGrooveType);
    double low = 0.0, top = 0.0;
    d::HeightRange(blank, low, top);
    // Here the member changes meaning from a clearance to an absolute height: a top of 20 and a
    // clearance of 2 give 22. A second call on the result would add the top again.
    dApproachLevel = top + dApproachLevel;
    // The side settings are turned just for choosing the pick and turned back at once, since
    // PrepareStrategy turns them for the strategy itself.
    MirrorSidesForCanonicalFrame(1);
    ptStartPosition = nStartLocation == 0 ? ptSecondPick : ptFirstPick;
    MirrorSidesForCanonicalFrame(2);
    rxyzcoord_record start = ToCanonical(ptStartPosition);
    start.y = dApproachLevel;
    if (SelectPlungeStrategy()) {
        const rxyzcoord_record p1 = ToCanonical(ptFirstPick), p2 = ToCanonical(ptSecondPick);
        start.x = (p1.x + p2.x) / 2.0;
        const bool radial = nGrooveType == EXTERNAL || nGrooveType == INTERNAL;
        // The shifts below use the side settings as they stand in the drawing, so the point is
        // moved in that frame and turned back afterwards.
        rxyzcoord_record drawing = ToDrawing(start);
        const rxyzcoord_record middle{(ptFirstPick.x + ptSecondPick.x) / 2.0,
                                      (ptFirstPick.y + ptSecondPick.y) / 2.0, 0.0};
        // Moves the reference point half a tool width off the groove's middle so that the tool
        // itself is centred: a middle at -10 and a tool of 3 give -11.5 for reference side 0.
        if (radial)
            drawing.x = middle.x + (nToolReferenceSide == 0 ? -0.5 : 0.5) * dToolWidth;
        else
            drawing.y = middle.y + (nToolReferenceSide == 1 ? -0.5 : 0.5) * dToolWidth;
        const double room = m_groove.baseWidth - 2.0 * dFinishAllowance;
        // When the room is between one and two tool widths the start moves from the centre to the
        // side, by half the play: a base of 5, a tool of 3 and an allowance of 0.1 give 0.9.
        if (nProcess == 0 && nProfileKind == 2 && room > dToolWidth && room <= 2.0 * dToolWidth) {
            const double shift = (m_groove.baseWidth - dToolWidth - 2.0 * dFinishAllowance) / 2.0;
            if (radial)
                drawing.x += nStartLocation == 0 ? -shift : shift;
            else
                drawing.y += nStartLocation == 0 ? shift : -shift;
        }
        start = ToCanonical(drawing);
        start.y = dApproachLevel;
    }
    ptStartPosition = ToDrawing(start);
}

// Builds the rapids for the chosen approach mode, lets them be replaced by a way clear of the
// stock, and outputs them. Returns 0, with a message and no motion, if no way is open.
int CMachGroove::ApproachToOperation()
{
    SetPassKind(nProcess == 0 || nProcess == 5 ? 0 : 1);
    // The clearances are held as diameters, hence the halves. Without a setup they count as 0.
    const double od = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceOd / 2.0 : 0.0;
    const double id = m_dClearanceIdRadius;
    const double z = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceZ : 0.0;
    const rxyzcoord_record s = ptStartPosition;
    std::vector<rxyzcoord_record> chosen;
    auto rapid = [&](double x, double y) { chosen.push_back({x, y, 0.0}); };
    if (nGrooveType == EXTERNAL && nApproachMode == 1) {
        rapid(s.x, od);
    } else if (nGrooveType == INTERNAL && nApproachMode == 1) {
        rapid(s.x, id);
    } else if (nGrooveType == INTERNAL && nApproachMode == 2) {
        // The order matters in a bore: the tool first reaches the clearance plane outside, then
        // takes its radius there, and only then moves in along the axis.
        rapid(z, od);
        rapid(z, s.y);
    } else if (nGrooveType == INTERNAL && nApproachMode == 3) {
        rapid(z, od);
        rapid(z, id);
        rapid(s.x, id);
    } else if (nGrooveType == RIGHT_FACE && nApproachMode == 1) {
        rapid(z, s.y);
    } else if (nGrooveType == LEFT_FACE && nApproachMode == 1) {
        rapid(dClearanceZLeft, od);
        rapid(dClearanceZLeft, s.y);
    }
    // The start position closes each way. A combination of groove type and mode not listed above
    // goes straight there.
    rapid(s.x, s.y);
    // From the tool change position a mode's straight rapids can run
    // through the wall of a bore or over a collar into the stock: the tool
    // then goes in along the axis (or down from above the stock) instead.
    turning_ops::ApproachWay way;
    way.points = chosen;
    // The insert's outline is empty if RunGeneration found no position to approach from; the
    // mode's own rapids are then used unchanged.
    if (!m_approachInsert.empty()) {
        // A way of two equal points tests the tool standing still. If it meets the stock already
        // at the start or at the position it comes from, no clear way can be sought and the mode's
        // rapids stay.
        const bool inside =
            turning_ops::WayMeetsStock(m_approachInsert, m_approachStock, {s, s}) ||
            turning_ops::WayMeetsStock(m_approachInsert, m_approachStock, {m_approachFrom, m_approachFrom});
        if (!inside) {
            const double safe = std::max(dSafeApproach, 1.0);
            way = turning_ops::ClearApproachWay(m_approachInsert, m_approachStock, m_approachFrom, chosen,
                                                nGrooveType != EXTERNAL && nGrooveType != LEFT_FACE, z, safe);
        }
    }
    if (way.kind == turning_ops::ApproachWay::BLOCKED) {
        turning_ops::Report(m_pMessages, turning_ops::BlockedApproachMessage(GetName(), s), 200620);
        return 0;
    }
    for (const rxyzcoord_record& p : way.points)
        AddRapidXZ(p.x, p.y);
    // The sign changes only now because the rapids above were built from the unmirrored position.
    if (GetTurretPosition() == 0)
        ptStartPosition.y = -ptStartPosition.y;
    return 1;
}

// Returns 1 for GrooveNarrow and 0 for GrooveGeneral, and also sets dAvailableWidth, which
// GrooveNarrow reads. It is called several times in a run and depends on the final nProfileKind,
// so that has to be settled first.
int CMachGroove::SelectPlungeStrategy()
{
    const rxyzcoord_record p1 = ToCanonical(ptFirstPick), p2 = ToCanonical(ptSecondPick);
    dAvailableWidth = std::fabs(p1.x - p2.x) - 2.0 * dFinishAllowance;
    const double b = nProfileKind == 1 || nProfileKind == 2
                         ? m_groove.baseWidth - 2.0 * dFinishAllowance
                         : 0.0;
    const bool plunge = nCuttingMethod == 0;
    if (nProfileKind == 2) {
        // An exact fit takes the narrow strategy whatever the cutting method, as a single plunge
        // is all the tool can do.
        if (std::fabs(b - dToolWidth) < 1e-05)
            return 1;
        if (b <= dToolWidth)
            return 0;
        // With a tool of 3 and the plunge method, a room of 5.8 is narrow and one of 6.2 is
        // general.
        return 2.0 * dToolWidth >= b && plunge ? 1 : 0;
    }
    if (nProfileKind == 1 || nProfileKind == 3) {
        // For these kinds the width between the picks counts as well as the base width, and either
        // one can select the narrow strategy.
        if (dAvailableWidth <= 2.0 * dToolWidth && plunge)
            return 1;
        return 2.0 * dToolWidth > b && plunge ? 1 : 0;
    }
    return 0;
}

// Decides whether a run is needed and cleans up after a failed one. Mode 5 does nothing and
// succeeds.
int CMachGroove::GenerateToolpath(CToolpathContext& context)
{
    if (context.mode == 5)
        return 1;
    // A valid toolpath from an earlier full generation is kept in modes 3 and 4; validation state
    // 0 stands for valid and 1 for still to be generated.
    if (GetValidationState() == 0 && (context.mode == 3 || context.mode == 4)) {
        if (GetLastGenerationMode() == 4)
            return 1;
    }
    SetLastGenerationMode(4);
    // RunGeneration overwrites the contour with the blank early on, so the old contour has to be
    // saved before the call to survive a failure.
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

// Each step relies on the ones before it: the groove must be cut from the part before it is
// classified, the kind must be known before a strategy is chosen, and the machined blank follows
// the motions. Any 0 returned here makes GenerateToolpath discard the partial result.
int CMachGroove::RunGeneration(CToolpathContext& context)
{
    namespace d = detail_GroovingToolpath;
    m_pMessages = context.messages;
    m_clearanceIdWarning.clear();
    // Marks the finishing diameter as not set, so that the correction near the end can tell
    // whether a finishing pass supplied one.
    dFinishReferenceDiameter = turning_ops::kUnset;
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
    const CContour* blank = GenerationStock(context);
    if (blank == nullptr)
        return invalid();
    // Three uses of the same blank: contBlank is later cut down to the part over the groove, the
    // operation's contour holds the result, and fullBlank stays whole for the calculations after
    // machining.
    contBlank.Copy(*blank);
    GetContour().Copy(*blank);
    const CContour fullBlank(*blank);
    m_approachStock.Copy(*blank);
    // Cleared first, so that an insert from an earlier run is not used when no approach position
    // is found.
    m_approachInsert.clear();
    if (turning_ops::ApproachFrom(context, *context.tool, m_approachFrom))
        m_approachInsert = turning_ops::ApproachInsert(*context.tool);
    // Looks for the picked object first and falls back to object 0.
    CContour* part = GetPartContour(*context.drawing, m_nPickedObjectId);
    if (part == nullptr)
        part = GetPartContour(*context.drawing, 0);
    if (part == nullptr)
        return invalid();
    // The splits make both picks end points of entities, as the section between them is copied
    // from point to point. They are made on a copy, so the drawing's part keeps its entities.
    CContour partCopy(*part);
    partCopy.SplitAt(ptFirstPick);
    partCopy.SplitAt(ptSecondPick);
    std::unique_ptr<CContour> section = partCopy.CopyBetweenPoints(ptFirstPick, ptSecondPick);
    if (section == nullptr)
        return invalid();
    contGroove.RemoveAllMembers();
    contGroove.Copy(*section);
    contGroove.ExplodeShapes();
    contGroove.UpdateExtents();
    ClearToolpath();
    SelectMainToolpath();
    if (contGroove.GetMemberCount() == 0) {
        d::ReportRawMaterial(context.messages, GetName(), 1005);
        return 0;
    }
    pWorkSetUp = context.workSetUp;
    m_clearanceIdWarning.clear();
    m_dClearanceIdRadius = pWorkSetUp != nullptr ? pWorkSetUp->m_dClearanceId / 2.0 : 0.0;
    // The bore clearance matters only to internal grooves whose approach passes through it or that
    // have a retract position set; the radius found replaces the one from the setup.
    if (nGrooveType == INTERNAL && (nApproachMode == 1 || nApproachMode == 3 || nRetractPosition != 0)) {
        const turning_ops::ClearanceIdRadius found = turning_ops::SafeClearanceIdRadius(
            *context.tool, context.tool->nTurretPosition, fullBlank, m_dClearanceIdRadius, dSafeApproach,
            std::min(ptFirstPick.x, ptSecondPick.x) - dToolWidth);
        const std::string text = turning_ops::ClearanceIdMessage(found, GetName());
        m_dClearanceIdRadius = found.radius;
        m_clearanceIdWarning = text;
    }

    // The canonical profile runs toward smaller x, whichever way the part
    // contour is chained between the picks.
    contGroove.RotateQuarterTurns(1, nGrooveType);
    rxyzcoord_record gs{}, ge{};
    contGroove.GetStartPoint(gs);
    contGroove.GetEndPoint(ge);
    // The right-hand offset for the allowance and the reversal for start location 0 in
    // PrepareStrategy both count on this direction.
    if (gs.x < ge.x)
        contGroove.Reverse();
    nProfileKind = ClassifyGrooveProfile();
    if (nProfileKind < 1 || nProfileKind > 3)
        return 0;
    if (nProfileKind == 1 || nProfileKind == 2) {
        ComputeGrooveParameters();
        SetGrooveParameters(m_groove);
        const GrooveRecord& g = m_groove;
        const double gap = std::fabs(ptFirstPick.x - ptSecondPick.x) - 2.0 * dFinishAllowance;
        const bool noSide = IsEqual(g.sideAngle, 0.0), noTop = IsEqual(g.topCorner, 0.0);
        // Straight walls, no top corner and a base corner no larger than the nose radius make kind
        // 1 into kind 2: a corner of 0.4 with a nose of 0.4 qualifies, since the tool forms it
        // unaided.
        if (nProfileKind == 1) {
            if ((noSide && noTop && IsLessOrEqual(g.baseCorner, dToolNoseRadius)) ||
                (noSide && noTop && IsEqual(gap, dToolWidth) && bStandardProfile == 1) ||
                (noSide && noTop && IsEqual(g.baseCorner, dToolNoseRadius) &&
                 bStandardProfile == 1))
                nProfileKind = 2;
        } else if ((noSide &&
                    (std::fabs(g.topCorner) > 1e-05 || std::fabs(g.baseCorner) > 1e-05) &&
                    dToolWidth - (g.baseWidth - 2.0 * dFinishAllowance) < -1e-05) ||
                   g.sideAngle > GetTolerance()) {
            nProfileKind = 1;
        }
    }
    // Back to the drawing frame, which the following steps and PrepareStrategy expect.
    contGroove.RotateQuarterTurns(2, nGrooveType);
    const rxyzcoord_record p1 = ToCanonical(ptFirstPick);
    const rxyzcoord_record p2 = ToCanonical(ptSecondPick);
    // Picks 5 apart with an allowance of 0.2 leave 4.6, so a tool of 5 fails while one of 4.6
    // still passes within the tolerance.
    if (std::fabs(p1.x - p2.x) - 2.0 * dFinishAllowance - dToolWidth < -1e-05) {
        // A groove the tool cannot enter is a failure: the NC program would
        // otherwise lack it silently.
        turning_ops::Report(context.messages, platform::LoadString(40476), 0x20000 + 40476);
        return 0;
    }

    // The blank portion over the groove.
    rxyzcoord_record q1{}, q2{};
    if (!FindBlankPoints(contBlank, q1, q2)) {
        turning_ops::Report(context.messages, platform::LoadString(40820), 0x20000 + 40820);
        return 0;
    }
    {
        // Split at both points and cut out in between, on a copy, so contBlank is replaced only
        // once a usable portion exists.
        CContour stock(contBlank);
        stock.SplitAt(q1);
        stock.SplitAt(q2);
        std::unique_ptr<CContour> over = stock.CopyBetweenPoints(q1, q2);
        if (over != nullptr)
            over->RemoveZeroLengthLines();
        if (over == nullptr || over->GetMemberCount() == 0) {
            d::ReportRawMaterial(context.messages, GetName(), 1005);
            return 0;
        }
        contBlank.RemoveAllMembers();
        contBlank.Copy(*over);
    }

    // The dwell in seconds.
    dDwellSeconds = dDwellAtBottom;
    double minY = 0.0, maxY = 0.0;
    d::HeightRange(contGroove, minY, maxY);
    // With unit 1 the dwell is given in rotations and needs the spindle speed n: 2 rotations at
    // 600 per minute take 2 * 60 / 600 = 0.2 seconds. Otherwise the value is already in seconds.
    if (dDwellUnit == 1.0 && dDwellAtBottom != 0.0) {
        const double factor = GetSpeedUnitFactor();
        double n = 0.0;
        if (GetConstantCuttingSpeed() != 0) {
            const double diameter = 2.0 * std::fabs(maxY);
            // At constant cutting speed the speed follows from the largest diameter, but a
            // positive spindle limit caps it. With a diameter of 0 the limit alone is used.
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

    const int done = SelectPlungeStrategy() ? GrooveNarrow() : GrooveGeneral();
    if (done == 0)
        return 0;

    // The blank after machining: the groove cut into it between the points
    // where the lines from the picks meet it.
    if (!FindBlankPoints(fullBlank, m_blankPoint1, m_blankPoint2)) {
        turning_ops::Report(context.messages, platform::LoadString(40820), 0x20000 + 40820);
        return 0;
    }
    const double h = std::max(Distance2D(ptFirstPick, m_blankPoint1),
                              Distance2D(ptSecondPick, m_blankPoint2));
    // An unset finishing diameter must keep its marker value, so the correction below leaves it
    // alone. Face grooves need no correction.
    const bool finishSet = std::fabs(dFinishReferenceDiameter - turning_ops::kUnset) >= 1e-05;
    if (nGrooveType == EXTERNAL) {
        dRoughReferenceDiameter += h / 2.0;
        if (finishSet)
            dFinishReferenceDiameter += h / 2.0;
    } else if (nGrooveType == INTERNAL) {
        dRoughReferenceDiameter -= h / 2.0;
        if (finishSet)
            dFinishReferenceDiameter -= h / 2.0;
    }
    BuildMachinedBlank(fullBlank);
    ComputeSpindleSpeed();
    MoveToRetractPosition();
    // Read after the retract, so the setup and the tool change motions start from where the tool
    // really ends.
    rxyzcoord_record end = GetCurrentPosition();
    end.y = TurretX(end.y);
    if (context.workSetUp != nullptr) {
        context.workSetUp->SetCurrentToolPosition(end.x, end.y, end.z);
        context.tool->BuildToolChangeMotions(GetToolChangeClearances(*context.workSetUp), end.x,
                                             end.y, end.z);
    }
    ValidateToolpath();
    return 1;
}

// Replaces the stretch of blank between the two blank points by the lines down to the picks and
// the groove between them. On any failure it returns without touching the contour, which then
// still holds the blank copied in RunGeneration. contGroove must be back in the drawing frame.
void CMachGroove::BuildMachinedBlank(const CContour& fullBlank)
{
    namespace d = detail_GroovingToolpath;
    CContour machined(fullBlank);
    if (!machined.SplitAt(m_blankPoint1) || !machined.SplitAt(m_blankPoint2))
        return;
    // The replacement runs the way the blank is chained between the points.
    bool firstBefore = true;
    // Whichever blank point starts an entity first tells how the blank is chained. If the second
    // comes first, the replacement is reversed and the two points change places in the call.
    for (const CTavEntity* e : d::Members(machined)) {
        if (IsSamePoint(d::Start(e), m_blankPoint1, 1e-05))
            break;
        if (IsSamePoint(d::Start(e), m_blankPoint2, 1e-05)) {
            firstBefore = false;
            break;
        }
    }
    CContour groove(contGroove);
    rxyzcoord_record gs{};
    groove.GetStartPoint(gs);
    // The groove has to run from the first pick to the second to join the two lines into one
    // chain.
    if (!IsSamePoint(gs, ptFirstPick, 1e-05))
        groove.Reverse();
    CContour replacement;
    replacement.AppendLineFromPoints(m_blankPoint1, ptFirstPick);
    for (const CTavEntity* e : d::Members(groove))
        replacement.AppendEntity(e->Clone());
    replacement.AppendLineFromPoints(ptSecondPick, m_blankPoint2);
    // A pick lying on the blank makes its connecting line zero long, and such lines are taken out.
    replacement.RemoveZeroLengthLines();
    if (!firstBefore)
        replacement.Reverse();
    if (machined.ReplaceSection(firstBefore ? m_blankPoint1 : m_blankPoint2,
                                firstBefore ? m_blankPoint2 : m_blankPoint1, replacement) == 0)
        return;
    machined.RemoveZeroLengthLines();
    GetContour().Copy(machined);
}

// Tells whether there is blank above both ends of the profile once the allowance is applied,
// returning 1 or 0. It repeats the offset of PrepareStrategy on a copy, so the operation itself is
// unchanged.
int CMachGroove::CheckRawMaterial(double allowance, const CContour& profile,
                                  const CContour& blank) const
{
    namespace d = detail_GroovingToolpath;
    if (profile.GetMemberCount() == 0)
        return 0;
    CContour groove(profile);
    groove.RotateQuarterTurns(1, nGrooveType);
    rxyzcoord_record s{}, e{};
    groove.GetStartPoint(s);
    groove.GetEndPoint(e);
    // Running toward smaller x puts the open side on the right, where the offset below must go.
    if (s.x < e.x)
        groove.Reverse();
    if (allowance > 1e-09) {
        groove.Offset(allowance, CContour::SIDE_RIGHT, 0, 1, 0xFF0000, 0);
        if (groove.FindSelfIntersections() != 0)
            groove.RemoveLoops();
        groove.TrimOffsetEnds(allowance, CContour::TurningCut::Turn);
    }
    // FindBlankPoints turns the picks itself and therefore expects them in the drawing frame.
    groove.RotateQuarterTurns(2, nGrooveType);
    if (groove.GetStartPoint(s) == 0 || groove.GetEndPoint(e) == 0)
        return 0;
    // A temporary object carries the offset ends as picks, because this method is const and must
    // not alter its own. Groove type and the two picks are the members that FindBlankPoints reads.
    CMachGroove probe;
    probe.nGrooveType = nGrooveType;
    probe.ptFirstPick = s;
    probe.ptSecondPick = e;
    rxyzcoord_record q1{}, q2{};
    return probe.FindBlankPoints(blank, q1, q2) ? 1 : 0;
}
