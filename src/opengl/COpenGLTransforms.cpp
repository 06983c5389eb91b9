// World window, projections, conversions, zoom, pan and saved views of the renderer.
#include "opengl/COpenGL.h"

#include "opengl/GlHelpers.h"
#include "opengl/GlWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace detail_transforms {
// Box arrays such as m_world and m_limits keep the two bounds of an axis side by side, while the
// public methods take the minima first and then the maxima, so bounds are copied by these names
// and not in argument order.
enum { XMIN = 0, XMAX = 1, YMIN = 2, YMAX = 3, ZMIN = 4, ZMAX = 5 };
// Largest scale that SetXandYScaleRatio accepts, in device units per world unit.
constexpr double kScaleLimit = 1e13;
// Half the depth of the orthographic volume in every view but 5; what lies more than 2000 units
// before or behind the eye plane is clipped.
constexpr double kDepth = 2000.0;
constexpr double kObliqueDegToRad = 0.017455555555555554;

// Moves each bound away from 0 by a tenth of its own value.
void WidenByTenth(double& minimum, double& maximum)
{
    // The minimum goes down and the maximum up whatever their signs: 50..100 becomes 45..110, and
    // -100..-50 becomes -110..-45. A bound of exactly 0 stays where it is.
    minimum -= std::fabs(0.1 * minimum);
    maximum += std::fabs(0.1 * maximum);
}

// A bound near 0 gains almost nothing by a tenth of its own value: a
// blank's face at Z2 would lie on the window's edge once the box fills it.
// Each side keeps at least a fiftieth of the box's extent beyond the bound
// it had before the widening.
void KeepOffTheEdge(double& minimum, double& maximum, double lowBound, double highBound)
{
    // For a box of 1..601 widened to 0.9..661.1 this is 12, so the minimum drops to 1 - 12 = -11
    // and the maximum, already beyond 613, stays.
    const double least = std::fabs(0.02 * (highBound - lowBound));
    minimum = std::min(minimum, lowBound - least);
    maximum = std::max(maximum, highBound + least);
}

// Gives the range a margin of a tenth of its extent on each side, so that a
// bound at or near 0 (a blank's face at Z1) gets the same room as the other.
void WidenByTenthOfExtent(double& minimum, double& maximum)
{
    // Taken before either bound moves, so both sides get the same margin: 0..100 becomes -10..110.
    const double margin = std::fabs(0.1 * (maximum - minimum));
    minimum -= margin;
    maximum += margin;
}

// Millimetres per pixel of the screen; square pixels when the screen does not say.
void PixelSizes(const GlScreenMetrics& m, double& mmPerPixelX, double& mmPerPixelY)
{
    // All four measures are needed; otherwise both axes fall back to 1 together, which keeps the
    // pixel square.
    const bool known = m.widthMm > 0.0 && m.heightMm > 0.0 && m.widthPixels > 0 && m.heightPixels > 0;
    mmPerPixelX = known ? m.widthMm / m.widthPixels : 1.0;
    mmPerPixelY = known ? m.heightMm / m.heightPixels : 1.0;
}

// Aspect of a pixel-measured area as 1000 x width / height, or 0 when unknown.
int AspectExtent(double mmPerPixelX, double width, double mmPerPixelY, double height)
{
    const double denominator = mmPerPixelY * height;
    // The negated comparisons also turn away NaN, which a plain "<= 0" would let through to the
    // division.
    if (!(denominator > 0.0) || !(mmPerPixelX > 0.0) || !(width > 0.0))
        return 0;
    // At 0.25 mm per pixel, 1920 x 1080 pixels measure 480 x 270 mm and give 1777; the fraction is
    // cut off.
    return static_cast<int>(1000.0 * (mmPerPixelX * width) / denominator);
}
}  // namespace detail_transforms

// Makes both scales equal by letting the X scale rule and moving only the top edge; the bottom
// edge stays. With an extent of 2000 x 1000, a window of 400 x 300 has an X scale of 5, so its
// height becomes 1000 / 5 = 200. It can therefore cut height off, and callers bring the window
// into proportion first.
void COpenGL::FitScalesToExtent()
{
    using namespace detail_transforms;
    const double W = m_deviceExtent[0];
    const double H = m_deviceExtent[1];
    m_dXScale = W / std::fabs(m_world[XMAX] - m_world[XMIN]);
    m_dYScale = H / std::fabs(m_world[YMAX] - m_world[YMIN]);
    if (m_dXScale != m_dYScale)
        m_world[YMAX] = m_world[YMIN] + H / m_dXScale;
    m_dYScale = H / std::fabs(m_world[YMAX] - m_world[YMIN]);
}

// Replaces the world window by the given one, grown about its centre until it has the proportions
// of the device extent, so the whole requested area stays visible. It changes the window and the
// scales only; the caller must run Set_Projections for OpenGL to follow.
void COpenGL::SetXandYScaleRatio(double x0, double y0, double x1, double y1, int widen)
{
    using namespace detail_transforms;
    const double W = m_deviceExtent[0];
    const double H = m_deviceExtent[1];
    const double dx = std::fabs(x1 - x0);
    const double dy = std::fabs(y1 - y0);
    // The smaller of the two scales decides, so a window is too small only when both sides are: a
    // line with dx 0 and a real dy still passes, while a single point gives infinity and is
    // refused.
    const double s = std::min(W / dx, H / dy);
    // A window that cannot be fitted (too small, or not finite: a damaged
    // drawing's limits) leaves the view as it is rather than losing it.
    if (!(s <= kScaleLimit) || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    m_world[XMIN] = x0;
    m_world[XMAX] = x1;
    m_world[YMIN] = y0;
    m_world[YMAX] = y1;
    // Width over height of the extent, which relies on ReadDeviceExtent setting the height to
    // 1000.
    const double k = W * 0.001;
    if (GlIsLess(dx / dy, k)) {
        // With k = 2, a window of 0..100 by 0..100 needs a width of 200, so d is (200 + 0 - 100) /
        // 2 = 50 and X becomes -50..150.
        const double d = (k * dy + m_world[XMIN] - m_world[XMAX]) / 2.0;
        m_world[XMAX] += d;
        m_world[XMIN] -= d;
    } else {
        const double d = (dx / k + m_world[YMIN] - m_world[YMAX]) / 2.0;
        m_world[YMAX] += d;
        m_world[YMIN] -= d;
    }
    if (widen) {
        // Both sides grow by a tenth in all, which keeps the proportions, but X gets 7.5 percent
        // on the left and 2.5 on the right: 200 x 100 becomes 220 x 110, with 15 added left and 5
        // right.
        double e = 0.05 * std::fabs(m_world[YMAX] - m_world[YMIN]);
        m_world[YMIN] -= e;
        m_world[YMAX] += e;
        e = 0.05 * std::fabs(m_world[XMAX] - m_world[XMIN]);
        m_world[XMIN] -= 1.5 * e;
        m_world[XMAX] += 0.5 * e;
    }
    FitScalesToExtent();
}

// A window of height 0 (minimised) keeps the previous extent.
void COpenGL::ReadDeviceExtent(bool wholeScreen)
{
    int width = 0;
    if (m_pWindow) {
        double px = 1.0, py = 1.0;
        const GlScreenMetrics m = m_pWindow->ScreenMetrics();
        detail_transforms::PixelSizes(m, px, py);
        // SetWorldWindow measures the whole screen and SetScaleRatio the client area, so
        // m_deviceExtent depends on which of them ran last.
        if (wholeScreen) {
            width = detail_transforms::AspectExtent(px, m.fullClientWidth, py, m.fullClientHeight);
        } else {
            const platform::Size client = m_pWindow->ClientSize();
            width = detail_transforms::AspectExtent(px, client.cx, py, client.cy);
        }
    } else {
        // Rendering without a window: the viewport stands in for the screen.
        int x = 0, y = 0, w = 0, h = 0;
        GetViewPort(x, y, w, h);
        width = detail_transforms::AspectExtent(1.0, w, 1.0, h);
    }
    if (width > 0)
        m_deviceExtent[0] = width;
    // The height is fixed, so the extent carries proportions and not pixels; the scales built on
    // it count thousandths of the window's height per world unit.
    m_deviceExtent[1] = 1000;
}

void COpenGL::GetDeviceExtent(int& width, int& height) const
{
    width = m_deviceExtent[0];
    height = m_deviceExtent[1];
}

void COpenGL::SetWorldWindow(double x0, double y0, double x1, double y1)
{
    // Four zeros ask for the default window, 560 wide and 400 high.
    if (x0 == 0.0 && y0 == 0.0 && x1 == 0.0 && y1 == 0.0) {
        x0 = -90.0;
        y0 = -80.0;
        x1 = 470.0;
        y1 = 320.0;
    }
    ReadDeviceExtent(true);
    // Brings the old window into step with the new extent first, because SetXandYScaleRatio may
    // refuse the new window and return without touching the scales.
    FitScalesToExtent();
    SetXandYScaleRatio(x0, y0, x1, y1, 0);
    // As every other change of the world window: window and world points
    // are converted with the projection in force.
    Set_Projections();
}

void COpenGL::GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const
{
    using namespace detail_transforms;
    *xmin = m_world[XMIN];
    *ymin = m_world[YMIN];
    *xmax = m_world[XMAX];
    *ymax = m_world[YMAX];
}

void COpenGL::GetWorldWindow(double* xmin, double* ymin, double* zmin, double* xmax,
                             double* ymax, double* zmax) const
{
    GetWorldWindow(xmin, ymin, xmax, ymax);
    *zmin = m_world[detail_transforms::ZMIN];
    *zmax = m_world[detail_transforms::ZMAX];
}

// Carries the current window over to the client area's own proportions and sends it to OpenGL. The
// order matters: the height must be secured by KeepHeightInWiderWindow before FitScalesToExtent,
// which would otherwise shorten it. In a narrower window the width stays and the top edge rises.
void COpenGL::SetScaleRatio()
{
    using namespace detail_transforms;
    SetXandYScaleRatio(m_world[XMIN], m_world[YMIN], m_world[XMAX], m_world[YMAX], 0);
    ReadDeviceExtent(false);
    KeepHeightInWiderWindow();
    FitScalesToExtent();
    Set_Projections();
}

// A window was fitted at the whole screen's proportions. In a window wider
// than that, taking the new proportions from the height would cut the top
// off whatever was fitted (a preview shows only its lowest strip): the
// height stays and the width grows evenly on both sides instead.
void COpenGL::KeepHeightInWiderWindow()
{
    using namespace detail_transforms;
    const double W = m_deviceExtent[0];
    const double H = m_deviceExtent[1];
    const double dx = std::fabs(m_world[XMAX] - m_world[XMIN]);
    const double dy = std::fabs(m_world[YMAX] - m_world[YMIN]);
    // Rounding of a window already in proportion is no reason to move it.
    if (!(dx > 0.0) || !(dy > 0.0) || !(H > 0.0) || !(W * dy - H * dx > 1e-9 * H * dx))
        return;
    // With an extent of 3000 x 1000, a window of 200 x 100 must be 300 wide, so each side moves
    // out by (3000 * 100 / 1000 - 200) / 2 = 50.
    const double grow = (W * dy / H - dx) / 2.0;
    // XMIN can be the greater bound, since WindowOfView negates the bounds for views 1 and 10; the
    // sign makes the window grow outwards in that case too.
    const double sign = m_world[XMAX] >= m_world[XMIN] ? 1.0 : -1.0;
    m_world[XMAX] += sign * grow;
    m_world[XMIN] -= sign * grow;
}

void COpenGL::Set_Projections()
{
    if (!BindContext()) {
        Set_Ortho();  // keeps the depth range in step even without a context
        return;
    }
    // glOrtho multiplies the matrix in force, so the identity must be loaded first or each call
    // would pile up on the last projection.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    Set_Ortho();
    // Leaves the model matrix selected and reset, so a turn made by RotateAboutPoint lasts only
    // until the next call of this method.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void COpenGL::Set_Ortho()
{
    using namespace detail_transforms;
    double nearPlane = -kDepth;
    double farPlane = kDepth;
    // View 5 takes its depth from the longer side of the window, so 560 x 400 gives -1120..1120,
    // and leaves the Z bounds of m_world alone. The other views write the fixed depth into them.
    if (m_nViewCode == 5) {
        const double m = std::max(std::fabs(m_world[XMAX] - m_world[XMIN]),
                                  std::fabs(m_world[YMAX] - m_world[YMIN]));
        nearPlane = -2.0 * m;
        farPlane = 2.0 * m;
    } else {
        m_world[ZMIN] = -kDepth;
        m_world[ZMAX] = kDepth;
        // Views 3 and 4 share window and angles; swapping the planes reverses the depth order, so
        // view 4 shows from the other side what view 3 hides.
        if (m_nViewCode == 4)
            std::swap(nearPlane, farPlane);
    }
    if (m_bHasContext)
        glOrtho(m_world[XMIN], m_world[XMAX], m_world[YMIN], m_world[YMAX], nearPlane, farPlane);
}

void COpenGL::GetViewPort(int& x, int& y, int& width, int& height)
{
    // Without a context the last known viewport is handed out, which is what ReadDeviceExtent uses
    // when there is no window.
    if (BindContext())
        glGetIntegerv(GL_VIEWPORT, m_viewport);
    x = m_viewport[0];
    y = m_viewport[1];
    width = m_viewport[2];
    height = m_viewport[3];
}

// Keeps the box exactly as given and zooms to it at once. ZoomToLimits pads a copy, so
// GetWindowLimits returns these same values.
void COpenGL::SetWindowLimits(const double& xmin, const double& ymin, const double& zmin,
                              const double& xmax, const double& ymax, const double& zmax)
{
    using namespace detail_transforms;
    m_limits[XMIN] = xmin;
    m_limits[YMIN] = ymin;
    m_limits[ZMIN] = zmin;
    m_limits[XMAX] = xmax;
    m_limits[YMAX] = ymax;
    m_limits[ZMAX] = zmax;
    ZoomToLimits();
}

void COpenGL::GetWindowLimits(double& xmin, double& ymin, double& zmin, double& xmax,
                              double& ymax, double& zmax) const
{
    using namespace detail_transforms;
    xmin = m_limits[XMIN];
    ymin = m_limits[YMIN];
    zmin = m_limits[ZMIN];
    xmax = m_limits[XMAX];
    ymax = m_limits[YMAX];
    zmax = m_limits[ZMAX];
}

// Needs a bound context, which UCtoLP and LPtoUC make sure of. The matrices are read afresh for
// each conversion, so changes made directly in OpenGL are followed.
void COpenGL::ReadMatrices()
{
    glGetDoublev(GL_MODELVIEW_MATRIX, m_modelMatrix);
    glGetDoublev(GL_PROJECTION_MATRIX, m_projMatrix);
    glGetIntegerv(GL_VIEWPORT, m_viewport);
}

// World point to window pixel. The point is projected at height 0 whatever its z, and q is left
// untouched when there is no context.
void COpenGL::UCtoLP(const rxyzcoord_record& p, CPoint* q)
{
    if (!q || !BindContext())
        return;
    ReadMatrices();
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    gluProject(p.x, p.y, 0.0, m_modelMatrix, m_projMatrix, m_viewport, &wx, &wy, &wz);
    q->x = static_cast<int>(wx);
    // OpenGL counts rows from the bottom and the window from the top: in a viewport 600 high, wy
    // 100 becomes 501.
    q->y = static_cast<int>(m_viewport[3] - wy + 1.0);
}

void COpenGL::UCtoLP(double x, double y, double z, CPoint* q)
{
    UCtoLP(rxyzcoord_record{x, y, z}, q);
}

void COpenGL::LPtoUC(const CPoint& q, rxyzcoord_record* p, const int& raw)
{
    if (!p || !BindContext())
        return;
    ReadMatrices();
    GLdouble X = 0.0, Y = 0.0, Z = 0.0;
    // Depth 0.5 is the middle of the volume, and since Set_Ortho places the planes evenly about 0,
    // that is the plane through the eye's origin.
    gluUnProject(q.x, m_viewport[3] - q.y - 1.0, 0.5, m_modelMatrix, m_projMatrix, m_viewport,
                 &X, &Y, &Z);
    p->x = X;
    p->y = Y;
    p->z = Z;
    // With raw 1, or with no rotation stored, the unprojected point is the answer. Otherwise the
    // stored angles are undone for a point lying at the current z.
    if (raw == 1 || (m_rotation[0] == 0.0f && m_rotation[1] == 0.0f && m_rotation[2] == 0.0f))
        return;
    const double d = m_currentXYZ[2];
    const double ax = GlDegToRad(m_rotation[0]);
    const double ay = GlDegToRad(m_rotation[1]);
    const double az = GlDegToRad(m_rotation[2]);
    double Yp = Y, Zp = 0.0, Xp = X;
    if (ax != 0.0) {
        // Solves the x turn of UCtoLP1 for the y before it: at 60 degrees and d 0, a Y of 10 on
        // the screen comes from 20 on the turned plane.
        Yp = std::cos(ax) == 0.0 ? Y : (std::sin(ax) * d + Y) / std::cos(ax);
        Zp = std::cos(ax) * d + std::sin(ax) * Yp;
    }
    if (d == 0.0)
        Zp = 0.0;
    if (ay != 0.0)
        Xp = std::cos(ay) == 0.0 ? X : (X - std::sin(ay) * Zp) / std::cos(ay);
    if (az != 0.0) {
        Xp = std::cos(az) * X + std::sin(az) * Yp;
        Yp = (std::cos(az) * Xp - X) / std::sin(az);
    }
    // Only x and y are replaced; z keeps the unprojected value.
    p->x = Xp;
    p->y = Yp;
}

// Turns a point by the stored angles in place, about z first, then y, then x, and the order must
// stay since turns do not commute. The height comes from m_dCurrentZ; p.z is neither read nor
// written. The result stays in world units, and no context is needed.
void COpenGL::UCtoLP1(rxyzcoord_record& p) const
{
    const double z0 = m_dCurrentZ;
    const double ax = GlDegToRad(m_rotation[0]);
    const double ay = GlDegToRad(m_rotation[1]);
    const double az = GlDegToRad(m_rotation[2]);
    double x1 = p.x, y1 = p.y;
    if (az != 0.0) {
        x1 = std::cos(az) * p.x - std::sin(az) * p.y;
        y1 = std::sin(az) * p.x + std::cos(az) * p.y;
    }
    const double x2 = ay != 0.0 ? std::cos(ay) * x1 + std::sin(ay) * z0 : x1;
    double z1 = z0;
    if (z0 != 0.0 && ay != 0.0)
        z1 = std::cos(ay) * z0 - std::sin(ay) * x1;
    const double y2 = ax != 0.0 ? std::cos(ax) * y1 - std::sin(ax) * z1 : y1;
    p.x = x2;
    p.y = y2;
}

// The window spanned by two axes of a box for the standard views.
void COpenGL::WindowOfView(const double box[6], double& x0, double& y0, double& x1,
                           double& y1) const
{
    using namespace detail_transforms;
    // Each view puts two axes of the box on the screen, and they must match the angles of
    // SetRotationForView: view 1 turns by 90 about z, which brings -y to the horizontal, so it
    // spans the negated Y bounds. Y of 10..300 then gives x0 -10 and x1 -300, so x0 may be the
    // greater.
    switch (m_nViewCode) {
    case 0: x0 = box[XMIN]; y0 = box[ZMIN]; x1 = box[XMAX]; y1 = box[ZMAX]; break;
    case 1: x0 = -box[YMIN]; y0 = box[ZMIN]; x1 = -box[YMAX]; y1 = box[ZMAX]; break;
    case 2: x0 = box[YMIN]; y0 = box[ZMIN]; x1 = box[YMAX]; y1 = box[ZMAX]; break;
    case 10: x0 = -box[XMIN]; y0 = box[ZMIN]; x1 = -box[XMAX]; y1 = box[ZMAX]; break;
    case 5: ObliqueWindow(box, x0, y0, x1, y1); break;
    default: x0 = box[XMIN]; y0 = box[YMIN]; x1 = box[XMAX]; y1 = box[YMAX]; break;
    }
}

// The box turned by the x and z angles of the oblique view.
void COpenGL::ObliqueWindow(const double box[6], double& x0, double& y0, double& x1,
                            double& y1) const
{
    using namespace detail_transforms;
    // The window depends on the stored angles, so they must be set before the box is fitted.
    const double a = m_rotation[0] * kObliqueDegToRad;
    const double b = m_rotation[2] * kObliqueDegToRad;
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    x0 = ca * box[XMIN] - sa * box[YMIN];
    x1 = ca * box[XMAX] - sa * box[YMAX];
    const double A = ca * box[YMIN] + sa * box[XMIN];
    const double B = ca * box[YMAX] + sa * box[XMAX];
    // With both angles 0, a box of Y 0..300 and Z -20..0 gives y0 = min(0, -20) = -20 and y1 =
    // max(300, 0) = 300.
    y0 = std::min(cb * A - sb * box[ZMIN], sb * A + cb * box[ZMIN]);
    y1 = std::max(cb * B - sb * box[ZMAX], cb * box[ZMAX] + sb * B);
}

void COpenGL::ZoomAll(double& xmin, double& ymin, double& zmin, double& xmax, double& ymax,
                      double& zmax)
{
    // The caller's own variables are widened, so the padded box is handed back; m_limits is not
    // touched.
    detail_transforms::WidenByTenthOfExtent(xmin, xmax);
    detail_transforms::WidenByTenthOfExtent(ymin, ymax);
    detail_transforms::WidenByTenthOfExtent(zmin, zmax);
    const double box[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    switch (m_nViewCode) {
    case 3:
        // View 3 is fitted at the extent already in force, while the views below go through
        // SetWorldWindow and the whole screen's proportions.
        SetXandYScaleRatio(xmin, ymin, xmax, ymax, 0);
        break;
    case 0: case 1: case 2: case 4: case 5: case 10:
        WindowOfView(box, x0, y0, x1, y1);
        SetWorldWindow(x0, y0, x1, y1);
        break;
    default:
        break;
    }
    SetScaleRatio();
}

void COpenGL::ZoomToLimits()
{
    using namespace detail_transforms;
    double b[6];
    std::copy(m_limits, m_limits + 6, b);
    // The bounds before any widening, which KeepOffTheEdge measures its minimum margin from.
    const double box[4] = {b[XMIN], b[XMAX], b[YMIN], b[YMAX]};
    const double e = gl::kBaseTolerance;
    // WidenByTenth leaves a bound of 0 in place, so it first borrows a tenth of the opposite
    // bound: 0..600 becomes -60..600 here and -66..660 after the widening.
    if (std::fabs(b[XMIN]) <= e)
        b[XMIN] -= std::fabs(0.1 * b[XMAX]);
    if (std::fabs(b[YMIN]) <= e)
        b[YMIN] -= std::fabs(0.1 * b[YMAX]);
    if (std::fabs(b[XMAX]) <= e)
        b[XMAX] += std::fabs(0.1 * b[XMIN]);
    if (std::fabs(b[YMAX]) <= e)
        b[YMAX] += std::fabs(0.1 * b[YMIN]);
    WidenByTenth(b[XMIN], b[XMAX]);
    WidenByTenth(b[YMIN], b[YMAX]);
    WidenByTenth(b[ZMIN], b[ZMAX]);
    KeepOffTheEdge(b[XMIN], b[XMAX], box[0], box[1]);
    KeepOffTheEdge(b[YMIN], b[YMAX], box[2], box[3]);
    switch (m_nViewCode) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 10: {
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
        WindowOfView(b, x0, y0, x1, y1);
        SetWorldWindow(x0, y0, x1, y1);
        // Also leaves the client area's extent in m_deviceExtent, which the second fit below
        // relies on.
        SetScaleRatio();
        // The box was fitted at the screen's proportions and then carried
        // over to the window's: a flat box in a wide preview kept the
        // screen's padding above and below and took half the window.
        // Fitted again at the window's own proportions it fills one side.
        SetXandYScaleRatio(x0, y0, x1, y1, 0);
        FitScalesToExtent();
        Set_Projections();
        return;
    }
    default:
        break;
    }
    SetScaleRatio();
}

// Last step of the pans and zooms that move the bounds directly: it restores the proportions at
// the extent already in force, without measuring the window again as SetScaleRatio does.
void COpenGL::FitAndProject()
{
    using namespace detail_transforms;
    SetXandYScaleRatio(m_world[XMIN], m_world[YMIN], m_world[XMAX], m_world[YMAX], 0);
    Set_Projections();
}

// The old window is saved before it changes, so that ZoomPrev can return to it. The corners may
// come in any order; two equal points are refused by the fit and leave the window as it was.
void COpenGL::Zooming(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    AddViewListNode();
    SetXandYScaleRatio(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                       std::max(a.y, b.y), 0);
    Set_Projections();
}

void COpenGL::Panning(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    RealTimePanning(a, b, 1);
}

// The window moves by b minus a, so the drawing seems to move the opposite way. A store of 1 saves
// the view first; other values let a continuous drag run without adding a view for each step.
void COpenGL::RealTimePanning(const rxyzcoord_record& a, const rxyzcoord_record& b, int store)
{
    using namespace detail_transforms;
    if (store == 1)
        AddViewListNode();
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    m_world[XMIN] += dx;
    m_world[XMAX] += dx;
    m_world[YMIN] += dy;
    m_world[YMAX] += dy;
    FitAndProject();
}

void COpenGL::RealTimeZooming(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    using namespace detail_transforms;
    const double cx = (m_world[XMIN] + m_world[XMAX]) / 2.0;
    const double cy = (m_world[YMIN] + m_world[YMAX]) / 2.0;
    const double diagonal = std::hypot(m_world[XMAX] - m_world[XMIN], m_world[YMAX] - m_world[YMIN]);
    const double r = GlDistance2D(a, b) / diagonal;
    // Moving up widens the window and moving down narrows it. In a window of 400 x 300 the
    // diagonal is 500, so a move of 50 gives 440 x 330 upwards or 360 x 270 downwards, about the
    // same centre. No view is saved here.
    const double f = a.y < b.y ? 1.0 + r : 1.0 - r;
    m_world[XMAX] = cx + (m_world[XMAX] - cx) * f;
    m_world[XMIN] = cx - (cx - m_world[XMIN]) * f;
    m_world[YMAX] = cy + (m_world[YMAX] - cy) * f;
    m_world[YMIN] = cy - (cy - m_world[YMIN]) * f;
    FitAndProject();
}

void COpenGL::IncrementalPanning(int direction, double fraction)
{
    using namespace detail_transforms;
    AddViewListNode();
    const double dx = fraction * (m_world[XMAX] - m_world[XMIN]);
    const double dy = fraction * (m_world[YMAX] - m_world[YMIN]);
    // The window goes right, left, down and up for 0 to 3, so a fraction of 0.25 moves one 400
    // wide by 100. Another direction leaves it in place, though the view has been saved.
    switch (direction) {
    case 0: m_world[XMIN] += dx; m_world[XMAX] += dx; break;
    case 1: m_world[XMIN] -= dx; m_world[XMAX] -= dx; break;
    case 2: m_world[YMIN] -= dy; m_world[YMAX] -= dy; break;
    case 3: m_world[YMIN] += dy; m_world[YMAX] += dy; break;
    default: break;
    }
    FitAndProject();
}

void COpenGL::IncrementalZooming(int direction, double fraction)
{
    using namespace detail_transforms;
    AddViewListNode();
    // The same distance is taken from all four sides, and FitAndProject then restores the
    // proportions: at 2 to 1, 400 x 200 with a fraction of 0.1 goes to 320 x 120 and is fitted to
    // 320 x 160.
    const double d = fraction * std::max(m_world[XMAX] - m_world[XMIN], m_world[YMAX] - m_world[YMIN]);
    const double sign = direction == 0 ? 1.0 : (direction == 1 ? -1.0 : 0.0);
    m_world[XMIN] += sign * d;
    m_world[YMIN] += sign * d;
    m_world[XMAX] -= sign * d;
    m_world[YMAX] -= sign * d;
    FitAndProject();
}

void COpenGL::Rotate(const double& dx, const double& dy, const double& dz)
{
    // The saved node holds the window, view code and mode but no angles, so going back to it does
    // not undo the turn.
    AddViewListNode();
    m_rotation[0] = static_cast<float>(m_rotation[0] + dx);
    m_rotation[1] = static_cast<float>(m_rotation[1] + dy);
    m_rotation[2] = static_cast<float>(m_rotation[2] + dz);
    SetScaleRatio();
}

void COpenGL::RotateAboutPoint(const double&, const double&, const double& az, const double& px,
                               const double& py, const double& pz)
{
    if (!BindContext())
        return;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // OpenGL applies the last call first: the point goes to the origin, the turn is made there,
    // and the point returns to its place. Only the angle about z is used.
    glTranslated(px, py, pz);
    glRotated(az, 0.0, 0.0, 1.0);
    glTranslated(-px, -py, -pz);
}

// Stores the angles in degrees and nothing more; the window and the matrices stay as they are.
void COpenGL::SetRotationAngle(const double& x, const double& y, const double& z)
{
    m_rotation[0] = static_cast<float>(x);
    m_rotation[1] = static_cast<float>(y);
    m_rotation[2] = static_cast<float>(z);
}

void COpenGL::SetRotationAngle(const double* x, const double* y, const double* z)
{
    SetRotationAngle(*x, *y, *z);
}

void COpenGL::GetRotationAngle(double& x, double& y, double& z) const
{
    x = m_rotation[0];
    y = m_rotation[1];
    z = m_rotation[2];
}

void COpenGL::SetRotationForView(int code)
{
    switch (code) {
    case 0: SetRotationAngle(-90.0, 0.0, 0.0); break;
    case 1: SetRotationAngle(270.0, 0.0, 90.0); break;
    case 2: SetRotationAngle(270.0, 0.0, -90.0); break;
    case 3: case 4: SetRotationAngle(0.0, 0.0, 0.0); break;
    case 5: SetRotationAngle(-65.0, 0.0, -30.0); break;
    case 10: SetRotationAngle(-90.0, 0.0, 180.0); break;
    default: break;
    }
}

void COpenGL::SetCurrentView(int code)
{
    // The old view's window must be stored while m_nViewCode still names it; after the change it
    // would overwrite the entry of the new view.
    StoreViewLimits();
    m_nViewCode = code;
    SetViewLimits();
    SetRotationForView(code);
    // The window loaded may have been stored at another size of the client area, so it is fitted
    // again.
    SetScaleRatio();
}

void COpenGL::SetCurrentView(const int& code, const int& mode)
{
    StoreViewLimits();
    m_nViewCode = code;
    m_nDrawingMode = mode;
    SetViewLimits();
    SetRotationForView(code);
    SetScaleRatio();
}

// Overwrites the newest entry for the current view code and drawing mode. It adds none, so a pair
// without an entry is not remembered.
void COpenGL::StoreViewLimits()
{
    for (auto it = m_viewLimits.rbegin(); it != m_viewLimits.rend(); ++it) {
        if (it->m_nViewCode == m_nViewCode && it->m_nDrawingMode == m_nDrawingMode) {
            using namespace detail_transforms;
            it->m_dXMin = m_world[XMIN];
            it->m_dXMax = m_world[XMAX];
            it->m_dYMin = m_world[YMIN];
            it->m_dYMax = m_world[YMAX];
            it->m_dZMin = m_world[ZMIN];
            it->m_dZMax = m_world[ZMAX];
            return;
        }
    }
}

// Counterpart of StoreViewLimits; when no entry matches, the window of the previous view stays in
// force.
void COpenGL::SetViewLimits()
{
    for (auto it = m_viewLimits.rbegin(); it != m_viewLimits.rend(); ++it) {
        if (it->m_nViewCode == m_nViewCode && it->m_nDrawingMode == m_nDrawingMode) {
            using namespace detail_transforms;
            m_world[XMIN] = it->m_dXMin;
            m_world[XMAX] = it->m_dXMax;
            m_world[YMIN] = it->m_dYMin;
            m_world[YMAX] = it->m_dYMax;
            m_world[ZMIN] = it->m_dZMin;
            m_world[ZMAX] = it->m_dZMax;
            return;
        }
    }
}

// Gives each standard view an entry in m_viewLimits for mode 0, all starting from the present
// window. The searches run from the back, so the entries of a later call take precedence over
// earlier ones.
void COpenGL::AddPrevSetting()
{
    const int codes[] = {0, 1, 2, 3, 4, 5, 10};
    const int savedCode = m_nViewCode;
    const int savedMode = m_nDrawingMode;
    for (int code : codes) {
        m_nViewCode = code;
        m_nDrawingMode = 0;
        // AddViewListNode serves only to build the entry from the codes set above; it is taken off
        // m_prevViews again, so the list for ZoomPrev ends up unchanged.
        AddViewListNode();
        m_viewLimits.push_back(m_prevViews.back());
        m_prevViews.pop_back();
    }
    m_nViewCode = savedCode;
    m_nDrawingMode = savedMode;
}

void COpenGL::AddViewListNode()
{
    using namespace detail_transforms;
    CViewList node;
    node.m_nViewCode = m_nViewCode;
    node.m_nDrawingMode = m_nDrawingMode;
    node.m_dXMin = m_world[XMIN];
    node.m_dXMax = m_world[XMAX];
    node.m_dYMin = m_world[YMIN];
    node.m_dYMax = m_world[YMAX];
    node.m_dZMin = m_world[ZMIN];
    node.m_dZMax = m_world[ZMAX];
    m_prevViews.push_back(node);
}

// Goes back to the latest saved window of this view and mode, passing over those of others, and
// removes it so that the next call reaches one step further back. Returns false, with the window
// unchanged, when none matches.
bool COpenGL::RestoreNewestView(int viewCode, int drawingMode)
{
    using namespace detail_transforms;
    for (auto it = m_prevViews.rbegin(); it != m_prevViews.rend(); ++it) {
        if (it->m_nViewCode != viewCode || it->m_nDrawingMode != drawingMode)
            continue;
        m_world[XMIN] = it->m_dXMin;
        m_world[XMAX] = it->m_dXMax;
        m_world[YMIN] = it->m_dYMin;
        m_world[YMAX] = it->m_dYMax;
        m_world[ZMIN] = it->m_dZMin;
        m_world[ZMAX] = it->m_dZMax;
        // The base of a reverse iterator points one element further on, so stepping once first
        // makes erase hit the node just read. The loop must end here, as the erase invalidates the
        // iterator.
        m_prevViews.erase(std::next(it).base());
        SetScaleRatio();
        return true;
    }
    return false;
}

void COpenGL::ZoomPrev() { RestoreNewestView(m_nViewCode, m_nDrawingMode); }

void COpenGL::ResetPrveViewLimits(unsigned int mode)
{
    // Searches the windows saved under the given mode without changing the current drawing mode.
    RestoreNewestView(m_nViewCode, static_cast<int>(mode));
}

int COpenGL::IsPrveViewPresent() const
{
    // Compares the view code alone, whereas ZoomPrev matches the drawing mode as well.
    for (const CViewList& node : m_prevViews)
        if (node.m_nViewCode == m_nViewCode)
            return 1;
    return 0;
}

// LPtoUC takes the z set here as the height of the picked point; UCtoLP1 uses m_dCurrentZ instead.
void COpenGL::SetCurrentXYZ(double x, double y, double z)
{
    m_currentXYZ[0] = x;
    m_currentXYZ[1] = y;
    m_currentXYZ[2] = z;
}

void COpenGL::GetCurrentXYZ(double& x, double& y, double& z) const
{
    x = m_currentXYZ[0];
    y = m_currentXYZ[1];
    z = m_currentXYZ[2];
}
