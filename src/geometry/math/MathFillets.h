#pragma once
// Circles of a given radius touching other geometry: corner arcs and the
// candidate fillet centres, each family in a fixed order. Candidate centres
// are written as centre x, centre y and radius; the other fields of the
// records stay as the caller had them.
#include "geometry/math/MathTypes.h"

// Mode 0: the counter-clockwise arc is the fillet itself; other modes swap
// start and end. Status 0, 2, 5 or 6; on a failure only the radius is set.
void CornerArcBetweenLines(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                           const rxyzcoord_record& p3, const rxyzcoord_record& p4, double radius,
                           arctype_record* out);
// Four centres touching both lines: left/left, left/right, right/right,
// right/left of P1 -> P2 and P3 -> P4. Status 0, 2 or 6.
void FilletLines(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                 const rxyzcoord_record& p3, const rxyzcoord_record& p4, double radius,
                 int* count, circle_record* centre1, circle_record* centre2,
                 circle_record* centre3, circle_record* centre4);
// Modes 1 and 2 on the circle's side of the line, 3 and 4 on the other side;
// 1 and 3 touch the circle from outside, 2 and 4 inside. Status 0, 1, 2 or 72.
void FilletLineArc(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                   const circle_record& circle, double filletRadius, int* count,
                   circle_record* centre1, circle_record* centre2);
// Mode 0 outside both, 1 inside (or around) both, 2 outside the first and
// inside the second, 3 the reverse. Centre 1 lies left of centre1 -> centre2.
// Status 0, 1, 16 or 72.
void FilletArcs(int mode, const circle_record& circle1, const circle_record& circle2,
                double filletRadius, circle_record* centre1, circle_record* centre2, int* count);
// Circles of radius r through P touching the line Q1Q2. Status 0, 2, 70 or 71.
void CirclesThroughPointTangentToLine(double radius, const rxyzcoord_record& p,
                                      const rxyzcoord_record& q1, const rxyzcoord_record& q2,
                                      circle_record* centre1, circle_record* centre2, int* count);
