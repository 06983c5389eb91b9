#pragma once
// Free helpers of the triangulation library without a caller in the program.
#include "curves/solid/CSolidPoint.h"

// Direction angle in degrees of (x, y): -1 for the zero vector, 90 or 270 on
// the Y axis, else arctan(y / x), plus 180 for x < 0, plus 360 for x > 0 and y < 0.
double DirectionAngle(double x, double y);
// 0 all components 0; 9 two of them 0; 10 one of them 0; else the octant
// 1 (+,+,+), 2 (-,+,+), 3 (-,-,+), 4 (+,-,+), 5 (+,+,-), 6 (-,+,-),
// 7 (-,-,-), 8 (+,-,-).
int ClassifyDirection(double x, double y, double z);
CSolidPoint SubtractPoints(const CSolidPoint& a, const CSolidPoint& b);
