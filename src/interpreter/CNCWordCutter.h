#pragma once
// Cuts one NC block into its words and comments. Letters form a word's
// address (several letters make one address, such as "RT"); every other
// character, blanks included, belongs to the value; a letter after a value
// starts the next word. A comment runs from the comment start character to
// the first comment end character after it and is taken out of the line
// without ending the word in progress.
#include "interpreter/NCText.h"

#include <string>
#include <string_view>
#include <vector>

class CNCWordCutter {
public:
    enum Kind { Word, Comment, UnclosedComment };

    // One token as the cutter hands it on; the views hold until the visitor returns.
    struct TokenView {
        Kind kind = Word;
        std::string_view address;   // Word: the letters
        std::string_view value;     // Word: the value text, trailing white space removed
        std::string_view text;      // Comment: the text between the characters
        bool last = false;          // Word: the word still in progress at the end of the line

        // Address and value joined; empty when the address is empty.
        std::string WordText() const
        {
            if (address.empty())
                return std::string();
            std::string word;
            word.reserve(address.size() + value.size());
            word.append(address);
            word.append(value);
            return word;
        }
    };

    // The same, owning its texts.
    struct Token {
        Kind kind = Word;
        std::string address;
        std::string value;
        std::string text;
        bool last = false;
    };

    CNCWordCutter(char commentStart, char commentEnd);

    // Calls visit(const TokenView&) for every token in the order in which
    // they end in the line. A comment start without its end gives one
    // UnclosedComment token with the rest of the line as text; nothing after
    // it is cut. Time and memory are linear in the length of the line.
    template <class Visit>
    void Each(std::string_view line, Visit&& visit) const;

    std::vector<Token> Cut(std::string_view line) const;

private:
    char m_commentStart;
    char m_commentEnd;
};

template <class Visit>
void CNCWordCutter::Each(std::string_view line, Visit&& visit) const
{
    // The word in progress: a view of the line while it is one piece, copied
    // out only when a comment splits it.
    std::string addressCopy;
    std::string valueCopy;
    std::size_t addressStart = 0, addressEnd = 0, valueStart = 0, valueEnd = 0;
    bool addressCopied = false, valueCopied = false;
    bool hasAddress = false, hasValue = false;

    auto addressView = [&]() {
        return addressCopied ? std::string_view(addressCopy) : line.substr(addressStart, addressEnd - addressStart);
    };
    auto valueView = [&]() {
        return valueCopied ? std::string_view(valueCopy) : line.substr(valueStart, valueEnd - valueStart);
    };
    auto finishWord = [&](bool last) {
        TokenView t;
        t.kind = Word;
        t.address = addressView();
        t.value = nctext::TrimRight(valueView());
        t.last = last;
        visit(static_cast<const TokenView&>(t));
        addressCopy.clear();
        valueCopy.clear();
        addressCopied = valueCopied = false;
        hasAddress = hasValue = false;
    };
    // A comment inside a word: the word's pieces so far become copies.
    auto splitWord = [&]() {
        if (hasAddress && !addressCopied) {
            addressCopy.assign(addressView());
            addressCopied = true;
        }
        if (hasValue && !valueCopied) {
            valueCopy.assign(valueView());
            valueCopied = true;
        }
    };
    auto appendAddress = [&](std::size_t i) {
        if (!hasAddress) {
            hasAddress = true;
            addressStart = i;
            addressEnd = i + 1;
        } else if (addressCopied) {
            addressCopy.push_back(line[i]);
        } else if (addressEnd == i) {
            ++addressEnd;
        } else {
            addressCopy.assign(addressView());
            addressCopy.push_back(line[i]);
            addressCopied = true;
        }
    };
    auto appendValue = [&](std::size_t i) {
        if (!hasValue) {
            hasValue = true;
            valueStart = i;
            valueEnd = i + 1;
        } else if (valueCopied) {
            valueCopy.push_back(line[i]);
        } else if (valueEnd == i) {
            ++valueEnd;
        } else {
            valueCopy.assign(valueView());
            valueCopy.push_back(line[i]);
            valueCopied = true;
        }
    };

    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (m_commentStart != '\0' && c == m_commentStart) {
            const std::size_t end = line.find(m_commentEnd, i + 1);
            TokenView t;
            if (end == std::string_view::npos) {
                t.kind = UnclosedComment;
                t.text = line.substr(i + 1);
                visit(static_cast<const TokenView&>(t));
                i = line.size();
                break;
            }
            t.kind = Comment;
            t.text = line.substr(i + 1, end - i - 1);
            splitWord();
            visit(static_cast<const TokenView&>(t));
            i = end + 1;
            continue;
        }
        if (nctext::IsLetter(c)) {
            if (hasValue)
                finishWord(false);
            appendAddress(i);
        } else {
            appendValue(i);
        }
        ++i;
    }
    if (hasAddress || hasValue)
        finishWord(true);
}
