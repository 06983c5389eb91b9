// The edit commands in the main view: started from the command table, fed by
// clicks, keys and typed points, their selections ended by "End selection".
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "commands/CCoordinateEdit.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandHost.h"

namespace editviewcommandstest {

// Runs whole edit commands against a real document and view, then reads the outcome from the
// drawing. OnCommand starts a command by its id, points reach it through DispatchPickedPoint or
// through real Qt mouse events, and command 20304 closes the selection so that later points count
// as the next step. The view works on the fixture's document, so SetUp attaches it and registers
// the step handlers before a command can run.
class EditViewCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.Job().Drawing().ResetLayers();
        view.SetDocument(&document);
        view.m_nWorkingMode = 0;
        // The result of Find is dereferenced unchecked, so an id listed here must exist in the
        // command table.
        for (int id : {20071, 20073, 20075})
            CTAVOView::RegisterStepHandler(id, commands::Find(id)->step.handler);
    }
    CTavLine* Line(double x1, double y1, double x2, double y2)
    {
        return document.Job().Drawing().AddLineOnLayer({x1, y1, 0}, {x2, y2, 0}, 0, 0, 0);
    }
    // Deleted entities stay in the list with a flag set, so the size of the list would count them
    // too.
    int Live()
    {
        int n = 0;
        for (auto& e : document.Job().Drawing().Entities())
            n += !e->IsDeleted();
        return n;
    }
    // sendEvent delivers at once, so the click has been handled on return. The release reports no
    // button held, as Qt gives the state after the event.
    void Click(int x, int y)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(x, y), view.mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&view, &event);
        }
    }
    void Key(QChar c, int key = 0)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&view, &event);
    }

    // Members are destroyed in reverse order, so the view goes before the document it points to;
    // keep the view declared last.
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
};

// The upright line at x = 4 is the cutting edge and crosses the target at (4, 0). The pick at (8,
// 0) therefore lies on the right-hand piece. The command stays current after the trim, ready for
// another pick.
TEST_F(EditViewCommands, TrimByTypedPointsAndEndSelection)
{
    CTavLine* target = Line(0, 0, 10, 0);
    Line(4, -3, 4, 3);
    ASSERT_EQ(view.OnCommand(20073), 1);
    view.DispatchPickedPoint({4.0, 2.0, 0.0}, nullptr, 1);
    EXPECT_EQ(document.Job().Drawing().GetPickCount(), 1);
    ASSERT_EQ(view.OnCommand(20304), 1);
    view.DispatchPickedPoint({8.0, 0.0, 0.0}, nullptr, 1);
    EXPECT_EQ(target->IsDeleted(), 1);
    EXPECT_EQ(view.m_nCurrentCommand, 20073);
    view.OnCommand(20304);  // the second end of selection ends the command
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(document.Job().Drawing().GetPickCount(), 0);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(EditViewCommands, MoveByClicksAndTypedDestination)
{
    CTavLine* line = Line(0, 0, 10, 0);
    line->SetRefCount(1);
    // Taken before the move, because the moved line is a different object under the same id and
    // the old pointer no longer leads to it.
    const int id = line->GetId();
    ASSERT_EQ(view.OnCommand(20075), 1);
    view.DispatchPickedPoint({5.0, 0.0, 0.0}, nullptr, 2);
    ASSERT_EQ(view.OnCommand(20304), 1);
    view.DispatchPickedPoint({0.0, 0.0, 0.0}, nullptr, 1);
    // Base (0, 0) to destination (3, 4) shifts by (3, 4), so the start point lands on (3, 4).
    view.DispatchPickedPoint({3.0, 4.0, 0.0}, nullptr, 1);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    CTavEntity* moved = document.Job().Drawing().FindById(id);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, line);
    EXPECT_EQ(moved->GetRefCount(), 1) << "Erase still protects the moved object";
    rxyzcoord_record s{};
    moved->GetStartPoint(s);
    EXPECT_DOUBLE_EQ(s.x, 3.0);
    EXPECT_DOUBLE_EQ(s.y, 4.0);
}

TEST_F(EditViewCommands, EraseThroughAWindowByKeyClicksAndEnter)
{
    view.resize(400, 300);
    view.show();
    // The context arrives through the event loop; the limit of 50 passes keeps a missing one from
    // hanging the test.
    for (int i = 0; i < 50 && !view.HasContext(); ++i)
        QApplication::processEvents();
    view.OnInitialUpdate();
    view.m_nFocusState = 1;
    // A first window over the empty drawing tells where the corners lie.
    ASSERT_EQ(view.OnCommand(20071), 1);
    Key('w');
    Click(20, 20);
    Click(380, 280);
    const rxyzcoord_record a = view.CommandHost().m_firstPoint;
    const rxyzcoord_record b = view.CommandHost().m_secondPoint;
    // Equal corners would make dx zero and collapse the lines placed below.
    ASSERT_NE(a.x, b.x);
    // The corners are sorted because screen y runs downwards, so the first click need not hold the
    // smaller world value.
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const double dx = (x1 - x0) / 10, dy = (y1 - y0) / 10;
    // Both lines are placed in tenths of the window to lie wholly inside it: with a width of 100
    // from 0, this one spans 10 to 20 and the next 30 to 40.
    CTavLine* free = Line(x0 + dx, y0 + dy, x0 + 2 * dx, y0 + 2 * dy);
    CTavLine* used = Line(x0 + 3 * dx, y0 + dy, x0 + 4 * dx, y0 + 2 * dy);
    used->SetRefCount(1);
    Key('W');
    Click(20, 20);
    Click(380, 280);
    ASSERT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40604)});
    Key(QChar(13), Qt::Key_Return);  // Enter in the empty edit ends the selection
    EXPECT_EQ(free->IsDeleted(), 1);
    EXPECT_EQ(used->IsDeleted(), 0);
    // One undo step covers the erase; adding the lines directly to the drawing recorded none.
    EXPECT_EQ(document.Job().Drawing().GetUndoCount(), 1);
    EXPECT_EQ(Live(), 1);
    EXPECT_EQ(view.m_nCurrentCommand, 20071);
}

}  // namespace editviewcommandstest
