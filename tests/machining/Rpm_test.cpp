// The formulas of the RPM calculators, their result texts, and divisions by
// zero that must be refused.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "machining/framework/defaults/RpmCalculator.h"

namespace detail_rpm_test {

TEST(RpmFormulas, SpeedsAndFeeds)
{
    double n = 0.0;
    // 100 x 1000 / (pi x 10) = 3183.1; in inches 300 x 12 / (pi x 0.5) = 2291.8, so the text is
    // rounded to whole turns.
    ASSERT_TRUE(RpmCalculator(0).SpindleSpeedFromCuttingSpeed(100.0, 10.0, n));
    EXPECT_EQ(RpmCalculator::FormatSpindleSpeed(n), "3183");
    ASSERT_TRUE(RpmCalculator(1).SpindleSpeedFromCuttingSpeed(300.0, 0.5, n));
    EXPECT_EQ(RpmCalculator::FormatSpindleSpeed(n), "2292");
    // With full pi the speed is 94.24778, which would round to 94.2478, so this text pins the
    // digits exactly.
    EXPECT_EQ(RpmCalculator::FormatResult(RpmCalculator(0).CuttingSpeedFromSpindleSpeed(3000, 10)), "94.2477");
    EXPECT_EQ(RpmCalculator::FormatResult(2.5), "2.5");
    EXPECT_EQ(RpmCalculator::FormatResult(RpmCalculator::FeedRateFromFeedPerTooth(0.05, 4, 1000)), "200");
}

TEST(RpmFormulas, ChamferMillDiameterOneMillimetreOrFourHundredthsOfAnInchDeep)
{
    // The diameter grows by 2 x depth x tan(half the angle): 6 + 2 x 1 x 1 = 8, and in inches 0.25
    // + 2 x 0.04 = 0.33.
    EXPECT_NEAR(RpmCalculator::ChamferEffectiveDiameter(6.0, 90.0, 0), 8.0, 1e-9);
    EXPECT_NEAR(RpmCalculator::ChamferEffectiveDiameter(0.25, 90.0, 1), 0.33, 1e-9);
    EXPECT_NEAR(RpmCalculator::ChamferEffectiveDiameter(6.0, 60.0, 0), 6.0 + 2.0 / std::sqrt(3.0), 1e-9);
}

TEST(RpmFormulas, ResultsKeepTheDecimalPointUnderACommaLocale)
{
    // Copied, since a later setlocale may overwrite the string it returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const std::string text = RpmCalculator::FormatResult(94.24770);
    // Restored before the check, so nothing after it runs with a decimal comma.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "94.2477");
}

TEST(RpmFormulas, DivisionsByZeroAreRefused)
{
    // One marker value serves all four calls; a refused call that wrote its result would show in
    // the last check.
    double result = 123.0;
    EXPECT_FALSE(RpmCalculator(0).SpindleSpeedFromCuttingSpeed(100.0, 0.0, result));
    EXPECT_FALSE(RpmCalculator::FeedPerRevFromFeedRate(50.0, 0.0, result));
    EXPECT_FALSE(RpmCalculator::FeedPerToothFromFeedRate(50.0, 0.0, 1000.0, result));
    EXPECT_FALSE(RpmCalculator::FeedPerToothFromFeedRate(50.0, 2.0, 0.0, result));
    EXPECT_DOUBLE_EQ(result, 123.0);
}

}  // namespace detail_rpm_test
