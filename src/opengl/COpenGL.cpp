/*
 * Runs the frame cycle of a fixed-function OpenGL view and caches its drawing state.
 * InitializeOpenGL must succeed before BindContext will bind a window's context. PrepareForDrawing
 * pushes the modelview matrix, and PostDrawing pops it and swaps the buffers, so the two belong in
 * pairs around the drawing. Colour, sizes and line style go through setters that compare with the
 * cached value first, so setting the same value again makes no OpenGL call.
 */
#include "opengl/COpenGL.h"

#include "opengl/GlHelpers.h"
#include "opengl/GlWindow.h"

#include <GL/gl.h>

namespace detail_copengl {
// Full intensity, 255, gives 0.999855, just under 1.
constexpr double kChannel = 0.003921;  // one colour step as an OpenGL intensity

// Red is in the lowest byte, then green, then blue: 0x0000FF is pure red. A negative alpha means
// none was given, and glColor3d then sets it to 1.
void SetGlColor(unsigned long colour, double alpha = -1.0)
{
    const double r = (colour & 0xFF) * kChannel;
    const double g = ((colour >> 8) & 0xFF) * kChannel;
    const double b = ((colour >> 16) & 0xFF) * kChannel;
    if (alpha < 0.0)
        glColor3d(r, g, b);
    else
        glColor4d(r, g, b, alpha);
}

// glGetString returns null when no context is current on the calling thread.
bool ContextIsCurrent() { return glGetString(GL_VERSION) != nullptr; }
}  // namespace detail_copengl

COpenGL::COpenGL()
{
    // Every value equals its cache, so this makes no OpenGL call.
    SetDrawingProperties(m_currentColor, m_fPointThickness, m_fLineThickness, m_nLineStyle);
}

COpenGL::~COpenGL()
{
    m_prevViews.clear();
    m_viewLimits.clear();
}

// Returns 1 on success and 0 on failure. With a null window the caller must already have made a
// context current, since there is none to make current here. m_bHasContext is set only once the
// checks have passed.
int COpenGL::InitializeOpenGL(GlWindow* pWnd)
{
    m_pWindow = pWnd;
    if (pWnd) {
        m_pDrawingDC = pWnd->OverlayDC();
        m_pOpenGlDC = m_pDrawingDC;
        if (!m_pDrawingDC)
            return 0;
    }
    if (!SetupPixelFormat())
        return 0;
    InitializePalette();
    if (pWnd && !pWnd->MakeContextCurrent())
        return 0;
    if (!detail_copengl::ContextIsCurrent())
        return 0;
    m_bHasContext = true;
    const double k = detail_copengl::kChannel;
    glClearColor(static_cast<GLclampf>((m_bkColor & 0xFF) * k),
                 static_cast<GLclampf>(((m_bkColor >> 8) & 0xFF) * k),
                 static_cast<GLclampf>(((m_bkColor >> 16) & 0xFF) * k), 0.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    if (m_viewLimits.empty())  // a context made again keeps the views
        AddPrevSetting();
    return 1;
}

// The surface format (RGBA, double buffer, depth) is requested when the
// window's context is made; what is left is to check that it exists.
int COpenGL::SetupPixelFormat()
{
    const bool ok = m_pWindow ? m_pWindow->HasContext() : detail_copengl::ContextIsCurrent();
    // Only a yes or no is kept here, not the index of a real pixel format.
    m_nPixelFormat = ok ? 1 : 0;
    return ok ? 1 : 0;
}

// True-colour surfaces only: there is never a palette to realise.
void COpenGL::InitializePalette(void*) {}

int COpenGL::OnQueryNewPalette() { return 0; }

int COpenGL::OnPaletteChanged(GlWindow*) { return 0; }

bool COpenGL::BindContext()
{
    if (!m_bHasContext)
        return false;
    // Without a window there is nothing to switch to, so the caller's context is taken as current.
    if (!m_pWindow || m_pWindow->IsContextCurrent())
        return true;
    return m_pWindow->MakeContextCurrent();
}

// A window that is already current returns early, without being invalidated even when `invalidate`
// is 1.
void COpenGL::MakeCurrentWindow(int invalidate)
{
    // A window whose context is not made yet (not shown) has nothing to activate.
    if (!m_pWindow || !m_pWindow->HasContext() || m_pWindow->IsContextCurrent())
        return;
    if (!m_bHasContext || !m_pWindow->MakeContextCurrent()) {
        GlShowMessage("Error", 0);
        return;
    }
    if (invalidate == 1)
        m_pWindow->Invalidate(true);
}

// Only lets go of the handles; no context is destroyed here. BindContext then fails until
// InitializeOpenGL succeeds again.
void COpenGL::DeleteDc()
{
    m_bHasContext = false;
    if (m_pOpenGlDC == m_pDrawingDC)
        m_pOpenGlDC = nullptr;
    m_pDrawingDC = nullptr;
    m_pOpenGlDC = nullptr;
}

void COpenGL::OnSize(const unsigned int&, const int& cx, const int& cy)
{
    if (BindContext())
        glViewport(0, 0, cx, cy);
    // The stored size follows the window even when no context could be bound.
    m_viewport[2] = cx;
    m_viewport[3] = cy;
    if (m_dXScale != 0.0 && m_dYScale != 0.0)
        SetScaleRatio();
}

// OpenGL transforms a light's position by the modelview matrix in force at the call.
// PrepareForDrawing calls this before it applies the view rotation, so turning the view does not
// turn the lights with the model.
void COpenGL::SetLights()
{
    const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat positions[4][4] = {{1000.0f, 1000.0f, 1000.0f, 1.0f},
                                     {-1000.0f, -1000.0f, -1000.0f, 1.0f},
                                     {1000.0f, -1000.0f, 1000.0f, 1.0f},
                                     {-1000.0f, 1000.0f, -1000.0f, 1.0f}};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    for (int i = 0; i < 4; ++i) {
        const GLenum light = static_cast<GLenum>(GL_LIGHT0 + i);
        glLightfv(light, GL_DIFFUSE, diffuse);
        glLightfv(light, GL_SPECULAR, specular);
        glLightfv(light, GL_POSITION, positions[i]);
    }
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    const GLfloat matAmbient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, matAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);
}

// OpenGL applies the last call to the vertices first: they turn about Z, then Y, then X, by angles
// in degrees.
void COpenGL::ApplyViewRotation()
{
    glRotatef(m_rotation[0], 1.0f, 0.0f, 0.0f);
    glRotatef(m_rotation[1], 0.0f, 1.0f, 0.0f);
    glRotatef(m_rotation[2], 0.0f, 0.0f, 1.0f);
}

void COpenGL::PrepareForDrawing()
{
    BindContext();
    if (m_pWindow)
        m_pWindow->BeginFrame();
    SetLights();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glInitNames();
    // The name stack needs an entry before glLoadName can replace it; outside selection mode both
    // calls are ignored.
    glPushName(0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Issued before the rotation, the pan shifts the picture along the axes of the unrotated view,
    // whatever way the model is turned.
    if (m_nOperationType == 3)
        glTranslated(-m_dPan[0], -m_dPan[1], 0.0);
    ApplyViewRotation();
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    // From here the current colour stands in for the ambient and diffuse material of SetLights;
    // specular and shininess stay as set there.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor3f(0.0f, 0.0f, 1.0f);
}

void COpenGL::PostDrawing()
{
    if (m_nOperationType == 3)
        glTranslated(m_dPan[0], m_dPan[1], 0.0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    // glPopMatrix works on the stack of the current matrix mode, so modelview is selected again in
    // case the drawing changed it.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glFlush();
    if (m_pWindow)
        m_pWindow->SwapBuffers();
    // Leaves a known state after the frame: background colour, width 1 and solid lines.
    SetColor(m_bkColor);
    SetLineThickness(1.0f);
    SetStyle(0);
}

void COpenGL::SetColor(const unsigned long& colour)
{
    if (colour == m_currentColor)
        return;
    m_currentColor = colour;
    detail_copengl::SetGlColor(colour);
}

void COpenGL::SetLineThickness(const float& thickness)
{
    if (thickness == m_fLineThickness)
        return;
    glLineWidth(thickness);
    m_fLineThickness = thickness;
}

void COpenGL::SetPointThickness(const float& thickness)
{
    if (thickness == m_fPointThickness)
        return;
    glPointSize(thickness);
    m_fPointThickness = thickness;
}

// Styles 10 and 20 are broken lines, any other value is solid. The pattern is read from its lowest
// bit: 0x0C0F draws 4 pixels, skips 6, draws 2 and skips 4; 0x00FF draws 8 and skips 8.
void COpenGL::SetStyle(const unsigned int& style)
{
    if (style == m_nLineStyle)
        return;
    m_nLineStyle = style;
    if (style == 10) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x0C0F);
    } else if (style == 20) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x00FF);
    } else {
        glDisable(GL_LINE_STIPPLE);
    }
}

// Call this outside glBegin and glEnd: OpenGL lets the colour change between them, but refuses
// changes of point size, line width and stipple, while the caches would take the new values all
// the same.
void COpenGL::SetDrawingProperties(const unsigned long& colour, const float& pointThickness,
                                   const float& lineThickness, const unsigned int& style)
{
    SetColor(colour);
    SetPointThickness(pointThickness);
    SetLineThickness(lineThickness);
    SetStyle(style);
}
