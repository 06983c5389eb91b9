#pragma once
// Circle and arc constructions, arc boxes and point-on-arc tests. The arc
// constructions write angle unit 1 (degrees), counter-clockwise from start
// to end. Out records are not written on a failure.
#include "geometry/math/MathTypes.h"

void SetCircleCoefficients(circle_record* circle);
// Mode 0 on the diameter p1p2, 1 through three points, 2 inscribed in the
// triangle, 3 inscribed in the square with opposite corners p1, p2.
// Status 0, 1, 5 or 10. Centre z is left as the caller had it.
void CircleFromPoints(int mode, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                      const rxyzcoord_record& p3, circle_record* out);
void GetIncentre(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                 const rxyzcoord_record& p3, rxyzcoord_record* out);
// The arc from p1 through p2 to p3; status 5 (and no arc) for collinear or
// coincident points. One stored angle may lie between 360 and 720.
void ArcThroughThreePoints(const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                           const rxyzcoord_record& p3, arctype_record* out);
void MakeArcRecord(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                   const rxyzcoord_record& end, arctype_record* out);
void MakeArcRecordEndRadius(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                            const rxyzcoord_record& end, arctype_record* out);
// Sweep in radians; a clockwise (negative) sweep gives the counter-clockwise
// arc over the same points, from the swept-to point back to the start point.
void ArcFromStartCentreSweep(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                             double sweep, arctype_record* out);
void ArcFromStartCentreChord(const rxyzcoord_record& start, const rxyzcoord_record& centre,
                             double chord, arctype_record* out);
// The arc of that radius from P1 to P2 with the centre left of P1 -> P2.
// Status 5 for coincident points, 73 when no such arc exists.
void GetArcCentre(const rxyzcoord_record& p1, const rxyzcoord_record& p2, double radius,
                  arctype_record* out);
void GetArcBox(const arctype_record& arc, const rxyzcoord_record& start,
               const rxyzcoord_record& end, box_record* box);
bool IsPointOnArc(const arctype_record& arc, const rxyzcoord_record& q);
bool IsPointInCircle(const circle_record& circle, const rxyzcoord_record& p);
double DistancePointToArc(const arctype_record& arc, const rxyzcoord_record& p);
double DistanceToNearerArcEnd(const arctype_record& arc, const rxyzcoord_record& p);
