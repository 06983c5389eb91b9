/*
 * Drives the repaint limiter with made-up times, so no real waiting takes place. Request says how
 * long to wait before painting, and Due and Painted report back that the wait ended and the paint
 * was done.
 */
#include "simulation/scene/RepaintPacer.h"

#include <gtest/gtest.h>

using namespace simulation;
using std::chrono::milliseconds;

TEST(RepaintPacer, AtMostSixtyRepaintsASecondAndNoChangeLost)
{
    RepaintPacer pacer;
    const auto t0 = RepaintPacer::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_EQ(pacer.Request(t0), 0) << "the first change paints at once";
    pacer.Painted(t0);
    const int wait = pacer.Request(t0 + milliseconds(5));
    // Paints are 17 ms apart, and 5 ms have passed: 17 - 5 = 12.
    EXPECT_EQ(wait, 12);
    EXPECT_EQ(pacer.Request(t0 + milliseconds(6)), RepaintPacer::kAlreadyScheduled);
    // Ends the pending wait; until then further requests answer kAlreadyScheduled.
    pacer.Due();
    pacer.Painted(t0 + milliseconds(17));
    EXPECT_GT(pacer.Request(t0 + milliseconds(18)), 0);
    pacer.Due();
    EXPECT_EQ(pacer.Request(t0 + milliseconds(40)), 0);

    // A thousand changes within one second give at most sixty paints.
    RepaintPacer burst;
    int paints = 0;
    auto due = RepaintPacer::Clock::time_point::max();
    for (int ms = 0; ms < 1000; ++ms) {
        const auto now = t0 + milliseconds(ms);
        if (now >= due) {
            burst.Due();
            burst.Painted(now);
            ++paints;
            due = RepaintPacer::Clock::time_point::max();
        }
        // Paints fall at 0, 17, 34 .. 986 ms, which makes 59.
        const int w = burst.Request(now);
        if (w == 0) {
            burst.Painted(now);
            ++paints;
        } else if (w > 0) {
            due = now + milliseconds(w);
        }
    }
    EXPECT_LE(paints, 60);
    EXPECT_GE(paints, 55);
}
