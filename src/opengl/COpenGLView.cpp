/*
 * Turns mouse events into world points and feeds them to the renderer's rubber band and to the
 * operation in progress. A press sets the anchor in input mode 0, moves update the current point,
 * and a release completes the operation or, in input mode 1, sets the anchor itself. Each handler
 * converts its pixel first, and the anchor, current and previous points are shared by all handlers
 * and by PostRenderScene.
 */
#include "opengl/COpenGLView.h"

// Starts at a point far off the usual client area, so that the first move is not taken for a
// repeat.
CPoint COpenGLView::s_lastMovePoint{-999, -999};

COpenGLView::COpenGLView(QWidget* parent) : GlWidget(parent) {}

COpenGLView::~COpenGLView() = default;

// Four zeros select the renderer's default window.
void COpenGLView::OnInitialUpdate() { m_OpenGL.SetWorldWindow(0.0, 0.0, 0.0, 0.0); }

void COpenGLView::OnDraw(platform::DeviceContext*) {}

void COpenGLView::OnPaint() { OnDraw(GetDrawingDC()); }

void COpenGLView::PostDrawing()
{
    m_OpenGL.PostDrawing();
    PostRenderScene();
}

// The rubber band is drawn again over each new frame.
void COpenGLView::PostRenderScene()
{
    m_OpenGL.SetColor(0);
    m_OpenGL.DragEntity(m_ptAnchor, m_ptCurrent, m_ptPrevious, 0, 1);
}

void COpenGLView::SetDrawingMode(unsigned int mode)
{
    if (HasContext())
        m_OpenGL.MakeCurrentWindow(0);
    m_OpenGL.SetDrawingProperties(0, 1.0f, 1.0f, 0);
    m_OpenGL.SetDrawingMode(mode);
}

void COpenGLView::OnSize(unsigned int type, int cx, int cy) { m_OpenGL.OnSize(type, cx, cy); }

void COpenGLView::OnLButtonDown(unsigned int, CPoint point)
{
    const rxyzcoord_record w = WorldPoint(point);
    if (m_bActive && m_nInputMode == 0)
        PressAnchor(w, point);
}

void COpenGLView::OnLButtonUp(unsigned int, CPoint point)
{
    const rxyzcoord_record w = WorldPoint(point);
    if (!m_bActive)
        return;
    if (m_bFirstPointSet && m_bButtonDown) {
        if (m_bCompleteOnRelease == 1) {
            m_ptSecond = w;
            m_ptCursor = point;
            ProcessCompletedOperation();
            m_bFirstPointSet = 0;
            m_bButtonDown = 0;
            m_bDragging = 0;
            m_OpenGL.SetDragEntity(0);
        }
        return;
    }
    if (!m_bButtonDown && m_nInputMode == 1) {
        SetAnchor(w, point);
        if (m_nOperation == 400 || m_nOperation == 401)
            m_OpenGL.SetDragEntity(2);
        else if (m_nOperation == 450)
            m_OpenGL.SetDragEntity(1);
    }
}

void COpenGLView::OnMouseMove(unsigned int, CPoint point)
{
    const rxyzcoord_record w = WorldPoint(point);
    if (point == s_lastMovePoint)
        return;
    s_lastMovePoint = point;
    m_ptCurrent = w;
    m_ptCursor = point;
    // Must run before m_ptPrevious is updated, as it needs both the old and the new end of the
    // band.
    m_OpenGL.DragEntity(m_ptAnchor, m_ptCurrent, m_ptPrevious, 1, 1);
    // Kind 2 acts on every move while the button is held, not only on release.
    if (m_nOperationKind == 2 && m_bActive && m_bButtonDown) {
        m_ptSecond = m_ptCurrent;
        ProcessCompletedOperation();
        m_ptPrevious = m_ptSecond;
    }
    m_ptPrevious = m_ptCurrent;
}
