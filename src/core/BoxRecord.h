#pragma once
#include "core/PointRecord.h"

// Axis-parallel box; only x and y of the corners are used.
struct box_record {
    rxyzcoord_record lower_left;
    rxyzcoord_record upper_right;
};
