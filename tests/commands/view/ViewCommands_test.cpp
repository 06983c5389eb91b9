// The drawing commands run in the main view: started from the command table,
// fed by typed coordinates through the entry edit and by clicks through the
// step dispatcher, ended with the drawing's clean-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <string>

#include "commands/CCoordinateEdit.h"
#include "commands/CompletionTable.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandHost.h"

namespace viewcommandstest {

// Each test drives a real document and view through the entry points the shell uses: OnCommand
// starts a command, Type and DispatchPickedPoint feed its steps, and OnDone ends it. Results are
// read from the view's public state, the entry bar, the drawing's entities and the recorded
// messages.
class ViewCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.Job().Drawing().ResetLayers();  // the layers of a new document
        view.SetDocument(&document);
        view.m_nWorkingMode = 0;
        // Other suites of the program may have put their own step handlers in.
        for (int id : {20041, 20158, 20159, 20160})
            CTAVOView::RegisterStepHandler(id, commands::Find(id)->step.handler);
    }
    // Sends one typed entry through a fresh edit on the view's own entry bar, so the bar's prompt
    // and mode carry over from one call to the next. A point the edit accepts goes to the same
    // dispatcher as a click, with no device context. The first typed number lands in y and the
    // second in x: "10,20" becomes x 20, y 10.
    void Type(const std::string& text)
    {
        CCoordinateEdit edit(view.CommandHost().EntryBar());
        CCoordinateEdit::Target target;
        target.dispatch = [this](const rxyzcoord_record& p) { view.DispatchPickedPoint(p, nullptr, 1); };
        // Command and step are read anew at each call, because the entry before may have moved the
        // command on or ended it.
        target.command = view.m_nCurrentCommand;
        target.step = view.m_nStep;
        edit.SetText(text);
        edit.Enter(target);
    }
    int LiveLines()
    {
        int n = 0;
        // A deleted entity may still be in the list, so it has to be left out for a line taken
        // back to lower the count.
        for (auto& e : document.Job().Drawing().Entities())
            n += !e->IsDeleted() && e->GetType() == 1;
        return n;
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    // Declared after the document it points at, so that it is destroyed first.
    CTAVOView view;
};

// A typed point and a click must end up in one line, from (20, 10) to (30, 10), and the command
// must end by itself after the second point.
TEST_F(ViewCommands, LineByTypedPointAndSnappedClickEndsWithACleanUp)
{
    ASSERT_EQ(view.OnCommand(20041), 1);
    EXPECT_EQ(view.m_nCurrentCommand, 20041);
    EXPECT_EQ(view.CommandHost().EntryBar().PromptId(), 50015u);
    Type("10,20");
    EXPECT_EQ(view.m_nStep, 1);
    EXPECT_EQ(view.m_nRubberBand, 1);
    EXPECT_EQ(view.CommandHost().EntryBar().PromptId(), 50000u);
    document.Job().Drawing().SetDragDisplayListId(0);
    view.DispatchPickedPoint({30.0, 10.0, 0.0}, nullptr, 1);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    // An assertion that stops the test, since front() below needs a list that is not empty.
    ASSERT_EQ(LiveLines(), 1);
    rxyzcoord_record s{}, t{};
    document.Job().Drawing().Entities().front()->GetStartPoint(s);
    document.Job().Drawing().Entities().front()->GetEndPoint(t);
    EXPECT_DOUBLE_EQ(s.x, 20);
    EXPECT_DOUBLE_EQ(s.y, 10);
    EXPECT_DOUBLE_EQ(t.x, 30);

    // A click near the new line's end snaps onto it; the next starter and
    // Done run the drawing's clean-up and reset the entry bar.
    view.m_dPickDistance = 1.0;
    ASSERT_EQ(view.OnCommand(20160), 1);
    // The click is about 0.22 away from the end at (30, 10), inside the pick distance of 1, so the
    // anchor must take the exact end and not the clicked place.
    view.DispatchPickedPoint({29.8, 10.1, 0.0}, nullptr, 2);
    EXPECT_DOUBLE_EQ(view.m_ptAnchor.x, 30);
    EXPECT_DOUBLE_EQ(view.m_ptAnchor.y, 10);
    // Value mode is switched on by hand, so that finding it off after OnDone shows that the reset
    // ran.
    view.CommandHost().EntryBar().ShowValueEntry();
    document.Job().Drawing().SetDragDisplayListId(0);
    view.OnDone();
    EXPECT_FALSE(view.CommandHost().EntryBar().ValueMode());
    EXPECT_EQ(LiveLines(), 1);
    EXPECT_TRUE(messages->shown().empty());
}

// After the start point the command wants values. The three typed values and the click must leave
// exactly two messages, and the command must still finish with one line from the origin to (10,
// 0).
TEST_F(ViewCommands, PointAngleTakesTypedValuesAndRefusesAClick)
{
    ASSERT_EQ(view.OnCommand(20158), 1);
    Type("0,0");
    EXPECT_TRUE(view.CommandHost().EntryBar().ValueMode());
    Type("360");
    view.DispatchPickedPoint({5.0, 5.0, 0.0}, nullptr, 2);
    Type("0");
    Type("10");
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(LiveLines(), 1);
    ASSERT_EQ(messages->shown().size(), 2u);
    rxyzcoord_record t{};
    document.Job().Drawing().Entities().front()->GetEndPoint(t);
    // The end is worked out from typed values, so it is compared with a tolerance.
    EXPECT_NEAR(t.x, 10, 1e-6);
    EXPECT_NEAR(t.y, 0, 1e-6);
}

// The three entries are the points (0, 0), (10, 0) and (10, 10), which make two lines. Undo inside
// the command takes back the last line and keeps the command running, with both the anchor and the
// entry bar's reference at x 10.
TEST_F(ViewCommands, UndoDuringMultilineStepsTheCommandBack)
{
    ASSERT_EQ(view.OnCommand(20042), 1);
    Type("0,0");
    Type("0,10");
    Type("10,10");
    EXPECT_EQ(LiveLines(), 2);
    ASSERT_EQ(view.OnCommand(20081), 1);
    EXPECT_EQ(LiveLines(), 1);
    EXPECT_EQ(view.m_nCurrentCommand, 20042);
    EXPECT_DOUBLE_EQ(view.m_ptAnchor.x, 10);
    EXPECT_DOUBLE_EQ(view.CommandHost().EntryBar().ReferencePoint().x, 10);
    view.OnDone();
    ASSERT_EQ(view.OnCommand(20081), 1);  // the document's undo once no command runs
    EXPECT_EQ(LiveLines(), 0);
}

// The completion is registered as a plain function, which cannot hold state of its own, so it
// reports through these globals.
int g_completions = 0;
platform::DeviceContext* g_completionDC = nullptr;
void CountCompletion(CCommandHost&, platform::DeviceContext* dc)
{
    ++g_completions;
    g_completionDC = dc;
}
// Asks for the end of the selection while the dispatcher is still inside the step, the case in
// which the completion must not run.
void EndSelectionInsideAStep(CTAVOView& view, rxyzcoord_record, platform::DeviceContext*, int)
{
    view.OnCommand(20304);
}

TEST_F(ViewCommands, EndSelectionCallsTheCompletionOnceWithTheDrawingContextAndNeverMidStep)
{
    constexpr int kCollecting = 20071;
    // The completion table is shared by the whole program, so the entry found here is put back at
    // the end.
    const CompletionOperation previous = completions::Find(kCollecting);
    completions::Register(kCollecting, &CountCompletion);
    CTAVOView::RegisterStepHandler(kCollecting, &EndSelectionInsideAStep);
    g_completions = 0;
    EXPECT_EQ(view.OnCommand(20304), 1);  // nothing running
    EXPECT_EQ(g_completions, 0);

    view.StartCommand(kCollecting, 1, 4);
    view.DispatchPickedPoint({1.0, 1.0, 0.0}, nullptr, 1);
    EXPECT_EQ(g_completions, 0) << "asked inside the step";
    // The same request from outside a step runs the completion once and leaves the command and its
    // step as they were.
    view.OnCommand(20304);
    EXPECT_EQ(g_completions, 1);
    EXPECT_EQ(g_completionDC, view.GetDrawingDC());
    EXPECT_EQ(view.m_nCurrentCommand, kCollecting);
    EXPECT_EQ(view.m_nStep, 1);
    view.OnDone();
    view.OnCommand(20304);
    EXPECT_EQ(g_completions, 1);
    // These lines must be reached, or later tests would meet this test's handlers. That is why the
    // checks above are EXPECTs: a failed ASSERT would return before the entries are restored.
    CTAVOView::RegisterStepHandler(kCollecting, nullptr);
    completions::Register(kCollecting, previous);
}

// The same line as in the first test, but sent as key and mouse events to a visible view, so the
// event handlers are covered too.
TEST_F(ViewCommands, ClickAndTypeInTheShownView)
{
    view.resize(400, 300);
    view.show();
    // The context may appear only after some events have run. The limit of 50 rounds keeps the
    // test from hanging where none appears.
    for (int i = 0; i < 50 && !view.HasContext(); ++i)
        QApplication::processEvents();
    view.OnInitialUpdate();
    view.m_nFocusState = 1;
    view.m_bSnap = 0;
    ASSERT_EQ(view.OnCommand(20041), 1);
    // Each character travels as the event's text with key code 0. The product 2*5 must be worked
    // out on entry, giving y 10 and x 20.
    for (QChar c : QString("2*5,20")) {
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&view, &event);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(QChar(13)));
    QApplication::sendEvent(&view, &enter);
    ASSERT_EQ(view.m_nStep, 1);
    EXPECT_DOUBLE_EQ(view.m_ptAnchor.x, 20);
    EXPECT_DOUBLE_EQ(view.m_ptAnchor.y, 10);
    // The last but one argument lists the buttons still held, so it is the left button on the
    // press and none on the release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(300, 100), view.mapToGlobal(QPointF(300, 100)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    ASSERT_EQ(LiveLines(), 1);
    rxyzcoord_record s{};
    document.Job().Drawing().Entities().front()->GetStartPoint(s);
    // Only the start is compared by value, since the clicked end depends on how the view maps
    // pixel (300, 100) to the drawing.
    EXPECT_DOUBLE_EQ(s.x, 20);
    EXPECT_DOUBLE_EQ(s.y, 10);
    EXPECT_TRUE(messages->shown().empty());
}

}  // namespace viewcommandstest
