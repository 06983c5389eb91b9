// The Machining menu's threading, grooving and parting commands: their
// picking steps, the creation of the operation with its defaults, its
// dialog and the commit.
#include <cmath>
#include <memory>
#include <utility>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/TurningCommands.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/model/ToolClasses.h"

namespace detail_TurningCommandsOther {

// String table ids. The prompts go to SetPrompt, the others to Repeat or ShowMessageId;
// kSelectThreadLine serves as both, because a pick that misses the line simply asks for the line
// again.
constexpr unsigned kNotOnPart = 40453;
constexpr unsigned kSelectThreadLine = 40769;
constexpr unsigned kNotExternalThread = 40770;
constexpr unsigned kNotInternalThread = 40771;
constexpr unsigned kPromptGroove = 50131;
constexpr unsigned kPromptGrooveEnd = 50129;
constexpr unsigned kNotAGroove = 40482;
constexpr unsigned kToolWiderThanGroove = 40821;
constexpr unsigned kPromptPartingZ = 50144;
constexpr unsigned kPartingOutsideBlank = 40527;

// The member's end closer to p, measured in x and y only. A tie goes to the start point: for ends
// (0,0) and (10,0) and a click at (5,0) the result is (0,0).
rxyzcoord_record NearerEnd(const CTavEntity& member, const rxyzcoord_record& p)
{
    rxyzcoord_record s{}, e{};
    member.GetStartPoint(s);
    member.GetEndPoint(e);
    return std::hypot(s.x - p.x, s.y - p.y) <= std::hypot(e.x - p.x, e.y - p.y) ? s : e;
}

// Must keep the same comparison as NearerEnd, tie included, so that the two together always give
// both ends of the member. With ends (0,0) and (10,0) and a click at (5,0) this one gives (10,0).
rxyzcoord_record FartherEnd(const CTavEntity& member, const rxyzcoord_record& p)
{
    rxyzcoord_record s{}, e{};
    member.GetStartPoint(s);
    member.GetEndPoint(e);
    return std::hypot(s.x - p.x, s.y - p.y) <= std::hypot(e.x - p.x, e.y - p.y) ? e : s;
}

// Directions travelled along one axis: the first one met and the number of
// reversals.
struct AxisTravel {
    // Stays 0 until a member really moves along the axis, so a 0 after the walk means no travel at
    // all.
    int first = 0;
    // The latest direction met, against which the next move is compared.
    int last = 0;
    int reversals = 0;
    // Set at the second reversal and not cleared again: such a contour goes in and out more than
    // once.
    bool invalid = false;
    // Takes 1, -1 or 0. The sequence -1, 0, 1 leaves first at -1 and one reversal; a further -1
    // makes the travel invalid.
    void Add(int direction)
    {
        // A member square to this axis says nothing about its direction, so it must neither become
        // the first one nor count as a reversal.
        if (direction == 0)
            return;
        if (first == 0) {
            first = last = direction;
            return;
        }
        if (direction != last) {
            ++reversals;
            if (reversals > 1)
                invalid = true;
            last = direction;
        }
    }
};

// Moves up to and including tol count as standing still, so tiny offsets in a wall do not look
// like reversals.
int Sign(double d, double tol) { return d > tol ? 1 : (d < -tol ? -1 : 0); }

// Brings an angle in degrees into 0 up to but not including 360. fmod keeps the sign, hence the
// correction: -90 becomes 270, 450 becomes 90, and 360 becomes 0.
double NormalisedAngle(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// An operation as the class a turning command makes; null for none or an
// operation of another class.
template <class Operation>
Operation* OperationAs(CMachiningData* operation)
{
    return dynamic_cast<Operation*>(operation);
}

}  // namespace detail_TurningCommandsOther

// Walks the members in contour order, feeds each one's travel to a counter per axis, and names the
// kind from the axis that reverses once and the way it went first.
int AnalyseGrooveContour(const CContour& contour)
{
    namespace d = detail_TurningCommandsOther;
    const double tol = GetGeometryTolerance();
    d::AxisTravel x, y;
    for (const auto& member : contour.GetMemberList().Entities()) {
        if (member->IsDeleted())
            continue;
        rxyzcoord_record s{}, e{};
        member->GetStartPoint(s);
        member->GetEndPoint(e);
        // For a line the two ends tell the whole travel. An arc can leave and return to the same x
        // or y, as a round groove bottom does, and its ends alone would then hide the reversal.
        if (member->GetType() == ENTITY_ARC) {
            const auto& arc = static_cast<const CTavArc&>(*member);
            const arctype_record& a = arc.GetArcData();
            double from = d::NormalisedAngle(a.start_angle);
            double to = d::NormalisedAngle(a.end_angle);
            // NormalisedAngle turns an end of 360 into 0. Without this step a circle from 0 to 360
            // would get a span of 0 instead of 360 and would not be refused below.
            if (to == 0.0)
                to = 360.0;
            double span = to - from;
            // The angles run across zero: from 300 to 30 gives -270, corrected to a span of 90.
            if (span < 0.0)
                span += 360.0;
            if (span > 180.0 + 1e-9)
                return -1;
            const bool ccw = arc.GetOrientation() == CTavArc::COUNTER_CLOCKWISE;
            // True when the angle lies strictly inside the span; the arc's own ends do not count.
            // From 270 with a span of 180, angle 0 is 90 into the arc and passes, while 270 is at
            // 0 and does not.
            auto passes = [&](double angle) {
                const double at = d::NormalisedAngle(angle - from);
                return at > 1e-9 && at < span - 1e-9;
            };
            // An arc turning through a direction travels both ways on that axis.
            if (std::fabs(s.x - e.x) < tol && (passes(180.0) || passes(0.0))) {
                const int firstWay = passes(180.0) == ccw ? 1 : -1;
                x.Add(firstWay);
                x.Add(-firstWay);
            } else {
                x.Add(d::Sign(e.x - s.x, tol));
            }
            if (std::fabs(s.y - e.y) < tol && (passes(270.0) || passes(90.0))) {
                // A counter-clockwise half round from 180 to 360 passes 270, so it adds -1 and
                // then 1: down and up again, one reversal.
                const int firstWay = passes(270.0) == ccw ? -1 : 1;
                y.Add(firstWay);
                y.Add(-firstWay);
            } else {
                y.Add(d::Sign(e.y - s.y, tol));
            }
            continue;
        }
        x.Add(d::Sign(e.x - s.x, tol));
        y.Add(d::Sign(e.y - s.y, tol));
    }
    if (x.invalid || y.invalid)
        return -1;
    // A square groove running down, along -x and up gives y the moves -1, 0, 1 and x the moves 0,
    // -1, 0. That is one reversal in y, none in x, and y.first is -1, so the kind is 0.
    if (x.reversals == 0 && x.first != 0 && y.reversals == 1)
        return y.first < 0 ? 0 : 1;
    // The same test with the axes exchanged: going to larger x first and coming back gives 3, the
    // other way round gives 2.
    if (y.reversals == 0 && y.first != 0 && x.reversals == 1)
        return x.first > 0 ? 3 : 2;
    // What has no reversal ends here too, such as a single wall followed by a floor.
    return -1;
}

// ---- thread line -------------------------------------------------------------------

void CTurningCommands::ThreadStep(const rxyzcoord_record& point)
{
    namespace d = detail_TurningCommandsOther;
    if (m_nStep == 0) {
        // Any answer but 3 means the tool step has already ended the command or committed the
        // operation, so no pick may be asked for.
        if (AcquireOperationTool() != 3)
            return;
        m_host.SetPrompt(d::kSelectThreadLine);
        return;
    }
    CToolData* tool = CurrentTool();
    auto* modified = d::OperationAs<CMachThread>(m_pModifiedOperation);
    const bool isNew = !IsModifying();
    // A redefinition whose operation is no thread leaves modified null; it must end here because
    // the stored line is read from it below.
    if (tool == nullptr || (!isNew && modified == nullptr)) {
        End();
        return;
    }
    const double tol = GetGeometryTolerance();
    const CToolData* base = EffectiveTool(tool);
    const int cls = base != nullptr ? base->GetToolClass() : -1;
    int contourId = 0;
    if (!isNew && m_nSelectionMode == 2) {
        // The stored line, turned for an internal tool when it runs the
        // other way.
        contourId = modified->m_nPickedObjectId;
        m_ptStart = modified->ptFirstPick;
        m_ptEnd = modified->ptSecondPick;
        // Example: a stored line from x 0 to x -30 gives -30, less than tol, and is turned to run
        // from -30 to 0, the direction demanded of a new internal pick below.
        if (cls == toolclass::kInternalThread && m_ptEnd.x - m_ptStart.x < tol)
            std::swap(m_ptStart, m_ptEnd);
    } else {
        CEntityList& drawing = m_host.Drawing();
        const double aperture = m_host.PickAperture();
        auto* contour = dynamic_cast<CContour*>(drawing.PickEntity(
            point, aperture, ENTITY_CONTOUR, 0, 1, CEntityList::LAYER_PART, m_nCommand));
        if (contour == nullptr) {
            Repeat(d::kNotOnPart);
            return;
        }
        CTavEntity* member = contour->PickMember(point, aperture, 0);
        if (member == nullptr) {
            Repeat(d::kSelectThreadLine);
            return;
        }
        member->GetStartPoint(m_ptStart);
        member->GetEndPoint(m_ptEnd);
        contourId = contour->GetId();
        // An external thread needs a line running towards smaller x. From 0 to -30 the difference
        // is 30 and the line is taken; a line running the other way, or one at constant x, is
        // refused and another pick is awaited.
        if (cls == toolclass::kExternalThread && m_ptStart.x - m_ptEnd.x < tol) {
            Repeat(d::kNotExternalThread);
            return;
        }
        // The mirrored rule for internal threads: the line has to run towards larger x by at least
        // tol.
        if (cls == toolclass::kInternalThread && m_ptEnd.x - m_ptStart.x < tol) {
            Repeat(d::kNotInternalThread);
            return;
        }
    }
    TurningDialogArgs args = DialogArgs(*tool);
    // The tool's class decides which defaults are looked up, not the command; every class other
    // than the internal thread gets the external set.
    args.defaults = m_host.Defaults().FindDefaults(cls == toolclass::kInternalThread ? 86 : 85);
    // created owns a new operation until the commit and stays null for a redefinition. op only
    // points at one or the other, so leaving early on Cancel frees a new operation and leaves the
    // existing one in place.
    std::unique_ptr<CMachiningData> created = isNew ? NewOperation(args.defaults, *tool) : nullptr;
    CMachThread* op = isNew ? d::OperationAs<CMachThread>(created.get()) : modified;
    if (op == nullptr) {
        End();
        return;
    }
    // The line has to be in the operation before ProposeThread and the dialog run, since both work
    // on the operation itself.
    if (isNew) {
        op->m_nPickedObjectId = contourId;
        op->ptFirstPick = m_ptStart;
        op->ptSecondPick = m_ptEnd;
        // The dialog opens on a thread that can be cut: one start, the
        // standard pitch of the line's diameter, a run-up and run-out that
        // clear the part.
        if (const auto* part = dynamic_cast<const CContour*>(m_host.Drawing().FindById(contourId)))
            op->ProposeThread(*part, *tool, m_host.InchUnits());
    }
    // Only the re-pick mode goes without the dialog. Up to here this step has written nothing into
    // an operation being redefined.
    if (m_nSelectionMode != 1 && OpenDialog(*op, *tool, args) == 0) {
        End();
        m_host.Redraw();
        return;
    }
    // For a redefinition this is the first time the line is stored. For a new operation it repeats
    // the values set above, so the picked line stands whatever the dialog copied back.
    op->m_nPickedObjectId = contourId;
    op->ptFirstPick = m_ptStart;
    op->ptSecondPick = m_ptEnd;
    // Passes null for a redefinition. Ownership of a new operation goes with the call, so op must
    // not be used after it.
    Commit(std::move(created), tool);
}

// ---- groove region -----------------------------------------------------------------

void CTurningCommands::GrooveStep(const rxyzcoord_record& point)
{
    namespace d = detail_TurningCommandsOther;
    if (m_nStep == 0) {
        if (AcquireOperationTool() != 3)
            return;
        m_host.SetPrompt(d::kPromptGroove);
        // Zero tells GrooveFinish that the groove is given by two picked walls; a shape's id
        // stands for a whole shape, and -1 for the stored groove.
        m_nGrooveEntityId = 0;
        return;
    }
    if (m_nStep == 1 && m_nSelectionMode == 2 && IsModifying()) {
        // The groove as stored: its contour and its two ends.
        auto* modified = d::OperationAs<CMachGroove>(m_pModifiedOperation);
        if (modified == nullptr) {
            End();
            return;
        }
        m_nPickedContourId = modified->m_nPickedObjectId;
        m_nPickedMemberId = modified->nEndEntityId;
        m_ptStart = modified->ptFirstPick;
        m_ptEnd = modified->ptSecondPick;
        // A marker for GrooveFinish only, which turns it back to 0 once it has noted that the
        // stored ends are to be used without a pick.
        m_nGrooveEntityId = -1;
        m_nStep = 2;
        GrooveFinish(point);
        return;
    }
    if (m_nStep == 1) {
        CEntityList& drawing = m_host.Drawing();
        const double aperture = m_host.PickAperture();
        auto* contour = dynamic_cast<CContour*>(drawing.PickEntity(
            point, aperture, ENTITY_CONTOUR, 0, 1, CEntityList::LAYER_PART, m_nCommand));
        CTavEntity* member =
            contour != nullptr ? contour->PickMember(point, aperture, 0) : nullptr;
        if (member == nullptr) {
            Repeat(0);
            return;
        }
        m_nPickedContourId = contour->GetId();
        m_nPickedMemberId = member->GetId();
        // A shape member is a whole groove in one pick: its own ends bound the region, so the
        // second pick is skipped.
        if (member->GetType() == ENTITY_SHAPE) {
            m_nGrooveEntityId = member->GetId();
            member->GetStartPoint(m_ptStart);
            member->GetEndPoint(m_ptEnd);
            m_nStep = 2;
            GrooveFinish(point);
            return;
        }
        // Both ends of the wall are kept, because which one begins the groove is only known once
        // the second wall has been picked.
        m_ptStart = d::NearerEnd(*member, point);
        m_ptStartOther = d::FartherEnd(*member, point);
        m_host.MarkPoint(m_ptStart);
        m_bMarkerDrawn = 1;
        m_host.SetPrompt(d::kPromptGrooveEnd);
        return;
    }
    GrooveFinish(point);
}

void CTurningCommands::GrooveFinish(const rxyzcoord_record& point)
{
    namespace d = detail_TurningCommandsOther;
    CToolData* tool = CurrentTool();
    CContour* part = PickedPartContour();
    const bool isNew = !IsModifying();
    auto* modified = d::OperationAs<CMachGroove>(m_pModifiedOperation);
    if (tool == nullptr || part == nullptr || (!isNew && modified == nullptr)) {
        End();
        return;
    }
    // The stored groove of a dialog-only redefinition keeps its entities.
    const bool stored = m_nGrooveEntityId == -1;
    if (stored)
        m_nGrooveEntityId = 0;
    std::unique_ptr<CContour> section;
    int kind = -1;
    if (m_nGrooveEntityId == 0 && !stored) {
        CTavEntity* member = part->PickMember(point, m_host.PickAperture(), 0);
        if (member == nullptr) {
            Repeat(0);
            return;
        }
        // A wall may be picked anywhere along it: the ends nearer the clicks
        // first, then the others, until the stretch between them is a groove.
        // Two picks that meet at one point (a relief's bottom and its wall)
        // span no stretch: what the contour gives from a point to itself is
        // none of the groove the user picked.
        const rxyzcoord_record starts[] = {m_ptStart, m_ptStartOther};
        // Up to four pairs are tried: nearer start with nearer end, nearer start with farther end,
        // then the farther start with each. Both arrays hold copies, so m_ptStart can be
        // overwritten inside the loop.
        const rxyzcoord_record ends[] = {d::NearerEnd(*member, point), d::FartherEnd(*member, point)};
        for (const rxyzcoord_record& start : starts) {
            for (const rxyzcoord_record& end : ends) {
                if (IsSamePoint(start, end, GetGeometryTolerance()))
                    continue;
                section = part->CopyBetweenPoints(start, end);
                kind = section != nullptr ? AnalyseGrooveContour(*section) : -1;
                if (kind >= 0) {
                    m_ptStart = start;
                    m_ptEnd = end;
                    break;
                }
            }
            // The inner break leaves only the loop over the ends. Without this one the next start
            // would replace the section that was just found.
            if (kind >= 0)
                break;
        }
    } else {
        // A shape or a stored groove has fixed ends, so there is just one stretch to test.
        section = part->CopyBetweenPoints(m_ptStart, m_ptEnd);
        kind = section != nullptr ? AnalyseGrooveContour(*section) : -1;
    }
    if (kind < 0) {
        m_host.ShowMessageId(d::kNotAGroove);
        // The view counts the step before it calls, so after 0 the next pick arrives as step 1 and
        // chooses the first wall anew.
        m_nStep = 0;
        EraseStartMarker();
        m_host.SetPrompt(d::kPromptGroove);
        return;
    }
    // From here on the ends are those of the copied section, so the width and the stored picks
    // agree with the geometry that was analysed.
    section->GetStartPoint(m_ptStart);
    section->GetEndPoint(m_ptEnd);
    const CToolData* base = EffectiveTool(tool);
    const int cls = base != nullptr ? base->GetToolClass() : -1;
    // Stays 0 for tool classes not named below, which are therefore not checked against the
    // groove's kind.
    unsigned mismatch = 0;
    if (cls == toolclass::kExternalGroove && kind != 0)
        mismatch = 40751;
    else if (cls == toolclass::kInternalGroove && kind != 1)
        mismatch = 40752;
    // A groove in the other face is a sound groove: what does not suit it is
    // the tool's direction, and the message says so.
    else if (cls == toolclass::kFaceGroove && base->GetToolDirection() == 1 && kind != 2)
        mismatch = kind == 3 ? 40756 : 40753;
    else if (cls == toolclass::kFaceGroove && base->GetToolDirection() == 0 && kind != 3)
        mismatch = kind == 2 ? 40755 : 40754;
    if (mismatch != 0) {
        m_host.ShowMessageId(mismatch);
        m_nStep = 0;
        EraseStartMarker();
        // The groove is sound and the message asks for another tool: a new
        // operation goes back to the tool step (the sheet, not the tool it
        // would take over), then the groove is picked again.
        if (isNew && (mismatch == 40755 || mismatch == 40756)) {
            m_bUseCurrentTool = 0;
            // The step is 0 by now, so this call runs the tool branch and returns after its
            // prompt; the point is not used as a pick.
            GrooveStep(point);
            return;
        }
        m_host.SetPrompt(d::kPromptGroove);
        return;
    }
    // Kinds 0 and 1 open along x, the face kinds along y. Ends at x -20 and -25 give a width of 5:
    // a tip of 6 is refused, a tip of exactly 5 is accepted.
    const double width = kind <= 1 ? std::fabs(m_ptEnd.x - m_ptStart.x)
                                   : std::fabs(m_ptEnd.y - m_ptStart.y);
    if (base != nullptr && width < base->GetTipWidth()) {
        m_host.ShowMessageId(d::kToolWiderThanGroove);
        End();
        return;
    }
    TurningDialogArgs args = DialogArgs(*tool);
    // Here the kind of the groove found chooses the defaults, not the class of the tool.
    args.defaults = m_host.Defaults().FindDefaults(kind >= 2 ? 81 : (kind == 0 ? 83 : 82));
    // The dialog only borrows these contours. section lives to the end of this method; the stock
    // is kept by StockInFront until its next call, so do not call that again before the dialog has
    // closed.
    args.partSection = section.get();
    args.blank = StockInFront();
    std::unique_ptr<CMachiningData> created = isNew ? NewOperation(args.defaults, *tool) : nullptr;
    CMachGroove* op = isNew ? d::OperationAs<CMachGroove>(created.get()) : modified;
    if (op == nullptr) {
        End();
        return;
    }
    const bool repicked = isNew || m_nSelectionMode == 1;
    // The dialog needs the kind and the ends beforehand. They are written once more after it,
    // because on OK it copies its own fields back into the operation.
    if (repicked) {
        op->nGrooveType = kind;
        op->ptFirstPick = m_ptStart;
        op->ptSecondPick = m_ptEnd;
    }
    if ((isNew || m_nSelectionMode == 2) && OpenDialog(*op, *tool, args) == 0) {
        End();
        m_host.Redraw();
        return;
    }
    if (repicked) {
        op->nGrooveType = kind;
        op->ptFirstPick = m_ptStart;
        op->ptSecondPick = m_ptEnd;
        op->m_nPickedObjectId = m_nPickedContourId;
        op->nEndEntityId = m_nGrooveEntityId != 0 ? m_nGrooveEntityId : m_nPickedMemberId;
    }
    Commit(std::move(created), tool);
}

// ---- parting Z ---------------------------------------------------------------------

void CTurningCommands::PartingStep(const rxyzcoord_record& point)
{
    namespace d = detail_TurningCommandsOther;
    if (m_nStep == 0) {
        if (AcquireOperationTool() != 3)
            return;
        m_host.SetPrompt(d::kPromptPartingZ);
        // The step takes a single value, which PartingStep later reads from the x of the point it
        // is given.
        m_host.AskCoordinate('Z');
        return;
    }
    CToolData* tool = CurrentTool();
    CContour* blank = StockInFront();
    const bool isNew = !IsModifying();
    auto* modified = d::OperationAs<CMachParting>(m_pModifiedOperation);
    if (tool == nullptr || blank == nullptr || (!isNew && modified == nullptr)) {
        End();
        return;
    }
    // A dialog-only redefinition parts where the operation did.
    const bool repicked = isNew || m_nSelectionMode == 1;
    const rxyzcoord_record position = repicked ? point : modified->ptPartingPoint;
    // Only a new position is checked; a non-zero result refuses it and the command waits for
    // another one.
    if (repicked && CMachParting::CheckPartingZ(*blank, position.x) != 0) {
        Repeat(d::kPartingOutsideBlank);
        return;
    }
    TurningDialogArgs args = DialogArgs(*tool);
    args.blank = blank;
    std::unique_ptr<CMachiningData> created = isNew ? NewOperation(args.defaults, *tool) : nullptr;
    CMachParting* op = isNew ? d::OperationAs<CMachParting>(created.get()) : modified;
    if (op == nullptr) {
        End();
        return;
    }
    if (repicked) {
        // A copy, because the shift below is meant for reading the diameters only; position itself
        // is stored unshifted.
        rxyzcoord_record at = position;
        const CToolData* base = EffectiveTool(tool);
        if (const auto* grooving = dynamic_cast<const CToolGrooving*>(base))
            if (grooving->nReferenceCorner == 0)
                at.x -= grooving->GetTipWidth();
        op->SetDiametersFromBlank(*blank, at);
    }
    if (m_nSelectionMode != 1 && OpenDialog(*op, *tool, args) == 0) {
        End();
        m_host.Redraw();
        return;
    }
    // For a dialog-only redefinition this puts back the point read before the dialog opened, so
    // the place of parting changes only through a new pick.
    op->ptPartingPoint = position;
    Commit(std::move(created), tool);
}
