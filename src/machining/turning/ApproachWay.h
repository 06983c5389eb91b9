#pragma once
// The way a turning tool comes to an operation's start. Each approach mode
// names the clearance positions its rapids pass through; from where the
// tool stands (after a tool change: the tool change position) a mode's
// straight rapids can run through the part or the stock not yet cut, as a
// direct rapid to a groove inside a bore runs through the tube's wall. The
// way is checked with the insert's outline against the stock the operation
// starts from; where it meets it, the tool goes in along the axis from clear
// of the stock (or down onto its start from above the stock), as the rapids
// of a run go round the stock; where no such way is clear the operation has
// none, and says so.
#include <string>
#include <vector>

#include "core/PointRecord.h"

class CContour;
class CToolData;
class CWorkSetUp;
struct CToolpathContext;

namespace turning_ops {

struct ApproachWay {
    enum Kind { AS_CHOSEN, ALONG_THE_AXIS, FROM_ABOVE, BLOCKED };
    Kind kind = AS_CHOSEN;
    // The rapids to make, in order, drawing frame with radii positive; the
    // last is the target. Empty when the way is blocked.
    std::vector<rxyzcoord_record> points;
    // The Z from which the tool goes in along the axis (ALONG_THE_AXIS), or
    // the radius from which it comes down (FROM_ABOVE).
    double clearAt = 0.0;
};

// Where the tool stands before the operation's first motion after a tool
// change (context.flag): the tool change position of the tool's turret,
// drawing frame with radii positive. False without a tool change: the tool
// then stands where the operation before it left it, which the run's own
// rapids go on from.
bool ApproachFrom(const CToolpathContext& context, const CToolData& tool, rxyzcoord_record& from);

// The insert that sweeps the way: the tool's outline about its reference
// point (drawing frame, radii positive); a tool that gives none sweeps a
// small triangle about that point.
std::vector<rxyzcoord_record> ApproachInsert(const CToolData& tool);

// True when the insert, its reference point going straight from point to
// point of the path, enters the material the contour bounds deeper than the
// tolerance.
bool WayMeetsStock(const std::vector<rxyzcoord_record>& insert, const CContour& stock,
                   const std::vector<rxyzcoord_record>& path, double tolerance = 0.005);

// The way from `from` through the chosen points (the last the target).
// internal: the tool works inside the part (a bore bar, an internal groove
// or thread tool); clearanceZ: the work set-up's clearance Z; safe: how
// far clear of the stock the tool goes round it.
ApproachWay ClearApproachWay(const std::vector<rxyzcoord_record>& insert, const CContour& stock,
                             const rxyzcoord_record& from, const std::vector<rxyzcoord_record>& chosen,
                             bool internal, double clearanceZ, double safe);

// What the user hears when no way is clear: the operation's name and the
// target (drawing frame).
std::string BlockedApproachMessage(const std::string& operation, const rxyzcoord_record& target);

}  // namespace turning_ops
