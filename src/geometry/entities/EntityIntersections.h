#pragma once
// Intersections of two entities and the geometric equality of two entities.
// A line is taken as its segment and an arc as its bounded arc unless the
// flag says otherwise. Every function answers the number of points (0, 1
// or 2) and writes the first point first.
#include "geometry/entities/CTavEntity.h"
#include "core/ArcRecords.h"
#include "core/PointRecord.h"

class CTavLine;
class CTavArc;

// Dispatches on whether each entity is a line (type 1); anything else is
// taken as an arc.
int IntersectEntityPair(CTavEntity* a, CTavEntity* b, rxyzcoord_record& p1,
                        rxyzcoord_record& p2, int flag);
// Flag 0: the segments (a shared end point first); else their carrier lines.
int IntersectLineLine(const CTavLine& a, const CTavLine& b, rxyzcoord_record& p1,
                      rxyzcoord_record& p2, int flag);
// Flag 0: the segment and the arc, else the infinite line. Of two points the
// first is the one nearer to the line's end point.
int IntersectLineArc(const CTavLine& line, const CTavArc& arc, rxyzcoord_record& p1,
                     rxyzcoord_record& p2, int flag);
int IntersectArcLine(const CTavArc& arc, const CTavLine& line, rxyzcoord_record& p1,
                     rxyzcoord_record& p2, int flag);
// Of two points the first is the one nearer to arc a's end point.
int IntersectArcArc(const CTavArc& a, const CTavArc& b, rxyzcoord_record& p1,
                    rxyzcoord_record& p2);

// The intersection of self and other nearer to ref, written to ref with z 0;
// 1, or -1 when they do not meet.
int IntersectNearestToRef(CTavEntity* self, CTavEntity* other, rxyzcoord_record& ref);
// The intersections of self and other: one point (or two that coincide)
// into both outputs, answering 1; two points answering 2. Each point is also
// added once to points when given. No point answers 0; any other count of
// the pair answers otherCount.
int IntersectIntoPoints(CTavEntity* self, CTavEntity* other, rxyzcoord_record& out1,
                        rxyzcoord_record& out2, int flag, CPointListArray* points,
                        int otherCount);

// 0 when either is null or the types differ; lines and arcs by their
// equality tests; any other pair of equal types 1.
int IsSameEntity(const CTavEntity* a, const CTavEntity* b);
