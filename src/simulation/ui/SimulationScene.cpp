#include "simulation/ui/SimulationScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>

#include "machining/framework/setup/CWorkSetUp.h"
#include "opengl/COpenGL.h"
#include "platform/base/StringTable.h"
#include "simulation/control/SimulationController.h"
#include "simulation/scene/ChuckJaws.h"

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

// Flat colours for the raw fills and outlines (the scene's lights would turn
// the stock grey); everything they change is restored.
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

// Unlit lines through the renderer: only the lighting switch is touched, so
// the renderer's own record of colour and line style stays true.
struct NoLighting {
    NoLighting() : wasOn(glIsEnabled(GL_LIGHTING) == GL_TRUE) { glDisable(GL_LIGHTING); }
    ~NoLighting()
    {
        if (wasOn)
            glEnable(GL_LIGHTING);
    }
    NoLighting(const NoLighting&) = delete;
    NoLighting& operator=(const NoLighting&) = delete;
    bool wasOn;
};

// The tool is drawn over the scene, as a window draws over what it shows:
// at the stock's depth the depth test hid every line of it that lay on the
// stock, and all of its mirror image, which stands on the stock's mirror half.
struct OverTheScene {
    OverTheScene() : wasOn(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) { glDisable(GL_DEPTH_TEST); }
    ~OverTheScene()
    {
        if (wasOn)
            glEnable(GL_DEPTH_TEST);
    }
    OverTheScene(const OverTheScene&) = delete;
    OverTheScene& operator=(const OverTheScene&) = delete;
    bool wasOn;
};

bool IsDrawnMotion(const SimulatedMotion& m) { return m.kind == 13 || m.kind == 14 || m.kind == 36; }

// A section and its mirror about the axis as closed lines.
void ListOutline(const SectionPolygon& section, platform::COLORREF colour)
{
    SetColour(colour);
    for (double sign : {1.0, -1.0}) {
        glBegin(GL_LINE_LOOP);
        for (const SectionPoint& p : section)
            glVertex3d(p.z, sign * p.r, 0.0);
        glEnd();
    }
}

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
    ListOutline(section, colour);
}

void DrawMotions(COpenGL& gl, const std::vector<SimulatedMotion>& motions)
{
    detail_simulationscene::NoLighting unlit;
    for (const SimulatedMotion& m : motions) {
        gl.SetStyle(m.kind == 14 ? 10u : 0u);
        gl.DrawLine(m.from.x, m.from.y, m.from.z, m.to.x, m.to.y, m.to.z,
                    m.kind == 36 ? 0x00FFFFul : GetToolColour(m.colourIndex), 1.0f, 0);
    }
    gl.SetStyle(0u);
}

void DrawToolOutline(COpenGL& gl, const SimulatedTool& tool, platform::COLORREF colour)
{
    detail_simulationscene::NoLighting unlit;
    detail_simulationscene::OverTheScene over;
    const rxyzcoord_record& at = tool.position;
    for (const ToolOutlineSegment& s : tool.outline)
        gl.DrawLine(at.x + s.a.x, at.y + s.a.y, 0, at.x + s.b.x, at.y + s.b.y, 0, colour, 1.0f, 0);
}

void DrawOverStock(const std::function<void()>& draw)
{
    detail_simulationscene::NoLighting unlit;
    detail_simulationscene::OverTheScene over;
    draw();
}

void DrawToolMirror(COpenGL& gl, const SimulatedTool& tool)
{
    detail_simulationscene::NoLighting unlit;
    detail_simulationscene::OverTheScene over;
    // The mirror point of the tool's position: the stock's mirror half is
    // where its image stands, never under the tool's own tip.
    const rxyzcoord_record at{tool.position.x, -tool.position.y, 0.0};
    for (const ToolOutlineSegment& s : tool.mirror)
        gl.DrawLine(at.x + s.a.x, at.y + s.a.y, 0, at.x + s.b.x, at.y + s.b.y, 0, 0x000000u, 1.0f, 0);
}

void DrawToolsAtMotionEnds(const std::vector<SimulatedMotion>& motions, std::size_t count, std::size_t first,
                           const std::vector<RunToolOutline>& tools)
{
    using namespace detail_simulationscene;
    FlatColours flat;
    glBegin(GL_LINES);
    for (std::size_t i = 0; i < count && i < motions.size(); ++i) {
        const SimulatedMotion& m = motions[i];
        if (!IsDrawnMotion(m))
            continue;
        // Chords of one arc share the motion's number: the tool shows at the arc's end.
        if (i + 1 < motions.size() && motions[i + 1].index == m.index && IsDrawnMotion(motions[i + 1]))
            continue;
        const RunToolOutline* tool = nullptr;
        for (const RunToolOutline& t : tools)
            if (t.firstMotion <= first + i)
                tool = &t;
        if (tool == nullptr)
            continue;
        SetColour(GetToolColour(m.colourIndex));
        for (const ToolOutlineSegment& s : tool->outline) {
            glVertex3d(m.to.x + s.a.x, m.to.y + s.a.y, 0.0);
            glVertex3d(m.to.x + s.b.x, m.to.y + s.b.y, 0.0);
        }
    }
    glEnd();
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

void DrawChuckJaws(COpenGL& gl, const SectionPolygon& blank, const CWorkSetUp& setUp)
{
    JawRectangle jaw;
    if (!UpperChuckJaw(blank, setUp.m_dJawPosition, setUp.m_dJawLength, setUp.m_dJawHeight, jaw))
        return;
    detail_simulationscene::NoLighting unlit;
    const platform::COLORREF grey = 0xC0C0C0;
    gl.DrawFilledRect({jaw.xmin, jaw.ymin, 0}, {jaw.xmax, jaw.ymax, 0}, grey);
    gl.DrawFilledRect({jaw.xmin, -jaw.ymax, 0}, {jaw.xmax, -jaw.ymin, 0}, grey);
    // Over the solid each jaw stands out by a white outline of one pixel.
    detail_simulationscene::OverTheScene over;
    const unsigned long white = 0xFFFFFF;
    for (const double sign : {1.0, -1.0}) {
        const double y1 = sign * jaw.ymin, y2 = sign * jaw.ymax;
        gl.DrawLine(jaw.xmin, y1, 0, jaw.xmax, y1, 0, white, 1.0f, 0);
        gl.DrawLine(jaw.xmax, y1, 0, jaw.xmax, y2, 0, white, 1.0f, 0);
        gl.DrawLine(jaw.xmax, y2, 0, jaw.xmin, y2, 0, white, 1.0f, 0);
        gl.DrawLine(jaw.xmin, y2, 0, jaw.xmin, y1, 0, white, 1.0f, 0);
    }
}

namespace detail_simulationscene {

// Raw GL for the lists: the renderer's record of colour and line style
// must not leave a colour out of a list.
void ListLines(const std::vector<SimulatedMotion>& motions, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const SimulatedMotion& m = motions[i];
        if (!IsDrawnMotion(m))
            continue;
        if (m.kind == 14) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0x0C0F);
        } else {
            glDisable(GL_LINE_STIPPLE);
        }
        SetColour(m.kind == 36 ? 0x00FFFFu : GetToolColour(m.colourIndex));
        glBegin(GL_LINES);
        glVertex3d(m.from.x, m.from.y, m.from.z);
        glVertex3d(m.to.x, m.to.y, m.to.z);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
}

// What the lists change is given back, so that the renderer's record of
// the current colour and line style stays true after a list is called.
struct ListState {
    ListState()
    {
        glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_LIGHTING_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
    }
    ~ListState() { glPopAttrib(); }
    ListState(const ListState&) = delete;
    ListState& operator=(const ListState&) = delete;
};

}  // namespace detail_simulationscene

void DrawThreadForms(const std::vector<ThreadFormDisplay>& forms)
{
    using namespace detail_simulationscene;
    for (const ThreadFormDisplay& form : forms) {
        FlatColours flat;
        // Over the scene, as the tool: at the stock's depth the test hid
        // every flank that stood on the solid stock.
        OverTheScene over;
        SetColour(0x00FFFF);
        glBegin(GL_LINES);
        for (const ToolOutlineSegment& line : form.lines) {
            glVertex3d(line.a.x, line.a.y, 0.0);
            glVertex3d(line.b.x, line.b.y, 0.0);
        }
        glEnd();
    }
}

WindowMapping WindowMappingOf(COpenGL& gl)
{
    // Points far apart keep the rounding of the window points out of the
    // scale.
    constexpr double kSpan = 10000.0;
    CPoint origin, alongX, alongY;
    gl.UCtoLP(rxyzcoord_record{0.0, 0.0, 0.0}, &origin);
    gl.UCtoLP(rxyzcoord_record{kSpan, 0.0, 0.0}, &alongX);
    gl.UCtoLP(rxyzcoord_record{0.0, kSpan, 0.0}, &alongY);
    WindowMapping map;
    map.ax = (alongX.x - origin.x) / kSpan;
    map.ay = (alongX.y - origin.y) / kSpan;
    map.bx = (alongY.x - origin.x) / kSpan;
    map.by = (alongY.y - origin.y) / kSpan;
    map.cx = origin.x;
    map.cy = origin.y;
    int x = 0, y = 0;
    gl.GetViewPort(x, y, map.width, map.height);
    map.valid = map.width > 0 && map.height > 0 && (map.ax != 0.0 || map.bx != 0.0) &&
                (map.ay != 0.0 || map.by != 0.0);
    return map;
}

void SimulationScene::Reset()
{
    m_motions.clear();
    m_first = 0;
    m_next = 0;
    m_dropped.insert(m_dropped.end(), m_toolpathLists.begin(), m_toolpathLists.end());
    m_toolpathLists.clear();
    InvalidateSceneList();
}

void SimulationScene::InvalidateSceneList() { m_sceneValid = false; }

void SimulationScene::DeleteDroppedLists()
{
    for (unsigned id : m_dropped)
        glDeleteLists(id, 1);
    m_dropped.clear();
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

void SimulationScene::FreezeFinishedTools(const std::vector<RunToolOutline>* tools)
{
    using namespace detail_simulationscene;
    // A motion in another colour than the first drawn one starts the next
    // tool: everything before it is finished and goes into a list.
    for (;;) {
        int colour = -1;
        std::size_t split = 0;
        for (std::size_t i = 0; i < m_motions.size(); ++i) {
            if (!IsDrawnMotion(m_motions[i]) || m_motions[i].kind == 36)
                continue;
            if (colour < 0) {
                colour = m_motions[i].colourIndex;
            } else if (m_motions[i].colourIndex != colour) {
                split = i;
                break;
            }
        }
        if (split == 0)
            return;
        const GLuint id = glGenLists(1);
        if (id == 0)
            return;
        glNewList(id, GL_COMPILE);
        ListLines(m_motions, split);
        if (tools != nullptr)
            DrawToolsAtMotionEnds(m_motions, split, m_first, *tools);
        glEndList();
        m_toolpathLists.push_back(id);
        m_motions.erase(m_motions.begin(), m_motions.begin() + static_cast<std::ptrdiff_t>(split));
        m_first += split;
    }
}

void SimulationScene::BuildSceneList(const SimulationController& controller, const SectionPolygon& blank)
{
    using namespace detail_simulationscene;
    if (m_sceneList != 0)
        glDeleteLists(m_sceneList, 1);
    m_sceneList = glGenLists(1);
    m_sceneValid = true;
    if (m_sceneList == 0)
        return;
    ++m_sceneBuilds;
    const SimulationSettings settings = controller.GetSettings();
    glNewList(m_sceneList, GL_COMPILE);
    if (settings.showBlankOutline != 0) {
        // The stock the run starts from: what the items before the first
        // selected one leave, else the blank.
        if (controller.HasLeadingStock()) {
            for (const SectionPolygon& p : controller.Stock().Snapshot())
                ListOutline(p, settings.blankColour);
        } else if (blank.size() >= 3) {
            ListOutline(blank, settings.blankColour);
        }
    }
    JawRectangle jaw;
    if (const CWorkSetUp* setUp = controller.Job().workSetUp;
        setUp != nullptr &&
        UpperChuckJaw(blank, setUp->m_dJawPosition, setUp->m_dJawLength, setUp->m_dJawHeight, jaw)) {
        SetColour(0xC0C0C0);
        glBegin(GL_QUADS);
        for (double sign : {1.0, -1.0}) {
            glVertex3d(jaw.xmin, sign * jaw.ymin, 0.0);
            glVertex3d(jaw.xmax, sign * jaw.ymin, 0.0);
            glVertex3d(jaw.xmax, sign * jaw.ymax, 0.0);
            glVertex3d(jaw.xmin, sign * jaw.ymax, 0.0);
        }
        glEnd();
    }
    glEndList();
}

void SimulationScene::Draw(COpenGL& gl, const SimulationController& controller,
                           const SectionPolygon& blank)
{
    using namespace detail_simulationscene;
    DeleteDroppedLists();
    const SimulationSettings settings = controller.GetSettings();
    if (controller.IsSolidMode()) {
        // The worker walks a rapid in this window's pixels.
        controller.SetWindowMapping(WindowMappingOf(gl));
        std::vector<SectionPolygon> stock = controller.Stock().Snapshot();
        if (stock.empty() && controller.Stock().Version() == 0 && blank.size() >= 3)
            stock.push_back(blank);
        DrawSolidStock(stock, settings.blankColour, controller.GetViewPlane());
        if (const CWorkSetUp* setUp = controller.Job().workSetUp)
            DrawChuckJaws(gl, blank, *setUp);
    } else {
        if (!m_sceneValid)
            BuildSceneList(controller, blank);
        TakeNewMotions(controller);
        const std::vector<RunToolOutline> tools =
            settings.toolAtEveryMotion != 0 ? controller.RunToolOutlines() : std::vector<RunToolOutline>();
        FreezeFinishedTools(settings.toolAtEveryMotion != 0 ? &tools : nullptr);
        {
            ListState state;
            if (m_sceneList != 0)
                glCallList(m_sceneList);
            for (unsigned id : m_toolpathLists)
                glCallList(id);
        }
        DrawMotions(gl, m_motions);
        if (settings.toolAtEveryMotion != 0)
            DrawToolsAtMotionEnds(m_motions, m_motions.size(), m_first, tools);
    }
    DrawThreadForms(controller.ThreadForms());
    const SimulatedTool tool = controller.Tool();
    if (!tool.shown)
        return;
    if (controller.IsSolidMode()) {
        // A rapid shows the tool in red, on its way and at its end.
        DrawToolOutline(gl, tool, tool.rapid ? 0x0000FFu : GetToolColour(tool.colourIndex));
        DrawToolMirror(gl, tool);
    } else if (settings.toolInLineMode != 0 && settings.toolAtEveryMotion == 0) {
        DrawToolOutline(gl, tool, GetToolColour(tool.colourIndex));
    }
}

}  // namespace simulation
