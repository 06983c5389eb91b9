#pragma once
// The whole plane-geometry library in one include.
#include "geometry/math/Math3D.h"
#include "geometry/math/MathCircles.h"
#include "geometry/math/MathCore.h"
#include "geometry/math/MathFillets.h"
#include "geometry/math/MathIntersections.h"
#include "geometry/math/MathLines.h"
#include "geometry/math/MathTypes.h"
