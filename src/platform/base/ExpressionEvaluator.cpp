/*
 * Evaluates a typed arithmetic expression in one pass by recursive descent, without building a
 * token list. Peek scans the next token from the cursor and Take moves past it; Sum, Product,
 * PowerTerm and Factor call each other downwards, one per binding level, and Factor returns to Sum
 * for a parenthesis. Errors do not stop the descent: they set flags, which Run turns into a result
 * code at the end.
 */
#include "platform/base/ExpressionEvaluator.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {
namespace detail_expression {

// End stands for the end of the text and also for a character that starts no token. No rule
// consumes it, so parsing stops there.
enum class Kind { Plus, Minus, Times, Divide, Power, Open, Close, Variable, Word, Number, End };

struct Token {
    Kind kind = Kind::End;
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the token
};

// The letters' values outlive single evaluations, as the users' variables do.
std::array<double, 26>& VariableTable()
{
    static std::array<double, 26> table{};
    return table;
}

// The cast is needed because isalpha is undefined for negative char values.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool NearlyZero(double v) { return v >= -1e-12 && v <= 1e-12; }

Kind KindOfOperator(char c)
{
    switch (c) {
    case '+': return Kind::Plus;
    case '-': return Kind::Minus;
    case '*': return Kind::Times;
    case '/': return Kind::Divide;
    case '^': return Kind::Power;
    case '(': return Kind::Open;
    case ')': return Kind::Close;
    default: return Kind::End;
    }
}

// Good for one evaluation, since the cursor and the flags are never reset. It keeps a reference,
// so the text must outlive the parser.
class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    // Text left over after Sum is ignored: "2x" gives 2. An overlong token is reported ahead of a
    // division by zero, and value is written only on success.
    int Run(double& value)
    {
        double result = Sum();
        if (tooLong_)
            return EVAL_TOO_LONG;
        if (divisionByZero_)
            return EVAL_DIVISION_BY_ZERO;
        value = result;
        return EVAL_OK;
    }

private:
    // Leaves the cursor alone, so it can be called repeatedly. One letter is a variable and two or
    // more are a word; a run of digits and dots is one number token, even "1.2.3".
    Token Peek() const
    {
        std::size_t i = cursor_;
        while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t'))
            ++i;
        Token t;
        t.begin = i;
        t.end = i;
        if (i >= text_.size())
            return t;
        const char c = text_[i];
        if (IsLetter(c)) {
            std::size_t j = i + 1;
            while (j < text_.size() && IsLetter(text_[j]))
                ++j;
            t.kind = (j - i == 1) ? Kind::Variable : Kind::Word;
            t.end = j;
        } else if (IsDigit(c) || c == '.') {
            std::size_t j = i + 1;
            while (j < text_.size() && (IsDigit(text_[j]) || text_[j] == '.'))
                ++j;
            t.kind = Kind::Number;
            t.end = j;
        } else {
            t.kind = KindOfOperator(c);
            t.end = t.kind == Kind::End ? i : i + 1;
        }
        return t;
    }

    Token Take()
    {
        Token t = Peek();
        // Only consumed tokens are measured: 99 characters pass, 100 set the flag. Parsing still
        // goes on, and Run reports the error.
        if (t.end - t.begin > kMaxExpressionToken)
            tooLong_ = true;
        cursor_ = t.end;
        return t;
    }

    double Sum()
    {
        double value = Product();
        // The loop groups from the left: "10-4-3" is (10-4)-3 = 3.
        for (Kind k = Peek().kind; k == Kind::Plus || k == Kind::Minus; k = Peek().kind) {
            Take();
            const double rhs = Product();
            value = (k == Kind::Plus) ? value + rhs : value - rhs;
        }
        return value;
    }

    double Product()
    {
        double value = PowerTerm();
        for (Kind k = Peek().kind; k == Kind::Times || k == Kind::Divide; k = Peek().kind) {
            Take();
            const double rhs = PowerTerm();
            if (k == Kind::Times) {
                value *= rhs;
            } else if (NearlyZero(rhs)) {
                // The 0 merely lets parsing continue without an infinity. The flag makes Run
                // discard the result.
                divisionByZero_ = true;
                value = 0.0;
            } else {
                value /= rhs;
            }
        }
        return value;
    }

    // The recursion groups from the right: "2^3^2" is 2^9 = 512. Factor has already applied the
    // sign, so "-2^2" is (-2)^2 = 4.
    double PowerTerm()
    {
        const double base = Factor();
        if (Peek().kind != Kind::Power)
            return base;
        Take();
        return std::pow(base, PowerTerm());
    }

    // Yields 0 without moving the cursor when no operand follows, which is why "+5" works: it is
    // read as 0, then plus 5.
    double Factor()
    {
        double sign = 1.0;
        if (Peek().kind == Kind::Minus) {
            Take();
            sign = -1.0;
        }
        switch (Peek().kind) {
        case Kind::Number: return sign * NumberValue(Take());
        case Kind::Variable: return sign * VariableValue(Take());
        case Kind::Word: Take(); return 0.0;
        case Kind::Open: {
            Take();
            const double inner = Sum();
            // The closing parenthesis is optional: "2*(3+4" gives 14.
            if (Peek().kind == Kind::Close)
                Take();
            return sign * inner;
        }
        default: return 0.0;  // not taken: the caller sees the same token
        }
    }

    double NumberValue(const Token& t) const
    {
        double v = 0.0;
        // The leading decimal number of the run: "1.2.3" reads as 1.2.
        std::from_chars(text_.data() + t.begin, text_.data() + t.end, v);
        return v;
    }

    double VariableValue(const Token& t) const
    {
        const int index = std::tolower(static_cast<unsigned char>(text_[t.begin])) - 'a';
        // Guards the table against letters outside a to z that some locales accept.
        if (index < 0 || index >= 26)
            return 0.0;
        // No value list is ever supplied here, so an unset letter stays 0.
        return VariableTable()[static_cast<std::size_t>(index)];
    }

    const std::string& text_;
    std::size_t cursor_ = 0;
    bool divisionByZero_ = false;
    bool tooLong_ = false;
};

// Catches an unfinished entry before parsing, so "5+" gives 0 and not 5. Empty text counts as
// unfinished and gives 0 as well.
bool EndsInOperator(const std::string& text)
{
    if (text.empty())
        return true;
    const char last = text.back();
    return last == '+' || last == '-' || last == '/' || last == '*' || last == '(';
}

}  // namespace detail_expression

int EvaluateExpression(const std::string& text, double& value)
{
    // Checked before anything else: 115 characters pass, 116 do not. The limit also bounds how
    // deep nested parentheses and powers can recurse.
    if (text.size() > kMaxExpressionLength)
        return EVAL_TOO_LONG;
    if (detail_expression::EndsInOperator(text)) {
        value = 0.0;
        return EVAL_OK;
    }
    detail_expression::Parser parser(text);
    return parser.Run(value);
}

std::optional<double> EvaluateExpressionValue(const std::string& text)
{
    double value = 0.0;
    if (EvaluateExpression(text, value) != EVAL_OK)
        return std::nullopt;
    return value;
}

}  // namespace platform
