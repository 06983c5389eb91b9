// Undercut as registered, in a context without a view: the 'Undercuts'
// dialog comes first; a cancel starts nothing, an OK starts the command in
// the running group with its prompt on the frame's line, and the dialogs
// draw in the context's highlight colour.
#include <gtest/gtest.h>

#include "commands/FakeCommandContext.h"
#include "commands/undercuts/UndercutCommand.h"
#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "commands/undercuts/ui/UndercutCommands.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandWindows.h"

namespace detail_undercutcommands_test {

class UndercutCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { undercutui::RegisterUndercutCommands(registry); }
    void TearDown() override { commandwindows::SetDialogRunner(nullptr); }

    platform::ScopedRecordingMessages messages;
    CommandRegistry registry;
    FakeCommandContext context;
};

TEST_F(UndercutCommandsTest, ACancelledChoiceEndsTheRunningCommandAndStartsNothing)
{
    commandwindows::SetDialogRunner([](QWidget&) { return platform::IDCANCEL; });
    context.StartCommand(20041, 1, 3, true, 0);
    context.Run(registry, undercutcommand::kUndercut);
    EXPECT_EQ(context.CurrentCommand(), -1);
    EXPECT_EQ(context.Prompt(), 0u);
}

TEST_F(UndercutCommandsTest, AChosenKindStartsTheCommandWithItsPrompt)
{
    commandwindows::SetDialogRunner([](QWidget&) { return platform::IDOK; });
    context.group = 3;
    context.Run(registry, undercutcommand::kUndercut);
    EXPECT_EQ(context.CurrentCommand(), undercutcommand::kUndercut);
    EXPECT_EQ(context.CommandGroup(), 3);
    EXPECT_EQ(context.Prompt(), undercutcommand::ChosenKind() == 1 ? 50024u : 40034u);
    ASSERT_NE(GetUndercutDialogs(), nullptr);
    EXPECT_EQ(GetUndercutDialogs()->m_highlightColour, context.HighlightColour());
    const CommandRegistration* row = registry.Find(undercutcommand::kUndercut);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->dispatched);
}

}  // namespace detail_undercutcommands_test
