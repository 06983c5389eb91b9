/*
 * Provides the default bar, mirrors a half-outline about the axis and widens a window.
 */
#include "simulation/scene/StockSection.h"

#include <cmath>

namespace simulation {

SectionPolygon DefaultBlankSection() { return BarSection(100.0, 200.0); }

std::vector<SectionPoint> MirroredOutline(const std::vector<SectionPoint>& vertices) {
    std::vector<SectionPoint> out(vertices.rbegin(), vertices.rend());
    const size_t n = out.size();
    if (n < 2) return out;
    // Starting below n - 1 skips the axis vertex: (0, 0), (0, 50), (-200, 50) gains (0, -50),
    // (-200, -50).
    for (size_t i = n - 1; i-- > 0;) out.push_back({out[i].z, -out[i].r});
    return out;
}

WorldWindow WidenedWindow(const WorldWindow& w) {
    return {w.xmin - std::fabs(0.2 * w.xmin), w.ymin - std::fabs(0.2 * w.ymin),
            w.xmax + std::fabs(0.2 * w.xmax), w.ymax + std::fabs(0.2 * w.ymax)};
}

}  // namespace simulation
