/*
 * Draws one tool's outline, refitting the view only while a fit is pending. A resize merely raises
 * the flag; the next paint flattens the outline's Z, measures its extents and sets the window
 * limits before drawing.
 */
#include "tools/selection/ui/CToolPictureWnd.h"

#include "opengl/COpenGL.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ToolSheetRules.h"

void CToolPictureWnd::OnSize(unsigned int type, int cx, int cy)
{
    COpenGLWnd::OnSize(type, cx, cy);
    if (m_pTool != nullptr)
        m_nFitPending = 1;
}

void CToolPictureWnd::DrawTool()
{
    if (m_pTool == nullptr)
        return;
    MakeCurrentWindow(0);
    COpenGL& gl = *GetOpenGL();
    CEntityList& outline = m_pTool->GetOutline();
    if (m_nFitPending != 0) {
        double z = 0.0;
        outline.SetAllZ(&z);
        double maxX = -99999.999, maxY = -99999.999, minX = 99999.999, minY = 99999.999;
        outline.GetExtentsXY(maxX, maxY, minX, minY);
        // Cleared before the limits are checked, so an empty outline is not measured again on each
        // paint, only after the next resize.
        m_nFitPending = 0;
        const toolselection::PictureLimits l = toolselection::FitToolPicture(maxX, maxY, minX, minY);
        // An empty outline leaves the limits crossed: keep the renderer's own.
        if (l.minX < l.maxX && l.minY < l.maxY)
            gl.SetWindowLimits(l.minX, l.minY, l.minZ, l.maxX, l.maxY, l.maxZ);
    }
    PrepareForDrawing();
    outline.DrawAllGL(gl);
    PostDrawing();
    PostRenderScene();
}
