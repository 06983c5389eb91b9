// Drawing primitives, display lists, picking and the rubber band of the renderer.
#include "opengl/COpenGL.h"

#include "opengl/GlHelpers.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace detail_primitives {
// Smallest radius and smallest sweep that still count as an arc. The sweep is compared in the
// arc's own unit, degrees or radians.
constexpr double kMinArc = gl::kBaseTolerance * 0.01;
// Pi over 180 with pi cut to nine decimals, so 360 degrees becomes 6.283185306, about 1.2e-9 short
// of a full turn. Comparisons with a full turn therefore need a tolerance.
constexpr double kDegreesToRadians = 3.141592653 * 0.005555555555555556;
// How far each axis runs on beyond the world window, in world units.
constexpr double kAxisReach = 2000.0;

// Narrows to float, which keeps about seven significant digits: very large coordinates lose their
// fine detail here. It must be called between glBegin and glEnd.
void Vertex(double x, double y, double z)
{
    glVertex3f(static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z));
}

// GLU calls these three back while it cuts up a polygon. GLAPIENTRY gives them the calling
// convention that GLU expects.
void GLAPIENTRY TessBegin(GLenum type) { glBegin(type); }
// The data pointer is the third argument of gluTessVertex, so it has to point to three doubles
// that are still alive.
void GLAPIENTRY TessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void GLAPIENTRY TessEnd() { glEnd(); }

// Start and end angles of an arc in radians, end after start.
void ArcAnglesInRadians(const arctype_record& arc, double& start, double& end)
{
    // The angles are converted but not put in order: 350 to 10 degrees comes back as about 6.109
    // and 0.175. Each caller adds the full turn that suits its direction.
    start = arc.start_angle;
    end = arc.end_angle;
    if (arc.unit == GL_ARC_UNIT_DEGREES) {
        start *= kDegreesToRadians;
        end *= kDegreesToRadians;
    }
}

// False when a step is too small to change a huge angle or parameter: a
// loop stepping by it would never reach its end.
bool Advances(double value, double step) { return value + step != value; }

// Works on the raw angles, before any turn is added. Equal angles therefore mean no arc at all,
// and a full circle has to be given as 0 to 360, not as 0 to 0.
bool IsDegenerateArc(const arctype_record& arc)
{
    return std::fabs(arc.radius) < kMinArc || std::fabs(arc.start_angle - arc.end_angle) < kMinArc;
}

// A grid denser than this has more points than the screen has pixels: it
// would show as a solid area and take seconds to draw at every repaint.
constexpr double kMaxGridPoints = 4.0e6;

// Grid positions along one axis: from 0 up to high and from 0 down to low.
double GridPositions(double high, double low, double spacing)
{
    // Counts just what the loops will draw. For high 110, low -55 and spacing 10 it gives 12 + 6 =
    // 18; position 0 counts twice because both loops start there.
    double count = 0.0;
    if (high >= 0.0)
        count += std::floor(high / spacing) + 1.0;
    if (low <= 0.0)
        count += std::floor(-low / spacing) + 1.0;
    return count;
}

// Steps outwards from 0 and not from the window's edge, so the points stay on multiples of the
// spacing when the window is panned. The caller has already opened glBegin(GL_POINTS).
void GridRow(double y, double spacing, double xHigh, double xLow, double z)
{
    if (xHigh >= 0.0)
        for (double x = 0.0; x <= xHigh; x += spacing)
            Vertex(x, y, z);
    if (xLow <= 0.0)
        for (double x = 0.0; x >= xLow; x -= spacing)
            Vertex(x, y, z);
}
}  // namespace detail_primitives

// The attributes are set before the other overload opens glBegin, since OpenGL refuses line width
// and stipple changes inside it. They are not put back afterwards.
void COpenGL::DrawLine(const double& x1, const double& y1, const double& z1, const double& x2,
                       const double& y2, const double& z2, const unsigned long& colour,
                       const float& thickness, const unsigned int& style)
{
    SetColor(colour);
    SetLineThickness(thickness);
    SetStyle(style);
    DrawLine(x1, y1, z1, x2, y2, z2);
}

void COpenGL::DrawLine(const double& x1, const double& y1, const double& z1, const double& x2,
                       const double& y2, const double& z2)
{
    glBegin(GL_LINES);
    detail_primitives::Vertex(x1, y1, z1);
    detail_primitives::Vertex(x2, y2, z2);
    glEnd();
}

// Draws the arc counter-clockwise as about 100 chords at height z. Its angles must lie within one
// turn of each other, because a start beyond the end is corrected by a single turn.
void COpenGL::DrawArc(const arctype_record& arc, const double& z, const unsigned long& colour,
                      const float& thickness, const unsigned int& style)
{
    SetColor(colour);
    SetLineThickness(thickness);
    SetStyle(style);
    // Tested after the attributes are set, so they take effect even when the arc itself is
    // skipped.
    if (detail_primitives::IsDegenerateArc(arc))
        return;
    rxyzcoord_record s{arc.cx, arc.cy, z};
    rxyzcoord_record e{arc.cx, arc.cy, z};
    GlComputeArcEnds(arc, s, e);
    double start = 0.0, end = 0.0;
    detail_primitives::ArcAnglesInRadians(arc, start, end);
    // For 350 to 10 degrees the end becomes 370 degrees, which leaves a sweep of 20 and a step of
    // 0.2 degrees.
    if (start > end)
        end += gl::kTwoPi;
    const double step = (end - start) * 0.01;
    glBegin(GL_LINE_STRIP);
    detail_primitives::Vertex(s.x, s.y, z);
    for (double a = start; a < end && detail_primitives::Advances(a, step); a += step)
        detail_primitives::Vertex(arc.cx + arc.radius * std::cos(a),
                                  arc.cy + arc.radius * std::sin(a), z);
    // Adding up the steps gathers rounding error, so the strip is closed with the computed end
    // point and meets a neighbouring line exactly.
    detail_primitives::Vertex(e.x, e.y, z);
    glEnd();
}

// The attributes are copied first because the full version takes them by reference; passing the
// members would let the parameters alias the renderer's state while the setters run.
void COpenGL::DrawArc(const arctype_record& arc, const double& z)
{
    const unsigned long colour = m_currentColor;
    const float thickness = m_fLineThickness;
    const unsigned int style = m_nLineStyle;
    DrawArc(arc, z, colour, thickness, style);
}

// Takes the height from the arc's own centre.
void COpenGL::DrawArc(const arctype_record& arc, const unsigned long& colour,
                      const float& thickness, const unsigned int& style)
{
    DrawArc(arc, arc.cz, colour, thickness, style);
}

void COpenGL::DrawArc(const arctype_record& arc) { DrawArc(arc, arc.cz); }

// Draws an arc whose height runs evenly from zStart to zEnd. Direction 2 follows increasing
// angles, and every other value follows decreasing ones. The line style is left as it is.
void COpenGL::DrawHelicalArc(const arctype_record& arc, const double& zStart, const double& zEnd,
                             const unsigned long& colour, const float& thickness,
                             const int& direction)
{
    SetColor(colour);
    SetLineThickness(thickness);
    if (detail_primitives::IsDegenerateArc(arc))
        return;
    rxyzcoord_record s{arc.cx, arc.cy, zStart};
    rxyzcoord_record e{arc.cx, arc.cy, zEnd};
    GlComputeArcEnds(arc, s, e);
    double start = 0.0, end = 0.0;
    detail_primitives::ArcAnglesInRadians(arc, start, end);
    const bool increasing = direction == 2;
    if (increasing) {
        if (start > end)
            end += gl::kTwoPi;
    } else if (end > start) {
        // Going down through a full turn needs its own case. For 0 to 360 degrees the other branch
        // would raise the start to 360 as well and leave almost no sweep; here the path runs from
        // 360 down to 0. By contrast 10 to 350 degrees becomes 370 to 350, a sweep of 20.
        if (std::fabs(std::fabs(start - end) - gl::kTwoPi) < 0.001) {
            start = gl::kTwoPi;
            end = 0.0;
        } else {
            start += gl::kTwoPi;
        }
    }
    const double step = std::fabs(start - end) * 0.01;
    // Positive when the path descends, since it is subtracted in the loop. From 0 to -5 it is
    // 0.05, so the heights are -0.05, -0.10 and so on; for a rising path it is negative and z
    // grows.
    const double dz = (zStart - zEnd) * 0.01;
    double z = zStart;
    glBegin(GL_LINE_STRIP);
    detail_primitives::Vertex(s.x, s.y, zStart);
    const double move = increasing ? step : -step;
    for (double a = start; (increasing ? a < end : a > end) && detail_primitives::Advances(a, move);
         a += move) {
        z -= dz;
        detail_primitives::Vertex(arc.cx + arc.radius * std::cos(a),
                                  arc.cy + arc.radius * std::sin(a), z);
    }
    detail_primitives::Vertex(e.x, e.y, zEnd);
    glEnd();
}

// Draws the ellipse flat at the height cz. The major axis is given as an offset from the centre,
// ratio scales it to the minor axis, and the parameters are in radians.
void COpenGL::DrawEllipse(const ellipticalArc_record& e, const unsigned long& colour,
                          const float& thickness, const unsigned int& style)
{
    SetColor(colour);
    SetLineThickness(thickness);
    SetStyle(style);
    const double step = (e.end_param - e.start_param) * 0.01;
    const rxyzcoord_record centre{e.cx, e.cy, e.cz};
    const rxyzcoord_record major{e.cx + e.major_dx, e.cy + e.major_dy, e.cz};
    const double t = GlGetAngle(0, centre, major);
    const double a = GlDistance2D(centre, major);
    const double ct = std::cos(t), st = std::sin(t);
    // Finds the point along the ellipse's own axes and then turns it by the tilt t about the
    // centre. With a major offset of (0, 10), ratio 0.5 and u at a quarter turn, U is 0 and V is
    // 5, which lands at (cx - 5, cy).
    auto vertexAt = [&](double u) {
        const double U = a * std::cos(u);
        const double V = e.ratio * a * std::sin(u);
        detail_primitives::Vertex(e.cx + ct * U - st * V, e.cy + st * U + ct * V, e.cz);
    };
    glBegin(GL_LINE_STRIP);
    // The end parameter must be greater than the start. No turn is added here, so 6 to 1 yields
    // the single end vertex, and a strip of one vertex shows nothing.
    if (step > 0.0)
        for (double u = e.start_param; u < e.end_param && detail_primitives::Advances(u, step);
             u += step)
            vertexAt(u);
    vertexAt(e.end_param);
    glEnd();
}

void COpenGL::DrawEllipse(const ellipticalArc_record& e)
{
    const unsigned long colour = m_currentColor;
    const float thickness = m_fLineThickness;
    const unsigned int style = m_nLineStyle;
    DrawEllipse(e, colour, thickness, style);
}

// Use this one with begin set to 1. A caller that has opened glBegin itself takes the overload
// without attributes, because line width and stipple cannot change at that point.
void COpenGL::DrawTriangle(rxyzcoord_record p1, rxyzcoord_record p2, rxyzcoord_record p3,
                           rxyzcoord_record normal, int begin, int withNormal,
                           const unsigned long& colour, const float& thickness,
                           const unsigned int& style)
{
    SetColor(colour);
    SetLineThickness(thickness);
    SetStyle(style);
    DrawTriangle(p1, p2, p3, normal, begin, withNormal);
}

// With begin other than 1 the caller must have opened glBegin(GL_TRIANGLES), which lets many
// triangles share one pair. With withNormal other than 1 the normal already current in OpenGL
// applies.
void COpenGL::DrawTriangle(rxyzcoord_record p1, rxyzcoord_record p2, rxyzcoord_record p3,
                           rxyzcoord_record normal, int begin, int withNormal)
{
    if (begin == 1)
        glBegin(GL_TRIANGLES);
    if (withNormal == 1)
        glNormal3f(static_cast<GLfloat>(normal.x), static_cast<GLfloat>(normal.y),
                   static_cast<GLfloat>(normal.z));
    detail_primitives::Vertex(p1.x, p1.y, p1.z);
    detail_primitives::Vertex(p2.x, p2.y, p2.z);
    detail_primitives::Vertex(p3.x, p3.y, p3.z);
    if (begin == 1)
        glEnd();
}

// Draws a cross of two lines, not an OpenGL point. With m_dPointSize at 5 the arms reach 5 world
// units to each side, so the cross grows and shrinks with the zoom.
void COpenGL::DrawPoint(const rxyzcoord_record& p, const unsigned long& colour,
                        const float& pointThickness)
{
    SetColor(colour);
    SetPointThickness(pointThickness);
    const double s = m_dPointSize;
    glBegin(GL_LINES);
    detail_primitives::Vertex(p.x + s, p.y, p.z);
    detail_primitives::Vertex(p.x - s, p.y, p.z);
    detail_primitives::Vertex(p.x, p.y + s, p.z);
    detail_primitives::Vertex(p.x, p.y - s, p.z);
    glEnd();
}

void COpenGL::DrawPoint(const rxyzcoord_record& p)
{
    const unsigned long colour = m_currentColor;
    const float thickness = m_fPointThickness;
    DrawPoint(p, colour, thickness);
}

// Goes through DrawArc with 0 to 360 degrees, a line width of 1 and style 0, which stay in force
// afterwards.
void COpenGL::DrawCircleMarker(const rxyzcoord_record& p, double radius)
{
    arctype_record circle;
    circle.cx = p.x;
    circle.cy = p.y;
    circle.cz = p.z;
    circle.radius = radius;
    circle.unit = GL_ARC_UNIT_DEGREES;
    circle.start_angle = 0.0;
    circle.end_angle = 360.0;
    const unsigned long colour = m_currentColor;
    DrawArc(circle, p.z, colour, 1.0f, 0u);
}

void COpenGL::MarkPoint_OpenGL(const rxyzcoord_record& p, const int& kind,
                               const unsigned long& colour, const double& size,
                               const int& inPixels)
{
    double s = size == 0.0 ? m_dPointSize : size;
    // Turns pixels into world units by moving the projected point sideways and measuring how far
    // it went in the world. Where one pixel covers 0.5 units, a size of 8 becomes 4. The result
    // fits the projection of this moment, so a recorded marker scales with later zooming.
    if (inPixels == 1) {
        CPoint q;
        UCtoLP(p, &q);
        // The fraction is dropped: 5.7 moves the point by 5 pixels, and a size below 1 by none.
        q.x += static_cast<int>(s);
        rxyzcoord_record w = p;
        LPtoUC(q, &w, 0);
        s = GlDistance2D(p, w);
    }
    // An unknown kind leaves before any drawing state is touched.
    if (kind < 0 || kind > 4 || kind == 3)
        return;
    SetColor(colour);
    SetLineThickness(1.0f);
    // Kind 4 passes through this step and the next, which puts the cross inside the circle. The
    // circle opens its own glBegin, so it has to be finished before the cross starts.
    if (kind == 2 || kind == 4)
        DrawCircleMarker(p, s);
    if (kind == 0 || kind == 4) {
        glBegin(GL_LINES);
        detail_primitives::Vertex(p.x - s, p.y, p.z);
        detail_primitives::Vertex(p.x + s, p.y, p.z);
        detail_primitives::Vertex(p.x, p.y - s, p.z);
        detail_primitives::Vertex(p.x, p.y + s, p.z);
        glEnd();
    } else if (kind == 1) {
        // The first corner is repeated at the end, so that the edge from i to i + 1 needs no
        // wrap-around.
        const double c[5][2] = {{s, s}, {s, -s}, {-s, -s}, {-s, s}, {s, s}};
        glBegin(GL_LINES);
        for (int i = 0; i < 4; ++i) {
            detail_primitives::Vertex(p.x + c[i][0], p.y + c[i][1], p.z);
            detail_primitives::Vertex(p.x + c[i + 1][0], p.y + c[i + 1][1], p.z);
        }
        glEnd();
    }
}

void COpenGL::MarkPoint(const rxyzcoord_record& p, const int& kind, const int& sizePixels,
                        const unsigned long& colour)
{
    if (m_pDrawingDC != nullptr)
        MarkPointOn(*m_pDrawingDC, p, kind, sizePixels, colour);
}

// Projects p with the current view and draws around that pixel, so the marker has to be drawn
// again after the view changes.
void COpenGL::MarkPointOn(platform::DeviceContext& drawing, const rxyzcoord_record& p, int kind, int sizePixels,
                          unsigned long colour)
{
    platform::DeviceContext* dc = &drawing;
    if (kind < 0 || kind > 4)
        return;
    CPoint q;
    UCtoLP(p, &q);
    const int n = sizePixels;
    platform::Pen pen;
    pen.style = platform::PS_SOLID;
    pen.width = 1;
    pen.color = static_cast<platform::COLORREF>(colour);
    // The previous pen is kept and selected again at the end, so that other drawing in this
    // context is not affected.
    const platform::Pen oldPen = dc->SelectPen(pen);
    if (kind == 0 || kind == 4) {
        dc->MoveTo(q.x, q.y + n);
        dc->LineTo(q.x, q.y - n);
        dc->MoveTo(q.x - n, q.y);
        dc->LineTo(q.x + n, q.y);
    }
    // The same start and end point asks for the whole circle, as in GDI. The box is 2n wide and
    // centred on the marker.
    if (kind == 2 || kind == 4)
        dc->Arc(q.x - n, q.y - n, q.x + n, q.y + n, q.x, q.y + n, q.x, q.y + n);
    if (kind == 1) {
        // Polyline does not close a figure, hence five points for four sides; the diamond below
        // does the same.
        const platform::Point square[5] = {{q.x + n, q.y + n}, {q.x + n, q.y - n}, {q.x - n, q.y - n},
                                           {q.x - n, q.y + n}, {q.x + n, q.y + n}};
        dc->Polyline(square, 5);
    } else if (kind == 3) {
        const platform::Point diamond[5] = {{q.x, q.y + n}, {q.x + n, q.y}, {q.x, q.y - n},
                                            {q.x - n, q.y}, {q.x, q.y + n}};
        dc->Polyline(diamond, 5);
    }
    dc->SelectPen(oldPen);
}

// The points a and b are opposite corners. Their z is ignored and the rectangle lies at height 0.
void COpenGL::DrawFilledRect(const rxyzcoord_record& a, const rxyzcoord_record& b,
                             const unsigned long& colour)
{
    SetColor(colour);
    glBegin(GL_POLYGON);
    detail_primitives::Vertex(a.x, a.y, 0.0);
    detail_primitives::Vertex(b.x, a.y, 0.0);
    detail_primitives::Vertex(b.x, b.y, 0.0);
    detail_primitives::Vertex(a.x, b.y, 0.0);
    glEnd();
}

// Cuts the outline into pieces with the GLU tessellator, because GL_POLYGON is defined for convex
// shapes only. No combine callback is registered, so the outline must not cross itself.
void COpenGL::DrawIrregularPolygon(rxyzcoord_record* points, const int& count,
                                   const unsigned long& colour)
{
    // Slightly less than 1/255, which brings a colour byte into the range 0 to 1: 255 becomes
    // 0.999855.
    const double k = 0.003921;
    // Sets the OpenGL colour directly, so m_currentColor keeps its earlier value. The alpha of 0.1
    // has a visible effect only while blending is enabled.
    glColor4d((colour & 0xFF) * k, ((colour >> 8) & 0xFF) * k, ((colour >> 16) & 0xFF) * k, 0.1);
    if (!points || count <= 0)
        return;
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return;
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&detail_primitives::TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&detail_primitives::TessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&detail_primitives::TessEnd));
    gluTessProperty(tess, GLU_TESS_TOLERANCE, 1e-5);
    // The tessellator keeps the vertex addresses until the polygon ends.
    std::vector<std::array<GLdouble, 3>> copies(static_cast<size_t>(count));
    // The vector already has its full size, so the element addresses handed to GLU do not move.
    for (int i = 0; i < count; ++i)
        copies[static_cast<size_t>(i)] = {points[i].x, points[i].y, points[i].z};
    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
    // Each address is passed twice: once as the coordinates to work on and once as the data that
    // comes back to TessVertex.
    for (auto& v : copies)
        gluTessVertex(tess, v.data(), v.data());
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}

void COpenGL::DrawGrid(const double& spacing)
{
    SetColor(0xFFFFFF);
    SetPointThickness(1.0f);
    // A spacing that is not positive would never reach the window's edge.
    if (!(spacing > 0.0))
        return;
    // Multiplying by 1.1 carries the grid past the edges of a window that spans the origin: -90 to
    // 470 becomes -99 to 517.
    const double xHigh = 1.1 * m_world[1];
    const double xLow = 1.1 * m_world[0];
    const double yHigh = 1.1 * m_world[3];
    const double yLow = 1.1 * m_world[2];
    // With the starting window and a spacing of 10 this is 62 * 45 = 2790 points. A spacing of 0.1
    // would need about 27 million, and the grid is left out.
    const double points = detail_primitives::GridPositions(xHigh, xLow, spacing) *
                          detail_primitives::GridPositions(yHigh, yLow, spacing);
    // Written as a negated comparison so that a NaN count also ends here; with a plain "greater
    // than" it would go on to the loops.
    if (!(points <= detail_primitives::kMaxGridPoints))
        return;
    glBegin(GL_POINTS);
    if (yHigh >= 0.0)
        for (double y = 0.0; y <= yHigh; y += spacing)
            detail_primitives::GridRow(y, spacing, xHigh, xLow, m_dCurrentZ);
    if (yLow <= 0.0)
        for (double y = 0.0; y >= yLow; y -= spacing)
            detail_primitives::GridRow(y, spacing, xHigh, xLow, m_dCurrentZ);
    glEnd();
}

// Draws x in red, y in green and z in blue as dashed lines through the origin. The colours bypass
// SetColor, so m_currentColor does not change.
void COpenGL::DrawAxis()
{
    using detail_primitives::kAxisReach;
    using detail_primitives::Vertex;
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x0C0F);
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    // The x and y axes are drawn as two halves from the origin. OpenGL restarts the dash pattern
    // for each separate line, so the dashes run outwards evenly on both sides.
    Vertex(0.0, 0.0, 0.0);
    Vertex(m_world[0] - kAxisReach, 0.0, 0.0);
    Vertex(0.0, 0.0, 0.0);
    Vertex(m_world[1] + kAxisReach, 0.0, 0.0);
    glColor3f(0.0f, 1.0f, 0.0f);
    Vertex(0.0, 0.0, 0.0);
    Vertex(0.0, m_world[2] - kAxisReach, 0.0);
    Vertex(0.0, 0.0, 0.0);
    Vertex(0.0, m_world[3] + kAxisReach, 0.0);
    glColor3f(0.0f, 0.0f, 1.0f);
    Vertex(0.0, 0.0, m_world[4] - kAxisReach);
    Vertex(0.0, 0.0, m_world[5] + kAxisReach);
    glEnd();
    // Red stays the current OpenGL colour, and stippling is off afterwards whatever it was before.
    glColor3f(1.0f, 0.0f, 0.0f);
    glDisable(GL_LINE_STIPPLE);
}

// Draws a wire outline of two circles joined by four straight sides around the origin. The
// diameters may differ: with d1 10, d2 0 and h 5 the top circle is skipped as degenerate and the
// sides, such as (5, 0, 0) to (0, 0, 5), meet in a tip.
void COpenGL::DrawCylinder_Mill(const double& d1, const double& d2, const double& h)
{
    arctype_record bottom;
    bottom.radius = d1 / 2.0;
    bottom.unit = GL_ARC_UNIT_DEGREES;
    bottom.start_angle = 0.0;
    bottom.end_angle = 360.0;
    arctype_record top = bottom;
    top.radius = d2 / 2.0;
    top.cz = h;
    DrawArc(bottom);
    DrawArc(top);
    const double dirs[4][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    for (const auto& d : dirs) {
        const double x1 = bottom.radius * d[0], y1 = bottom.radius * d[1];
        const double x2 = top.radius * d[0], y2 = top.radius * d[1];
        const double z0 = 0.0;
        DrawLine(x1, y1, z0, x2, y2, h);
    }
}

// Until EndDisplayList the OpenGL commands are recorded and not shown. Lists cannot be nested, so
// the open one has to be closed before the next begins.
unsigned int COpenGL::BeginDisplayList()
{
    if (!BindContext())
        return 0;
    const GLuint id = glGenLists(1);
    // OpenGL does not give out 0 as a list id, so it can serve as the failure result.
    if (id == 0)
        return 0;
    glNewList(id, GL_COMPILE);
    m_displayLists.push_back(id);
    return id;
}

// Does not bind a context itself: the one bound by BeginDisplayList must still be current.
void COpenGL::EndDisplayList() { glEndList(); }

// Expects the right context to be current. OpenGL ignores an id without a list, so the 0 of a
// failed BeginDisplayList draws nothing.
void COpenGL::DrawDisplayList(int id) { glCallList(static_cast<GLuint>(id)); }

// Ids belong to a context, so it is bound first; in another context the same number could be a
// different list. Without a context nothing is deleted.
void COpenGL::DeleteDisplayList(unsigned int id)
{
    if (BindContext())
        glDeleteLists(id, 1);
}

// The three shifts add up to one by (dx, dy, dz). Saving and restoring the matrix keeps the shift
// from reaching later drawing, provided that the modelview matrix is the selected one.
void COpenGL::TransalteDisplayList(const unsigned int& id, const double& dx, const double& dy,
                                   const double& dz)
{
    glPushMatrix();
    glTranslated(dx, 0.0, 0.0);
    glTranslated(0.0, dy, 0.0);
    glTranslated(0.0, 0.0, dz);
    glCallList(id);
    glPopMatrix();
}

// All four pointers are read without a test, so none may be null.
void COpenGL::TransalteDisplayList(const unsigned int* id, const double* dx, const double* dy,
                                   const double* dz)
{
    TransalteDisplayList(*id, *dx, *dy, *dz);
}

// Opens a pass in which OpenGL reports what would be drawn near the mouse instead of drawing it.
// It pushes the projection and modelview matrices, and EndPickingProcess pops them again.
void COpenGL::StartPickingProcess(int x, int y)
{
    if (m_nPicking != 1 || !BindContext())
        return;
    // The buffer has to be set before the switch to GL_SELECT, otherwise OpenGL refuses the mode.
    glSelectBuffer(5, m_selectBuffer);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glLoadIdentity();
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    // Mouse y counts down from the top and OpenGL counts up from the bottom: at a viewport height
    // of 600, y = 100 becomes 500. The pick area is 5 by 5 pixels and must be multiplied in before
    // the projection that Set_Ortho adds.
    gluPickMatrix(x, m_viewport[3] - y, 5.0, 5.0, m_viewport);
    Set_Ortho();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glInitNames();
    // glLoadName replaces the top of the name stack and fails on an empty one, so a first entry is
    // pushed. Anything drawn before LoadName is reported under the name 0.
    glPushName(0);
    ApplyViewRotation();
}

// Call it before an object's glBegin, not inside it. All that is drawn until the next name counts
// as one hit.
void COpenGL::LoadName(unsigned int name)
{
    if (m_nPicking == 1)
        glLoadName(name);
}

void COpenGL::EndPickingProcess(unsigned int& name)
{
    // Asks OpenGL itself whether a pass is open, because StartPickingProcess may have returned
    // early; popping matrices it never pushed would upset the stacks.
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_SELECT)
        return;  // no picking pass is open
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Leaving GL_SELECT returns the number of hit records, or a negative number if the buffer
    // overflowed.
    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Two named objects under the mouse need eight entries, overflow the five and give -1, so name
    // is left alone, just as with no hit. Entry 3 follows the name count and the two depths.
    if (hits == 1)
        name = m_selectBuffer[3];
}

// Shows the name as a signed number, so values from 2147483648 upwards appear negative.
void COpenGL::ProcessHit(unsigned int name)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(name));
    GlShowMessage(text, 0x30);
}

void COpenGL::DrawDragFigure(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    if (m_nDragEntity == 1)
        DragLine(a, b);
    else if (m_nDragEntity == 2)
        DragRect(a, b);
}

// Draws in XOR mode, where drawing a figure a second time restores the pixels beneath it. That is
// why erasing is simply drawing at the previous point, and why the view must not change in
// between.
void COpenGL::DragEntity(const rxyzcoord_record& anchor, const rxyzcoord_record& current,
                         const rxyzcoord_record& previous, int erase, int draw)
{
    platform::DeviceContext* dc = m_pDrawingDC;
    if (m_nDragEntity == 0 || !dc)
        return;
    platform::Pen pen;
    // XOR with white inverts each colour, so the figure shows on black as white and on white as
    // black.
    pen.color = 0xFFFFFF;
    const platform::Pen oldPen = dc->SelectPen(pen);
    const int oldRop = dc->SetROP2(platform::R2_XORPEN);
    // The old figure goes first. Mode and pen are put back afterwards, since XOR would spoil
    // ordinary drawing in this context.
    if (erase == 1)
        DrawDragFigure(anchor, previous);
    if (draw != 0)
        DrawDragFigure(anchor, current);
    dc->SetROP2(oldRop);
    dc->SelectPen(oldPen);
}

void COpenGL::DragDevicePoints(const rxyzcoord_record& a, const rxyzcoord_record& b, CPoint& qa,
                               CPoint& qb)
{
    // Works on copies because UCtoLP1 changes its argument, and the caller needs its points
    // unchanged to erase the figure later.
    rxyzcoord_record ra = a, rb = b;
    UCtoLP1(ra);
    UCtoLP1(rb);
    UCtoLP(ra, &qa);
    UCtoLP(rb, &qb);
}

// Uses the pen and mode selected in the context; DragEntity has set them to white and XOR.
void COpenGL::DragLine(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    platform::DeviceContext* dc = m_pDrawingDC;
    if (!dc)
        return;
    CPoint qa, qb;
    DragDevicePoints(a, b, qa, qb);
    dc->MoveTo(qa.x, qa.y);
    dc->LineTo(qb.x, qb.y);
}

// The corners are formed in device coordinates, so the sides stay parallel to the screen even in a
// rotated view. From (10, 20) and (50, 80) the path goes by (10, 80), (50, 80) and (50, 20) back
// to its start.
void COpenGL::DragRect(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    platform::DeviceContext* dc = m_pDrawingDC;
    if (!dc)
        return;
    CPoint qa, qb;
    DragDevicePoints(a, b, qa, qb);
    const platform::Point corners[5] = {{qa.x, qa.y}, {qa.x, qb.y}, {qb.x, qb.y}, {qb.x, qa.y}, {qa.x, qa.y}};
    dc->Polyline(corners, 5);
}
