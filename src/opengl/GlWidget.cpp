#include "opengl/GlWidget.h"

#include "opengl/GlOverlayWidget.h"
#include "platform/base/MemoryPages.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace detail_glwidget {
unsigned int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned int flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= GlWidget::MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= GlWidget::MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= GlWidget::MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= GlWidget::MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= GlWidget::MK_CONTROL;
    return flags;
}

// A feature argument cut to a whole number; a value no int can hold (or
// NaN) becomes -1, which selects no mode and no direction.
int CutToInt(double value)
{
    return value > -2147483648.0 && value < 2147483648.0 ? static_cast<int>(value) : -1;
}
}  // namespace detail_glwidget

GlWidget::GlWidget(QWidget* parent) : QWidget(parent), m_overlay(this)
{
    // What a pixel format asked for: RGB of 24 bits, double buffer, a depth
    // buffer, and the fixed-function pipeline the renderer draws with.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    if (format.depthBufferSize() < 16)
        format.setDepthBufferSize(16);
    if (format.profile() == QSurfaceFormat::CoreProfile)
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
    m_format = format;
    // The frame covers the whole widget: nothing to erase beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_overlayWidget = new GlOverlayWidget(m_overlay, this);
    m_overlayWidget->setGeometry(rect());
    m_overlay.SetChangedHandler([this] { UpdateOverlayWidget(); });
    m_OpenGL.SetWindow(this);  // screen measurements are known before the context
}

GlWidget::~GlWidget()
{
    m_overlay.SetChangedHandler(nullptr);
    if (HasContext() && MakeContextCurrent()) {
        GlWidget::OnDestroy();
        ReleaseDepthBuffer();
        m_frameBuffer.reset();
        m_context->doneCurrent();
    }
    m_frameBuffer.reset();
    m_context.reset();
    m_surface.reset();
}

void GlWidget::UpdateOverlayWidget()
{
    if (m_overlayWidget)
        m_overlayWidget->update();
}

bool GlWidget::HasContext() const { return m_context != nullptr && m_frameBuffer != nullptr; }

bool GlWidget::MakeContextCurrent()
{
    if (!HasContext() || !m_context->makeCurrent(m_surface.get()))
        return false;
    // Everything the renderer draws goes into the frame buffer.
    m_frameBuffer->bind();
    return true;
}

bool GlWidget::IsContextCurrent() const
{
    return m_context != nullptr && QOpenGLContext::currentContext() == m_context.get();
}

void GlWidget::SwapBuffers()
{
    if (m_bInPaint)
        return;  // the paint shows the frame when it returns
    m_bPresentOnly = true;
    m_bFrameUnread = true;
    QWidget::update();
}

void GlWidget::Invalidate(bool)
{
    m_bPresentOnly = false;
    m_bSceneStale = true;
    QWidget::update();
}

void GlWidget::update()
{
    m_bSceneStale = true;
    QWidget::update();
}

void GlWidget::repaint()
{
    m_bSceneStale = true;
    QWidget::repaint();
}

platform::Size GlWidget::ClientSize() const
{
    const double ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

GlScreenMetrics GlWidget::ScreenMetrics() const
{
    GlScreenMetrics m;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return m;
    const double ratio = s->devicePixelRatio();
    m.widthMm = s->physicalSize().width();
    m.heightMm = s->physicalSize().height();
    m.widthPixels = static_cast<int>(std::lround(s->geometry().width() * ratio));
    m.heightPixels = static_cast<int>(std::lround(s->geometry().height() * ratio));
    m.fullClientWidth = static_cast<int>(std::lround(s->availableGeometry().width() * ratio));
    m.fullClientHeight = static_cast<int>(std::lround(s->availableGeometry().height() * ratio));
    return m;
}

int GlWidget::OnCreate()
{
    m_OpenGL.InitializeOpenGL(this);  // a window without context is created anyway
    return 0;
}

void GlWidget::OnDestroy()
{
    m_OpenGL.DeleteDc();
    m_overlay.Clear();
}

void GlWidget::OnSize(unsigned int type, int cx, int cy) { m_OpenGL.OnSize(type, cx, cy); }

void GlWidget::OnKeyDown(unsigned int nChar, unsigned int, unsigned int)
{
    if (nChar == 27) {
        EndCurrentInput();
        Invalidate(true);
    }
}

void GlWidget::OnChar(unsigned int nChar, unsigned int nRepCnt, unsigned int nFlags)
{
    GlWidget::OnKeyDown(nChar, nRepCnt, nFlags);
}

// --- The off-screen frame ---------------------------------------------------

bool GlWidget::MakeFrameBuffer()
{
    const platform::Size size = ClientSize();
    const int width = std::max(size.cx, 1);
    const int height = std::max(size.cy, 1);
    ReleaseDepthBuffer();
    // The buffers of the pixel format the renderer asks for, 24 colour and
    // 16 depth bits without stencil: a depth buffer of its own, half the
    // memory of a combined depth and stencil buffer, whose every page is
    // touched before the first frame shows.
    m_frameBuffer = std::make_unique<QOpenGLFramebufferObject>(width, height);
    if (!m_frameBuffer->isValid() || !m_frameBuffer->bind() || !AttachDepthBuffer(width, height)) {
        ReleaseDepthBuffer();
        m_frameBuffer.reset();
        return false;
    }
    m_bFrameUnread = false;
    return true;
}

bool GlWidget::AttachDepthBuffer(int width, int height)
{
    QOpenGLFunctions* gl = m_context->functions();
    gl->glGenRenderbuffers(1, &m_depthBuffer);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
    return gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// With the context current.
void GlWidget::ReleaseDepthBuffer()
{
    if (m_depthBuffer != 0 && m_context != nullptr)
        m_context->functions()->glDeleteRenderbuffers(1, &m_depthBuffer);
    m_depthBuffer = 0;
}

bool GlWidget::Initialize()
{
    if (m_context)
        return HasContext();
    if (m_bInitFailed)
        return false;
    m_bInitFailed = true;  // until everything below is there
    m_surface = std::make_unique<QOffscreenSurface>(screen());
    m_surface->setFormat(m_format);
    m_surface->create();
    m_context = std::make_unique<QOpenGLContext>();
    m_context->setFormat(m_format);
    if (!m_surface->isValid() || !m_context->create() || !m_context->makeCurrent(m_surface.get()) ||
        !MakeFrameBuffer()) {
        m_frameBuffer.reset();
        m_context.reset();
        m_surface.reset();
        return false;
    }
    m_bInitFailed = false;
    m_bSceneStale = true;
    OnCreate();
    return true;
}

// The frame buffer follows the widget's size. -1 without one, 1 when it was
// made again at a new size, 0 when it already had it.
int GlWidget::FitFrameBuffer()
{
    const platform::Size size = ClientSize();
    if (m_frameBuffer->width() == std::max(size.cx, 1) && m_frameBuffer->height() == std::max(size.cy, 1))
        return 0;
    if (!m_context->makeCurrent(m_surface.get()))
        return -1;
    m_frameBuffer.reset();
    if (!MakeFrameBuffer())
        return -1;
    m_bPresentOnly = false;
    m_bSceneStale = true;
    return 1;
}

void GlWidget::Render()
{
    // A widget resized while hidden gets its resize event only when shown.
    const int fitted = FitFrameBuffer();
    if (fitted < 0 || !MakeContextCurrent())
        return;
    if (fitted == 1) {
        const platform::Size size = ClientSize();
        OnSize(0, size.cx, size.cy);
    }
    m_bSceneStale = false;
    m_bInPaint = true;
    OnPaint();
    m_bInPaint = false;
    m_bFrameUnread = true;
    m_bDrawnHidden = !isVisible();
}

// Reads the frame buffer into the picture the widget paints: rows turned to
// run from the top, every pixel opaque (the renderer clears to alpha 0).
// The pixels are read in the frame buffer's own byte order (red first),
// which the software renderer copies as they are, and are put into the
// picture's order in the same pass that turns the rows: read in the
// picture's order, the renderer converted every pixel itself first.
void GlWidget::ReadFrame()
{
    m_bFrameUnread = false;
    if (!MakeContextCurrent())
        return;
    const int w = m_frameBuffer->width();
    const int h = m_frameBuffer->height();
    if (m_frame.width() != w || m_frame.height() != h) {
        m_frame = QImage(w, h, QImage::Format_RGB32);
        // Written whole just below: its pages present at once rather than
        // faulted in one by one while the renderer copies into them.
        if (!m_frame.isNull())
            platform::MakePagesPresent(m_frame.constBits(), static_cast<std::size_t>(m_frame.sizeInBytes()));
    }
    m_frame.setDevicePixelRatio(devicePixelRatioF());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, m_frame.bits());
    // Red, green and blue bytes to an opaque 0xffRRGGBB.
    const auto opaque = [](const quint32* pixel) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(pixel);
        return 0xFF000000u | (quint32(bytes[0]) << 16) | (quint32(bytes[1]) << 8) | quint32(bytes[2]);
    };
    for (int y = 0; y < (h + 1) / 2; ++y) {
        auto* top = reinterpret_cast<quint32*>(m_frame.scanLine(y));
        auto* bottom = reinterpret_cast<quint32*>(m_frame.scanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            const quint32 upper = opaque(top + x);
            top[x] = opaque(bottom + x);
            bottom[x] = upper;
        }
    }
}

QImage GlWidget::grabFramebuffer()
{
    if (!Initialize())
        return QImage();
    if (m_bPresentOnly) {
        m_bPresentOnly = false;
        m_bSceneStale = false;
    } else {
        Render();
    }
    if (m_bFrameUnread)
        ReadFrame();
    QWidget::update();  // the screen shows the same frame
    return m_frame;
}

void GlWidget::paintEvent(QPaintEvent* event)
{
    if (Initialize()) {
        if (m_bPresentOnly) {
            m_bPresentOnly = false;
            m_bSceneStale = false;
        } else if (m_bSceneStale) {
            Render();
        }
        if (m_bFrameUnread)
            ReadFrame();
    }
    QPainter painter(this);
    if (m_frame.isNull())
        painter.fillRect(event->rect(), Qt::black);
    else
        painter.drawImage(QPoint(0, 0), m_frame);
}

// A window shown again may show a scene that changed while it was hidden,
// unless the frame was drawn while it was hidden: the resize that comes
// with the show draws the scene as it is.
void GlWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_bDrawnHidden)
        m_bSceneStale = true;
    m_bDrawnHidden = false;
}

void GlWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_overlayWidget)
        m_overlayWidget->setGeometry(rect());
    if (event->size().isEmpty() || !Initialize() || FitFrameBuffer() < 0 || !MakeContextCurrent())
        return;
    const platform::Size size = ClientSize();
    OnSize(0, size.cx, size.cy);
    // Drawn at once, as an OpenGL widget is: an owner that fits its picture
    // in its first frame has done so before anyone grabs the next one.
    m_bPresentOnly = false;
    Render();
}

unsigned int GlWidget::VirtualKeyFromQt(int key)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<unsigned int>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<unsigned int>(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: return 0;
    }
}

void GlWidget::keyPressEvent(QKeyEvent* event)
{
    const unsigned int repeat = static_cast<unsigned int>(event->isAutoRepeat() ? 2 : 1);
    const unsigned int vk = VirtualKeyFromQt(event->key());
    if (vk != 0)
        OnKeyDown(vk, repeat, 0);
    // Characters as typed, plus the control keys that produce one.
    unsigned int ch = 0;
    if (vk == 27 || vk == 13 || vk == 8 || vk == 9)
        ch = vk;
    else if (!event->text().isEmpty() && event->text().at(0).unicode() >= 32 &&
             event->text().at(0).unicode() != 127)
        ch = event->text().at(0).unicode();
    if (ch != 0)
        OnChar(ch, repeat, 0);
    event->accept();
}

void GlWidget::keyReleaseEvent(QKeyEvent* event)
{
    const unsigned int vk = VirtualKeyFromQt(event->key());
    if (vk != 0)
        OnKeyUp(vk, 1, 0);
    event->accept();
}

CPoint GlWidget::DevicePoint(const QPointF& position) const
{
    const double ratio = devicePixelRatioF();
    return {static_cast<int>(std::floor(position.x() * ratio)),
            static_cast<int>(std::floor(position.y() * ratio))};
}

void GlWidget::mousePressEvent(QMouseEvent* event)
{
    const unsigned int flags = detail_glwidget::MouseFlags(event->buttons(), event->modifiers());
    const CPoint point = DevicePoint(event->position());
    switch (event->button()) {
    case Qt::LeftButton: OnLButtonDown(flags, point); break;
    case Qt::RightButton: OnRButtonDown(flags, point); break;
    case Qt::MiddleButton: OnMButtonDown(flags, point); break;
    default: break;
    }
}

void GlWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const unsigned int flags = detail_glwidget::MouseFlags(event->buttons(), event->modifiers());
    const CPoint point = DevicePoint(event->position());
    switch (event->button()) {
    case Qt::LeftButton: OnLButtonUp(flags, point); break;
    case Qt::RightButton: OnRButtonUp(flags, point); break;
    case Qt::MiddleButton: OnMButtonUp(flags, point); break;
    default: break;
    }
}

void GlWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const unsigned int flags = detail_glwidget::MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(flags, DevicePoint(event->position()));
    else
        mousePressEvent(event);
}

void GlWidget::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(detail_glwidget::MouseFlags(event->buttons(), event->modifiers()),
                DevicePoint(event->position()));
}

void GlWidget::wheelEvent(QWheelEvent* event)
{
    const unsigned int flags = detail_glwidget::MouseFlags(event->buttons(), event->modifiers());
    const short delta = static_cast<short>(event->angleDelta().y());
    if (OnMouseWheel(flags, delta, DevicePoint(event->position())))
        event->accept();
    else
        event->ignore();
}

// --- Mouse features ------------------------------------------------------

rxyzcoord_record GlWidget::WorldPoint(const CPoint& point)
{
    rxyzcoord_record w = m_ptCurrent;
    m_OpenGL.LPtoUC(point, &w, 0);
    return w;
}

void GlWidget::PressAnchor(const rxyzcoord_record& w, const CPoint& point)
{
    m_bDragging = 1;
    m_ptAnchor = w;
    m_bFirstPointSet = 1;
    m_ptPrevious = w;
    m_bButtonDown = 1;
    m_ptDragStart = point;
}

void GlWidget::SetAnchor(const rxyzcoord_record& w, const CPoint& point)
{
    m_ptAnchor = w;
    m_ptDragStart = point;
    m_ptPrevious = w;
    m_bFirstPointSet = 1;
    m_bButtonDown = 1;
    m_bDragging = 1;
}

void GlWidget::EnableLibFeature(int code)
{
    m_nFeatureCode = code;
    int view = -1;
    switch (code) {
    case 100: case 200: view = 3; break;
    case 101: case 205: view = 2; break;
    case 102: case 202: view = 0; break;
    case 103: case 300: view = 5; break;
    case 201: view = 4; break;
    case 203: view = 10; break;
    case 204: view = 1; break;
    case 403: m_OpenGL.ZoomToLimits(); Invalidate(true); return;
    case 404: m_OpenGL.ZoomPrev(); Invalidate(true); return;
    case 700: m_OpenGL.SetPicking(1); return;
    default: return;
    }
    m_OpenGL.SetCurrentView(view);
    Invalidate(true);
}

void GlWidget::EnableLibFeature(int code, double mode)
{
    m_nFeatureCode = code;
    switch (code) {
    case 400: case 401: case 408: case 409: case 450: m_nOperationKind = 1; break;
    case 405: case 451: case 501: m_nOperationKind = 2; break;
    default: return;
    }
    m_nOperation = code;
    m_bActive = 1;
    switch (detail_glwidget::CutToInt(mode)) {
    case 0: m_nInputMode = 0; m_bCompleteOnRelease = 1; break;
    case 1: m_nInputMode = 1; m_bCompleteOnRelease = 1; break;
    case 2: m_nInputMode = 2; break;
    default: break;
    }
}

void GlWidget::EnableLibFeature(int code, double a, double b)
{
    m_nFeatureCode = code;
    if (code == 406)
        m_OpenGL.IncrementalZooming(detail_glwidget::CutToInt(a), b);
    else if (code == 407)
        m_OpenGL.IncrementalPanning(detail_glwidget::CutToInt(a), b);
    else
        return;
    Invalidate(true);
}

void GlWidget::EnableLibFeature(int code, double x, double y, double z)
{
    m_nFeatureCode = code;
    if (code != 500)
        return;
    m_OpenGL.Rotate(x, y, z);
    Invalidate(true);
}

void GlWidget::EnableLibFeature(int code, double x1, double y1, double z1, double x2, double y2,
                                double z2)
{
    m_nFeatureCode = code;
    if (code == 402) {
        double box[6] = {x1, y1, z1, x2, y2, z2};  // the caller's values stay as they are
        m_OpenGL.ZoomAll(box[0], box[1], box[2], box[3], box[4], box[5]);
    } else if (code == 500 && IsView()) {
        m_OpenGL.RotateAboutPoint(x1, y1, z1, x2, y2, z2);
    } else {
        return;
    }
    Invalidate(true);
}

void GlWidget::DisableLibFeature(int code)
{
    m_nFeatureCode = code;
    EndCurrentInput();
    if (code == 700)
        m_OpenGL.SetPicking(0);
}

void GlWidget::EndCurrentInput()
{
    m_bFirstPointSet = 0;
    m_nFeatureCode = -1;
    m_nOperation = -1;
    m_bActive = 0;
    m_bButtonDown = 0;
    m_bDragging = 0;
    m_bPanning = 0;
    m_bZooming = 0;
    m_bRotating = 0;
    m_nReserved = 0;
    if (IsView())
        m_OpenGL.SetDragEntity(0);
}

void GlWidget::ProcessCompletedOperation()
{
    rxyzcoord_record second = m_ptSecond;
    rxyzcoord_record first = m_ptAnchor;
    if (IsView() && (m_nOperation == 400 || m_nOperation == 450)) {
        m_OpenGL.UCtoLP1(second);
        m_OpenGL.UCtoLP1(first);
    }
    switch (m_nOperation) {
    case 400: m_OpenGL.Zooming(second, first); break;
    case 405: m_OpenGL.RealTimeZooming(m_ptSecond, m_ptPrevious); break;
    case 450: m_OpenGL.Panning(second, first); break;
    case 451: m_OpenGL.RealTimePanning(m_ptSecond, m_ptAnchor, 0); break;
    case 501: break;
    default: return;  // the owner completes the others itself
    }
    Invalidate(true);
}

void GlWidget::DragEntity()
{
    if (!m_bDragging)
        return;
    switch (m_nFeatureCode) {
    case 408: case 450: m_OpenGL.SetDragEntity(1); break;
    case 409: m_OpenGL.SetDragEntity(3); break;
    case 400: case 401:
        if (!IsView())
            m_OpenGL.SetDragEntity(2);
        break;
    default: break;
    }
}

void GlWidget::StartPickingProcess(CPoint point)
{
    if (m_OpenGL.IsPickingEnabled() == 1)
        m_OpenGL.StartPickingProcess(point.x, point.y);
}

void GlWidget::EndPickingProcess(unsigned int& name)
{
    if (m_OpenGL.IsPickingEnabled() == 1)
        m_OpenGL.EndPickingProcess(name);
}

void GlWidget::GetCurrentCoordinates(rxyzcoord_record& out) const
{
    double X = 0.0, Y = 0.0, Z = 0.0;
    m_OpenGL.GetCurrentXYZ(X, Y, Z);
    const double cx = m_ptCurrent.x;
    const double cy = m_ptCurrent.y;
    switch (m_OpenGL.GetCurrentView()) {
    case 0: out = {cx, Y, cy}; break;
    case 1: out = {X, cy, cx}; break;
    case 2: out = {X, cy, -cx}; break;
    case 3: case 4: case 5: out = {cx, cy, Z}; break;
    case 10: out = {-cx, Y, cy}; break;
    default: out = {X, Y, Z}; break;
    }
}
