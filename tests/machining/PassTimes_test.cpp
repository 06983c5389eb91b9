// The machining time of an operation's passes as its NC program runs them:
// each pass at the spindle speed the program writes for it (a finishing
// pass at the operation's second speed), and what the operation feeds
// before its first tool change record at the operation's own feed and
// first speed, not at those the operation before it left.
#include <gtest/gtest.h>

#include <cmath>

#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/PassSpindleSpeed.h"
#include "machining/framework/operations/SimulationTimes.h"

namespace detail_PassTimes_test {

// Roughs at 1000 a minute and finishes at 2000, as a contour turn that
// does both.
class TwoSpeeds : public CMachiningData {
public:
    TwoSpeeds()
    {
        m_dSpindleSpeed1 = 1000.0;
        m_dSpindleSpeed2 = 2000.0;
        SetStartPosition({5.0, 20.0, 0.0});
        // A lead-in fed onto the part before the first pass's record.
        AddRapidXZ(1.0, 12.0);
        AddLinearXZ(1.0, 10.0);
        AddPassToolChange(0.2, 0.0, 0);
        AddLinearXZ(-20.0, 10.0);
        AddPassToolChange(0.1, 0.0, 1);
        AddLinearXZ(-40.0, 10.0);
        // The feed its program writes with its first motion.
        m_dCurrentFeed = 0.2;
    }
    void GetSpindleSpeeds(double& first, double& second) const override
    {
        first = m_dSpindleSpeed1;
        second = m_dSpindleSpeed2;
    }
};

}  // namespace detail_PassTimes_test

TEST(PassTimes, EachPassIsTimedAtTheSpeedAndFeedItsProgramRunsIt)
{
    using namespace detail_PassTimes_test;
    TwoSpeeds op;
    CMachineTimeData machine;
    MotionState state;
    // What the operation before it left: a slow parting feed and speed.
    state.feedRate = 0.05;
    state.spindleSpeed = 500.0;
    rxyzcoord_record position{5.0, 20.0, 0.0};
    ComputeOperationMachiningTime(op, position, machine, state);
    EXPECT_NEAR(op.GetFeedLength(), 2.0 + 21.0 + 20.0, 1e-9);
    // 2 / (1000 x 0.2) + 21 / (1000 x 0.2) + 20 / (2000 x 0.1)
    EXPECT_NEAR(op.GetFeedTime(), 0.01 + 0.105 + 0.1, 1e-9);

    // The speeds the program writes, record by record: a pass named
    // roughing or finishing takes its own; a record that names neither
    // takes the second speed every other time, as the program does.
    PassSpindleSpeed speeds(op);
    EXPECT_EQ(speeds.Current(), 1000.0);
    EXPECT_EQ(speeds.AtToolChange(1), 2000.0);
    EXPECT_EQ(speeds.AtToolChange(0), 1000.0);
    EXPECT_EQ(speeds.AtToolChange(-1), 2000.0);
    EXPECT_EQ(speeds.AtToolChange(-1), 2000.0);
    EXPECT_EQ(speeds.AtToolChange(-1), 2000.0);
}

// Under constant surface speed the spindle turns V / (pi D) wherever that
// stays below its limit: a face cut from radius 10 out to 20 at 100 m/min
// and 0.1 a revolution takes pi x 10 x (10 + 20) / (0.1 x 100000) minutes
// whatever the steps it is summed in, at the limit of the operation, of
// the machine, or of none (it took no time at all without a limit, and an
// arc walked in short chords took none outside the limit).
TEST(PassTimes, AConstantSurfaceSpeedCutTakesTheTimeItsDiametersGive)
{
    MotionState state;
    state.surfaceSpeed = 100.0;
    state.feedRate = 0.1;
    const double whole = M_PI * 10.0 * 30.0 / (0.1 * 100000.0);
    for (const double limit : {0.0, 5000.0}) {
        for (const double maximum : {0.0, 5000.0}) {
            SCOPED_TRACE("limit " + std::to_string(limit) + ", machine maximum " + std::to_string(maximum));
            CMachineTimeData machine;
            machine.maximumSpindleSpeed = maximum;
            state.spindleSpeed = limit;
            double distance = 0.0;
            EXPECT_NEAR(CCLLinear::SurfaceSpeedTime({0.0, 10.0, 0.0}, {0.0, 20.0, 0.0}, machine, state, distance),
                        whole, 1e-9);
            // In pieces of 0.05 the same.
            double pieces = 0.0;
            for (int i = 0; i < 200; ++i)
                pieces += CCLLinear::SurfaceSpeedTime({0.0, 10.0 + 0.05 * i, 0.0}, {0.0, 10.05 + 0.05 * i, 0.0},
                                                      machine, state, distance);
            EXPECT_NEAR(pieces, whole, 1e-9);
        }
    }
    // Held at 2000 a minute inside radius 7.96, where 100 m/min would turn faster.
    CMachineTimeData machine;
    state.spindleSpeed = 2000.0;
    double distance = 0.0;
    const double r = 100000.0 / (2000.0 * 2.0 * M_PI);
    EXPECT_NEAR(CCLLinear::SurfaceSpeedTime({0.0, 0.0, 0.0}, {0.0, 20.0, 0.0}, machine, state, distance),
                r / (2000.0 * 0.1) + M_PI * (20.0 - r) * (r + 20.0) / (0.1 * 100000.0), 1e-6);
}
