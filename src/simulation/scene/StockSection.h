#pragma once
// What the view draws of the turned stock: the blank's half-section (the
// default bar when the drawing has no blank), its outline mirrored about the
// turning axis, and the widened window that motions are clipped to.
#include <vector>

#include "simulation/solid/SolidCutter.h"

namespace simulation {

// The stock used when the drawing has no blank: diameter 100, length 200,
// outline (0, 0), (0, 50), (-200, 50) closed along the axis.
SectionPolygon DefaultBlankSection();

// The outline of a half-section whose first vertex lies on the axis, turned
// into one closed outline with its mirror image: the vertices in reverse
// order, then the mirror images of all but the shared axis vertex.
std::vector<SectionPoint> MirroredOutline(const std::vector<SectionPoint>& vertices);

struct WorldWindow {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// Each limit moves outward by 20 percent of its own absolute value; a limit
// at 0 stays.
WorldWindow WidenedWindow(const WorldWindow& window);

}  // namespace simulation
