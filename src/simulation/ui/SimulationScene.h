#pragma once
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
#include "simulation/scene/StockSection.h"
#include "simulation/solid/SolidCutter.h"
#include "simulation/ui/SimulationCommands.h"

class COpenGL;

namespace simulation {

class SimulationController;
struct SimulatedTool;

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
// The tool's outline (mirror included) at the tool's position.
void DrawToolOutline(COpenGL& gl, const SimulatedTool& tool, platform::COLORREF colour);

// Solid mode with the axis switch on: dash-dot white lines through the
// origin (at device point `origin`) across the client area, each only when
// the world window widened by 20 percent holds 0 on the other axis; then the
// axis symbol.
void DrawOriginAxes(platform::DeviceContext& dc, const WorldWindow& world, platform::Point origin,
                    int clientWidth, int clientHeight);
// The "Z" and "X" axis symbol near the top-left corner of the client area.
void DrawAxisLabels(platform::DeviceContext& dc, int clientRight, int clientBottom);

// Keeps the motions copied from the controller between repaints, so that a
// repaint copies only what is new.
class SimulationScene {
public:
    // The run starts again: the motions are dropped.
    void Reset();
    // Draws the scene of the controller's mode into the current context.
    void Draw(COpenGL& gl, const SimulationController& controller, const SectionPolygon& blank);
    const std::vector<SimulatedMotion>& Motions() const { return m_motions; }

private:
    void TakeNewMotions(const SimulationController& controller);

    std::vector<SimulatedMotion> m_motions;
    std::size_t m_next = 0;
};

}  // namespace simulation
