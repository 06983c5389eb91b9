#include "shell/ViewCommandHost.h"

#include <cmath>

#include "commands/CompletionTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"

int& ViewCommandHost::Step() { return view_.m_nStep; }

int ViewCommandHost::CurrentCommand() const { return view_.m_nCurrentCommand; }

CEntityList* ViewCommandHost::Drawing()
{
    CTAVODoc* doc = view_.GetDocument();
    return doc ? &doc->m_EntityList : nullptr;
}

void ViewCommandHost::Done() { view_.OnDone(); }

void ViewCommandHost::Invalidate() { view_.Invalidate(); }

void ViewCommandHost::SetRubberBand(int kind, const rxyzcoord_record& anchor)
{
    view_.m_nRubberBand = kind;
    view_.m_ptAnchor = anchor;
    view_.m_TempLine.SetStartPoint(anchor.x, anchor.y, anchor.z);
    view_.m_TempLine.SetEndPoint(anchor.x, anchor.y, anchor.z);
}

CCommandHost::SnapSettings ViewCommandHost::Snaps() const
{
    SnapSettings s;
    s.snap = view_.m_bSnap;
    s.grid = view_.m_bGrid;
    s.gridSpacing = view_.m_dGridSize;
    s.end = view_.m_bSnapToEnd;
    s.mid = view_.m_bSnapToMid;
    s.centre = view_.m_bSnapToCenter;
    s.intersection = view_.m_bSnapToIntersection;
    s.gridPoint = view_.m_bSnapToGrid;
    s.aperture = view_.m_dPickDistance;
    return s;
}

// Four times the pick box's pixels in world units, as the view shows them now.
double ViewCommandHost::Aperture() const
{
    rxyzcoord_record a{}, b{};
    const int raw = 0;
    view_.LPtoUC(CPoint{0, 0}, &a, raw);
    view_.LPtoUC(CPoint{static_cast<int>(4.0 * view_.m_dAperture), 0}, &b, raw);
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    return d > 0.0 && std::isfinite(d) ? d : view_.m_dPickDistance;
}

platform::COLORREF ViewCommandHost::SelectedObjectColor() const
{
    return static_cast<platform::COLORREF>(CTAVOView::GetSelectedObjectColor());
}

// A command's first mark replaces what an earlier command left marked; its
// later marks are added (up to four).
void ViewCommandHost::MarkPoint(const rxyzcoord_record& p)
{
    if (markCommand_ != view_.m_nCurrentCommand || view_.m_nStep <= 1 || view_.m_nStep < markStep_)
        view_.m_nMarkCount = 0;
    markCommand_ = view_.m_nCurrentCommand;
    markStep_ = view_.m_nStep;
    if (view_.m_nMarkCount < 4)
        view_.m_ptMark[view_.m_nMarkCount++] = p;
    view_.m_nMarkShape = 0;
}

void ViewCommandHost::ClearMarkedPoints()
{
    view_.m_nMarkCount = 0;
    markCommand_ = -1;
}

void ViewCommandHost::ShowPrompt(unsigned promptId)
{
    bar_.SetPrompt(promptId);
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetPrompt(promptId);
}

int ViewCommandHost::TypeChar(unsigned ch)
{
    constexpr unsigned kEnter = 13;
    CCoordinateEdit::Target target;
    target.dispatch = [this](const rxyzcoord_record& p) {
        view_.DispatchPickedPoint(p, view_.GetDrawingDC(), 1);
    };
    target.command = view_.m_nCurrentCommand;
    target.step = view_.m_nStep;
    target.z = view_.GetOpenGL()->GetCurrentZ();
    target.endSelection = [this]() {
        return completions::EndSelection(*this, view_.GetDrawingDC(), view_.IsInStep());
    };
    target.done = [this]() {
        view_.OnDone();
        view_.Invalidate();
    };
    return ch == kEnter ? edit_.OnEnterKey(target) : edit_.OnChar(ch, target);
}
