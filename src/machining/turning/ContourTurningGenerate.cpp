// The toolpath generation of contour turning and contour facing: the
// driver that prepares the roughing and finishing profiles, emits the
// roughing levels, the contouring cut and the finishing pass, and leaves the
// machined shape as the blank of the next operation.
#include <algorithm>
#include "machining/framework/operations/OperationStock.h"
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "geometry/contour/ContourMemberGrid.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/motions/ContourShift.h"
#include "machining/turning/ContourTurningEdit.h"
#include "machining/turning/InsertIntrusion.h"
#include "machining/turning/StockNotches.h"
#include "machining/turning/TurningGeometry.h"
#include "machining/turning/TurningOperationSupport.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolRecords.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/TurningCut.h"

namespace detail_ContourTurningGenerate {

// The grooves an operation before cut into the stock (or a casting has) to
// within the allowance this operation leaves, inside the picked section: no
// raw material of this operation (see StockNotches.h).
std::vector<turning_ops::StockNotch> NotchesOnThePart(const CMachContourZeza& op, const CToolpathContext& context)
{
    const CContour* stock = GenerationStock(context);
    const CContour* part = context.drawing != nullptr ? GetPartContour(*context.drawing, op.m_nPickedContourId) : nullptr;
    if (part == nullptr && context.drawing != nullptr)
        part = GetPartContour(*context.drawing, 0);
    if (stock == nullptr || part == nullptr || (op.m_nToolSide != 1 && op.m_nToolSide != 2))
        return {};
    const double tol = GetGeometryTolerance();
    const double allowance = std::max(0.0, std::min(op.m_dFinishAllowanceX, op.m_dFinishAllowanceZ));
    return turning_ops::FindStockNotches(*stock, *part, op.m_StartPoint.x, op.m_EndPoint.x, op.m_nToolSide == 1,
                                         allowance + tol, tol);
}

// Puts the stored values a run changes for itself back on every return.
class RunGuard {
public:
    explicit RunGuard(CMachContourZeza& op)
        : op_(op),
          allowanceX_(op.m_dFinishAllowanceX),
          allowanceZ_(op.m_dFinishAllowanceZ),
          compensation_(op.m_nNoseRadiusCompensation),
          startJoin_(op.m_nStartJoin),
          endJoin_(op.m_nEndJoin)
    {
    }
    ~RunGuard()
    {
        op_.m_dFinishAllowanceX = allowanceX_;
        op_.m_dFinishAllowanceZ = allowanceZ_;
        op_.m_nNoseRadiusCompensation = compensation_;
        op_.m_nStartJoin = startJoin_;
        op_.m_nEndJoin = endJoin_;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
    int EntryCompensation() const { return compensation_; }

private:
    CMachContourZeza& op_;
    double allowanceX_;
    double allowanceZ_;
    int compensation_;
    std::int32_t startJoin_;
    std::int32_t endJoin_;
};

bool Reworked(const std::unique_ptr<ContourPointStack> stacks[2])
{
    return (stacks[0] != nullptr && !stacks[0]->empty()) || (stacks[1] != nullptr && !stacks[1]->empty());
}

}  // namespace detail_ContourTurningGenerate

int OrientSectionAlongCut(CContour& section)
{
    CContour framed(section);
    framed.ApplyOrientation(1);
    rxyzcoord_record s{}, e{};
    if (!framed.GetStartPoint(s) || !framed.GetEndPoint(e))
        return 0;
    if (!(s.x < e.x - GetGeometryTolerance()))
        return 0;
    section.Reverse();
    return 1;
}

int CMachContourZeza::ClipInDrawingFrame(CContour& profile)
{
    const int code = profile.GetOrientationCode();
    profile.ApplyOrientation(2);
    m_MachiningProfile.Copy(profile);
    CContour clipped;
    if (ClipProfileToArea(&clipped) != 0) {
        m_MachiningProfile.Copy(clipped);
        m_MachiningProfile.SetOrientationCode(code);
        m_MachiningProfile.RemoveZeroLengthLines();
        if (m_MachiningProfile.GetMemberCount() == 0) {
            ReportRawMaterialError(40740, 1001, 200621);
            return 0;
        }
    }
    m_MachiningProfile.SetOrientationCode(code);
    m_MachiningProfile.ApplyOrientation(1);
    profile.Copy(m_MachiningProfile);
    return 1;
}

void CMachContourZeza::NoteStandIns(const CContour& unclipped, double leanAngle)
{
    using namespace turning_geometry;
    m_StandIns.clear();
    const double tol = 1e-04;
    // Every member of the clipped profile is looked for on the unclipped
    // one: only the members near it are measured, or a long profile took
    // the square of its length.
    const ContourMemberGrid near(unclipped);
    auto away = [&](const rxyzcoord_record& p) { return near.DistanceWithin(p, tol) > tol; };
    auto off = [&](const CTavEntity& member) {
        rxyzcoord_record mid{};
        member.GetMidPoint(mid);
        return away(mid);
    };
    // A lean is straight, down towards the levels' ends at the edge's angle.
    const double leanDirection = std::fmod(leanAngle + 180.0 + 720.0, 360.0);
    auto leans = [&](const CTavEntity& member) {
        if (!IsLine(member))
            return false;
        const rxyzcoord_record a = StartOf(member), b = EndOf(member);
        double direction = std::atan2(b.y - a.y, b.x - a.x) / kMathDegToRad;
        if (direction < 0.0)
            direction += 360.0;
        const double apart = std::fabs(direction - leanDirection);
        return std::min(apart, 360.0 - apart) < 0.5;
    };
    const auto& members = m_MachiningProfile.GetMemberList().Entities();
    for (auto it = members.begin(); it != members.end();) {
        if (!off(**it)) {
            ++it;
            continue;
        }
        auto last = it;
        while (std::next(last) != members.end() && off(**std::next(last)))
            ++last;
        const rxyzcoord_record from = StartOf(**it), to = EndOf(**last);
        it = std::next(last);
        if (away(from) || away(to))
            continue;
        CContour split(unclipped);
        split.SplitAt(from);
        split.SplitAt(to);
        std::unique_ptr<CContour> between = split.CopyBetweenPoints(from, to);
        if (between == nullptr || between->GetMemberCount() == 0)
            continue;
        bool lean = true;
        for (const auto& member : between->GetMemberList().Entities())
            lean = lean && leans(*member);
        if (!lean)
            continue;
        between->SetOrientationCode(m_MachiningProfile.GetOrientationCode());
        m_StandIns.push_back({from, to, *between});
    }
}

void CMachContourZeza::TakePartSection(const CContour& part, bool omitUndercuts)
{
    // The drawing's part contour is never changed: the run works on copies,
    // made with every member. An undercut or a shape drawn into the part is
    // one member of it; a copy of its lines and arcs alone left a gap there,
    // along which the roughing levels ran on through the part and the
    // finishing pass rounded the gap with an arc below the diameter.
    CContour material;
    material.Copy(part);
    material.ExplodeShapes();
    material.SplitAt(m_StartPoint);
    material.SplitAt(m_EndPoint);
    m_PartContour.Copy(material);
    CContour partCopy;
    partCopy.Copy(part);
    partCopy.ReplaceShapesWithLines();
    if (omitUndercuts)
        partCopy.ReplaceUndercutsWithLines();
    else
        partCopy.ExpandUndercuts();
    partCopy.SplitAt(m_StartPoint);
    partCopy.SplitAt(m_EndPoint);
    std::unique_ptr<CContour> section = partCopy.CopyBetweenPoints(m_StartPoint, m_EndPoint);
    m_PartSection.RemoveAllMembers();
    if (section != nullptr)
        m_PartSection.Copy(*section);
}

void CMachContourZeza::TakeEndPosition(CToolpathContext& context)
{
    rxyzcoord_record end = GetCurrentPosition();
    if (GetTurretPosition() == 0)
        end.y = -end.y;
    SetCurrentPosition(end);
    m_HandedOnEnd = end;
    m_bHandedOnEnd = true;
    if (context.workSetUp != nullptr) {
        context.workSetUp->SetCurrentToolPosition(end.x, end.y, end.z);
        context.tool->BuildToolChangeMotions(GetToolChangeClearances(*context.workSetUp), end.x,
                                             end.y, end.z);
    }
}

int CMachContourZeza::KeepToolpath(CToolpathContext& context)
{
    if (m_bHandedOnEnd && context.workSetUp != nullptr) {
        const rxyzcoord_record& end = m_HandedOnEnd;
        context.workSetUp->SetCurrentToolPosition(end.x, end.y, end.z);
        if (context.tool != nullptr)
            context.tool->BuildToolChangeMotions(GetToolChangeClearances(*context.workSetUp), end.x, end.y,
                                                 end.z);
    }
    return 1;
}

int CMachContourZeza::AdjustForToolAngles(CContour& c, std::unique_ptr<ContourPointStack> s[2])
{
    if (m_nCuttingEdgeGougeCheck == 1 && m_dCuttingEdgeAngle > 1e-05 &&
        m_dCuttingEdgeAngle < 180.0 + 1e-05)
        s[1] = c.AdjustEndForToolAngle(CuttingEdgeReworkAngle());
    const ContourPointStack* trailing = nullptr;
    if (m_nTrailingEdgeGougeCheck == 1 && TrailingEdgeReworkable()) {
        s[0] = ReworkTrailingEdge(c, TrailingEdgeReworkAngle());
        trailing = s[0].get();
    }
    rxyzcoord_record met{};
    if (ReachUnderThePart(c, met)) {
        if (s[1] == nullptr)
            s[1] = std::make_unique<ContourPointStack>();
        s[1]->push_front(met);
    }
    return ReportUnfollowableStart(c, trailing);
}

int CMachContourZeza::ReworkWithJoins(CContour& closed, const CContour& open, const CContour& part,
                                      std::unique_ptr<ContourPointStack> stacks[2])
{
    const CContour before(closed);
    if (AdjustForToolAngles(closed, stacks) == 0)
        return 0;
    for (bool atEnd : {false, true})
        if (JoinOpensOntoNoPart(part, before, atEnd))
            RestoreOpenEnd(closed, before, open, atEnd, stacks);
    return 1;
}

void CMachContourZeza::RestoreOpenEnd(CContour& reworked, const CContour& closed, const CContour& open, bool atEnd,
                                      std::unique_ptr<ContourPointStack> stacks[2]) const
{
    using namespace turning_geometry;
    auto& members = reworked.GetMemberList().Entities();
    const auto& drawn = closed.GetMemberList().Entities();
    if (members.size() < 2 || drawn.size() < 2 || m_InsertOutline.size() < 3)
        return;
    // The rework's line from the blank's end of the line to where the edge's
    // line comes down on the profile.
    const CTavEntity& lean = atEnd ? *members.back() : *members.front();
    const rxyzcoord_record blank = atEnd ? ContourEnd(closed) : ContourStart(closed);
    const rxyzcoord_record met = atEnd ? StartOf(lean) : EndOf(lean);
    if (!IsLine(lean) || !SamePoint(atEnd ? EndOf(lean) : StartOf(lean), blank) ||
        SamePoint(met, atEnd ? ContourEnd(open) : ContourStart(open)))
        return;
    // The closed profile from the blank along its line and the profile up to
    // that point, the member it lies on cut there.
    std::vector<const CTavEntity*> order;
    for (const auto& member : drawn)
        order.push_back(member.get());
    if (atEnd)
        std::reverse(order.begin(), order.end());
    std::vector<std::unique_ptr<CTavEntity>> stretch;
    bool found = false;
    for (std::size_t i = 0; i < order.size() && !found; ++i) {
        std::unique_ptr<CTavEntity> piece = order[i]->Clone();
        const rxyzcoord_record far = atEnd ? StartOf(*order[i]) : EndOf(*order[i]);
        // Not on the line to the blank itself: there the rework only
        // shortened the line.
        if (i > 0 && order[i]->DistanceTo(met) < std::max(GetGeometryTolerance(), 1e-05)) {
            found = true;
            if (!SamePoint(far, met)) {
                if (IsLine(*piece)) {
                    auto& line = static_cast<CTavLine&>(*piece);
                    if (atEnd)
                        line.SetStartPoint(met.x, met.y, met.z);
                    else
                        line.SetEndPoint(met.x, met.y, met.z);
                } else if (IsArc(*piece)) {
                    auto& arc = static_cast<CTavArc&>(*piece);
                    if (atEnd)
                        arc.SetStartPoint(met);
                    else
                        arc.SetEndPoint(met);
                } else {
                    return;
                }
            }
        }
        stretch.push_back(std::move(piece));
    }
    if (!found || stretch.size() < 2)
        return;
    // The insert along it, the nose in the corner, clear of the part (its
    // body behind the nose can reach a collar further along).
    CContour path(closed.GetOrientationCode());
    if (atEnd)
        for (auto it = stretch.rbegin(); it != stretch.rend(); ++it)
            path.GetMemberList().Append((*it)->Clone());
    else
        for (auto it = stretch.begin(); it != stretch.end(); ++it)
            path.GetMemberList().Append((*it)->Clone());
    OffsetFinishingPath(path);
    path.ApplyOrientation(2);
    std::vector<rxyzcoord_record> points;
    for (const auto& [a, b] : turning_ops::ContourChords(path)) {
        if (points.empty())
            points.push_back(a);
        points.push_back(b);
    }
    if (points.size() < 2 || InsertDepthAlong(m_InsertOutline, points, m_PartContour, m_nOrientationCode) >
                                 std::max(GetGeometryTolerance(), 5e-4))
        return;
    if (atEnd) {
        members.pop_back();
        for (auto it = stretch.rbegin(); it != stretch.rend(); ++it)
            members.push_back(std::move(*it));
    } else {
        members.pop_front();
        for (auto it = stretch.rbegin(); it != stretch.rend(); ++it)
            members.push_front(std::move(*it));
    }
    // The profile is no longer cut there.
    for (int i = 0; i < 2; ++i)
        if (stacks[i] != nullptr)
            stacks[i]->remove_if([&met](const rxyzcoord_record& p) { return SamePoint(p, met); });
}

int CMachContourZeza::ReportUnfollowableStart(const CContour& reworked, const ContourPointStack* trailing) const
{
    if (reworked.GetMemberCount() != 0 || trailing == nullptr || trailing->empty())
        return 1;
    // A trailing edge leaning back past the face comes down on it from the
    // profile's start: there is nothing the insert can follow.
    rxyzcoord_record at = trailing->front();
    OrientPoint(m_nOrientationCode, 2, at);
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45976).c_str(), GetName().c_str(), at.x,
                  2.0 * at.y);
    ReportMessage(text, 0x4000, 200621);
    return 0;
}

// Closes the profile of the source (1 roughing, 2 finishing) with its lines
// to the blank; section receives the blank section between them, in the frame.
int CMachContourZeza::CloseProfile(int source, CContour& section)
{
    CContour& profile = source == 2 ? m_FinishProfile : m_MachiningProfile;
    const int code = profile.GetOrientationCode();
    profile.ApplyOrientation(2);
    rxyzcoord_record p1{}, p2{};
    const bool found1 = FindLineToBlank(1, &p1, source) != 0;
    if (!found1 || FindLineToBlank(2, &p2, source) == 0) {
        const bool said = source == 1 && ReportAllowanceAboveStock(found1 ? 2 : 1);
        profile.ApplyOrientation(1);
        if (!said)
            ReportRawMaterialError(40740, 1002, 200621);
        return 0;
    }
    // An end on the bar's surface whose line to the blank would run back
    // along that surface over the area: the area closed so is a sliver
    // folded onto itself, whose edge rework left the whole area uncut (and
    // said the insert could not follow it) while its offset turned the nose
    // into the part round the end's corner. The profile meets the blank
    // there already.
    const bool endOnTheBlank = turning_geometry::RunsBackAlongTheBlank(
        m_BlankSection, code, turning_geometry::ContourEnd(profile), p2, turning_geometry::ContourStart(profile));
    if (endOnTheBlank)
        p2 = turning_geometry::ContourEnd(profile);
    if (source == 1)
        m_bRoughingEndOnTheBlank = endOnTheBlank;
    CContour blank(m_BlankSection);
    blank.SplitAt(p1);
    blank.SplitAt(p2);
    std::unique_ptr<CContour> between = blank.CopyBetweenPoints(p1, p2);
    if (between == nullptr) {
        profile.ApplyOrientation(1);
        return 0;
    }
    if (between->GetMemberCount() == 0) {
        profile.ApplyOrientation(1);
        ReportRawMaterialError(40740, 1003, 200621);
        return 0;
    }
    section.Copy(*between);
    section.SetOrientationCode(code);
    section.ApplyOrientation(1);
    ExtendContourToPoint(1, p1, source);
    ExtendContourToPoint(2, p2, source);
    profile.SetOrientationCode(code);
    profile.ApplyOrientation(1);
    profile.RemoveZeroLengthLines();
    return 1;
}

bool CMachContourZeza::ReportAllowanceAboveStock(int end)
{
    using namespace turning_geometry;
    if (!(m_dFinishAllowanceX > 0.0 || m_dFinishAllowanceZ > 0.0))
        return false;
    CContour part(m_FinishProfile);
    part.ApplyOrientation(2);
    if (part.GetMemberCount() == 0 || m_MachiningProfile.GetMemberCount() == 0)
        return false;
    const rxyzcoord_record at = end == 1 ? ContourStart(m_MachiningProfile) : ContourEnd(m_MachiningProfile);
    const rxyzcoord_record partEnd = end == 1 ? ContourStart(part) : ContourEnd(part);
    // Where the part's own end stands in the stock, the allowance lifted
    // the profile's end out of it, and the clipping found no crossing to
    // start it from in the material: the stock left is nowhere thicker than
    // the allowance, which no reselection of the area mends.
    if (ClassifyPointInArea(partEnd) == 3 || ClassifyPointInArea(at) != 3)
        return false;
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45979).c_str(), GetName().c_str(), at.x, 2.0 * at.y);
    ReportMessage(text, 0x4000, 200621);
    return true;
}

int CMachContourZeza::BuildMachiningProfile()
{
    std::unique_ptr<CContour> section = m_PartSection.CopyBetweenPoints(m_StartPoint, m_EndPoint);
    if (section == nullptr) {
        char text[512];
        std::snprintf(text, sizeof text, platform::LoadString(40749).c_str(), GetName().c_str());
        ReportMessage(text, 0x4000, 200620);
        return 0;
    }
    if (section->GetMemberCount() == 0) {
        ReportRawMaterialError(40741, 1001, 200618);
        return 0;
    }
    m_MachiningProfile.Copy(*section);
    m_MachiningProfile.ReplaceShapesWithLines();
    if (m_nOmitUndercuts != 0)
        m_MachiningProfile.ReplaceUndercutsWithLines();
    else
        m_MachiningProfile.ExpandUndercuts();
    if (m_MachiningProfile.GetMemberCount() == 1 &&
        turning_geometry::IsArc(*m_MachiningProfile.GetFirstMember())) {
        rxyzcoord_record mid{};
        m_MachiningProfile.GetFirstMember()->GetMidPoint(mid);
        m_MachiningProfile.SplitAt(mid);
    }
    return 1;
}

int CMachContourZeza::BuildRoughingProfile(CContour& blankR,
                                           std::unique_ptr<ContourPointStack> stacks[2])
{
    // A pocket's walls keep the allowance across them as a step's do: the
    // construction below keeps each face's own on a profile that turns
    // back, where a shift of the whole profile would not.
    const double az = m_dFinishAllowanceZ, ax = m_dFinishAllowanceX;
    if (m_bAreaUnderThePart) {
        // The material lies on the profile's left: no shift of the frame
        // takes the allowance there.
        OffsetContourEntities(m_MachiningProfile, std::max(az, ax), CContour::SIDE_LEFT);
    } else if (std::fabs(az - ax) < 1e-05) {
        OffsetContourEntities(m_MachiningProfile, az, CContour::SIDE_RIGHT);
    } else if (!IsMonotonicProfile(m_MachiningProfile)) {
        // A shift would move a recess's walls into the part, and the larger
        // allowance all round took it from every face. The frame has the
        // stock above the profile: grown by the smaller allowance all round
        // and then drawn out along the axis of the larger one, each face
        // keeps its own (a wall the one across it, a diameter the one along
        // it) and a slope or an arc something between. The part grows by a
        // disc of the smaller allowance drawn out into a slot: that holds
        // the ellipse of the two allowances, so no slope keeps less than
        // its share. Along the second axis every face that the stock meets
        // faces up: lifted by the difference, each keeps its own.
        const double along = m_nOperationType == CONTOUR_FACE ? az : ax;
        const double across = m_nOperationType == CONTOUR_FACE ? ax : az;
        const bool perAxis = m_nOperationType == CONTOUR_TURN || m_nOperationType == CONTOUR_FACE;
        if (perAxis && along > across) {
            OffsetContourEntities(m_MachiningProfile, across, CContour::SIDE_RIGHT);
            TranslateContourEntities(m_MachiningProfile, 0.0, along - across);
        } else {
            // A chain the stretch cannot take keeps the larger one all round,
            // and the user is told.
            const CContour drawn(m_MachiningProfile);
            OffsetContourEntities(m_MachiningProfile, perAxis ? along : std::max(az, ax), CContour::SIDE_RIGHT);
            if (!perAxis) {
                NoteAllowanceFallback();
            } else if (StretchContourAlongFirstAxis(m_MachiningProfile, across - along, CContour::SIDE_RIGHT) == 0) {
                m_MachiningProfile.Copy(drawn);
                OffsetContourEntities(m_MachiningProfile, std::max(az, ax), CContour::SIDE_RIGHT);
                NoteAllowanceFallback();
            }
        }
    } else if (m_nOperationType == CONTOUR_TURN) {
        TranslateContourEntities(m_MachiningProfile, az, ax);
    } else if (m_nOperationType == CONTOUR_FACE) {
        TranslateContourEntities(m_MachiningProfile, ax, az);
    }
    if (m_dFinishAllowanceZ > 0.0 || m_dFinishAllowanceX > 0.0) {
        CContour profile(m_MachiningProfile);
        if (ClipInDrawingFrame(profile) == 0)
            return 0;
        KeepAllowanceOnJoinWalls(m_FinishProfile);
    }
    if (AdjustForToolAngles(m_MachiningProfile, stacks) == 0)
        return 0;
    const CContour open(m_MachiningProfile);
    if (CloseProfileWithinReach(1, blankR) == 0)
        return 0;
    // The finishing profile is still the part's own here.
    return ReworkWithJoins(m_MachiningProfile, open, m_FinishProfile, stacks);
}

int CMachContourZeza::BuildFinishingProfile(CContour& blankF,
                                            std::unique_ptr<ContourPointStack> stacks[2])
{
    // A single pass run in and out along its shoot lines never follows its
    // joins to the blank.
    const CMachSinglePass* single = AsSinglePass();
    const bool followsJoins = single == nullptr || !single->HasShootLines();
    if (AdjustForToolAngles(m_FinishProfile, stacks) == 0 || (followsJoins && FinishingJoinsEnterThePart()))
        return 0;
    const CContour open(m_FinishProfile);
    if (CloseFinishingProfile(blankF) == 0)
        return 0;
    // The roughing profile is reworked again with its lines to the blank,
    // which keeps the insert out of the stock beyond them. So is the
    // finishing profile: else its pass would take at the finishing feed all
    // that the roughing left there, and run the insert through that stock.
    // A line that runs up the part's own end face has no part beyond it:
    // both reach the corner at size there, the roughing taking what the
    // edge meets beyond the line, as they did before the lines were there.
    std::unique_ptr<ContourPointStack> again[2];
    if (ReworkWithJoins(m_FinishProfile, open, open, again) == 0)
        return 0;
    for (int i = 0; i < 2; ++i)
        if (again[i] != nullptr && !again[i]->empty())
            stacks[i] = std::move(again[i]);
    blankF.MergeCollinearLines();
    m_nSimpleBlankSection = 0;
    if (blankF.GetMemberCount() == 2) {
        const auto& list = blankF.GetMemberList().Entities();
        const CTavEntity& first = *list.front();
        const CTavEntity& second = *list.back();
        using namespace turning_geometry;
        if (IsLine(first) && IsLine(second) &&
            std::fabs(StartOf(first).x - EndOf(first).x) < 1e-05 &&
            std::fabs(StartOf(second).y - EndOf(second).y) < 1e-05)
            m_nSimpleBlankSection = 1;
    }
    return 1;
}

int CMachContourZeza::CloseFinishingProfile(CContour& section)
{
    return CloseProfileWithinReach(2, section);
}

int CMachContourZeza::PrepareGenerationInputs(CToolpathContext& context, const CToolData*& tool)
{
    if (context.drawing == nullptr || context.tool == nullptr)
        return 0;
    m_AllowanceFallbackWarning.clear();
    const CContour* blank = GenerationStock(context);
    if (blank == nullptr)
        return 0;
    m_BlankSection.Copy(*blank);
    GetContour().Copy(*blank);
    CContour* part = GetPartContour(*context.drawing, m_nPickedContourId);
    if (part == nullptr)
        part = GetPartContour(*context.drawing, 0);
    if (part == nullptr)
        return 0;
    TakePartSection(*part, m_nOmitUndercuts != 0);
    ClearToolpath();
    if (PrepareToolData(context.tool) == 0)
        return 0;
    if (CMachiningData::GenerateToolpath(context) == 0)
        return 0;
    SetToolNumber(context.tool->nToolNumber);
    AssignToolNumber(context.tool->nToolNumber);
    m_nToolClass = context.tool->GetToolClass();
    SetTurretPosition(context.tool->nTurretPosition);
    tool = context.tool;
    if (tool->GetToolClass() == toolclass::kForm) {
        const CToolData* base = static_cast<const CToolForm*>(tool)->GetBaseTool();
        if (base != nullptr)
            tool = base;
    }
    const int cls = tool->GetToolClass();
    if (cls == toolclass::kExternalTurning) {
        m_nToolSide = 1;
        if (auto* ext = dynamic_cast<const CToolExtZeza*>(tool))
            m_dToolOrientationAngle = ext->dRotationAngle;
        m_nToolHand = tool->GetHand();
    } else if (toolclass::IsBarTurning(cls)) {
        m_nToolSide = 2;
    } else {
        return 0;
    }
    const CWorkSetUp* setUp = context.workSetUp;
    m_dClearanceZ = setUp != nullptr ? setUp->m_dClearanceZ : 0.0;
    if (cls == toolclass::kBackBore)
        if (auto* back = dynamic_cast<const CToolBackBore*>(tool))
            m_dClearanceZ += back->dTipOffset;
    m_dClearanceODRadius = setUp != nullptr ? setUp->m_dClearanceOd / 2.0 : 0.0;
    m_dClearanceIDRadius = setUp != nullptr ? setUp->m_dClearanceId / 2.0 : 0.0;
    // A groove cut to size before this operation is bridged as the bar is
    // over a groove cut after it: its walls and bottom met by the levels as
    // stock and profile at once left the raw material undetermined. What
    // the operation leaves is measured against the stock as it stands.
    m_StockAsLeft.Copy(m_BlankSection);
    if (const auto notches = detail_ContourTurningGenerate::NotchesOnThePart(*this, context); !notches.empty()) {
        const CContour bridged = turning_ops::BridgeStockNotches(*blank, notches);
        m_BlankSection.Copy(bridged);
        GetContour().Copy(bridged);
    }
    m_ClearanceIdWarning.clear();
    if (m_nToolSide == 2 && TakeClearanceIdRadius(*tool, m_BlankSection, m_dClearanceIDRadius, m_dClearanceIDRadius) == 0)
        return 0;
    NumberContourMembers(&m_PartSection);
    SelectMainToolpath();
    return 1;
}

int CMachContourZeza::OutputRoughing(CContour& profileP, CContour& blankR)
{
    using namespace turning_geometry;
    const int code = m_nOrientationCode;
    SetPassKind(0);
    rxyzcoord_record first{};
    FindFirstCutStart(profileP, blankR, &first);
    OrientPoint(code, 2, first);
    profileP.ApplyOrientation(2);
    blankR.ApplyOrientation(2);
    BeginApproach();
    ApproachRoughing(CContour(profileP), CContour(blankR), first);
    if (EndApproach() == 0)
        return 0;
    SetPassKind(m_nProcess);
    profileP.ApplyOrientation(1);
    blankR.ApplyOrientation(1);
    SetAreaBox(CContour(m_MachiningProfile), CContour(blankR));
    if (GetPassKind() == 5)
        SetPassKind(0);
    m_dCurrentFeed = m_dRoughFeedRate;
    int finalPass = 0;
    if (RoughAreaAndContour(CContour(m_MachiningProfile), CContour(blankR), &finalPass) == 0)
        return 0;
    if (m_nContouringCutInRoughing == 0) {
        if (finalPass != 0)
            TakeMaterialAboveProfile();
        AddEndOfPass();
    }
    SetPassKind(m_nProcess);
    return 1;
}

void CMachContourZeza::TakeMaterialAboveProfile()
{
    using namespace turning_geometry;
    const int code = m_nOrientationCode;
    CContour& profile = m_MachiningProfile;
    const rxyzcoord_record s = ContourStart(profile);
    if (turning_geometry::IsUnsetPoint(m_EntryPoint) || turning_geometry::IsUnsetPoint(m_ExitPoint)) {
        const rxyzcoord_record cur = CurrentInFrame(code);
        if (!IsSamePoint(cur, s, 1e-05))
            ApproachContourStart(CContour(profile), s);
        OutputContourPass(WithLeansForStandIns(profile), 0);
        return;
    }
    rxyzcoord_record cur = CurrentInFrame(code);
    if (m_nAreaShape == 1) {
        Rapid(m_EntryPoint.x, cur.y);
        cur = CurrentInFrame(code);
        Feed(cur.x, m_EntryPoint.y);
        OutputProfileSection(m_ExitPoint, 1);
    } else {
        // Beside the start at its level, unless that point is in the stock
        // (a start where the part meets the blank's surface): then onto the
        // start from above.
        const double beside = IsInStock({s.x + m_dFrameClearanceX, s.y, 0.0}, code) != 0
                                  ? s.x
                                  : s.x + m_dFrameClearanceX;
        Rapid(beside, cur.y);
        cur = CurrentInFrame(code);
        if (m_nPlungeMotion == 1)
            Feed(cur.x, s.y);
        else
            Rapid(cur.x, s.y);
        // Into the start first: the section is walked from there, and a
        // straight feed from beside the start to the end of its member
        // would cut the corner where the profile leaves the blank.
        Feed(s);
        const rxyzcoord_record saved = m_EntryPoint;
        m_EntryPoint = s;
        OutputProfileSection(s, 0);
        m_EntryPoint = saved;
    }
    cur = CurrentInFrame(code);
    if (m_nEndOfCutMotion == 1)
        Rapid(cur.x + m_dRetractDistance, cur.y + m_dRetractDistance);
    else
        Feed(m_ExitPoint);
    profile.UpdateExtents();
    cur = CurrentInFrame(code);
    const double t = m_dFrameClearanceY + profile.GetCachedMaxCorner().y;
    rxyzcoord_record a = cur, b{cur.x, t, 0.0};
    OrientPoint(code, 2, a);
    OrientPoint(code, 2, b);
    const int flag = m_nAreaShape == 1 ? 1 : 0;
    if (SegmentCrossesProfile(&a, &b, CContour(m_PartSection), &flag) != 0) {
        const rxyzcoord_record saved = m_EntryPoint;
        m_EntryPoint = cur;
        OutputProfileSection(ContourEnd(profile), 1);
        m_EntryPoint = saved;
        cur = CurrentInFrame(code);
        Feed(cur.x, profile.GetCachedMaxCorner().y);
        cur = CurrentInFrame(code);
        Rapid(cur.x, t);
    } else {
        if (m_nEndOfCutMotion == 0) {
            Rapid(cur.x + m_dRetractDistance, cur.y + m_dRetractDistance);
            cur = CurrentInFrame(code);
        }
        Rapid(cur.x, t);
    }
}

void CMachContourZeza::OutputFinishing(int entryCompensation)
{
    SetPassKind(1);
    m_dCurrentFeed = m_dFinishFeedRate;
    // The NC program takes the profile itself only when the control
    // compensates the nose radius (left or right); by software the offset
    // profile stays.
    if (GetLastGenerationMode() == 5 && (entryCompensation == 0 || entryCompensation == 1)) {
        m_FinishProfile.Copy(m_FinishProfileCopy);
        MakeFollowableByTheNose(m_FinishProfile);
    }
    const rxyzcoord_record s = turning_geometry::ContourStart(m_FinishProfile);
    if (m_nProcess == 1) {
        BeginApproach();
        ApproachFinishPass(CContour(m_FinishProfile), s);
        if (EndApproach() == 0)
            return;
        m_MachiningStart = GetCurrentPosition();
        if (GetTurretPosition() == 0)
            m_MachiningStart.y = -m_MachiningStart.y;
    }
    OutputFinishPass(CContour(m_FinishProfile), entryCompensation);
    SetPassKind(m_nProcess);
}

void CMachContourZeza::OutputEndPosition()
{
    if (m_nEndPosition != 1)
        return;
    const int saved = GetPassKind();
    if (GetPassKind() != 0)
        SetPassKind(1);
    const rxyzcoord_record cur = GetCurrentPosition();
    if (m_nToolSide == 2)
        AddRapidXZ(cur.x, m_dClearanceIDRadius);
    else if (m_dToolOrientationAngle == 0.0)
        AddRapidXZ(cur.x, m_dClearanceODRadius);
    else if (m_dToolOrientationAngle < 0.0)
        AddRapidXZ(m_dClearanceZ, cur.y);
    else
        AddRapidXZ(cur.x - m_dFrameClearanceX, cur.y);
    SetPassKind(saved);
}

int CMachContourZeza::MakeFinalShape(CContour& finalShape, CEntityList*)
{
    finalShape.ApplyOrientation(2);
    rxyzcoord_record s{}, e{};
    if (!finalShape.GetStartPoint(s) || !finalShape.GetEndPoint(e)) {
        ReportRawMaterialError(40740, 1001, 200621);
        return 0;
    }
    m_FinalStart = s;
    m_FinalEnd = e;
    ComputeSpindleSpeeds(&finalShape);
    CContour& shape = GetContour();
    shape.ReplaceSection(m_FinalStart, m_FinalEnd, finalShape);
    shape.TrimAtAxis();
    // A line to the blank that runs down the stock's own face (a faced
    // front) folds the stock back on itself there: a sliver of no width
    // that the next measure would take for stock.
    shape.RemoveFoldBacks();
    return 1;
}

void CMachContourZeza::CheckInsertIntrusion(const CToolpathContext& context)
{
    m_dInsertIntrusion = 0.0;
    m_InsertIntrusionAt = {0.0, 0.0, 0.0};
    m_GenerationWarning.clear();
    if (context.tool == nullptr || context.drawing == nullptr)
        return;
    const CContour* part = GetPartContour(*context.drawing, m_nPickedContourId);
    if (part == nullptr)
        part = GetPartContour(*context.drawing, 0);
    if (part == nullptr)
        return;
    const rxyzcoord_record unset{kUnset, kUnset, kUnset};
    const InsertIntrusion found = MeasureInsertIntrusion(
        GetMainList(), unset, *context.tool, *part, m_nOrientationCode, GetTurretPosition());
    m_dInsertIntrusion = found.depth;
    m_InsertIntrusionAt = found.where;
    // The records are rounded to 0.0001 and arcs go as chords: depths below
    // half a micrometre tell nothing; a metric job's tolerance is 0.001.
    const double tolerance = std::max(GetGeometryTolerance(), 5e-4);
    const bool prevented = m_nCuttingEdgeGougeCheck == 1 && m_nTrailingEdgeGougeCheck == 1;
    // Plain turning and facing have no gouge prevention to switch on: their
    // advanced settings hold the tool's positions and motions only.
    const bool plain = m_nOperationType == opkind::kPlainTurn || m_nOperationType == opkind::kPlainFace;
    if (!found.checked) {
        // A gouge that cannot be measured must not pass as none; with the
        // prevention on it had no insert to keep out of the part either.
        char text[512];
        std::snprintf(text, sizeof text,
                      platform::LoadString(plain ? 46177 : prevented ? 45983 : 45972).c_str(),
                      GetName().c_str());
        m_GenerationWarning = text;
        return;
    }
    if (!(found.depth > tolerance))
        return;
    // Z and X as the NC program gives them: X a diameter. Where the insert
    // cannot follow the profile the prevention's rework of it did not keep
    // the insert out: that is said as plainly as a gouge with it off.
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(plain ? 46176 : prevented ? 45973 : 45971).c_str(),
                  GetName().c_str(), found.depth, found.where.x, 2.0 * found.where.y);
    m_GenerationWarning = text;
}

int CMachContourZeza::RefuseFaultyRun()
{
    if (m_bRawMaterialReported) {
        // The error was shown where it arose.
        GetMainList().Clear();
        m_GenerationWarning.clear();
        return 0;
    }
    const bool prevented = m_nCuttingEdgeGougeCheck == 1 && m_nTrailingEdgeGougeCheck == 1;
    // Plain turning and facing have no gouge prevention to switch on: a
    // path of theirs that enters the part is a fault of the path.
    const bool plain = m_nOperationType == opkind::kPlainTurn || m_nOperationType == opkind::kPlainFace;
    // The program's run (mode 5) may leave the nose to the control, on the
    // profile itself: the display's run measured the path.
    if (GetLastGenerationMode() == 5)
        return 1;
    if (!(prevented || plain) || !(m_dInsertIntrusion > std::max(GetGeometryTolerance(), 5e-4)))
        return 1;
    GetMainList().Clear();
    m_GenerationWarning.clear();
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(plain ? 46144 : 46143).c_str(), GetName().c_str(),
                  m_dInsertIntrusion, m_InsertIntrusionAt.x, 2.0 * m_InsertIntrusionAt.y);
    if (m_bDeferGougeRefusal && !plain) {
        m_bGougeRefused = true;
        m_GougeRefusal = text;
        return 0;
    }
    ReportMessage(text, 0x4000, 200621);
    return 0;
}

struct CMachContourZeza::PartObstacle {
    std::vector<rxyzcoord_record> insert;  // drawing frame, about the reference point
    CContour part;                         // the drawing's part contour
};

void CMachContourZeza::ArmPartObstacle(const CToolData& tool, const CContour& part)
{
    auto obstacle = std::make_shared<PartObstacle>();
    obstacle->insert = InsertOutlineInDrawing(tool, GetTurretPosition());
    obstacle->part.Copy(part);
    // A tool that gives no insert cannot be kept out by its outline: the
    // measure of the whole path after the run still refuses what enters.
    if (obstacle->insert.size() < 3)
        obstacle.reset();
    m_pPartObstacle = std::move(obstacle);
}

void CMachContourZeza::DisarmPartObstacle()
{
    m_pPartObstacle.reset();
}

bool CMachContourZeza::EntersThePart(const std::vector<rxyzcoord_record>& framePath) const
{
    if (m_pPartObstacle == nullptr || framePath.empty())
        return false;
    std::vector<rxyzcoord_record> path;
    for (rxyzcoord_record p : framePath) {
        OrientPoint(m_nOrientationCode, 2, p);
        path.push_back(p);
    }
    // As deep as the finished run is measured before it is refused.
    const double tolerance = std::max(GetGeometryTolerance(), 5e-4);
    return InsertDepthAlong(m_pPartObstacle->insert, path, m_pPartObstacle->part, m_nOrientationCode) >
           tolerance;
}

int CMachContourZeza::RefuseFacingIntoThePart(const CToolpathContext& context)
{
    // A facing level leaves its cut towards the face it came from. Where the
    // part stands on that side of the picked section (a collar before it, a
    // diameter over a back taper), the levels' way out runs through the
    // part, which no rework of the insert's edges keeps it out of. With the
    // prevention on no such toolpath is given: the user hears where instead.
    // Facing along the part leaves its levels the same way.
    const bool prevented = m_nCuttingEdgeGougeCheck == 1 && m_nTrailingEdgeGougeCheck == 1;
    const bool facing = m_nOperationType == CONTOUR_FACE || m_nOperationType == opkind::kContourFaceAlongPart;
    if (!facing || !prevented)
        return 1;
    CheckInsertIntrusion(context);
    const double depth = m_dInsertIntrusion;
    const rxyzcoord_record at = m_InsertIntrusionAt;
    m_dInsertIntrusion = 0.0;
    m_InsertIntrusionAt = {0.0, 0.0, 0.0};
    m_GenerationWarning.clear();
    if (!(depth > std::max(GetGeometryTolerance(), 5e-4)))
        return 1;
    GetMainList().Clear();
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45978).c_str(), GetName().c_str(), depth, at.x,
                  2.0 * at.y);
    ReportMessage(text, 0x4000, 200621);
    return 0;
}

std::string CMachContourZeza::StockKeptWarning(const CToolpathContext& context)
{
    // The embedded contour is the stock the operation leaves by now: the
    // part and whatever stands beyond the area's lines to the blank. The
    // insert's body must not run through it where its nose cuts the area.
    const rxyzcoord_record unset{kUnset, kUnset, kUnset};
    if (context.tool == nullptr)
        return std::string();
    const InsertIntrusion found = MeasureInsertIntrusion(
        GetMainList(), unset, *context.tool, GetContour(), m_nOrientationCode, GetTurretPosition());
    // That stock is no finished surface: a touch of a hundredth is nothing.
    if (!found.checked || !(found.depth > 0.01))
        return std::string();
    char text[512];
    std::snprintf(text, sizeof text, platform::LoadString(45975).c_str(), GetName().c_str(), found.depth,
                  found.where.x, 2.0 * found.where.y);
    return text;
}

int CMachContourZeza::GenerateToolpath(CToolpathContext& context)
{
    if (context.mode == 5) {
        // The program's run takes the path the display's run made: with the
        // clearance that run found, and (the control compensating the nose
        // on the profile itself) without measuring it again.
        const double cutting = m_dCuttingEdgeClearance, trailing = m_dTrailingEdgeClearance;
        m_dCuttingEdgeClearance += m_dGougeExtraClearance;
        m_dTrailingEdgeClearance += m_dGougeExtraClearance;
        const int result = GenerateToolpathOnce(context);
        m_dCuttingEdgeClearance = cutting;
        m_dTrailingEdgeClearance = trailing;
        return result;
    }
    m_dGougeExtraClearance = 0.0;
    m_bGougeRefused = false;
    m_bDeferGougeRefusal = true;
    // Each run again starts as this one did (a run marks the mode it made).
    const int lastMode = GetLastGenerationMode();
    const int validation = GetValidationState();
    int result = GenerateToolpathOnce(context);
    m_bDeferGougeRefusal = false;
    if (result != 0 || !m_bGougeRefused)
        return result;
    // The prevention's rework of the profile leans on the edges' angles:
    // with a few degrees more the insert's edges clear the corners it
    // nicked. The runs on the way say nothing.
    struct Quiet : GenerationMessages {
        void Report(const std::string&, unsigned, int) override {}
    } quiet;
    const std::string refusal = m_GougeRefusal;
    const double cutting = m_dCuttingEdgeClearance, trailing = m_dTrailingEdgeClearance;
    CToolpathContext again = context;
    again.messages = &quiet;
    for (double extra : {2.0, 4.0, 6.0, 8.0, 10.0, 12.0, 15.0}) {
        m_dCuttingEdgeClearance = cutting + extra;
        m_dTrailingEdgeClearance = trailing + extra;
        m_bGougeRefused = false;
        SetLastGenerationMode(lastMode);
        SetValidationState(validation);
        result = GenerateToolpathOnce(again);
        if (result != 0) {
            m_dCuttingEdgeClearance = cutting;
            m_dTrailingEdgeClearance = trailing;
            m_dGougeExtraClearance = extra;
            char text[512];
            std::snprintf(text, sizeof text, platform::LoadString(46145).c_str(), GetName().c_str(), extra);
            m_GenerationWarning = text + (m_GenerationWarning.empty() ? "" : "\n" + m_GenerationWarning);
            return result;
        }
        if (!m_bGougeRefused)
            break;
    }
    m_dCuttingEdgeClearance = cutting;
    m_dTrailingEdgeClearance = trailing;
    GetMainList().Clear();
    GenerationMessagesScope messages(*this, context.messages);
    ReportMessage(refusal, 0x4000, 200621);
    return 0;
}

int CMachContourZeza::GenerateToolpathOnce(CToolpathContext& context)
{
    GenerationMessagesScope messages(*this, context.messages);
    namespace d = detail_ContourTurningGenerate;
    const int mode = context.mode;
    if (GetValidationState() == 0) {
        if (mode == 3 || mode == 4) {
            if (GetLastGenerationMode() == 4)
                return KeepToolpath(context);
            SetLastGenerationMode(4);
        } else if (mode == 5) {
            if (m_nNoseRadiusCompensation == 2 || GetLastGenerationMode() == 5)
                return KeepToolpath(context);
            SetLastGenerationMode(5);
        }
    } else {
        SetLastGenerationMode(mode == 5 ? 5 : 4);
    }
    // The working points of the levels belong to one run only.
    m_EntryPoint = turning_geometry::UnsetPoint();
    m_ExitPoint = turning_geometry::UnsetPoint();
    m_nEnterAlongProfile = 0;
    m_bAreaUnderThePart = false;
    m_bRoughingEndOnTheBlank = false;
    m_StandIns.clear();
    for (int i = 0; i < 2; ++i)
        m_UnderThePartStockCut[i] = m_UnderThePartFoot[i] = turning_geometry::UnsetPoint();
    d::RunGuard guard(*this);
    const CToolData* tool = nullptr;
    if (PrepareGenerationInputs(context, tool) == 0)
        return 0;
    ArmApproachCheck(context);
    m_InsertOutline = InsertOutlineInDrawing(*context.tool, GetTurretPosition());
    struct DisarmApproach {
        CMachContourZeza& op;
        ~DisarmApproach() { op.DisarmApproachCheck(); }
    } const disarmApproach{*this};
    struct DisarmObstacle {
        CMachContourZeza& op;
        ~DisarmObstacle() { op.DisarmPartObstacle(); }
    } const disarmObstacle{*this};
    if (m_nOperationType == CONTOUR_FACE && m_nCuttingEdgeGougeCheck == 1 && m_nTrailingEdgeGougeCheck == 1) {
        const CContour* part = GetPartContour(*context.drawing, m_nPickedContourId);
        if (part == nullptr)
            part = GetPartContour(*context.drawing, 0);
        if (part != nullptr)
            ArmPartObstacle(*context.tool, *part);
    }
    if (BuildMachiningProfile() == 0)
        return 0;

    m_nOrientationCode = m_MachiningProfile.ComputeOrientationCode(
        opkind::TurningCutOf(m_nOperationType), m_nToolSide, m_StartPoint, m_EndPoint, m_dToolOrientationAngle,
        HandInTheFrame(m_nOperationType, m_nToolHand, m_dToolOrientationAngle, GetTurretPosition()),
        m_nToolClass == toolclass::kBackBore);
    m_nOrientationCode = FaceFromOutsideThePart(m_MachiningProfile);
    if (OrientSectionAlongCut(m_MachiningProfile) != 0)
        m_PartSection.Reverse();
    if (WalkLevelEndsAwayFromThePart(m_MachiningProfile))
        m_PartSection.Reverse();
    if (CheckTurnedToolSide() == 0 || CheckJoinsClearOfThePart() == 0)
        return 0;
    if (m_nOrientationCode >= 105 && m_nOrientationCode <= 108)
        std::swap(m_dFrameClearanceX, m_dFrameClearanceY);
    m_MachiningProfile.ApplyOrientation(1);
    m_bAreaUnderThePart = PartOnTheLevelsSide(m_MachiningProfile);
    JoinAlongTheAxisOverThePart();
    AdjustCompensationSide(CContour(m_MachiningProfile), GetTurretPosition());
    SetClearanceLimits();
    m_FinishProfile.Copy(m_MachiningProfile);
    m_FinishProfile.SetOrientationCode(m_nOrientationCode);
    if (m_nProcess == 0 || m_nProcess == 1 || m_nProcess == 5)
        SetPassKind(m_nProcess);

    const bool roughing = m_nProcess == 0 || m_nProcess == 5;
    const bool finishing = m_nProcess == 1 || m_nProcess == 5;
    std::unique_ptr<ContourPointStack> stacks[2];
    CContour blankR, blankF;
    const CContour unrough(m_MachiningProfile);
    if (roughing && BuildRoughingProfile(blankR, stacks) == 0)
        return 0;
    const std::int32_t roughStartJoin = m_nStartJoin, roughEndJoin = m_nEndJoin;
    const CContour drawnProfile(m_FinishProfile);
    if (BuildFinishingProfile(blankF, stacks) == 0)
        return 0;
    if (roughing && (m_nStartJoin != roughStartJoin || m_nEndJoin != roughEndJoin)) {
        // The finishing profile took the bar beyond a join along the radius
        // (its edge could not come down beside the join) where the roughing
        // kept it: its allowance held the roughing's end back off that join,
        // and so off the part's end. Left so, the finishing pass took at the
        // finishing feed all the stock the roughing's edge could not reach,
        // the bar's end with it. The roughing takes that bar too, in levels.
        m_MachiningProfile.Copy(unrough);
        std::unique_ptr<ContourPointStack> again[2];
        if (BuildRoughingProfile(blankR, again) == 0)
            return 0;
    }
    // Where the insert's edges cannot follow the profile the prevention
    // keeps it out and leaves the material: the user hears where.
    // So does the nose where it cannot reach into an inside corner: a
    // control's compensation is given the outline it can follow there.
    // It is measured against the stock the operations before left (a
    // groove they cut to size is no material left), and with "Omit
    // undercuts ?" on (the area not a pocket alone) the material in the
    // profile's grooves is the grooving's: it is left on purpose.
    turning_ops::LeftMaterial left;
    bool leftByTheNose = false;
    CContour followed(m_FinishProfile);
    const bool bridged = MakeFollowableByTheNose(followed) > 0;
    if (d::Reworked(stacks) || bridged) {
        CContour stock(m_StockAsLeft);
        stock.SetOrientationCode(m_nOrientationCode);
        stock.ApplyOrientation(1);
        const bool recessesLeft = m_nOmitUndercuts != 0 && m_nAreaShape != 1;
        left = turning_ops::MaterialLeftBy(drawnProfile, followed, stock, recessesLeft);
        // Left where the edges reach but the nose does not: a corner or a
        // gap smaller than the nose, which a smaller nose radius reaches.
        if (bridged && left.depth > 0.0) {
            std::vector<turning_ops::Chord> reach = turning_ops::ContourChords(m_FinishProfile);
            const std::vector<turning_ops::Chord> surface = turning_ops::ContourChords(stock);
            reach.insert(reach.end(), surface.begin(), surface.end());
            leftByTheNose = turning_ops::DistanceToChords(left.at, reach) < 0.5 * left.depth;
        }
    }

    CContour finalShape(m_nProcess == 0 ? m_MachiningProfile : m_FinishProfile);
    HandOnUnderThePartStock(finalShape, m_nProcess == 0 ? 0 : 1);
    m_FinishProfileCopy.Copy(m_FinishProfile);
    CContour profileP(m_MachiningProfile);

    if (roughing) {
        // The raw material is met, the levels are laid and the first cut is
        // found for the nose's lowest point; a reference point above it
        // (style K) has the path, the area and the profile they start from
        // lifted by the difference once the area is closed. Met at the
        // reference point, the raw material's surface ran the nose twice
        // its radius into a part that reaches it.
        const double lift = ReferencePointAboveTheNose();
        OffsetForTheNoseBottom(m_MachiningProfile);
        const CContour unclipped(m_MachiningProfile);
        CContour profile(m_MachiningProfile);
        if (ClipInDrawingFrame(profile) == 0)
            return 0;
        NoteStandIns(unclipped, TrailingEdgeReworkAngle());
        // The nose's offset lowers an end that met the bar's surface under
        // it: the line along the levels would run back through the bar, the
        // area's top under the surface, and the first level take more than
        // the depth of cut. The line along the radius still meets the
        // surface above the end.
        std::int32_t& endJoin = JoinAtDrawnEnd(2, m_MachiningProfile.GetOrientationCode());
        const std::int32_t keptJoin = endJoin;
        if (m_bRoughingEndOnTheBlank)
            endJoin = 1;
        const int closed = CloseProfile(1, blankR);
        endJoin = keptJoin;
        if (closed == 0)
            return 0;
        if (lift > 0.0) {
            m_MachiningProfile.Move(0.0, lift);
            blankR.Move(0.0, lift);
            profileP.Move(0.0, lift);
            for (StandIn& in : m_StandIns) {
                in.from.y += lift;
                in.to.y += lift;
                in.lean.Move(0.0, lift);
            }
        }
    }
    if (finishing)
        OffsetFinishingPath(m_FinishProfile);

    {
        // A finishing pass alone takes the allowance an earlier operation
        // left: only the stock that outlasts it is known to stand there.
        CContour shape(finalShape), left;
        shape.ApplyOrientation(2);
        if (StockLeftBy(shape, left))
            ArmRapidGuard(*context.tool, roughing ? m_BlankSection : left, left, m_dFrameClearanceY);
    }
    struct Disarm {
        CMachContourZeza& op;
        ~Disarm() { op.DisarmRapidGuard(); }
    } const disarm{*this};
    if (roughing) {
        if (OutputRoughing(profileP, blankR) == 0)
            return 0;
    } else {
        SetAreaBox(CContour(m_MachiningProfile), blankR);
    }
    if (finishing)
        OutputFinishing(guard.EntryCompensation());
    if (ApproachBlocked())
        return 0;
    OutputEndPosition();
    if (RefuseFacingIntoThePart(context) == 0)
        return 0;

    TakeEndPosition(context);
    if (MakeFinalShape(finalShape, context.drawing) == 0)
        return 0;
    turning_ops::CutStockNotchesBack(GetContour(), d::NotchesOnThePart(*this, context), m_nToolSide == 1,
                                     GetGeometryTolerance());
    if (GetLastGenerationMode() == 5 && finishing &&
        (guard.EntryCompensation() == 0 || guard.EntryCompensation() == 1)) {
        // The program's finishing pass runs on the profile itself and the
        // control moves the nose off it, where the display's run put it and
        // measured the insert. Measured on the profile, the insert read as
        // cutting into the part at every corner (a tenth at a shaft's
        // relief) and that replaced what the display's run found: its
        // findings stand.
        SetValidationState(0);
        ValidateToolpath();
        return 1;
    }
    CheckInsertIntrusion(context);
    if (RefuseFaultyRun() == 0)
        return 0;
    // Where the prevention leaves material, and where the insert runs
    // through the stock beside the area, the user hears both.
    const std::string throughStock = m_GenerationWarning.empty() ? StockKeptWarning(context) : std::string();
    if (m_GenerationWarning.empty() && left.depth > std::max(GetGeometryTolerance(), 5e-4)) {
        OrientPoint(m_nOrientationCode, 2, left.at);
        char text[512];
        std::snprintf(text, sizeof text, platform::LoadString(leftByTheNose ? 46260 : 45974).c_str(),
                      GetName().c_str(), left.depth, left.at.x, 2.0 * left.at.y);
        m_GenerationWarning = text;
    }
    if (!throughStock.empty())
        m_GenerationWarning += (m_GenerationWarning.empty() ? "" : "\n") + throughStock;
    SetValidationState(0);
    ValidateToolpath();
    return 1;
}
