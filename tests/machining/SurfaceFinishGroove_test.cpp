// The roughness classes of the surface finish and the groove shape's corner
// dimension.
#include <gtest/gtest.h>

#include "machining/framework/operations/GrooveDimension.h"
#include "machining/framework/operations/SurfaceFinishClass.h"

namespace detail_surfacefinishgroove_test {

TEST(SurfaceFinishClass, ClassesOverlapAndTheLowerWins)
{
    // Expected -1 means no class. 3.2000099 still falls in class 0 while 3.3 is already class 1,
    // so the upper limit has a small tolerance; 0.529995 against 0.5 shows the same at the lower
    // end. Unit 2 gives -1 even for 1.0.
    struct Case {
        int unit;
        double value;
        int expected;
    } const cases[] = {{0, 2.5, 0}, {0, 3.2, 0}, {0, 3.2000099, 0}, {0, 3.3, 1}, {0, 14.0, 2},
                       {0, 15.0, -1}, {0, 0.5, -1}, {0, 0.529995, 0}, {1, 100.0, 0}, {1, 552.0, 2},
                       {1, 600.0, -1}, {2, 1.0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GetSurfaceFinishClass(c.unit, c.value)) << c.unit << " " << c.value;
}

// A right-angled corner (0,0) - (10,0) - (10,10): at angle 0 the
// construction line meets both bisectors at (5,5), 5 from either mid point.
TEST(GrooveDimension, ModesFlagsAndOffsetsOfARightAngledCorner)
{
    // The mid points of the two sides are (5,0) and (10,5), which gives the 5 that the rows call
    // the distance.
    const rxyzcoord_record first{0.0, 0.0, 0.0}, middle{10.0, 0.0, 0.0}, last{10.0, 10.0, 0.0};
    // In mode 2 the second width and second offset count: 6 - 2 = 4. In mode 1 without flag,
    // offset or angle, widths 4 and 3 give the whole second width, 3, whereas the flag gives its
    // half, 1.5.
    struct Case {
        int mode;
        double firstWidth, secondWidth, angle;
        int flag;
        double firstOffset, secondOffset;
        double expected;
        const char* why;
    } const cases[] = {
        {0, 4, 6, 0, 0, 0, 0, 5.0, "the distance to the bisectors"},
        {1, 4, 6, 0, 0, 1, 0, 5.0, "mode 1 keeps the distance with a first offset"},
        {1, 4, 6, 0, 0, 0, 0, 2.0, "mode 1 without offset and angle: half the first width"},
        {1, 4, 3, 0, 0, 0, 0, 3.0, "... or the second width when it is the narrower"},
        {1, 4, 6, 0, 1, 1, 0, 2.0, "flag: half the first width"},
        {1, 4, 3, 0, 1, 1, 0, 1.5, "flag: half the narrower second width"},
        {2, 4, 6, 0, 0, 0, 2, 4.0, "mode 2: tan(45) * W - h"},
        {2, 4, 6, 0, 0, 0, 6, 5.0, "mode 2: h beyond the distance keeps it"},
        {2, 4, 6, 0, 1, 0, 1, 5.0, "mode 2 with flag: cos(0) * (W - h / tan(45))"},
        {2, 4, 6, 0, 1, 0, 3, 3.0, "mode 2 with flag: h at half the second width keeps it"},
    };
    // The reason is printed with a failure, since several rows differ in one argument only.
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected,
                    ComputeGrooveDimension(c.mode, first, middle, last, c.firstWidth, c.secondWidth, c.angle,
                                           c.flag, c.firstOffset, c.secondOffset),
                    1e-9)
            << c.why;
}

}  // namespace detail_surfacefinishgroove_test
