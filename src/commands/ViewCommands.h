#pragma once
// The computations of the view commands that do not need a window: the box
// that Zoom all shows and the rows of the Distance list.
#include <string>
#include <utility>
#include <vector>

#include "core/PointRecord.h"

class CEntityList;

namespace viewcommands {

enum : int {
    kZoom = 20003, kZoomAll = 20004, kPreviousView = 20005, kPan = 20017, kDistance = 20022,
    kZoomLimits = 20275, kDynamicZoom = 20313, kDynamicPan = 20314, kList = 59410,
};

struct Box {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// The box of Zoom all from the live objects: widened where it touches an
// axis and mirrored about the X axis; false when the drawing is empty.
bool ZoomAllBox(CEntityList& drawing, Box& box);
// The same rules on given extents.
Box WidenZoomBox(double xmin, double ymin, double xmax, double ymax);

// The six rows (parameter, value) of Distance; yFactor 2 in diameter mode.
std::vector<std::pair<std::string, std::string>> DistanceRows(const rxyzcoord_record& first,
                                                              const rxyzcoord_record& second,
                                                              int yFactor);

}  // namespace viewcommands
