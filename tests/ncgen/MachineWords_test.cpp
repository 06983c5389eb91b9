/*
 * Drives a CPostProcessor through its block templates and checks the NC words that come out, along
 * with the speed table, the canned-cycle rules and the system variable table beneath them. A test
 * sets system variables, machine state or post data, expands a template and compares the text. The
 * processor remembers what it last printed, so the order of expansions within a test matters: a
 * word that has not changed may come out empty until some other word clears its memory. A failed
 * expansion is checked by its return value of -8 and by whatever text was produced before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PostFixture.h"
#include "ncgen/engine/NCGenerationDecisions.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"

using namespace ncgen;

// Gives every test a processor filled with the shared fixture data, its output position at the
// origin and its coordinates marked as known. Messages are recorded, so a test can check both what
// was reported and that nothing was.
class WordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ncgentest::FillFixture(pp);
        pp.ResetOutputState(0.0, 0.0, 0.0);
        pp.m_state.coordinatesKnown = 1;
    }
    // The template goes in as a copy, so the caller's text is intact for the failure message.
    // Output starts empty on each call, but pp keeps its modal memory between calls. An expected
    // value of 1 means success, and 1 can go together with an empty text when the word is merely
    // held back.
    std::string Expand(const std::string& tpl, int expected = 1) {
        std::string copy = tpl, out;
        EXPECT_EQ(pp.ProcessBlockTemplate(copy, out), expected) << tpl;
        return out;
    }
    platform::ScopedRecordingMessages messages;
    CPostProcessor pp;
};

TEST_F(WordTest, SpeedTableChoicesAndGears) {
    // Choice 1 takes the next table speed up (1200 gives 2000) and falls back to the top entry
    // above the table (2500 gives 2000). Choice 0 takes the next one down (1200 gives 1000) and
    // the lowest entry below the table (300 gives 500), but returns 0 for 2500. Choice 2 takes the
    // nearest, with the tie at 1500 going up to 2000. Choice 3 is refused. Wherever the result is
    // 0 the speed stays as it was.
    struct Case {
        int choice;
        double in, out;
        int result;
    } cases[] = {{1, 1200, 2000, 1}, {1, 2000, 2000, 1}, {1, 2500, 2000, 1}, {1, 300, 500, 1},
                 {0, 1200, 1000, 1}, {0, 2000, 1000, 1}, {0, 500, 500, 1},   {0, 300, 500, 1},
                 {0, 2500, 2500, 0}, {2, 1400, 1000, 1}, {2, 1500, 2000, 1}, {2, 1600, 2000, 1},
                 {3, 1200, 1200, 0}};
    for (const Case& c : cases) {
        double s = c.in;
        EXPECT_EQ(pp.SnapToSpindleSpeedTable(s, c.choice), c.result) << c.choice << " " << c.in;
        EXPECT_EQ(s, c.out) << c.choice << " " << c.in;
    }
    // The limits 100 and 3000 have a small tolerance: 99.9995 is 0.0005 short and passes
    // untouched, while 99.998 and 3000.002 are 0.002 off and are pulled to the limit.
    EXPECT_EQ(pp.ClampSpindleSpeed(99.9995), 99.9995);
    EXPECT_EQ(pp.ClampSpindleSpeed(99.998), 100.0);
    EXPECT_EQ(pp.ClampSpindleSpeed(3000.002), 3000.0);
    CBlockToken token;
    // A speed of 5000, beyond the spindle limit, still finds the top gear instead of none.
    for (auto [speed, code] : {std::pair<double, const char*>{1200, "M42"}, {5000, "M42"}, {800, "M41"}}) {
        pp.GetGearChangeCode(token, speed);
        EXPECT_EQ(token.m_strResult, code) << speed;
    }
    // With an empty table even choice 1, which otherwise accepts speeds outside the table, has
    // nothing to fall back on and returns 0.
    pp.m_post.SetI16(gpt::kSpeedCount, 0);
    double s = 1200;
    EXPECT_EQ(pp.SnapToSpindleSpeedTable(s, 1), 0);
}

TEST_F(WordTest, PositionFeedAndSpindleWords) {
    // X is held as a radius and printed as a diameter: 25 x 2 gives X50.
    pp.m_state.diameterFactor = 2;
    pp.SetSysVarValue(var::X_COORD, 25.0);
    EXPECT_EQ(Expand("<#X_COORD>"), "X50");
    // In mode 1 the feed is multiplied by the spindle speed before printing: 0.2 x 1000 gives
    // F200. The speed therefore has to be set before the feed word is expanded.
    pp.SetSysVarInteger(var::FEED_RATE_MODE, 1);
    pp.SetSysVarValue(var::SPINDLE_SPEED, 1000.0);
    pp.SetSysVarValue(var::FEEDRATE, 0.2);
    EXPECT_EQ(Expand("<#FEEDRATE>"), "F200");
    // The feed word stays back while FEEDRATE itself is still 0.2, even though the spindle speed
    // is a new one.
    pp.SetSysVarValue(var::SPINDLE_SPEED, 1200.0);
    EXPECT_EQ(Expand("<#FEEDRATE>"), "");
    // The spindle word goes through the limits, so 5000 prints as S3000. A speed of 0 gives no
    // word at all instead of S0.
    pp.SetSysVarValue(var::SPINDLE_SPEED, 5000.0);
    EXPECT_EQ(Expand("<#SPINDLE_SPEED>"), "S3000");
    pp.SetSysVarValue(var::SPINDLE_SPEED, 0.0);
    EXPECT_EQ(Expand("<#SPINDLE_SPEED>"), "");
    // With these two settings the spindle word takes its speed from the table, rounding up: 1200
    // prints as S2000.
    pp.m_post.SetI16(gpt::kSpeedMode, 1);
    pp.m_post.SetI16(gpt::kSpeedChoice, 1);
    pp.SetSysVarValue(var::SPINDLE_SPEED, 1200.0);
    EXPECT_EQ(Expand("<#SPINDLE_SPEED> <#GEAR_CHANGE_CODE>"), "S2000 M42");
}

// The tool change X and the ordinary X share one memory of the last position, and that memory
// holds the radius, not the printed diameter. The X of 50 is picked to equal the printed value of
// the tool change at 25: were the diameter remembered, the move to 50 would look like no move and
// X100 would be lost.
TEST_F(WordTest, AToolChangeXLeavesTheNextXToPrint) {
    pp.m_state.diameterFactor = 2;
    pp.SetSysVarValue(var::TOOL_CHANGE_X, 25.0);
    EXPECT_EQ(Expand("<#TOOL_CHANGE_X>"), "X50");
    pp.SetSysVarValue(var::X_COORD, 50.0);
    EXPECT_EQ(Expand("<#X_COORD>"), "X100");
    pp.SetSysVarValue(var::TOOL_CHANGE_X, 25.0);
    Expand("<#TOOL_CHANGE_X>");
    // The tool change has already put the tool at radius 25, so the same X is redundant and prints
    // nothing.
    pp.SetSysVarValue(var::X_COORD, 25.0);
    EXPECT_EQ(Expand("<#X_COORD>"), "");
}

// The same radius of 10 prints behind RA for a sweep of 90 degrees and behind RB for one of 270.
// SetCurrentArc has to run before the expansion, as it supplies both the direction for G02 or G03
// and the sweep that picks the character.
TEST_F(WordTest, ArcsTakeTheRadiusCharacterOfTheirSweep) {
    pp.SetSysVarValue(var::ARC_RADIUS, 10.0);
    // The numbers are start (10, 0), end (0, -10) and centre (0, 0). Going clockwise that is 90
    // degrees; the same points taken counter-clockwise leave 360 - 90 = 270.
    pp.SetCurrentArc(1, 10.0, 0.0, 0.0, -10.0, 0.0, 0.0);  // clockwise quarter
    EXPECT_DOUBLE_EQ(pp.m_state.arcSweptAngle, 90.0);
    EXPECT_EQ(Expand("<#CIRCULAR_MOTION_CODE> <#ARC_RADIUS>"), "G02 RA10");
    pp.SetCurrentArc(0, 10.0, 0.0, 0.0, -10.0, 0.0, 0.0);  // the long way round
    EXPECT_DOUBLE_EQ(pp.m_state.arcSweptAngle, 270.0);
    EXPECT_EQ(Expand("<#CIRCULAR_MOTION_CODE> <#ARC_RADIUS>"), "G03 RB10");
}

// Answers the turret question from a queue and keeps what was asked.
class TurretAnswers : public NCGenerationDecisions {
public:
    // An answer must be queued for every question a test provokes, because front() on an empty
    // vector is undefined.
    bool WriteToolOutsideTurret(int, bool above) override {
        asked.push_back(ToolOutsideTurretQuestion(above));
        // front() of a vector<bool> gives a proxy into the vector, so the answer is copied into a
        // real bool before erase shifts the elements.
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<bool> answers;
    std::vector<std::string> asked;
};

TEST_F(WordTest, AToolBeyondTheTurretAsksAndNoStops) {
    TurretAnswers decisions;
    // The processor gets the address of a local object, which therefore has to live for as long as
    // pp may ask it something.
    pp.m_pDecisions = &decisions;
    pp.SetSysVarInteger(var::TOOL_NUM, 13);
    // A No ends the expansion with -8 and no text; a Yes prints the number as it stands, T13 above
    // the range and T00 below it.
    decisions.answers = {false};
    EXPECT_EQ(Expand("<#TOOL_NUM>", -8), "");
    ASSERT_EQ(decisions.asked.size(), 1u);
    EXPECT_EQ(decisions.asked[0].rfind("Tool number is more than maximum", 0), 0u);
    decisions.answers = {true};
    EXPECT_EQ(Expand("<#TOOL_NUM>"), "T13");
    pp.SetSysVarInteger(var::TOOL_NUM, 0);
    decisions.answers = {true};
    EXPECT_EQ(Expand("<#TOOL_NUM>"), "T00");
    EXPECT_EQ(decisions.asked.back().rfind("Tool number is less than minimum", 0), 0u);
    // The engine itself never asks anyone.
    EXPECT_TRUE(messages->shown().empty());
    // Without decisions the number is refused.
    pp.m_pDecisions = nullptr;
    EXPECT_EQ(Expand("<#TOOL_NUM>", -8), "");
}

TEST_F(WordTest, CodesModesAndMachineFunctions) {
    // The second linear code repeats the first and is dropped, and the blank in front of it goes
    // too, so the block does not end in a space.
    EXPECT_EQ(Expand("<#RAPID_MOTION_CODE> <#LINEAR_MOTION_CODE> <#LINEAR_MOTION_CODE>"), "G00 G01");
    pp.SetSysVarInteger(var::COOLANT_STATUS, 0);
    EXPECT_EQ(Expand("<#COOLANT_STATUS>"), "M09");
    EXPECT_EQ(Expand("<#COOLANT_STATUS>"), "");
    pp.SetSysVarInteger(var::WORK_COORD_SYSTEM, 54);
    EXPECT_EQ(Expand("<#WORK_COORD_SYSTEM>"), "G54");
    EXPECT_EQ(Expand("<#WORK_COORD_SYSTEM>"), "");
    // Expanding the cancel word makes the processor forget the last coordinate system. Without
    // that, G54 would stay suppressed as already active.
    Expand("<#WORK_COORD_SYSTEM_CANCEL>");
    EXPECT_EQ(Expand("<#WORK_COORD_SYSTEM>"), "G54");
    pp.SetSysVarInteger(var::CRC_CODE, 1);
    EXPECT_EQ(Expand("<#CRC_CODE>"), "G41");
    // A program number with a letter in it goes out as text behind the O, while a purely numeric
    // one is padded to four digits: 12 becomes O0012.
    pp.SetSysVarText(var::PROGRAM_NUM, "A12");
    EXPECT_EQ(Expand("<$PROGRAM_NUM>"), "OA12");
    pp.SetSysVarText(var::PROGRAM_NUM, "12");
    EXPECT_EQ(Expand("<#PROGRAM_NUM>"), "O0012");
    EXPECT_EQ(Expand("<#SPINDLE_CW_CODE>"), "M04");
    // With the function table cut to two entries the spindle code can no longer be looked up. The
    // expansion still returns 1 with an empty word, and the problem shows up as a message.
    pp.m_miscFunctions.resize(2);
    EXPECT_EQ(Expand("<#SPINDLE_CW_CODE>"), "");
    EXPECT_EQ(messages->shown().back().text, "Miscellaneous function codes not specified.");
}

TEST_F(WordTest, CycleWordsAndCannedCycles) {
    pp.m_state.operationType = kOpDrilling;
    EXPECT_EQ(pp.HasCannedCycle(), 1);
    // A 1 at offset 0 of an operation's cycle data switches its canned cycle off, so the cycle has
    // to be put out as single motions.
    pp.m_post.PutCycleI16(gpt::kSetDrilling, 0, 1);
    EXPECT_EQ(pp.HasCannedCycle(), 0);
    pp.m_state.operationType = kOpPlainTurn;
    pp.m_post.PutCycleText(gpt::kSetPlainTurn, gpt::kCycleCode, 10, "G71");
    EXPECT_EQ(Expand("<$CYCLE_CODE>"), "G71");
    // The number of cuts is the depth divided by the cut, rounded up: 5 / 2 = 2.5 gives 3. A cut
    // of 0 would mean dividing by zero, so the expansion stops with -8 and one message.
    pp.SetSysVarValue(var::MATERIAL_DEPTH, 5.0);
    pp.SetSysVarValue(var::DEPTH_OF_CUT, 2.0);
    EXPECT_EQ(Expand("<$NUMBER_OF_CUTS>"), "3");
    pp.SetSysVarValue(var::DEPTH_OF_CUT, 0.0);
    EXPECT_EQ(Expand("<$NUMBER_OF_CUTS>", -8), "");
    EXPECT_EQ(messages->shown().size(), 1u);
    // Tool class 27 counts as internal, so the condition holds and the first branch is taken. The
    // branch is written in lower case but comes out in capitals.
    pp.m_state.toolClass = 27;
    EXPECT_EQ(Expand("{<$INT_EXT>=<$internal>?in:out}"), "IN");
    pp.SetSysVarValue(var::THREAD_PITCH, 1.5);
    // The first coordinate of these points runs along Z and the second along X. This move changes
    // Z alone, so Z takes the whole pitch and X gets 0. The -1 start values would reveal an output
    // that was not written.
    const double along[2][3] = {{0, 20, 0}, {-30, 20, 0}};
    pp.SetThreadPitchComponents(along[0], along[1]);
    double x = -1, z = -1;
    pp.GetSysVarValue(var::THREAD_PITCH_X, x);
    pp.GetSysVarValue(var::THREAD_PITCH_Z, z);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(z, 1.5);
    // The axis with the longer travel gets the full pitch and the other a proportional share: X
    // moves 20 and Z 10, so X gets 1.5 and Z 1.5 x 10 / 20 = 0.75.
    const double steep[2][3] = {{0, 20, 0}, {-10, 40, 0}};
    pp.SetThreadPitchComponents(steep[0], steep[1]);
    pp.GetSysVarValue(var::THREAD_PITCH_X, x);
    pp.GetSysVarValue(var::THREAD_PITCH_Z, z);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(z, 0.75);
}

TEST_F(WordTest, VariablesTableAccessors) {
    CPostProcessor fresh;
    fresh.BuildSysVarTable();
    EXPECT_EQ(fresh.SysVars().size(), 202u);
    // Reading 52031 as text leaves the caller's string untouched, even after a number was set
    // under the same id. Callers need to initialise the string themselves.
    fresh.SetSysVarValue(52031, 5.0);
    std::string text = "kept";
    fresh.GetSysVarText(52031, text);
    EXPECT_EQ(text, "kept");
    fresh.SetSysVarText(var::CYCLE_CRC_CODE, "G41");
    fresh.GetSysVarText(var::CYCLE_CRC_CODE, text);
    EXPECT_EQ(text, "G41");
    // A text variable of the table that was not set does overwrite the caller's string, here
    // replacing G41 with an empty text.
    fresh.GetSysVarText(var::CYCLE_CANCEL_CODE, text);
    EXPECT_EQ(text, "");
    // Building appends to the table and does not replace it, so a second call doubles the 202
    // entries. One call per processor is enough.
    fresh.BuildSysVarTable();
    EXPECT_EQ(fresh.SysVars().size(), 404u);
    std::string time;
    fresh.GetSysVarText(var::PROGRAM_GENERATION_TIME, time);
    EXPECT_EQ(time.size(), 11u);
    EXPECT_EQ(time[2], 'H');
    EXPECT_EQ(fresh.PrepareRapidTraverse(0), 0);
}

// Cancelling is noticed when a variable is reached, not before: the literal text in front is
// already written, with its trailing blank, and the expansion then returns -8.
TEST_F(WordTest, CancelStopsAtTheNextVariable) {
    pp.Cancel();
    EXPECT_EQ(Expand("G01 <#X_COORD>", -8), "G01 ");
}

// Whether a cycle word prints depends on the operation: the same depth of cut of 2 appears for a
// plain turn and stays empty for a finish turn. An empty word here is no failure, as Expand still
// expects 1. Radial grooving has its depth of cut unset and prints the groove depth of 4 instead,
// which is why that variable is set before the loop.
TEST_F(WordTest, CycleWordsFollowTheOperationsDataSet) {
    struct Case {
        int operation;
        int id;
        double value;
        const char* expected;
    } cases[] = {
        {kOpFinishTurn, var::DEPTH_OF_CUT, 2.0, ""},
        {kOpPlainTurn, var::DEPTH_OF_CUT, 2.0, "2"},
        {kOpRadialGroove, var::DEPTH_OF_CUT, kUnsetValue, "4"},
        {kOpDrilling, var::PECK_DEPTH, 2.0, ""},
        {kOpPeck, var::PECK_DEPTH, 2.0, "2"},
        {kOpBoring, var::RETURN_Z, kUnsetValue, ""},
        {kOpPlainTurn, var::RETURN_Z, 3.0, ""},
        {kOpSpotface, var::RETURN_Z, 3.0, "3"},
        {kOpThreading, var::THREAD_PITCH, 1.5, "3"},
        {kOpDrilling, var::THREAD_PITCH, 1.5, ""},
        {kOpDrilling, var::APPROACH_X, 1.5, ""},
    };
    pp.SetSysVarValue(var::RADIAL_GROOVE_DEPTH, 4.0);
    pp.m_post.SetFormat(gpt::kFmtPitchZ, ncgentest::Fmt("F", 2, 1, 4, 3, 0));
    // With the variant at 2 the thread pitch of 1.5 is expected as 3, twice its value.
    pp.m_state.cycleVariant = 2;
    for (const Case& c : cases) {
        // The operation is set first, since it decides which cycle data the word is read from.
        pp.m_state.operationType = c.operation;
        pp.SetSysVarValue(c.id, c.value);
        const std::string name = std::string("<$") + (c.id == var::DEPTH_OF_CUT ? "DEPTH_OF_CUT"
                                 : c.id == var::PECK_DEPTH ? "PECK_DEPTH"
                                 : c.id == var::RETURN_Z ? "RETURN_Z"
                                 : c.id == var::THREAD_PITCH ? "THREAD_PITCH" : "APPROACH_X") + ">";
        EXPECT_EQ(Expand(name), c.expected) << c.operation << " " << name;
    }
    pp.m_state.operationType = kOpDrilling;
    EXPECT_EQ(Expand("<$CYCLE_CODE>"), "");
}

TEST_F(WordTest, CycleSignsDiameterModesAndDepthReferences) {
    pp.m_state.diameterFactor = 2;
    pp.m_state.toolClass = 20;  // external turning
    pp.m_state.operationType = kOpPlainTurn;
    // The pair holds the sign for external tools first and for internal ones second, where a blank
    // means no sign. Diameter mode doubles the depth, so 2 prints as U-4 outside and U4 inside.
    pp.m_cycleRules[gpt::kSetPlainTurn].depthOfCut = SignPair{'-', ' '};
    pp.m_cycleRules[gpt::kSetPlainTurn].depthOfCutDiameterMode = 1;
    pp.SetSysVarValue(var::DEPTH_OF_CUT, 2.0);
    EXPECT_EQ(Expand("<#DEPTH_OF_CUT>"), "U-4");
    pp.m_state.toolClass = 21;  // internal: the second character, a blank
    EXPECT_EQ(Expand("<#DEPTH_OF_CUT>"), "U4");
    // The X allowance is doubled as well, 0.2 to 0.4, and carries a minus for this internal tool.
    pp.SetSysVarValue(var::ALLOWANCE_X, 0.2);
    EXPECT_EQ(Expand("<#ALLOWANCE_X>"), "U-0.4");

    pp.m_state.operationType = kOpDrilling;
    pp.SetSysVarValue(var::WORK_SURFACE, 0.0);
    pp.SetSysVarValue(var::SAFE_HEIGHT, 2.0);
    pp.SetSysVarValue(var::FINAL_DEPTH, -20.0);
    // Reference 0 measures the depth from the safe height: -20 - 2 = -22. References 2 and 1 both
    // give -20 here because the work surface lies at 0.
    struct Case {
        int reference;
        const char* expected;
    } cases[] = {{2, "Z-20"}, {1, "Z-20"}, {0, "Z-22"}};
    for (const Case& c : cases) {
        pp.m_cycleRules[gpt::kSetDrilling].depthReference = c.reference;
        EXPECT_EQ(Expand("<#FINAL_DEPTH>"), c.expected) << c.reference;
    }
    // A finish turn has no depth reference, which is reported as -1 and must not be taken for one
    // of the values 0 to 2.
    pp.m_state.operationType = kOpFinishTurn;
    EXPECT_EQ(pp.GetDepthReference(), -1);

    pp.m_state.operationType = kOpPeck;
    // As a factor the degression is multiplied by the peck depth: 5 x 0.8 gives W4.
    pp.m_cycleRules[gpt::kSetPeck].degressionAsFactor = 1;
    pp.SetSysVarValue(var::PECK_DEPTH, 5.0);
    pp.SetSysVarValue(var::DEGRESSION, 0.8);
    EXPECT_EQ(Expand("<#DEGRESSION>"), "W4");
}

TEST_F(WordTest, TappingCodesAndFixedSetWords) {
    pp.m_post.SetFormat(gpt::kFmtDwell, ncgentest::Fmt("P", 2, 1, 4, 3, 0));
    // Left and right tapping take their codes from two separate data sets. With tapVariant at 1
    // the left code comes from the second cycle code of the first set instead.
    pp.m_post.PutCycleText(gpt::kSetTap1, gpt::kCycleCode, 10, "G84");
    pp.m_post.PutCycleText(gpt::kSetTap2, gpt::kCycleCode, 10, "G88");
    EXPECT_EQ(Expand("<$LEFT_TAP_CODE> <$RIGHT_TAP_CODE>"), "G84 G88");
    pp.m_state.tapVariant = 1;
    pp.m_cycleRules[gpt::kSetTap1].secondCycleCode = "G84.2";
    EXPECT_EQ(Expand("<$LEFT_TAP_CODE>"), "G84.2");

    pp.SetSysVarInteger(var::SPINDLE_DIR, 0);
    EXPECT_EQ(Expand("<$INFEED_SPINDLE_DIR>"), "");  // not a tapping operation
    pp.m_state.operationType = kOpTapping;
    // The extra text is appended to the infeed direction alone. Retracting turns the spindle the
    // other way, so M03 going in becomes M04 coming out.
    pp.m_cycleRules[gpt::kSetTap1].infeedText = " (IN)";
    EXPECT_EQ(Expand("<$INFEED_SPINDLE_DIR>|<$RETRACT_SPINDLE_DIR>"), "M03 (IN)|M04");
    pp.m_post.PutCycleI16(gpt::kSetTap1, 0, 1);  // no canned cycle: no spindle words
    EXPECT_EQ(Expand("<$INFEED_SPINDLE_DIR>"), "");

    // These words do not depend on a cycle operation, so they print with the operation at 0. Both
    // feeds are converted per revolution to per minute: 0.2 x 1000 and 0.3 x 1000.
    pp.m_state.operationType = 0;
    pp.SetSysVarInteger(var::FEED_RATE_MODE, 1);
    pp.SetSysVarValue(var::SPINDLE_SPEED, 1000.0);
    pp.SetSysVarValue(var::INFEED_FEEDRATE, 0.2);
    pp.SetSysVarValue(var::RETRACT_FEEDRATE, 0.3);
    pp.SetSysVarValue(var::DWELL_AT_START, 1.5);
    EXPECT_EQ(Expand("<#INFEED_FEEDRATE> <#RETRACT_FEEDRATE> <#DWELL_AT_START>"), "F200 F300 P1.5");
}

TEST_F(WordTest, ModalStateAcrossWords) {
    pp.m_post.SetFormat(gpt::kFmtZInc, ncgentest::Fmt("W", 2, 1, 4, 3, 0));
    ncgen::wordformat_record zinc = pp.m_post.Format(gpt::kFmtZInc);
    // Z has not moved from the origin, so its increment is 0. With zeros suppressed, mode 1 drops
    // the word, whereas mode 2 prints W0 all the same.
    zinc.zeroSuppress = 1;
    pp.m_post.SetFormat(gpt::kFmtZInc, zinc);
    pp.SetSysVarInteger(var::abs_incr_mode, 1);
    pp.SetSysVarValue(var::Z_COORD, 0.0);
    EXPECT_EQ(Expand("<#Z_COORD>"), "");
    pp.SetSysVarInteger(var::abs_incr_mode, 2);
    EXPECT_EQ(Expand("<#Z_COORD>"), "W0");
    pp.SetSysVarInteger(var::abs_incr_mode, 0);

    pp.SetSysVarValue(var::X_COORD, 10.0);
    EXPECT_EQ(Expand("<#X_COORD>"), "X10");
    // A new coordinate system makes the last X meaningless, so X10 is printed again although the
    // value did not change.
    pp.SetSysVarInteger(var::WORK_COORD_SYSTEM, 55);
    EXPECT_EQ(Expand("<#WORK_COORD_SYSTEM> <#X_COORD>"), "G55 X10");

    pp.SetSysVarValue(var::FEEDRATE, 0.3);
    EXPECT_EQ(Expand("<#LINEAR_MOTION_CODE> <#FEEDRATE>"), "G01 F0.3");
    EXPECT_EQ(Expand("<#FEEDRATE>"), "");
    // A rapid motion clears the remembered feed. The next linear block therefore repeats F0.3,
    // which was suppressed just before.
    Expand("<#RAPID_MOTION_CODE>");
    EXPECT_EQ(Expand("<#LINEAR_MOTION_CODE> <#FEEDRATE>"), "G01 F0.3");

    pp.SetSysVarInteger(var::MACHINING_PLANE, 3);
    EXPECT_EQ(Expand("A <#MACHINING_PLANE>"), "A");
    EXPECT_EQ(pp.m_state.lastPlane, 0);

    // With block numbers off, the word and the blank after it both vanish, yet the variable reads
    // 10.
    pp.m_post.SetI16(gpt::kBlockNumbersOff, 1);
    EXPECT_EQ(Expand("<#BLOCK_NUM> G01"), "G01");
    double block = 0;
    pp.GetSysVarValue(var::BLOCK_NUM, block);
    EXPECT_EQ(block, 10.0);
}

// A name the processor does not know is no error: it yields a comment on the tool reference edge,
// or nothing when the tool class has none, as with class 20. Classes 23 and 24 give INNER and LEFT
// with the settings used here.
TEST_F(WordTest, UnknownNamesGiveTheToolReferenceEdgeComment) {
    pp.SetSysVarInteger(52000, 1);
    pp.m_state.toolClass = 23;
    EXPECT_EQ(Expand("<#Comment>"), "(TOOL REFERENCE EDGE = INNER)");
    pp.m_state.toolClass = 24;
    pp.SetSysVarInteger(52000, 0);
    EXPECT_EQ(Expand("<#NO_SUCH_WORD>"), "(TOOL REFERENCE EDGE = LEFT)");
    pp.m_state.toolClass = 20;
    EXPECT_EQ(Expand("A <#NO_SUCH_WORD>"), "A");
    pp.m_post.SetI16(gpt::kCommentsOff, 1);
    EXPECT_EQ(Expand("B <#COMMENT>"), "B");
}

// A text of the user's own holding a parenthesis must not close the comment
// it is printed in: its parentheses print as brackets, its letters and
// blanks as they were; an NC block is the user's own NC text and stays.
TEST_F(WordTest, UserTextsKeepTheirCommentClosed) {
    // The name in the template and the variable id are listed separately because COMMENT and
    // COMMENTS both print the same variable.
    struct Case {
        const char* name;
        int id;
    } cases[] = {{"TOOL_ID", var::TOOL_ID},           {"OPERATION_NAME", var::OPERATION_NAME},
                 {"FIXTURE", var::FIXTURE},           {"PROCESS_NAME", var::PROCESS_NAME},
                 {"PROGRAMMER_NAME", var::PROGRAMMER_NAME}, {"SETUP_NUMBER", var::SETUP_NUMBER},
                 {"WORKPIECE_MATERIAL", var::WORKPIECE_MATERIAL}, {"PART_NAME", var::PART_NAME},
                 {"PART_NUMBER", var::PART_NUMBER},   {"TOOL_MATERIAL", var::TOOL_MATERIAL},
                 {"COMMENTS", var::COMMENTS},         {"COMMENT", var::COMMENTS}};
    for (const Case& c : cases) {
        // The sample ends in an unbalanced pair the wrong way round, so replacing matched pairs
        // alone would not pass. The expected text is in capitals, like the other words.
        pp.SetSysVarText(c.id, "Turn (R0.8) x)(");
        EXPECT_EQ(Expand(std::string("<$COMMENT_START_CHARS><$") + c.name + "><$COMMENT_END_CHARS>"),
                  "(TURN [R0.8] X][)")
            << c.name;
    }
    // The post can name a character to stand in for blanks inside user texts. The parentheses
    // written in the template itself stay, as the replacement touches the inserted value and not
    // the block around it.
    pp.m_post.SetChar(gpt::kBlankChar, '_');
    pp.SetSysVarText(var::TOOL_ID, "Turn (R0.8)");
    EXPECT_EQ(Expand("(<$TOOL_ID>)"), "(TURN_[R0.8])");
    pp.m_post.SetChar(gpt::kBlankChar, 0);
    pp.SetSysVarText(var::NC_BLOCK, "G04 X1. (DWELL)");
    EXPECT_EQ(Expand("<$NC_BLOCK>"), "G04 X1. (DWELL)");
}
