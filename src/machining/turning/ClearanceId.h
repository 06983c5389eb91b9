#pragma once
// The radius an internal tool goes to at the work set-up's clearance ID.
// A boring bar, an internal grooving blade or an internal threading tool
// stands with its body below its tip, towards the axis and across it: at a
// clearance ID of 0 (the set-up's default) its tip stands on the axis and
// its body in the stock's far wall. The operations go no lower than the
// radius at which the body keeps clear of that wall.
#include <string>

class CContour;
class CToolData;

namespace turning_ops {

// The radius of the stock's bore from fromZ on towards the stock's front:
// the smallest radius at which its material begins, along the lengths
// where the stock stands off the axis (a blind bore's bottom and a bar's
// solid length do not count). 0 when the stock has no bore there.
double StockBoreRadius(const CContour& stock, double fromZ = -1e300);

// How far the tool's outline reaches below its reference point across the
// radius (towards the axis, on either turret); below 0 when the tool
// builds no outline.
double ToolReachBelowTip(const CToolData& tool, int turretPosition);

struct ClearanceIdRadius {
    enum Kind {
        AS_SET,    // the set-up's radius keeps the tool clear (or is not checked)
        RAISED,    // the set-up's radius was too small: radius is the smallest safe one
        NO_ROOM,   // no radius inside the stock's bore keeps the tool clear: kept as set
    };
    Kind kind = AS_SET;
    double radius = 0.0;  // the radius to go to
    double set = 0.0;     // the set-up's clearance ID as a radius
    double needed = 0.0;  // the smallest radius that keeps the body off the far wall
    double bore = 0.0;    // the stock's bore radius
    double reach = 0.0;   // how far the tool reaches below its tip
};

// The radius an internal tool goes to for the set-up's clearance ID given
// as a radius: that radius when the tool's body stays at least gap off the
// stock's wall across the axis, else the smallest radius that does, so
// long as the tip then still stands gap inside the bore. The tool's tip
// goes no deeper than deepestZ: the stock behind what its body reaches
// from there does not count (where a tube's bore was turned out, the bore
// behind the part does not hold the tool).
ClearanceIdRadius SafeClearanceIdRadius(const CToolData& tool, int turretPosition, const CContour& stock,
                                        double setRadius, double gap, double deepestZ);

// The operation's note on a raised radius, or on a tool that finds no room
// in the stock's bore at all (X values as diameters); "" for AS_SET.
std::string ClearanceIdMessage(const ClearanceIdRadius& found, const std::string& operation);

}  // namespace turning_ops
