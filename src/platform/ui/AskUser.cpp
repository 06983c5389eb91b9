/*
 * Shows a question in the program's message box and reduces the button pressed to yes or no.
 */
#include "platform/ui/AskUser.h"

#include <string>

#include "platform/base/MessageService.h"

namespace platform {

bool AskUser(const Question& question)
{
    const int answer = Messages().Show(question.text, std::string(), question.type, question.helpId);
    // A box closed by any other button counts as a refusal.
    return answer == IDYES || answer == IDOK;
}

}  // namespace platform
