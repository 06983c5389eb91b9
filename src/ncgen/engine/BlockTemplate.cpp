// Expansion of block templates and the printing of numbers in word formats.
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarNames.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

namespace ncgen {

namespace detail_BlockTemplate {

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void TrimTrailingBlanks(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

void RemoveTrailingZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0') text.pop_back();
}

// Inserts zeros after the sign until `digits` characters, the sign included,
// stand before the decimal point.
void PadIntegerDigits(std::string& text, int digits) {
    const auto point = text.find('.');
    const int p = static_cast<int>(point == std::string::npos ? text.size() : point);
    const int missing = digits - p;
    if (missing <= 0) return;
    const std::size_t at = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    text.insert(at, static_cast<std::size_t>(missing), '0');
}

int OperatorAt(const std::string& text, std::size_t at, std::string& op) {
    if (at >= text.size()) return 0;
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
    const bool equal = std::fabs(a - b) < 1e-5;
    if (op == "=") holds = equal;
    else if (op == "<") holds = !equal && a < b;
    else if (op == "<=") holds = equal || a < b;
    else if (op == ">") holds = !equal && a > b;
    else if (op == ">=") holds = equal || a > b;
    else return false;
    return true;
}

}  // namespace detail_BlockTemplate

void ReplaceBlanks(std::string& text, char c) {
    for (char& ch : text)
        if (ch == ' ') ch = c;
}

int CPostProcessor::ProcessBlockTemplate(std::string& tpl, std::string& output) {
    using namespace detail_BlockTemplate;
    CBlockToken token;
    std::string pendingFormat;
    while (!tpl.empty()) {
        if (NextTemplateToken(tpl, token) == -8) return -8;
        switch (token.m_nKind) {
        case kTokenVariable: {
            if (EvaluateVariable(token) == -8) return -8;
            if (token.m_nNumeric == 1) {
                FormatTokenNumber(token);
                token.m_nSecondAddress = 0;
            }
            if (token.m_strResult.empty()) TrimTrailingBlanks(output);
            output += token.m_strResult;
            break;
        }
        case kTokenExpression: {
            double value = 0.0;
            if (EvaluateBlockExpression(token.m_strText, value) == -8) return -8;
            if (pendingFormat.empty()) {
                platform::ShowMessageId(40708, platform::MB_OK | platform::MB_ICONEXCLAMATION);
                return -8;
            }
            ParseFormatSpec(token.m_format, pendingFormat);
            pendingFormat.clear();
            token.m_dValue = value;
            token.m_nAddress = 0;
            FormatTokenNumber(token);
            output += token.m_strResult;
            break;
        }
        case kTokenConditional: {
            std::string branch;
            if (ExpandConditional(token.m_strText, branch) == -8) return -8;
            output += branch;
            break;
        }
        case kTokenFormat:
            pendingFormat = token.m_strText;
            break;
        default:
            output += token.m_strText;
            if (!output.empty() && output.back() == '\n') RemoveBareBlockNumbers(output);
            break;
        }
    }
    if (m_state.inConditional == 0) {
        for (char& c : output) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        RemoveBareBlockNumbers(output);
    }
    const char blank = m_post.Char(gpt::kBlankChar);
    if (blank != 0) ReplaceBlanks(output, blank);
    return 1;
}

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
        std::string name;
        std::size_t from = 0;
        if (inner[0] == '!') {
            token.m_nForce = 1;
            from = 1;
        }
        const char marker = from < inner.size() ? inner[from] : '\0';
        if (marker == '#' || marker == '$') {
            token.m_nAddress = marker == '#' ? 1 : 0;
            name = inner.substr(from + 1);
        } else if (from == 0 && marker == '@') {
            token.m_nKind = kTokenFormat;
            token.m_strText = inner.substr(1);
        } else if (from == 0) {
            token.m_nKind = kTokenLiteral;
            token.m_strText = inner;
        } else {
            // "!" before anything but a marker: the name follows the "!".
            name = inner.substr(1);
        }
        if (token.m_nKind == kTokenVariable) {
            if (name == "EXTERNAL") name = "external";
            token.m_strText = name;
            token.m_nVarIndex = 0;
            bool found = false;
            for (const CSysVar& v : m_sysVars) {
                if (v.m_nIndex == 0) continue;
                if (EqualNoCase(SysVarName(v.m_nIndex), name)) {
                    token.m_nVarIndex = v.m_nIndex;
                    token.m_nNumeric = v.m_nKind == 1 ? 1 : 0;
                    if (v.m_nKind == 1) token.m_dValue = v.m_dValue;
                    else token.m_strResult = v.m_strText;
                    found = true;
                    break;
                }
            }
            if (!found && EqualNoCase(name, "FIRST_TOOL_NUM")) {
                token.m_nVarIndex = kFirstToolNumIndex;
                token.m_nNumeric = 1;
                token.m_dValue = m_state.firstToolNumber;
                found = true;
            }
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
    token.m_strText = tpl.substr(0, next);
    tpl.erase(0, next == std::string::npos ? tpl.size() : next);
    return 1;
}

int CPostProcessor::EvaluateOperand(CBlockToken& token) {
    const int result = EvaluateVariable(token);
    return result == -8 ? -8 : 1;
}

int CPostProcessor::EvaluateBlockExpression(std::string text, double& value) {
    using namespace detail_BlockTemplate;
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '#' && c != '$' && c != '!') clean += c;
    std::size_t at = 0;
    CBlockToken token;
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
            for (const CSysVar& v : m_sysVars) {
                if (v.m_nIndex != 0 && SysVarName(v.m_nIndex) == name) {
                    token.m_nVarIndex = v.m_nIndex;
                    token.m_nNumeric = v.m_nKind == 1 ? 1 : 0;
                    if (v.m_nKind == 1) token.m_dValue = v.m_dValue;
                    else token.m_strResult = v.m_strText;
                    break;
                }
            }
        } else {
            std::size_t end = at;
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

int CPostProcessor::ConditionOperand(std::string& text, double& value) {
    CBlockToken token;
    if (NextTemplateToken(text, token) != 1) return -8;
    if (token.m_nKind == kTokenVariable) {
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
        value = platform::StrtodC(begin, &end);
        text.insert(0, token.m_strText.substr(static_cast<std::size_t>(end - begin)));
        return 1;
    }
    return -8;
}

int CPostProcessor::ExpandConditional(const std::string& conditional, std::string& output) {
    using namespace detail_BlockTemplate;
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
    if (!Compare(op, a, b, holds)) return -8;
    m_state.inConditional = 1;
    std::string branch = holds ? firstBranch : secondBranch;
    const int result = ProcessBlockTemplate(branch, output);
    m_state.inConditional = 0;
    return result;
}

void CPostProcessor::ParseFormatSpec(wordformat_record& format, const std::string& text) {
    using namespace detail_BlockTemplate;
    static const char* const kTypes[] = {"I_F", "I_F_L_Z", "D_F", "S_L_Z", "S_T_Z", "P_L_T_Z", "P_D_T_Z"};
    static const char* const kSigns[] = {"O_S_A", "O_S_N", "O_N_S"};
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string type, sign;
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
        format.digits[i] = static_cast<std::int16_t>(d);
    }
}

void CPostProcessor::FormatTokenNumber(CBlockToken& token) const {
    using namespace detail_BlockTemplate;
    wordformat_record& f = token.m_format;
    std::string prefix;
    if (token.m_nAddress == 1) prefix = token.m_nSecondAddress == 1 ? token.m_strSecondAddress : f.address[0];
    if (f.numberType == 0 || f.numberType == 1) f.digits[1] = f.digits[3] = 0;
    const int set = m_state.unitsSelector == 1 ? 1 : 0;
    // Digit counts beyond what a word can hold are cut to keep the text sane.
    const int n = std::max(0, std::min<int>(f.digits[2 * set], 40));
    const int p = std::max(0, std::min<int>(f.digits[2 * set + 1], 20));
    if (f.signMode == 2) token.m_dValue = std::fabs(token.m_dValue);
    const double v = token.m_dValue;
    std::string text;
    if (f.signMode < 0 || f.signMode > 2) {
        text.clear();
    } else if (f.numberType == 0 || f.numberType == 1) {
        const double truncated = std::trunc(v);
        const long long i = std::fabs(truncated) < 9e18 ? static_cast<long long>(truncated) : 0;
        if (f.numberType == 0) {
            text = platform::FormatC(f.signMode == 0 ? "%-+*lld" : "%-*lld", n, i);
            TrimTrailingBlanks(text);
        } else {
            text = platform::FormatC(f.signMode == 0 ? "%+0*lld" : "%0*lld", n, i);
        }
    } else {
        text = platform::FormatC(f.signMode == 0 ? "%#-+*.*lf" : "%#-*.*lf", n, p, v);
        TrimTrailingBlanks(text);
        if (f.numberType == 2 || f.numberType == 4) RemoveTrailingZeros(text);
        if (f.numberType == 4 || f.numberType == 5) PadIntegerDigits(text, n);
        const char decimal = m_post.Char(gpt::kDecimalChar) != 0 ? m_post.Char(gpt::kDecimalChar) : '.';
        const auto point = text.find('.');
        if (m_post.I16(gpt::kImpliedDecimal) == 1) {
            if (point != std::string::npos) {
                std::string fraction = text.substr(point + 1);
                if (static_cast<int>(fraction.size()) < p) fraction.append(static_cast<std::size_t>(p) - fraction.size(), '0');
                text = text.substr(0, point) + fraction;
            }
        } else if (m_post.I16(gpt::kDropPoint) == 0) {
            if (point == std::string::npos) text += decimal;
            else text[point] = decimal;
        } else if (point != std::string::npos) {
            if (text.find_first_not_of('0', point + 1) == std::string::npos) text.erase(point);
            else text[point] = decimal;
        }
    }
    token.m_strResult = prefix + text;
}

void CPostProcessor::ExpandControlCodes(std::string& output, const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '^') {
            output += text[i++];
            continue;
        }
        auto end = text.find('^', i + 1);
        const std::string code = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        if (code == "13") output += '\r';
        else if (code == "10") output += '\n';
        else output += code;
        i = end == std::string::npos ? text.size() : end + 1;
    }
}

void CPostProcessor::RemoveCharacters(const std::string& characters, std::string& text) {
    std::string kept;
    for (char c : text)
        if (characters.find(c) == std::string::npos) kept += c;
    text = kept;
}

int CPostProcessor::TemplateHasVariable(const std::string& name, std::string tpl) {
    // A scratch post-processor reads tokens without touching this one's state.
    while (!tpl.empty()) {
        CBlockToken token;
        const char first = tpl[0];
        std::size_t close;
        if (first == '<' || first == '[' || first == '{') {
            const char closing = first == '<' ? '>' : (first == '[' ? ']' : '}');
            close = tpl.find(closing);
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
