#pragma once
// The small 3-D part of the library: lines, planes and their intersection.
// All three coordinates count here.
#include "geometry/math/MathTypes.h"

// True when the segment PQ meets the plane through A, B, C within the
// segment; the crossing goes to out (also when it lies outside the segment).
bool SegmentCrossesPlane(const rxyzcoord_record& p, const rxyzcoord_record& q,
                         rxyzcoord_record* out, const rxyzcoord_record& a,
                         const rxyzcoord_record& b, const rxyzcoord_record& c);
// Mode 0 through A, B, C; 1 through A and B containing L's direction; 2
// through A perpendicular to L; 3 through A and B containing P2 - P1; 4
// through A perpendicular to P2 - P1. Status 0, 1, 4, 24 or 25.
void MakePlane(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
               const line3_record& line, const rxyzcoord_record& a, const rxyzcoord_record& b,
               const rxyzcoord_record& c, plane_record* out);
// The plane through p spanned by u and w; status 0 or 25. The squared and
// reciprocal normal lengths are written while the line-normalising switch is on.
void PlaneFromPointAndDirections(const rxyzcoord_record& p, const rxyzcoord_record& u,
                                 const rxyzcoord_record& w, plane_record* out,
                                 double* squaredLength, double* reciprocalLength);
void CheckNonZeroVector(double x, double y, double z);
void Line3FromPoints(const rxyzcoord_record& p, const rxyzcoord_record& q, line3_record* out);
// Mode 0 the line through P and Q (the crossing must lie between them,
// else status 17), 1 the line L. Status 0, 1, 2, 17 or 29.
void IntersectLinePlane(int mode, const rxyzcoord_record& p, const rxyzcoord_record& q,
                        const line3_record& line, const plane_record& plane,
                        rxyzcoord_record* out);
void NormaliseDirection3(line3_record* line);
