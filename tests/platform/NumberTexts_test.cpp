/*
 * Checks number and expression texts for their form, rewrites their signs and formats values, all
 * without evaluating a text.
 */
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace numbertexts_test {

using namespace platform;

TEST(NumberTexts, NumberTextChecks)
{
    // Empty and blank texts pass. A sign after an operator needs brackets: "2*(-3)" passes, "5*-2"
    // does not.
    for (const char* ok : {"", "  ", "12.5", "1.2+3.4", "-5", "(2)", "2*(-3)", " 7 ", ".5+.5", "((1))"})
        EXPECT_TRUE(IsValidNumberText(ok)) << ok;
    for (const char* bad : {"1..2", "1.2.3", "5*-2", "/5", "(2", "2(3)", "1 2", "a", "2)", "1+-1"})
        EXPECT_FALSE(IsValidNumberText(bad)) << bad;

    EXPECT_TRUE(CheckBracketNeighbours("(1+(2))"));
    // This check looks at what stands beside a bracket and not at pairing, so a lone ")" passes
    // here although IsValidNumberText refuses "2)".
    EXPECT_TRUE(CheckBracketNeighbours(")"));
    EXPECT_FALSE(CheckBracketNeighbours("2(3)"));
    EXPECT_FALSE(CheckBracketNeighbours("(+)"));

    for (const char* ok : {"", "a+b", "L1*2", "(x)", " 3 "})
        EXPECT_TRUE(IsValidExpression(ok)) << ok;
    for (const char* bad : {"a+-b", "1/.5", "(a", "/a", "a b", "a)"})
        EXPECT_FALSE(IsValidExpression(bad)) << bad;
}

TEST(NumberTexts, RewritesAndFormats)
{
    // The brackets close after the first factor: 1.5-2*3 becomes 1.5+(-2)*3, and both are -4.5.
    const std::pair<const char*, const char*> bracketed[] = {
        {"2-3-4", "2+(-3)+(-4)"}, {"-5", "+(-5)"}, {"-(2+3)", "-(2+3)"},
        {"2*(-3)", "2*(+(-3))"},  {"2+3", "2+3"},  {"1.5-2*3", "1.5+(-2)*3"},
    };
    for (const auto& [in, out] : bracketed)
        EXPECT_EQ(BracketNegativeTerms(in), out) << in;

    EXPECT_EQ(NegateExpression("-a+b"), "-(a+b)");
    EXPECT_EQ(NegateExpression("- a"), "-(+a)");
    EXPECT_EQ(NegateExpression("a+b"), "a+b");

    EXPECT_EQ(FormatIntegerPart(12.7, '.'), "12");
    // The text is cut at the separator, not rounded, so the sign stays in front of the 0.
    EXPECT_EQ(FormatIntegerPart(-0.5, '.'), "-0");
    EXPECT_DOUBLE_EQ(RoundToDecimals(1.23456, 2), 1.23);
    EXPECT_DOUBLE_EQ(RoundToDecimals(1.235001, 2), 1.24);
    // A negative number of decimals leaves the value as it is.
    EXPECT_DOUBLE_EQ(RoundToDecimals(1.23456, -1), 1.23456);

    // Zeros go only behind a point, so "1200" keeps its own; a point left bare goes too.
    const std::pair<const char*, const char*> trimmed[] = {
        {"12.50000", "12.5"}, {"100.00000", "100"}, {"-0.50000", "-0.5"}, {"1200", "1200"}, {"3.", "3"},
    };
    for (const auto& [in, out] : trimmed) {
        std::string text = in;
        TrimTrailingZeros(text);
        EXPECT_EQ(text, out) << in;
    }
    EXPECT_EQ(YesNoText(1), "Yes");
    EXPECT_EQ(YesNoText(0), "No");
}

}  // namespace numbertexts_test
