#pragma once
// An independent check of a turning toolpath, built from the CL records only
// and polygon clipping: the nose disc is swept along the path; no feed comes
// nearer the part than the allowance, no rapid meets the stock that earlier
// feeds have left, and the finished area keeps no stock beyond the cusp.
#include <string>
#include <vector>

#include "opengl/GlRecords.h"

class CCLRecordList;

namespace turningtest {

struct Motion {
    int type = 0;  // 13 feed, 14 rapid, 15 arc
    rxyzcoord_record from{};
    rxyzcoord_record to{};
    rxyzcoord_record centre{};
    int direction = 0;  // 1 clockwise, 2 counter-clockwise
};

// The motions of a list, starting at start (drawing frame, radius positive);
// y is un-negated when the records were written for the front turret.
std::vector<Motion> RebuildPath(const CCLRecordList& records, rxyzcoord_record start,
                                int turretPosition);

struct GougeReport {
    double feedIntrusion = 0.0;   // largest area of a feed sweep inside the part grown by the allowance
    double rapidIntrusion = 0.0;  // largest area of a rapid sweep inside the stock left
    double stockLeft = 0.0;       // stock area left in the box beyond part + allowance + cusp
    std::string firstFault;
};

// part and blank: closed outlines (drawing frame, above the axis). The tool
// centre lies at the path point plus centreOffset; radius the nose radius
// (0 sweeps a thin segment). box limits the stock-left test. The insert
// takes the chip on the side of chip (a unit vector: (0, 1) external
// turning, (0, -1) boring, (1, 0) facing from the end).
GougeReport CheckGouges(const std::vector<Motion>& path, const std::vector<rxyzcoord_record>& part,
                        const std::vector<rxyzcoord_record>& blank, double allowance,
                        double radius, const rxyzcoord_record& centreOffset,
                        const rxyzcoord_record& boxMin, const rxyzcoord_record& boxMax,
                        const rxyzcoord_record& chip = {0.0, 1.0, 0.0});
// Points of an arc from a to b about c, counter-clockwise when ccw.
std::vector<rxyzcoord_record> ArcOutline(const rxyzcoord_record& a, const rxyzcoord_record& b,
                                         const rxyzcoord_record& c, bool ccw);

}  // namespace turningtest
