#pragma once
// Records that callers build for the entities' clipped drawing and tooltip
// text.
#include <string>

#include "core/ArcRecords.h"
#include "core/PointRecord.h"

namespace platform {
class DeviceContext;
}

// Clipped device-context output: the clip rectangle is in drawing units
// divided by the geometry tolerance.
struct CClipRecord {
    platform::DeviceContext* dc = nullptr;
    double right = 0.0;
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
};

// Built by the view for the entity under the cursor.
struct CTooltipFormat {
    int diameterFactor = 1;                        // 1 radius display, 2 diameter display
    std::string pointFormat = " X %.5f, Z %.5f ";  // two doubles
    std::string valueFormat = " %.5f ";            // one double
    std::string layerText;                         // a blank and the layer name
    int showLayer = 0;                             // 1 for lines, arcs and points
    rxyzcoord_record pickPoint;
    double pickTolerance = 0.0;
};
