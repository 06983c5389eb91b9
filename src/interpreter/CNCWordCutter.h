#pragma once
// Cuts one NC block into its words and comments. Letters form a word's
// address (several letters make one address, such as "RT"); every other
// character, blanks included, belongs to the value; a letter after a value
// starts the next word. A comment runs from the comment start character to
// the first comment end character after it and is taken out of the line
// without ending the word in progress.
#include <string>
#include <vector>

class CNCWordCutter {
public:
    struct Token {
        enum Kind { Word, Comment, UnclosedComment };
        Kind kind = Word;
        std::string address;   // Word: the letters
        std::string value;     // Word: the value text, trailing white space removed
        std::string text;      // Comment: the text between the characters
        bool last = false;     // Word: the word still in progress at the end of the line

        // Address and value joined; empty when the address is empty.
        std::string WordText() const { return address.empty() ? std::string() : address + value; }
    };

    CNCWordCutter(char commentStart, char commentEnd);

    // Tokens in the order in which they end in the line. A comment start
    // without its end gives one UnclosedComment token with the rest of the
    // line as text; nothing after it is cut.
    std::vector<Token> Cut(const std::string& line) const;

private:
    char m_commentStart;
    char m_commentEnd;
};
