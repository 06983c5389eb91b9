#pragma once
// The program's answers to the questions of a generation: each one asked of
// the user with the box it always had. Safe to call from the generation's
// worker thread (the message service brings the box to the user-interface
// thread).
#include "ncgen/engine/NCGenerationDecisions.h"

namespace ncgen {

class AskingGenerationDecisions : public NCGenerationDecisions {
public:
    bool WriteLongLine(int lineCount) override;
    bool ContinuePastBlockLimit() override;
    bool ContinuePastCharacterLimit() override;
    bool LeaveOutRecordWithoutFormat(unsigned questionId) override;
    bool WriteToolOutsideTurret(int toolNumber, bool above) override;
};

// The one asking instance the program's post-processors share.
NCGenerationDecisions& AskingDecisions();

}  // namespace ncgen
