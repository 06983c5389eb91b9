/*
 * Checks that starting the solid simulation either takes hold completely or leaves the setup
 * unstarted. The tests run SolidSetup against a real RvtLibrary object and read the outcome back
 * from it: models by kind, camera code, display mode, tolerance. Messages arrive through the
 * callback given to the constructor, so their text and order can be compared.
 */
#include "simulation/solid/SolidSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace simulation;

namespace {

int g_window = 0;

// The refused clamp stands between two good ones, so a start that gave up at the first refusal
// would leave one clamp instead of two.
SolidSetupInput Input() {
    SolidSetupInput in;
    in.windowHandle = &g_window;
    in.blank.max[0] = 100;
    in.blank.max[1] = 50;
    in.blank.max[2] = 20;
    in.showClamps = true;
    SolidBox clamp;
    clamp.max[0] = clamp.max[1] = clamp.max[2] = 5;
    SolidBox bad;  // minimum above maximum: the library refuses it
    bad.min[0] = 10;
    in.clamps = {clamp, bad, clamp};
    return in;
}

}  // namespace

TEST(SolidSetup, RefusedWindowLogsAndAddsNoModel) {
    RvtLibrary lib;
    std::vector<std::string> log;
    SolidSetup setup(lib, [&](const std::string& t) { log.push_back(t); });
    SolidSetupInput in = Input();
    in.windowHandle = nullptr;
    EXPECT_EQ(setup.InitSolidSimulation(in), -1);
    EXPECT_EQ(log, std::vector<std::string>{"NC Verify API not initialized."});
    EXPECT_FALSE(setup.Started());
    EXPECT_EQ(lib.ModelCount(1), 0);
    // Nothing was started, so the view planes and the end call nothing.
    EXPECT_EQ(setup.ApplySolidViewPlane(3), 0);
    EXPECT_EQ(lib.CameraCode(), 0);
    setup.TerminateSolidSimulation();
    EXPECT_TRUE(lib.Initialized());
}

TEST(SolidSetup, StartsOnceWithBlankClampsAndCamera) {
    RvtLibrary lib;
    std::vector<std::string> log;
    SolidSetup setup(lib, [&](const std::string& t) { log.push_back(t); });
    SolidSetupInput in = Input();
    in.metric = false;
    EXPECT_EQ(setup.InitSolidSimulation(in), 0);
    EXPECT_TRUE(setup.Started());
    EXPECT_FALSE(lib.Metric());
    EXPECT_FLOAT_EQ(lib.Tolerance(), 0.01f);
    EXPECT_EQ(lib.ModelCount(1), 1);
    EXPECT_EQ(lib.ModelCount(2), 2);
    EXPECT_EQ(log, std::vector<std::string>{"RVT clamp not built."});
    EXPECT_EQ(lib.CameraCode(), 5);  // top plane
    EXPECT_EQ(lib.DisplayMode(), 0);
    // The start returns 0 again, and the blank count staying at 1 shows that no second model was
    // added.
    EXPECT_EQ(setup.InitSolidSimulation(in), 0);  // second time: nothing new
    EXPECT_EQ(lib.ModelCount(1), 1);

    EXPECT_EQ(setup.ApplySolidViewPlane(0), 0);
    EXPECT_EQ(lib.CameraCode(), 9);
    EXPECT_EQ(setup.ApplySolidViewPlane(6), 50221);
    EXPECT_EQ(setup.ApplySolidViewPlane(-1), 50221);
    EXPECT_EQ(lib.CameraCode(), 9);
    // The bare mapping covers planes 0 to 8, so plane 6 gives code 2 here although
    // ApplySolidViewPlane refuses it with 50221.
    const int codes[9] = {9, 7, 8, 5, 6, 1, 2, 3, 4};
    for (int plane = 0; plane <= 8; ++plane) EXPECT_EQ(CameraCodeOfPlane(plane), codes[plane]);
    EXPECT_EQ(CameraCodeOfPlane(9), 0);

    setup.TerminateSolidSimulation();
    EXPECT_FALSE(setup.Started());
    EXPECT_FALSE(lib.Initialized());
}
