/*
 * Draws the machining area in an OpenGL child window: the chosen contour piece, optionally the
 * blank, and the lines that close the area at its start and end. Create stores the contours and
 * the tool as plain pointers, so they must outlive the window. Each Render hands the current
 * choices to BuildMachiningAreaPreview, draws what comes back and records the start and end
 * directions that were really used.
 */
#include "machining/turning/ui/COperationPreviewWnd.h"

#include <QRect>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavLine.h"
#include "machining/turning/MachiningAreaPreview.h"
#include "opengl/COpenGL.h"

namespace detail_COperationPreviewWnd {
// COLORREF keeps red in the lowest byte, so this value is a strong red and the next one, with blue
// and green full, is cyan.
constexpr platform::COLORREF kStartLineColour = 0x0A0AFF;
constexpr platform::COLORREF kEndLineColour = 0xFFFF00;
}  // namespace detail_COperationPreviewWnd

COperationPreviewWnd::COperationPreviewWnd(QWidget* parent) : COpenGLWnd(parent) {}

int COperationPreviewWnd::Create(CContour* blank, CContour* part, const CToolData* tool,
                                 const QRect&, QWidget* parent, unsigned int controlId,
                                 QWidget* control)
{
    m_pBlank = blank;
    m_pPart = part;
    m_pTool = tool;
    SetBKColor(0);
    return CreateChildWindow(controlId, parent, control);
}

void COperationPreviewWnd::Render()
{
    namespace d = detail_COperationPreviewWnd;
    // The start and end points below are taken from the part, so without one there is nothing to
    // draw.
    if (m_pPart == nullptr)
        return;
    MakeCurrentWindow(0);
    MachiningAreaPreviewInput in;
    in.blank = m_pBlank;
    in.part = m_pPart;
    in.tool = m_pTool;
    in.commandId = m_nCommandId;
    in.startVertical = m_nStartVertical;
    in.endVertical = m_nEndVertical;
    in.extentsMode = m_nExtentsMode;
    m_pPart->GetStartPoint(in.start);
    m_pPart->GetEndPoint(in.end);
    MachiningAreaPreview v = BuildMachiningAreaPreview(in);
    m_nStartLineVertical = v.startVertical;
    m_nEndLineVertical = v.endVertical;
    COpenGL& gl = *GetOpenGL();
    // One extent is enough: a horizontal piece has minY equal to maxY but still sets the window.
    // With both extents empty the previous limits stay.
    if (v.minX < v.maxX || v.minY < v.maxY)
        gl.SetWindowLimits(v.minX, v.minY, -100.0, v.maxX, v.maxY, 100.0);
    PrepareForDrawing();
    if (v.piece)
        v.piece->DrawGL(gl);
    // Zoomed in, the view is the piece and the lines that close it: the
    // blank's edges that fall inside that window would only crowd them.
    if (m_pBlank != nullptr && m_nExtentsMode != 0)
        m_pBlank->DrawGL(gl);
    if (v.hasStartLine) {
        CTavLine line(v.startLine[0], v.startLine[1]);
        line.DrawGLColored(gl, 0, 1, d::kStartLineColour);
    }
    if (v.hasEndLine) {
        CTavLine line(v.endLine[0], v.endLine[1]);
        line.DrawGLColored(gl, 0, 1, d::kEndLineColour);
    }
    PostDrawing();
    PostRenderScene();
}
