/*
 * Checks what the recording message service answers, stores and puts back. DoMessageBox and
 * Messages() both reach whichever service is installed, and the recorder takes a queued answer
 * first and otherwise the box's default button.
 */
#include "platform/base/MessageService.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace messageservice_test {

using namespace platform;

TEST(MessageService, RecordingServiceAnswersWithTheDefaultButton)
{
    struct Case {
        unsigned type;
        int answer;
    };
    // Without an MB_DEFBUTTON flag the first button is the default. MB_DEFBUTTON2 picks the
    // second, so OK/Cancel gives IDCANCEL; icon and help flags change nothing.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL | MB_HELP, IDRETRY},
    };
    ScopedRecordingMessages messages;
    for (const Case& c : cases)
        EXPECT_EQ(DoMessageBox("q", c.type), c.answer) << c.type;
}

TEST(MessageService, RecordsAndAnswersFromTheQueueThenRestores)
{
    MessageService* before = &Messages();
    {
        ScopedRecordingMessages messages;
        // IDNO is not the default of MB_YESNO, so getting it proves the queue was used. The second
        // box finds the queue empty and falls back to IDOK.
        messages->QueueAnswer(IDNO);
        EXPECT_EQ(DoMessageBox("Save?", MB_YESNO, 7), IDNO);
        EXPECT_EQ(Messages().Show("Done", "Error", MB_OK | MB_ICONINFORMATION, 0), IDOK);
        ASSERT_EQ(messages->shown().size(), 2u);
        EXPECT_EQ(messages->shown()[0].helpId, 7u);
        EXPECT_EQ(messages->shown()[0].answer, IDNO);
        EXPECT_EQ(messages->last()->caption, "Error");
        EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Save?", "Done"}));
    }
    EXPECT_EQ(&Messages(), before);
}

TEST(MessageService, BoxesFromSeveralThreadsAreAllRecorded)
{
    ScopedRecordingMessages messages;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < 2000; ++i)
                DoMessageBox("from a worker", MB_OK);
        });
    for (std::thread& worker : workers)
        worker.join();
    // 4 threads times 2000 boxes; a lost record would make it fewer. The list is read after the
    // joins, when no worker can still add to it.
    EXPECT_EQ(messages->shown().size(), 8000u);
}

}  // namespace messageservice_test
