#include "interpreter/CNCWordCutter.h"

#include "interpreter/NCText.h"

CNCWordCutter::CNCWordCutter(char commentStart, char commentEnd)
    : m_commentStart(commentStart), m_commentEnd(commentEnd)
{
}

std::vector<CNCWordCutter::Token> CNCWordCutter::Cut(const std::string& line) const
{
    std::vector<Token> tokens;
    std::string address;
    std::string value;
    bool hasValue = false;
    auto finishWord = [&](bool last) {
        Token t;
        t.kind = Token::Word;
        t.address = address;
        t.value = nctext::TrimRight(value);
        t.last = last;
        tokens.push_back(std::move(t));
        address.clear();
        value.clear();
        hasValue = false;
    };

    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (m_commentStart != '\0' && c == m_commentStart) {
            const std::size_t end = line.find(m_commentEnd, i + 1);
            Token t;
            if (end == std::string::npos) {
                t.kind = Token::UnclosedComment;
                t.text = line.substr(i + 1);
                tokens.push_back(std::move(t));
                i = line.size();
                break;
            }
            t.kind = Token::Comment;
            t.text = line.substr(i + 1, end - i - 1);
            tokens.push_back(std::move(t));
            i = end + 1;
            continue;
        }
        if (nctext::IsLetter(c)) {
            if (hasValue)
                finishWord(false);
            address.push_back(c);
        } else {
            value.push_back(c);
            hasValue = true;
        }
        ++i;
    }
    if (!address.empty() || !value.empty())
        finishWord(true);
    return tokens;
}
