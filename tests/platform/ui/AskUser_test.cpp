// The user's answer to a question an algorithm left to its caller: the box
// the question describes, and Yes or OK as true.
#include "platform/ui/AskUser.h"

#include <gtest/gtest.h>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_askuser_test {

using namespace platform;

// Each row pairs the button pressed with the bool expected, once for a Yes/No box and once for an
// OK/Cancel box, so both confirming buttons and both refusing ones are tried.
TEST(AskUser, ShowsTheQuestionsBoxAndTakesYesOrOkAsTrue)
{
    struct Case {
        unsigned type;
        int pressed;
        bool expected;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION, IDYES, true},
        {MB_YESNO | MB_ICONQUESTION, IDNO, false},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK, true},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each row keeps the count of boxes at one and leaves no queued answer
        // over for the next row.
        ScopedRecordingMessages messages;
        // The answer has to be queued before AskUser runs, because the call returns only once the
        // box is answered.
        messages->QueueAnswer(c.pressed);
        EXPECT_EQ(AskUser(Question{50140, "Overwrite /tmp/a.dft?", c.type, 7}), c.expected);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last()->text, "Overwrite /tmp/a.dft?");
        EXPECT_EQ(messages->last()->type, c.type);
        EXPECT_EQ(messages->last()->helpId, 7u);
        EXPECT_EQ(messages->last()->caption, "");
    }
}

TEST(AskUser, AStringTableQuestionIsShownAsShowMessageIdShowsIt)
{
    ScopedRecordingMessages messages;
    // One answer for each of the two boxes below, the first for AskUser and the second for
    // ShowMessageId.
    messages->QueueAnswer(IDNO);
    messages->QueueAnswer(IDNO);
    EXPECT_FALSE(AskUser(QuestionOf(40747)));
    ShowMessageId(40747, MB_YESNO | MB_ICONQUESTION);
    ASSERT_EQ(messages->shown().size(), 2u);
    const auto& asked = messages->shown()[0];
    const auto& shown = messages->shown()[1];
    // Comparing with the table as well shows that the two boxes do not merely agree on the same
    // wrong text.
    EXPECT_EQ(asked.text, LoadString(40747));
    EXPECT_EQ(asked.text, shown.text);
    EXPECT_EQ(asked.type, shown.type);
    EXPECT_EQ(asked.helpId, shown.helpId);
    EXPECT_EQ(asked.caption, shown.caption);
}

}  // namespace detail_askuser_test
