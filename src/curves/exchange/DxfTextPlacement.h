#pragma once
// Where an imported text's box lies on the screen: the opposite corner of
// the box, and the bottom-left corner from the attachment point the file
// gives. Both work in window pixels of the active view with the font of the
// device context; without a view or a device context the point is returned
// as it is.
#include <string>

#include "opengl/GlRecords.h"

namespace platform {
class DeviceContext;
}

// The text metrics the corner needs, measured through the device context.
struct CDxfTextMetrics {
    int height = 0;
    int maxCharWidth = 0;
    int externalLeading = 0;
};
CDxfTextMetrics MeasureDxfTextMetrics(const platform::DeviceContext& dc);

rxyzcoord_record GetTextCorner(const std::string& text, const rxyzcoord_record& point,
                               platform::DeviceContext* dc);
// The bottom-left corner of a text whose attachment point (as MTEXT group
// 71: 1 top left ... 9 bottom right; 7 bottom left) is the given point.
rxyzcoord_record AlignTextPoint(int attachment, const std::string& text,
                                const rxyzcoord_record& point, platform::DeviceContext* dc);
