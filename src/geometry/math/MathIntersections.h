#pragma once
// Intersections with circles and arcs, and tangents to circles. Where two
// solutions come back their order is fixed; callers needing one take the
// first. Out points receive x and y only unless said; out values beyond the
// count are not written.
#include "geometry/math/MathTypes.h"

// Kind 0 the segment p1p2 (first the hit nearer to p2), 2 the line (first the
// hit at the smaller parameter); kinds 1 and 3 rebuild the circle from its
// coefficients first.
void IntersectLineCircle(int kind, const circle_record& circle, const rxyzcoord_record& p1,
                         const rxyzcoord_record& p2, const line_param_record& line,
                         rxyzcoord_record* out1, rxyzcoord_record* out2, int* count);
// Kind 0 as given, 1 both rebuilt from their coefficients, 2 the second only
// (in the caller's records). The first point lies right of centre1 -> centre2.
void IntersectCircles(int kind, circle_record* circle1, circle_record* circle2,
                      rxyzcoord_record* out1, rxyzcoord_record* out2, int* count);
// Centre and radius from D, E, F; status 0, 13 or 14.
void CircleFromCoefficients(circle_record* circle);
// Kind 0 the segment p1p2, 1 the parametric line, 2 the implicit line.
void IntersectWithArc(int kind, const arctype_record& arc, const rxyzcoord_record& p1,
                      const rxyzcoord_record& p2, const line_equation_record& eq,
                      const line_param_record& par, rxyzcoord_record* out1,
                      rxyzcoord_record* out2, int* count);
void IntersectArcs(const arctype_record& arc1, const arctype_record& arc2,
                   rxyzcoord_record* out1, rxyzcoord_record* out2, int* count);
// Segments from P to the touching points: the first touches left of P -> centre.
// Status 68 (P is the centre) or 69 (P inside) with count 0.
void TangentsFromPoint(const circle_record& circle, const rxyzcoord_record& p,
                       segment_record* tangent1, segment_record* tangent2, int* count);
// True when there are two tangents.
bool TangentsFromPointToCircle(const rxyzcoord_record& p, const circle_record& circle,
                               segment_record* tangent1, segment_record* tangent2);
// Up to four tangent segments, from the touching point on the circle with the
// smaller centre x (then y) to the one on the other: outer tangents first,
// then the crossing ones. The count is the number of segments written.
void CommonTangents(const circle_record& circle1, const circle_record& circle2, int* count,
                    segment_record* tangent1, segment_record* tangent2,
                    segment_record* tangent3, segment_record* tangent4);
