#pragma once
// The answer of the user to a question an algorithm left to its caller: the
// message box the question describes, shown through the message service.
// Commands and dialogs pass it where a platform::Decision is taken.
#include "platform/base/Question.h"

namespace platform {

// true when the user pressed Yes (or OK).
bool AskUser(const Question& question);

}  // namespace platform
