#pragma once
// The records the renderer exchanges with the program.
#include "core/ArcRecords.h"
#include "core/PointRecord.h"
