/*
 * Pins the stepping functions to worked numbers: the colour cycle, the spindle text, the machine
 * functions charged when spindle or coolant changes, thread teeth, arc chords and the dwell text.
 * The transition tests run tables of cases through a machine double that logs the function numbers
 * it is asked for, so the order of the calls can be compared as a list. The transition functions
 * update the state passed to them and add to a running total, which is why every case starts with
 * its own machine, state and total.
 */
#include "machining/framework/operations/SimulationStepping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "machining/framework/cl/CMachineTimeData.h"

namespace {

// Records the functions asked for; each costs one minute.
class RecordingMachine : public CMachineTimeData {
public:
    // Mutable because the overridden query is const and still has to log its calls.
    mutable std::vector<int> asked;
    void GetMiscFunctionTime(int function, int, double& total) const override
    {
        asked.push_back(function);
        // Adds instead of assigning, since the total runs on across calls: a transition of two
        // functions has to end at 2.0.
        total += 1.0;
    }
};

}  // namespace

TEST(SimulationStepping, ColourIndexReturnsToOneAfterTen) {
    EXPECT_EQ(stepping::NextColourIndex(1), 2);
    EXPECT_EQ(stepping::NextColourIndex(9), 10);
    // The cycle runs from 1 to 10, so 10 wraps to 1 and not to 0.
    EXPECT_EQ(stepping::NextColourIndex(10), 1);
}

TEST(SimulationStepping, SpindleTextBySelectorAndLimit) {
    CMachineTimeData machine;
    machine.maximumSpindleSpeed = 3000;
    EXPECT_EQ(stepping::SpindleText(1, 1000, 2000, 0, machine), "CSS");
    // The fraction is cut off, not rounded: 1000.7 shows as 1000.
    EXPECT_EQ(stepping::SpindleText(0, 1000.7, 2000, 0, machine), "1000");
    // The fourth argument picks the speed: 0 takes the second argument, 1 the third.
    EXPECT_EQ(stepping::SpindleText(0, 1000, 2000, 1, machine), "2000");
    // 5000 is above the machine's maximum of 3000 and is cut to it. With speedTableFlag set below,
    // the same 5000 passes uncut.
    EXPECT_EQ(stepping::SpindleText(0, 5000, 2000, 0, machine), "3000");
    machine.speedTableFlag = 1;
    EXPECT_EQ(stepping::SpindleText(0, 5000, 2000, 0, machine), "5000");
    // A machine that names no maximum limits nothing.
    EXPECT_EQ(stepping::SpindleText(0, 1250, 2000, 0, CMachineTimeData()), "1250");
}

TEST(SimulationStepping, SpindleAndCoolantTransitions) {
    struct Case {
        int from, to, stopAfter;
        std::vector<int> asked;
        int state;
    };
    // Direction 0 is clockwise, 1 counter-clockwise and 2 stopped. A reversal (0 to 1) asks for
    // the new direction and a stop. Starting from 2 needs no stop, but stopAfter adds one at the
    // end and leaves the state at 2.
    const std::vector<Case> spindle{
        {0, 1, 0, {stepping::kSpindleOnCcw, stepping::kSpindleStop}, 1},
        {1, 0, 0, {stepping::kSpindleOnCw, stepping::kSpindleStop}, 0},
        {0, 2, 0, {stepping::kSpindleStop}, 2},
        {2, 0, 0, {stepping::kSpindleOnCw}, 0},
        {0, 0, 0, {}, 0},
        {2, 1, 1, {stepping::kSpindleOnCcw, stepping::kSpindleStop}, 2},
    };
    for (const Case& c : spindle) {
        RecordingMachine m;
        int state = c.from;
        double total = 0;
        stepping::AddSpindleTransition(state, c.to, c.stopAfter, 2, m, total);
        EXPECT_EQ(m.asked, c.asked) << c.from << "->" << c.to;
        EXPECT_EQ(state, c.state);
        EXPECT_DOUBLE_EQ(total, static_cast<double>(c.asked.size()));
    }
    // State 3 is coolant off: 3 to 0 asks for on, 0 to 3 for off, and 2 to 2 asks for nothing.
    const std::vector<Case> coolant{
        {3, 0, 0, {stepping::kCoolantOn}, 0},
        {0, 1, 1, {stepping::kCoolantThroughOn, stepping::kCoolantThroughOff}, 0},
        {0, 3, 1, {stepping::kCoolantOff}, 3},
        {2, 2, 0, {}, 2},
    };
    for (const Case& c : coolant) {
        RecordingMachine m;
        int state = c.from;
        double total = 0;
        stepping::AddCoolantTransition(state, c.to, c.stopAfter, 2, m, total);
        EXPECT_EQ(m.asked, c.asked) << c.from << "->" << c.to;
        EXPECT_EQ(state, c.state);
    }
}

TEST(SimulationStepping, ThreadFormTeethAndPitchZero) {
    const rxyzcoord_record s{0, 10, 0}, e{-10, 10, 0};
    const auto teeth = stepping::ThreadFormTeeth(s, e, 2.0, 1.0);
    ASSERT_EQ(teeth.size(), 5u * 4u);  // five pitches in ten
    // The last tooth ends at E, not a pitch past it.
    EXPECT_NEAR(teeth[teeth.size() - 3].b.x, -10.0, 1e-12);
    // Each tooth has four segments, two flanks and their mirror images, so index 20 - 3 = 17 is
    // the second flank of the fifth tooth.
    EXPECT_NEAR(teeth[teeth.size() - 3].b.y, 10.0, 1e-12);
    // A length a hair short of whole pitches keeps its last tooth.
    EXPECT_EQ(stepping::ThreadFormTeeth(s, {-9.9999999999, 10, 0}, 2.0, 1.0).size(), 5u * 4u);
    // Towards -x the crest turns by the flank angle away from the axis.
    EXPECT_NEAR(teeth[0].b.x, -1.0, 1e-12);
    // The first crest lies half a pitch along, at x = -1, and 1 above the start's y of 10.
    EXPECT_NEAR(teeth[0].b.y, 11.0, 1e-12);
    EXPECT_NEAR(teeth[1].b.x, -2.0, 1e-12);
    EXPECT_NEAR(teeth[2].a.y, -10.0, 1e-12);  // mirror
    // A pitch of zero or less gives an empty list.
    EXPECT_TRUE(stepping::ThreadFormTeeth(s, e, 0.0, 1.0).empty());
    EXPECT_TRUE(stepping::ThreadFormTeeth(s, e, -1.0, 1.0).empty());
}

TEST(SimulationStepping, CircularMotionChordsByArcResolution) {
    const rxyzcoord_record c{0, 0, 0}, s{10, 0, 0};
    // A full circle in resolution chords, ending exactly at the start.
    auto full = stepping::CircularMotionChords(s, c, s, 2, 100, 1e-4);
    EXPECT_EQ(full.size(), 100u);
    EXPECT_DOUBLE_EQ(full.back().x, 10.0);
    // The list holds the chord ends without the start, so index 24 is the end of chord 25: 25 *
    // 3.6 = 90 degrees.
    EXPECT_NEAR(full[24].x, 0.0, 1e-6);  // a quarter turn counter-clockwise
    EXPECT_NEAR(full[24].y, 10.0, 1e-6);
    // A clockwise quarter from (10, 0) to (0, -10).
    auto quarter = stepping::CircularMotionChords(s, c, {0, -10, 0}, 1, 100, 1e-4);
    EXPECT_EQ(quarter.size(), 25u);
    // The other way round would pass through y = 10, so no point above the axis proves the
    // clockwise direction.
    for (const auto& p : quarter) EXPECT_LE(p.y, 1e-9);
}

TEST(SimulationStepping, DwellText) {
    EXPECT_EQ(stepping::DwellInformationText("Dwell", 2.0, "sec"), "Dwell   2.0000   sec");
}
