/*
 * Builds a Question with its text already looked up, empty for an unknown id.
 */
#include "platform/base/Question.h"

#include "platform/base/StringTable.h"

namespace platform {

Question QuestionOf(unsigned stringId, unsigned type)
{
    return Question{stringId, LoadString(stringId), type, stringId};
}

}  // namespace platform
