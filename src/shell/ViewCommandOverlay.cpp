#include "shell/ViewCommandOverlay.h"

#include <QEvent>
#include <QPainter>

#include <memory>

#include "geometry/entities/CGlEntityView.h"
#include "geometry/entities/CTavEntity.h"
#include "opengl/COpenGL.h"
#include "platform/ui/CommandIds.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandHost.h"

ViewCommandOverlay::ViewCommandOverlay(CTAVOView& view) : QWidget(&view), view_(view), drawn_(&view)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(view.rect());
    view.installEventFilter(this);
    raise();
}

bool ViewCommandOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &view_ && event->type() == QEvent::Resize)
        setGeometry(view_.rect());
    return QWidget::eventFilter(watched, event);
}

void ViewCommandOverlay::paintEvent(QPaintEvent*)
{
    drawn_.Clear();
    view_.DrawCommandOverlay(drawn_);
    if (drawn_.IsEmpty())
        return;
    QPainter painter(this);
    drawn_.Paint(painter, devicePixelRatioF());
}

// ---- the view's part ---------------------------------------------------------------------

void CTAVOView::RefreshCommandOverlay()
{
    if (m_pCommandOverlay != nullptr)
        m_pCommandOverlay->update();
}

const GlOverlayDC* CTAVOView::CommandOverlayDrawn()
{
    if (m_pCommandOverlay == nullptr)
        return nullptr;
    m_pCommandOverlay->repaint();
    return &m_pCommandOverlay->Drawn();
}

// The order is the one the user reads it in: what the command marked and
// shows of its own under what moves with the cursor, the pick box on top.
void CTAVOView::DrawCommandOverlay(platform::DeviceContext& dc)
{
    if (ShownSheet() != nullptr || GetOpenGL() == nullptr)
        return;
    // Objects are placed by this view's transform.
    CGlEntityView entityView(GetOpenGL());
    CActiveEntityViewScope activeView(&entityView);
    if (m_nWorkingMode != cmd::kModeToolpath) {
        DrawMarkedPoints(dc);
        DrawTemporaryObjects(dc);
        DrawCarriedObject(dc);
    }
    DrawRubberBandAt(&dc, m_ptCurrent);
    if (m_nWorkingMode != cmd::kModeToolpath) {
        DrawDistanceLine(dc);
        DrawSnapMarker(dc);
        if (PickBoxShown()) {
            const int mode = dc.SetROP2(platform::R2_NOT);
            DrawCrossCursor(&dc, m_ptPickBox);
            dc.SetROP2(mode);
        }
    }
}

void CTAVOView::DrawMarkedPoints(platform::DeviceContext& dc)
{
    static const int order[4][4] = {{0, -1, -1, -1}, {1, 0, -1, -1}, {1, 0, 2, -1}, {1, 0, 2, 3}};
    if (m_nMarkCount < 1 || m_nMarkCount > 4)
        return;
    for (int i : order[m_nMarkCount - 1])
        if (i >= 0)
            GetOpenGL()->MarkPointOn(dc, m_ptMark[i], m_nMarkShape, 20, 0xFFFFFF);
}

// Objects of the running command over the drawing (candidates offered for a
// choice, the side circles of Contour radius, Quick shaft's arrows): never
// part of the drawing, and emptied when the command ends.
void CTAVOView::DrawTemporaryObjects(platform::DeviceContext& dc)
{
    const bool ownColour = commands::HasInput(m_nCurrentCommand, kInputTempOwnColour);
    for (auto& candidate : CommandHost().m_tempEntities.Entities())
        candidate->DrawWithPen(&dc, platform::PS_SOLID, candidate->GetLineWidth(),
                               ownColour ? candidate->GetColor()
                                         : static_cast<platform::COLORREF>(GetSelectedObjectColor()));
}

// The object a command places with the next point: a text with its letters
// in the box that holds them (white, as every outline that follows the
// cursor), where the cursor carried it; a TrueType text, built at the
// origin, at the cursor; anything else in white.
void CTAVOView::DrawCarriedObject(platform::DeviceContext& dc)
{
    if (m_pTempEntity == nullptr || !commands::HasInput(m_nCurrentCommand, kInputTempAtCursor))
        return;
    if (m_pTempEntity->GetType() == ENTITY_TEXT_TTF) {
        std::unique_ptr<CTavEntity> atCursor = m_pTempEntity->Clone();
        atCursor->Move(m_ptCurrent.x, m_ptCurrent.y);
        atCursor->DrawWithPen(&dc, platform::PS_SOLID, 1, 0xFFFFFF);
    } else if (m_pTempEntity->GetType() == ENTITY_TEXT) {
        const platform::COLORREF own = m_pTempEntity->GetColor();
        m_pTempEntity->SetColor(0xFFFFFF);
        m_pTempEntity->DrawDC(&dc);
        m_pTempEntity->SetColor(own);
    } else {
        m_pTempEntity->DrawWithPen(&dc, platform::PS_SOLID, 1, 0xFFFFFF);
    }
}

void CTAVOView::DrawDistanceLine(platform::DeviceContext& dc)
{
    if (!m_bDistanceShown)
        return;
    CPoint a, b;
    UCtoLP(m_ptDistance[0], &a);
    UCtoLP(m_ptDistance[1], &b);
    const platform::Pen old =
        dc.SelectPen(platform::Pen{platform::PS_DOT, 1, static_cast<platform::COLORREF>(GetSelectedObjectColor())});
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SelectPen(old);
}

void CTAVOView::DrawSnapMarker(platform::DeviceContext& dc)
{
    if (!IsCommandActive() || m_ptSnapMarker.x == -999.0)
        return;
    CPoint at;
    UCtoLP(m_ptSnapMarker, &at);
    const int shape = CSnapMarker::ShapeOfMode(m_SnapMarker.mode);
    m_SnapMarker.Paint(&dc, at.x, at.y, shape != CSnapMarker::kNone ? shape : m_nSnapMarkerKind);
}
