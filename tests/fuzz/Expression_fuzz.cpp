// The expression evaluator of numeric input fields, on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/base/ExpressionEvaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    // The size is passed because the input has no closing zero and may hold zeros inside, which
    // then stay in the text given to both evaluators.
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 0.0;
    platform::EvaluateExpression(text, value);
    platform::EvaluateExpressionValue(text);
    return 0;
}
