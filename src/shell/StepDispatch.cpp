// The step dispatcher: every point given to an interactive command (a click,
// a typed coordinate, a pick in 'Select object') counts a step, is snapped
// where the command and step allow it and goes to the command's step handler.
#include <algorithm>
#include <cmath>
#include <map>

#include <QMetaObject>

#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandIds.h"

namespace detail_stepdispatch {

// The 130 command ids served by the dispatcher.
const int kDispatched[] = {
    20003, 20017, 20022, 59410, 20299,
    20041, 20045, 20088, 20111, 20155, 20156, 20157, 20158, 20159, 20160, 20168, 20042,
    20046, 20047, 20048, 20049, 20144, 20145, 20146, 20147, 20148, 20149, 20150, 20151, 20152, 20166,
    20050, 20051, 20052, 20053, 20153, 20154, 20169, 20190,
    20037, 20038, 20039, 20043, 20044, 20142, 20143,
    20028, 20029, 20030, 20031, 20032, 20033, 20034, 20035,
    20024, 20109, 20300, 20393, 20438,
    20069, 20070, 20116, 20263, 20264, 20265, 20266, 20267, 20351, 20439,
    20054, 20091,
    20071, 20072, 20073, 20074, 20075, 20076, 20077, 20078, 20089, 20090, 20124, 20125, 20269, 20270,
    20338, 20339, 20340, 20352,
    20082, 20083, 20084, 20085, 20086, 20087, 20065, 20068, 20106, 20436,
    20171, 20172, 20208, 20209, 20207, 20173, 20174, 20175, 20176, 20177, 20233, 20178,
    20359,
    20185, 20186, 20187, 20188, 20189, 20211, 20212, 20213,
    20196, 20197,
    20055, 20056, 20057, 20058,
    20356, 20357,
    20272, 20273,
};

// Commands whose clicks are never snapped.
const int kNeverSnapped[] = {20024, 20026, 20045, 20053, 20069, 20070, 20071, 20072, 20073, 20074,
                             20089, 20090, 20109, 20147, 20149, 20156, 20157, 20269, 20270, 20300,
                             20339, 20340, 20352};

bool IsIn(int id, const int* first, const int* last) { return std::find(first, last, id) != last; }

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
    using namespace detail_stepdispatch;
    return IsIn(commandId, std::begin(kDispatched), std::end(kDispatched));
}

void CTAVOView::RegisterStepHandler(int commandId, StepHandler handler)
{
    detail_stepdispatch::Handlers()[commandId] = handler;
}

CTAVOView::StepHandler CTAVOView::FindStepHandler(int commandId)
{
    auto& handlers = detail_stepdispatch::Handlers();
    const auto it = handlers.find(commandId);
    return it == handlers.end() ? nullptr : it->second;
}

void CTAVOView::SetPendingSnapHook(PendingSnapHook hook) { detail_stepdispatch::g_pendingSnap = hook; }

void CTAVOView::SetSnapSearchHook(SnapSearchHook hook) { detail_stepdispatch::g_snapSearch = hook; }

// 1 when a mouse point of the command at this step is snapped.
int CTAVOView::SnapsAtStep(int commandId, int step) const
{
    using namespace detail_stepdispatch;
    if (IsIn(commandId, std::begin(kNeverSnapped), std::end(kNeverSnapped)))
        return 0;
    switch (commandId) {
    case 20075: case 20076: case 20077: case 20078: case 20125:
        return step >= 2;
    case 20088: case 20111: case 20124: case 20166: case 20168: case 20169:
        return step != 1;
    case 20148: case 20153:
        return step != 1 && step != 4;
    case 20155:
        return step == 1;
    default:
        return m_nWorkingMode == cmd::kModeGeometry;
    }
}

int CTAVOView::SnapPointAt(const rxyzcoord_record& at, rxyzcoord_record& found, int& kind)
{
    if (detail_stepdispatch::g_snapSearch == nullptr)
        return 0;
    return detail_stepdispatch::g_snapSearch(*this, at, found, kind);
}

// Without the popup menu's snap modes there is nothing pending to apply.
int CTAVOView::ApplyPendingSnap(rxyzcoord_record& point)
{
    if (detail_stepdispatch::g_pendingSnap == nullptr)
        return 1;
    return detail_stepdispatch::g_pendingSnap(*this, point);
}

int CTAVOView::SnapPickedPoint(rxyzcoord_record& point)
{
    if (!m_bSnap)
        return 0;
    rxyzcoord_record found = point;
    int kind = 0;
    if (!SnapPointAt(point, found, kind))
        return 0;
    point.x = found.x;
    point.y = found.y;
    return 1;
}

void CTAVOView::ApplyOrtho(rxyzcoord_record& point)
{
    if (!m_bOrtho || m_nStep < 2)
        return;
    if (m_nCurrentCommand != cmd::kLinePointPoint && m_nCurrentCommand != cmd::kMultiline)
        return;
    OrthoAlign(m_ptAnchor, point);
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
    DrawPickBox(pDC);
    ++m_nStep;
    if (kind == 1)
        point.z = GetOpenGL()->GetCurrentZ();
    if (kind == 2 && SnapsAtStep(m_nCurrentCommand, m_nStep)) {
        if (SnapPickedPoint(point) == 0)
            ApplyOrtho(point);
        m_bPointSnapped = 1;
    }
    if ((m_nCurrentCommand == cmd::kMove || m_nCurrentCommand == cmd::kCopy) &&
        (m_bPointSnapped == 1 || m_bSnap == 1))
        kind = 1;
    if (StepHandler handler = FindStepHandler(m_nCurrentCommand))
        handler(*this, point, pDC, kind);
    const int result = RestorePickBox(pDC);
    m_bPointSnapped = 0;
    return result;
}

void CTAVOView::OnDone()
{
    EndCurrentInput();
    m_pDoneObject.reset();
    m_nCurrentCommand = -1;
    m_nRubberBand = -1;
    m_nPointCount = 0;
    m_nStep = 0;
    m_bCommandSuspended = 0;
    m_bPanning = 0;
    m_bZooming = 0;
    m_bRotating = 0;
    m_bEditingOperation = 0;
    SetInputMode(-1);
}

int CTAVOView::IsCommandActive() const
{
    return m_nCurrentCommand != -1 && m_nCurrentCommand != cmd::kToolLayoutSheet ? 1 : 0;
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
    if (CTAVOFrameServices* frame = GetFrameServices(); frame && prompt != 0)
        frame->SetPrompt(prompt);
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
    if (m_nCommandGroup == cmd::kToolLayoutSheet)
        return;
    if (m_nLastCommand != -1 && !IsCommandActive()) {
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
