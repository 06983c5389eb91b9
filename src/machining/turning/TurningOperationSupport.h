#pragma once
// What the finishing, grooving, threading and parting operations share:
// the post-processor variable target, message reporting of a generation and
// the small geometric helpers of the lathe frame (x = Z, y = radius).
#include <string>
#include <utility>
#include <vector>

#include "core/PointRecord.h"

class CContour;
class CToolData;
class GenerationMessages;

// Where an operation hands its post-processor system variables (id
// 52000 + n): doubles through the value, integers through the word.
class TurningPostVariables {
public:
    virtual ~TurningPostVariables() = default;
    virtual void SetSysVarValue(int id, double value) = 0;
    virtual void SetSysVarPointer(int id, int value) = 0;
    // Grooving: the profile kind chooses the control's cycle, the groove
    // type signs its words.
    virtual void SetGrooveCycleValues(int profileKind, int grooveType)
    {
        (void)profileKind;
        (void)grooveType;
    }
};

namespace turning_ops {

constexpr double kUnset = -999999.999;
constexpr double kPi = 3.141592653;
constexpr double kDegreesToRadians = 0.017453292516666667;

// A message of a running generation: to the context's messages when given,
// else to the message service (help button style).
void Report(GenerationMessages* messages, const std::string& text, int helpContext);
// The string-table text with the operation name put in for %s.
std::string FormatWithName(unsigned stringId, const std::string& name);
// The tool whose values a tool gives: a form tool's base tool.
const CToolData* BaseTool(const CToolData* tool);
int BaseToolClass(const CToolData* tool);
// Rounds as printing "%0.lf" and reading back does.
double RoundWhole(double value);

}  // namespace turning_ops

namespace turning_ops {

// The radii at which the line Z = z crosses the members of the contour
// (lines and arcs; every crossing counts, ends included, so a crossing at
// a shared end may appear twice).
std::vector<double> VerticalCrossings(const CContour& contour, double z);
// The Z values at which the line radius = y crosses the members.
std::vector<double> HorizontalCrossings(const CContour& contour, double y);
// The extents of the members (min Z, max Z, min radius, max radius); false
// for an empty contour.
bool MemberExtents(const CContour& contour, double& minZ, double& maxZ, double& minY,
                   double& maxY);

using Chord = std::pair<rxyzcoord_record, rxyzcoord_record>;
// The members of the contour as straight pieces: lines as they are, arcs in
// chords whose sagitta stays below the given one.
std::vector<Chord> ContourChords(const CContour& contour, double sagitta = 1e-4);
// How far the point lies inside the region the chords bound (the chain
// closed from its end back to its start, even-odd rule); 0 or less when it
// lies outside or on the boundary.
double DepthInside(const std::vector<Chord>& chords, const rxyzcoord_record& p);
// The distance from the point to the nearest of the chords (1e300 for none).
double DistanceToChords(const rxyzcoord_record& p, const std::vector<Chord>& chords);

// The material the gouge prevention leaves: the point of the profile as
// drawn that lies farthest from the profile the insert can follow, and that
// distance (both in the frame).
struct LeftMaterial {
    double depth = 0.0;
    rxyzcoord_record at{0.0, 0.0, 0.0};
};
// The material at a point of the profile drawn reaches to the profile the
// insert follows or to the stock's surface, whichever is nearer: a profile
// the insert keeps far away from leaves no more than the stock there.
// leaveRecesses: the material in the drawn profile's grooves, where the
// profile stands higher on both sides of a point along the frame's x over
// a width of no more than four times the depth (a groove, a relief between
// two diameters), is left on purpose and not counted; what the stock or the
// insert leaves on the diameters, faces, tapers and necks is.
LeftMaterial MaterialLeftBy(const CContour& drawn, const CContour& followed, const CContour& stock,
                            bool leaveRecesses = false);

}  // namespace turning_ops
