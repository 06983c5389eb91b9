#pragma once
// Small geometry helpers shared by every subsystem, beside the entity
// intersections and point helpers of the geometry core (included here so
// one header gives all of them).
#include "geometry/entities/EntityIntersections.h"
#include "geometry/entities/PointHelpers.h"
#include "geometry/math/MathTypes.h"

// min(a, b), but a when the two are equal within the tolerance.
double MinWithTolerance(double a, double b, double tolerance);
// lower <= value <= upper, without tolerance.
int IsInRange(double value, double lower, double upper);
// The point lies on the full circle of the arc (its angles not looked at).
int IsPointOnCircle(const arctype_record& arc, const rxyzcoord_record& point);
// The direction from the second point to the first lies on the side
// (0 left: 90..270, 1 right: 270..90) and the half (1 lower: 180..360,
// else upper: 0..180).
int IsDirectionInQuadrant(const rxyzcoord_record& first, const rxyzcoord_record& second,
                          int side, int half);

void SwapInts(int& a, int& b);
void SwapSegments(segment_record& a, segment_record& b);
void SwapArcRecords(arctype_record& a, arctype_record& b);
int IsEqualInt(int a, int b);
