#pragma once
#include <functional>
// What the main view draws in simulation mode, on the user-interface thread,
// from what the simulation controller holds: in solid mode the cut stock as
// a solid of revolution in the blank colour (on the top plane its filled
// half-section and the mirror image), in line mode the blank outline and
// the simulated motions; the current tool's outline in both. The stock is a
// locked snapshot, so a repaint or a zoom draws the cut as it is.
#include <cstddef>
#include <vector>

#include "machining/framework/operations/SimulationInfo.h"
#include "platform/base/DeviceContext.h"
#include "simulation/control/SimulationController.h"
#include "simulation/scene/StockSection.h"
#include "simulation/solid/SolidCutter.h"
#include "simulation/ui/SimulationCommands.h"

class COpenGL;
class CWorkSetUp;

namespace simulation {

class SimulationController;
struct RunToolOutline;
struct SimulatedTool;
struct ThreadFormDisplay;

// The filled half-section and its mirror image about the axis, at z 0.
void DrawSectionAndMirror(const std::vector<SectionPolygon>& polygons, platform::COLORREF colour);
// The section turned about the axis (x), shaded by the facets' slope.
void DrawSolidOfRevolution(const std::vector<SectionPolygon>& polygons, platform::COLORREF colour,
                           int segments = 48);
// Solid mode: the top plane shows the section and mirror, the others the solid.
void DrawSolidStock(const std::vector<SectionPolygon>& polygons, platform::COLORREF colour,
                    int viewPlane);
// The outline of a section and its mirror image.
void DrawSectionOutline(const SectionPolygon& section, platform::COLORREF colour);
// The motions, each in its tool's colour; rapids dashed.
void DrawMotions(COpenGL& gl, const std::vector<SimulatedMotion>& motions);
// The tool's outline at the tool's position.
void DrawToolOutline(COpenGL& gl, const SimulatedTool& tool, platform::COLORREF colour);
// Solid mode: the tool's mirror image in black at the mirror point below the
// axis, where it takes the swept stock's mirror half away as the tool does
// above (nothing for the classes 1 to 6).
void DrawToolMirror(COpenGL& gl, const SimulatedTool& tool);
// "Display tool at previous position": the tool of each motion drawn at the
// motion's end (the last chord of an arc), in the motion's colour. `first`
// is the run's count of motions[0]; `tools` the run's tool outlines.
void DrawToolsAtMotionEnds(const std::vector<SimulatedMotion>& motions, std::size_t count, std::size_t first,
                           const std::vector<RunToolOutline>& tools);

// Where the view's window shows world points (z 0), for the worker's rapid
// steps.
WindowMapping WindowMappingOf(COpenGL& gl);

// The grey chuck jaws on the blank, above the axis and mirrored below it.
void DrawChuckJaws(COpenGL& gl, const SectionPolygon& blank, const CWorkSetUp& setUp);

// Solid mode with the axis switch on: dash-dot white lines through the
// origin (at device point `origin`) across the client area, each only when
// the world window widened by 20 percent holds 0 on the other axis; then the
// axis symbol.
void DrawOriginAxes(platform::DeviceContext& dc, const WorldWindow& world, platform::Point origin,
                    int clientWidth, int clientHeight);
// The "Z" and "X" axis symbol near the top-left corner of the client area.
void DrawAxisLabels(platform::DeviceContext& dc, int clientRight, int clientBottom);

// Line mode keeps what does not change in OpenGL display lists: the stock
// outline and the chuck jaws in a scene list (built again only after
// InvalidateSceneList), and the toolpath of every finished tool of the run
// in a list of its own, frozen at the change of tool; a repaint draws the
// lists and only the motions of the current tool one by one. The lists
// belong to the context the scene draws in; what Reset drops is deleted at
// the next Draw, when that context is current.
class SimulationScene {
public:
    SimulationScene() = default;
    SimulationScene(const SimulationScene&) = delete;
    SimulationScene& operator=(const SimulationScene&) = delete;

    // The run starts again: the motions and the toolpath lists are dropped.
    void Reset();
    // The stock or the outlines changed: the scene list is built again.
    void InvalidateSceneList();
    // Draws the scene of the controller's mode into the current context.
    void Draw(COpenGL& gl, const SimulationController& controller, const SectionPolygon& blank);
    // The motions of the current tool, drawn one by one.
    const std::vector<SimulatedMotion>& Motions() const { return m_motions; }
    std::size_t ToolpathListCount() const { return m_toolpathLists.size(); }
    unsigned SceneList() const { return m_sceneList; }
    // How often the scene list was built (for tests).
    int SceneListBuilds() const { return m_sceneBuilds; }

private:
    void TakeNewMotions(const SimulationController& controller);
    // With the tools drawn at every motion's end (`tools` not null), a
    // frozen list holds them too.
    void FreezeFinishedTools(const std::vector<RunToolOutline>* tools);
    void DeleteDroppedLists();
    void BuildSceneList(const SimulationController& controller, const SectionPolygon& blank);

    std::vector<SimulatedMotion> m_motions;
    std::size_t m_first = 0;  // the run's count of the first of m_motions
    std::size_t m_next = 0;
    std::vector<unsigned> m_toolpathLists;
    std::vector<unsigned> m_dropped;
    unsigned m_sceneList = 0;
    bool m_sceneValid = false;
    int m_sceneBuilds = 0;
};

// The thread forms of the run: the flanks of their teeth in yellow (the
// teeth themselves stand in the solid stock).
void DrawThreadForms(const std::vector<ThreadFormDisplay>& forms);

// Lines that stand over the shaded stock of solid mode, as the tool does
// (the part outline): drawn unlit and never hidden behind the stock.
void DrawOverStock(const std::function<void()>& draw);

}  // namespace simulation
