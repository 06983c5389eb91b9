/*
 * Turns menu commands into single motion records, placed either in the operation sequence or in
 * the subprogram being edited. Run sends a command to a handler, which creates a record or finds
 * the one being modified, runs its dialog and, on OK, passes it to Store or inserts it itself.
 * Store puts the record in its list first and generates the toolpath last, because the start
 * position comes from the item before it. Picks in the drawing go into m_pending, and the same
 * command is then posted again to read them. m_nInsertionTarget decides which list the record ids
 * and insert positions refer to.
 */
#include "machining/motions/ui/CSingleMotionCommands.h"

#include <cmath>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/motions/CSMEndOfOperation.h"
#include "machining/motions/CSMFeedMode.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMFeedRate.h"
#include "machining/motions/CSMLocalCoordSystem.h"
#include "machining/motions/CSMNCBlock.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMStartOfOperation.h"
#include "machining/motions/CSMTableRotation.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSMWorkCoordSystem.h"
#include "machining/motions/CSMachiningPlane.h"
#include "machining/motions/CSMiscFunction.h"
#include "machining/motions/CSubProgramHoles.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "machining/motions/ui/CArcCenterAngleDlg.h"
#include "machining/motions/ui/CArcCenterEndDlg.h"
#include "machining/motions/ui/CArcEndRadiusDlg.h"
#include "machining/motions/ui/CCommentDlg.h"
#include "machining/motions/ui/CCompensationTypeDlg.h"
#include "machining/motions/ui/CDefineSubProgramDlg.h"
#include "machining/motions/ui/CFeedModeDlg.h"
#include "machining/motions/ui/CFeedRateDlg.h"
#include "machining/motions/ui/CLinearMotionDlg.h"
#include "machining/motions/ui/CLocalCoordSystemDlg.h"
#include "machining/motions/ui/CMachiningPlaneDlg.h"
#include "machining/motions/ui/CMiscFunctionDlg.h"
#include "machining/motions/ui/CNCBlockDlg.h"
#include "machining/motions/ui/COperationNameDlg.h"
#include "machining/motions/ui/CSpindleDlg.h"
#include "machining/motions/ui/CSubProgramDlg.h"
#include "machining/motions/ui/CSubprogramMotionsDlg.h"
#include "machining/motions/ui/CTableRotationDlg.h"
#include "machining/motions/ui/CWorkCoordSystemDlg.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_CSingleMotionCommands {

// Marks a coordinate, angle or distance that has no value yet. It travels through records, dialogs
// and m_pending alike, so arithmetic on a coordinate has to be guarded by Unset first.
constexpr double U = -999999.999;

// Compares with a small tolerance, so a value that picked up rounding on its way through a dialog
// still counts as unset.
bool Unset(double v) { return std::fabs(v - U) < 0.00001; }

// Translates an arc command into the input type stored in the record. The result 0 means the id is
// not an arc command.
int ArcType(int id) {
    switch (id) {
    case motioncmd::kArcCwCentreAngle: return CSMCircularMotion::kCentreAngleCw;
    case motioncmd::kArcCwCentreEnd: return CSMCircularMotion::kCentreEndCw;
    case motioncmd::kArcCwEndRadius: return CSMCircularMotion::kEndRadiusCw;
    case motioncmd::kArcCcwCentreAngle: return CSMCircularMotion::kCentreAngleCcw;
    case motioncmd::kArcCcwCentreEnd: return CSMCircularMotion::kCentreEndCcw;
    case motioncmd::kArcCcwEndRadius: return CSMCircularMotion::kEndRadiusCcw;
    default: return 0;
    }
}

// Inverse of ArcType, found by trying the six arc commands, so the two directions cannot drift
// apart. A type that matches none gives 0, which makes ModifySingleMotion run no command.
int ArcCommand(int inputType) {
    for (int id : {motioncmd::kArcCwCentreAngle, motioncmd::kArcCwCentreEnd, motioncmd::kArcCwEndRadius,
                   motioncmd::kArcCcwCentreAngle, motioncmd::kArcCcwCentreEnd, motioncmd::kArcCcwEndRadius})
        if (ArcType(id) == inputType) return id;
    // Reached only when none of the six commands maps to the given input type.
    return 0;
}

// Direction from one point to the other in the XY plane, brought into the range from 0 up to 360.
// From (0, 0) to (0, -1) atan2 gives -90, which becomes 270.
double AngleDegrees(const rxyzcoord_record& from, const rxyzcoord_record& to) {
    double a = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / M_PI;
    return a < 0.0 ? a + 360.0 : a;
}

}  // namespace detail_CSingleMotionCommands

using namespace detail_CSingleMotionCommands;

CSingleMotionCommands::CSingleMotionCommands(CMotionCommandHost& host) : m_host(host) {}

CSingleMotionCommands::~CSingleMotionCommands() = default;

// In this mode the dialogs show X as a diameter, while m_pending and the records keep the radius
// value. RunMotion converts at the dialog border, and BuildDescription is told the mode.
bool CSingleMotionCommands::Diameter() const { return m_host.WorkSetUp().m_nProgramMode == 1; }

// Drops picked values so that they cannot leak into the next motion. Store calls this after a
// record is accepted, and RunMotion when its dialog is cancelled.
void CSingleMotionCommands::ClearPending() { m_pending = PendingMotion(); }

// Gives null when the id is unknown and also when it names a subprogram of holes, so callers have
// to check the result.
CSubProgramMotions* CSingleMotionCommands::CurrentSubprogram() const {
    return dynamic_cast<CSubProgramMotions*>(m_host.Operations().FindSubProgram(m_nSubprogramId));
}

// m_nRecordId has two meanings: an operation id in the main sequence, or an item number inside the
// subprogram. ModifySingleMotion fills it by the same rule, so the two must change together. Null
// means the record no longer exists or is not a single motion.
CSingleMotion* CSingleMotionCommands::FindRecord() const {
    if (m_nInsertionTarget == 0) return dynamic_cast<CSingleMotion*>(m_host.Operations().FindOperation(m_nRecordId));
    CSubProgramMotions* sub = CurrentSubprogram();
    return sub != nullptr ? sub->FindMotion(m_nRecordId) : nullptr;
}

// Checks that a tool exists and, for cutting moves, that a spindle speed is given. The user has
// already seen a message when this returns false, so the caller just stops.
bool CSingleMotionCommands::Prerequisites(bool needsSpindle) {
    COperationList& ops = m_host.Operations();
    if (ops.GetToolAtOperation(0) == nullptr) {
        platform::ShowMessageId(40765, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    if (needsSpindle && ops.IsSpindleSpeedSpecified() == 0) {
        platform::ShowMessageId(40763, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Returns true when the command belongs here, even if the user cancelled or a precondition failed.
// False comes only from RunParameter, for an id it cannot create a record for.
bool CSingleMotionCommands::Run(int id) {
    using namespace motioncmd;
    switch (id) {
    case kRapid:
    case kFeed:
    case kArcCwEndRadius:
    case kArcCwCentreEnd:
    case kArcCwCentreAngle:
    case kArcCcwEndRadius:
    case kArcCcwCentreEnd:
    case kArcCcwCentreAngle: return RunMotion(id);
    case kTool: RunTool(); return true;
    case kEndOperation: RunEndOperation(); return true;
    case kSubprogramDefine: SubprogramDefine(); return true;
    case kSubprogramModify: SubprogramModify(); return true;
    case kSubprogramDelete: SubprogramDelete(); return true;
    case kSubprogramCall: SubprogramCall(); return true;
    default: return RunParameter(id);
    }
}

// ---- finding what is before the insertion point ------------------------------------

const CMachiningBase* CSingleMotionCommands::PreviousItem(const CSingleMotion& record) const {
    // The main sequence can look up the predecessor itself; a subprogram's list has to be walked
    // below.
    if (m_nInsertionTarget == 0) return m_host.Operations().GetPreviousOperation(&record);
    CSubProgramMotions* sub = CurrentSubprogram();
    if (sub == nullptr) return nullptr;
    const CSingleMotion* before = nullptr;
    for (const auto& m : sub->GetMotions()) {
        // The first motion of a subprogram has no predecessor, so null is returned for it just as
        // for a record that is not in the list.
        if (m.get() == &record) return before;
        before = m.get();
    }
    return nullptr;
}

// Finds the feed mode that applies at a place by walking back from it to the nearest feed mode
// record. With mode records at indexes 1 and 4 and an insertion before index 3, the one at index 1
// counts. Without an earlier record the result is 0. Pass the record when modifying, or null to
// use the current insert position.
void CSingleMotionCommands::FindFeedModeInEffect(const CSingleMotion* record) {
    m_nFeedModeInEffect = 0;
    std::vector<const CMachiningBase*> items;
    int stopAtId = 0;
    const CMachiningBase* stopAt = record;
    if (m_nInsertionTarget == 0) {
        for (const auto& item : m_host.Operations().GetSequence()) items.push_back(item.get());
        // Positions 0 and 9999 both mean the end of the sequence, so no stopping id is set for
        // them and the whole list is searched.
        if (record == nullptr && m_nInsertPosition != 9999 && m_nInsertPosition != 0) stopAtId = m_nInsertPosition;
    } else if (CSubProgramMotions* sub = CurrentSubprogram()) {
        for (const auto& m : sub->GetMotions()) items.push_back(m.get());
        if (record == nullptr && m_nSubprogramInsertPosition != 0)
            for (const auto& m : sub->GetMotions())
                if (m->GetSubprogramItemNumber() == m_nSubprogramInsertPosition) stopAt = m.get();
    }
    // Stays at the list size when no stopping item is found, which makes the search start from the
    // last item.
    std::size_t end = items.size();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == stopAt || (stopAtId != 0 && items[i]->GetId() == stopAtId)) end = i;
    // The decrement in the condition makes the first item looked at the one just before the
    // stopping item, and ends the loop cleanly at index 0 although the index is unsigned.
    for (std::size_t i = end; i-- > 0;) {
        if (const auto* mode = dynamic_cast<const CSMFeedMode*>(items[i])) {
            m_nFeedModeInEffect = mode->GetFeedMode();
            return;
        }
    }
}

// Gives the point that relative and polar input are measured from: the end of the item before the
// record being modified, or before the place of insertion. When nothing comes before, the three
// coordinates are unset and the caller has to choose a fallback or refuse the input.
rxyzcoord_record CSingleMotionCommands::ReferencePosition() const {
    const COperationList& ops = m_host.Operations();
    const CMachiningBase* before = nullptr;
    if (m_nModify == 1) {
        if (const CSingleMotion* record = FindRecord()) before = PreviousItem(*record);
    } else if (m_nInsertionTarget != 0) {
        // A motion of a subprogram starts where the subprogram's motion
        // before it ends, never at an operation of the sequence.
        if (CSubProgramMotions* sub = CurrentSubprogram())
            for (const auto& m : sub->GetMotions()) {
                // Stopping here leaves the motion just before the insert position in the variable.
                // With position 0 the loop never stops early, so the last motion is taken.
                if (m_nSubprogramInsertPosition != 0 && m->GetSubprogramItemNumber() == m_nSubprogramInsertPosition)
                    break;
                before = m.get();
            }
    } else if (m_nInsertPosition == 9999 || m_nInsertPosition == 0) {
        // When appending, the new motion starts where the last operation ends.
        before = ops.GetLastOperation();
    } else if (const CMachiningBase* at = ops.FindOperation(m_nInsertPosition)) {
        // The new record will stand before the operation found here, so the start is taken from
        // that operation's predecessor.
        before = ops.GetPreviousOperation(at);
    }
    return before != nullptr ? before->GetCurrentPosition() : rxyzcoord_record{U, U, U};
}

// ---- storing and generating -------------------------------------------------------------------------

void CSingleMotionCommands::Generate(CSingleMotion& record, CToolData* tool) {
    // The record has to be in its list already, because its predecessor is found by position.
    // m_nInsertionTarget must also name the list that really holds it; otherwise the lookup fails
    // and the start falls back to the current tool position.
    const CMachiningBase* before = PreviousItem(record);
    record.SetCurrentPosition(before != nullptr ? before->GetCurrentPosition()
                                                : m_host.WorkSetUp().GetCurrentToolPosition());
    // A call refers to its subprogram by id, so it is given the operation list before its path is
    // generated.
    if (auto* call = dynamic_cast<CSubprogramCall*>(&record)) call->SetOperationList(&m_host.Operations());
    CToolpathContext context;
    context.tool = tool;
    context.workSetUp = &m_host.WorkSetUp();
    context.mode = 4;
    context.flag = 1;
    record.GenerateToolpath(context);
}

// Common last step of accepted commands. A new record comes in through the owning pointer and is
// also named by the reference, which still refers to the same object after ownership has moved to
// the list. When modifying, the pointer is empty and only the list display and the toolpath are
// renewed.
void CSingleMotionCommands::Store(std::unique_ptr<CSingleMotion> created, CSingleMotion& record, CToolData* tool) {
    COperationList& ops = m_host.Operations();
    if (m_nInsertionTarget == 0) {
        if (created) {
            // Insert position 0 is turned into 9999, the value used for appending.
            const int id = ops.InsertOperation(std::move(created), m_nInsertPosition == 0 ? 9999 : m_nInsertPosition);
            // Asked only after the insertion, since the tool in effect depends on where the record
            // now stands. If no tool is found the record keeps its tool number.
            if (CToolData* inEffect = ops.GetToolAtOperation(id)) record.AssignToolNumber(inEffect->nToolNumber);
        }
    } else if (CSubProgramMotions* sub = CurrentSubprogram()) {
        if (created) {
            sub->AddMotion(std::move(created), m_nSubprogramInsertPosition);
            // A new motion refreshes the list at its insert position, while a changed one passes
            // its new name and -1 as the position.
            if (m_pListDialog) m_pListDialog->RefreshList("", m_nSubprogramInsertPosition, 1);
        } else if (m_pListDialog) {
            m_pListDialog->RefreshList("     " + record.GetName(), -1, 0);
        }
    }
    ClearPending();
    m_host.Done();
    OnInputEnded();
    // Runs after the insertion above, because the start point is read from the item before the
    // record.
    Generate(record, tool);
}

// ---- the motion commands ---------------------------------------------------------------------------

bool CSingleMotionCommands::RunMotion(int id) {
    using namespace motioncmd;
    // The checks apply to the main sequence only, so motions of a subprogram can be defined before
    // a tool or spindle speed exists. A rapid move needs the tool but no spindle speed.
    if (m_nInsertionTarget == 0 && !Prerequisites(id != kRapid)) return true;
    // Kept in a member because the dialogs receive a pointer to this list instead of a list of
    // their own.
    m_functions = m_host.MiscFunctions();
    const bool modify = m_nModify == 1;
    std::unique_ptr<CSingleMotion> created;
    CSingleMotion* record = modify ? FindRecord() : nullptr;
    // The record to modify can no longer be found, so there is nothing to edit, but the command
    // still counts as handled.
    if (modify && record == nullptr) return true;
    // Has to be evaluated before the stored coordinates are copied into m_pending below; after
    // that it could no longer tell a pick from an old value.
    const bool picked = !Unset(m_pending.end[0]) || !Unset(m_pending.end[1]) || !Unset(m_pending.centre[0]) ||
                        !Unset(m_pending.centre[1]);
    if (!modify) {
        if (id == kRapid) {
            auto r = std::make_unique<CSMRapidMotion>();
            // New moves start with the compensation chosen last, in a motion dialog or in the
            // compensation command.
            r->SetCompensation(g_nLastCompensation);
            created = std::move(r);
        } else if (id == kFeed) {
            auto f = std::make_unique<CSMFeedMotion>();
            f->SetCompensation(g_nLastCompensation);
            created = std::move(f);
        } else {
            auto a = std::make_unique<CSMCircularMotion>();
            a->SetArcInputType(ArcType(id));
            // Relies on the numbering of the input types: values up to 23 get direction 1 and
            // higher ones direction 2. A new or renumbered type has to respect this split.
            a->SetDirection(ArcType(id) <= 23 ? 1 : 2);
            // The coordinates stay unset because the dialog is filled from m_pending; what matters
            // here is the centre mode, which the dialog reads back from the arc.
            a->SetCenter(U, U, U, g_nLastCenterPointMode);
            a->SetRadius(m_pending.radius);
            a->SetAngle(m_pending.angle);
            created = std::move(a);
        }
        // As with the centre, the end point carries no value yet, only the input mode used last.
        created->SetEndPoint(U, U, U, g_nLastEndPointMode);
        record = created.get();
    }
    // When modifying, the search stops at the record itself, so feed mode records after it have no
    // influence. Rapid moves do not use the feed mode and skip the search.
    if (id != kRapid) FindFeedModeInEffect(modify ? record : nullptr);
    m_nCurrentCommand = m_nLastCommand = id;
    auto* arc = dynamic_cast<CSMCircularMotion*>(record);
    if (modify) {
        const rxyzcoord_record e = record->GetEndPoint();
        // A stored value is taken only if nothing was picked, so a pick replaces the old end
        // point. The order is swapped on purpose: index 0 of m_pending holds the dialog's X, which
        // is the record's y, and index 1 holds the dialog's Z, which is the record's x.
        if (Unset(m_pending.end[0]) && Unset(m_pending.end[1])) {
            m_pending.end[0] = e.y;
            m_pending.end[1] = e.x;
        }
        if (arc != nullptr && Unset(m_pending.centre[0]) && Unset(m_pending.centre[1])) {
            m_pending.centre[0] = arc->GetCenter().y;
            m_pending.centre[1] = arc->GetCenter().x;
        }
        // After a pick, the radius or angle of the picked arc replaces the stored one, but only
        // the quantity that this input type is defined by.
        if (arc != nullptr && picked) {
            if (id == kArcCwEndRadius || id == kArcCcwEndRadius) arc->SetRadius(m_pending.radius);
            if (id == kArcCwCentreAngle || id == kArcCcwCentreAngle) arc->SetAngle(m_pending.angle);
        }
    }
    const bool diameter = Diameter();
    // Converts X for display, and the next lambda converts it back. In diameter mode 12.5 is shown
    // as 25 and an entry of 25 is stored as 12.5. Mode 2 is polar, where the first value is an
    // angle and must not be scaled. Unset values pass unchanged, since doubling the marker would
    // make it look like a real coordinate.
    auto shown = [&](double x, int mode) { return diameter && !Unset(x) && mode != 2 ? 2.0 * x : x; };
    auto taken = [&](double x, int mode) { return diameter && !Unset(x) && mode != 2 ? 0.5 * x : x; };
    // Fills the fields that the motion dialogs share. The misc function set to 0 here is replaced
    // with the record's own value in the branches below.
    auto prepare = [&](CMotionDialog& dlg) {
        dlg.m_nMiscFunction = 0;
        dlg.m_nFeedMode = m_nFeedModeInEffect;
        dlg.m_nDefiningSubprogram = m_nInsertionTarget;
        dlg.m_nFeedRateInEffect = m_host.Operations().IsFeedRateSpecified();
        dlg.m_nUnits = m_host.Units();
    };
    // The dialog returns this code instead of OK or Cancel when the user wants to pick in the
    // drawing. Straight moves and arcs use different codes, which also select the prompt.
    const int pickResult = (id == kRapid || id == kFeed) ? 5625 : 5627;
    int result = 0;
    const int mode = record->GetInputMode();
    if (id == kRapid || id == kFeed) {
        // One dialog class serves both straight moves; the flag tells it whether the motion is a
        // feed move.
        CLinearMotionDlg dlg(&m_functions, id == kFeed, m_host.DialogParent());
        prepare(dlg);
        dlg.m_dEndX = shown(m_pending.end[0], mode);
        dlg.m_dEndZ = m_pending.end[1];
        dlg.m_dEndThird = m_pending.end[2];
        dlg.m_nEndMode = mode;
        if (auto* feed = dynamic_cast<CSMFeedMotion*>(record)) {
            dlg.m_nMiscFunction = feed->GetMiscFunction();
            dlg.m_nCompensation = feed->GetCompensation();
            dlg.m_dFeedRate = feed->GetMotionFeedRate();
        } else if (auto* rapid = dynamic_cast<CSMRapidMotion*>(record)) {
            dlg.m_nMiscFunction = rapid->GetMiscFunction();
            dlg.m_nCompensation = rapid->GetCompensation();
        }
        result = m_host.RunDialog(dlg);
        if (result == platform::IDOK) {
            // Converted with the mode from the dialog, not the one it was opened with, because the
            // user may have switched between absolute, relative and polar input.
            m_pending.end[0] = taken(dlg.m_dEndX, dlg.m_nEndMode);
            m_pending.end[1] = dlg.m_dEndZ;
            // Swaps back to the record's order: the dialog's Z goes first as x, and the dialog's X
            // second as y.
            record->SetEndPoint(m_pending.end[1], m_pending.end[0], U, dlg.m_nEndMode);
            // Remembered as the starting value for the next new move.
            g_nLastCompensation = dlg.m_nCompensation;
            if (auto* feed = dynamic_cast<CSMFeedMotion*>(record)) {
                feed->SetMiscFunction(dlg.m_nMiscFunction);
                feed->SetCompensation(dlg.m_nCompensation);
                feed->SetFeedRate(dlg.m_dFeedRate);
            } else if (auto* rapid = dynamic_cast<CSMRapidMotion*>(record)) {
                rapid->SetMiscFunction(dlg.m_nMiscFunction);
                rapid->SetCompensation(dlg.m_nCompensation);
            }
        }
    } else if (arc->GetArcInputType() == CSMCircularMotion::kCentreAngleCw ||
               arc->GetArcInputType() == CSMCircularMotion::kCentreAngleCcw) {
        // This arc is defined by its centre and angle, so the dialog has no end point fields to
        // fill.
        CArcCenterAngleDlg dlg(&m_functions, m_host.DialogParent());
        prepare(dlg);
        dlg.m_nMiscFunction = arc->GetMiscFunction();
        dlg.m_nCenterMode = arc->GetCenterMode();
        dlg.m_dCenterX = shown(m_pending.centre[0], dlg.m_nCenterMode);
        dlg.m_dCenterZ = m_pending.centre[1];
        dlg.m_dAngle = arc->GetAngle();
        dlg.m_dFeedRate = arc->GetFeedRate();
        result = m_host.RunDialog(dlg);
        if (result == platform::IDOK) {
            // The centre has its own input mode, separate from that of the end point, so its X is
            // converted with that mode.
            m_pending.centre[0] = taken(dlg.m_dCenterX, dlg.m_nCenterMode);
            m_pending.centre[1] = dlg.m_dCenterZ;
            arc->SetCenter(m_pending.centre[1], m_pending.centre[0], U, dlg.m_nCenterMode);
            arc->SetAngle(dlg.m_dAngle);
            arc->SetFeedRate(dlg.m_dFeedRate);
            arc->SetMiscFunction(dlg.m_nMiscFunction);
            arc->SetEndPoint(m_pending.end[0], m_pending.end[1], U, 0);
        }
    } else if (arc->GetArcInputType() == CSMCircularMotion::kCentreEndCw ||
               arc->GetArcInputType() == CSMCircularMotion::kCentreEndCcw) {
        CArcCenterEndDlg dlg(&m_functions, m_host.DialogParent());
        prepare(dlg);
        dlg.m_nMiscFunction = arc->GetMiscFunction();
        dlg.m_nCenterMode = arc->GetCenterMode();
        // Centre and end are converted separately because one may be polar, with an angle first,
        // while the other is absolute.
        dlg.m_dCenterX = shown(m_pending.centre[0], dlg.m_nCenterMode);
        dlg.m_dCenterZ = m_pending.centre[1];
        dlg.m_nEndMode = mode;
        dlg.m_dEndX = shown(m_pending.end[0], mode);
        dlg.m_dEndZ = m_pending.end[1];
        dlg.m_dFeedRate = arc->GetFeedRate();
        result = m_host.RunDialog(dlg);
        if (result == platform::IDOK) {
            m_pending.centre[0] = taken(dlg.m_dCenterX, dlg.m_nCenterMode);
            m_pending.centre[1] = dlg.m_dCenterZ;
            m_pending.end[0] = taken(dlg.m_dEndX, dlg.m_nEndMode);
            m_pending.end[1] = dlg.m_dEndZ;
            arc->SetCenter(m_pending.centre[1], m_pending.centre[0], U, dlg.m_nCenterMode);
            // Each point is stored with the mode it was entered in, and both are swapped into the
            // record's x and y order.
            arc->SetEndPoint(m_pending.end[1], m_pending.end[0], U, dlg.m_nEndMode);
            arc->SetFeedRate(dlg.m_dFeedRate);
            arc->SetMiscFunction(dlg.m_nMiscFunction);
        }
    } else {
        CArcEndRadiusDlg dlg(&m_functions, m_host.DialogParent());
        prepare(dlg);
        dlg.m_nMiscFunction = arc->GetMiscFunction();
        dlg.m_nEndMode = mode;
        dlg.m_dEndX = shown(m_pending.end[0], mode);
        dlg.m_dEndZ = m_pending.end[1];
        dlg.m_dRadius = arc->GetRadius();
        dlg.m_dFeedRate = arc->GetFeedRate();
        const CMachiningBase* before = modify ? PreviousItem(*record) : nullptr;
        // The fit test below needs the real start of the arc. An existing record starts where its
        // predecessor ends. A new one uses the position before the insertion point. In both cases
        // the current tool position steps in when nothing comes before.
        const rxyzcoord_record start = modify ? (before != nullptr ? before->GetCurrentPosition()
                                                                   : m_host.WorkSetUp().GetCurrentToolPosition())
                                              : [&] {
                                                    const rxyzcoord_record r = ReferencePosition();
                                                    return Unset(r.x) ? m_host.WorkSetUp().GetCurrentToolPosition() : r;
                                                }();
        // An arc whose end lies beyond its diameter has no centre: refused here.
        dlg.m_fits = [&, start](double x, double z, int endMode, double radius) {
            const double first = taken(x, endMode);
            // Starting from the start point means that a coordinate left unset keeps its start
            // value, as if the arc did not move along that axis.
            rxyzcoord_record end = start;
            // Polar input: the first value is an angle in degrees and z is the distance. From (10,
            // 5) with angle 90 and distance 4 the end is (10, 9).
            if (endMode == 2) {
                end.x = start.x + z * std::cos(first * M_PI / 180.0);
                end.y = start.y + z * std::sin(first * M_PI / 180.0);
            } else {
                const bool relative = endMode == 1;
                // In relative mode the entry is added to the start. With a start y of 20 and a
                // diameter entry of 10, the stored step is 5 and the end y is 25.
                if (!Unset(z)) end.x = relative ? start.x + z : z;
                if (!Unset(first)) end.y = relative ? start.y + first : first;
            }
            return CSMCircularMotion::EndAndRadiusFits(start, end, radius);
        };
        result = m_host.RunDialog(dlg);
        if (result == platform::IDOK) {
            m_pending.end[0] = taken(dlg.m_dEndX, dlg.m_nEndMode);
            m_pending.end[1] = dlg.m_dEndZ;
            arc->SetRadius(dlg.m_dRadius);
            arc->SetEndPoint(m_pending.end[1], m_pending.end[0], U, dlg.m_nEndMode);
            arc->SetFeedRate(dlg.m_dFeedRate);
            arc->SetMiscFunction(dlg.m_nMiscFunction);
            arc->SetCenter(m_pending.centre[0], m_pending.centre[1], U, 0);
        }
    }
    if (result == platform::IDOK) {
        // The description is built before storing because the subprogram's list display is
        // refreshed inside Store.
        record->BuildDescription(diameter);
        Store(std::move(created), *record);
    } else if (result == pickResult) {
        // The user goes on to pick in the drawing. A new record is discarded on return, while
        // m_pending stays for OnMotionPointStep to fill; the posted command then builds a fresh
        // record from it.
        m_host.SetInputMode(2);
        m_host.SetPrompt(pickResult == 5625 ? 50000 : 50019);
    } else {
        // Cancelled: a new record is destroyed on return, and the picked values are dropped so
        // that the next motion starts empty.
        m_host.Done();
        OnInputEnded();
        ClearPending();
    }
    return true;
}

// ---- the parameter commands ---------------------------------------------------------------------

bool CSingleMotionCommands::RunParameter(int id) {
    using namespace motioncmd;
    m_functions = m_host.MiscFunctions();
    const bool modify = m_nModify == 1;
    std::unique_ptr<CSingleMotion> created;
    CSingleMotion* record = modify ? FindRecord() : nullptr;
    // Keeps the owning pointer and the working pointer in step, so the code below can use the
    // record without knowing whether it is new.
    auto make = [&](std::unique_ptr<CSingleMotion> r) {
        created = std::move(r);
        record = created.get();
    };
    if (!modify) {
        switch (id) {
        case kSpindleSpeed: make(std::make_unique<CSMSpindleSpeed>()); break;
        case kFeedRate: make(std::make_unique<CSMFeedRate>()); break;
        case kFeedMode: make(std::make_unique<CSMFeedMode>()); break;
        case kCompensation: {
            auto c = std::make_unique<CSMCompensationType>();
            c->SetCompensationType(g_nLastCompensation);
            make(std::move(c));
            break;
        }
        case kTableRotation: {
            auto t = std::make_unique<CSMTableRotation>();
            // Zero would be a valid angle or retract height, so both start with the unset marker
            // instead.
            t->SetAngle(U);
            t->SetRetractZ(U);
            make(std::move(t));
            break;
        }
        case kMachiningPlane: make(std::make_unique<CSMachiningPlane>()); break;
        case kWorkCoords: make(std::make_unique<CSMWorkCoordSystem>()); break;
        case kLocalCoords: make(std::make_unique<CSMLocalCoordSystem>()); break;
        case kNCBlock: make(std::make_unique<CSMNCBlock>()); break;
        case kComments: make(std::make_unique<CSMComments>()); break;
        // Both commands create the same record class. The difference is kept in the record's
        // machine dependent flag, which is set after the dialog.
        case kMiscStandard:
        case kMiscMachine: make(std::make_unique<CSMiscFunction>()); break;
        case kStartOperation: make(std::make_unique<CSMStartOfOperation>()); break;
        // The only way to report a command as not handled. It is reached only when creating, since
        // a modification takes its type from the record.
        default: return false;
        }
        // These records use the end point fields for the coordinates of the system, which start
        // unset with mode 0.
        if (id == kWorkCoords || id == kLocalCoords) record->SetEndPoint(U, U, U, 0);
    }
    // Only a modification can arrive here without a record, when the one looked for is gone.
    if (record == nullptr) return true;
    if (id == kFeedRate) FindFeedModeInEffect(modify ? record : nullptr);
    m_nCurrentCommand = m_nLastCommand = id;
    QWidget* parent = m_host.DialogParent();
    // Starting with Cancel means that a record of a type not listed below ends without being
    // stored.
    int result = platform::IDCANCEL;
    // The dialog is chosen by the type of the record, not by the command, so creating and
    // modifying share the same branches. Values are written to the record only on OK, so a
    // cancelled edit leaves it as it was.
    if (auto* speed = dynamic_cast<CSMSpindleSpeed*>(record)) {
        CSpindleDlg dlg(parent);
        dlg.m_dSpindleSpeed = speed->GetSpeed();
        dlg.m_nDirection = speed->GetDirection();
        dlg.m_dCuttingSpeed = speed->GetCuttingSpeed();
        // The dialog counts the other way round: 0 stands for constant cutting speed and 1 for the
        // alternative. The same inversion is undone after OK.
        dlg.m_nConstantSpeed = speed->GetConstantCuttingSpeed() == 1 ? 0 : 1;
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) {
            speed->SetSpeed(dlg.m_dSpindleSpeed);
            speed->SetDirection(dlg.m_nDirection);
            speed->SetCuttingSpeed(dlg.m_dCuttingSpeed);
            speed->SetConstantCuttingSpeed(dlg.m_nConstantSpeed == 0 ? 1 : 0);
        }
    } else if (auto* rate = dynamic_cast<CSMFeedRate*>(record)) {
        CFeedRateDlg dlg(parent);
        dlg.m_dFeedRate = rate->GetFeedRate();
        // The dialog needs the mode valid at this place, found above by FindFeedModeInEffect, to
        // present the rate together with the units.
        dlg.m_nFeedMode = m_nFeedModeInEffect;
        dlg.m_nUnits = m_host.Units();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) rate->SetFeedRate(dlg.m_dFeedRate);
    } else if (auto* mode = dynamic_cast<CSMFeedMode*>(record)) {
        CFeedModeDlg dlg(&m_functions, parent);
        dlg.m_nChoice = mode->GetFeedMode();
        dlg.m_nMiscFunction = mode->GetMiscFunction();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) {
            mode->SetFeedMode(dlg.m_nChoice);
            mode->SetMiscFunction(dlg.m_nMiscFunction);
            m_nFeedModeInEffect = dlg.m_nChoice;
        }
    } else if (auto* compensation = dynamic_cast<CSMCompensationType*>(record)) {
        CCompensationTypeDlg dlg(parent);
        dlg.m_nChoice = compensation->GetCompensationType();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) {
            compensation->SetCompensationType(dlg.m_nChoice);
            // The choice also becomes the starting value for new rapid and feed moves, not only
            // for the next compensation record.
            g_nLastCompensation = dlg.m_nChoice;
        }
    } else if (auto* table = dynamic_cast<CSMTableRotation*>(record)) {
        CTableRotationDlg dlg(parent);
        dlg.m_dAngle = table->GetAngle();
        dlg.m_dRetractZ = table->GetRetractZ();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) {
            table->SetAngle(dlg.m_dAngle);
            table->SetRetractZ(dlg.m_dRetractZ);
        }
    } else if (auto* plane = dynamic_cast<CSMachiningPlane*>(record)) {
        CMachiningPlaneDlg dlg(&m_functions, parent);
        dlg.m_nChoice = plane->GetPlane();
        dlg.m_nMiscFunction = plane->GetMiscFunction();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) {
            plane->SetPlane(dlg.m_nChoice);
            plane->SetMiscFunction(dlg.m_nMiscFunction);
        }
    } else if (dynamic_cast<CSMWorkCoordSystem*>(record) || dynamic_cast<CSMLocalCoordSystem*>(record)) {
        auto* work = dynamic_cast<CSMWorkCoordSystem*>(record);
        const std::vector<int> numbers = m_host.WorkCoordNumbers();
        // Both coordinate system dialogs share a base class, so the coordinates are handled once
        // and only the number needs the distinction made by the work pointer.
        std::unique_ptr<CCoordSystemDlg> dlg;
        if (work != nullptr) dlg = std::make_unique<CWorkCoordSystemDlg>(numbers, parent);
        else dlg = std::make_unique<CLocalCoordSystemDlg>(parent);
        const rxyzcoord_record p = record->GetEndPoint();
        dlg->m_dX = p.x;
        dlg->m_dY = p.y;
        dlg->m_dZ = p.z;
        if (work != nullptr) {
            // The record holds a work offset number; the dialog its place in the machine's list.
            for (std::size_t i = 0; i < numbers.size(); ++i)
                if (numbers[i] == work->GetNumber()) dlg->m_nChoice = static_cast<int>(i) + 1;
        }
        if ((result = m_host.RunDialog(*dlg)) == platform::IDOK) {
            record->SetEndPoint(dlg->m_dX, dlg->m_dY, dlg->m_dZ, 0);
            // Translates the dialog's place, which counts from 1, back into a number. With a list
            // of 10, 20, 30 the number 20 is shown as choice 2 and read back from index 1. A
            // choice outside the list leaves the stored number unchanged.
            if (work != nullptr && dlg->m_nChoice > 0 && dlg->m_nChoice <= static_cast<int>(numbers.size()))
                work->SetNumber(numbers[static_cast<std::size_t>(dlg->m_nChoice - 1)]);
        }
    } else if (auto* block = dynamic_cast<CSMNCBlock*>(record)) {
        CNCBlockDlg dlg(parent);
        dlg.m_strText = block->GetText();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) block->SetText(dlg.m_strText);
    } else if (auto* comment = dynamic_cast<CSMComments*>(record)) {
        CCommentDlg dlg(parent);
        dlg.m_strText = comment->GetComment();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) comment->SetComment(dlg.m_strText);
    } else if (auto* misc = dynamic_cast<CSMiscFunction*>(record)) {
        CMiscFunctionDlg dlg(&m_functions, id, parent);
        dlg.m_nFunction = misc->GetFunction();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) {
            misc->SetFunction(dlg.m_nFunction);
            // ModifySingleMotion reads this flag to reopen the record with the same command, and
            // so with the same choices.
            misc->SetMachineDependent(id == kMiscMachine ? 1 : 0);
        }
    } else if (auto* start = dynamic_cast<CSMStartOfOperation*>(record)) {
        COperationNameDlg dlg(parent);
        dlg.m_strText = start->GetOperationName();
        if ((result = m_host.RunDialog(dlg)) == platform::IDOK) {
            start->SetOperationName(dlg.m_strText);
            // Only a new record opens an operation; renaming an existing one must not change which
            // of the start and end commands is available.
            if (!modify) m_nOperationOpen = 1;
        }
    }
    // A new record is destroyed on return and an existing one has not been touched.
    if (result != platform::IDOK) {
        m_host.Done();
        OnInputEnded();
        return true;
    }
    if (auto* misc = dynamic_cast<CSMiscFunction*>(record)) {
        // The lambda gets its own copy of the choices, so it does not depend on m_functions, which
        // later commands overwrite. A code that is not in the list gives an empty name.
        const MiscFunctionChoices functions = m_functions;
        misc->BuildDescriptionWith([functions](int code) {
            for (const MiscFunctionChoice& f : functions)
                if (f.code == code) return f.name;
            return std::string();
        });
    } else {
        record->BuildDescription(Diameter());
    }
    Store(std::move(created), *record);
    return true;
}

// Creates or changes a tool record from the tool the user selects. It has no dialog of its own and
// leaves without changes when no tool is chosen.
void CSingleMotionCommands::RunTool() {
    m_nCurrentCommand = m_nLastCommand = motioncmd::kTool;
    COperationList& ops = m_host.Operations();
    const bool modify = m_nModify == 1;
    CSingleMotion* found = modify ? FindRecord() : nullptr;
    auto* existing = dynamic_cast<CSMToolOffSetNum*>(found);
    // The record must exist and really be a tool record, otherwise the fields set below would have
    // no target.
    if (modify && existing == nullptr) return;
    CToolData* tool = m_host.SelectTool(existing != nullptr ? ops.FindTool(existing->GetItemNumber()) : nullptr);
    if (tool == nullptr) return;
    std::unique_ptr<CSingleMotion> created;
    CSMToolOffSetNum* record = existing;
    int number = tool->nToolNumber;
    if (!modify) {
        auto r = std::make_unique<CSMToolOffSetNum>();
        record = r.get();
        created = std::move(r);
        // A new record takes the number returned when the tool is added to the operation list; a
        // modified one uses the selected tool's own number and adds nothing.
        number = ops.AddTool(tool);
    }
    record->SetToolNumber(number);
    record->SetToolPosition(tool->nToolNumber);
    record->SetLengthOffset(tool->nLengthOffset);
    record->SetDiameterOffset(tool->nDiameterOffset);
    // Comes after the number and offsets are set, so that the description is built from the new
    // values.
    record->BuildDescription(Diameter());
    // The only command that passes its tool on, so that the toolpath context holds the tool just
    // selected.
    Store(std::move(created), *record, tool);
}

// Inserts the end record directly instead of through Store, so no tool number is assigned and no
// toolpath is generated. When modifying there is nothing to edit, and only the input is closed.
void CSingleMotionCommands::RunEndOperation() {
    std::unique_ptr<CSingleMotion> created;
    CSingleMotion* record = nullptr;
    if (m_nModify == 1) {
        record = FindRecord();
        if (record == nullptr) return;
    } else {
        created = std::make_unique<CSMEndOfOperation>();
        record = created.get();
        // Makes CanStartOperation possible again and CanEndOperation false until another operation
        // is started.
        m_nOperationOpen = 0;
    }
    COperationList& ops = m_host.Operations();
    if (m_nInsertionTarget == 0 && created) {
        ops.InsertOperation(std::move(created), m_nInsertPosition == 0 ? 9999 : m_nInsertPosition);
    } else if (created) {
        if (CSubProgramMotions* sub = CurrentSubprogram()) sub->AddMotion(std::move(created), m_nSubprogramInsertPosition);
        if (m_pListDialog) m_pListDialog->RefreshList("", m_nSubprogramInsertPosition, 1);
    }
    ClearPending();
    m_host.Done();
    OnInputEnded();
}

// Start and end exclude each other through m_nOperationOpen. The input modes 1 and 2 that are set
// while picking rule out both commands.
bool CSingleMotionCommands::CanStartOperation() const { return m_host.GetInputMode() == -1 && m_nOperationOpen == 0; }

bool CSingleMotionCommands::CanEndOperation() const { return m_host.GetInputMode() == -1 && m_nOperationOpen == 1; }

// ---- modify dispatch and the point step --------------------------------------------------------

void CSingleMotionCommands::ModifySingleMotion(CSingleMotion& record) {
    using namespace motioncmd;
    // Set before Run, because the handlers read it to decide between finding a record and creating
    // one.
    m_nModify = 1;
    record.SetRegenerate(1);
    // The handlers look the record up again by number, so the number must follow the rule in
    // FindRecord: operation id for the sequence, item number for a subprogram.
    m_nRecordId = m_nInsertionTarget == 0 ? record.GetId() : record.GetSubprogramItemNumber();
    int command = 0;
    switch (record.GetMotionType()) {
    case 0: command = kSubprogramCall; break;
    case 1: command = kSpindleSpeed; break;
    case 3: command = kFeedRate; break;
    case 4: command = kFeedMode; break;
    case 5: command = kCompensation; break;
    case 6: command = kTool; break;
    case 7: command = kNCBlock; break;
    case 8: command = kComments; break;
    case 9: command = kMachiningPlane; break;
    case 10: {
        const auto* misc = dynamic_cast<const CSMiscFunction*>(&record);
        // Both misc commands store the same motion type, so the flag saved by RunParameter decides
        // which of them reopens the record.
        command = misc != nullptr && misc->GetMachineDependent() == 1 ? kMiscMachine : kMiscStandard;
        break;
    }
    case 11: command = kStartOperation; break;
    case 12: command = kEndOperation; break;
    case 13: command = kFeed; break;
    case 14: command = kRapid; break;
    case 15: {
        const auto* arc = dynamic_cast<const CSMCircularMotion*>(&record);
        // The motion type covers the six arc forms together; the input type tells which command
        // created this one.
        command = arc != nullptr ? ArcCommand(arc->GetArcInputType()) : 0;
        break;
    }
    case 32: command = kTableRotation; break;
    case 33: command = kLocalCoords; break;
    case 34: command = kWorkCoords; break;
    default: break;
    }
    // Types without a command stay at 0 and open no dialog.
    if (command != 0) Run(command);
}

void CSingleMotionCommands::OnMotionPointStep(const rxyzcoord_record& point, int id, int kind) {
    using namespace motioncmd;
    rxyzcoord_record p = point;
    CEntityList* drawing = m_host.Drawing();
    const bool straight = id == kRapid || id == kFeed;
    CTavEntity* entity = nullptr;
    // Arcs are always taken from an entity in the drawing. A straight move needs one only for kind
    // 2; otherwise the given point itself is used.
    if (kind == 2 || !straight) {
        entity = drawing != nullptr ? drawing->PickEntity(p, m_host.PickAperture(), 0, 0, 0, 0, id) : nullptr;
        if (entity == nullptr) {
            platform::ShowMessageId(40032, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
    }
    const rxyzcoord_record reference = ReferencePosition();
    // ReferencePosition returns unset coordinates when nothing comes before the motion, which
    // makes relative and polar input impossible.
    const bool hasReference = !Unset(reference.x) || !Unset(reference.y);
    // Relative input subtracts the reference; polar gives (angle, distance).
    auto convert = [&](const rxyzcoord_record& q, int mode, double out[3]) {
        // With the reference at (10, 5) and the point (13, 9), relative input gives (4, 3), the y
        // difference first, and polar input gives an angle of about 53.13 degrees and a distance
        // of 5. Without a reference the conversion fails, and the caller leaves without posting
        // the command.
        if (mode == 1 || mode == 2) {
            if (!hasReference) return false;
            if (mode == 1) {
                out[0] = q.y - reference.y;
                out[1] = q.x - reference.x;
            } else {
                out[0] = AngleDegrees(reference, q);
                out[1] = std::hypot(q.x - reference.x, q.y - reference.y);
            }
            return true;
        }
        // Absolute values also go out with y first, to match the order of m_pending.
        out[0] = q.y;
        out[1] = q.x;
        return true;
    };
    if (straight) {
        // The search starts from the original point, and its result goes into the copy, which is
        // then used as the end point.
        if (entity != nullptr) entity->GetNearestKeyPoint(point, p);
        double end[3] = {U, U, U};
        if (!convert(p, g_nLastEndPointMode, end)) return;
        m_pending.end[0] = end[0];
        m_pending.end[1] = end[1];
        // Running the same command again lets RunMotion open its dialog with the values just
        // stored in m_pending.
        m_host.PostCommand(id);
        return;
    }
    // The picked entity may be made of parts, so the element under the point is taken rather than
    // the whole.
    CTavEntity* element = entity->EntityAt(point, m_host.PickAperture());
    const auto* picked = dynamic_cast<const CTavArc*>(element);
    // Both the class and the type must match; a CTavArc object that reports another type is
    // refused with the same message.
    if (picked == nullptr || element->GetType() != ENTITY_ARC) {
        platform::ShowMessageId(40090, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // Works on a copy, because the orientation may have to be changed below and the drawing must
    // keep its own arc.
    CTavArc copy(picked->GetArcData());
    const bool clockwise = id == kArcCwEndRadius || id == kArcCwCentreEnd || id == kArcCwCentreAngle;
    const int orientation = clockwise ? 1 : 2;
    if (copy.GetOrientation() != orientation) copy.SetOrientation(orientation);
    // Read only after the orientation is set, so that end, centre and angles are taken from the
    // arc as the command wants it travelled.
    const rxyzcoord_record end = copy.EndPoint();
    const arctype_record data = copy.GetArcData();
    const rxyzcoord_record centre{data.cx, data.cy, data.cz};
    double e[3] = {U, U, U}, c[3] = {U, U, U};
    // Both points are converted before anything is stored, so a failure cannot leave m_pending
    // half filled.
    if (!convert(end, g_nLastEndPointMode, e) || !convert(centre, g_nLastCenterPointMode, c)) return;
    m_pending.end[0] = e[0];
    m_pending.end[1] = e[1];
    m_pending.centre[0] = c[0];
    m_pending.centre[1] = c[1];
    m_pending.radius = data.radius;
    // The sweep gets a full turn added when the arc passes through zero: from 350 to 20 degrees
    // gives 30, and from 30 to 120 gives 90.
    m_pending.angle = data.end_angle - data.start_angle + (data.end_angle < data.start_angle ? 360.0 : 0.0);
    m_host.PostCommand(id);
}

// ---- subprograms -------------------------------------------------------------------------------------

void CSingleMotionCommands::OpenMotionList(CSubProgramMotions& subprogram, int commandId, const std::string& name) {
    // Opens the motion list and directs the following commands into the subprogram. Callers must
    // have set m_nSubprogramId first, since the motions are stored by way of that id and not
    // through the reference given here.
    m_pListDialog = std::make_unique<CSubprogramMotionsDlg>(subprogram, commandId, m_host.DialogParent());
    m_pListDialog->m_strName = name;
    // Position 0 means the end of the subprogram until the user chooses a place in the list.
    m_nSubprogramInsertPosition = 0;
    m_pListDialog->m_nInsertPosition = 0;
    m_pListDialog->cursorShown = m_host.CursorShownFlag();
    // The callbacks must be in place before the dialog is shown, as they are its only way back to
    // this object.
    m_pListDialog->onDone = [this] { EndSubprogramDefinition(); };
    // Writes the main insert position too, which is why EndSubprogramDefinition sets it back to
    // the end of the sequence.
    m_pListDialog->onInsertPosition = [this](int item) { m_nSubprogramInsertPosition = m_nInsertPosition = item; };
    m_pListDialog->onEdit = [this](CSingleMotion& motion) { ModifySingleMotion(motion); };
    m_pListDialog->InitDialog();
    m_pListDialog->show();
    if (QWidget* parent = m_host.DialogParent())
        m_pListDialog->PlaceAtLowerRight(*parent->window());
    // From here on Store, FindRecord and the position lookups work on the subprogram instead of
    // the sequence.
    m_nInsertionTarget = 1;
    m_host.InsertionTargetChanged(1);
}

void CSingleMotionCommands::EndSubprogramDefinition() {
    // New commands go to the main sequence again, whether or not a list dialog is still open.
    m_nInsertionTarget = 0;
    if (m_pListDialog) {
        // The dialog may be in its own Done handler: it goes once that returns.
        CSubprogramMotionsDlg* dialog = m_pListDialog.release();
        dialog->hide();
        dialog->deleteLater();
    }
    // The list callback may have left an item number of the subprogram here, which would be
    // meaningless as an operation id.
    m_nInsertPosition = 9999;
    m_host.InsertionTargetChanged(0);
    m_host.Done();
    OnInputEnded();
}

void CSingleMotionCommands::SubprogramDefine() {
    COperationList& ops = m_host.Operations();
    CDefineSubProgramDlg dlg(ops.GetSubPrograms(), m_host.DialogParent());
    if (m_host.RunDialog(dlg) != platform::IDOK) {
        m_host.Done();
        return;
    }
    m_pickedIds.clear();
    // A subprogram of holes is filled by picking point patterns and needs no motion list; the
    // other kind opens the list dialog.
    if (dlg.m_nType == CSubProgramEntry::KIND_HOLES) {
        ClearPickLists();
        // The id is needed by the pick steps, which store their result through it.
        m_nSubprogramId = ops.AddSubProgram(std::make_unique<CSubProgramHoles>(dlg.m_strName));
        m_nCurrentCommand = m_nLastCommand = motioncmd::kSubprogramDefine;
        m_host.SetInputMode(1);
        m_host.SetPrompt(50103);
        m_host.Redraw();
        return;
    }
    auto subprogram = std::make_unique<CSubProgramMotions>(dlg.m_strName);
    // Taken before ownership moves to the operation list; the object itself stays in place, so the
    // reference can still be used for the dialog.
    CSubProgramMotions& sub = *subprogram;
    m_nSubprogramId = ops.AddSubProgram(std::move(subprogram));
    OpenMotionList(sub, motioncmd::kSubprogramDefine, dlg.m_strName);
    m_nCurrentCommand = m_nLastCommand = motioncmd::kSubprogramDefine;
}

void CSingleMotionCommands::ClearPickLists() {
    // The highlight is removed first, while the list of ids still exists. An entity that is no
    // longer in the drawing is skipped.
    if (CEntityList* drawing = m_host.Drawing())
        for (const auto& s : m_selected)
            if (CTavEntity* e = drawing->FindById(s->GetEntityId())) e->SetSelected(0);
    m_selected.clear();
    m_omitted.clear();
    m_pickedIds.clear();
    m_nSelectionMade = 0;
}

void CSingleMotionCommands::TakeHolePositions(CSubProgramHoles& holes) {
    CEntityList* drawing = m_host.Drawing();
    // Works with clones, so the subprogram keeps its own lists until StoreHolePositions replaces
    // them. The ids are noted as well, so that picking the same pattern again is ignored.
    for (const auto& s : holes.GetSelected()) {
        m_selected.push_back(s->Clone());
        if (CTavEntity* e = drawing != nullptr ? drawing->FindById(s->GetEntityId()) : nullptr) e->SetSelected(1);
        m_pickedIds.push_back(s->GetEntityId());
    }
    for (const auto& o : holes.GetOmitted()) {
        std::unique_ptr<CSelectedEntity> copy = o->Clone();
        // Clone returns the base type, so ownership moves to the derived pointer only after the
        // cast succeeds; a copy of any other type is destroyed.
        if (auto* omitted = dynamic_cast<COmittedEntity*>(copy.get())) {
            copy.release();
            m_omitted.emplace_back(omitted);
        }
    }
    if (!m_pickedIds.empty()) m_nSelectionMade = 1;
}

// Replaces the subprogram's positions with copies of the current picks. It runs after each
// accepted pick, so the subprogram is up to date without a separate confirmation.
void CSingleMotionCommands::StoreHolePositions() {
    auto* holes = dynamic_cast<CSubProgramHoles*>(m_host.Operations().FindSubProgram(m_nSubprogramId));
    if (holes == nullptr) return;
    holes->GetSelected().clear();
    holes->GetOmitted().clear();
    for (const auto& s : m_selected) holes->GetSelected().push_back(s->Clone());
    for (const auto& o : m_omitted) {
        std::unique_ptr<CSelectedEntity> copy = o->Clone();
        if (auto* omitted = dynamic_cast<COmittedEntity*>(copy.get())) {
            copy.release();
            holes->GetOmitted().emplace_back(omitted);
        }
    }
    m_host.Operations().SetModified(1);
}

// Step 1 selects a point pattern and step 2 leaves out one of its members. Returning step - 1
// makes the next input repeat the same step, while returning step lets it move on. Larger steps
// are passed back unchanged.
int CSingleMotionCommands::SubProgramPickStep(const rxyzcoord_record& point, int step) {
    if (step > 2) return step;
    CEntityList* drawing = m_host.Drawing();
    if (drawing == nullptr) return step - 1;
    if (step == 1) m_lastPoint = point;
    const double aperture = m_host.PickAperture();
    // The search is limited to point patterns, so another entity lying closer does not hide one.
    CTavEntity* pattern = drawing->PickEntity(point, aperture, ENTITY_POINT_PATTERN, 0, 0, 0, m_nCurrentCommand);
    if (pattern == nullptr) {
        // Another object under the aperture is refused; the next input then
        // counts as the next step.
        if (drawing->PickEntity(point, aperture, 0, 0, 0, 0, m_nCurrentCommand) != nullptr) {
            platform::ShowMessageId(40248, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return step;
        }
        return step - 1;
    }
    const int id = pattern->GetId();
    if (step == 1) {
        // A pattern that is already selected is not added twice, which would double its holes.
        for (int picked : m_pickedIds)
            if (picked == id) return step - 1;
        m_nSelectionMade = 1;
        m_pickedIds.push_back(id);
        m_selected.push_back(std::make_unique<CSelectedEntity>(id, m_nSubprogramId));
        pattern->SetSelected(1);
    } else {
        CTavEntity* member = pattern->EntityAt(point, aperture);
        // The pattern itself as the result means that no single member was hit, so nothing is left
        // out.
        if (member == nullptr || member == pattern) return step - 1;
        // One record per pattern collects its omitted members, so an existing one is looked for
        // before a new one is made.
        COmittedEntity* record = nullptr;
        for (const auto& o : m_omitted)
            if (o->GetEntityId() == id) record = o.get();
        if (record == nullptr) {
            m_omitted.push_back(std::make_unique<COmittedEntity>(id, m_nSubprogramId));
            record = m_omitted.back().get();
        }
        record->AddOmittedId(static_cast<unsigned>(member->GetId()));
        // Only the omitted member loses its highlight; the rest of the pattern still shows as
        // selected.
        member->SetSelected(0);
    }
    StoreHolePositions();
    m_host.Redraw();
    return step - 1;
}

void CSingleMotionCommands::SubprogramModify() {
    COperationList& ops = m_host.Operations();
    CSubProgramDlg dlg(ops, motioncmd::kSubprogramModify, m_host.DialogParent());
    if (m_host.RunDialog(dlg) != platform::IDOK) return;
    m_nCurrentCommand = m_nLastCommand = motioncmd::kSubprogramModify;
    // The id is taken over only if it can be found, so a failed choice does not disturb the
    // current subprogram.
    if (ops.FindSubProgram(dlg.m_nSubProgramId) != nullptr) m_nSubprogramId = dlg.m_nSubProgramId;
    if (auto* holes = dynamic_cast<CSubProgramHoles*>(ops.FindSubProgram(dlg.m_nSubProgramId))) {
        // The subprogram keeps its positions: the picks change them step by step.
        ClearPickLists();
        // Has to follow the clearing above, since it appends to the lists and would otherwise mix
        // in the picks of another subprogram.
        TakeHolePositions(*holes);
        m_nSelectionMade = 1;
        m_host.SetInputMode(1);
        m_host.SetPrompt(50103);
        m_host.Redraw();
        return;
    }
    auto* sub = dynamic_cast<CSubProgramMotions*>(ops.FindSubProgram(dlg.m_nSubProgramId));
    if (sub == nullptr) return;
    OpenMotionList(*sub, motioncmd::kSubprogramModify, dlg.m_strName);
}

void CSingleMotionCommands::SubprogramDelete() {
    CSubProgramDlg dlg(m_host.Operations(), motioncmd::kSubprogramDelete, m_host.DialogParent());
    // The result is not used: after the dialog closes nothing more is done here.
    m_host.RunDialog(dlg);
}

void CSingleMotionCommands::SubprogramCall() {
    // Only the result 1 allows a call; 0 and the other values differ just in the message shown.
    const int shapes = m_host.CheckPartAndBlank();
    if (shapes != 1) {
        platform::ShowMessageId(shapes == 0 ? 40522 : 40523, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    m_nCurrentCommand = m_nLastCommand = motioncmd::kSubprogramCall;
    COperationList& ops = m_host.Operations();
    CSubProgramDlg dlg(ops, motioncmd::kSubprogramCall, m_host.DialogParent());
    const bool modify = m_nModify == 1;
    // Calls are looked up in the main sequence even while a subprogram is being edited, matching
    // the insertion below, which also goes there.
    auto* existing = modify ? dynamic_cast<CSubprogramCall*>(ops.FindOperation(m_nRecordId)) : nullptr;
    if (existing != nullptr) {
        dlg.m_nSubProgramId = existing->GetSubProgramId();
        dlg.m_nCalls = existing->GetNumberOfCalls();
    }
    if (m_host.RunDialog(dlg) != platform::IDOK) return;
    auto* sub = dynamic_cast<CSubProgram*>(ops.FindSubProgram(dlg.m_nSubProgramId));
    if (sub == nullptr) return;
    if (auto* holes = dynamic_cast<CSubProgramHoles*>(sub)) {
        // The command stays current with the positions picked.
        TakeHolePositions(*holes);
        m_host.Redraw();
        return;
    }
    // From here on only subprograms made of motions are handled.
    if (sub->GetKind() != CSubProgramEntry::KIND_MOTIONS) return;
    std::unique_ptr<CSubprogramCall> created;
    CSubprogramCall* record = existing;
    if (record == nullptr) {
        created = std::make_unique<CSubprogramCall>();
        record = created.get();
    }
    // A call that now names another subprogram moves its use there.
    if (!created && record->GetSubProgramId() != dlg.m_nSubProgramId) {
        // Changing a call from one subprogram to another lowers the count of the first by one and
        // raises the second by one. An unchanged target leaves both alone, and a new call is
        // counted after its insertion below.
        if (CSubProgramEntry* before = ops.FindSubProgram(record->GetSubProgramId())) before->DecrementUseCount();
        sub->IncrementUseCount();
    }
    record->SetSubProgramId(dlg.m_nSubProgramId);
    record->SetNumberOfCalls(dlg.m_nCalls);
    record->SetOperationList(&ops);
    record->BuildDescription(Diameter());
    if (created) {
        ops.InsertOperation(std::move(created), m_nInsertPosition == 0 ? 9999 : m_nInsertPosition);
        sub->IncrementUseCount();
    }
    // The call stands in the main sequence, so the target is switched to 0 while its path is
    // generated; otherwise PreviousItem would search the open subprogram and not find it. The old
    // target is put back for the commands that follow.
    const int target = m_nInsertionTarget;
    m_nInsertionTarget = 0;
    Generate(*record, nullptr);
    m_nInsertionTarget = target;
    m_host.Done();
    OnInputEnded();
}
