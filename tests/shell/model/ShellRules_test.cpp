/*
 * Checks the shell's decisions as plain functions, without a window: mode tabs, wheel zoom, print
 * scaling, passwords and program numbers. The tests feed in values and compare the returned
 * outcome, so they share no state and can run in any order.
 */
#include "shell/model/ShellRules.h"

#include <gtest/gtest.h>

namespace detail_ShellRules_test {

using namespace shellrules;

TEST(ShellRulesTest, ModeTabs)
{
    // Tab 2 needs a machine. Without one the outcome is a message and a return to the tab passed
    // last, with no command.
    const ModeTabOutcome noMachine = ChooseModeTab(2, false, false, 1);
    EXPECT_EQ(noMachine.message, 50287u);
    EXPECT_EQ(noMachine.selectTab, 1);
    EXPECT_EQ(noMachine.command, 0);
    // A running simulation is asked to stop first; the tab stays at 2 and the change itself is not
    // carried out.
    const ModeTabOutcome running = ChooseModeTab(0, true, true, 2);
    EXPECT_TRUE(running.stopSimulation);
    EXPECT_EQ(running.selectTab, 2);
    EXPECT_EQ(running.command, 0);
    EXPECT_EQ(ChooseModeTab(1, false, false, 0).command, 20280);
    EXPECT_EQ(ChooseModeTab(2, true, false, 0).command, 20281);
}

TEST(ShellRulesTest, WheelStepsAreTwoPercentAboutTheCentre)
{
    // Each side moves by one percent of the size: width 100 grows to 102, from -1 to 101.
    const WorldWindow w{0.0, 0.0, 100.0, 50.0};
    const WorldWindow out = WheelZoom(w, 120);
    EXPECT_DOUBLE_EQ(out.x1, -1.0);
    EXPECT_DOUBLE_EQ(out.y1, -0.5);
    EXPECT_DOUBLE_EQ(out.x2, 101.0);
    EXPECT_DOUBLE_EQ(out.y2, 50.5);
    const WorldWindow in = WheelZoom(w, -1);
    EXPECT_DOUBLE_EQ(in.x1, 1.0);
    EXPECT_DOUBLE_EQ(in.y1, 0.5);
    EXPECT_DOUBLE_EQ(in.x2, 99.0);
    EXPECT_DOUBLE_EQ(in.y2, 49.5);
    // Only the sign counts.
    EXPECT_DOUBLE_EQ(WheelZoom(w, 1200).x2, 101.0);
    EXPECT_DOUBLE_EQ(WheelZoom(w, 0).x2, 99.0);
}

TEST(ShellRulesTest, PrintedAreaKeepsFractionsAndLargeDrawings)
{
    // 1:2 on 280 mm of paper shows 560 drawing units from the origin.
    const WorldWindow half = PrintedArea(53040, {}, 280.0, 190.0, 2.0);
    EXPECT_DOUBLE_EQ(half.x2 - half.x1, 560.0);
    EXPECT_DOUBLE_EQ(half.x1, 0.0);
    const PageMapping m = MapToPage(half, 280.0, 190.0);
    EXPECT_DOUBLE_EQ(m.scale, 0.5);
    EXPECT_DOUBLE_EQ(m.originX, 0.0);
    // Scale to fit keeps the fractions of the area, also far beyond the
    // range of 32-bit logical units at 1e5 units a drawing unit.
    const WorldWindow area{-0.25, 0.75, 1.0e6 + 0.5, 2.0e5};
    const WorldWindow fit = PrintedArea(kScaleToFit, area, 280.0, 190.0, 1.0);
    EXPECT_DOUBLE_EQ(fit.x1, -0.25);
    EXPECT_DOUBLE_EQ(fit.x2, 1.0e6 + 0.5);
    // The area is about five times as wide as high, so the width sets the scale and spare height
    // remains, hence the positive originY.
    const PageMapping big = MapToPage(fit, 280.0, 190.0);
    EXPECT_NEAR((fit.x2 - fit.x1) * big.scale, 280.0, 1e-9);
    EXPECT_GT(big.originY, 0.0);
}

TEST(ShellRulesTest, PasswordChecksAreExact)
{
    EXPECT_TRUE(PasswordMatches("Secret", "Secret"));
    EXPECT_FALSE(PasswordMatches("SECRET", "Secret"));
}

TEST(ShellRulesTest, ProgramNumbersPassWholeOrAreRefused)
{
    // 70000 would not fit in 16 bits and has to pass unchanged.
    EXPECT_TRUE(ProgramNumbersValid(70000, 9000, 10, 1));
    EXPECT_FALSE(ProgramNumbersValid(-1, 9000, 10, 1));
    EXPECT_FALSE(ProgramNumbersValid(10, 100000000LL, 10, 1));
}

}  // namespace detail_ShellRules_test
