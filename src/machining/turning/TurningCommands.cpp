/*
 * Drives the interactive creation and editing of turning operations, either along a section of the
 * part contour or inside a plain region. Start or StartModify sets up the command, and OnStep
 * passes points to the step method held in the command's turningkinds row. The step methods
 * collect tool, points and part in member fields; the finishing methods then check them and open
 * the dialog as the edit mode requires, and Commit hands the result to the shared commit code.
 * m_nStep tells which input is awaited, and a failed pick sets it back by one so that the same
 * input is asked for again.
 */
#include "machining/framework/operations/OperationStock.h"
#include "machining/turning/TurningCommands.h"

#include <algorithm>
#include <cmath>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/TurningKinds.h"
#include "machining/framework/commands/OperationToolStep.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_TurningCommands {

constexpr unsigned kNotOnPart = 40453;       // "Selected point is not on the part"
constexpr unsigned kNotOnBlankOrPart = 40549;  // "Selected point is not on the blank / part"
constexpr unsigned kNoPart = 40522;
constexpr unsigned kNoBlank = 40523;
constexpr unsigned kPromptContourStart = 50119;
constexpr unsigned kPromptContourEnd = 50120;
constexpr unsigned kPromptPlainTurnStart = 50122;
constexpr unsigned kPromptPlainTurnEnd = 50123;
// Unlike the turning pair above, the start prompt has the higher number here, so the end id cannot
// be derived by adding one.
constexpr unsigned kPromptPlainFaceStart = 50148;
constexpr unsigned kPromptPlainFaceEnd = 50147;
constexpr unsigned kPromptSelectPart = 50160;

// The end of the member nearer to the point.
rxyzcoord_record NearerEnd(const CTavEntity& member, const rxyzcoord_record& p)
{
    rxyzcoord_record a{}, b{};
    member.GetStartPoint(a);
    member.GetEndPoint(b);
    const double da = std::hypot(a.x - p.x, a.y - p.y);
    const double db = std::hypot(b.x - p.x, b.y - p.y);
    // Distance is measured in x and y only, and a tie goes to the start point.
    return db < da ? b : a;
}

// The part's extreme value of one coordinate over the members that lie in
// the range of the other coordinate (ends and the lines' values at the
// range's bounds); wantMax picks the largest. at receives the other
// coordinate of the point where the part reaches it, of several such
// points the one nearest the preferred value; it is left as it is when
// no member lies in the range.
double ExtremeOfPart(const CContour& part, bool alongX, double lo, double hi, bool wantMax,
                     double fallback, double preferred, double& at)
{
    const double tol = GetGeometryTolerance();
    bool found = false;
    double best = fallback;
    // Takes a candidate with extreme value v at position u. The first one is accepted whatever the
    // fallback is, so the fallback survives only when nothing is found.
    auto take = [&](double v, double u) {
        const bool further = wantMax ? v > best : v < best;
        if (!found) {
            best = v;
            // Values within the tolerance count as the same extreme: the position nearer to
            // preferred wins, while best itself still moves to the further value. Without this,
            // rounding noise along a flat stretch would decide which of its ends is returned.
            at = u;
        } else if (std::fabs(v - best) <= tol) {
            if (std::fabs(u - preferred) < std::fabs(at - preferred))
                at = u;
            if (further)
                best = v;
        } else if (further) {
            best = v;
            at = u;
        }
        found = true;
    };
    for (const auto& member : part.GetMemberList().Entities()) {
        if (member->IsDeleted())
            continue;
        rxyzcoord_record a{}, b{};
        member->GetStartPoint(a);
        member->GetEndPoint(b);
        // u is the coordinate limited by lo and hi, v the one whose extreme is sought; alongX
        // makes u the x coordinate and v the y coordinate.
        const double ua = alongX ? a.x : a.y, ub = alongX ? b.x : b.y;
        const double va = alongX ? a.y : a.x, vb = alongX ? b.y : b.x;
        if (ua >= lo - tol && ua <= hi + tol)
            take(va, ua);
        if (ub >= lo - tol && ub <= hi + tol)
            take(vb, ub);
        // The slope needs a real difference in u to divide by. A line with nearly equal u at both
        // ends is already covered by the two end tests above.
        if (member->GetType() != ENTITY_LINE || std::fabs(ub - ua) < tol)
            continue;
        // A line crossing a bound contributes its value there, even if both its ends lie outside
        // the range. For a line from (0,10) to (20,30) with alongX and lo = 5, t is 5/20 = 0.25
        // and the value taken is 10 + 0.25 * 20 = 15 at x = 5.
        for (double bound : {lo, hi}) {
            const double t = (bound - ua) / (ub - ua);
            // The ends themselves (t of 0 or 1) were handled above, and a bound beyond the line
            // gives a t outside this interval.
            if (t > 0.0 && t < 1.0)
                take(va + t * (vb - va), bound);
        }
    }
    return best;
}

// The side code of the plain region by command and tool.
int PlainSideCode(int commandId, const CToolData& tool)
{
    // The code tells FindRegionCorner which extreme of the part to look for: 2 the largest y, 3
    // the smallest y, 1 the largest x, 0 the smallest x. Tool classes other than these three get 0
    // whatever the command is.
    const int c = ::EffectiveToolClass(tool);
    if (c != 20 && c != 21 && c != 22)
        return 0;
    // Commands without the facing flag choose by tool class, facing commands by the hand of the
    // tool.
    if (!opkind::Has(commandId, opkind::kFacing))
        return c == 20 ? 2 : 3;
    return tool.GetHand() == 0 ? 1 : 0;
}

}  // namespace detail_TurningCommands

void CTurningCommandHost::ShowMessageId(unsigned stringId)
{
    platform::ShowMessageId(stringId, platform::MB_OK);
}

bool turningcmd::IsTurningCommand(int commandId) { return turningkinds::Find(commandId) != nullptr; }

// Gives 0 both for an unknown command and for one of another operation family, so the caller needs
// no check of its own before asking for the defaults.
int turningcmd::DefaultsKind(int commandId)
{
    const opkind::Descriptor* kind = opkind::Find(commandId);
    return kind != nullptr && kind->family == opkind::Family::Turning ? kind->defaultsKind : 0;
}

// Sides 2 and 3 scan the part over the region's x range for an extreme y, the other sides over its
// y range for an extreme x. Example for side 2 with points (50,40) and (0,20): if the part's
// highest stretch runs at y = 25 from x = 0 to x = 30, both ends tie and the one nearest loX wins,
// giving (0,25). With no part member in the range the fallback gives (0,20). z comes from the
// start point.
rxyzcoord_record FindRegionCorner(const CContour& part, const rxyzcoord_record& start,
                                  const rxyzcoord_record& end, int side)
{
    namespace d = detail_TurningCommands;
    const double loX = std::min(start.x, end.x), hiX = std::max(start.x, end.x);
    const double loY = std::min(start.y, end.y), hiY = std::max(start.y, end.y);
    // The corner is a point of the part: where the part reaches farthest
    // into the region, nearest the region's corner. Taken at the region's
    // edge instead, it lay off the part where a face did not reach the
    // blank's bore, and the part member nearest it (a bore's chamfer) then
    // limited the area below the face.
    if (side == 2 || side == 3) {
        double x = loX;
        const double y = d::ExtremeOfPart(part, true, loX, hiX, side == 2, side == 2 ? loY : hiY, loX, x);
        return {x, y, start.z};
    }
    double y = loY;
    const double x = d::ExtremeOfPart(part, false, loY, hiY, side == 1, side == 1 ? loX : hiX, loY, y);
    return {x, y, start.z};
}

CTurningCommands::CTurningCommands(CTurningCommandHost& host) : m_host(host) {}

CTurningCommands::~CTurningCommands() = default;

// Builds the stock as it stands before the modified operation, or before the insert position for a
// new one. The member keeps ownership and the next call replaces the contour, so a pointer from an
// earlier call must not be kept.
CContour* CTurningCommands::StockInFront()
{
    const int id = IsModifying() ? m_nModifiedOperationId : m_nInsertPositionId;
    m_pStockInFront = StockCopyBefore(m_host.Operations(), m_host.Drawing(), id);
    return m_pStockInFront.get();
}

// Null when no operation is being modified and also when the modified one is of another class;
// callers have to tell these cases apart through IsModifying.
CMachContourZeza* CTurningCommands::ModifiedContour() const
{
    return dynamic_cast<CMachContourZeza*>(m_pModifiedOperation);
}

// The flag keeps the host from being asked to remove a marker that was not drawn, so this may be
// called at any time.
void CTurningCommands::EraseStartMarker()
{
    if (m_bMarkerDrawn)
        m_host.UnmarkPoints();
    m_bMarkerDrawn = 0;
}

// Resets the command without notifying the host, which is why StartModify and Commit can use it in
// mid-flow. The tool number, the last command and the modified operation's id are left as they
// are.
void CTurningCommands::OnEnded()
{
    m_nCommand = -1;
    m_nStep = 0;
    EraseStartMarker();
    m_bModifyOperation = 0;
    m_pModifiedOperation = nullptr;
    m_nSelectionMode = 0;
}

// Gives up the command. The fields are reset before the host is told, so the host finds the
// command already idle if it starts something from Done.
void CTurningCommands::End()
{
    OnEnded();
    m_host.Done();
}

// Asks for the same input again. A bad pick in step 2 leaves the count at 1, and the next advance
// brings it back to 2. A messageId of 0 repeats silently, for failures that were already reported.
void CTurningCommands::Repeat(unsigned messageId)
{
    if (messageId != 0)
        m_host.ShowMessageId(messageId);
    --m_nStep;
}

void CTurningCommands::Start(int commandId)
{
    namespace d = detail_TurningCommands;
    if (!turningcmd::IsTurningCommand(commandId))
        return;
    // Only 1 lets the command begin; 0 means that the part is absent, and other results are
    // reported as an absent blank.
    const int parts = m_host.CheckPartAndBlank();
    if (parts != 1) {
        m_host.ShowMessageId(parts == 0 ? d::kNoPart : d::kNoBlank);
        return;
    }
    m_nCommand = commandId;
    m_nLastCommand = commandId;
    m_nStep = 0;
    // Step 0 runs at once to get the tool. ContourStep and PlainStep do not read the point in that
    // step, so its coordinates have no effect there.
    OnStep(rxyzcoord_record{-999999.999, -999999.999, -999999.999}, 1);
}

// Prepares an edit but runs no step itself, unlike Start. Mode 1 takes newly picked points, mode 2
// keeps the stored ones and opens the dialog, and mode 3 does neither in the finishing methods.
// The operation is held by plain pointer and must outlive the command.
bool CTurningCommands::StartModify(CMachiningData& operation, int operationId, int mode)
{
    const int commandId = operation.GetOperationType();
    if (!turningcmd::IsTurningCommand(commandId) || mode < 1 || mode > 3)
        return false;
    // Has to come before the assignments below, because it clears the modify flag, the operation
    // pointer and the mode, besides removing a marker left by an earlier command.
    OnEnded();
    m_nCommand = commandId;
    m_nLastCommand = commandId;
    m_nStep = 0;
    m_bModifyOperation = 1;
    m_bUseCurrentTool = 0;
    m_bToolChosen = 0;
    m_pModifiedOperation = &operation;
    m_nModifiedOperationId = operationId;
    m_nSelectionMode = mode;
    m_nCurrentToolNumber = operation.GetToolNumber();
    m_nGrooveEntityId = 0;
    return true;
}

// Looks the tool up by number on each call instead of storing a pointer. The result can be null,
// which the finishing methods test for.
CToolData* CTurningCommands::CurrentTool()
{
    return m_host.Operations().FindTool(m_nCurrentToolNumber);
}

int CTurningCommands::AcquireOperationTool()
{
    m_host.SetInputMode(1);
    std::shared_ptr<const CToolData> replaced;
    const int result =
        RunOperationToolStep(*this, m_host.Operations(), m_host.Drawing(), m_host.ToolSheet(), &replaced);
    // Cancelling ends the command here, so callers just return unless the result is 3. An edit
    // that is complete with the tool alone is committed at once; if that commit returns 0, the
    // replaced tool is restored.
    if (result == toolstep::kCancelled)
        End();
    else if (result == toolstep::kCommitModified && Commit(nullptr, CurrentTool()) == 0)
        PutBackReplacedTool(m_host.Operations(), replaced);
    return result;
}

void CTurningCommands::OnStep(const rxyzcoord_record& point, int)
{
    // A command without a row in the turning table is ignored. The handler is a pointer to member,
    // hence the call through this.
    if (const turningkinds::TurningKind* kind = turningkinds::Find(m_nCommand))
        (this->*kind->steps)(point);
}

// ---- contour start and end ---------------------------------------------------------

CContour* CTurningCommands::PickedPartContour()
{
    // The picked contour may have been deleted since its id was stored, or no id may have been
    // stored at all; both cases fall back to the drawing's part contour.
    CEntityList& drawing = m_host.Drawing();
    auto* contour = dynamic_cast<CContour*>(drawing.FindById(m_nPickedContourId));
    if (contour != nullptr && !contour->IsDeleted())
        return contour;
    return GetPartContour(drawing, 0);
}

void CTurningCommands::ContourStep(const rxyzcoord_record& point)
{
    namespace d = detail_TurningCommands;
    if (m_nStep == 0) {
        if (AcquireOperationTool() != 3)
            return;
        m_host.SetPrompt(d::kPromptContourStart);
        return;
    }
    if (m_nStep == 1) {
        // Mode 2 needs no picking, so the start step is skipped and control falls through to the
        // finish with the part the operation remembers.
        if (m_nSelectionMode == 2 && ModifiedContour() != nullptr) {
            m_nStep = 2;
            m_nPickedContourId = ModifiedContour()->m_nPickedContourId;
        } else {
            ContourPickStart(point);
            return;
        }
    }
    if (m_nStep == 2)
        ContourFinish(point);
}

int CTurningCommands::ContourPickStart(const rxyzcoord_record& point)
{
    namespace d = detail_TurningCommands;
    CEntityList& drawing = m_host.Drawing();
    const double aperture = m_host.PickAperture();
    // The pick goes in two stages: first a contour on the part layer, then the member of it under
    // the point. Missing either one repeats the step.
    auto* contour = dynamic_cast<CContour*>(drawing.PickEntity(
        point, aperture, ENTITY_CONTOUR, 0, 1, CEntityList::LAYER_PART, m_nCommand));
    CTavEntity* member = contour != nullptr ? contour->PickMember(point, aperture, 0) : nullptr;
    if (member == nullptr) {
        Repeat(d::kNotOnPart);
        return 0;
    }
    m_nPickedContourId = contour->GetId();
    // The start snaps to an end of the picked member, so the section begins where two members can
    // meet and not in the middle of one.
    m_ptStart = d::NearerEnd(*member, point);
    m_host.MarkPoint(m_ptStart);
    m_bMarkerDrawn = 1;
    m_host.SetPrompt(d::kPromptContourEnd);
    return 1;
}

void CTurningCommands::ContourFinish(const rxyzcoord_record& point)
{
    namespace d = detail_TurningCommands;
    CToolData* tool = CurrentTool();
    if (tool == nullptr) {
        End();
        return;
    }
    CContour* part = PickedPartContour();
    CContour* blank = StockInFront();
    // True when the points come from the user; otherwise the operation's stored points are used
    // below and the incoming point is ignored.
    const bool repick = m_bModifyOperation == 0 || m_nSelectionMode == 1;
    if (part == nullptr) {
        End();
        return;
    }
    if (repick) {
        // The end is searched on the part chosen with the start, so both points belong to one
        // contour.
        CTavEntity* member = part->PickMember(point, m_host.PickAperture(), 0);
        if (member == nullptr) {
            Repeat(d::kNotOnPart);
            return;
        }
        m_ptEnd = d::NearerEnd(*member, point);
    } else if (CMachContourZeza* modified = ModifiedContour()) {
        m_ptStart = modified->m_StartPoint;
        m_ptEnd = modified->m_EndPoint;
    }
    std::unique_ptr<CContour> section = part->CopyBetweenPoints(m_ptStart, m_ptEnd);
    if (section == nullptr || section->GetMemberCount() == 0) {
        // With picked points a different end may still give a section. With stored points another
        // attempt would give the same result, so the command ends.
        if (repick)
            Repeat(d::kNotOnPart);
        else
            End();
        return;
    }
    CreateContourOperation(*tool, *section, blank);
}

int CTurningCommands::CreateContourOperation(CToolData& tool, CContour& section, CContour* blank)
{
    const bool isNew = !IsModifying();
    std::unique_ptr<CMachiningData> created;
    CMachContourZeza* op = ModifiedContour();
    // The along-part and finishing dialogs edit operations of their own classes.
    const turningkinds::TurningKind* kind = turningkinds::Find(m_nCommand);
    // Being a contour operation is not enough for an edit: the command's own row must accept the
    // operation too.
    const bool editable = op != nullptr && kind != nullptr && kind->edits(*op);
    if (!isNew && !editable) {
        End();
        return 0;
    }
    TurningDialogArgs args = DialogArgs(tool);
    // The arguments only borrow the blank and the section. The section belongs to ContourFinish
    // and lasts just as long as this call.
    args.blank = blank;
    args.partSection = &section;
    if (isNew) {
        created = NewOperation(args.defaults, tool);
        op = dynamic_cast<CMachContourZeza*>(created.get());
        if (op == nullptr) {
            End();
            return 0;
        }
        op->m_nOperationType = m_nCommand;
        op->m_StartPoint = m_ptStart;
        op->m_EndPoint = m_ptEnd;
        op->m_nPickedContourId = m_nPickedContourId;
    }
    // Mode 2 skips this check, since its points are unchanged. In mode 1 the operation has not
    // been given the new points yet, so a refused area leaves its old ones in place.
    if (isNew || m_nSelectionMode == 1) {
        if (op->CheckSelectedArea(m_ptStart, m_ptEnd, &tool, &section, m_nCommand, 0) == 0) {
            // Already reported; the end is asked for again.
            if (isNew || m_nSelectionMode == 1)
                Repeat(0);
            return 0;
        }
    }
    if (isNew || m_nSelectionMode == 2) {
        // A result of 0 abandons the operation: a new one is destroyed here, before the command
        // ends and the view is redrawn.
        if (OpenDialog(*op, tool, args) == 0) {
            created.reset();
            End();
            m_host.Redraw();
            return 0;
        }
    }
    // For mode 1 this is the first time the picked points reach the operation. For a new one it
    // sets them again, so the picked values hold whatever the dialog did to them.
    if (isNew || m_nSelectionMode == 1) {
        op->m_nOperationType = m_nCommand;
        op->m_StartPoint = m_ptStart;
        op->m_EndPoint = m_ptEnd;
        op->m_nPickedContourId = m_nPickedContourId;
    }
    // created is empty for an edit, which tells Commit to use the modified operation.
    return Commit(std::move(created), &tool);
}

// ---- plain region ------------------------------------------------------------------

int CTurningCommands::PlainPickPoint(const rxyzcoord_record& point, rxyzcoord_record& out,
                                     int& on, int partOnly)
{
    namespace d = detail_TurningCommands;
    CEntityList& drawing = m_host.Drawing();
    const double aperture = m_host.PickAperture();
    // The blank is tried first, so it wins where blank and part lie on top of each other. on
    // becomes 2 for the blank and 1 for the part. A hit on the blank leaves m_nPickedContourId
    // alone, which PlainStep relies on to see that no part is known yet.
    if (partOnly == 0) {
        if (auto* blank = dynamic_cast<CContour*>(drawing.GetBlankContour())) {
            if (CTavEntity* member = blank->PickMember(point, aperture, 0)) {
                out = d::NearerEnd(*member, point);
                on = 2;
                return 1;
            }
        }
    }
    CContour* part = nullptr;
    // Once the start lies on a part, the end may lie on that same part but not on another one.
    if (m_nStartOn == 1 && m_nStep >= 2)
        part = PickedPartContour();
    else
        part = dynamic_cast<CContour*>(drawing.PickEntity(
            point, aperture, ENTITY_CONTOUR, 0, 1, CEntityList::LAYER_PART, m_nCommand));
    CTavEntity* member = part != nullptr ? part->PickMember(point, aperture, 0) : nullptr;
    if (member == nullptr)
        return 0;
    m_nPickedContourId = part->GetId();
    out = d::NearerEnd(*member, point);
    on = 1;
    return 1;
}

void CTurningCommands::PlainStep(const rxyzcoord_record& point)
{
    namespace d = detail_TurningCommands;
    const bool turn = !opkind::Has(m_nCommand, opkind::kFacing);
    if (m_nStep == 0) {
        if (AcquireOperationTool() != 3)
            return;
        // An id of 0 stands for no part chosen yet; a value left from an earlier command would
        // suppress the part question in step 2.
        m_nPickedContourId = 0;
        m_nStartOn = m_nEndOn = 0;
        m_host.SetPrompt(turn ? d::kPromptPlainTurnStart : d::kPromptPlainFaceStart);
        return;
    }
    if (m_nStep == 1) {
        // The stored region is reused, so no points are picked and the finish runs straight away.
        if (m_nSelectionMode == 2 && ModifiedContour() != nullptr) {
            m_nStep = 2;
            m_nPickedContourId = ModifiedContour()->m_nPickedContourId;
            PlainFinish();
            return;
        }
        if (PlainPickPoint(point, m_ptStart, m_nStartOn, 0) == 0) {
            Repeat(d::kNotOnBlankOrPart);
            return;
        }
        m_host.MarkPoint(m_ptStart);
        m_bMarkerDrawn = 1;
        m_host.SetPrompt(turn ? d::kPromptPlainTurnEnd : d::kPromptPlainFaceEnd);
        return;
    }
    if (m_nStep == 2) {
        if (PlainPickPoint(point, m_ptEnd, m_nEndOn, 0) == 0) {
            Repeat(d::kNotOnBlankOrPart);
            return;
        }
        // Both points lie on the blank, so neither tells which part is meant. With several parts
        // the user is asked and step 3 takes the answer; a single part is used without asking.
        if (m_nPickedContourId == 0) {
            if (m_host.Drawing().CountContours(CEntityList::LAYER_PART) > 1) {
                m_host.SetPrompt(d::kPromptSelectPart);
                return;
            }
            if (CContour* part = GetPartContour(m_host.Drawing(), 0))
                m_nPickedContourId = part->GetId();
        }
        PlainFinish();
        return;
    }
    if (m_nStep == 3) {
        auto* part = dynamic_cast<CContour*>(m_host.Drawing().PickEntity(
            point, m_host.PickAperture(), ENTITY_CONTOUR, 0, 1, CEntityList::LAYER_PART,
            m_nCommand));
        if (part == nullptr) {
            Repeat(d::kNotOnPart);
            return;
        }
        m_nPickedContourId = part->GetId();
        PlainFinish();
    }
}

void CTurningCommands::PlainFinish()
{
    namespace d = detail_TurningCommands;
    CToolData* tool = CurrentTool();
    CContour* part = PickedPartContour();
    CContour* blank = StockInFront();
    if (tool == nullptr || part == nullptr || blank == nullptr) {
        End();
        return;
    }
    const bool isNew = !IsModifying();
    CMachContourZeza* modifiedContour = ModifiedContour();
    CMachPlainZeza* modified =
        modifiedContour != nullptr ? modifiedContour->AsPlainTurning() : nullptr;
    // Ends the edit of an operation that is not a plain turning one, as the region fields below
    // exist only on that class.
    if (!isNew && modified == nullptr) {
        End();
        return;
    }
    const bool repick = isNew || m_nSelectionMode == 1;
    rxyzcoord_record corner{};
    if (repick) {
        const int side = d::PlainSideCode(m_nCommand, *tool);
        // This computed corner stands only when both points lie on the blank; a point picked on
        // the part takes its place below.
        corner = FindRegionCorner(*part, m_ptStart, m_ptEnd, side);
        // With both points on the part the one with the smaller x is the corner: (40,20) and
        // (10,35) give (10,35). With one point on the part, that point is the corner.
        if (m_nStartOn == 1)
            corner = m_nEndOn == 1 ? (m_ptStart.x <= m_ptEnd.x ? m_ptStart : m_ptEnd) : m_ptStart;
        else if (m_nEndOn == 1)
            corner = m_ptEnd;
        const double tol = GetGeometryTolerance();
        // Puts the points in a fixed order: turning starts at the larger x, facing at the smaller
        // y. Turning picks at x = 10 and then x = 60 are exchanged, so the start is at 60.
        // Differences within the tolerance keep the picked order.
        const bool swap = !opkind::Has(m_nCommand, opkind::kFacing) ? m_ptEnd.x > m_ptStart.x + tol
                                                                    : m_ptStart.y > m_ptEnd.y + tol;
        if (swap) {
            std::swap(m_ptStart, m_ptEnd);
            // The flags travel with their points, because they are stored below as start on part
            // and end on part. The corner is a copy and is not affected.
            std::swap(m_nStartOn, m_nEndOn);
        }
    }
    std::unique_ptr<CMachiningData> created;
    CMachPlainZeza* op = modified;
    TurningDialogArgs args = DialogArgs(*tool);
    args.blank = blank;
    if (isNew) {
        created = NewOperation(args.defaults, *tool);
        op = dynamic_cast<CMachPlainZeza*>(created.get());
        if (op == nullptr) {
            End();
            return;
        }
    }
    // Must come before CheckRawMaterial, which is not passed the points and so depends on those
    // set on the operation.
    if (repick) {
        op->m_nOperationType = m_nCommand;
        op->m_StartPoint = m_ptStart;
        op->m_EndPoint = m_ptEnd;
        op->m_CornerPoint = corner;
        op->m_nStartOnPart = m_nStartOn == 1 ? 1 : 0;
        op->m_nEndOnPart = m_nEndOn == 1 ? 1 : 0;
        op->m_nPickedContourId = m_nPickedContourId;
    }
    if (isNew || m_nSelectionMode == 2) {
        // The region's sizes for the dialog; a region that cannot be
        // machined has been reported and is picked again from its start.
        if (op->CheckRawMaterial(args.availableX, args.availableZ, *tool, *blank, *part) == 0) {
            if (isNew) {
                // The next advance leads to step 1, so the start point is asked for again while
                // the tool already chosen is kept.
                m_nStep = 0;
                m_host.SetPrompt(!opkind::Has(m_nCommand, opkind::kFacing)
                                     ? detail_TurningCommands::kPromptPlainTurnStart
                                     : detail_TurningCommands::kPromptPlainFaceStart);
            } else {
                End();
            }
            return;
        }
        if (OpenDialog(*op, *tool, args) == 0) {
            created.reset();
            End();
            m_host.Redraw();
            return;
        }
    }
    Commit(std::move(created), tool);
}

// ---- creation helpers and the commit ---------------------------------------------

TurningDialogArgs CTurningCommands::DialogArgs(CToolData& tool)
{
    TurningDialogArgs args;
    args.commandId = m_nCommand;
    args.inchUnits = m_host.InchUnits();
    // The defaults are looked up by the command's defaults kind, and the pointer serves both the
    // dialog and NewOperation.
    args.defaults = m_host.Defaults().FindDefaults(turningcmd::DefaultsKind(m_nCommand));
    args.editing = m_bModifyOperation;
    args.toolChangeBefore = m_host.Operations().IsToolChangeNeeded(
        tool.nToolNumber, m_nInsertPositionId,
        m_bModifyOperation != 0 ? m_pModifiedOperation : nullptr);
    return args;
}

std::unique_ptr<CMachiningData> CTurningCommands::NewOperation(const CTavDefaults* defaults,
                                                              const CToolData& tool)
{
    const turningkinds::TurningKind* turning = turningkinds::Find(m_nCommand);
    // The null result reaches the callers' dynamic_cast, which yields null in turn and makes them
    // end the command.
    if (turning == nullptr)
        return nullptr;
    opkind::NewOperationSource source;
    // The last operation of the same type with the same tool is offered as a source of values,
    // next to the defaults, the tool and the setup.
    source.previous = m_host.Operations().FindLastOperationOfType(m_nCommand, m_nCurrentToolNumber);
    source.defaults = defaults;
    source.tool = &tool;
    source.workSetUp = &m_host.WorkSetUp();
    // The factory the kind's descriptor holds, taken from the turning
    // library's own row: the commands need no registration to have run.
    std::unique_ptr<CMachiningData> operation = turning->factory.make();
    turning->factory.initialise(*operation, source);
    return operation;
}

int CTurningCommands::OpenDialog(CMachiningData& operation, CToolData& tool, const TurningDialogArgs& args)
{
    const turningkinds::TurningKind* kind = turningkinds::Find(m_nCommand);
    // Callers treat 0 like a cancelled dialog, so an unknown kind ends the command.
    if (kind == nullptr)
        return 0;
    // args is const, so the callback goes into a copy. The callback captures this and the tool by
    // reference and must not be called after EditOperation has returned.
    TurningDialogArgs tried = args;
    // Values that give no toolpath are never taken, for a new operation or
    // a redefined one: the dialog stays open for the user to mend them.
    tried.tryValues = [this, &tool](CMachiningData& op) {
        // The state is built anew for each try, so whatever one try leaves in it does not reach
        // the next.
        OperationCommitState state = CommitState();
        return TryOperation(state, op, tool);
    };
    return m_host.Dialogs().EditOperation(kind->kind, operation, tool, tried);
}

// Takes a snapshot of the command's fields together with pointers to the host's own lists. The
// modified operation is not part of it; Commit passes that separately.
OperationCommitState CTurningCommands::CommitState()
{
    OperationCommitState s;
    s.operations = &m_host.Operations();
    s.workSetUp = &m_host.WorkSetUp();
    s.drawing = &m_host.Drawing();
    s.insertPositionId = m_nInsertPositionId;
    s.modifyOperation = m_bModifyOperation;
    s.modifiedOperationId = m_nModifiedOperationId;
    s.modifyMode = m_nSelectionMode;
    return s;
}

// A non-null operation is a new one and its ownership passes on; null means that the modified
// operation is committed. AcquireOperationTool reads a result of 0 as failure.
int CTurningCommands::Commit(std::unique_ptr<CMachiningData> operation, CToolData* tool)
{
    // State and pointer are both read before OnEnded, which clears the modify flag, the mode and
    // the operation pointer. Read afterwards, an edit would reach the commit looking like a new
    // operation with nothing to commit.
    OperationCommitState state = CommitState();
    CMachiningData* modified = operation ? nullptr : m_pModifiedOperation;
    // The commit ends the command through the host; the command's own
    // fields end with it.
    OnEnded();
    return CommitOperation(state, m_host, std::move(operation), modified, tool);
}
