#include "simulation/ui/SimulationScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>

#include "opengl/COpenGL.h"
#include "platform/base/StringTable.h"
#include "simulation/control/SimulationController.h"

namespace simulation {

namespace detail_simulationscene {

void GLAPIENTRY TessBegin(GLenum type) { glBegin(type); }
void GLAPIENTRY TessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void GLAPIENTRY TessEnd() { glEnd(); }
void GLAPIENTRY TessCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* polygonData)
{
    auto* extra = static_cast<std::vector<std::array<GLdouble, 3>>*>(polygonData);
    // A deque-like reserve keeps earlier addresses valid: the tessellator
    // holds them until the polygon ends.
    extra->push_back({coords[0], coords[1], coords[2]});
    *out = extra->back().data();
}

void SetColour(platform::COLORREF colour, double shade = 1.0)
{
    glColor3d((colour & 0xFF) / 255.0 * shade, ((colour >> 8) & 0xFF) / 255.0 * shade,
              ((colour >> 16) & 0xFF) / 255.0 * shade);
}

// Fills the polygons as one area (odd winding: a hole stays open).
void FillPolygons(const std::vector<SectionPolygon>& polygons, double sign)
{
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return;
    size_t total = 0;
    for (const SectionPolygon& p : polygons)
        total += p.size();
    std::vector<std::array<GLdouble, 3>> vertices;
    vertices.reserve(total);
    std::vector<std::array<GLdouble, 3>> extra;
    extra.reserve(4 * total + 16);
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&TessCombine));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, &extra);
    for (const SectionPolygon& p : polygons) {
        if (p.size() < 3)
            continue;
        gluTessBeginContour(tess);
        for (const SectionPoint& q : p) {
            vertices.push_back({q.z, sign * q.r, 0.0});
            gluTessVertex(tess, vertices.back().data(), vertices.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}

// Flat colours: the scene's lights would turn the stock grey.
struct FlatColours {
    FlatColours()
    {
        glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
    }
    ~FlatColours() { glPopAttrib(); }
    FlatColours(const FlatColours&) = delete;
    FlatColours& operator=(const FlatColours&) = delete;
};

}  // namespace detail_simulationscene

void DrawSectionAndMirror(const std::vector<SectionPolygon>& polygons, platform::COLORREF colour)
{
    using namespace detail_simulationscene;
    FlatColours flat;
    SetColour(colour);
    FillPolygons(polygons, 1.0);
    FillPolygons(polygons, -1.0);
}

void DrawSolidOfRevolution(const std::vector<SectionPolygon>& polygons, platform::COLORREF colour,
                           int segments)
{
    using namespace detail_simulationscene;
    FlatColours flat;
    const double pi = 3.14159265358979323846;
    for (const SectionPolygon& p : polygons) {
        for (size_t i = 0; i < p.size(); ++i) {
            const SectionPoint& a = p[i];
            const SectionPoint& b = p[(i + 1) % p.size()];
            if (a.r <= 0.0 && b.r <= 0.0)
                continue;  // an edge on the axis sweeps nothing
            const double dz = b.z - a.z, dr = b.r - a.r;
            const double length = std::hypot(dz, dr);
            if (length == 0.0)
                continue;
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k <= segments; ++k) {
                const double t = 2.0 * pi * k / segments;
                // The facet's normal turned about the axis, lit from the viewer's side.
                const double ny = dz / length * std::cos(t), nz = dz / length * std::sin(t);
                SetColour(colour, 0.35 + 0.65 * std::fabs(0.6 * ny + 0.8 * nz));
                glVertex3d(a.z, a.r * std::cos(t), a.r * std::sin(t));
                glVertex3d(b.z, b.r * std::cos(t), b.r * std::sin(t));
            }
            glEnd();
        }
    }
}

void DrawSolidStock(const std::vector<SectionPolygon>& polygons, platform::COLORREF colour,
                    int viewPlane)
{
    if (viewPlane == kTopPlane)
        DrawSectionAndMirror(polygons, colour);
    else
        DrawSolidOfRevolution(polygons, colour);
}

void DrawSectionOutline(const SectionPolygon& section, platform::COLORREF colour)
{
    using namespace detail_simulationscene;
    FlatColours flat;
    SetColour(colour);
    for (double sign : {1.0, -1.0}) {
        glBegin(GL_LINE_LOOP);
        for (const SectionPoint& p : section)
            glVertex3d(p.z, sign * p.r, 0.0);
        glEnd();
    }
}

void DrawMotions(COpenGL& gl, const std::vector<SimulatedMotion>& motions)
{
    for (const SimulatedMotion& m : motions) {
        gl.SetStyle(m.kind == 14 ? 10u : 0u);
        gl.DrawLine(m.from.x, m.from.y, m.from.z, m.to.x, m.to.y, m.to.z,
                    m.kind == 36 ? 0x00FFFFul : GetToolColour(m.colourIndex), 1.0f, 0);
    }
    gl.SetStyle(0u);
}

void DrawToolOutline(COpenGL& gl, const SimulatedTool& tool, platform::COLORREF colour)
{
    const rxyzcoord_record& at = tool.position;
    for (const ToolOutlineSegment& s : tool.outline)
        gl.DrawLine(at.x + s.a.x, at.y + s.a.y, 0, at.x + s.b.x, at.y + s.b.y, 0, colour, 1.0f, 0);
}

void DrawOriginAxes(platform::DeviceContext& dc, const WorldWindow& world, platform::Point origin,
                    int clientWidth, int clientHeight)
{
    const WorldWindow wide = WidenedWindow(world);
    const platform::Pen pen = dc.SelectPen(platform::Pen{platform::PS_DASHDOT, 1, 0xFFFFFF});
    const int rop = dc.SetROP2(platform::R2_COPYPEN);
    const int mode = dc.SetBkMode(platform::TRANSPARENT);
    if (wide.ymin <= 0.0 && wide.ymax >= 0.0) {
        dc.MoveTo(0, origin.y);
        dc.LineTo(clientWidth, origin.y);
    }
    if (wide.xmin <= 0.0 && wide.xmax >= 0.0) {
        dc.MoveTo(origin.x, 0);
        dc.LineTo(origin.x, clientHeight);
    }
    dc.SetBkMode(mode);
    dc.SetROP2(rop);
    dc.SelectPen(pen);
    DrawAxisLabels(dc, clientWidth, clientHeight);
}

namespace detail_simulationscene {

// The axis letter of a coordinate label ("Z" of "Z coord"); the whole text
// when the letter is not in it.
std::string AxisLetter(unsigned stringId, char letter)
{
    const std::string text = platform::LoadString(stringId);
    return text.find(letter) != std::string::npos ? std::string(1, letter) : text;
}

}  // namespace detail_simulationscene

void DrawAxisLabels(platform::DeviceContext& dc, int clientRight, int clientBottom)
{
    using namespace detail_simulationscene;
    const int ox = static_cast<int>(0.03 * clientRight);
    const int oy = static_cast<int>(0.1 * clientBottom);
    const int length = oy - 10;
    const platform::Pen pen = dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, 0xFFFFFF});
    platform::Font font;
    font.face = "Arial";
    font.height = 10;
    font.weight = 100;
    const platform::Font oldFont = dc.SelectFont(font);
    const platform::COLORREF text = dc.SetTextColor(0x00FFFF);
    const platform::COLORREF back = dc.SetBkColor(0x000000);
    dc.MoveTo(ox, oy);
    dc.LineTo(ox + length, oy);
    dc.TextOut(ox + length + 5, oy, AxisLetter(25718, 'Z'));
    dc.MoveTo(ox, oy);
    dc.LineTo(ox, oy - length);
    dc.TextOut(ox + 6, oy - length - 5, AxisLetter(25716, 'X'));
    dc.SetBkColor(back);
    dc.SetTextColor(text);
    dc.SelectFont(oldFont);
    dc.SelectPen(pen);
}

void SimulationScene::Reset()
{
    m_motions.clear();
    m_next = 0;
}

void SimulationScene::TakeNewMotions(const SimulationController& controller)
{
    std::vector<SimulatedMotion> fresh;
    const std::size_t count = controller.CopyMotions(m_next, fresh);
    if (count < m_next) {
        // A new run began since the last repaint.
        Reset();
        controller.CopyMotions(0, m_motions);
        m_next = m_motions.size();
        return;
    }
    m_motions.insert(m_motions.end(), fresh.begin(), fresh.end());
    m_next = count;
}

void SimulationScene::Draw(COpenGL& gl, const SimulationController& controller,
                           const SectionPolygon& blank)
{
    const SimulationSettings settings = controller.GetSettings();
    if (controller.IsSolidMode()) {
        std::vector<SectionPolygon> stock = controller.Stock().Snapshot();
        if (stock.empty() && controller.Stock().Version() == 0 && blank.size() >= 3)
            stock.push_back(blank);
        DrawSolidStock(stock, settings.blankColour, controller.GetViewPlane());
    } else {
        TakeNewMotions(controller);
        if (settings.showBlankOutline && blank.size() >= 3)
            DrawSectionOutline(blank, settings.blankColour);
        DrawMotions(gl, m_motions);
    }
    const SimulatedTool tool = controller.Tool();
    if (tool.shown && (controller.IsSolidMode() || settings.toolInLineMode))
        DrawToolOutline(gl, tool, GetToolColour(tool.colourIndex));
}

}  // namespace simulation
