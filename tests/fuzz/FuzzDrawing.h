#pragma once
// The random point pattern as the exchange readers meet it: its class
// belongs to the shape commands, which the import targets do not link, so the
// shared stand-in registered under its name takes its place.
#include "common/DrawingTestDoubles.h"

namespace tavofuzz {

using PointPatternStandIn = tavotest::PointPatternStandIn;
using tavotest::EnsurePointPatternClass;

}  // namespace tavofuzz
