/*
 * Turns a rapid, feed or circular command into NC text. Run opens the matching dialog with the
 * pending values; OK builds a temporary motion record, inserts its text and clears the pending
 * values. A pick button instead leaves them and switches the host to picking; NCMotionPickStep
 * then fills them from the drawing and posts the same command id, so that the dialog can come back
 * with the picked geometry. Pending x is the dialogs' Z, pending y their X.
 */
#include "ncgen/ui/CNCMotionCommands.h"

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMRapidMotion.h"
#include "ncgen/motiontext/CMotionNCText.h"
#include "ncgen/ui/CNCArcCenterEndDlg.h"
#include "ncgen/ui/CNCArcEndRadiusDlg.h"
#include "ncgen/ui/CNCLinearMotionDlg.h"
#include "platform/base/MessageService.h"

namespace detail_CNCMotionCommands {
constexpr double U = -999999.999;
// The margin of 1 keeps a rounded marker recognisable: everything below -999998.999 counts as
// unset.
bool Unset(double v) { return v < U + 1.0; }
}  // namespace detail_CNCMotionCommands

int CNCMotionHost::RunDialog(platform::Dialog& dialog) { return dialog.DoModal(); }

void CNCMotionCommands::ResetPending() {
    using detail_CNCMotionCommands::U;
    m_pendingEnd = rxyzcoord_record{U, U, U};
    m_pendingCentre = rxyzcoord_record{U, U, U};
    m_dPendingRadius = 0.0;
}

// With diameter programming y = 20 is shown as X 40. An angle (mode 2) and the unset marker pass
// unchanged.
double CNCMotionCommands::ShownX(double y, int mode) const {
    return m_host.ProgramMode() == 1 && mode != 2 && !detail_CNCMotionCommands::Unset(y) ? 2.0 * y : y;
}

// Undoes ShownX: X 40 becomes y = 20. Halving the marker would give -499999.9995, which Unset no
// longer recognises.
double CNCMotionCommands::TakenY(double x, int mode) const {
    return m_host.ProgramMode() == 1 && mode != 2 && !detail_CNCMotionCommands::Unset(x) ? 0.5 * x : x;
}

void CNCMotionCommands::Insert(const CSingleMotion& record) {
    CMotionNCText text(nullptr, m_host.Post());
    text.SetLathe(m_host.ProgramMode());
    text.InsertMotion(record, m_host.Editor());
}

// False means the id is none of the four motions; a cancelled dialog still returns true.
bool CNCMotionCommands::Run(int id) {
    if (id == kRapid || id == kFeed) Straight(id);
    else if (id == kCircularCw || id == kCircularCcw) Circular(id);
    else return false;
    return true;
}

void CNCMotionCommands::Straight(int id) {
    using detail_CNCMotionCommands::U;
    CNCLinearMotionDlg dlg(id == kRapid ? "Rapid traverse" : "Feed traverse", m_host.DialogParent());
    std::unique_ptr<CSingleMotion> record;
    if (id == kRapid) record = std::make_unique<CSMRapidMotion>();
    else record = std::make_unique<CSMFeedMotion>();
    m_nCurrentCommand = m_nLastCommand = id;
    dlg.m_dEndX = ShownX(m_pendingEnd.y, 0);
    dlg.m_dEndZ = m_pendingEnd.x;
    dlg.m_nEndMode = 0;
    dlg.m_nCompensation = 2;
    const int result = m_host.RunDialog(dlg);
    if (result == platform::IDOK) {
        m_pendingEnd.y = TakenY(dlg.m_dEndX, dlg.m_nEndMode);
        m_pendingEnd.x = dlg.m_dEndZ;
        // In polar input x holds the distance and y the angle.
        record->SetEndPoint(m_pendingEnd.x, m_pendingEnd.y, m_pendingEnd.z, dlg.m_nEndMode);
        if (auto* rapid = dynamic_cast<CSMRapidMotion*>(record.get())) rapid->SetCompensation(dlg.m_nCompensation);
        if (auto* feed = dynamic_cast<CSMFeedMotion*>(record.get())) feed->SetCompensation(dlg.m_nCompensation);
        Insert(*record);
        m_pendingEnd = rxyzcoord_record{U, U, U};
        m_host.Done();
    } else if (result == 5625) {
        // Neither Done nor a reset here: the command goes on with the pick step, which overwrites
        // the pending end.
        m_host.SetPrompt(50000);
        m_host.SetInputMode(2);
    } else {
        m_host.Done();
        m_pendingEnd = rxyzcoord_record{U, U, U};
    }
}

// The host's arc output form chooses the dialog: 2 asks for centre and end, any other value for
// end and radius. Both branches fill the same arc and leave the dialog's result for the common
// ending below.
void CNCMotionCommands::Circular(int id) {
    CSMCircularMotion arc;
    const bool clockwise = id == kCircularCw;
    arc.SetDirection(clockwise ? 1 : 2);
    m_nCurrentCommand = m_nLastCommand = id;
    int result = platform::IDCANCEL;
    if (m_host.ArcOutputForm() == 2) {
        CNCArcCenterEndDlg dlg(m_host.DialogParent());
        dlg.m_dEndX = ShownX(m_pendingEnd.y, 0);
        dlg.m_dEndZ = m_pendingEnd.x;
        dlg.m_dCenterX = ShownX(m_pendingCentre.y, 0);
        dlg.m_dCenterZ = m_pendingCentre.x;
        arc.SetArcInputType(clockwise ? CSMCircularMotion::kCentreEndCw : CSMCircularMotion::kCentreEndCcw);
        result = m_host.RunDialog(dlg);
        if (result == platform::IDOK) {
            m_pendingEnd.y = TakenY(dlg.m_dEndX, dlg.m_nEndMode);
            m_pendingEnd.x = dlg.m_dEndZ;
            m_pendingCentre.y = TakenY(dlg.m_dCenterX, dlg.m_nCenterMode);
            m_pendingCentre.x = dlg.m_dCenterZ;
            arc.SetEndPoint(m_pendingEnd.x, m_pendingEnd.y, m_pendingEnd.z, dlg.m_nEndMode);
            arc.SetCenter(m_pendingCentre.x, m_pendingCentre.y, m_pendingCentre.z, dlg.m_nCenterMode);
        }
    } else {
        CNCArcEndRadiusDlg dlg(m_host.DialogParent());
        dlg.m_dEndX = ShownX(m_pendingEnd.y, 0);
        dlg.m_dEndZ = m_pendingEnd.x;
        dlg.m_dRadius = m_dPendingRadius;
        arc.SetArcInputType(clockwise ? CSMCircularMotion::kEndRadiusCw : CSMCircularMotion::kEndRadiusCcw);
        result = m_host.RunDialog(dlg);
        if (result == platform::IDOK) {
            m_pendingEnd.y = TakenY(dlg.m_dEndX, dlg.m_nEndMode);
            m_pendingEnd.x = dlg.m_dEndZ;
            m_dPendingRadius = dlg.m_dRadius;
            arc.SetEndPoint(m_pendingEnd.x, m_pendingEnd.y, m_pendingEnd.z, dlg.m_nEndMode);
            arc.SetRadius(m_dPendingRadius);
        }
    }
    if (result == platform::IDOK) {
        Insert(arc);
        ResetPending();
        m_host.Done();
    } else if (result == 5627) {
        m_host.SetInputMode(2);
        m_host.SetPrompt(50019);
    } else {
        m_host.Done();
        ResetPending();
    }
}

// A typed point (kind 1) for a straight motion is taken as it is; a click, and an arc command of
// either kind, must hit an entity. On a miss only a message is shown: nothing pending changes and
// no command is posted.
void CNCMotionCommands::NCMotionPickStep(const rxyzcoord_record& point, int id, int kind) {
    CEntityList* drawing = m_host.Drawing();
    const bool straight = id == kRapid || id == kFeed;
    rxyzcoord_record p = point;
    CTavEntity* entity = nullptr;
    if (kind == 2 || !straight) {
        entity = drawing != nullptr ? drawing->PickEntity(p, m_host.PickAperture(), 0, 0, 0, 0, id) : nullptr;
        if (entity == nullptr) {
            platform::ShowMessageId(40032, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
    }
    if (straight) {
        if (entity != nullptr) entity->GetNearestKeyPoint(point, p);
        m_pendingEnd.x = p.x;
        m_pendingEnd.y = p.y;
        m_host.PostCommand(id);
        return;
    }
    CTavEntity* element = entity->EntityAt(point, m_host.PickAperture());
    const auto* picked = dynamic_cast<const CTavArc*>(element);
    // A missing element and one that is not an arc both end up as null here.
    if (picked == nullptr) {
        platform::ShowMessageId(40090, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // Turning the arc to the command's direction must not alter the drawing, so it is done on a
    // copy. The end point is read afterwards, so that it belongs to the new direction.
    CTavArc copy(picked->GetArcData());
    const int orientation = id == kCircularCw ? 1 : 2;
    if (copy.GetOrientation() != orientation) copy.SetOrientation(orientation);
    const rxyzcoord_record end = copy.EndPoint();
    m_pendingEnd.x = end.x;
    m_pendingEnd.y = end.y;
    // Centre, end and radius are all kept, so either arc dialog can be filled whatever the output
    // form.
    m_pendingCentre.x = copy.GetArcData().cx;
    m_pendingCentre.y = copy.GetArcData().cy;
    m_dPendingRadius = copy.GetRadius();
    m_host.PostCommand(id);
}
