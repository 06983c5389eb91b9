// The subprogram dialogs: names, the choice for modify, delete and call, the
// motion list of a subprogram being defined and its preview pane.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QApplication>
#include <QListWidget>
#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>

#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSubProgramHoles.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/ui/CDefineSubProgramDlg.h"
#include "machining/motions/ui/CMotionPreviewPane.h"
#include "machining/motions/ui/CSubProgramDlg.h"
#include "machining/motions/ui/CSubprogramMotionsDlg.h"
#include "platform/base/MessageService.h"

namespace detail_SubprogramDialogs_test {

// Gives the text of the last recorded message, or an empty string when none was recorded, so a
// missing message fails the comparison instead of dereferencing null.
std::string Message(platform::ScopedRecordingMessages& messages) {
    return messages->last() != nullptr ? messages->last()->text : std::string();
}

// Builds a feed motion to the given end point with its description already made, as no dialog does
// it here. The caller owns the motion until it moves it into a subprogram.
std::unique_ptr<CSMFeedMotion> FeedTo(double x, double y) {
    auto f = std::make_unique<CSMFeedMotion>();
    f->SetEndPoint(x, y, 0, 0);
    f->BuildDescription(false);
    return f;
}

}  // namespace detail_SubprogramDialogs_test

using namespace detail_SubprogramDialogs_test;

// One dialog takes three presses of OK in turn. A refused press leaves it open, so the next name
// is tried in the same dialog, and the two refusals have different texts, so the last message
// shows which check spoke.
TEST(SubprogramDialogs, DefineRefusesEmptyAndKnownNames) {
    platform::ScopedRecordingMessages messages;
    COperationList list;
    list.AddSubProgram(std::make_unique<CSubProgramMotions>("Groove"));
    list.AddSubProgram(std::make_unique<CSubProgramHoles>("Holes"));
    CDefineSubProgramDlg dlg(list.GetSubPrograms());
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCount(6001), 2);
    // Row and column count from 0: this is the type column of the second subprogram added.
    EXPECT_EQ(dlg.GetItemText(6001, 1, 1), "Hole positions");
    EXPECT_FALSE(dlg.IsDlgItemVisible(6004));
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(Message(messages), "Enter a name for the subprogram.");
    // Differs from the existing "Groove" in case only, so the name comparison has to ignore case.
    dlg.SetDlgItemText(6002, "GROOVE");
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(Message(messages), "Specified name already exists. Enter a different name for the subprogram.");
    dlg.SetDlgItemText(6002, "Thread");
    dlg.PressButton(platform::IDOK);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.m_strName, "Thread");
}

// The list of existing subprograms, as shown: a grid of two columns that
// halve the list's width, each heading whole, one row per subprogram.
TEST(SubprogramDialogs, DefineListsTheSubprogramsInAGridUnderWholeHeadings) {
    COperationList list;
    list.AddSubProgram(std::make_unique<CSubProgramMotions>("Groove"));
    list.AddSubProgram(std::make_unique<CSubProgramHoles>("Holes"));
    CDefineSubProgramDlg dlg(list.GetSubPrograms());
    dlg.InitDialog();
    dlg.show();
    auto* view = dlg.Item<QTreeWidget>(6001);
    ASSERT_NE(view, nullptr);
    // The column widths settle while events are processed. The wait ends after 20 rounds at the
    // latest, so a wrong layout fails the expectations below instead of hanging the test.
    for (int i = 0; i < 20 && view->columnWidth(0) != view->viewport()->width() / 2; ++i)
        QApplication::processEvents();
    EXPECT_GE(view->width(), 280);
    EXPECT_GE(view->height(), 200);
    ASSERT_EQ(view->columnCount(), 2);
    EXPECT_EQ(view->headerItem()->text(0).toStdString(), "Subprogram name");
    EXPECT_EQ(view->headerItem()->text(1).toStdString(), "Subprogram type");
    // Integer division: a viewport 281 wide gives two columns of 140 and leaves one pixel over,
    // which is why the right edge is checked below with "at most" and not with equality.
    const int half = view->viewport()->width() / 2;
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(view->columnWidth(k), half) << k;
        EXPECT_FALSE(view->header()->isSectionHidden(k)) << k;
        // The size hint is the width the heading needs to be drawn whole; a narrower column would
        // cut it off.
        EXPECT_LE(view->header()->sectionSizeHint(k), view->columnWidth(k)) << "heading " << k << " is cut off";
    }
    EXPECT_LE(view->header()->sectionPosition(1) + view->columnWidth(1), view->viewport()->width())
        << "the second heading runs past the list";
    // The grid: a line at the right and at the bottom of each cell.
    const QImage image = view->viewport()->grab().toImage();
    // Compared exactly, so the lines must be drawn in this very colour. Cell coordinates are used
    // directly as image pixels, which holds at a device pixel ratio of 1.
    const QColor grid(192, 192, 192);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 2; ++k) {
            const QRect cell = view->visualRect(view->model()->index(row, k));
            // Stops the test before a pixel outside the image is read. The right and bottom of a
            // QRect are its last pixels inside: a cell starting at 0 and 140 wide has its right at
            // 139.
            ASSERT_TRUE(image.rect().contains(cell.bottomRight())) << row << " " << k;
            EXPECT_EQ(image.pixelColor(cell.right(), cell.center().y()), grid) << row << " " << k;
            EXPECT_EQ(image.pixelColor(cell.center().x(), cell.bottom()), grid) << row << " " << k;
            // The counter-check: a cell filled entirely with the grid colour would pass the two
            // line checks above.
            EXPECT_NE(image.pixelColor(cell.right() - 3, cell.top() + 1), grid) << "inside the cell";
        }
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    dlg.hide();
}

TEST(SubprogramDialogs, CallChecksCallsAndPrerequisites) {
    platform::ScopedRecordingMessages messages;
    COperationList list;
    auto sub = std::make_unique<CSubProgramMotions>("Groove");
    auto tool = std::make_unique<CSMToolOffSetNum>();
    tool->SetToolNumber(3);
    sub->AddMotion(std::move(tool));
    sub->AddMotion(FeedTo(1, 1));
    list.AddSubProgram(std::move(sub));
    list.AddSubProgram(std::make_unique<CSubProgramHoles>("Holes"));

    CSubProgramDlg call(list, 20198);
    call.InitDialog();
    EXPECT_EQ(call.GetCount(6011), 1);  // hole subprograms are never offered
    // No subprogram has been chosen yet, so this press meets the selection check before the number
    // of calls matters.
    call.PressButton(platform::IDOK);
    EXPECT_EQ(Message(messages), "Subprogram not selected.");
    // The cases stand on both sides of the limits: 0 and 101 are refused, while 100 passes the
    // check of the number and gets as far as the prerequisites.
    struct Case {
        const char* calls;
        const char* message;
    } cases[] = {{"0", "Enter a valid number of calls"},
                 {"101", "Enter a valid number of calls"},
                 {"2.5", "Enter a valid number of calls"},
                 {"", "Enter a valid number of calls"},
                 // the subprogram brings its tool, but no spindle speed is in effect
                 {"100", "Spindle speed not specified for single motion"}};
    for (const Case& c : cases) {
        // Several cases in a row expect the same text; without clearing, a message left by the
        // previous case would satisfy the next one.
        messages->clear();
        CSubProgramDlg dlg(list, 20198);
        // Set before InitDialog so that the dialog opens with a subprogram selected and OK gets
        // past the selection check.
        dlg.m_nSubProgramId = 1;
        dlg.InitDialog();
        dlg.SetDlgItemText(6014, c.calls);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(Message(messages), c.message) << c.calls;
        EXPECT_FALSE(dlg.IsEnded());
    }
}

TEST(SubprogramDialogs, DeleteRefusesUsedSubprogramsAndAsksFirst) {
    platform::ScopedRecordingMessages messages;
    COperationList list;
    list.AddSubProgram(std::make_unique<CSubProgramMotions>("A"));
    list.AddSubProgram(std::make_unique<CSubProgramMotions>("B"));
    // Raising the count by hand stands for a call in the machining, so no operation has to be
    // built. The cast is unchecked and relies on entry 0 being the subprogram "A" added above.
    static_cast<CSubProgram&>(*list.GetSubPrograms()[0]).IncrementUseCount();
    CSubProgramDlg dlg(list, 20228);
    dlg.InitDialog();
    dlg.Item<QListWidget>(6011)->setCurrentRow(0);  // as a click would
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(Message(messages), "This subprogram is used in machining. First delete all the calls to it");
    EXPECT_EQ(list.GetSubPrograms().size(), 2u);
    dlg.Item<QListWidget>(6011)->setCurrentRow(1);
    // The answer has to be queued before the press, because the question is asked and answered
    // within it. The refusal above needed none: a used subprogram is turned down with a message.
    messages->QueueAnswer(platform::IDYES);
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(list.GetSubPrograms().size(), 1u);
    dlg.PressButton(platform::IDOK);  // the same selection again deletes nothing more
    EXPECT_EQ(list.GetSubPrograms().size(), 1u);
    EXPECT_FALSE(dlg.IsEnded());
}

// The list holds a start line, one line per motion and an end line, so motion n stands at row n.
// The "**" mark is on the end line when there are no motions, and on row 2 when the insert
// position is 2.
TEST(SubprogramDialogs, MotionListMarksTheInsertionPoint) {
    CSubProgramMotions sub("Groove");
    CSubprogramMotionsDlg empty(sub, 20196);
    empty.m_strName = "Groove";
    empty.InitDialog();
    ASSERT_EQ(empty.GetCount(5631), 2);
    EXPECT_EQ(empty.GetItemText(5631, 0), "Subprogram start (Groove)");
    EXPECT_EQ(empty.GetItemText(5631, 1), "** Subprogram end");

    sub.AddMotion(FeedTo(1, 1));
    sub.AddMotion(FeedTo(2, 2));
    CSubprogramMotionsDlg dlg(sub, 20197);
    dlg.m_strName = "Groove";
    dlg.m_nInsertPosition = 2;
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetItemText(5631, 2).substr(0, 5), "**   ");
    EXPECT_EQ(dlg.GetItemText(5631, 3), "Subprogram end");
    // Refreshed twice with the same values: the list has to be rebuilt and not added to, with the
    // start line still at row 0.
    dlg.RefreshList("", 2, 1);
    dlg.RefreshList("", 2, 1);
    EXPECT_EQ(dlg.GetItemText(5631, 0), "Subprogram start (Groove)");
    // The text given takes row 3, where the end line stood, and the end line moves to row 4.
    dlg.RefreshList("     New", 3, 0);
    EXPECT_EQ(dlg.GetItemText(5631, 3), "     New");
    EXPECT_EQ(dlg.GetItemText(5631, 4), "Subprogram end");
    // Starts at -1 because 0 is the value expected below; only a callback that really ran can
    // bring it there.
    int insertAt = -1;
    dlg.onInsertPosition = [&](int item) { insertAt = item; };
    // Row 4 is the end line. Selecting it reports 0 and not its row number, so a receiver of
    // onInsertPosition must take 0 as the end of the subprogram.
    dlg.Item<QListWidget>(5631)->setCurrentRow(4);
    dlg.InsertAtSelection();
    EXPECT_EQ(insertAt, 0);
    bool done = false;
    dlg.onDone = [&] { done = true; };
    dlg.PressButton(platform::IDOK);
    EXPECT_TRUE(done);
}

TEST(SubprogramDialogs, ThePreviewPaneIsBlackAndBringsTheCursorBackOnce) {
    // The pane counts through this pointer, so the variable is declared first and outlives the
    // pane.
    int shown = 0;
    CMotionPreviewPane pane(nullptr, &shown, nullptr);
    pane.resize(100, 60);
    // Grabbing renders the pane without showing it; the pixel checked next is the middle of its
    // 100 by 60 area.
    const QImage image = pane.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::black));
    for (int i = 0; i < 3; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QApplication::sendEvent(&pane, &move);
    }
    // Three moves raise the counter once, from 0 to 1. Calling again on each move would unbalance
    // a cursor display that is counted up and down.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pane.ShowCursorCalls(), 1);
}
