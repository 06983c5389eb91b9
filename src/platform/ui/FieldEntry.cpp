/*
 * Reads numbers out of dialog edit fields, checks them against a range and, when one is refused,
 * returns false with the caller's variable untouched. The floating-point path trims the text, lets
 * it be an arithmetic expression, rounds the result to six decimals and then compares it with the
 * limits; the integer path takes only digits and signs. Refusals go through two helpers that
 * differ on an empty message: FieldError stays silent, IntFieldError still shows its box. The
 * variants taking a string id load the message and pass everything on. Names and ready-made error
 * texts have their own small functions at the end.
 */
#include "platform/ui/FieldEntry.h"

#include "platform/ui/Dialog.h"
#include "platform/base/ExpressionEvaluator.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace platform {

namespace detail_fieldentry {

constexpr unsigned kInvalidInputId = 40318;
constexpr unsigned kBlankNameId = 50220;
constexpr std::size_t kMaxFieldExpression = 99;
constexpr std::size_t kMaxIntFieldChars = 79;

const char* const kExpressionMarks = "+-/*().";

std::string TrimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Reads a whole text as a decimal number, locale-free.
bool ReadDouble(const std::string& text, double& value)
{
    // The value is written only on success. from_chars stops at the first character it can't use,
    // so "12abc" leaves r.ptr short of the end and is refused; it also accepts "inf" and "nan",
    // which the isfinite test turns away.
    if (text.empty())
        return false;
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// The six-decimal rounding every field value goes through ("%lf" and back).
bool RoundToSixDecimals(double raw, double& value)
{
    if (!std::isfinite(raw))
        return false;
    return ReadDouble(FormatDouble(raw, "%lf"), value);
}

void SelectField(Dialog& dialog, int id)
{
    dialog.SetSel(id, 0, -1);
    dialog.GotoDlgCtrl(id);
}

// Returns false in every case, so a reader can return its result directly. An empty message means
// a silent refusal: no box, and the focus stays where it was.
bool FieldError(Dialog& dialog, int id, const std::string& message)
{
    if (message.empty())
        return false;
    DoMessageBox(message, MB_OK, 0);
    SelectField(dialog, id);
    return false;
}

std::string MessageText(unsigned id) { return id == 0 ? std::string() : LoadString(id); }

// Evaluates a checked field text; false for an evaluation error or a text
// beyond what the evaluator reads.
bool EvaluateFieldText(const std::string& text, double& raw)
{
    if (text.find_first_of(kExpressionMarks) == std::string::npos)
        return ReadDouble(text, raw);
    // The length limit applies to the text after BracketNegativeTerms, not to what was typed.
    const std::string expression = BracketNegativeTerms(text);
    if (expression.size() > kMaxFieldExpression)
        return false;
    return EvaluateExpression(expression, raw) == EVAL_OK;
}

std::string WriteBackText(double value)
{
    std::string text = FormatDouble(value, "%.5lf");
    // Zeros are stripped only behind a decimal point: "2.50000" becomes "2.5" and "3.00000"
    // becomes "3", while a text without a point, such as "100", keeps its zeros.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

enum class IntRead { Ok, NoNumber, TooLarge };

// "%d" reading of a text of digits and signs: the leading number, if any.
IntRead ReadInt(const std::string& text, int& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long v = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        v = v * 10 + (text[i] - '0');
        // Stopping here keeps v far from overflowing however many digits follow. 2147483648 itself
        // must pass, because with a minus sign it is the smallest int; the check after the sign is
        // applied refuses it when positive.
        if (v > 2147483648LL)
            return IntRead::TooLarge;
    }
    // Reached by an empty text, a lone sign or two signs in a row such as "+-5".
    if (digits == 0)
        return IntRead::NoNumber;
    v = negative ? -v : v;
    if (v < -2147483648LL || v > 2147483647LL)
        return IntRead::TooLarge;
    value = static_cast<int>(v);
    return IntRead::Ok;
}

bool IntFieldError(Dialog& dialog, int id, const std::string& message, unsigned helpId)
{
    // The box comes with its Help button even for an empty text, as callers expect.
    Messages().Show(message, std::string(), MB_OK | MB_HELP, helpId);
    SelectField(dialog, id);
    return false;
}

}  // namespace detail_fieldentry

// ---------------------------------------------------------------- reading fields

bool GetDlgItemDouble(Dialog& dialog, int id, double& value, double minimum, double maximum,
                      const std::string& message, bool useDefault, double defaultValue,
                      bool writeBack)
{
    namespace d = detail_fieldentry;
    // A disabled field counts as accepted, and value keeps what the caller put there.
    if (!dialog.IsDlgItemEnabled(id))
        return true;
    const std::string text = dialog.GetDlgItemText(id);
    const std::string trimmed = d::TrimBlanks(text);
    // A field of blanks is as empty as an empty one (it would otherwise read as 0).
    if (trimmed.empty()) {
        if (useDefault) {
            // This default is returned without a range check, so it may lie outside minimum and
            // maximum, for example as a marker for "left empty".
            value = defaultValue;
            return true;
        }
        return d::FieldError(dialog, id, message);
    }
    if (!IsValidNumberText(trimmed)) {
        if (message.empty())
            return false;
        // Text that is no number gets the general invalid-input message; the caller's message only
        // decides whether a box appears at all.
        return d::FieldError(dialog, id, LoadString(d::kInvalidInputId));
    }
    double raw = 0.0;
    if (!d::EvaluateFieldText(trimmed, raw))
        return d::FieldError(dialog, id, message);
    double result = 0.0;
    if (!d::RoundToSixDecimals(raw, result)) {
        if (!useDefault)
            return d::FieldError(dialog, id, message);
        // Unlike the default for a blank field, this one still has to pass the range check below.
        result = defaultValue;
    }
    // The limits are compared with the rounded value: with a maximum of 10, an entry of 10.0000004
    // becomes 10.000000 and passes.
    if (result < minimum || result > maximum)
        return d::FieldError(dialog, id, message);
    value = result;
    // The field shows five decimals while value keeps six: 1.234567 is stored, 1.23457 displayed.
    // Setting the text also triggers the field's change handler, by which time value is already
    // assigned.
    if (writeBack)
        dialog.SetDlgItemText(id, d::WriteBackText(result));
    return true;
}

bool GetDlgItemDoubleId(Dialog& dialog, int id, double& value, double minimum, double maximum,
                        unsigned messageId, bool useDefault, double defaultValue, bool writeBack,
                        unsigned /*helpId*/)
{
    return GetDlgItemDouble(dialog, id, value, minimum, maximum,
                            detail_fieldentry::MessageText(messageId), useDefault, defaultValue,
                            writeBack);
}

bool GetDlgItemIntChecked(Dialog& dialog, int id, int& value, int minimum, int maximum,
                          const std::string& message, bool useDefault, int defaultValue,
                          unsigned helpId)
{
    namespace d = detail_fieldentry;
    // Nothing is trimmed here, so a single blank makes the loop below refuse the field, whereas an
    // empty text passes it and ends as NoNumber. Disabled fields are read and checked too.
    const std::string text = dialog.GetDlgItemText(id).substr(0, d::kMaxIntFieldChars);
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '+' && c != '-')
            return d::IntFieldError(dialog, id, message, helpId);
    int result = 0;
    switch (d::ReadInt(text, result)) {
    case d::IntRead::Ok:
        break;
    case d::IntRead::NoNumber:
        if (!useDefault)
            return d::IntFieldError(dialog, id, message, helpId);
        value = defaultValue;
        return true;
    case d::IntRead::TooLarge:  // outside every int range a caller can give
        return d::IntFieldError(dialog, id, message, helpId);
    }
    if (result < minimum || result > maximum)
        return d::IntFieldError(dialog, id, message, helpId);
    value = result;
    return true;
}

bool GetDlgItemIntId(Dialog& dialog, int id, int& value, int minimum, int maximum,
                     unsigned messageId, bool useDefault, int defaultValue, unsigned helpId)
{
    return GetDlgItemIntChecked(dialog, id, value, minimum, maximum,
                                detail_fieldentry::MessageText(messageId), useDefault, defaultValue,
                                helpId);
}

void SetDlgItemDouble(Dialog& dialog, int id, const char* format, double value)
{
    std::string text = FormatDouble(value, format);
    // Trimmed before it reaches the control, so change handlers see only the final text.
    TrimTrailingZeros(text);
    dialog.SetDlgItemText(id, text);
}

// ---------------------------------------------------------------- names and messages

bool CheckNameNotBlank(Dialog& dialog, int id, const std::string& name)
{
    // The check looks at the name passed in, not at the control's text; id serves for the enabled
    // test and for the focus.
    if (!dialog.IsDlgItemEnabled(id))
        return true;
    if (name.find_first_not_of(" \t") != std::string::npos)
        return true;
    DoMessageBox(LoadString(detail_fieldentry::kBlankNameId), MB_OK, 0);
    detail_fieldentry::SelectField(dialog, id);
    return false;
}

// Moves the focus and selects the text before the box opens, so the faulty field is already marked
// while the message is read; FieldError does it afterwards. The return value is the box's answer.
int ShowFieldError(Dialog& dialog, int id, const std::string& text)
{
    dialog.GotoDlgCtrl(id);
    dialog.SetSel(id, 0, -1);
    return DoMessageBox(text, MB_OK, 0);
}

int ShowFieldErrorWithHelp(Dialog& dialog, int id, const std::string& text, unsigned helpId)
{
    dialog.GotoDlgCtrl(id);
    dialog.SetSel(id, 0, -1);
    return DoMessageBox(text, MB_OK | MB_HELP, helpId);
}

int ShowFieldErrorId(Dialog& dialog, int id, unsigned stringId)
{
    return ShowFieldError(dialog, id, LoadString(stringId));
}

}  // namespace platform
