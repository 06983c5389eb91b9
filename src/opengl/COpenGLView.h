#pragma once
// The OpenGL document view: base of the program's drawing view. It owns one
// renderer and runs the library's mouse features (standard views, zoom
// window, pans, real-time zoom and pan, rotation, picking). The owner draws in
// OnDraw between PrepareForDrawing and PostDrawing; after every frame the
// view calls PostRenderScene, which the owner overrides and calls last.
//
// The program calls OnInitialUpdate once when the view gets its document
// (the world window is reset there); the rendering context itself is set up
// by OnCreate when the widget first shows.
#include "opengl/GlWidget.h"

class COpenGLView : public GlWidget {
public:
    explicit COpenGLView(QWidget* parent = nullptr);
    ~COpenGLView() override;

    virtual void OnInitialUpdate();
    virtual void OnDraw(platform::DeviceContext* pDC);
    virtual void PostRenderScene();

    void PostDrawing();
    void SetBKColor(unsigned long colour) { m_OpenGL.SetBKColor(colour); }
    double GetXScale() const { return m_OpenGL.GetXScale(); }
    double GetYScale() const { return m_OpenGL.GetYScale(); }
    platform::DeviceContext* GetOpenGlDC() const { return m_OpenGL.GetOpenGlDC(); }
    platform::DeviceContext* GetDrawingDC() const { return m_OpenGL.GetDrawingDC(); }
    void UCtoLP(const rxyzcoord_record& p, CPoint* q) { m_OpenGL.UCtoLP(p, q); }
    void UCtoLP(double x, double y, double z, CPoint* q) { m_OpenGL.UCtoLP(x, y, z, q); }
    void LPtoUC(const CPoint& q, rxyzcoord_record* p, const int& raw) { m_OpenGL.LPtoUC(q, p, raw); }
    void UCtoLP1(rxyzcoord_record& p) const { m_OpenGL.UCtoLP1(p); }
    void LPtoUC1(rxyzcoord_record*) {}
    void GetWindowLimits(double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
                         double& zmax) const
    {
        m_OpenGL.GetWindowLimits(xmin, ymin, zmin, xmax, ymax, zmax);
    }
    void SetWindowLimits(const double& xmin, const double& ymin, const double& zmin,
                         const double& xmax, const double& ymax, const double& zmax)
    {
        m_OpenGL.SetWindowLimits(xmin, ymin, zmin, xmax, ymax, zmax);
    }
    void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const
    {
        m_OpenGL.GetWorldWindow(xmin, ymin, xmax, ymax);
    }
    void SetCurrentZ(const double& z) { m_OpenGL.SetCurrentZ(z); }
    using GlWidget::SetCurrentView;
    void SetCurrentView(const int& code, const int& mode) { m_OpenGL.SetCurrentView(code, mode); }
    void AddViewListNode() { m_OpenGL.AddViewListNode(); }
    int IsPrveViewPresent() const { return m_OpenGL.IsPrveViewPresent(); }
    void MarkPoint(rxyzcoord_record p, int kind, int size, unsigned long colour)
    {
        m_OpenGL.MarkPoint(p, kind, size, colour);
    }
    void MarkPoint(double x, double y, double z, int kind, int size, unsigned long colour)
    {
        m_OpenGL.MarkPoint(rxyzcoord_record{x, y, z}, kind, size, colour);
    }
    void SetLibOperationType(unsigned int value) { m_nFeatureCode = static_cast<int>(value); }
    void SetDrawingMode(unsigned int mode);

    void OnSize(unsigned int type, int cx, int cy) override;
    void OnPaint() override;
    void OnLButtonDown(unsigned int nFlags, CPoint point) override;
    void OnLButtonUp(unsigned int nFlags, CPoint point) override;
    void OnMouseMove(unsigned int nFlags, CPoint point) override;

protected:
    bool IsView() const override { return true; }

private:
    static CPoint s_lastMovePoint;  // shared by all views
};
