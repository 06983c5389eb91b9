#pragma once
// Shared pieces of the math library tests: a fixture that starts every test
// from the program's start-up tolerances, and point helpers.
#include "geometry/math/GeoMath.h"

#include <gtest/gtest.h>

namespace mathtest {

inline rxyzcoord_record Pt(double x, double y, double z = 0.0)
{
    rxyzcoord_record p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

inline arctype_record Arc(double cx, double cy, double r, double start, double end, int unit = 1)
{
    arctype_record a;
    a.cx = cx;
    a.cy = cy;
    a.radius = r;
    a.start_angle = start;
    a.end_angle = end;
    a.unit = unit;
    return a;
}

inline circle_record Circle(double cx, double cy, double r)
{
    circle_record c;
    c.cx = cx;
    c.cy = cy;
    c.radius = r;
    return c;
}

// The geometry tolerance as at start-up; the working tolerance as the
// geometry code leaves it after any arc end computation.
class MathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetGeometryTolerance(1e-05);
        SetTolerance(1e-05);
        SetMathStatus(0);
        SetLineNormalising(1);
        SetAbsoluteDistances(0);
    }
    void TearDown() override { SetGeometryTolerance(1e-05); }
};

}  // namespace mathtest

#define EXPECT_XY(p, ex, ey)                  \
    do {                                      \
        EXPECT_NEAR((p).x, (ex), 1e-6) << #p; \
        EXPECT_NEAR((p).y, (ey), 1e-6) << #p; \
    } while (0)
