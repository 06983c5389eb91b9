/*
 * Supplies the default answer No to the questions of a generation and the texts in which they are
 * put. A derived class overrides the answers it wants to change. The texts come from the string
 * table, apart from the block limit's, which is written out here.
 */
#include "ncgen/engine/NCGenerationDecisions.h"

#include "platform/base/StringTable.h"

namespace ncgen {

bool NCGenerationDecisions::WriteLongLine(int) { return false; }
bool NCGenerationDecisions::ContinuePastBlockLimit() { return false; }
bool NCGenerationDecisions::ContinuePastCharacterLimit() { return false; }
bool NCGenerationDecisions::LeaveOutRecordWithoutFormat(unsigned) { return false; }
bool NCGenerationDecisions::WriteToolOutsideTurret(int, bool) { return false; }

NCGenerationDecisions& HeadlessDecisions() {
    // Built on the first call and shared by later callers.
    static NCGenerationDecisions decisions;
    return decisions;
}

std::string LongLineQuestion(int lineCount) {
    std::string text = platform::LoadString(kQuestionLongLine);
    const auto at = text.find("%s");
    // Puts the count in place of the first "%s"; a text without one is returned as loaded.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(lineCount));
    return text;
}

std::string BlockLimitQuestion() {
    return "Total number of blocks exceeds the maximum block number.\nContinue anyway?";
}

std::string CharacterLimitQuestion() { return platform::LoadString(kQuestionCharacterLimit); }

std::string RecordWithoutFormatQuestion(unsigned questionId) { return platform::LoadString(questionId); }

std::string ToolOutsideTurretQuestion(bool above) {
    return platform::LoadString(above ? kQuestionToolAboveTurret : kQuestionToolBelowTurret);
}

}  // namespace ncgen
