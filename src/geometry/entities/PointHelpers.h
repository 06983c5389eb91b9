#pragma once
// Small point and number helpers that the drawing, contour and command code
// share: tolerant coincidence and comparisons, a direction test by
// half-planes, a point on a circle, and plain exchanges.
#include "geometry/math/MathTypes.h"

// 1 when the points agree in x and y within the tolerance (z ignored).
int PointsCoincide(const rxyzcoord_record& a, const rxyzcoord_record& b, double tolerance);
// 1 when abs(a - b) is below the tolerance.
int IsNearlyEqual(double a, double b, double tolerance);
// min(a, b), but a when the two are equal within the tolerance.
double MinWithTolerance(double a, double b, double tolerance);
// lower <= value <= upper, without tolerance.
int IsInRange(double value, double lower, double upper);
int IsEqualInt(int a, int b);
// 1 when the direction from q to p (degrees) lies in both chosen half-planes:
// xSide 0 left of q (90 to 270), otherwise right of it (270 to 360 or 0 to 90);
// ySide 1 below q (180 to 360), otherwise above it (0 to 180). The bounds
// count as inside with the tolerant comparisons; p on q is in none.
int IsInQuadrant(const rxyzcoord_record& p, const rxyzcoord_record& q, int xSide, int ySide);
// 1 when the point lies on the circle (within the working tolerance of the
// radius); a circle of radius 0 holds no point.
int IsPointOnCircle(const circle_record& circle, const rxyzcoord_record& p);
// The point lies on the full circle of the arc (its angles not looked at).
int IsPointOnCircle(const arctype_record& arc, const rxyzcoord_record& point);
// IsInQuadrant by the names of its other callers: the direction from the
// second point to the first, side 0 left / 1 right, half 1 lower / else upper.
int IsDirectionInQuadrant(const rxyzcoord_record& first, const rxyzcoord_record& second, int side, int half);

void SwapPoints(rxyzcoord_record& a, rxyzcoord_record& b);
void SwapPoint3(rxyzcoord_record& a, rxyzcoord_record& b);
void SwapDoubles(double& a, double& b);
void SwapInts(int& a, int& b);
void SwapSegments(segment_record& a, segment_record& b);
void SwapArcRecords(arctype_record& a, arctype_record& b);
