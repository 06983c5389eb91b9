#pragma once
// The picture of the chosen tool on the tool page: its outline, fitted into
// view once after every rebuild, in the plain XY view.
#include "opengl/COpenGLWnd.h"

class CToolData;

class CToolDataWnd : public COpenGLWnd {
public:
    // The picture takes the place of a one-line placeholder: it asks for
    // room of its own, enough to see a grooving tool's width.
    explicit CToolDataWnd(QWidget* parent = nullptr) : COpenGLWnd(parent) { setMinimumSize(240, 160); }

    // The tool shown (not owned; null shows the empty world) and a new fit.
    void SetTool(CToolData* tool);
    CToolData* GetTool() const { return m_pTool; }
    int IsFitPending() const { return m_nFitPending; }
    void OnPaint() override;
    // A picture whose frame changes size fits its tool again.
    void OnSize(unsigned int type, int cx, int cy) override;

private:
    CToolData* m_pTool = nullptr;
    int m_nFitPending = 0;
};
