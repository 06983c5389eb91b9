#pragma once
// The preview of the 'Machining area' page: the picked piece of the part
// contour, the blank and the two lines that close the machining area,
// drawn again whenever the page changes a choice or the zoom.
#include "opengl/COpenGLWnd.h"
#include "machining/framework/kinds/OperationKind.h"

class CContour;
class CToolData;
class QRect;

class COperationPreviewWnd : public COpenGLWnd {
public:
    explicit COperationPreviewWnd(QWidget* parent = nullptr);

    // Turns the page's placeholder control (id 6522) into the preview and
    // keeps the blank and the part section (not owned) and the tool's side.
    int Create(CContour* blank, CContour* part, const CToolData* tool, const QRect& unused,
               QWidget* parent, unsigned int controlId, QWidget* control);
    void Render();
    void OnPaint() override { Render(); }
    void OnMouseMove(unsigned int, CPoint) override {}

    // 1 the blank's extents, 0 the piece and its lines ("&Zoom in").
    int m_nExtentsMode = 1;
    int m_nEndVertical = 0;
    int m_nStartVertical = 0;
    int m_nCommandId = opkind::kContourTurn;
    // The effective choices of the last paint.
    int m_nStartLineVertical = 0;
    int m_nEndLineVertical = 0;

private:
    CContour* m_pBlank = nullptr;
    CContour* m_pPart = nullptr;
    const CToolData* m_pTool = nullptr;
};
