/*
 * Checks that EndSelection calls the completion registered for the running command once, skips it
 * while the last argument is true, and leaves the command and its step as they were.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "commands/CompletionTable.h"

namespace {

int g_calls = 0;
int g_commandSeen = 0;

void CountingCompletion(CCommandHost& host, platform::DeviceContext*)
{
    ++g_calls;
    g_commandSeen = host.CurrentCommand();
}

}  // namespace

TEST(CompletionTable, EndSelectionCallsTheRunningCommandsCompletionOnceAndNeverEndsIt)
{
    // The ids 90001 and 90002 only have to differ: the first gets a completion, the second none.
    completions::Register(90001, CountingCompletion);
    FakeHost host;
    g_calls = 0;
    EXPECT_EQ(completions::EndSelection(host, nullptr, false), 0);  // nothing running

    host.command = 90002;  // running, without a completion
    EXPECT_EQ(completions::EndSelection(host, nullptr, false), 0);

    host.command = 90001;
    host.step = 1;
    EXPECT_EQ(completions::EndSelection(host, nullptr, true), 0);  // mid-step
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(completions::EndSelection(host, nullptr, false), 1);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_commandSeen, 90001);
    EXPECT_EQ(host.command, 90001);
    EXPECT_EQ(host.step, 1);
    EXPECT_EQ(host.doneCount, 0);
}
