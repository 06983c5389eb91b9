/*
 * Pins down a forgiving arithmetic evaluator: for the malformed texts tried here it answers with 0
 * or with the part it could read. Division by nearly zero and excess length are reported as
 * errors, and both leave the caller's value as it was.
 */
#include "platform/base/ExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <string>

namespace expression_test {

using platform::EvaluateExpression;

struct Case {
    const char* text;
    double expected;
};

TEST(ExpressionEvaluator, EvaluatesByTheGrammar)
{
    // Powers group from the right, 2^3^2 = 2^9 = 512, while 10-2-3 = 5 and 8/4/2 = 1 group from
    // the left. The sign binds tighter than the power, so -2^2 = 4.
    const Case cases[] = {
        {"", 0.0},          {"5-", 0.0},          {"(", 0.0},          {"2+3*4", 14.0},
        {"(2+3)*4", 20.0},  {"(2+3", 5.0},        {"10-2-3", 5.0},     {"8/4/2", 1.0},
        {"2^3^2", 512.0},   {"-2^2", 4.0},        {"--5", -5.0},       {"+5", 5.0},
        {"abc", 0.0},       {"12abc", 12.0},      {"sin(30)", 0.0},    {"12,5", 12.0},
        {"3 4", 3.0},       {"1.2.3", 1.2},       {" 7 * 2 ", 14.0},   {"2+(-3)+(-4)", -5.0},
        {"2*(+(-3))", -6.0}, {"1/0.00000000001", 1e11}, {".5", 0.5},   {"x+1", 1.0},
    };
    for (const Case& c : cases) {
        // No case expects this start value, so a result of 0 must really have been written.
        double value = -12345.0;
        ASSERT_EQ(EvaluateExpression(c.text, value), platform::EVAL_OK) << c.text;
        EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
    }
}

TEST(ExpressionEvaluator, DivisionByNearlyZeroIsAnErrorNotAResult)
{
    // The divisor 0.00000000001 still divides in the table above and the smaller one here does
    // not, so the cut-off lies between them.
    for (const char* text : {"1/0", "1/0.0000000000001", "5/(2-2)", "1+4/0*3"}) {
        double value = 42.0;
        EXPECT_EQ(EvaluateExpression(text, value), platform::EVAL_DIVISION_BY_ZERO) << text;
        EXPECT_EQ(value, 42.0) << text;
        EXPECT_FALSE(platform::EvaluateExpressionValue(text).has_value()) << text;
    }
}

TEST(ExpressionEvaluator, RefusesTextsBeyondItsLimit)
{
    double value = 1.0;
    const std::string longText(platform::kMaxExpressionLength + 1, '1');
    EXPECT_EQ(EvaluateExpression(longText, value), platform::EVAL_TOO_LONG);
    const std::string longNumber(platform::kMaxExpressionToken + 1, '1');
    EXPECT_EQ(EvaluateExpression(longNumber + "+1", value), platform::EVAL_TOO_LONG);
    EXPECT_EQ(value, 1.0);
    // A number of exactly the token limit is accepted; zeros keep the sum at 0+1 = 1 whatever that
    // limit is.
    EXPECT_EQ(EvaluateExpression(std::string(platform::kMaxExpressionToken, '0') + "+1", value),
              platform::EVAL_OK);
    EXPECT_EQ(value, 1.0);
}

}  // namespace expression_test
