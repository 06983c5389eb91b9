#pragma once
// The picture of one tool's outline in the "Tool shape" dialog: fitted to
// the window on its first paint with a tool and again whenever its frame
// changes size, drawn in the plain XY view. The tool is the
// host's; the window never owns or deletes it.
#include "opengl/COpenGLWnd.h"

class CToolData;

class CToolPictureWnd : public COpenGLWnd {
    // Its own meta-object, so qobject_cast and findChildren tell it from
    // the other widgets of its base class.
    Q_OBJECT

public:
    explicit CToolPictureWnd(QWidget* parent = nullptr) : COpenGLWnd(parent) {}

    void SetTool(CToolData* tool) { m_pTool = tool; }
    CToolData* GetTool() const { return m_pTool; }
    int IsFitPending() const { return m_nFitPending; }
    // Fits once and draws; nothing at all without a tool.
    void DrawTool();
    void OnPaint() override { DrawTool(); }
    // A frame of a new size fits the tool again on the next paint.
    void OnSize(unsigned int type, int cx, int cy) override;
    // A mouse move over the picture changes nothing.
    void OnMouseMove(unsigned int, CPoint) override {}

private:
    CToolData* m_pTool = nullptr;
    int m_nFitPending = 1;
};
