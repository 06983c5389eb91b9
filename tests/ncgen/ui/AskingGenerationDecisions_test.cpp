// The program's answers to a generation's questions: each question is the
// box the user always saw (text, buttons, help context) and the button
// pressed decides as before; only a plain No refuses a tool outside the
// turret.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ncgen/engine/NCGenerationDecisions.h"
#include "ncgen/ui/AskingGenerationDecisions.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

// Each row calls one decision through the NCGenerationDecisions interface, with the button queued
// beforehand, and compares both the box shown and the bool returned.
TEST(AskingGenerationDecisions, AsksWithTheProgramsBoxesAndHonoursTheButton) {
    using Ask = std::function<bool(ncgen::NCGenerationDecisions&)>;
    // A question built by a function has help context 0; one loaded from the string table uses its
    // string number as help context too, as 40806 does. In the last row IDCANCEL must give true,
    // so a decision that merely tested for IDYES would fail there.
    struct Case {
        const char* what;
        Ask ask;
        std::string text;
        unsigned helpId;
        int answer;
        bool result;
    } cases[] = {
        {"long line yes", [](auto& d) { return d.WriteLongLine(42); }, ncgen::LongLineQuestion(42), 0,
         platform::IDYES, true},
        {"long line no", [](auto& d) { return d.WriteLongLine(42); }, ncgen::LongLineQuestion(42), 0,
         platform::IDNO, false},
        {"block limit no", [](auto& d) { return d.ContinuePastBlockLimit(); }, ncgen::BlockLimitQuestion(), 0,
         platform::IDNO, false},
        {"file size yes", [](auto& d) { return d.ContinuePastCharacterLimit(); },
         platform::LoadString(ncgen::kQuestionCharacterLimit), ncgen::kQuestionCharacterLimit, platform::IDYES, true},
        {"comment without a format no", [](auto& d) { return d.LeaveOutRecordWithoutFormat(40806); },
         platform::LoadString(40806), 40806, platform::IDNO, false},
        {"tool above no", [](auto& d) { return d.WriteToolOutsideTurret(13, true); },
         platform::LoadString(ncgen::kQuestionToolAboveTurret), ncgen::kQuestionToolAboveTurret, platform::IDNO,
         false},
        {"tool below closed", [](auto& d) { return d.WriteToolOutsideTurret(0, false); },
         platform::LoadString(ncgen::kQuestionToolBelowTurret), ncgen::kQuestionToolBelowTurret,
         platform::IDCANCEL, true},
    };
    for (const Case& c : cases) {
        // A new recorder for each row starts the count of boxes at zero, so an unused answer or
        // extra box cannot reach the next row.
        platform::ScopedRecordingMessages messages;
        // The answer has to be waiting before the decision is called, because the box is shown and
        // answered inside that call.
        messages->QueueAnswer(c.answer);
        EXPECT_EQ(c.ask(ncgen::AskingDecisions()), c.result) << c.what;
        // Exactly one box must have appeared; the assertion also protects the dereferences of
        // last() below.
        ASSERT_EQ(messages->shown().size(), 1u) << c.what;
        EXPECT_EQ(messages->last()->text, c.text) << c.what;
        EXPECT_EQ(messages->last()->type, platform::MB_YESNO | platform::MB_ICONQUESTION) << c.what;
        EXPECT_EQ(messages->last()->helpId, c.helpId) << c.what;
    }
}
