#pragma once
// Geometry helpers the rendering library uses for its arcs, ellipses and
// zooms, with one process-wide relative tolerance and status code. The
// tolerance is 0 until the first polar point is computed, so comparisons are
// exact until then. Not meant for the program's own geometry.
#include "opengl/GlRecords.h"

#include <string>

namespace gl {
constexpr double kPi = 3.141592653;
constexpr double kTwoPi = 6.283185306;
constexpr double kHalfPi = 1.5707963265;
constexpr double kThreeHalfPi = 4.7123889795;
constexpr double kDegToRad = 0.01745329252;
constexpr double kRadToDeg = 57.29577952383886;
constexpr double kBaseTolerance = 0.0001;  // absolute distance

// Status codes of the helpers.
enum : unsigned char { kStatusOk = 0, kStatusUnknownMode = 1, kStatusParameterRange = 19 };
}  // namespace gl

void GlSetTolerance(double tolerance);
double GlGetTolerance();
void GlSetStatus(int status);
unsigned char GlGetStatus();
double GlDegToRad(double degrees);
double GlDistance2D(const rxyzcoord_record& a, const rxyzcoord_record& b);
bool GlIsEqual(double a, double b);
bool GlIsGreaterOrEqual(double a, double b);
bool GlIsGreater(double a, double b);
bool GlIsLessOrEqual(double a, double b);
bool GlIsLess(double a, double b);
// Direction angle from one point to another; unit 1 gives degrees 0..360,
// any other unit radians; -1.0 when the points coincide.
double GlGetAngle(int unit, const rxyzcoord_record& from, const rxyzcoord_record& to);
// Mode 0 degrees, 1 radians, 2 quadrant parameter in [0, 4). Writes x and y.
void GlGetPolarPoint(unsigned char mode, const rxyzcoord_record& centre, double radius,
                     double angle, rxyzcoord_record& out);
void GlComputeArcEnds(arctype_record arc, rxyzcoord_record& start, rxyzcoord_record& end);

// The library shows its few messages ("Error", picked names) through this
// hook so that the program can route them to its own message service. The
// default writes them to standard error. Returns what the handler returns.
using GlMessageHandler = int (*)(const std::string& text, unsigned type);
void SetGlMessageHandler(GlMessageHandler handler);  // nullptr restores the default
int GlShowMessage(const std::string& text, unsigned type);
