/*
 * Collects typed characters into a text and, on Enter, turns it into one drawing point for the
 * target's dispatch callback. The entry bar decides the route: value mode reads one number,
 * otherwise a pair split at the comma. Both routes evaluate the text as expressions, check the
 * range, and pass through ToPoint, which applies the bar's mode, reference point and diameter
 * factor. A refused entry shows a message and leaves the text in place for correction.
 */
#include "commands/CCoordinateEdit.h"

#include <cmath>

#include "commands/CEntryBar.h"
#include "geometry/math/MathCore.h"
#include "platform/base/ExpressionEvaluator.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

namespace detail_ccoordinateedit {

constexpr unsigned kEnter = 13;
constexpr unsigned kBackspace = 8;
constexpr double kGeometryTolerance = 1e-05;

bool IsDigit(unsigned ch) { return ch >= '0' && ch <= '9'; }

bool IsCommon(unsigned ch)
{
    return IsDigit(ch) || ch == kBackspace || ch == '.' || ch == '/' || ch == '+' || ch == '*' ||
           ch == '(' || ch == ')';
}

}  // namespace detail_ccoordinateedit

bool CCoordinateEdit::Accepts(unsigned ch) const
{
    using namespace detail_ccoordinateedit;
    // The comma separates the two halves of a pair, so a single value does not accept it.
    return ch == kEnter || IsCommon(ch) || ch == '-' || (ch == ',' && !bar_.ValueMode());
}

int CCoordinateEdit::OnChar(unsigned ch, const Target& target)
{
    using namespace detail_ccoordinateedit;
    if (bar_.ValueMode())
        return OnValueChar(ch, target);
    // Enter has to be caught before the filter, because Accepts lets it through and it would end
    // up in the text.
    if (ch == kEnter)
        return EnterPair(target);
    if (!Accepts(ch))
        return 0;
    if (IsDigit(ch))
        digitTyped_ = 1;
    if (ch == ',')
        digitTyped_ = signFlag_ = 0;
    if (ch == kBackspace) {
        signFlag_ = 0;
        // Backspace on an empty text removes nothing but still counts as taken.
        if (!text_.empty())
            text_.pop_back();
        return 1;
    }
    text_.push_back(static_cast<char>(ch));
    return 1;
}

int CCoordinateEdit::OnValueChar(unsigned ch, const Target& target)
{
    using namespace detail_ccoordinateedit;
    if (ch == kEnter)
        return EnterValue(target);
    if (!Accepts(ch))
        return 0;
    if (IsDigit(ch))
        digitTyped_ = 1;
    if (ch == kBackspace) {
        signFlag_ = 0;
        if (!text_.empty())
            text_.pop_back();
        return 1;
    }
    text_.push_back(static_cast<char>(ch));
    return 1;
}

int CCoordinateEdit::Enter(const Target& target)
{
    return bar_.ValueMode() ? EnterValue(target) : EnterPair(target);
}

int CCoordinateEdit::OnEnterKey(const Target& target)
{
    if (!text_.empty())
        return Enter(target);
    // A waiting selection comes first: when its callback returns 1, done is not called, so one key
    // press never triggers both.
    if (target.endSelection && target.endSelection() == 1)
        return 1;
    if (target.done)
        target.done();
    return target.done ? 1 : 0;
}

int CCoordinateEdit::OnDoneButton(const Target& target)
{
    // The user is done picking: a selection that waits for its end is
    // carried out, as Enter does, rather than dropped.
    return OnEnterKey(target);
}

int CCoordinateEdit::EvaluateEntry(const std::string& text, double& value)
{
    if (text.empty() || !platform::IsValidExpression(text))
        return 0;
    double result = 0.0;
    // The check above sees the text as typed; only the evaluator gets the version with bracketed
    // negative terms.
    if (platform::EvaluateExpression(platform::BracketNegativeTerms(text), result) !=
        platform::EVAL_OK)
        return 0;
    // An overflowing or undefined result is refused here, before it can reach the geometry. On
    // every failure value keeps its old content.
    if (!std::isfinite(result))
        return 0;
    value = result;
    return 1;
}

rxyzcoord_record CCoordinateEdit::ToPoint(double first, double second, double z) const
{
    const rxyzcoord_record& ref = bar_.ReferencePoint();
    // X is typed as the document shows it; the drawing keeps radii. A polar
    // distance is a length, not an X.
    const double radial = bar_.DiameterFactor() == 2 ? first / 2.0 : first;
    switch (bar_.Mode()) {
    // The first number goes to the drawing's y and the second to its x. With diameter factor 2,
    // "50,10" gives x 10, y 25 in absolute mode; from a reference at x 5, y 20 the relative result
    // is x 15, y 45.
    case CEntryBar::kRelative: return {ref.x + second, ref.y + radial, z};
    case CEntryBar::kPolar: {
        if (first < 0.0 || second < 0.0 || second > 360.0)
            platform::DoMessageBox("Invalid entry, negative distances are not allowed");
        rxyzcoord_record out{};
        // The distance goes in as typed, not halved, and the z of the result is replaced by the
        // caller's.
        GetPolarPoint(0, ref, first, second, &out);
        out.z = z;
        return out;
    }
    default: return {second, radial, z};
    }
}

int CCoordinateEdit::EnterPair(const Target& target)
{
    const std::size_t comma = text_.find(',');
    // A missing or leading comma is refused here. "12," gets past this test, but its empty second
    // half then fails in EvaluateEntry and shows the other message.
    if (text_.empty() || comma == std::string::npos || comma == 0) {
        platform::ShowMessageId(40836, platform::MB_OK);
        return 0;
    }
    double first = 0.0;
    double second = 0.0;
    if (!EvaluateEntry(text_.substr(0, comma), first) ||
        !EvaluateEntry(text_.substr(comma + 1), second)) {
        platform::ShowMessageId(40001, platform::MB_OK);
        return 0;
    }
    if (bar_.Mode() == CEntryBar::kPolar) {
        if (first < 0.0) {
            platform::ShowMessageId(40887, platform::MB_OK);
            return 0;
        }
        if (second < 0.0 || second > 360.0) {
            platform::ShowMessageId(40888, platform::MB_OK);
            return 0;
        }
    }
    const rxyzcoord_record point = ToPoint(first, second, target.z);
    // The field is reset before the dispatch, so text that the callback puts into it is not wiped
    // afterwards.
    if (target.keepText != 1)
        text_.clear();
    digitTyped_ = signFlag_ = 0;
    if (target.dispatch)
        target.dispatch(point);
    return 1;
}

// The three commands in the first test have the numbers of the radius and angles constructions in
// ArcCommands.h and must stay equal to them. Their step 1 needs at least 1e-05, while later steps
// also take 0. Commands not listed refuse 0 as well as negative values.
bool CCoordinateEdit::ValueInRange(double value, int command, int step)
{
    using detail_ccoordinateedit::kGeometryTolerance;
    if (command == 20150 || command == 20151 || command == 20152)
        return step == 1 ? value >= kGeometryTolerance : value >= 0.0;
    if (command == 20157 || command == 20158)
        return value >= 0.0;
    return value >= kGeometryTolerance;
}

int CCoordinateEdit::EnterValue(const Target& target)
{
    if (text_.empty() || text_ == ".") {
        platform::ShowMessageId(40837, platform::MB_OK);
        return 0;
    }
    double value = 0.0;
    // A coordinate the command asks for is a position: it takes any sign,
    // whichever command asks.
    const bool coordinate = bar_.CoordinateAxis() != 0;
    // The evaluation runs first, so the range check never sees an unset value.
    if (!EvaluateEntry(text_, value) || (!coordinate && !ValueInRange(value, target.command, target.step))) {
        platform::ShowMessageId(40001, platform::MB_OK);
        return 0;
    }
    // The value fills both places of the pair. In absolute mode with diameter factor 2, typing 30
    // gives x 30 and y 15.
    rxyzcoord_record point = ToPoint(value, value, target.z);
    // Step handlers read a single value from x: an X asked for alone is read
    // as the document shows X, like the first of a pair.
    if (bar_.CoordinateAxis() == 'X')
        point.x = point.y;
    // Unlike a pair, a single value clears the text whatever keepText says.
    text_.clear();
    digitTyped_ = signFlag_ = 0;
    if (target.dispatch)
        target.dispatch(point);
    return 1;
}
