#pragma once
// Rounding the corners of a contour with one radius, and the corner arcs
// between two members that it asks for.
#include "geometry/math/MathTypes.h"

class CTavEntity;

// Puts a fillet of the radius into every corner of the contour whose fillet
// lies on the given side (the class of the caller's point: 2 inside, 3
// outside); members too short to take the radius are passed over and
// deleted when the fillet spans them. A clockwise contour is reversed first.
// 6 when the entity is not a contour, 0 when it has no members, else 1;
// the number of fillets made goes to filletsMade when given.
int RoundContourCorners(CTavEntity* contour, const double* radius, const int* side, int* filletsMade = nullptr);

// The arc of the radius touching both members (the short one, from the
// tangent point on the first to the one on the second, as an arc record
// that runs counter-clockwise from its start to its end angle). The members
// are not changed and the point argument plays no part. 1 when the arc is in
// out; 3 when there is none (4 from the arc-arc form when it finds no
// candidate centre). A line and an arc go in with the line first.
int CornerRadiusLineLine(CTavEntity* first, CTavEntity* second, const double* radius,
                         rxyzcoord_record* point, arctype_record* out);
int CornerRadiusLineArc(CTavEntity* line, CTavEntity* arc, const double* radius,
                        rxyzcoord_record* point, arctype_record* out);
int CornerRadiusArcArc(CTavEntity* first, CTavEntity* second, const double* radius,
                       rxyzcoord_record* point, arctype_record* out);
