#pragma once
// Where the chuck jaws stand: on the blank's radius at the jaw position
// along the axis, reaching from the jaw position away from the face by the
// jaw length and outward by the jaw height; the lower jaw is the mirror.
#include "simulation/solid/SolidCutter.h"

namespace simulation {

struct JawRectangle {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// The upper jaw; false when the position is undefined (below -999999) or
// the blank has no radius at that position (nothing is drawn then).
bool UpperChuckJaw(const SectionPolygon& blank, double jawPosition, double jawLength,
                   double jawHeight, JawRectangle& jaw);

}  // namespace simulation
