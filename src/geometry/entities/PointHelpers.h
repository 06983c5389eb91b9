#pragma once
// Small point and number helpers that the drawing, contour and command code
// share: tolerant coincidence, a direction test by half-planes, a point on
// a circle, and plain exchanges.
#include "geometry/math/MathTypes.h"

// 1 when the points agree in x and y within the tolerance (z ignored).
int PointsCoincide(const rxyzcoord_record& a, const rxyzcoord_record& b, double tolerance);
// 1 when abs(a - b) is below the tolerance.
int IsNearlyEqual(double a, double b, double tolerance);
// 1 when the direction from q to p (degrees) lies in both chosen half-planes:
// xSide 0 left of q (90 to 270), otherwise right of it (270 to 360 or 0 to 90);
// ySide 1 below q (180 to 360), otherwise above it (0 to 180). The bounds
// count as inside with the tolerant comparisons; p on q is in none.
int IsInQuadrant(const rxyzcoord_record& p, const rxyzcoord_record& q, int xSide, int ySide);
// 1 when the point lies on the circle (within the working tolerance of the
// radius); a circle of radius 0 holds no point.
int IsPointOnCircle(const circle_record& circle, const rxyzcoord_record& p);

void SwapPoints(rxyzcoord_record& a, rxyzcoord_record& b);
void SwapPoint3(rxyzcoord_record& a, rxyzcoord_record& b);
void SwapDoubles(double& a, double& b);
