#pragma once
// Arithmetic in numeric input fields: users may type "2*(3+4)" wherever a
// length, depth or angle is asked for. Grammar (lowest binding first):
//   sum     = product { ('+' | '-') product }
//   product = power { ('*' | '/') power }
//   power   = factor [ '^' power ]            (groups from the right)
//   factor  = ['-'] ( number | letter | word | '(' sum [')'] )
// Whatever follows the longest valid expression is ignored ("12,5" gives 12).
// Single letters are variables (a to z, case-insensitive) kept for the whole
// run of the program; with no value list supplied they read as 0. Words read
// as 0 ("sin(30)" gives 0).
#include <optional>
#include <string>

namespace platform {

// Results of EvaluateExpression.
enum : int {
    EVAL_TOO_LONG = -1,  // the text or one of its tokens is longer than the evaluator reads
    EVAL_DIVISION_BY_ZERO = 0,  // a divisor lay within -1e-12 .. 1e-12
    EVAL_OK = 1,
};

constexpr std::size_t kMaxExpressionLength = 115;
constexpr std::size_t kMaxExpressionToken = 99;

// Evaluates text into value. On an error value is left unchanged and the
// error code comes back instead of EVAL_OK. A text ending in one of "+-/*("
// evaluates to 0. Runs on the user-interface thread only (shared variables).
int EvaluateExpression(const std::string& text, double& value);

// Convenience: the value, or nothing on any evaluation error.
std::optional<double> EvaluateExpressionValue(const std::string& text);

}  // namespace platform
