#pragma once
// The eight symmetries of the turning drawing, named by orientation codes
// 101 to 108 (mode 1 applies a code, mode 2 its inverse), the half and
// quarter turns of vectors and arc angles, and two arc helpers of the edit
// operations. All work in place on what they are given and keep no state.
#include "geometry/math/MathTypes.h"
#include "core/ArcRecords.h"
#include "core/PointRecord.h"

class CTavEntity;

// Result 1 in every case; unknown codes leave the point.
int OrientPoint(int code, int mode, rxyzcoord_record& point);
// 1 done (or code 101), 0 when the entity is not a line.
int OrientLineEntity(int code, int mode, CTavEntity* entity);
// 1 done (or code 101), 0 when the entity is not an arc.
int OrientArcEntity(int code, int mode, CTavEntity* entity);
// direction 1 or 2, turn 1 half turn, 2 and 3 quarter turns.
rxyzcoord_record& RotateVectorQuarterTurns(int direction, int turn, rxyzcoord_record& vector);
void RotateArcAnglesQuarterTurns(int direction, int turn, arctype_record& arc);
// The mirror codes swap an arc's sense 1 <-> 2.
void ReverseArcSenseForMirror(int code, int& sense);
void CopyPointXYUnsetZ(const rxyzcoord_record& source, rxyzcoord_record& target);

// The arc counter-clockwise from start to end on the circle about centre,
// in degrees; a full circle when both angles agree within the geometry tolerance.
arctype_record ArcRecordFromEndPoints(rxyzcoord_record start, rxyzcoord_record end,
                                      rxyzcoord_record centre, double radius);
// The arc's full circle with its equation's coefficients; a zero radius
// leaves out as it was.
void GetCircleEquation(arctype_record arc, circle_record& out);
