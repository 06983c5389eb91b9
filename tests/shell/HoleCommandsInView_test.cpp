// The hole commands in the main view: the view's context opens the kind's
// sheet on the operation and only OK writes the fields back; the view's End
// selection reaches the running hole command's end of selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>

#include "commands/CompletionTable.h"
#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/objects/patterns/RegisterPatterns.h"
#include "machining/holes/HoleCommands.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/ui/HoleCommandsUi.h"
#include "machining/holes/ui/HoleSheets.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "commands/ui/GeometryCommandIds.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/RegisteredCompletions.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandContext.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_HoleCommandsInView_test {

// Runs the hole commands through a real view and document, with messages recorded instead of
// shown. The sheet is modal and blocks its caller, so this helper must be called before the call
// that opens it. Its timer fires inside the sheet's own event loop, looks for an active CHoleSheet
// every 10 ms and then runs the given action once. The action has to close the sheet, or the
// blocked call does not return. The second test needs no sheet and drives the view's End selection
// command instead.
void OnModalSheet(std::function<void(CHoleSheet&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Gives null both when no modal window is open and when it is of another type; the timer
        // then tries again.
        auto* sheet = dynamic_cast<CHoleSheet*>(QApplication::activeModalWidget());
        if (sheet == nullptr)
            return;
        // Stopped before the action, so that events processed during the action cannot start it a
        // second time.
        timer->stop();
        // Deleted later because this code runs inside the timer's own signal.
        timer->deleteLater();
        act(*sheet);
    });
    timer->start();
}

}  // namespace detail_HoleCommandsInView_test

TEST(HoleCommandsInView, TheDrillingSheetEditsTheOperationOnlyOnOk)
{
    using detail_HoleCommandsInView_test::OnModalSheet;
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
    view.SetDocument(&document);
    CMachDrill op;
    op.SetName("D1");
    op.m_dCuttingSpeed = 80.0;
    op.m_dFeedRate = 0.1;
    CToolDrill tool;
    tool.dDiameter = 10.0;
    HoleSheetArgs args;
    args.commandId = holecmd::kDrilling;

    OnModalSheet([](CHoleSheet& sheet) {
        sheet.MainPage()->SetDlgItemText(CZezaHolePage::kNameId, "D2");
        sheet.PressButton(platform::IDCANCEL);
    });
    // Cancel returns 0, and the name typed into the sheet must not reach the operation.
    EXPECT_EQ(holeui::CommandsOf(view.Context())->EditHoleSheet(op, tool, args), 0);
    EXPECT_EQ(op.GetName(), "D1");

    OnModalSheet([](CHoleSheet& sheet) {
        sheet.MainPage()->SetDlgItemText(CZezaHolePage::kNameId, "D2");
        // The text "7" in this field comes back as a tool tip depth of 7.0 after OK.
        sheet.MainPage()->SetDlgItemText(6195, "7");
        sheet.PressButton(platform::IDOK);
    });
    EXPECT_EQ(holeui::CommandsOf(view.Context())->EditHoleSheet(op, tool, args), 1);
    EXPECT_EQ(op.GetName(), "D2");
    EXPECT_EQ(op.m_dToolTipDepth, 7.0);

    registeredcompletions::Install();
    for (int id : {holecmd::kDrilling, holecmd::kCenterDrilling, holecmd::kBoring})
        EXPECT_NE(completions::Find(id), nullptr);
}

TEST(HoleCommandsInView, EndSelectionReachesTheRunningHoleCommand)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    registeredcompletions::Install();
    CTAVODoc document;
    CTAVOView view;
    view.SetDocument(&document);
    CMachDrill op;
    // The operation tree redefines the holes: the drilling command runs.
    view.m_nCurrentCommand = holecmd::kDrilling;
    ASSERT_TRUE(holeui::ModifyOperation(view.Context(), op, 7, 1));
    ASSERT_EQ(view.m_nCurrentCommand, holecmd::kDrilling);
    // No message so far, so the single one counted below must come from End selection.
    ASSERT_TRUE(messages->shown().empty());
    // A pattern of three holes picked for it.
    RegisterPatternClasses();
    auto pattern = std::make_unique<CPointPatternLineEqual>();
    pattern->SetByCountAndPitch(3, 0.0, 10.0, {-50.0, 0.0, 0.0});
    pattern->GeneratePoints(0, 0xFFFFFF);
    // The drawing takes ownership of the pattern, so only its id is kept for the selection.
    const int patternId = document.Job().Drawing().Append(std::move(pattern))->GetId();
    // Puts the pattern straight into the command's selection list, in place of a pick in the view.
    holeui::CommandsOf(view.Context())
        ->Commands()
        .m_selectedEntities.push_back(std::make_unique<CSelectedEntity>(patternId, 0));

    // Its end of selection asks whether holes are left out; Yes picks them.
    messages->QueueAnswer(platform::IDYES);
    EXPECT_EQ(view.OnCommand(cmd::kEndSelection), 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, platform::LoadString(40247));
    EXPECT_EQ(view.GetInputMode(), 2);
    view.OnDone();
    // Detaches the view while the document still exists.
    view.SetDocument(nullptr);
}
