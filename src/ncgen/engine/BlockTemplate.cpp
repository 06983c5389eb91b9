// Expansion of block templates and the printing of numbers in word formats.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarNames.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

namespace ncgen {

namespace detail_BlockTemplate {

bool EqualNoCase(const std::string& a, const std::string& b) {
    // Different lengths settle the answer at once and let the loop index both strings by one
    // counter. The casts are needed because toupper is undefined for negative char values.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Removes blanks only; a tab or line feed at the end stops it, so finished lines keep their ends.
void TrimTrailingBlanks(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

// The text of one number while it is printed: long enough for any double
// printed with twenty decimals and for forty padded digits.
class NumberText {
public:
    // The longest double takes a sign, 309 digits, a point and 20 decimals, 331 characters in all.
    // Padding stops at 40 characters before the point, so it never adds to a number that long.
    static constexpr std::size_t kCapacity = 448;
    const char* data() const { return text_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char& operator[](std::size_t i) { return text_[i]; }
    // Like pop_back, this needs a text that is not empty; callers test empty() first.
    char back() const { return text_[size_ - 1]; }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }
    // The smaller of the two is kept, so a position past the end, npos included, erases nothing.
    void erase_from(std::size_t at) { size_ = std::min(size_, at); }
    std::size_t find(char c, std::size_t from = 0) const {
        for (std::size_t i = from; i < size_; ++i)
            if (text_[i] == c) return i;
        return std::string::npos;
    }
    // Cuts what does not fit instead of writing past the buffer. The source must not lie inside
    // this text, since memcpy does not allow overlapping ranges.
    void append(const char* p, std::size_t n) {
        n = std::min(n, kCapacity - size_);
        std::memcpy(text_ + size_, p, n);
        size_ += n;
    }
    void append(std::size_t n, char c) { insert(size_, n, c); }
    void push_back(char c) { append(1, c); }
    // at must not exceed size_. The tail is moved before the gap is filled, with memmove because
    // the two ranges overlap; at the end of the text the tail is empty, which makes this an
    // append.
    void insert(std::size_t at, std::size_t n, char c) {
        n = std::min(n, kCapacity - size_);
        std::memmove(text_ + at + n, text_ + at, size_ - at);
        std::memset(text_ + at, c, n);
        size_ += n;
    }

private:
    // Left uninitialised and without a terminating zero: only the first size_ characters mean
    // anything, so the text must be read together with size().
    char text_[kCapacity];
    std::size_t size_ = 0;
};

void RemoveTrailingZeros(NumberText& text) {
    // Without a point the zeros are part of the number: "100" must not become "1". With one,
    // "12.500" becomes "12.5" and "3.000" becomes "3.", the point staying for the caller to deal
    // with.
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0') text.pop_back();
}

// Inserts zeros after the sign until `digits` characters, the sign included,
// stand before the decimal point.
void PadIntegerDigits(NumberText& text, int digits) {
    // For "-1.5" and 4 digits the point stands at 2, so 2 zeros go in behind the sign and give
    // "-001.5". A text without a point is measured over its whole length.
    const auto point = text.find('.');
    const int p = static_cast<int>(point == std::string::npos ? text.size() : point);
    const int missing = digits - p;
    if (missing <= 0) return;
    const std::size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    text.insert(at, static_cast<std::size_t>(missing), '0');
}

// What "%-+*lld" / "%-*lld" (plus) print once trailing blanks are trimmed,
// and "%+0*lld" / "%0*lld" with a width (zeros after the sign).
void PrintInteger(NumberText& text, long long i, bool plus, int zeroWidth) {
    char digits[24];
    // The negation is done unsigned because the lowest long long has no positive counterpart and
    // negating it directly would overflow.
    const unsigned long long magnitude =
        i < 0 ? 0ULL - static_cast<unsigned long long>(i) : static_cast<unsigned long long>(i);
    const auto r = std::to_chars(digits, digits + sizeof digits, magnitude);
    const std::size_t count = static_cast<std::size_t>(r.ptr - digits);
    const char sign = i < 0 ? '-' : (plus ? '+' : '\0');
    text.clear();
    if (sign != '\0') text.push_back(sign);
    // The sign counts towards the width: -7 with a width of 4 uses 2 characters, gets 2 zeros and
    // prints "-007". A number already wider than the width is printed whole.
    const std::size_t used = count + (sign != '\0' ? 1 : 0);
    if (zeroWidth > 0 && static_cast<std::size_t>(zeroWidth) > used)
        text.append(static_cast<std::size_t>(zeroWidth) - used, '0');
    text.append(digits, count);
}

// The digits of round(|v| * 10^decimals), ties to even as printf rounds in
// the default rounding mode, computed exactly on the double's binary value;
// false when they would not fit 128 bits.
bool ScaledDigits(double v, int decimals, char* out, std::size_t& length) {
    // Entry d is 5^d. As 10^d = 5^d * 2^d, only this factor has to be multiplied; the power of two
    // joins the exponent.
    static constexpr std::uint64_t kPow5[21] = {1ULL, 5ULL, 25ULL, 125ULL, 625ULL, 3125ULL, 15625ULL, 78125ULL,
                                                390625ULL, 1953125ULL, 9765625ULL, 48828125ULL, 244140625ULL,
                                                1220703125ULL, 6103515625ULL, 30517578125ULL, 152587890625ULL,
                                                762939453125ULL, 3814697265625ULL, 19073486328125ULL,
                                                95367431640625ULL};
    __extension__ typedef unsigned __int128 Wide;
    if (decimals < 0 || decimals > 20) return false;
    std::uint64_t bits = 0;
    // Copies the double's bits out to take it apart: 52 bits of mantissa, 11 of exponent and the
    // sign, which is left out here and added by PrintFixed.
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    // All exponent bits set means infinity or NaN, which have no digits.
    if (biased == 0x7FF) return false;
    std::uint64_t mantissa = bits & ((1ULL << 52) - 1);
    int exponent = -1074;
    // Normal numbers carry a leading 1 that is not stored, so it is added; zero and subnormal
    // numbers have none and keep the fixed exponent -1074. For 1.0 the biased exponent 1023 gives
    // a mantissa of 2^52 and an exponent of -52, which is 1 again.
    if (biased != 0) {
        mantissa |= 1ULL << 52;
        exponent = biased - 1075;
    }
    // |v| * 10^d = mantissa * 5^d * 2^(exponent + d), the product below 2^100.
    const Wide scaled = static_cast<Wide>(mantissa) * kPow5[decimals];
    const int shift = exponent + decimals;
    Wide n = 0;
    if (shift >= 0) {
        // A product below 2^100 shifted by at most 27 stays below 2^127, so no digit is lost.
        // Larger numbers are left to the caller's fallback.
        if (shift > 27) return false;
        n = scaled << shift;
    } else if (shift >= -100) {
        // For shifts below -100 this branch is not entered and n stays 0: a product below 2^100
        // divided by at least 2^101 is less than one half and rounds to 0.
        const int s = -shift;
        n = scaled >> s;
        // rest holds the bits shifted out and half the value of exactly one half. 0.125 with 2
        // decimals gives 12 and an exact half; 12 is even and stays, so it prints 0.12. 0.375
        // gives 37 and a half, and the odd 37 goes up to 38.
        const Wide rest = scaled & ((static_cast<Wide>(1) << s) - 1);
        const Wide half = static_cast<Wide>(1) << (s - 1);
        if (rest > half || (rest == half && (n & 1) != 0)) ++n;
    }
    char* p = out;
    if ((n >> 64) == 0) {
        p = std::to_chars(p, p + 20, static_cast<std::uint64_t>(n)).ptr;
    } else {
        // to_chars is given 64 bits at a time here, so the number is split at 10^19. The upper
        // part of a value below 2^127 is less than 2^64.
        constexpr std::uint64_t kTen19 = 10000000000000000000ULL;
        std::uint64_t low = static_cast<std::uint64_t>(n % kTen19);
        p = std::to_chars(p, p + 20, static_cast<std::uint64_t>(n / kTen19)).ptr;
        // The lower part is written with all its 19 digits, filled from the right, because its
        // leading zeros count: 2 * 10^19 + 7 must print as a 2, eighteen zeros and a 7. The
        // longest result, 39 digits, fits the caller's 48 characters.
        for (int i = 18; i >= 0; --i, low /= 10) p[i] = static_cast<char>('0' + low % 10);
        p += 19;
    }
    length = static_cast<std::size_t>(p - out);
    return true;
}

// What "%#-+*.*lf" / "%#-*.*lf" (plus) print once trailing blanks are
// trimmed, without printf's locale switch and big-number arithmetic on
// every word: the very digits printf gives.
void PrintFixed(NumberText& text, double v, int decimals, bool plus) {
    char digits[48];
    std::size_t count = 0;
    text.clear();
    if (!ScaledDigits(v, decimals, digits, count)) {
        // Infinity, NaN, very large numbers and decimal counts outside 0 to 20 go through printf's
        // own formatting. Its left-aligned output can end in blanks, which are trimmed so that
        // both ways give the same text.
        std::string printed = platform::FormatC(plus ? "%#-+*.*lf" : "%#-*.*lf", 0, decimals, v);
        TrimTrailingBlanks(printed);
        text.append(printed.data(), printed.size());
        return;
    }
    // signbit instead of a comparison with zero keeps the sign printf prints for values that round
    // to zero: -0.001 with 2 decimals gives "-0.00".
    if (std::signbit(v)) text.push_back('-');
    else if (plus) text.push_back('+');
    const std::size_t fraction = static_cast<std::size_t>(decimals);
    // With no more digits than decimals the whole part is 0 and the gap is filled: 0.05 with 3
    // decimals has the digits "50" and becomes "0." + "0" + "50" = "0.050".
    if (count <= fraction) {
        text.append("0.", 2);
        text.append(fraction - count, '0');
        text.append(digits, count);
    } else {
        // The last digits, as many as there are decimals, go behind the point: 12.5 with 3
        // decimals has "12500" and becomes "12.500". With 0 decimals the point still stands at the
        // end, and callers rely on finding it.
        text.append(digits, count - fraction);
        text.push_back('.');
        text.append(digits + (count - fraction), fraction);
    }
}

int OperatorAt(const std::string& text, std::size_t at, std::string& op) {
    if (at >= text.size()) return 0;
    // The two-character operators are tried first; otherwise "<=" would be taken as "<" and the
    // "=" would be left in front of the next operand. Returns the operator's length, or 0 when
    // there is none at this position.
    const std::string two = text.substr(at, 2);
    if (two == "<=" || two == ">=") {
        op = two;
        return 2;
    }
    const char c = text[at];
    if (std::strchr("*+-/=<>", c) != nullptr) {
        op = std::string(1, c);
        return 1;
    }
    return 0;
}

bool Compare(const std::string& op, double a, double b, bool& holds) {
    // Values closer than 0.00001 count as equal in every comparison, so the operators never
    // contradict each other: with 2.000004 and 2, "=", "<=" and ">=" hold, while "<" and ">" do
    // not. An operator that compares nothing, such as "+", returns false and leaves holds alone.
    const bool equal = std::fabs(a - b) < 1e-5;
    if (op == "=") holds = equal;
    else if (op == "<") holds = !equal && a < b;
    else if (op == "<=") holds = equal || a < b;
    else if (op == ">") holds = !equal && a > b;
    else if (op == ">=") holds = equal || a > b;
    else return false;
    return true;
}

// What "<...>" holds: "!" forces the word, "#" or "$" mark an address or
// not, "@" names a format, and anything else without a marker is literal
// text. Both the pieces read once and the token read on its own go by it.
struct VariableHead {
    int kind = kTokenVariable;
    int force = 0;
    int address = 0;
    std::string text;  // a format or literal text
    std::string name;  // a variable's name
};

// inner must not be empty; both callers refuse "<>" before. "!#X" gives force 1, address 1 and the
// name X; "$X" gives address 0 and the name X; "@D_F 3" is a format with the text "D_F 3"; a plain
// "X" is literal text.
VariableHead ReadVariableHead(const std::string& inner)
{
    VariableHead head;
    std::size_t from = 0;
    if (inner[0] == '!') {
        head.force = 1;
        from = 1;
    }
    const char marker = from < inner.size() ? inner[from] : '\0';
    if (marker == '#' || marker == '$') {
        head.address = marker == '#' ? 1 : 0;
        head.name = inner.substr(from + 1);
    } else if (from == 0 && marker == '@') {
        head.kind = kTokenFormat;
        head.text = inner.substr(1);
    } else if (from == 0) {
        head.kind = kTokenLiteral;
        head.text = inner;
    } else {
        // "!" before anything but a marker: the name follows the "!".
        head.name = inner.substr(1);
    }
    if (head.kind == kTokenVariable && head.name == "EXTERNAL")
        head.name = "external";
    return head;
}

}  // namespace detail_BlockTemplate

void ReplaceBlanks(std::string& text, char c) {
    for (char& ch : text)
        if (ch == ' ') ch = c;
}

void BracketParentheses(std::string& text) {
    for (char& ch : text) {
        if (ch == '(') ch = '[';
        else if (ch == ')') ch = ']';
    }
}

void UpperCase(std::string& text) {
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Digits, capitals, blanks and signs have no upper case in any locale.
        if ((u >= 'a' && u <= 'z') || u >= 0x80) c = static_cast<char>(std::toupper(u));
    }
}

int CPostProcessor::SysVarPosition(const std::string& name, bool anyCase) {
    using namespace detail_BlockTemplate;
    // The first letter of the key keeps the two ways of comparing apart, since one name can be
    // found without regard to case and missed with it.
    std::string key;
    key.reserve(name.size() + 1);
    key += anyCase ? 'i' : 'e';
    key += name;
    const auto known = m_sysVarPositions.find(key);
    if (known != m_sysVarPositions.end()) return known->second;
    // -1 stands for a name that is not found and is remembered like a hit, so unknown names do not
    // search the table again. A remembered position is right only as long as the variables keep
    // their places and names.
    int position = -1;
    for (std::size_t i = 0; i < m_sysVars.size() && position < 0; ++i) {
        const CSysVar& v = m_sysVars[i];
        // Entries with index 0 are skipped before their name is asked for. The first match ends
        // the loop.
        if (v.m_nIndex == 0) continue;
        const std::string& candidate = SysVarName(v.m_nIndex);
        if (anyCase ? EqualNoCase(candidate, name) : candidate == name) position = static_cast<int>(i);
    }
    // Names come from post files and scripts: the memory of them stays bounded.
    if (m_sysVarPositions.size() >= 4096) m_sysVarPositions.clear();
    m_sysVarPositions.emplace(std::move(key), position);
    return position;
}

// A template is read into pieces once; each expansion then walks the pieces
// with the token reused as before, so every word sees what it saw when the
// template was read token by token.
std::shared_ptr<const CPostProcessor::TemplatePieces> CPostProcessor::ReadTemplate(const std::string& tpl) {
    using namespace detail_BlockTemplate;
    // Repeated expansion of one template is answered without a map lookup. m_lastTemplate points
    // at a key inside m_templates, so whatever removes that entry must reset the pointer too.
    if (m_lastTemplate != nullptr && *m_lastTemplate == tpl) return m_lastPieces;
    const auto known = m_templates.find(tpl);
    if (known != m_templates.end()) {
        m_lastTemplate = &known->first;
        m_lastPieces = known->second;
        return known->second;
    }
    auto pieces = std::make_shared<TemplatePieces>();
    std::size_t at = 0;
    while (at < tpl.size()) {
        TemplatePiece piece;
        // The start is kept so that an expansion stopped by a fault can hand back the template
        // from this bracket on.
        piece.start = at;
        const char first = tpl[at];
        if (first == '<') {
            piece.kind = kTokenVariable;
            const auto close = tpl.find('>', at);
            if (close == std::string::npos) {
                // The fault is stored, not reported: pieces are read once, while the message has
                // to appear at each expansion that reaches this place. The pieces before it are
                // still expanded, and reading ends here because nothing behind an open bracket can
                // be told apart.
                piece.fault = 40711;
                pieces->push_back(std::move(piece));
                break;
            }
            const std::string inner = tpl.substr(at + 1, close - at - 1);
            if (inner.empty()) {
                // An empty "<>" also stops the expansion, but 1 marks it as a fault without a
                // message.
                piece.fault = 1;
                pieces->push_back(std::move(piece));
                break;
            }
            // Only "<...>" words set the token's address and force marks; for the other pieces the
            // expansion leaves the marks as they stand.
            piece.marks = true;
            VariableHead head = ReadVariableHead(inner);
            piece.kind = head.kind;
            piece.force = head.force;
            piece.address = head.address;
            piece.text = std::move(head.text);
            std::string name = std::move(head.name);
            if (piece.kind == kTokenVariable) {
                // Only the position is looked up at reading time. The value is fetched at each
                // expansion, so a stored template still prints current values.
                piece.sysVar = SysVarPosition(name, true);
                piece.firstToolNum = EqualNoCase(name, "FIRST_TOOL_NUM");
                piece.text = std::move(name);
            }
            piece.end = close + 1;
        } else if (first == '[' || first == '{') {
            const auto close = tpl.find(first == '[' ? ']' : '}', at);
            if (close == std::string::npos) {
                piece.fault = 40711;
                pieces->push_back(std::move(piece));
                break;
            }
            piece.kind = first == '[' ? kTokenExpression : kTokenConditional;
            piece.text = tpl.substr(at + 1, close - at - 1);
            piece.end = close + 1;
        } else {
            piece.kind = kTokenLiteral;
            // This branch starts at a character that opens no bracket, so the literal takes in at
            // least one character and the loop always moves on.
            const auto next = tpl.find_first_of("<[{", at);
            piece.end = next == std::string::npos ? tpl.size() : next;
            piece.text = tpl.substr(at, piece.end - at);
        }
        at = piece.end;
        pieces->push_back(std::move(piece));
    }
    // Templates come from post files, conditions and scripts: the memory of
    // them stays bounded.
    if (m_templates.size() >= 1024) ForgetTemplates();
    const auto added = m_templates.emplace(tpl, pieces).first;
    m_lastTemplate = &added->first;
    m_lastPieces = pieces;
    return pieces;
}

// Takes the expanded part off the front of tpl: nothing is left after a success, and after -8 the
// text from the place where the expansion stopped. ExpandBlockTemplate does the same work without
// changing its template.
int CPostProcessor::ProcessBlockTemplate(std::string& tpl, std::string& output) {
    std::size_t rest = 0;
    const int result = ExpandTemplatePieces(tpl, output, rest);
    tpl.erase(0, rest);
    return result;
}

int CPostProcessor::ExpandBlockTemplate(const std::string& tpl, std::string& output) {
    std::size_t rest = 0;
    return ExpandTemplatePieces(tpl, output, rest);
}

int CPostProcessor::ExpandTemplatePieces(const std::string& tpl, std::string& output, std::size_t& rest) {
    using namespace detail_BlockTemplate;
    // Held here: a conditional expanded below may read templates of its own.
    const std::shared_ptr<const TemplatePieces> pieces = ReadTemplate(tpl);
    const std::size_t whole = tpl.size();
    // Words are mostly shorter than the names that stand for them.
    output.reserve(output.size() + whole);
    // A conditional expands its branch with a token of its own.
    if (m_tokenDepth == m_tokens.size()) m_tokens.push_back(std::make_unique<CBlockToken>());
    // The tokens are held by pointer, so this reference stays good when a deeper expansion adds a
    // token and the vector moves its elements.
    CBlockToken& token = *m_tokens[m_tokenDepth];
    // The token may have served an earlier expansion at this depth, whose state must not reach the
    // first word.
    token.Reset();
    // Gives the depth back on every way out, the early returns with -8 included. Otherwise each
    // failed template would leave one level taken.
    struct Nesting {
        std::size_t& depth;
        explicit Nesting(std::size_t& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(m_tokenDepth);
    // A format piece prints nothing itself: its text waits here for the next expression, which
    // uses it up. Every expression therefore needs a format of its own before it.
    std::string pendingFormat;
    rest = 0;
    for (const TemplatePiece& piece : *pieces) {
        // Where the rest of the template starts when a word stops the expansion.
        auto stop = [&](std::size_t at) {
            // The output keeps the words already expanded, but the upper-casing and the other
            // closing steps below are skipped.
            rest = at;
            return -8;
        };
        if (piece.fault != 0) {
            if (piece.fault != 1)
                platform::ShowMessageId(piece.fault, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return stop(piece.start);
        }
        token.m_nKind = piece.kind;
        if (piece.marks) {
            token.m_nAddress = piece.address;
            token.m_nForce = piece.force;
            token.m_nThird = 0;
        }
        wordformat_record::CopyText(token.m_strText, piece.text);
        if (piece.kind == kTokenVariable) {
            token.m_nVarIndex = 0;
            // The position was stored when the template was read, so it is checked against the
            // table as it is now. A system variable comes first, then the first tool number, and
            // script words only when neither matches.
            if (piece.sysVar >= 0 && static_cast<std::size_t>(piece.sysVar) < m_sysVars.size()) {
                const CSysVar& v = m_sysVars[static_cast<std::size_t>(piece.sysVar)];
                token.m_nVarIndex = v.m_nIndex;
                // Numbers go into m_dValue and are formatted below, whereas text goes straight
                // into the result.
                token.m_nNumeric = v.m_nKind == 1 ? 1 : 0;
                if (v.m_nKind == 1) token.m_dValue = v.m_dValue;
                else wordformat_record::CopyText(token.m_strResult, v.m_strText);
            } else if (piece.firstToolNum) {
                token.m_nVarIndex = kFirstToolNumIndex;
                token.m_nNumeric = 1;
                token.m_dValue = m_state.firstToolNumber;
            } else if (m_pScriptWords != nullptr && m_pScriptWords->FindScriptWord(piece.text, token)) {
                token.m_nVarIndex = kScriptVariableIndex;
            }
        }
        switch (token.m_nKind) {
        case kTokenVariable: {
            if (EvaluateVariable(token) == -8) return stop(piece.end);
            if (token.m_nNumeric == 1) {
                FormatTokenNumber(token);
                // A second address is meant for a single word, so it is cleared once that word is
                // formatted.
                token.m_nSecondAddress = 0;
            }
            // A word that prints nothing also takes back the blanks before it: after "G1 " an
            // empty word leaves "G1", not a double gap before the next word.
            if (token.m_strResult.empty()) TrimTrailingBlanks(output);
            output += token.m_strResult;
            break;
        }
        case kTokenExpression: {
            double value = 0.0;
            if (EvaluateBlockExpression(token.m_strText, value) == -8) return stop(piece.end);
            if (pendingFormat.empty()) {
                platform::ShowMessageId(40708, platform::MB_OK | platform::MB_ICONEXCLAMATION);
                return stop(piece.end);
            }
            // Fields the format text does not give keep what the token's format held before.
            ParseFormatSpec(token.m_format, pendingFormat);
            pendingFormat.clear();
            token.m_dValue = value;
            // An expression prints its number alone, without an address in front.
            token.m_nAddress = 0;
            FormatTokenNumber(token);
            output += token.m_strResult;
            break;
        }
        case kTokenConditional: {
            // The branch grows in a string of its own, so a branch that fails adds nothing to the
            // output.
            std::string branch;
            if (ExpandConditional(token.m_strText, branch) == -8) return stop(piece.end);
            output += branch;
            break;
        }
        case kTokenFormat:
            pendingFormat = token.m_strText;
            break;
        default:
            output += token.m_strText;
            // A literal that ends in a line feed completes a line, so lines holding only a block
            // number are dropped now and their numbers are free again for the words that follow.
            if (!output.empty() && output.back() == '\n') RemoveBareBlockNumbers(output);
            break;
        }
    }
    rest = whole;
    // A branch of a conditional is only part of a block: on its own it could look like a bare
    // block number. The outer expansion makes these passes over the whole output, the inserted
    // branch included.
    if (m_state.inConditional == 0) {
        UpperCase(output);
        RemoveBareBlockNumbers(output);
    }
    const char blank = m_post.Char(gpt::kBlankChar);
    // Comes after the pass for bare block numbers, which strips leading blanks and might not
    // recognise the replacement character.
    if (blank != 0) ReplaceBlanks(output, blank);
    return 1;
}

// Takes one token off the front of tpl: 1 with a token, 0 when nothing is left, -8 for an open
// bracket or an empty "<>", in which case tpl is unchanged. Unlike ReadTemplate it looks values up
// at once and shows the message itself.
int CPostProcessor::NextTemplateToken(std::string& tpl, CBlockToken& token) {
    using namespace detail_BlockTemplate;
    if (tpl.empty()) return 0;
    const char first = tpl[0];
    if (first == '<') {
        token.m_nKind = kTokenVariable;
        const auto close = tpl.find('>');
        if (close == std::string::npos) {
            platform::ShowMessageId(40711, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return -8;
        }
        const std::string inner = tpl.substr(1, close - 1);
        token.m_nAddress = token.m_nForce = token.m_nThird = 0;
        if (inner.empty()) return -8;
        VariableHead head = ReadVariableHead(inner);
        token.m_nKind = head.kind;
        token.m_nForce = head.force;
        token.m_nAddress = head.address;
        const std::string name = std::move(head.name);
        // Formats and literals carry their text as it stands; only variables go on to the lookups
        // below.
        if (token.m_nKind != kTokenVariable)
            token.m_strText = std::move(head.text);
        if (token.m_nKind == kTokenVariable) {
            token.m_strText = name;
            token.m_nVarIndex = 0;
            bool found = false;
            const int position = SysVarPosition(name, true);
            if (position >= 0) {
                const CSysVar& v = m_sysVars[static_cast<std::size_t>(position)];
                token.m_nVarIndex = v.m_nIndex;
                token.m_nNumeric = v.m_nKind == 1 ? 1 : 0;
                if (v.m_nKind == 1) token.m_dValue = v.m_dValue;
                else token.m_strResult = v.m_strText;
                found = true;
            }
            if (!found && EqualNoCase(name, "FIRST_TOOL_NUM")) {
                token.m_nVarIndex = kFirstToolNumIndex;
                token.m_nNumeric = 1;
                token.m_dValue = m_state.firstToolNumber;
                found = true;
            }
            // Asked last, so a script word cannot hide a system variable or the first tool number.
            if (!found && m_pScriptWords != nullptr && m_pScriptWords->FindScriptWord(name, token))
                token.m_nVarIndex = kScriptVariableIndex;
        }
        tpl.erase(0, close + 1);
        return 1;
    }
    if (first == '[' || first == '{') {
        const char closing = first == '[' ? ']' : '}';
        const auto close = tpl.find(closing);
        if (close == std::string::npos) {
            platform::ShowMessageId(40711, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return -8;
        }
        token.m_nKind = first == '[' ? kTokenExpression : kTokenConditional;
        token.m_strText = tpl.substr(1, close - 1);
        tpl.erase(0, close + 1);
        return 1;
    }
    token.m_nKind = kTokenLiteral;
    const auto next = tpl.find_first_of("<[{");
    // Without a further bracket next is npos, and substr then takes everything that is left.
    token.m_strText = tpl.substr(0, next);
    tpl.erase(0, next == std::string::npos ? tpl.size() : next);
    return 1;
}

int CPostProcessor::EvaluateOperand(CBlockToken& token) {
    const int result = EvaluateVariable(token);
    return result == -8 ? -8 : 1;
}

// Works strictly from left to right without precedence: "2+3*4" gives 5, then 20. value is written
// only on success; a missing operand, an unknown operator or a zero divisor returns -8.
int CPostProcessor::EvaluateBlockExpression(std::string text, double& value) {
    using namespace detail_BlockTemplate;
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    std::string clean;
    // Drops the marks along with the blanks, so "<#X>" and "<X>" name the same variable here.
    // Force and address mean nothing to a calculation.
    for (char c : text)
        if (c != ' ' && c != '#' && c != '$' && c != '!') clean += c;
    std::size_t at = 0;
    CBlockToken token;
    // Reads one operand at the current position and moves past it, either a "<name>" or a number.
    // False means that none could be read or evaluated, which ends the whole expression.
    auto operand = [&](double& out) -> bool {
        if (at >= clean.size()) return false;
        token.m_nForce = 0;
        token.m_nAddress = 0;
        if (clean[at] == '<') {
            const auto close = clean.find('>', at);
            if (close == std::string::npos) return false;
            const std::string name = clean.substr(at + 1, close - at - 1);
            at = close + 1;
            token.m_nKind = kTokenVariable;
            token.m_strText = name;
            token.m_nVarIndex = 0;
            token.m_nNumeric = 0;
            // Names are compared with their case here, unlike in templates, where any case
            // matches.
            const int position = SysVarPosition(name, false);
            if (position >= 0) {
                const CSysVar& v = m_sysVars[static_cast<std::size_t>(position)];
                token.m_nVarIndex = v.m_nIndex;
                token.m_nNumeric = v.m_nKind == 1 ? 1 : 0;
                if (v.m_nKind == 1) token.m_dValue = v.m_dValue;
                else token.m_strResult = v.m_strText;
            }
        } else {
            std::size_t end = at;
            // A sign at the start belongs to the operand and is stepped over before the next
            // operator is searched for, so "5*-2" is split into 5, "*" and "-2".
            if (clean[end] == '+' || clean[end] == '-') ++end;
            end = clean.find_first_of("+-*/", end);
            if (end == std::string::npos) end = clean.size();
            token.m_nKind = kTokenLiteral;
            token.m_strText = clean.substr(at, end - at);
            at = end;
        }
        if (EvaluateOperand(token) == -8) return false;
        out = token.m_dValue;
        return true;
    };
    double accumulator = 0.0;
    if (!operand(accumulator)) return -8;
    while (at < clean.size()) {
        std::string op;
        const int length = OperatorAt(clean, at, op);
        if (length == 0) return -8;
        at += static_cast<std::size_t>(length);
        double next = 0.0;
        if (!operand(next)) return -8;
        if (op == "+") accumulator += next;
        else if (op == "-") accumulator -= next;
        else if (op == "*") accumulator *= next;
        else if (op == "/") {
            // A zero divisor would print "inf" into the program.
            if (next == 0.0) {
                platform::ShowMessageId(40318, platform::MB_OK | platform::MB_ICONEXCLAMATION);
                return -8;
            }
            accumulator /= next;
        } else if (op != "=") return -8;
    }
    value = accumulator;
    return 1;
}

// Reads one side of a comparison from the front of text and leaves the remainder there, so that
// the caller finds the operator, and later the other side, at the start.
int CPostProcessor::ConditionOperand(std::string& text, double& value) {
    CBlockToken token;
    if (NextTemplateToken(text, token) != 1) return -8;
    if (token.m_nKind == kTokenVariable) {
        // Sets the same mark that "!" sets in a template, whether or not the condition carries it.
        token.m_nForce = 1;
        if (EvaluateVariable(token) == -8) return -8;
        value = token.m_dValue;
        return 1;
    }
    if (token.m_nKind == kTokenExpression) return EvaluateBlockExpression(token.m_strText, value);
    if (token.m_nKind == kTokenLiteral) {
        // The literal runs to the next bracket; the comparison's operator and
        // right operand follow the number inside it.
        const char* begin = token.m_strText.c_str();
        const char* end = begin;
        // From "5=<#X>" the literal token is "5=". The number ends after the 5, and the "=" is put
        // back in front, which leaves "=<#X>" for the caller.
        value = platform::StrtodC(begin, &end);
        text.insert(0, token.m_strText.substr(static_cast<std::size_t>(end - begin)));
        return 1;
    }
    return -8;
}

int CPostProcessor::ExpandConditional(const std::string& conditional, std::string& output) {
    using namespace detail_BlockTemplate;
    // For "<#X>=5?G1:G2" the comparison is "<#X>=5" and the branches are "G1" and "G2". Without a
    // ":" the second branch is empty, so a condition that does not hold prints nothing.
    const auto question = conditional.find('?');
    const auto colon = conditional.find(':');
    std::string comparison = conditional.substr(0, question);
    std::string firstBranch, secondBranch;
    if (question != std::string::npos)
        firstBranch = conditional.substr(question + 1, colon == std::string::npos || colon < question
                                                           ? std::string::npos
                                                           : colon - question - 1);
    if (colon != std::string::npos) secondBranch = conditional.substr(colon + 1);
    std::string compact;
    // Blanks are removed so that the operator stands directly behind the first operand, where it
    // is looked for at position 0. The branches keep theirs.
    for (char c : comparison)
        if (c != ' ') compact += c;
    double a = 0.0, b = 0.0;
    if (ConditionOperand(compact, a) == -8) return -8;
    std::string op;
    const int length = OperatorAt(compact, 0, op);
    if (length == 0) return -8;
    compact.erase(0, static_cast<std::size_t>(length));
    if (ConditionOperand(compact, b) == -8) return -8;
    bool holds = false;
    // OperatorAt also accepts arithmetic signs; one of those between the operands is refused here.
    if (!Compare(op, a, b, holds)) return -8;
    // Set only around the branch, where ExpandTemplatePieces reads it to leave out its passes over
    // the whole block, and cleared again even when the branch fails.
    m_state.inConditional = 1;
    std::string branch = holds ? firstBranch : secondBranch;
    const int result = ProcessBlockTemplate(branch, output);
    m_state.inConditional = 0;
    return result;
}

void CPostProcessor::ParseFormatSpec(wordformat_record& format, const std::string& text) {
    using namespace detail_BlockTemplate;
    // The place of a name in these lists is the number that FormatTokenNumber tests, so the order
    // must not change.
    static const char* const kTypes[] = {"I_F", "I_F_L_Z", "D_F", "S_L_Z", "S_T_Z", "P_L_T_Z", "P_D_T_Z"};
    static const char* const kSigns[] = {"O_S_A", "O_S_N", "O_N_S"};
    std::istringstream in(text);
    // The digit counts must read the same whatever locale the program runs in.
    in.imbue(std::locale::classic());
    std::string type, sign;
    // A text that ends early keeps the remaining fields of the format as they were. A name that is
    // present but unknown is stored as -1.
    if (!(in >> type)) return;
    format.numberType = -1;
    for (int i = 0; i < 7; ++i)
        if (EqualNoCase(type, kTypes[i])) format.numberType = static_cast<std::int16_t>(i);
    if (!(in >> sign)) return;
    format.signMode = -1;
    for (int i = 0; i < 3; ++i)
        if (EqualNoCase(sign, kSigns[i])) format.signMode = static_cast<std::int16_t>(i);
    for (int i = 0; i < 4; ++i) {
        int d = 0;
        if (!(in >> d)) return;
        // The four counts are two pairs, digits before and after the point, one pair for each
        // setting of the units selector.
        format.digits[i] = static_cast<std::int16_t>(d);
    }
}

void CPostProcessor::FormatTokenNumber(CBlockToken& token) const {
    using namespace detail_BlockTemplate;
    // A reference into the token: the decimals cleared for whole-number formats stay cleared, and
    // the absolute value taken below also remains in the token.
    wordformat_record& f = token.m_format;
    const std::string* prefix = nullptr;
    if (token.m_nAddress == 1) prefix = token.m_nSecondAddress == 1 ? &token.m_strSecondAddress : &f.address[0];
    if (f.numberType == 0 || f.numberType == 1) f.digits[1] = f.digits[3] = 0;
    // The selector picks the pair of counts: 0 uses digits[0] and digits[1], 1 uses digits[2] and
    // digits[3].
    const int set = m_state.unitsSelector == 1 ? 1 : 0;
    // Digit counts beyond what a word can hold are cut to keep the text sane.
    const int n = std::max(0, std::min<int>(f.digits[2 * set], 40));
    // At most 20 decimals also keeps the count within the range ScaledDigits can handle. Negative
    // counts become 0.
    const int p = std::max(0, std::min<int>(f.digits[2 * set + 1], 20));
    if (f.signMode == 2) token.m_dValue = std::fabs(token.m_dValue);
    const double v = token.m_dValue;
    NumberText text;
    // An unknown sign mode prints no number at all, so the word is at most its address.
    if (f.signMode < 0 || f.signMode > 2) {
        text.clear();
    } else if (f.numberType == 0 || f.numberType == 1) {
        const double truncated = std::trunc(v);
        // Fractions are cut, not rounded: 2.9 gives 2 and -2.9 gives -2. The limit lies just under
        // the largest long long, since casting a larger value is undefined; such a value, or a
        // NaN, prints as 0.
        const long long i = std::fabs(truncated) < 9e18 ? static_cast<long long>(truncated) : 0;
        PrintInteger(text, i, f.signMode == 0, f.numberType == 1 ? n : 0);
    } else {
        // With 3 digits and 3 decimals -1.5 prints "-1.500". Type 2 shortens it to "-1.5", type 4
        // shortens and pads it to "-01.5", and type 5 only pads it to "-01.500". The zeros go
        // first, then the padding, which counts up to the point.
        PrintFixed(text, v, p, f.signMode == 0);
        if (f.numberType == 2 || f.numberType == 4) RemoveTrailingZeros(text);
        if (f.numberType == 4 || f.numberType == 5) PadIntegerDigits(text, n);
        const char decimal = m_post.Char(gpt::kDecimalChar) != 0 ? m_post.Char(gpt::kDecimalChar) : '.';
        // Looked up after the padding, which moves the point. Until here the text always uses ".",
        // and the post's own character replaces it only below.
        const auto point = text.find('.');
        if (m_post.I16(gpt::kImpliedDecimal) == 1) {
            if (point != std::string::npos) {
                // The fraction moves onto the point, filled up to its digits.
                const std::size_t fraction = text.size() - point - 1;
                // The fraction is copied out first, because append must not be given characters
                // from its own buffer.
                char moved[NumberText::kCapacity];
                std::memcpy(moved, text.data() + point + 1, fraction);
                text.erase_from(point);
                text.append(moved, fraction);
                if (static_cast<int>(fraction) < p) text.append(static_cast<std::size_t>(p) - fraction, '0');
            }
        } else if (m_post.I16(gpt::kDropPoint) == 0) {
            if (point == std::string::npos) text.push_back(decimal);
            else text[point] = decimal;
        } else if (point != std::string::npos) {
            // The point is dropped only when nothing but zeros follows it: "12." and "12.000"
            // become "12", while "12.5" keeps its point.
            bool zeros = true;
            for (std::size_t i = point + 1; i < text.size() && zeros; ++i) zeros = text[i] == '0';
            if (zeros) text.erase_from(point);
            else text[point] = decimal;
        }
    }
    // The word in one write: its address, then the number.
    std::string& word = token.m_strResult;
    // head counts the characters of the address to print. With the address "U-" and the number
    // "0." it drops from 2 to 1, and the word becomes "U0.".
    std::size_t head = prefix != nullptr ? prefix->size() : 0;
    // A sign the cycle puts before the number means nothing on a zero: a
    // control reads "U-0." as a fault or as a negative allowance.
    if (head != 0 && (*prefix)[head - 1] == '-' &&
        std::none_of(text.data(), text.data() + text.size(), [](char c) { return c >= '1' && c <= '9'; }))
        --head;
    // Sized first and then fully overwritten, so nothing of the token's previous word remains.
    word.resize(head + text.size());
    if (head != 0) std::memcpy(&word[0], prefix->data(), head);
    if (!text.empty()) std::memcpy(&word[head], text.data(), text.size());
}

void CPostProcessor::ExpandControlCodes(std::string& output, const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '^') {
            output += text[i++];
            continue;
        }
        // The code stands between two carets: "^13^^10^" gives a carriage return and a line feed.
        // Other codes are copied without their carets, so "^65^" gives "65", and without a closing
        // caret the rest of the text is taken as the code.
        auto end = text.find('^', i + 1);
        const std::string code = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        if (code == "13") output += '\r';
        else if (code == "10") output += '\n';
        else output += code;
        i = end == std::string::npos ? text.size() : end + 1;
    }
}

void CPostProcessor::RemoveCharacters(const std::string& characters, std::string& text) {
    if (characters.empty()) return;
    const bool one = characters.size() == 1;
    auto removed = [&](char c) { return one ? c == characters[0] : characters.find(c) != std::string::npos; };
    // Finds the first character to remove, so a text without one is left untouched.
    std::size_t at = one ? text.find(characters[0]) : text.find_first_of(characters);
    if (at == std::string::npos) return;
    // Closes the gaps in place: from reads and at writes. at never passes from, so no character is
    // overwritten before it has been read.
    for (std::size_t from = at; from < text.size(); ++from)
        if (!removed(text[from])) text[at++] = text[from];
    text.resize(at);
}

// Compares whole pieces with the name, case included: the inside of a bracket or a literal run
// must equal it, and a name within an expression or conditional does not count. The template is
// taken by value because it is used up piece by piece.
int CPostProcessor::TemplateHasVariable(const std::string& name, std::string tpl) {
    // A scratch post-processor reads tokens without touching this one's state.
    while (!tpl.empty()) {
        CBlockToken token;
        const char first = tpl[0];
        std::size_t close;
        if (first == '<' || first == '[' || first == '{') {
            const char closing = first == '<' ? '>' : (first == '[' ? ']' : '}');
            close = tpl.find(closing);
            // Nothing behind an unclosed bracket can be split into pieces, so the search ends
            // there as not found.
            if (close == std::string::npos) return 0;
            std::string inner = tpl.substr(1, close - 1);
            if (first == '<') {
                std::size_t from = 0;
                if (!inner.empty() && inner[0] == '!') from = 1;
                if (from < inner.size() && (inner[from] == '#' || inner[from] == '$')) inner = inner.substr(from + 1);
                else if (!inner.empty() && inner[0] == '@') inner = inner.substr(1);
            }
            if (inner == name) return 1;
            tpl.erase(0, close + 1);
        } else {
            close = tpl.find_first_of("<[{");
            if (tpl.substr(0, close) == name) return 1;
            tpl.erase(0, close == std::string::npos ? tpl.size() : close);
        }
    }
    return 0;
}

}  // namespace ncgen
