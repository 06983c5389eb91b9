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
        // Word: address and value joined; empty when the address is empty.
        std::string_view word;
        bool last = false;          // Word: the word still in progress at the end of the line
    };

    // The same, owning its texts.
    struct Token {
        Kind kind = Word;
        std::string address;
        std::string value;
        std::string text;
        std::string word;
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
    std::string wordCopy;
    // Most blocks hold no comment: each word is a run of letters and the run
    // of other characters after it, and every piece is a view of the line.
    if (m_commentStart == '\0' || line.find(m_commentStart) == std::string_view::npos) {
        const char* text = line.data();
        const std::size_t size = line.size();
        // A word without a value of its own (only the last word of a line can
        // be one) is handed on with an empty value: the interpreter reports
        // it, where the value of the word before it would pass for its own.
        std::size_t i = 0;
        while (i < size) {
            const std::size_t addressStart = i;
            while (i < size && nctext::IsLetter(text[i]))
                ++i;
            const std::size_t valueStart = i;
            while (i < size && !nctext::IsLetter(text[i]))
                ++i;
            TokenView t;
            t.kind = Word;
            t.address = std::string_view(text + addressStart, valueStart - addressStart);
            t.value = nctext::TrimRight(std::string_view(text + valueStart, i - valueStart));
            t.word = t.address.empty() ? std::string_view()
                                       : std::string_view(text + addressStart, t.address.size() + t.value.size());
            t.last = i >= size;
            visit(static_cast<const TokenView&>(t));
        }
        return;
    }

    // The word in progress: a view of the line while it is one piece, copied
    // out only when a comment splits it.
    std::string addressCopy;
    std::string valueCopy;
    std::size_t addressStart = 0, addressEnd = 0, valueStart = 0, valueEnd = 0;
    bool addressCopied = false, valueCopied = false;
    bool hasAddress = false, hasValue = false;

    const char* text = line.data();
    const std::size_t size = line.size();
    auto addressView = [&]() {
        return addressCopied ? std::string_view(addressCopy)
                             : std::string_view(text + addressStart, addressEnd - addressStart);
    };
    auto valueView = [&]() {
        return valueCopied ? std::string_view(valueCopy) : std::string_view(text + valueStart, valueEnd - valueStart);
    };
    auto finishWord = [&](bool last) {
        TokenView t;
        t.kind = Word;
        t.address = addressView();
        // The value of the word before must never pass for this word's own.
        t.value = hasValue ? nctext::TrimRight(valueView()) : std::string_view();
        // Most words stand in the line in one piece: address and value join
        // there without a copy.
        if (t.address.empty()) {
            t.word = std::string_view();
        } else if (!addressCopied && !valueCopied && hasValue && valueStart == addressEnd) {
            t.word = std::string_view(text + addressStart, t.address.size() + t.value.size());
        } else if (t.value.empty()) {
            t.word = t.address;
        } else {
            wordCopy.assign(t.address);
            wordCopy.append(t.value);
            t.word = wordCopy;
        }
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
    // The characters [from, to) join the address or the value in progress.
    auto appendAddress = [&](std::size_t from, std::size_t to) {
        if (!hasAddress) {
            hasAddress = true;
            addressStart = from;
            addressEnd = to;
        } else if (addressCopied) {
            addressCopy.append(text + from, to - from);
        } else if (addressEnd == from) {
            addressEnd = to;
        } else {
            addressCopy.assign(addressView());
            addressCopy.append(text + from, to - from);
            addressCopied = true;
        }
    };
    auto appendValue = [&](std::size_t from, std::size_t to) {
        if (!hasValue) {
            hasValue = true;
            valueStart = from;
            valueEnd = to;
        } else if (valueCopied) {
            valueCopy.append(text + from, to - from);
        } else if (valueEnd == from) {
            valueEnd = to;
        } else {
            valueCopy.assign(valueView());
            valueCopy.append(text + from, to - from);
            valueCopied = true;
        }
    };

    // Letters and other characters are taken a run at a time; a run ends
    // where the kind changes or a comment starts.
    const int commentStart = m_commentStart == '\0' ? -1 : static_cast<unsigned char>(m_commentStart);
    std::size_t i = 0;
    while (i < size) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) == commentStart) {
            const std::size_t end = line.find(m_commentEnd, i + 1);
            TokenView t;
            if (end == std::string_view::npos) {
                t.kind = UnclosedComment;
                t.text = line.substr(i + 1);
                visit(static_cast<const TokenView&>(t));
                i = size;
                break;
            }
            t.kind = Comment;
            t.text = line.substr(i + 1, end - i - 1);
            splitWord();
            visit(static_cast<const TokenView&>(t));
            i = end + 1;
            continue;
        }
        std::size_t j = i + 1;
        if (nctext::IsLetter(c)) {
            if (hasValue)
                finishWord(false);
            while (j < size && nctext::IsLetter(text[j]) && static_cast<unsigned char>(text[j]) != commentStart)
                ++j;
            appendAddress(i, j);
        } else {
            while (j < size && !nctext::IsLetter(text[j]) && static_cast<unsigned char>(text[j]) != commentStart)
                ++j;
            appendValue(i, j);
        }
        i = j;
    }
    if (hasAddress || hasValue)
        finishWord(true);
}
