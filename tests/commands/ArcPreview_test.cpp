// The arc that the preview shows (and the step handlers make) from the
// reference points and the cursor.
#include <gtest/gtest.h>

#include <cmath>

#include "ConstructionHost.h"
#include "commands/ArcCommands.h"

namespace detail_ArcPreview_test {

constexpr double kPi = 3.14159265358979323846;

rxyzcoord_record AtAngle(double degrees, double r)
{
    return {r * std::cos(degrees * kPi / 180.0), r * std::sin(degrees * kPi / 180.0), 0.0};
}

struct Preview {
    int made = 0;
    arctype_record arc{};
    double value = 0.0;
};

// The preview of a command at a step with the start A, the second point B
// and the cursor E.
Preview RunPreview(int command, int step, rxyzcoord_record a, rxyzcoord_record b, rxyzcoord_record e)
{
    ConstructionHost host;
    host.Start(command, nullptr);
    host.Step() = step;
    host.m_firstPoint = a;
    host.m_secondPoint = b;
    Preview p;
    p.made = arccommands::ArcRule(host, b, e, p.arc);
    p.value = host.m_dArcValue;
    return p;
}

TEST(ArcPreviewTest, StartCenterAngleTakesTheIncludedAngleFromTheCursor)
{
    struct Case {
        double start, cursor, end;
    } cases[] = {{0.0, 90.0, 90.0}, {300.0, 90.0, 30.0}, {45.0, 180.0, 225.0}};
    for (const Case& c : cases) {
        const Preview p =
            RunPreview(arccommands::kArcStartCenterAngle, 2, AtAngle(c.start, 10.0), {0, 0, 0}, AtAngle(c.cursor, 4.0));
        ASSERT_EQ(p.made, 1);
        EXPECT_NEAR(p.arc.radius, 10.0, 1e-9) << c.start;
        // Angles go through the program's pi of ten digits.
        EXPECT_NEAR(p.arc.start_angle, c.start, 1e-6) << c.start;
        EXPECT_NEAR(p.arc.end_angle, c.end, 1e-6) << c.start;
        EXPECT_NEAR(p.value, c.cursor, 1e-6) << c.start;
    }
}

TEST(ArcPreviewTest, ARadiusOrChordBeyondTheCircleGivesAHalfCircle)
{
    // Start - end - radius: a dragged radius of 2 on a chord of 10 becomes 5.
    const Preview radius = RunPreview(arccommands::kArcStartEndRadius, 2, {0, 0, 0}, {10, 0, 0}, {10, 2, 0});
    ASSERT_EQ(radius.made, 1);
    EXPECT_NEAR(radius.arc.radius, 5.0, 1e-9);
    EXPECT_NEAR(radius.arc.cx, 5.0, 1e-5);
    EXPECT_NEAR(radius.arc.cy, 0.0, 1e-5);
    EXPECT_NEAR(std::fabs(radius.arc.end_angle - radius.arc.start_angle), 180.0, 1e-3);
    // Start - center - chord: a chord longer than the diameter is the diameter.
    const Preview chord = RunPreview(arccommands::kArcStartCenterChord, 2, {10, 0, 0}, {0, 0, 0}, {-50, 0, 0});
    ASSERT_EQ(chord.made, 1);
    EXPECT_NEAR(chord.value, 20.0, 1e-9);
    EXPECT_NEAR(chord.arc.start_angle, 0.0, 1e-9);
    EXPECT_NEAR(chord.arc.end_angle, 180.0, 1e-9);
}

TEST(ArcPreviewTest, EqualStartAndEndAnglesGiveAFullCircle)
{
    // The cursor in the direction of the start point: no arc but the circle.
    const Preview p = RunPreview(arccommands::kArcStartCenterEnd, 2, {10, 0, 0}, {0, 0, 0}, {25, 0, 0});
    ASSERT_EQ(p.made, 1);
    EXPECT_DOUBLE_EQ(p.arc.start_angle, 0.0);
    EXPECT_DOUBLE_EQ(p.arc.end_angle, 360.0);
    EXPECT_NEAR(p.arc.radius, 10.0, 1e-9);
    const Preview turn = RunPreview(arccommands::kArcStartCenterAngle, 2, AtAngle(120.0, 10.0), {0, 0, 0}, {5, 0, 0});
    EXPECT_DOUBLE_EQ(turn.arc.start_angle, 0.0);
    EXPECT_DOUBLE_EQ(turn.arc.end_angle, 360.0);
}

}  // namespace detail_ArcPreview_test
