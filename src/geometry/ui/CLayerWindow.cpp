/*
 * Draws one layer of a document with OpenGL; SetLayer just marks the view for refitting and
 * invalidates it, and the next paint does the zooming.
 */
#include "geometry/ui/CLayerWindow.h"

#include "geometry/drawing/CLayerDocument.h"

CLayerWindow::CLayerWindow(QWidget* parent) : COpenGLWnd(parent) {}

void CLayerWindow::SetLayer(int layerId)
{
    m_nRefitNeeded = 1;
    m_nLayerId = layerId;
    Invalidate();
}

void CLayerWindow::OnPaint()
{
    DrawLayer();
}

void CLayerWindow::DrawLayer()
{
    MakeCurrentWindow(0);
    // Returning before the refit flag is cleared keeps the zoom pending until a document is set.
    if (!m_pDocument)
        return;
    if (m_nRefitNeeded) {
        double xmin = 99999.999, ymin = 99999.999, xmax = -99999.999, ymax = -99999.999;
        m_pDocument->GetLayerExtents(m_nLayerId, xmin, ymin, xmax, ymax);
        m_nRefitNeeded = 0;
        GetOpenGL()->SetWindowLimits(xmin, ymin, -100.0, xmax, ymax, 100.0);
    }
    PrepareForDrawing();
    DrawAxis();
    m_pDocument->DrawLayerGL(m_nLayerId, *GetOpenGL());
    PostDrawing();
    PostRenderScene();
}
