/*
 * Turns the text of input fields into numbers and back, and keeps a set of fields in memory for
 * the checks. ReadDouble trims the text, tests its form, lets ParseFieldText work out the value,
 * applies the bounds, and then stores the formatted value as the new text. Each refusal adds an
 * entry to the fault list, which is never cleared here.
 */
#include "tools/editor/FieldSource.h"

#include "platform/base/ExpressionEvaluator.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

#include <cmath>

namespace detail_FieldSource {

constexpr unsigned kInvalidInput = 40318;

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace detail_FieldSource

namespace tooleditor {

bool ParseFieldText(const std::string& raw, double& value)
{
    const std::string text = detail_FieldSource::Trim(raw);
    if (text.empty() || !platform::IsValidNumberText(text))
        return false;
    double v = 0.0;
    // The point counts as an expression sign, so "2.5" and "-3" go to the evaluator and "25" to
    // the plain parser.
    if (text.find_first_of("+-/*().") != std::string::npos) {
        if (platform::EvaluateExpression(platform::BracketNegativeTerms(text), v) != platform::EVAL_OK)
            return false;
    } else if (!platform::ParseDouble(text, v)) {
        return false;
    }
    // A NaN would pass the caller's bounds, as both v < lo and v > hi are false for it.
    if (!std::isfinite(v))
        return false;
    // An expression such as 1/3 becomes 0.333333; `value` is written on success only.
    value = platform::RoundToDecimals(v, 6);
    return true;
}

std::string FormatFieldValue(double value)
{
    std::string text = platform::FormatDouble(value, "%.5lf");
    platform::TrimTrailingZeros(text);
    return text;
}

std::string MessageWith(unsigned id, int number)
{
    // The loaded text is itself the format, so it must take exactly one int.
    return platform::FormatC(platform::LoadString(id).c_str(), number);
}

std::string MemoryFieldSource::Text(int field) const
{
    const auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
}

bool MemoryFieldSource::ReadDouble(int field, double& value, double lo, double hi, const std::string& message)
{
    if (disabled_.count(field) != 0)
        return true;
    const std::string text = detail_FieldSource::Trim(Text(field));
    if (text.empty()) {
        ShowFieldError(field, message);
        return false;
    }
    // Malformed text gets the general message; the caller's own is for empty fields, failed
    // evaluation and values out of bounds.
    if (!platform::IsValidNumberText(text)) {
        ShowFieldError(field, platform::LoadString(detail_FieldSource::kInvalidInput));
        return false;
    }
    double v = 0.0;
    if (!ParseFieldText(text, v) || v < lo || v > hi) {
        ShowFieldError(field, message);
        return false;
    }
    value = v;
    // "2*3" turns into "6" in the field.
    texts_[field] = FormatFieldValue(v);
    return true;
}

bool MemoryFieldSource::IsEmpty(int field) const { return detail_FieldSource::Trim(Text(field)).empty(); }

void MemoryFieldSource::ShowFieldError(int field, const std::string& message) { faults_.push_back({field, message}); }

void MemoryFieldSource::ShowMessage(const std::string& message) { faults_.push_back({0, message}); }

}  // namespace tooleditor
