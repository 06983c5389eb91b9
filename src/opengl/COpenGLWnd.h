#pragma once
// An OpenGL child window that takes the place of a placeholder control in a
// dialog (layer colour swatch, tool pictures, previews). It owns one
// renderer and runs the library's mouse features like the view; in
// click-click mode each completing click also starts the next feature.
// Hosts draw in OnPaint between PrepareForDrawing and PostDrawing.
#include "opengl/GlWidget.h"

class COpenGLWnd : public GlWidget {
public:
    explicit COpenGLWnd(QWidget* parent = nullptr);
    ~COpenGLWnd() override;

    // Puts this window where the placeholder control is (in its layout when
    // it has one) and hides the placeholder; resets the world window. The
    // rendering context is set up when the window first shows. 0 without a
    // parent to live in.
    int CreateChildWindow(unsigned int id, QWidget* parent, QWidget* control);
    unsigned int GetControlId() const { return m_nControlId; }

    void PostDrawing();
    virtual void PostRenderScene() {}
    void SetBKColor(unsigned long) {}

    int OnCreate() override;
    void OnSize(unsigned int type, int cx, int cy) override;
    void OnLButtonDown(unsigned int nFlags, CPoint point) override;
    void OnLButtonUp(unsigned int nFlags, CPoint point) override;
    void OnMouseMove(unsigned int nFlags, CPoint point) override;

protected:
    bool IsView() const override { return false; }

private:
    static CPoint s_lastMovePoint;  // shared by all child windows
    unsigned int m_nControlId = 0;
};
