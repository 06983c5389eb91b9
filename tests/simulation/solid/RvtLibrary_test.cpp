/*
 * Tests the solid-model library's call interface: no call takes effect before RvtInitialize, then
 * window, parameters and models are set up, and RvtTerminate drops the models again. Descriptors
 * and parameters go in through untyped pointers, so their memory layout is part of the contract.
 * The second test cuts arcs into a box and reads the result back as heights.
 */
#include "simulation/solid/RvtLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

using simulation::RvtLibrary;

namespace {

// Read through a pointer, so the order matters: the kind first, then the minimum corner and the
// maximum corner as floats.
struct BoxDescriptor {
    std::int32_t kind = RvtLibrary::kKindBox;
    float box[6];
};

int AddBox(RvtLibrary& lib, int role, float x0, float y0, float z0, float x1, float y1, float z1) {
    BoxDescriptor d{RvtLibrary::kKindBox, {x0, y0, z0, x1, y1, z1}};
    char output[64] = {};
    return lib.RvtAddModel(role, &d, output);
}

// Only its address is used, as a window handle.
int g_windowHandle = 0;

}  // namespace

TEST(RvtLibrary, NoCallActsBeforeInitializeAndTheTwoTestedResults) {
    RvtLibrary lib;
    std::int32_t window = 1;
    // The exact code 8 matters here, while the other early calls need only be non-zero.
    EXPECT_EQ(lib.RvtSetWindow(&g_windowHandle, &window), 8);
    EXPECT_NE(AddBox(lib, 1, 0, 0, 0, 10, 10, 5), 0);
    EXPECT_NE(lib.RvtSetCameraOrientation(1, 5, 1), 0);
    const float p[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    EXPECT_NE(lib.RvtMoveCircular(p, p, p, axis, 0, 0), 0);
    EXPECT_EQ(lib.ModelCount(1), 0);
    EXPECT_EQ(lib.CameraCode(), 0);
    EXPECT_NE(lib.RvtTerminate(), 0);

    // The set-up in its order.
    EXPECT_EQ(lib.RvtInitialize(1, 0), 0);
    // Passed by address and later used as the window number, so it is set afresh before the call.
    window = 1;
    EXPECT_NE(lib.RvtSetWindow(&g_windowHandle, &window), 8);
    const std::int32_t metric = 0;
    const float tol = 0.01f;
    // The number decides the type behind the pointer: an integer for 0, a float for 1 and 2.
    lib.RvtSetParameter(0, &metric);
    lib.RvtSetParameter(1, &tol);
    lib.RvtSetParameter(2, &tol);
    EXPECT_FALSE(lib.Metric());
    EXPECT_FLOAT_EQ(lib.Tolerance(), 0.01f);
    EXPECT_EQ(AddBox(lib, 1, 0, 0, 0, 10, 10, 5), 0);
    EXPECT_NE(AddBox(lib, 1, 10, 0, 0, 0, 10, 5), 0);  // minimum above maximum
    EXPECT_EQ(lib.RvtSetCameraOrientation(window, 5, 1), 0);
    EXPECT_EQ(AddBox(lib, 2, 0, 0, 5, 1, 1, 6), 0);
    EXPECT_EQ(lib.RvtSetDisplayMode(0), 0);
    EXPECT_EQ(lib.ModelCount(1), 1);
    EXPECT_EQ(lib.ModelCount(2), 1);
    EXPECT_EQ(lib.CameraCode(), 5);

    // A solid-model file is not taken: the caller falls back to the box.
    std::int32_t fileDescriptor[16] = {RvtLibrary::kKindSolidFile};
    EXPECT_NE(lib.RvtAddModel(1, fileDescriptor, nullptr), 0);

    EXPECT_EQ(lib.RvtTerminate(), 0);
    EXPECT_FALSE(lib.Initialized());
    EXPECT_EQ(lib.ModelCount(1), 0);
}

TEST(RvtLibrary, MoveCircularCutsTheHeightFieldAlongTheArc) {
    RvtLibrary lib;
    lib.RvtInitialize(1, 0);
    std::int32_t window = 1;
    lib.RvtSetWindow(&g_windowHandle, &window);
    const float tol = 0.05f;
    lib.RvtSetParameter(1, &tol);
    // The top of the box is z = 0, the height that uncut places keep below.
    ASSERT_EQ(AddBox(lib, 1, -20, -20, -10, 20, 20, 0), 0);
    lib.PrepareSolidTool(1.0);
    // Counter-clockwise upper half circle of radius 10 at depth -2.
    const float s[3] = {10, 0, -2}, m[3] = {0, 10, -2}, e[3] = {-10, 0, -2}, ccw[3] = {0, 0, 1};
    EXPECT_EQ(lib.RvtMoveCircular(s, m, e, ccw, 0, 0), 0);
    EXPECT_NEAR(lib.HeightAt(0, 10), -2.0, 1e-6);
    // This point is on the arc but about 2.9 from the chord between start and middle, so straight
    // cuts through the three points would miss it.
    EXPECT_NEAR(lib.HeightAt(7.07, 7.07), -2.0, 1e-6);
    EXPECT_NEAR(lib.HeightAt(0, -10), 0.0, 1e-6);  // the lower half is untouched
    EXPECT_NEAR(lib.HeightAt(0, 0), 0.0, 1e-6);
    EXPECT_NEAR(lib.HeightAt(0, 12), 0.0, 1e-6);  // beyond the tool radius
    // Clockwise from the same start through the lower point.
    const float m2[3] = {0, -10, -3}, e2[3] = {-10, 0, -4}, cw[3] = {0, 0, -1};
    const float s2[3] = {10, 0, -4};
    EXPECT_EQ(lib.RvtMoveCircular(s2, m2, e2, cw, 0, 0), 0);
    EXPECT_NEAR(lib.HeightAt(0, -10), -4.0, 1e-6);
    // x = 30 is outside the box, which ends at 20, so there is no height to give.
    EXPECT_TRUE(std::isnan(lib.HeightAt(30, 0)));
    // Three points on a line make no arc.
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {2, 0, 0};
    EXPECT_NE(lib.RvtMoveCircular(a, b, c, ccw, 0, 0), 0);
}
