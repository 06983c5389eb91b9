#pragma once
// Lines, segments and their intersections and distances. Only x and y of the
// points take part. Out records are not written on a failure.
#include "geometry/math/MathTypes.h"

// Mode 0 implicit (eq), 1 parametric (par: through p1, direction p2 -> p1).
// Status 0, 1 or 2. The record of the other mode may be null.
void GetLineEquation(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                     line_equation_record* eq, line_param_record* par);
// Mode 0 implicit (ends with c <= 0 off the origin), 1 parametric. Status 0, 1, 3 or 4.
void NormaliseLine(int mode, line_equation_record* eq, line_param_record* par);
void NormaliseDirection(line_param_record* par);
void PerpendicularLineThroughPoint(const line_equation_record& line, const rxyzcoord_record& point,
                                   line_equation_record* out);
void PerpendicularBisector(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                           line_equation_record* out);
// Mode 0 implicit to parametric, 1 parametric to implicit. Status 0, 1 or 3.
void ConvertLine(int mode, line_equation_record* eq, line_param_record* par);
// Status 8 (vertical) or 7 (coincident points) with the slope 1.7e+308.
void GetSlope(const rxyzcoord_record& p1, const rxyzcoord_record& p2, double* slope);
bool ArePerpendicular(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                      const rxyzcoord_record& p3, const rxyzcoord_record& p4);
void GetSegmentBox(const rxyzcoord_record& p1, const rxyzcoord_record& p2, box_record* box);
bool IsPointInSegmentBox(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                         const rxyzcoord_record& q);
bool IsPointInSegmentRect(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                          const rxyzcoord_record& q);
bool IsPointOnSegment(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                      const rxyzcoord_record& q);
// Relation code 0 to 7 of segment a1a2 against segment b1b2.
int SegmentRelation(const rxyzcoord_record& a1, const rxyzcoord_record& a2,
                    const rxyzcoord_record& b1, const rxyzcoord_record& b2);
// Flag 0 found, 1 parallel, 2 outside a segment.
void IntersectSegments(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                       const rxyzcoord_record& p3, const rxyzcoord_record& p4,
                       rxyzcoord_record* out, int* flag);
// Kind 0 lines A and B, 1 parametric C and D, 2 A and C, 3 segments p1p2 and
// p3p4, 4 line A and segment p1p2, 5 C and segment p1p2. Count 0 or 1.
void IntersectLines(int kind, const line_equation_record& A, const line_equation_record& B,
                    const line_param_record& C, const line_param_record& D,
                    const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                    const rxyzcoord_record& p3, const rxyzcoord_record& p4,
                    rxyzcoord_record* out, int* count);
// IntersectLines with shared ends, parallel segments and ends on segments
// settled first. Leaves the working tolerance at 0.001 or the geometry tolerance.
void IntersectEntities(int kind, const line_equation_record& A, const line_equation_record& B,
                       const line_param_record& C, const line_param_record& D,
                       const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                       const rxyzcoord_record& p3, const rxyzcoord_record& p4,
                       rxyzcoord_record* out, int* count);
// Kind 0 signed distance to line eq, 1 to the parametric line par, 2 to the
// segment Q1Q2. Sets the working tolerance to the geometry tolerance.
double DistanceBetweenEntities(int kind, const rxyzcoord_record& P, const rxyzcoord_record& Q1,
                               const rxyzcoord_record& Q2, const line_equation_record& eq,
                               const line_param_record& par);
