/*
 * Collects the tokens of Each in a vector, copying each view during its visit because a word split
 * by a comment lies in a buffer that the next word reuses.
 */
#include "interpreter/CNCWordCutter.h"

CNCWordCutter::CNCWordCutter(char commentStart, char commentEnd)
    : m_commentStart(commentStart), m_commentEnd(commentEnd)
{
}

std::vector<CNCWordCutter::Token> CNCWordCutter::Cut(std::string_view line) const
{
    std::vector<Token> tokens;
    Each(line, [&tokens](const TokenView& v) {
        Token t;
        t.kind = v.kind;
        t.address.assign(v.address);
        t.value.assign(v.value);
        t.text.assign(v.text);
        t.word.assign(v.word);
        t.last = v.last;
        tokens.push_back(std::move(t));
    });
    return tokens;
}
