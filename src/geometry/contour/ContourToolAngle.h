#pragma once
// The tool line of the tool-angle rework: the straight line through a
// member's start (which 0) or end (which 1) point at the tool angle
// (degrees). The second point lies 30 units back along the angle; only the
// line's direction counts, and the equation treats it as unbounded.
#include "geometry/math/MathTypes.h"

class CTavEntity;

void MakeToolAngleLine(int which, const CTavEntity& entity, double angle,
                       rxyzcoord_record points[2], line_equation_record& equation);
