#pragma once
// A yes/no question that an algorithm leaves to whoever runs it. Model code
// never asks the user: where its work needs a decision it hands the caller
// the question as the message box would show it, and goes on with the answer.
// A command or dialog answers by asking the user (platform::AskUser), a test
// or a run without windows answers itself. Each algorithm that takes a
// Decision says what it does when none is given.
#include <functional>
#include <string>
#include <utility>

#include "platform/base/MessageService.h"

namespace platform {

struct Question {
    unsigned stringId = 0;  // the string-table entry the text comes from
    std::string text;       // as shown, arguments filled in
    unsigned type = MB_YESNO | MB_ICONQUESTION;  // buttons and icon of the box
    unsigned helpId = 0;    // help context of the box
};

// true for Yes (or OK).
using Decision = std::function<bool(const Question&)>;

// The question of a string-table entry without arguments, with the entry as
// its help context (as ShowMessageId gives it).
Question QuestionOf(unsigned stringId, unsigned type = MB_YESNO | MB_ICONQUESTION);

// The answer of decide, or fallback when nobody was given to decide.
inline bool Decide(const Decision& decide, const Question& question, bool fallback)
{
    return decide ? decide(question) : fallback;
}

}  // namespace platform
