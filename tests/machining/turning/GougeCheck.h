#pragma once
// An independent check of turning toolpaths, in the tests only: the path is
// rebuilt from the cutter-location records, the tool nose is swept along it
// with a polygon clipper, and the sweep is compared with the part, the blank
// and the stock that earlier motions left.
#include <string>
#include <vector>

#include "opengl/GlRecords.h"

class CCLRecordList;
class CContour;

namespace gouge_check {

using Polygon = std::vector<rxyzcoord_record>;

// Points along a contour: line ends and arcs in steps of at most half a degree.
Polygon SampleContour(const CContour& contour);

struct Setting {
    Polygon part;      // the part's material, a closed polygon
    Polygon blank;     // the raw material, a closed polygon
    Polygon window;    // the region the operation must machine
    double noseRadius = 0.0;
    // The vector from the recorded point to the nose centre (drawing frame).
    rxyzcoord_record centreShift{0.0, 0.0, 0.0};
    int turretPosition = 1;
    double roughAllowance = 0.0;  // smallest distance of roughing feeds
    double cusp = 0.0;            // stock finishing may leave at corners
    rxyzcoord_record start{0.0, 0.0, 0.0};
    // The insert's two edges (degrees, drawing frame, pointing away from
    // the nose) and their length: the insert is the hull of the nose and
    // the two edges.
    double edgeAngle1 = 0.0;
    double edgeAngle2 = 0.0;
    double edgeLength = 5.0;
};

struct Result {
    std::vector<std::string> faults;  // one line for each fault found
    double stockLeft = 0.0;            // area of stock left in the window
};

Result Check(const CCLRecordList& records, const Setting& setting);

}  // namespace gouge_check
