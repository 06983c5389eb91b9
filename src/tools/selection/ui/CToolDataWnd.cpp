/*
 * Draws the outline of the current tool, or an empty view when there is none. SetTool and OnSize
 * only mark a fit as pending; the next OnPaint measures the outline, sets the limits and clears
 * the mark, and later paints keep that view.
 */
#include "tools/selection/ui/CToolDataWnd.h"

#include "opengl/COpenGL.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ToolSheetRules.h"

void CToolDataWnd::SetTool(CToolData* tool)
{
    // Setting the same tool again also requests a fit, which a changed outline needs.
    m_pTool = tool;
    m_nFitPending = tool != nullptr ? 1 : 0;
    Invalidate();
}

void CToolDataWnd::OnSize(unsigned int type, int cx, int cy)
{
    COpenGLWnd::OnSize(type, cx, cy);
    if (m_pTool != nullptr)
        m_nFitPending = 1;
}

void CToolDataWnd::OnPaint()
{
    COpenGL& gl = *GetOpenGL();
    if (m_pTool == nullptr) {
        PrepareForDrawing();
        double lo = -100.0, hi = 100.0;
        gl.SetWindowLimits(lo, lo, lo, hi, hi, hi);
        PostDrawing();
        return;
    }
    MakeCurrentWindow(0);
    CEntityList& outline = m_pTool->GetOutline();
    if (m_nFitPending != 0) {
        double z = 0.0;
        outline.SetAllZ(&z);
        // The limits start inverted, so any ordinary coordinate, say 20, lies above the maximum
        // and below the minimum.
        double maxX = -99999.999, maxY = -99999.999, minX = 99999.999, minY = 99999.999;
        outline.GetExtentsXY(maxX, maxY, minX, minY);
        m_nFitPending = 0;
        const toolselection::PictureLimits l = toolselection::FitToolPicture(maxX, maxY, minX, minY);
        gl.SetWindowLimits(l.minX, l.minY, l.minZ, l.maxX, l.maxY, l.maxZ);
        PrepareForDrawing();
        outline.DrawAllGL(gl);
        double x0 = l.minX, y0 = l.minY, z0 = 99999.999, x1 = l.maxX, y1 = l.maxY, z1 = -99999.999;
        gl.ZoomAll(x0, y0, z0, x1, y1, z1);
    } else {
        PrepareForDrawing();
        outline.DrawAllGL(gl);
    }
    PostDrawing();
}
