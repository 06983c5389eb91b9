// The point pattern commands in the main view: dialog, preview at the
// cursor, the click, and the last command after a cancelled dialog.
#include <gtest/gtest.h>

#include "geometry/objects/patterns/CPointPattern.h"
#include "commands/patterns/ui/CPPSidesDlg.h"
#include "geometry/entities/CTavPoint.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "commands/patterns/ui/PatternCommandsUi.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewDrawingTools.h"

// Runs a pattern command from its number to the finished entity: the replaced dialog runner
// supplies the values, the view shows the preview band, and a dispatched point places the grid and
// ends the command. A second command is then cancelled to check which number the view remembers.
TEST(PatternCommandsInViewTest, GridIsPlacedAtTheClickAndACancelledDialogKeepsTheLastCommand)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVOView view;
    CTAVODoc document;
    view.SetDocument(&document);
    if (document.Job().Drawing().GetCurrentLayer() == nullptr)
        document.Job().Drawing().ResetLayers();
    drawtools::SetDialogRunner([](QWidget& widget) {
        auto& dialog = dynamic_cast<platform::Dialog&>(widget);
        // Initialised before the fields are filled, so that the setup cannot overwrite the entered
        // values.
        dialog.InitDialog();
        const auto& ids = CPPGridDlg::kIds;
        dialog.SetDlgItemText(ids.length, "20");
        dialog.SetDlgItemText(ids.breadth, "10");
        dialog.SetDlgItemText(ids.alongLength, "3");
        dialog.SetDlgItemText(ids.alongBreadth, "2");
        dialog.PressButton(platform::IDOK);
        return dialog.GetResult();
    });
    view.OnCommand(20032);
    EXPECT_EQ(view.m_nCurrentCommand, 20032);
    EXPECT_EQ(view.m_nRubberBand, patternui::kPreviewBand);
    view.DispatchPickedPoint({5.0, 5.0, 0.0}, nullptr, 1);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    CPointPattern* grid = nullptr;
    for (auto& e : document.Job().Drawing().Entities())
        if (auto* p = dynamic_cast<CPointPattern*>(e.get()))
            grid = p;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetMemberList().GetCount(), 6);
    // Two points across a breadth of 10 leave one gap of 10, so y is 5 + 10 = 15. X is back at the
    // clicked 5, so the list does not end at the far corner.
    const auto& last = dynamic_cast<CTavPoint&>(*grid->GetMemberList().Entities().back());
    EXPECT_NEAR(last.GetPoint().x, 5.0, 1e-6);
    EXPECT_NEAR(last.GetPoint().y, 15.0, 1e-6);

    drawtools::SetDialogRunner([](QWidget&) { return platform::IDCANCEL; });
    view.OnCommand(20033);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(view.m_nLastCommand, 20032);
    // The cancelling runner is still set, yet this number is remembered.
    view.OnCommand(20029);
    EXPECT_EQ(view.m_nLastCommand, 20029);
    drawtools::SetDialogRunner(nullptr);
    // The document is declared after the view and so destroyed first; the view has to let go of it
    // before that.
    view.SetDocument(nullptr);
}
