#include "ncgen/ui/AskingGenerationDecisions.h"

#include "platform/base/MessageService.h"

namespace ncgen {

bool AskingGenerationDecisions::WriteLongLine(int lineCount) {
    return platform::DoMessageBox(LongLineQuestion(lineCount), platform::MB_YESNO | platform::MB_ICONQUESTION) ==
           platform::IDYES;
}

bool AskingGenerationDecisions::ContinuePastBlockLimit() {
    return platform::DoMessageBox(BlockLimitQuestion(), platform::MB_YESNO | platform::MB_ICONQUESTION) ==
           platform::IDYES;
}

bool AskingGenerationDecisions::ContinuePastCharacterLimit() {
    return platform::ShowMessageId(kQuestionCharacterLimit, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
           platform::IDYES;
}

bool AskingGenerationDecisions::LeaveOutRecordWithoutFormat(unsigned questionId) {
    return platform::ShowMessageId(questionId, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

// Only a plain No stops here: a box closed otherwise writes the number.
bool AskingGenerationDecisions::WriteToolOutsideTurret(int /*toolNumber*/, bool above) {
    return platform::ShowMessageId(above ? kQuestionToolAboveTurret : kQuestionToolBelowTurret,
                                   platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDNO;
}

NCGenerationDecisions& AskingDecisions() {
    static AskingGenerationDecisions decisions;
    return decisions;
}

}  // namespace ncgen
