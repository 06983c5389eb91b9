// Modify object run in the main view: started from the command table, the
// object picked by a click, 'Select property to modify' answered on the
// screen, and the end point moved by the following clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "commands/ui/CSelectPropertyDlg.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ProgramClasses.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandHost.h"

namespace modifyobjectviewtest {

// Follows one command through a modal dialog that opens in the middle of a pick. The pick does not
// return until the dialog is closed, so the answer has to be queued with AnswerProperty before the
// point is dispatched. After that, further points go on to the chosen modification, or the command
// ends if the dialog was cancelled.
class ModifyObjectView : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProgramClasses();
        document.Job().Drawing().ResetLayers();
        view.SetDocument(&document);
        view.m_nWorkingMode = 0;
        view.m_bSnap = 0;
        CTAVOView::RegisterStepHandler(20124, commands::Find(20124)->step.handler);
    }
    // Answers the next 'Select property to modify' with the button, or
    // cancels it (0).
    void AnswerProperty(int button)
    {
        // The zero timer fires only once an event loop runs, which is the dialog's own loop during
        // the pick. The button is captured by value because the lambda runs after this method has
        // returned.
        QTimer::singleShot(0, [button]() {
            auto* dlg = dynamic_cast<CSelectPropertyDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            if (button == 0) {
                dlg->PressButton(2);
                return;
            }
            // Choosing the property does not close the dialog; the second press confirms it.
            dlg->PressButton(button);
            dlg->PressButton(1);
        });
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
};

TEST_F(ModifyObjectView, LineEndPointByClicksWithTheDialogOnTheScreen)
{
    CTavLine* line = document.Job().Drawing().AddLineOnLayer({0, 0, 0}, {10, 0, 0}, 0, 0, 0);
    ASSERT_EQ(view.OnCommand(20124), 1);
    EXPECT_EQ(view.m_nCurrentCommand, 20124);
    EXPECT_EQ(view.m_nCommandGroup, 4);
    EXPECT_EQ(view.CommandHost().EntryBar().PromptId(), 50152u);
    // The pick at (5, 0) opens the dialog, (9, 0) takes hold near the right end and starts the
    // rubber band, and (4, 6) becomes the new end.
    AnswerProperty(CSelectPropertyDlg::IDC_EDIT_END_POINT);
    view.DispatchPickedPoint({5, 0, 0}, nullptr, 2);
    EXPECT_EQ(view.m_nModifyType, 1);
    EXPECT_EQ(view.CommandHost().EntryBar().PromptId(), 50150u);
    view.DispatchPickedPoint({9, 0, 0}, nullptr, 2);
    EXPECT_EQ(view.m_nRubberBand, 1);
    view.DispatchPickedPoint({4, 6, 0}, nullptr, 1);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(line->IsDeleted(), 1);
    // The original is flagged deleted and its replacement is appended, so the last entity is the
    // modified line, still starting at x = 0.
    const CTavEntity* made = document.Job().Drawing().Entities().back().get();
    rxyzcoord_record s{}, e{};
    made->GetStartPoint(s);
    made->GetEndPoint(e);
    EXPECT_DOUBLE_EQ(s.x, 0.0);
    EXPECT_DOUBLE_EQ(e.x, 4.0);
    EXPECT_DOUBLE_EQ(e.y, 6.0);
    EXPECT_TRUE(messages->shown().empty());
}

// Cancelling must leave no trace: the line survives and no undo step is recorded.
TEST_F(ModifyObjectView, CancelInTheDialogEndsTheCommand)
{
    CTavLine* line = document.Job().Drawing().AddLineOnLayer({0, 0, 0}, {10, 0, 0}, 0, 0, 0);
    ASSERT_EQ(view.OnCommand(20124), 1);
    AnswerProperty(0);
    view.DispatchPickedPoint({5, 0, 0}, nullptr, 2);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(line->IsDeleted(), 0);
    EXPECT_EQ(document.Job().Drawing().GetUndoCount(), 0);
}

}  // namespace modifyobjectviewtest
