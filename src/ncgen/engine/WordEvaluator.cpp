// Turning a template variable into the word the block prints: the shared
// contract; the rules of the word families live beside it.
#include <string>
#include <string_view>

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/Numbers.h"

namespace ncgen {

// Turns one template token into the number or text its word prints. EvaluateVariable settles
// comment aliases, literals, script variables and the reference edge itself, then offers the token
// to the position, tool and cycle rules in turn. Those rules share TakeFormat to load a word
// format, and LeaveOut to make a word print nothing by turning it into an empty text.
void LeaveOut(CBlockToken& token) {
    token.m_nNumeric = 0;
    token.m_strResult.clear();
}

int CPostProcessor::TakeFormat(CBlockToken& token, int offset) {
    token.m_format.CopyFrom(PostFormat(offset));
    return 1;
}

// Returns 1 for a finished word, 0 for a token kind it does not handle and -8 once cancelled; a
// family rule may hand back its own result.
int CPostProcessor::EvaluateVariable(CBlockToken& token) {
    if (IsCancelled()) return -8;
    const std::string& name = token.m_strText;
    // Every alias starts with "COMMENT": other names skip the comparisons.
    if (token.m_nKind == kTokenVariable && !name.empty() && name[0] == 'C') {
        static const struct {
            std::string_view alias;
            int index;
            int id;
        } kAliases[] = {{"COMMENT_END_CHARS", 11, var::COMMENTS_END_CHARS},
                        {"COMMENT_START_CHARS", 12, var::COMMENTS_START_CHARS},
                        {"COMMENT", 10, var::COMMENTS}};
        for (const auto& a : kAliases)
            if (std::string_view(name) == a.alias) {
                // The alias gets the variable's index too, so later code sees the same token as
                // for the full name.
                token.m_nVarIndex = a.index;
                token.m_nNumeric = 0;
                token.m_strResult.clear();
                if (m_post.I16(gpt::kCommentsOff) != 1) GetSysVarText(a.id, token.m_strResult);
                if (a.id == var::COMMENTS) BracketParentheses(token.m_strResult);
                return 1;
            }
    }
    if (token.m_nKind == kTokenLiteral) {
        token.m_nNumeric = 1;
        token.m_dValue = platform::AtofC(name);
        return 1;
    }
    if (token.m_nKind != kTokenVariable) return 0;
    if (token.m_nVarIndex == kScriptVariableIndex) {
        // An unset value must stay exactly equal to kUnsetValue to be recognised, so it is not
        // scaled.
        if (token.m_dValue != kUnsetValue) token.m_dValue *= token.m_format.factor;
        return 1;
    }
    if (token.m_nVarIndex == 0) {
        ReferenceEdgeWord(token);
        return 1;
    }
    int result = 1;
    // The first family that claims the token ends the search.
    if (PositionWord(token, result) || ToolWord(token, result) || CycleWord(token, result)) return result;
    return 1;
}

void CPostProcessor::ReferenceEdgeWord(CBlockToken& token) {
    token.m_nNumeric = 0;
    if (token.m_strText == "RADIAL_GROOVE_MACHINING_TYPE") {
        token.m_strResult.clear();
        return;
    }
    int edge = 0;
    GetSysVarInteger(kSysVarBase, edge);
    token.m_dValue = edge;
    // Tool classes 23 to 25 get a comment: class 24 with edge 1 reads RIGHT, class 23 reads INNER.
    const int c = m_state.toolClass;
    if (c != 23 && c != 24 && c != 25) {
        token.m_strResult.clear();
        return;
    }
    std::string comment;
    if (edge == 0) comment = c == 23 ? "TOOL REFERENCE EDGE = OUTER" : "TOOL REFERENCE EDGE = LEFT";
    else if (edge == 1) comment = c == 23 ? "TOOL REFERENCE EDGE = INNER" : "TOOL REFERENCE EDGE = RIGHT";
    token.m_strResult =
        m_post.Text(gpt::kCommentStart, 10) + comment + m_post.Text(gpt::kCommentEnd, 10);
}

}  // namespace ncgen
