#include "ncgen/ui/AskingGenerationDecisions.h"

#include "platform/base/MessageService.h"
#include "platform/base/Question.h"
#include "platform/ui/AskUser.h"

namespace ncgen {

namespace detail_AskingGenerationDecisions {

constexpr unsigned kYesNo = platform::MB_YESNO | platform::MB_ICONQUESTION;

// The limit questions that have no string of their own carry no help context.
bool AskWithoutHelp(unsigned stringId, const std::string& text) {
    return platform::AskUser(platform::Question{stringId, text, kYesNo, 0});
}

}  // namespace detail_AskingGenerationDecisions

using namespace detail_AskingGenerationDecisions;

bool AskingGenerationDecisions::WriteLongLine(int lineCount) {
    return AskWithoutHelp(kQuestionLongLine, LongLineQuestion(lineCount));
}

bool AskingGenerationDecisions::ContinuePastBlockLimit() { return AskWithoutHelp(0, BlockLimitQuestion()); }

bool AskingGenerationDecisions::ContinuePastCharacterLimit() {
    return platform::AskUser(platform::QuestionOf(kQuestionCharacterLimit, kYesNo));
}

bool AskingGenerationDecisions::LeaveOutRecordWithoutFormat(unsigned questionId) {
    return platform::AskUser(platform::QuestionOf(questionId, kYesNo));
}

// Only a plain No stops here: a box closed otherwise writes the number, which
// a yes-or-no answer cannot tell, so the button itself is read.
bool AskingGenerationDecisions::WriteToolOutsideTurret(int /*toolNumber*/, bool above) {
    return platform::ShowMessageId(above ? kQuestionToolAboveTurret : kQuestionToolBelowTurret, kYesNo) !=
           platform::IDNO;
}

NCGenerationDecisions& AskingDecisions() {
    static AskingGenerationDecisions decisions;
    return decisions;
}

}  // namespace ncgen
