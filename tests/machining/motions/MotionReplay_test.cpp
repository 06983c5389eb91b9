/*
 * Checks how a feed motion replays its generated records through the simulation services attached
 * to a MotionState. A stub services class logs the type of each record it is asked to step, while
 * its block stepping runs on a real StepGate. The first test compares normal and solid mode on one
 * thread. The second replays on a worker thread, so the test thread can watch the gate, release it
 * and stop it.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CSimulationServices.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/motions/CBlockStepHost.h"
#include "machining/motions/CSMFeedMotion.h"
#include "simulation/worker/StepGate.h"

namespace detail_MotionReplay_test {

// The simulation's services and block host over the real step gate.
class Services : public CSimulationServices, public CGateBlockStepHost<simulation::StepGate> {
public:
    explicit Services(simulation::StepGate& gate) : CGateBlockStepHost(gate) {}
    void UpdateState(const CCLRecord&, MotionState&) override {}
    // The log of types is what the tests compare: a record that replay passes over leaves no
    // entry.
    int StepRecord(CCLRecord& record, COpenGL*, int, rxyzcoord_record&, int, MotionState&) override {
        stepped.push_back(record.GetType());
        return 1;
    }
    bool IsStopRequested() const override { return false; }
    std::vector<int> stepped;
};

// The toolpath is generated here because replay works on its records; the position set first is
// where the move to (10, 5) starts.
std::unique_ptr<CSMFeedMotion> Motion(int block) {
    auto feed = std::make_unique<CSMFeedMotion>();
    feed->SetEndPoint(10, 5, 0, 0);
    feed->SetNCBlockNumber(block);
    feed->SetCurrentPosition(rxyzcoord_record{0, 0, 0});
    CToolpathContext context;
    feed->GenerateToolpath(context);
    return feed;
}

template <class Predicate>
bool WaitUntil(Predicate done) {
    // Gives up after 2000 sleeps of at least 1 ms, so a missed condition fails the test instead of
    // hanging it.
    for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

}  // namespace detail_MotionReplay_test

using namespace detail_MotionReplay_test;

TEST(MotionReplay, OnlyMotionRecordsAreReplayedAndSolidModeSkipsThem) {
    simulation::StepGate gate;
    Services services(gate);
    MotionState state;
    state.simulation = &services;
    rxyzcoord_record position{0, 0, 0};
    auto feed = Motion(3);
    EXPECT_EQ(feed->SimulateToolpath(nullptr, 0, position, 0, &state), 0);
    EXPECT_EQ(services.stepped, (std::vector<int>{13}));  // of compensation, feed rate, linear, misc
    services.solidMode = true;
    EXPECT_EQ(feed->SimulateToolpath(nullptr, 0, position, 0, &state), 1);
    // Still the single entry from the first replay.
    EXPECT_EQ(services.stepped.size(), 1u);
    EXPECT_EQ(gate.WaitsBegun(), 0u);
}

TEST(MotionReplay, BlockStepsWaitOnTheStepGateOncePerBlockAndStopReleases) {
    simulation::StepGate gate;
    Services services(gate);
    services.blockStepMode = true;
    MotionState state;
    state.simulation = &services;
    rxyzcoord_record position{0, 0, 0};
    auto first = Motion(4);
    auto second = Motion(4);
    auto third = Motion(5);

    std::thread worker([&] {
        first->SimulateToolpath(nullptr, 0, position, 1, &state);
        second->SimulateToolpath(nullptr, 0, position, 1, &state);  // same block: no wait
        third->SimulateToolpath(nullptr, 0, position, 1, &state);
    });
    // Once held at the gate, the worker is not appending to stepped while this thread reads it.
    ASSERT_TRUE(WaitUntil([&] { return gate.Waiting(); }));
    EXPECT_EQ(gate.WaitsBegun(), 1u);
    // The wait comes after the record's last CL record, not after the linear one.
    EXPECT_EQ(services.stepped, (std::vector<int>{13}));
    gate.Release();
    // The count tells this wait, for block 5, from the earlier one for block 4.
    ASSERT_TRUE(WaitUntil([&] { return gate.WaitsBegun() == 2u && gate.Waiting(); }));
    gate.Stop();  // a stop ends the wait at once
    // Joining first ensures the worker has finished with the host before its last block is read.
    worker.join();
    EXPECT_EQ(services.LastBlockNumber(), 5);
    EXPECT_EQ(gate.WaitsBegun(), 2u);

    // A record of block -1 after -1 pauses nowhere.
    simulation::StepGate quiet;
    // A fresh host is needed, since the earlier one last saw block 5.
    Services none(quiet);
    none.blockStepMode = true;
    state.simulation = &none;
    auto unnumbered = Motion(-1);
    // Runs on the test thread, where nothing could release a wait.
    unnumbered->SimulateToolpath(nullptr, 0, position, 1, &state);
    EXPECT_EQ(quiet.WaitsBegun(), 0u);
}
