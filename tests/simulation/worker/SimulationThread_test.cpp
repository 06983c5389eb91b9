/*
 * Checks the gate that paces a worker thread and the thread object that runs a job with it. The
 * job blocks in Wait, the controlling side lets it through with Release, and a stop makes Wait
 * return false, so the job's loop ends and StopAndJoin can return within its time limit. The tests
 * go from the gate alone, over short single runs, to sixty rounds of cutting while the test thread
 * reads snapshots.
 */
#include "simulation/worker/SimulationThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "simulation/solid/SolidCutter.h"

using namespace std::chrono_literals;
using simulation::SimulationThread;
using simulation::StepGate;

TEST(StepGate, ReleaseBeforeTheWaitIsKeptOnceAndStopIsSticky) {
    StepGate gate;
    gate.Release();
    gate.Release();  // at most one is kept
    EXPECT_TRUE(gate.Wait());
    // Releasing only once Waiting is true covers a release that meets a blocked wait. Had both
    // earlier releases been kept, the wait below could return without this one.
    std::thread releaser([&] {
        while (!gate.Waiting()) std::this_thread::yield();
        gate.Release();
    });
    EXPECT_TRUE(gate.Wait());
    releaser.join();
    gate.Stop();
    EXPECT_FALSE(gate.Wait());
    EXPECT_FALSE(gate.Wait());
    gate.Reset();
    gate.Release();
    EXPECT_TRUE(gate.Wait());
}

TEST(SimulationThread, StopWhileWaitingEndsTheRunAndJoins) {
    SimulationThread worker;
    std::atomic<int> steps{0};
    ASSERT_TRUE(worker.Start([&](StepGate& gate) {
        while (gate.Wait()) ++steps;
    }));
    EXPECT_FALSE(worker.Start([](StepGate&) {}));  // one run at a time
    while (worker.Gate().WaitsBegun() < 1) std::this_thread::yield();
    worker.Gate().Release();
    while (worker.Gate().WaitsBegun() < 2) std::this_thread::yield();
    // The second wait begins only after ++steps, so the count is exactly 1 when the stop makes
    // that wait return false.
    EXPECT_TRUE(worker.StopAndJoin(5s));
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(steps.load(), 1);
    // A new run starts afresh.
    ASSERT_TRUE(worker.Start([&](StepGate& gate) { steps = gate.Stopped() ? -1 : 100; }));
    EXPECT_TRUE(worker.StopAndJoin(5s));
    // Either value is right: the stop can come before or after the job looks at the gate.
    EXPECT_TRUE(steps.load() == 100 || steps.load() == -1);
}

TEST(SimulationThread, AViewThatNeverPaintsDoesNotHangClosing) {
    SimulationThread worker;
    // Nobody calls Release, so only the stop can end the first wait.
    ASSERT_TRUE(worker.Start([](StepGate& gate) {
        // Line mode: hand over the motion and wait for the paint.
        for (int i = 0; i < 1000 && gate.Wait(); ++i) {
        }
    }));
    EXPECT_TRUE(worker.StopAndJoin(5s));
}

TEST(SimulationThread, StopsAtRandomMomentsWhileCuttingAndDrawing) {
    std::mt19937 random(1234);
    for (int round = 0; round < 60; ++round) {
        simulation::SolidCutter cutter;
        cutter.SetStock(simulation::BarSection(100, 200));
        cutter.SetTool({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, {{0, 8}, {10, 8}, {10, 20}, {0, 20}});
        cutter.SetPosition(2, 55);
        SimulationThread worker;
        std::atomic<long> motions{0};
        const bool stepping = round % 2 == 0;
        ASSERT_TRUE(worker.Start([&](StepGate& gate) {
            for (long i = 0; i < 2000 && !gate.Stopped(); ++i) {
                // Integer division lowers r by 0.5 per pass of 200 motions: i = 450 gives z = -50
                // and r = 48.
                const double z = -(i % 200), r = 49.0 - (i / 200) * 0.5;
                cutter.MoveLinear(z, r, i % 200 == 0, i);
                ++motions;
                if (stepping && !gate.Wait()) break;
            }
        }));
        // The UI: steps, paints the snapshot, then stops at a random moment.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(random() % 3000);
        while (std::chrono::steady_clock::now() < until) {
            // Releases don't pile up, so in stepping rounds this loop can run far ahead of the
            // worker.
            worker.Gate().Release();
            const auto snapshot = cutter.Snapshot();
            ASSERT_FALSE(snapshot.empty());
        }
        switch (random() % 3) {
        case 0: worker.RequestStop(); break;                  // Stop or Esc
        case 1: worker.Gate().Stop(); break;                  // a tab change
        default: break;                                       // closing
        }
        ASSERT_TRUE(worker.StopAndJoin(10s)) << round;
        EXPECT_FALSE(worker.Running());
        EXPECT_LE(motions.load(), 2000);
    }
}
