// The toolpath generation of plain turning and plain facing: the machining
// area between the picked points, the approach, the roughing levels, the
// finish along the part side, the retract, the end position and the
// machined shape that becomes the next operation's blank.
#include <cmath>
#include "machining/framework/operations/OperationStock.h"
#include <memory>

#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/PlainTurningShared.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"
#include "machining/framework/kinds/TurningCut.h"

namespace detail_PlainTurningToolpath {

using plainturning::kTol;

// The type code is checked before the cast, so a null entity or one of another type gives null.
// GenerateArea answers that by falling back on the drawing's own part contour.
CContour* AsContour(CTavEntity* entity)
{
    return entity != nullptr && entity->GetType() == ENTITY_CONTOUR ? static_cast<CContour*>(entity)
                                                                      : nullptr;
}

// True for exactly two lines of which the first keeps its x and the second its y, within kTol. The
// order counts: (0,10)-(0,20) followed by (0,20)-(50,20) passes, the same two lines listed the
// other way round do not. The section must already be in the frame, since orientation decides
// which line is upright.
bool IsRectangleCorner(const CContour& section)
{
    const auto& list = section.GetMemberList().Entities();
    if (list.size() != 2 || list.front()->GetType() != ENTITY_LINE ||
        list.back()->GetType() != ENTITY_LINE)
        return false;
    rxyzcoord_record s1, e1, s2, e2;
    list.front()->GetStartPoint(s1);
    list.front()->GetEndPoint(e1);
    list.back()->GetStartPoint(s2);
    list.back()->GetEndPoint(e2);
    return std::fabs(s1.x - e1.x) < kTol && std::fabs(s2.y - e2.y) < kTol;
}

}  // namespace detail_PlainTurningToolpath

using namespace plainturning;


// Decides whether the existing toolpath can stand; state 0 means valid. Mode 5 keeps a valid
// toolpath that is not empty, modes 3 and 4 keep a valid one if the last generation mode was 4.
// Otherwise the area is generated anew.
int CMachPlainZeza::GenerateToolpath(CToolpathContext& context)
{
    GenerationMessagesScope messages(*this, context.messages);
    // NC output serves from the existing toolpath only while it is valid and
    // there is one.
    if (context.mode == 5) {
        if (GetValidationState() == 0 && !GetMainList().IsEmpty())
            return KeepToolpath(context);
        SetLastGenerationMode(4);
    } else if (GetValidationState() != 0) {
        SetLastGenerationMode(4);
    } else if (context.mode == 3 || context.mode == 4) {
        if (GetLastGenerationMode() == 4)
            return KeepToolpath(context);
        SetLastGenerationMode(4);
    }
    // A new TurningWork puts the box, clearances and entry, exit and final points back to their
    // defaults, so no value of an earlier run reaches this one.
    m_pWork = std::make_unique<TurningWork>(*this);
    return GenerateArea(context);
}

// Shortens the first (end 1) or last line of the profile to the nearest stock edge and gives that
// point in out. With a line running 50 inwards from the picked end and stock edges at 12 and 30
// along it, the end moves in by 12. It returns 0 and leaves the profile alone for an arc, a line
// without length, or no usable edge.
int CMachPlainZeza::TrimAreaEndToStock(int end, rxyzcoord_record& out)
{
    auto& members = m_MachiningProfile.GetMemberList().Entities();
    if (members.empty())
        return 0;
    CTavEntity& member = end == 1 ? *members.front() : *members.back();
    if (member.GetType() != ENTITY_LINE)
        return 0;
    rxyzcoord_record s, e;
    member.GetStartPoint(s);
    member.GetEndPoint(e);
    // The direction runs from the picked end into the area for either end, so distances along it
    // count up from 0 at the picked point.
    const rxyzcoord_record from = end == 1 ? s : e, to = end == 1 ? e : s;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!(length > kTol))
        return 0;
    const double dx = (to.x - from.x) / length, dy = (to.y - from.y) / length;
    // The first edge of the stock met going back along the area's end
    // member into the area.
    bool found = false;
    double best = 0.0;
    for (const auto& stock : m_BlankSection.GetMemberList().Entities()) {
        rxyzcoord_record hits[2];
        const int n = LineMeetsMember(*stock, from, dx, dy, hits);
        for (int i = 0; i < n; ++i) {
            const double along = (hits[i].x - from.x) * dx + (hits[i].y - from.y) * dy;
            // The search line has no ends of its own, so hits behind the picked point or past the
            // member's far end are dropped here; of the rest the nearest wins.
            if (along < -kTol || along > length + kTol || (found && along >= best))
                continue;
            best = along;
            out = hits[i];
            found = true;
        }
    }
    // An edge at the far end of the member would leave a line of no length, so it counts as not
    // found.
    if (!found || best > length - kTol)
        return 0;
    auto& line = static_cast<CTavLine&>(member);
    if (end == 1)
        line.SetStartPoint(out.x, out.y, out.z);
    else
        line.SetEndPoint(out.x, out.y, out.z);
    return 1;
}

// Finds where the profile's two ends meet the blank, copies the blank between them into section
// and lengthens the profile to those points. GenerateArea calls it twice, on the finished shape
// and then on the tool path offset from it; both times the contours must be in the drawing frame.
int CMachPlainZeza::FindAreaPoints(CContour& section, bool keepFinal)
{
    TurningWork& work = Work();
    rxyzcoord_record a, b;
    // An operation inserted before this one may have taken the stock off
    // where an end of the area was picked: the area then ends at the edge
    // of the stock that operation left, which this one takes.
    const bool startFound = work.FindLineToBlank(1, a, TurningWork::SOURCE_MACHINING) != 0 ||
                            TrimAreaEndToStock(1, a) != 0;
    const bool endFound = work.FindLineToBlank(2, b, TurningWork::SOURCE_MACHINING) != 0 ||
                          TrimAreaEndToStock(2, b) != 0;
    if (!startFound || !endFound) {
        work.ShowRawMaterialMessage(40740, 1002, 200621);
        return 0;
    }
    m_BlankSection.SplitAt(a);
    m_BlankSection.SplitAt(b);
    // Kept from the first call only: these points lie on the finished shape, and GenerateArea
    // later uses them to put that shape into the blank.
    if (keepFinal) {
        work.finalStart = a;
        work.finalEnd = b;
    }
    std::unique_ptr<CContour> between = m_BlankSection.CopyBetweenPoints(a, b);
    if (!between)
        return 0;
    section.Copy(*between);
    section.SetOrientationCode(m_nOrientationCode);
    if (section.GetMemberCount() == 0) {
        work.ShowRawMaterialMessage(40740, 1003, 200621);
        return 0;
    }
    work.ExtendContourToPoint(1, a, TurningWork::SOURCE_MACHINING);
    work.ExtendContourToPoint(2, b, TurningWork::SOURCE_MACHINING);
    return 1;
}

// Settles the profile to cut towards, in the drawing frame, before the area is searched. A failure
// at any step ends the run with 0.
int CMachPlainZeza::PrepareBoundary()
{
    TurningWork& work = Work();
    if (AdjustMachiningPoints() == 0) {
        std::string text = work.FormatRawMaterialMessage(40749, 0);
        ReportMessage(text, platform::MB_HELP, 200620);
        return 0;
    }
    BuildFinishProfileCopy();
    if (BuildFinishBoundary() == 0)
        return 0;
    // With a finish allowance the profile is clipped to the raw material. A 0 from the clipping
    // means there was nothing to clip, not a failure, and the profile stays as it is.
    if (m_dFinishAllowanceZ > 0.0 || m_dFinishAllowanceX > 0.0) {
        CContour clipped;
        if (work.ClipProfileToArea(m_MachiningProfile, m_BlankSection, clipped) != 0) {
            m_MachiningProfile.Copy(clipped);
            m_MachiningProfile.SetOrientationCode(m_nOrientationCode);
            m_MachiningProfile.RemoveZeroLengthLines();
            if (m_MachiningProfile.GetMemberCount() == 0) {
                work.ShowRawMaterialMessage(40740, 1001, 200621);
                return 0;
            }
        }
    }
    m_MachiningProfile.SetOrientationCode(m_nOrientationCode);
    SetBlankLineDirections();
    return 1;
}

// Works out the whole cut: area on the finished shape, nose radius offset, area again on the
// offset path, approach, roughing, finish, retract and the next blank. The state is set to valid
// only at the very end, so an early return of 0 never marks the run as good.
int CMachPlainZeza::GenerateArea(CToolpathContext& context)
{
    if (context.drawing == nullptr || context.tool == nullptr)
        return 0;
    const CContour* blank = GenerationStock(context);
    if (blank == nullptr)
        return 0;
    m_BlankSection.Copy(*blank);
    // The operation's contour starts as the full blank; near the end the machined piece replaces
    // its section between the final points.
    GetContour().Copy(m_BlankSection);
    CContour* part = detail_PlainTurningToolpath::AsContour(context.drawing->FindById(m_nPickedContourId));
    if (part == nullptr)
        part = GetPartContour(*context.drawing, 0);
    if (part == nullptr)
        return 0;
    m_PartSection.Copy(*part);
    ClearToolpath();
    ResumeMainToolpath();
    CToolData& tool = *context.tool;
    if (AssignTool(tool) == 0 || CMachiningData::GenerateToolpath(context) == 0)
        return 0;
    if (m_nToolSide != 1 && m_nToolSide != 2)
        return 0;
    if (GetToolNumber() == 0)
        AssignToolNumber(tool.nToolNumber);
    TurningWork& work = Work();
    if (work.TakeClearances(tool, context.workSetUp) == 0)
        return 0;
    m_nNoseRadiusCompensation = 2;
    SetPassKind(0);
    const bool noOvershoot = m_nOvershootRequired == 0;
    SetOrientationCode();
    const int code = m_nOrientationCode;
    // For the codes 105 to 108 the two frame clearances change places. Clearances of X 2 and Y 5
    // become X 5 and Y 2, which is why OutputEndPosition reads the X value for these codes when
    // the tool side is 1.
    if (code >= 105 && code <= 108)
        std::swap(work.frameClearanceX, work.frameClearanceY);
    m_nAreaShape = 0;
    work.SetClearanceLimits();
    if (PrepareBoundary() == 0)
        return 0;

    CContour section;
    if (FindAreaPoints(section, true) == 0)
        return 0;
    m_MachiningProfile.RemoveZeroLengthLines();
    // Orientation 1 takes a contour into the working frame and 2 brings it back. The profile must
    // be turned back before FindAreaPoints runs again.
    m_MachiningProfile.ApplyOrientation(1);
    section.ApplyOrientation(1);
    m_BlankSection.MergeCollinearLines();
    m_nSimpleBlankSection = detail_PlainTurningToolpath::IsRectangleCorner(section) ? 1 : 0;
    // Both copies are taken before the offset and so hold the finished shape. The first serves the
    // start of the cut and the approach, the second becomes the machined edge of the next blank.
    CContour l1(m_MachiningProfile), l3(m_MachiningProfile);

    // The nose radius offset gives the path of the tool tip.
    const double r = m_dNoseRadius;
    m_MachiningProfile.Offset(r, 1, 0, 1, 0xFF0000, 0);
    // Where the profile curves tighter than the nose radius the offset can cross itself; such
    // loops are taken out before the ends are trimmed.
    if (m_MachiningProfile.FindSelfIntersections() != 0)
        m_MachiningProfile.RemoveLoops();
    m_MachiningProfile.TrimOffsetEnds(r, opkind::TurningCutOf(m_nOperationType));
    m_MachiningProfile.OffsetForMachining(0, work.tipShiftX, work.tipShiftY, r, -1);
    m_MachiningProfile.ApplyOrientation(2);
    // The offset has moved the ends, so the area is found again for the tool path. The false
    // leaves the final points of the first search in place.
    if (FindAreaPoints(section, false) == 0)
        return 0;
    m_MachiningProfile.RemoveZeroLengthLines();
    m_MachiningProfile.ApplyOrientation(1);
    section.ApplyOrientation(1);
    // From here m_BlankSection holds just the piece of blank over this area, in the frame. Section
    // is copied back from it below so that it takes up the overshoot too.
    m_BlankSection.Copy(section);
    m_BlankSection.SetOrientationCode(code);
    if (m_nOvershootRequired == 1)
        ApplyOvershoot();
    section.Copy(m_BlankSection);

    rxyzcoord_record first;
    work.FindFirstCutStart(l1, section, first);
    OrientPoint(code, 2, first);
    l1.ApplyOrientation(2);
    section.ApplyOrientation(2);
    ArmApproachCheck(context);
    // Disarms the approach check on whichever return leaves the function, early failures included.
    struct DisarmApproach {
        CMachPlainZeza& op;
        ~DisarmApproach() { op.DisarmApproachCheck(); }
    } const disarmApproach{*this};
    BeginApproach();
    work.ApproachRoughing(l1, section, first);
    if (EndApproach() == 0)
        return 0;
    l1.ApplyOrientation(1);
    section.ApplyOrientation(1);

    work.SetAreaBox(m_MachiningProfile, section);
    SetPassKind(0);
    m_MachiningProfile.MergeCollinearLines();
    int finalPass = 0;
    {
        // Roughing takes its contours by reference and may change them, so it works on copies; the
        // profile itself is still needed afterwards.
        CContour profile(m_MachiningProfile), blankSection(section);
        m_BlankSection.Copy(blankSection);
        finalPass = 1;
        if (work.RoughStepArea(profile, blankSection, finalPass) == 0)
            return 0;
        // The level profile belongs to the caller, and the copy above ends with this block, so the
        // pointer must not outlive it.
        work.levelProfile = nullptr;
    }
    if (finalPass != 0) {
        OutputFinishApproach();
        OutputFinishCut();
        if (m_nEndOfCutMotion == 0)
            OutputFinishClimb();
        // One more move clear of the wall for inside turning with overshoot: from (10, 30) with
        // retracts of 1 and 1 it goes to (11, 29), towards the axis.
        if (m_dOvershoot != 0.0 && m_nOperationType == PLAIN_TURN && m_nToolSide == 2) {
            const rxyzcoord_record c = GetCurrentPosition();
            AddRapidXZ(c.x + work.retractX, c.y - work.retractY);
        }
    }
    if (m_nEndOfCutMotion == 0)
        OutputFinishRetract();
    else if (noOvershoot)
        OutputFinishRapidRetract();
    AddEndOfPass();
    OutputEndPosition();

    TakeEndPosition(context);
    l3.ApplyOrientation(2);
    TrimBelowAxis(l3);
    ComputeSpindleSpeeds(&l3);
    // The finished shape, back in the drawing frame and trimmed at the axis, takes the place of
    // the blank between the two final points.
    GetContour().ReplaceSection(work.finalStart, work.finalEnd, l3);
    // An area whose edge runs along the stock's own edge (a tube's face
    // taken down to the blank's bore) leaves that edge running on and back
    // over itself: the next operation's stock would have a fold with no
    // material in it, and its roughing found none there.
    GetContour().RemoveFoldBacks();
    CheckInsertIntrusion(context);
    // The faults gathered during the run are judged before the state is set, so a refused run is
    // not marked valid.
    if (RefuseFaultyRun() == 0)
        return 0;
    SetValidationState(0);
    return 1;
}

// End position 1 goes to the clearance diameter value of the tool side, 0 goes off the area box by
// the frame clearance, and other values add no move. Both keep the current x, so the tool leaves
// along y alone.
void CMachPlainZeza::OutputEndPosition()
{
    TurningWork& work = Work();
    const rxyzcoord_record c = GetCurrentPosition();
    if (m_nEndPosition == 1) {
        AddRapidXZ(c.x, m_nToolSide == 1 ? work.clearanceOD : work.clearanceID);
        return;
    }
    if (m_nEndPosition != 0)
        return;
    // The corner is chosen in the frame and then turned into the drawing frame. With the corner at
    // y 40 and a clearance of 5, side 1 ends at 45 and the other side at 35.
    rxyzcoord_record p{work.boxMaxX, work.boxMaxY, 0.0};
    if (m_nToolSide == 2)
        p = m_nOperationType == PLAIN_FACE ? rxyzcoord_record{work.boxMaxX, work.boxMinY, 0.0}
                                          : rxyzcoord_record{work.boxMinX, work.boxMaxY, 0.0};
    OrientPoint(m_nOrientationCode, 2, p);
    const int code = m_nOrientationCode;
    if (m_nToolSide == 1) {
        const double clearance = code >= 105 && code <= 108 ? work.frameClearanceX
                                                            : work.frameClearanceY;
        AddRapidXZ(c.x, p.y + clearance);
    } else {
        AddRapidXZ(c.x, p.y - work.frameClearanceY);
    }
}
