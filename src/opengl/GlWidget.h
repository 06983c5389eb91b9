#pragma once
// The common part of the library's OpenGL windows (COpenGLView, COpenGLWnd):
// a widget that owns one renderer, gives it its context and its device
// context (an overlay painted over the picture), keeps the input state of the
// library's mouse features and turns Qt's events into overridable handlers
// with window coordinates in device pixels (x right, y down from the top).
//
// The picture is rendered off screen, into a frame buffer of the widget's
// size, and the widget paints the last frame like any picture. A window that
// holds an OpenGL widget of Qt's own is composed as a whole through OpenGL
// at every repaint of any of its widgets (through the software renderer where
// there is no graphics card), and every uncovering of the window renders the
// scene again; this widget keeps the rest of its window a plain raster window,
// and an uncovered view shows its last frame without rendering.
//
// Painting: OnPaint() runs with the context current whenever the picture is
// to be drawn again: after Invalidate, update or repaint, a resize, or when
// the frame is grabbed; the owner draws between PrepareForDrawing and
// PostDrawing there. Drawing outside OnPaint (after MakeCurrentWindow) is
// shown when PostDrawing finishes the frame.
#include "opengl/COpenGL.h"
#include "opengl/GlOverlayDC.h"
#include "opengl/GlWindow.h"

#include <QImage>
#include <QSurfaceFormat>
#include <QWidget>

#include <memory>

class GlOverlayWidget;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

class GlWidget : public QWidget, public GlWindow {
    // Its own meta-object: looking a window up by its class (findChild,
    // qobject_cast) finds an OpenGL window, not any widget.
    Q_OBJECT
public:
    // Modifier and button flags passed to the mouse handlers.
    enum : unsigned { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };

    explicit GlWidget(QWidget* parent = nullptr);
    ~GlWidget() override;

    // --- GlWindow ---
    bool HasContext() const override;
    bool MakeContextCurrent() override;
    bool IsContextCurrent() const override;
    void SwapBuffers() override;
    void Invalidate(bool erase = true) override;
    platform::Size ClientSize() const override;
    GlScreenMetrics ScreenMetrics() const override;
    platform::DeviceContext* OverlayDC() override { return &m_overlay; }
    void BeginFrame() override { m_overlay.Clear(); }
    GlOverlayDC& Overlay() { return m_overlay; }

    // The rendered picture (without the overlay), drawn again first unless a
    // frame drawn outside a paint waits to be shown; null without a context.
    QImage grabFramebuffer();
    // The scene is drawn again at the next paint (an uncovered window only
    // shows its last frame). The rectangle forms of update() only repaint.
    using QWidget::update;
    void update();
    void repaint();
    const QSurfaceFormat& format() const { return m_format; }

    // --- Handlers (the base versions are the library's behaviour) ---
    virtual int OnCreate();   // the context exists; 0 = created
    virtual void OnDestroy(); // releases the renderer's context
    virtual void OnSize(unsigned int type, int cx, int cy);
    virtual void OnPaint() {}
    virtual void OnKeyDown(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags);
    virtual void OnKeyUp(unsigned int, unsigned int, unsigned int) {}
    virtual void OnChar(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags);
    virtual void OnLButtonDown(unsigned int nFlags, CPoint point) = 0;
    virtual void OnLButtonUp(unsigned int nFlags, CPoint point) = 0;
    virtual void OnMouseMove(unsigned int nFlags, CPoint point) = 0;
    virtual void OnLButtonDblClk(unsigned int, CPoint) {}
    virtual void OnRButtonDown(unsigned int, CPoint) {}
    virtual void OnRButtonUp(unsigned int, CPoint) {}
    virtual void OnMButtonDown(unsigned int, CPoint) {}
    virtual void OnMButtonUp(unsigned int, CPoint) {}
    // zDelta in wheel steps of 120 per notch; point in window coordinates.
    virtual bool OnMouseWheel(unsigned int, short, CPoint) { return false; }

    // Windows key code of a Qt key (27 Esc, 13 Enter, 37..40 arrows, 'A'..'Z' ...).
    static unsigned int VirtualKeyFromQt(int qtKey);

    // --- The library's mouse features (shared by view and child window) ---
    void EnableLibFeature(int code);
    void EnableLibFeature(int code, double mode);
    void EnableLibFeature(int code, double a, double b);
    void EnableLibFeature(int code, double x, double y, double z);
    void EnableLibFeature(int code, double x1, double y1, double z1, double x2, double y2,
                          double z2);
    void DisableLibFeature(int code);
    void EndCurrentInput();
    void ProcessCompletedOperation();
    void DragEntity();
    void StartPickingProcess(CPoint point);
    void EndPickingProcess(unsigned int& name);
    void GetCurrentCoordinates(rxyzcoord_record& out) const;
    void SetCurrentXYZ(double x, double y, double z) { m_OpenGL.SetCurrentXYZ(x, y, z); }
    void GetCurrentXYZ(double& x, double& y, double& z) const { m_OpenGL.GetCurrentXYZ(x, y, z); }
    void ConvertTo3DPoint(rxyzcoord_record*) {}

    // Forwarders to the renderer.
    COpenGL* GetOpenGL() { return &m_OpenGL; }
    void PrepareForDrawing() { m_OpenGL.PrepareForDrawing(); }
    void DrawAxis() { m_OpenGL.DrawAxis(); }
    void MakeCurrentWindow(int invalidate) { m_OpenGL.MakeCurrentWindow(invalidate); }
    unsigned int BeginDisplayList() { return m_OpenGL.BeginDisplayList(); }
    void EndDisplayList() { m_OpenGL.EndDisplayList(); }
    void DrawDisplayList(int id) { m_OpenGL.DrawDisplayList(id); }
    void DeleteDisplayList(unsigned int id) { m_OpenGL.DeleteDisplayList(id); }
    void SetCurrentView(int code) { m_OpenGL.SetCurrentView(code); }

    // Input state of the running feature. The owners read and set these.
    rxyzcoord_record m_ptCurrent{};   // world point under the mouse at the last move
    rxyzcoord_record m_ptAnchor{};    // first point of the running feature
    rxyzcoord_record m_ptSecond{};    // point that completes it
    rxyzcoord_record m_ptThird{};     // kept for the owner
    rxyzcoord_record m_ptFourth{};    // kept for the owner
    rxyzcoord_record m_ptPrevious{};  // mouse point of the previous move
    // The same points under the names the drawing commands use.
    rxyzcoord_record& m_firstPoint = m_ptAnchor;
    rxyzcoord_record& m_secondPoint = m_ptSecond;
    rxyzcoord_record& m_thirdPoint = m_ptThird;
    rxyzcoord_record& m_fourthPoint = m_ptFourth;
    int m_bPanning = 0;               // owner flags, cleared by EndCurrentInput
    int m_bZooming = 0;
    int m_bRotating = 0;
    CPoint m_ptPickBox{-999, -999};   // raw mouse position (child window); free for the owner
    CPoint m_ptDragStart{};           // window point of the anchor
    CPoint m_ptCursor{-999, -999};    // window point of the last move or release
    int m_bFirstPointSet = 0;
    int m_nFeatureCode = -1;
    int m_nOperation = -1;
    int m_nInputMode = 0;             // 0 press-drag-release, 1 click-click, 2 by the owner
    int m_nOperationKind = 0;         // 1 two points with rubber band, 2 real time
    int m_bCompleteOnRelease = 0;
    int m_nReserved = 0;
    int m_bActive = 0;
    int m_bButtonDown = 0;
    int m_bDragging = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // What differs between the view and the child window.
    virtual bool IsView() const = 0;
    // The world point under a window point (rotation undone).
    rxyzcoord_record WorldPoint(const CPoint& point);
    // Sets the anchor of a click-click feature.
    void SetAnchor(const rxyzcoord_record& w, const CPoint& point);
    void PressAnchor(const rxyzcoord_record& w, const CPoint& point);

    COpenGL m_OpenGL;

private:
    CPoint DevicePoint(const QPointF& position) const;
    void UpdateOverlayWidget();
    // Makes the context and its frame buffer once; false when there is none.
    bool Initialize();
    bool MakeFrameBuffer();
    bool AttachDepthBuffer(int width, int height);
    void ReleaseDepthBuffer();
    int FitFrameBuffer();
    void Render();
    void ReadFrame();

    GlOverlayDC m_overlay;
    GlOverlayWidget* m_overlayWidget = nullptr;
    QSurfaceFormat m_format;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_frameBuffer;
    unsigned int m_depthBuffer = 0;  // the frame buffer's depth render buffer
    QImage m_frame;                 // the last frame read from the frame buffer
    bool m_bInitFailed = false;
    bool m_bInPaint = false;
    bool m_bPresentOnly = false;    // a frame drawn outside a paint waits to be shown
    bool m_bSceneStale = true;      // the next paint draws the scene again
    bool m_bFrameUnread = false;    // the frame buffer holds a newer frame than m_frame
    bool m_bDrawnHidden = false;    // the last frame was drawn while the widget was hidden
};
