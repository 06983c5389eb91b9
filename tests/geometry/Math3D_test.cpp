/*
 * Checks how planes and lines in space are built and intersected, including the degenerate input
 * that has to be turned down. The functions deliver their results through an output parameter and
 * leave the outcome in a shared status, where 0 means success. GetMathStatus therefore has to be
 * read before the next math call replaces it. One test runs a table of segments against planes;
 * the other calls the building functions in turn and reuses the same plane and line.
 */
#include "MathTestSupport.h"

using mathtest::MathTest;
using mathtest::Pt;

TEST_F(MathTest, SegmentCrossesPlaneOfThreePoints)
{
    // These points span the plane z = 0, so segments along the z axis meet it at the origin.
    const rxyzcoord_record a = Pt(-1, -1, 0), b = Pt(1, -1, 0), c = Pt(0, 1, 0);
    struct Case { const char* name; rxyzcoord_record p, q, a, b, c; bool crosses; int status; };
    // Collinear points and a repeated point both fail to span a plane but have different status
    // codes. The last case starts 1e-06 above the plane and still counts as crossing.
    const Case cases[] = {
        {"through", Pt(0, 0, -1), Pt(0, 0, 1), a, b, c, true, 0},
        {"short of the plane", Pt(0, 0, 1), Pt(0, 0, 2), a, b, c, false, kMathOutsideSegment},
        {"parallel", Pt(0, 0, 1), Pt(5, 3, 1), a, b, c, false, kMathParallelToPlane},
        {"collinear plane points", Pt(0, 0, -1), Pt(0, 0, 1), a, b, Pt(3, -1, 0), false, kMathNoPlane},
        {"equal plane points", Pt(0, 0, -1), Pt(0, 0, 1), a, a, c, false, kMathZeroVector},
        {"tolerant end", Pt(0, 0, 1e-06), Pt(0, 0, 1), a, b, c, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The preset value reveals an output that was not written.
        rxyzcoord_record out = Pt(9, 9, 9);
        EXPECT_EQ(SegmentCrossesPlane(k.p, k.q, &out, k.a, k.b, k.c), k.crosses);
        EXPECT_EQ(GetMathStatus(), k.status);
        if (k.status == 0 || k.status == kMathOutsideSegment) {  // written also when outside
            EXPECT_XY(out, 0, 0);
            EXPECT_NEAR(out.z, 0.0, 1e-12);
        }
    }
}

TEST_F(MathTest, PlanesAndLines)
{
    plane_record plane;
    const line3_record none;
    // Mode 4 takes the normal from the first two points, here (0, 0, 1), and puts the plane
    // through the third. With z = 3 there, c is 1 and d is -3.
    MakePlane(4, Pt(0, 0, 0), Pt(0, 0, 2), none, Pt(1, 1, 3), Pt(0, 0), Pt(0, 0), &plane);
    EXPECT_EQ(GetMathStatus(), 0);
    EXPECT_NEAR(plane.c, 1.0, 1e-12);
    EXPECT_NEAR(plane.d, -3.0, 1e-12);
    MakePlane(4, Pt(1, 1, 1), Pt(1, 1, 1), none, Pt(0, 0), Pt(0, 0), Pt(0, 0), &plane);
    EXPECT_EQ(GetMathStatus(), kMathNoPlane);
    MakePlane(9, Pt(0, 0), Pt(0, 0), none, Pt(0, 0), Pt(0, 0), Pt(0, 0), &plane);
    EXPECT_EQ(GetMathStatus(), kMathUnknownMode);

    line3_record line;
    Line3FromPoints(Pt(1, 2, 3), Pt(1, 2, 7), &line);
    EXPECT_NEAR(line.uz, 1.0, 1e-12);
    Line3FromPoints(Pt(1, 2, 3), Pt(1, 2, 3), &line);
    EXPECT_EQ(GetMathStatus(), kMathCoincidentLinePoints);

    line3_record steep;
    // The direction has length 2, not 1: from z = 5 the plane z = 0 is reached after 2.5 steps of
    // -2.
    steep.x = 0; steep.y = 0; steep.z = 5; steep.uz = -2;
    rxyzcoord_record out;
    IntersectLinePlane(1, Pt(0, 0), Pt(0, 0), steep, plane_record{0, 0, 1, 0}, &out);
    EXPECT_EQ(GetMathStatus(), 0);
    EXPECT_NEAR(out.z, 0.0, 1e-12);
    steep.uz = 0;
    NormaliseDirection3(&steep);
    EXPECT_EQ(GetMathStatus(), kMathZeroDirection);
}
