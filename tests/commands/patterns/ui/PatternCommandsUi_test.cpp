// The point pattern commands as registered, run in a context without a
// view: the dialog's values, the preview band that follows the cursor, the
// click that places the pattern, and the last command after a cancel.
#include <gtest/gtest.h>

#include "commands/FakeCommandContext.h"
#include "geometry/objects/patterns/CPointPattern.h"
#include "commands/patterns/PatternCommands.h"
#include "commands/patterns/ui/CPPSidesDlg.h"
#include "commands/patterns/ui/PatternCommandsUi.h"
#include "geometry/entities/CTavPoint.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandWindows.h"
#include "platform/ui/Dialog.h"

namespace detail_patterncommandsui_test {

// Every test gets a fresh registry with the pattern commands and its own context. The dialog
// runner is set through a free function and not held by the fixture, so TearDown has to clear it,
// or the next test would inherit it.
class PatternCommandsUiTest : public ::testing::Test {
protected:
    void SetUp() override { patternui::RegisterPatternCommands(registry); }
    void TearDown() override { commandwindows::SetDialogRunner(nullptr); }

    // Returns the patterns that are in the drawing and not marked deleted. The pointers are
    // borrowed from the drawing.
    std::vector<CPointPattern*> Patterns()
    {
        std::vector<CPointPattern*> out;
        for (auto& e : context.host.drawing.Entities())
            if (auto* p = dynamic_cast<CPointPattern*>(e.get()); p && !p->IsDeleted())
                out.push_back(p);
        return out;
    }

    platform::ScopedRecordingMessages messages;
    CommandRegistry registry;
    FakeCommandContext context;
};

TEST_F(PatternCommandsUiTest, GridIsPreviewedAndPlacedAtTheClick)
{
    // Takes the place of the user: it fills the grid dialog and presses OK. InitDialog comes
    // first, as it supplies the included angle of 90 that is not entered here.
    commandwindows::SetDialogRunner([](QWidget& widget) {
        auto& dialog = dynamic_cast<platform::Dialog&>(widget);
        dialog.InitDialog();
        const auto& ids = CPPGridDlg::kIds;
        dialog.SetDlgItemText(ids.length, "20");
        dialog.SetDlgItemText(ids.breadth, "10");
        dialog.SetDlgItemText(ids.alongLength, "3");
        dialog.SetDlgItemText(ids.alongBreadth, "2");
        dialog.PressButton(platform::IDOK);
        return dialog.GetResult();
    });
    context.Run(registry, patterncommands::CMD_GRID);
    // Closing the dialog does not end the command. It stays current with the preview band until
    // the click.
    EXPECT_EQ(context.CurrentCommand(), patterncommands::CMD_GRID);
    EXPECT_EQ(context.RubberBand(), patternui::kPreviewBand);
    EXPECT_NE(registry.FindRubberBand(patternui::kPreviewBand), nullptr);

    context.Click(registry, {5.0, 5.0, 0.0}, 1);
    EXPECT_EQ(context.CurrentCommand(), -1);
    const auto patterns = Patterns();
    ASSERT_EQ(patterns.size(), 1u);
    ASSERT_EQ(patterns[0]->GetMemberList().GetCount(), 6);
    const auto& last = dynamic_cast<CTavPoint&>(*patterns[0]->GetMemberList().Entities().back());
    // The click becomes the start point. The second row runs backwards, so the last of the six
    // holes lies above the first, at (5, 5 + 10).
    EXPECT_NEAR(last.GetPoint().x, 5.0, 1e-6);
    EXPECT_NEAR(last.GetPoint().y, 15.0, 1e-6);
}

TEST_F(PatternCommandsUiTest, ACancelledDialogKeepsTheLastCommandButTheLinePatternStaysLast)
{
    commandwindows::SetDialogRunner([](QWidget&) { return platform::IDCANCEL; });
    // The last command is preset so that a change would show. Cancelling the circle leaves it
    // alone, but the equal line becomes the last command even when cancelled.
    context.last = patterncommands::CMD_GRID;
    context.Run(registry, patterncommands::CMD_CIRCLE);
    EXPECT_EQ(context.CurrentCommand(), -1);
    EXPECT_EQ(context.LastCommand(), patterncommands::CMD_GRID);
    context.Run(registry, patterncommands::CMD_LINE_EQUAL);
    EXPECT_EQ(context.LastCommand(), patterncommands::CMD_LINE_EQUAL);
    EXPECT_TRUE(Patterns().empty());
}

}  // namespace detail_patterncommandsui_test
