/*
 * Puts the window in a placeholder's spot and turns left-button and move events into the anchor,
 * second and previous points that the base class's ProcessCompletedOperation reads. Input mode 0
 * anchors on press and completes on release; mode 1 does both on releases. EndCurrentInput clears
 * the flags these handlers share, so after a resize a feature must be enabled again.
 */
#include "opengl/COpenGLWnd.h"

#include <QLayout>

CPoint COpenGLWnd::s_lastMovePoint{-999, -999};

COpenGLWnd::COpenGLWnd(QWidget* parent) : GlWidget(parent) {}

COpenGLWnd::~COpenGLWnd() = default;

int COpenGLWnd::CreateChildWindow(unsigned int id, QWidget* parent, QWidget* control)
{
    QWidget* host = control && control->parentWidget() ? control->parentWidget() : parent;
    if (!host)
        return 0;
    m_nControlId = id;
    setObjectName(QStringLiteral("OpenGLWnd%1").arg(id));
    QLayout* layout = control ? host->layout() : nullptr;
    if (layout && layout->indexOf(control) >= 0) {
        // The window takes the place the dialog kept for it, and the size
        // kept with it (a layout gives a window without a size hint none),
        // unless it asks for more itself.
        setMinimumSize(minimumSize().expandedTo(control->minimumSize()));
        delete layout->replaceWidget(control, this);  // the old layout item is ours to free
    } else {
        // setParent hides the widget, so show has to come later; the geometry is relative to the
        // host and is therefore copied after this call.
        setParent(host);
        if (control)
            setGeometry(control->geometry());
    }
    if (control)
        control->hide();
    m_OpenGL.SetWorldWindow(0.0, 0.0, 0.0, 0.0);
    show();
    return 1;
}

int COpenGLWnd::OnCreate()
{
    GlWidget::OnCreate();
    if (m_OpenGL.GetXScale() == 0.0)
        m_OpenGL.SetWorldWindow(0.0, 0.0, 0.0, 0.0);
    return 0;
}

void COpenGLWnd::PostDrawing()
{
    m_OpenGL.PostDrawing();
    m_OpenGL.PostRenderScene();
    DragEntity();
}

void COpenGLWnd::OnSize(unsigned int type, int cx, int cy)
{
    m_OpenGL.OnSize(type, cx, cy);
    EndCurrentInput();
}

void COpenGLWnd::OnLButtonDown(unsigned int, CPoint point)
{
    const rxyzcoord_record w = WorldPoint(point);
    if (m_bActive && m_nInputMode == 0)
        PressAnchor(w, point);
}

void COpenGLWnd::OnLButtonUp(unsigned int, CPoint point)
{
    const rxyzcoord_record w = WorldPoint(point);
    if (m_bActive && m_bFirstPointSet && m_bButtonDown && m_bCompleteOnRelease == 1) {
        m_ptSecond = w;
        m_ptCursor = point;
        ProcessCompletedOperation();
        m_bFirstPointSet = 0;
        m_bButtonDown = 0;
        m_bDragging = 0;
    }
    // In mode 1 the first release finds no anchor and only sets one here. The second completes the
    // operation, clears the button flag and so passes this test too, anchoring the next operation
    // at the same point.
    if (m_bActive && !m_bButtonDown && m_nInputMode == 1)
        SetAnchor(w, point);
}

void COpenGLWnd::OnMouseMove(unsigned int, CPoint point)
{
    const rxyzcoord_record w = WorldPoint(point);
    if (point == s_lastMovePoint)
        return;
    s_lastMovePoint = point;
    m_OpenGL.MakeCurrentWindow(0);
    m_ptCurrent = w;
    m_ptCursor = point;
    m_ptPickBox = point;
    const int f = m_nFeatureCode;
    if (m_bFirstPointSet && (f == 400 || f == 401 || f == 408 || f == 409 || f == 450))
        Invalidate(true);
    if (m_nOperationKind == 2 && m_bActive && m_bButtonDown) {
        m_ptSecond = m_ptCurrent;
        ProcessCompletedOperation();
        // Updated after the operation: set any earlier, it would equal the second point and
        // feature 405 would get two equal points.
        m_ptPrevious = m_ptSecond;
    }
}
