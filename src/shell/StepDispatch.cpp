// The step dispatcher: every point given to an interactive command (a click,
// a typed coordinate, a pick in 'Select object') counts a step, is snapped
// where the command and step allow it and goes to the command's step handler.
#include <algorithm>
#include <cmath>
#include <map>

#include <QMetaObject>

#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "platform/ui/ViewSheet.h"
#include "shell/CommandTable.h"
#include "shell/CTAVODoc.h"
#include "shell/ViewCommandContext.h"
#include "shell/ViewCommandHost.h"
#include "shell/OperationRequests.h"
#include "commands/AutoSnap.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "commands/OneShotSnap.h"
#include "geometry/entities/CGlEntityView.h"
#include "shell/ViewDrawingTools.h"

namespace detail_stepdispatch {

std::map<int, CTAVOView::StepHandler>& Handlers()
{
    static std::map<int, CTAVOView::StepHandler> handlers;
    return handlers;
}

CTAVOView::PendingSnapHook g_pendingSnap = nullptr;
CTAVOView::SnapSearchHook g_snapSearch = nullptr;

}  // namespace detail_stepdispatch

bool CTAVOView::IsDispatchedCommand(int commandId)
{
    const CommandRow* row = commands::Find(commandId);
    return row != nullptr && row->step.dispatched;
}

void CTAVOView::RegisterStepHandler(int commandId, StepHandler handler)
{
    // A null handler gives the command its table's step back.
    if (handler == nullptr)
        detail_stepdispatch::Handlers().erase(commandId);
    else
        detail_stepdispatch::Handlers()[commandId] = handler;
}

CTAVOView::StepHandler CTAVOView::FindStepHandler(int commandId)
{
    auto& handlers = detail_stepdispatch::Handlers();
    const auto it = handlers.find(commandId);
    if (it != handlers.end())
        return it->second;
    const CommandRow* row = commands::Find(commandId);
    return row == nullptr ? nullptr : row->step.handler;
}

void CTAVOView::SetPendingSnapHook(PendingSnapHook hook) { detail_stepdispatch::g_pendingSnap = hook; }

void CTAVOView::SetSnapSearchHook(SnapSearchHook hook) { detail_stepdispatch::g_snapSearch = hook; }

// 1 when a mouse point of the command at this step is snapped.
int CTAVOView::SnapsAtStep(int commandId, int step) const
{
    const CommandRow* row = commands::Find(commandId);
    switch (row == nullptr ? kSnapInGeometryMode : row->snap) {
    case kSnapNever: return 0;
    case kSnapFromStep2: return step >= 2;
    case kSnapNotAtStep1: return step != 1;
    case kSnapNotAtSteps1And4: return step != 1 && step != 4;
    case kSnapAtStep1Only: return step == 1;
    case kSnapInGeometryMode: break;
    }
    return m_nWorkingMode == cmd::kModeGeometry;
}

ViewCommandHost& CTAVOView::CommandHost()
{
    if (!m_pCommandHost)
        m_pCommandHost = std::make_unique<ViewCommandHost>(*this);
    return *m_pCommandHost;
}

ViewCommandContext& CTAVOView::Context()
{
    if (!m_pCommandContext)
        m_pCommandContext = std::make_unique<ViewCommandContext>(*this);
    return *m_pCommandContext;
}

int CTAVOView::SnapPointAt(const rxyzcoord_record& at, rxyzcoord_record& found, int& kind)
{
    if (detail_stepdispatch::g_snapSearch != nullptr)
        return detail_stepdispatch::g_snapSearch(*this, at, found, kind);
    if (m_pDocument == nullptr || m_nCurrentCommand == -1)
        return 0;
    return autosnap::FindAutoSnapPoint(m_pDocument->Job().Drawing(), CommandHost().Snaps(), at, found,
                                       kind);
}

int CTAVOView::ApplyPendingSnap(rxyzcoord_record& point)
{
    if (detail_stepdispatch::g_pendingSnap == nullptr)
        return drawtools::ApplyOneShot(*this, point);
    return detail_stepdispatch::g_pendingSnap(*this, point);
}

int CTAVOView::SnapPickedPoint(rxyzcoord_record& point)
{
    if (m_bSnap != 1 || !IsCommandActive())
        return 0;
    const bool lineCommand = commands::HasInput(m_nCurrentCommand, kInputLinePoint);
    if (m_bPointSnapped != 0) {
        // A one-shot point is final except for the line commands, which take
        // it once more onto an object's end or a grid node.
        if (!lineCommand)
            return 0;
        oneshot::Refinement refinement;
        refinement.drawing = m_pDocument != nullptr ? &m_pDocument->Job().Drawing() : nullptr;
        refinement.pickDistance = m_dPickDistance;
        refinement.grid = m_bGrid;
        refinement.gridSize = m_dGridSize;
        return oneshot::RefineLinePoint(refinement, point);
    }
    if (m_nCurrentCommand == cmd::kZoom || m_nCurrentCommand == cmd::kPan)
        return 0;
    rxyzcoord_record found = point;
    int kind = 0;
    if (!SnapPointAt(point, found, kind))
        return 0;
    point.x = found.x;
    point.y = found.y;
    return 1;
}

int CTAVOView::ApplyOrtho(rxyzcoord_record& point)
{
    if (m_nStep != 2 || !commands::HasInput(m_nCurrentCommand, kInputLinePoint))
        return 0;
    if (m_bOrtho == 1)
        OrthoAlign(m_ptAnchor, point);
    return 1;
}

// The direction's angle below 45 degrees from the x axis (either way) makes
// the line horizontal, above it vertical; comparing the two legs keeps the
// exact diagonals where they are, free of rounding in an angle.
void CTAVOView::OrthoAlign(const rxyzcoord_record& anchor, rxyzcoord_record& point)
{
    const double dx = std::fabs(point.x - anchor.x);
    const double dy = std::fabs(point.y - anchor.y);
    if (dy < dx)
        point.y = anchor.y;
    else if (dx < dy)
        point.x = anchor.x;
}

int CTAVOView::DispatchPickedPoint(rxyzcoord_record point, platform::DeviceContext* pDC, int kind)
{
    // What a step draws at once (a picked object in the highlight colour, a
    // marked piece) is placed by this view's transform, as what a frame
    // draws over itself: without it the pick shows only at the next repaint.
    CGlEntityView entityView(GetOpenGL());
    CActiveEntityViewScope activeView(&entityView);
    DrawPickBox(pDC);
    ++m_nStep;
    if (kind == 1)
        point.z = GetOpenGL()->GetCurrentZ();
    if (kind == 2 && SnapsAtStep(m_nCurrentCommand, m_nStep)) {
        if (SnapPickedPoint(point) == 0)
            ApplyOrtho(point);
        m_bPointSnapped = 1;
    }
    if (commands::HasInput(m_nCurrentCommand, kInputSnapAsTyped) && (m_bPointSnapped == 1 || m_bSnap == 1))
        kind = 1;
    if (StepHandler handler = FindStepHandler(m_nCurrentCommand)) {
        m_bInStep = 1;
        handler(*this, point, pDC, kind);
        m_bInStep = 0;
    } else if (const CommandRow* row = commands::Find(m_nCurrentCommand); row && row->step.context) {
        m_bInStep = 1;
        row->step.context(Context(), point, pDC, kind);
        m_bInStep = 0;
    }
    const int result = RestorePickBox(pDC);
    m_bPointSnapped = 0;
    // The step's rubber band, marks and carried object as the step left them.
    RefreshCommandOverlay();
    return result;
}

void CTAVOView::OnDone()
{
    // The drawing's clean-up runs while the command and its step are still known.
    if (m_pDocument != nullptr)
        m_pDocument->Job().Drawing().EndCommandCleanUp(GetOpenGL(), &m_nCurrentCommand, &m_nStep);
    // A tool chosen for an operation the command did not make leaves with
    // it, and its T number with it.
    if (m_pDocument != nullptr)
        m_pDocument->Job().Operations().EndToolAttempts();
    // What was typed for the command and not entered goes with it: it would
    // come before the next command's first typed point.
    CommandHost().Edit().SetText(std::string());
    CommandHost().EntryBar().ResetEntryBar();
    // Edit commands: their option dialog ends with them; temporary circles
    // and offered candidates never outlive their command.
    CommandHost().ShowOptions(0, false);
    // Nor do the objects 'Select object' offers for one of its picks: its
    // Done would have no step to go to.
    if (m_pSelectObjectDlg != nullptr && m_pSelectObjectDlg->isVisible())
        m_pSelectObjectDlg->OnCancel();
    CommandHost().m_tempEntities.RemoveAll();
    // A machining command's start marker is its own display; the points a
    // drawing command marked stay marked until the next command marks.
    if (m_nCommandGroup == 0)
        CommandHost().ClearMarkedPoints();
    EndCurrentInput();
    m_pDoneObject.reset();
    m_nCurrentCommand = -1;
    m_nRubberBand = -1;
    m_nPointCount = 0;
    m_nStep = 0;
    m_bCommandSuspended = 0;
    m_middlePan = MiddlePan{};
    m_bPanning = 0;
    m_bZooming = 0;
    m_bRotating = 0;
    m_bEditingOperation = 0;
    SetInputMode(-1);
    // The snap marker goes with the command that showed it: the next
    // command's repaints would draw it again where it was, and a command
    // that tracks no marker (the contour commands) would keep it there.
    m_ptSnapMarker.x = -999.0;
    m_nSnapMarkerKind = 0;
    // No command asks for anything now: its last prompt goes with it.
    CommandHost().EntryBar().SetPrompt(0);
    operationrequests::FollowSequenceChanges(*this);
    // What the command showed of its own goes with it at once.
    RefreshCommandOverlay();
}

int CTAVOView::IsCommandActive() const
{
    if (m_nCurrentCommand == -1)
        return 0;
    // A shown sheet holds the view's command without being one the user works through.
    const CViewSheet* sheet = commands::Registry().Service<CViewSheet>();
    return sheet != nullptr && sheet->IsSheetCommand(m_nCurrentCommand) ? 0 : 1;
}

void CTAVOView::StartCommand(int commandId, int inputMode, int group, bool repeatable,
                             unsigned prompt)
{
    if (m_nRubberBand != -1) {
        OnDone();
        Invalidate();
    }
    if (m_nCurrentCommand != -1)
        OnDone();
    m_nCurrentCommand = commandId;
    m_nLastCommand = repeatable ? commandId : -1;
    m_nStep = 0;
    ErasePickBox();
    DrawPickBox(nullptr);
    SetInputMode(inputMode);
    if (m_pDocument != nullptr)
        m_pDocument->Job().Drawing().EndCommandCleanUp(GetOpenGL(), &m_nCurrentCommand, &m_nStep);
    CommandHost().EntryBar().ResetEntryBar();
    if (prompt != 0)
        CommandHost().EntryBar().SetPrompt(prompt);
    m_nCommandGroup = group;
}

void CTAVOView::PostCommand(int commandId)
{
    QMetaObject::invokeMethod(this, [this, commandId]() { OnCommand(commandId); },
                              Qt::QueuedConnection);
}

void CTAVOView::OnRButtonUp(unsigned int nFlags, CPoint point)
{
    COpenGLView::OnRButtonUp(nFlags, point);
    if (ShownSheet() != nullptr)
        return;
    if (IsCommandActive())
        OnContextMenu(point);
    else if (m_nLastCommand != -1) {
        const int c = m_nLastCommand;
        if (m_nWorkingMode != cmd::kModeToolpath)
            PostCommand(c);
        else if (c == cmd::kZoom || c == cmd::kPan || c == cmd::kDynamicZoom || c == cmd::kDynamicPan)
            PostCommand(c);
    }
    DrawPickBox(nullptr);
    // The move handler ignores a repeated position; a nudged one makes it
    // draw the pick box and the rubber band again.
    CPoint moved = point;
    moved.x ^= 1;
    QMetaObject::invokeMethod(this, [this, nFlags, moved]() { OnMouseMove(nFlags, moved); },
                              Qt::QueuedConnection);
}
