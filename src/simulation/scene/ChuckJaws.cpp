#include "simulation/scene/ChuckJaws.h"

#include <algorithm>

namespace simulation {

bool UpperChuckJaw(const SectionPolygon& blank, double jawPosition, double jawLength,
                   double jawHeight, JawRectangle& jaw)
{
    if (jawPosition < -999999.0 || blank.size() < 2)
        return false;
    // The largest radius at which the line across the axis at the jaw
    // position meets the blank's outline.
    bool found = false;
    double radius = 0.0;
    for (size_t i = 0; i < blank.size(); ++i) {
        const SectionPoint& a = blank[i];
        const SectionPoint& b = blank[(i + 1) % blank.size()];
        if (jawPosition < std::min(a.z, b.z) || jawPosition > std::max(a.z, b.z))
            continue;
        const double r = a.z == b.z ? std::max(a.r, b.r) : a.r + (b.r - a.r) * (jawPosition - a.z) / (b.z - a.z);
        if (!found || r > radius)
            radius = r;
        found = true;
    }
    if (!found || !(radius > 0.0))
        return false;
    jaw = {jawPosition - jawLength, radius, jawPosition, radius + jawHeight};
    return true;
}

}  // namespace simulation
