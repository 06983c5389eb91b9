// Mouse and keyboard input of the main view: cursor tracking with the pick
// box, constraints and feedback while moving, transparent drags, the click
// that becomes a step input, single-step simulation keys and the focus rules.
#include <algorithm>
#include <cctype>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QRect>

#include "geometry/entities/CTavEntity.h"
#include "platform/base/AutoResetEvent.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/ViewCommandContext.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "platform/ui/ViewSheet.h"
#include "simulation/control/SimulationController.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"

namespace detail_viewinput {

bool IsPreview(int id) { return commands::HasInput(id, kInputPreview); }

bool IsTransform(int id) { return commands::HasInput(id, kInputCopiesShown); }

constexpr unsigned kEsc = 27;

}  // namespace detail_viewinput

// ---- the pick box ------------------------------------------------------------

void CTAVOView::DrawCrossCursor(platform::DeviceContext* pDC, const CPoint& at)
{
    if (pDC == nullptr)
        return;
    const int s = static_cast<int>(m_dAperture);
    const int arm = static_cast<int>(3.5 * s) + 3;
    const platform::Pen old = pDC->SelectPen(platform::Pen{platform::PS_SOLID, 1, 0xFFFFFF});
    pDC->MoveTo(at.x - arm, at.y);
    pDC->LineTo(at.x + arm, at.y);
    pDC->MoveTo(at.x, at.y - arm);
    pDC->LineTo(at.x, at.y + arm);
    if (m_nInputMode >= 1 && m_nInputMode <= 3)
        pDC->Rectangle(at.x - s, at.y - s, at.x + s, at.y + s);
    pDC->SelectPen(old);
}

// The pick box is state, drawn by the command overlay: taking it off and
// showing it again changes the flag the overlay reads.
void CTAVOView::ErasePickBox()
{
    m_bPickBoxHidden = 1;
    RefreshCommandOverlay();
}

int CTAVOView::DrawPickBox(platform::DeviceContext*)
{
    if (m_bPickBoxHidden)
        return 0;
    ErasePickBox();
    return 1;
}

int CTAVOView::RestorePickBox(platform::DeviceContext*)
{
    if (m_nWorkingMode == cmd::kModeToolpath || !m_bPickBoxHidden)
        return 0;
    m_bPickBoxHidden = 0;
    RefreshCommandOverlay();
    return 1;
}

bool CTAVOView::PickBoxShown()
{
    if (!m_bCursorInView || m_ptPickBox == CPoint{-999, -999} || m_nCurrentCommand == cmd::kDynamicZoom ||
        m_nCurrentCommand == cmd::kDynamicPan)
        return false;
    return !m_bPickBoxHidden || ShowsPickBox();
}

// How a mouse move shows the command in progress, when it draws its own
// object as it goes.
bool CTAVOView::CursorShownByCommand(CursorShow& show)
{
    const commandregistry::CursorRule rule = commands::Rules(m_nCurrentCommand).cursor;
    if (rule == nullptr)
        return false;
    show = rule(Context());
    return true;
}

// Whether the repaint's overlay draws the pick box for the command in progress.
bool CTAVOView::ShowsPickBox()
{
    using namespace detail_viewinput;
    const int c = m_nCurrentCommand;
    if (CursorShow show; CursorShownByCommand(show))
        return show.sceneRedrawn;
    if (IsTransform(c))
        return m_nStep == 3;
    return IsPreview(c);
}

// Whether a mouse move draws the pick box for the command in progress.
bool CTAVOView::MoveDrawsPickBox()
{
    using namespace detail_viewinput;
    const int c = m_nCurrentCommand;
    if (IsPreview(c))
        return false;
    if (IsTransform(c) && m_nStep == 3)
        return false;
    if (CursorShow show; CursorShownByCommand(show))
        return show.pickBoxDrawn;
    return true;
}

// ---- the rubber band ------------------------------------------------------------

void CTAVOView::DrawRubberBandAt(platform::DeviceContext* pDC, const rxyzcoord_record& to)
{
    if (pDC == nullptr || m_nRubberBand == -1)
        return;
    CPoint a, b;
    UCtoLP(m_ptAnchor, &a);
    UCtoLP(to, &b);
    // A command may draw its line dotted in the selected-object colour; a
    // window's box is dotted when dragged to the left.
    const platform::Pen old = pDC->SelectPen(
        commands::Rules(m_nCurrentCommand).dottedRubberBand
            ? platform::Pen{platform::PS_DOT, 1, static_cast<platform::COLORREF>(GetSelectedObjectColor())}
            : platform::Pen{platform::PS_SOLID, 1, 0xFFFFFF});
    if (m_nRubberBand == 4) {
        m_TempLine.SetStartPoint(m_ptAnchor.x, m_ptAnchor.y, m_ptAnchor.z);
        m_TempLine.SetEndPoint(to.x, to.y, to.z);
        DrawRubberBox(pDC);
    } else if (auto drawer = commands::Registry().FindRubberBand(m_nRubberBand)) {
        drawer(Context(), pDC, to);
    } else {
        pDC->MoveTo(a);
        pDC->LineTo(b);
    }
    pDC->SelectPen(old);
}

// ---- mouse ------------------------------------------------------------------------

void CTAVOView::enterEvent(QEnterEvent* event)
{
    // The panes show coordinates from the first move over the drawing: a
    // window that opens under a resting mouse has no cursor point yet, and
    // they would show one far off the drawing.
    COpenGLView::enterEvent(event);
}

// The cursor left the drawing: its cross does not stay behind, and the
// coordinate panes go blank.
void CTAVOView::leaveEvent(QEvent* event)
{
    m_bCursorInView = false;
    ErasePickBox();
    COpenGLView::leaveEvent(event);
}

void CTAVOView::OnMouseMove(unsigned int nFlags, CPoint point)
{
    // A drag carries moves beyond the edge: those are not over the drawing.
    m_bCursorInView = point.x >= 0 && point.y >= 0 && point.x < width() && point.y < height();
    m_ptCurrent = WorldPoint(point);
    if (m_nFocusState == 3 || point == m_ptMoveSeen)
        return;
    m_ptMoveSeen = point;
    m_bToolTipActive = 0;
    if (m_nFocusState == 2) {
        m_nFocusState = 1;
        setFocus(Qt::MouseFocusReason);
        return;
    }
    if (point == m_ptMoveDone)
        return;
    COpenGLView::OnMouseMove(nFlags, point);
    m_ptCurrent = WorldPoint(point);
    m_ptMoveDone = point;
    // Transforms: the preview of the working copies is drawn with the scene.
    if (m_nStep == 3 && detail_viewinput::IsTransform(m_nCurrentCommand))
        Invalidate();
    if (m_nWorkingMode == cmd::kModeToolpath) {
        m_ptPickBox = point;
        RefreshCommandOverlay();
        if (ShowsSimulationRun())
            return;
    }
    if (m_bPanning || m_bZooming) {
        DragView(point);
        return;
    }
    if (m_bRotating || m_nWorkingMode == cmd::kModeToolpath)
        return;
    HideSystemCursor();
    const bool drawn = MoveDrawsPickBox();
    if (drawn)
        m_bPickBoxHidden = 0;
    m_ptPickBox = point;
    if (IsCommandActive()) {
        RunSnapMarker(drawn);
        ApplyMoveConstraints();
        MoveTextWithCursor();
        MouseMoveFeedback();
    }
    RefreshCommandOverlay();
}

// A text being placed or modified follows the mouse: moved by each cursor
// offset, so that its insertion point stays at the cursor (the command
// overlay draws it where it is).
void CTAVOView::MoveTextWithCursor()
{
    const int c = m_nCurrentCommand;
    if (!commands::HasInput(c, kInputTempAtCursor) || m_pTempEntity == nullptr ||
        m_pTempEntity->GetType() != ENTITY_TEXT)
        return;
    m_TempLine.SetEndPoint(m_ptCurrent.x, m_ptCurrent.y, m_ptCurrent.z);
    rxyzcoord_record start{};
    m_TempLine.GetStartPoint(start);
    m_pTempEntity->Move(m_ptCurrent.x - start.x, m_ptCurrent.y - start.y);
    m_TempLine.SetStartPoint(m_ptCurrent.x, m_ptCurrent.y, m_ptCurrent.z);
}

void CTAVOView::HideSystemCursor()
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame && frame->IsCursorShown() == 1 && frame->IsFrameEnabled()) {
        setCursor(Qt::BlankCursor);
        frame->SetCursorShown(0);
    }
}

void CTAVOView::RunSnapMarker(bool pickBoxDrawn)
{
    using namespace detail_viewinput;
    if (!pickBoxDrawn || (!m_bSnap && m_SnapMarker.mode == -1))
        return;
    const int c = m_nCurrentCommand;
    if (commands::HasInput(c, kInputNoSnapMarker) || !InStepSet(commands::Rules(c).snapMarker, m_nStep))
        return;
    TrackSnapMarker();
}

void CTAVOView::ApplyMoveConstraints()
{
    const int c = m_nCurrentCommand;
    if (m_bOrtho == 1 && m_nStep != 0 && commands::HasInput(c, kInputLinePoint))
        OrthoAlign(m_ptAnchor, m_ptCurrent);
    if (const commandregistry::MoveRule rule = commands::Rules(c).move) {
        CursorMove move{m_nStep, m_ptAnchor, m_ptCurrent};
        rule(Context(), move);
        m_ptCurrent = move.point;
    }
}

// What a move shows of a command that draws with the scene: the scene again.
// Everything else the command shows follows the cursor in the command overlay.
void CTAVOView::MouseMoveFeedback()
{
    using namespace detail_viewinput;
    const int c = m_nCurrentCommand;
    CursorShow show;
    if (IsTransform(c))
        return;
    if (CursorShownByCommand(show) ? show.sceneRedrawn : IsPreview(c))
        Invalidate();
}

void CTAVOView::OnLButtonDown(unsigned int nFlags, CPoint point)
{
    COpenGLView::OnLButtonDown(nFlags, point);
    if (m_nCurrentCommand == cmd::kDynamicPan) {
        m_bPanning = 1;
        m_ptDragStart = point;
        m_ptDragFrom = point;
        m_ptAnchor = WorldPoint(point);
    } else if (m_nCurrentCommand == cmd::kDynamicZoom) {
        m_bZooming = 1;
        m_ptDragStart = point;
        m_ptDragFrom = point;
    }
}

void CTAVOView::OnLButtonUp(unsigned int nFlags, CPoint point)
{
    COpenGLView::OnLButtonUp(nFlags, point);
    if (ShowsSimulationRun()) {
        // The run's controller keeps a click given before its worker waits.
        if (m_pSimulation)
            m_pSimulation->Continue();
        else if (platform::AutoResetEvent* step = g_hStepEvent.load())
            step->Set();
        return;
    }
    if (!IsCommandActive())
        return;
    CTAVOFrameServices* frame = GetFrameServices();
    if (m_bPanning || m_bZooming) {
        const bool panning = m_bPanning != 0;
        m_bPanning = 0;
        m_bZooming = 0;
        m_bViewChanged = 1;
        if (frame)
            frame->SetTransparentCommand(panning ? cmd::kDynamicPan : cmd::kDynamicZoom, 1,
                                         panning ? 50106 : 50105);
        Invalidate();
        return;
    }
    if (m_bRotating) {
        m_bRotating = 0;
        return;
    }
    if (m_nWorkingMode == cmd::kModeToolpath && m_nStep >= 0 && m_nStep <= 1)
        m_ptSimClick[m_nStep] = point;
    rxyzcoord_record world = WorldPoint(point);
    if (m_nWorkingMode != cmd::kModeToolpath && m_bPointSnapped == 1 &&
        !ApplyPendingSnap(world)) {
        m_ptSnapMarker.x = -999.0;
        m_bPointSnapped = 0;
        return;
    }
    DispatchPickedPoint(world, DrawingDC(), 2);
}

// ---- keys ------------------------------------------------------------------------------

int CTAVOView::HandleSimulationChar(unsigned int nChar)
{
    if (!ShowsSimulationRun())
        return 0;
    // The run's controller: the space bar steps, Esc stops.
    if (m_pSimulation) {
        if (nChar == ' ')
            m_pSimulation->Continue();
        else if (nChar == detail_viewinput::kEsc) {
            m_pSimulation->Escape();
            m_nCurrentCommand = -1;
        }
        return 1;
    }
    platform::AutoResetEvent* step = g_hStepEvent.load();
    if (nChar == ' ' && step) {
        step->Set();
    } else if (nChar == detail_viewinput::kEsc) {
        // The position first: the worker sees the stop when the event wakes it.
        g_nSimulationPosition = -99;
        if (step)
            step->Set();
        m_nCurrentCommand = -1;
    }
    return 1;
}

// The keys of the command in progress; 1 when the key was used up.
int CTAVOView::HandleCommandChar(unsigned int nChar)
{
    using namespace detail_viewinput;
    const int c = m_nCurrentCommand;
    if (nChar == kEsc) {
        DrawPickBox(nullptr);
        OnDone();
        // What the command showed of its own (Quick shaft's arrows, a
        // rubber band) goes with it: nothing else may come to redraw.
        Invalidate();
        return 1;
    }
    if (const commandregistry::KeyRule rule = commands::Rules(c).key; rule && rule(Context(), m_nStep, nChar))
        return 1;
    if ((nChar == 'w' || nChar == 'W') &&
        (commands::HasInput(c, kInputWindowSelect) || m_nCommandGroup == 0)) {
        CommandHost().EntryBar().SetPrompt(50014);
        SetInputMode(3);
        return 1;
    }
    if (m_nStep != 0 || nChar > 0x7F)
        return 0;
    // A key that starts another command while one of its group waits.
    const char key = static_cast<char>(std::toupper(static_cast<int>(nChar)));
    for (const CommandRegistration& row : commands::Registry().Rows()) {
        if (row.rules.startKey != 0 && row.rules.startKey == key && row.rules.startKeyGroup == m_nCommandGroup) {
            OnCommand(row.id);
            return 1;
        }
    }
    return 0;
}

void CTAVOView::OnChar(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags)
{
    if (HandleSimulationChar(nChar))
        return;
    // Esc leaves the tool layout sheet as its Close button does.
    if (CViewSheet* sheet = nChar == detail_viewinput::kEsc ? ShownSheet() : nullptr) {
        sheet->Close(Context());
        return;
    }
    if (nChar == 'f' || nChar == 'F') {
        OnZoomAll();
        return;
    }
    if (IsCommandActive() && !HandleCommandChar(nChar)) {
        CommandHost().TypeChar(nChar);
        COpenGLView::OnChar(nChar, nRepCnt, nFlags);
    }
    RefreshCommandOverlay();
}

void CTAVOView::OnKeyDown(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags)
{
    COpenGLView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTAVOView::OnKeyUp(unsigned int, unsigned int, unsigned int) {}

void CTAVOView::OnZoomAll() { OnCommand(cmd::kZoomAll); }

// ---- focus ----------------------------------------------------------------------------

void CTAVOView::OnSetFocus(QWidget*)
{
    update();
    m_nFocusState = 1;
}

void CTAVOView::OnKillFocus(QWidget* pNewWnd)
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame && pNewWnd && frame->IsEntryField(pNewWnd)) {
        m_nFocusState = 2;
        return;
    }
    ErasePickBox();
    update();
    m_bPickBoxHidden = 1;
    m_nFocusState = pNewWnd ? 2 : 3;
    if (!pNewWnd && frame && frame->IsCursorShown() == 0) {
        setCursor(Qt::CrossCursor);
        frame->SetCursorShown(1);
    }
}

void CTAVOView::focusInEvent(QFocusEvent* event)
{
    COpenGLView::focusInEvent(event);
    OnSetFocus(nullptr);
}

void CTAVOView::focusOutEvent(QFocusEvent* event)
{
    COpenGLView::focusOutEvent(event);
    // Another application became active: no window of ours has the focus.
    QWidget* next = event->reason() == Qt::ActiveWindowFocusReason ? nullptr
                                                                   : QApplication::focusWidget();
    OnKillFocus(next == this ? nullptr : next);
}
