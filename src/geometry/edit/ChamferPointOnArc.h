#pragma once
// The kept piece of an arc at a corner and its shortening by a length along
// the arc, for the chamfer operations.
#include "core/ArcRecords.h"
#include "core/PointRecord.h"

class CTavEntity;

// The part of the arc between the corner and its end on the pick's side,
// with the side (1 start, 2 end) at which the corner lies.
void KeptArcPiece(const CTavEntity* arc, const rxyzcoord_record& pick,
                  const rxyzcoord_record& corner, arctype_record& piece, int& cornerSide);

// The kept piece shortened at the corner by the length (along the arc) and
// its new end there. 1 done, 4 when the length does not fit (nothing written).
int ChamferPointOnArc(const CTavEntity* arc, rxyzcoord_record pick, rxyzcoord_record corner,
                      const double* length, arctype_record* piece, rxyzcoord_record* point);
