// The drawing commands run in the main view: started from the command table,
// fed by typed coordinates through the entry edit and by clicks through the
// step dispatcher, ended with the drawing's clean-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commands/CCoordinateEdit.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandHost.h"

namespace viewcommandstest {

class ViewCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.m_EntityList.ResetLayers();  // the layers of a new document
        view.SetDocument(&document);
        view.m_nWorkingMode = 0;
        // Other suites of the program may have put their own step handlers in.
        for (int id : {20041, 20158, 20159, 20160})
            CTAVOView::RegisterStepHandler(id, commands::Find(id)->step.handler);
    }
    void Type(const std::string& text)
    {
        CCoordinateEdit edit(view.CommandHost().EntryBar());
        CCoordinateEdit::Target target;
        target.dispatch = [this](const rxyzcoord_record& p) { view.DispatchPickedPoint(p, nullptr, 1); };
        target.command = view.m_nCurrentCommand;
        target.step = view.m_nStep;
        edit.SetText(text);
        edit.Enter(target);
    }
    int LiveLines()
    {
        int n = 0;
        for (auto& e : document.m_EntityList.Entities())
            n += !e->IsDeleted() && e->GetType() == 1;
        return n;
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
};

TEST_F(ViewCommands, LineByTypedPointAndSnappedClickEndsWithACleanUp)
{
    ASSERT_EQ(view.OnCommand(20041), 1);
    EXPECT_EQ(view.m_nCurrentCommand, 20041);
    EXPECT_EQ(view.CommandHost().EntryBar().PromptId(), 50015u);
    Type("10,20");
    EXPECT_EQ(view.m_nStep, 1);
    EXPECT_EQ(view.m_nRubberBand, 1);
    EXPECT_EQ(view.CommandHost().EntryBar().PromptId(), 50000u);
    document.m_EntityList.SetDragDisplayListId(0);
    view.DispatchPickedPoint({30.0, 10.0, 0.0}, nullptr, 1);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    ASSERT_EQ(LiveLines(), 1);
    rxyzcoord_record s{}, t{};
    document.m_EntityList.Entities().front()->GetStartPoint(s);
    document.m_EntityList.Entities().front()->GetEndPoint(t);
    EXPECT_DOUBLE_EQ(s.x, 20);
    EXPECT_DOUBLE_EQ(s.y, 10);
    EXPECT_DOUBLE_EQ(t.x, 30);

    // A click near the new line's end snaps onto it; the next starter and
    // Done run the drawing's clean-up and reset the entry bar.
    view.m_dPickDistance = 1.0;
    ASSERT_EQ(view.OnCommand(20160), 1);
    view.DispatchPickedPoint({29.8, 10.1, 0.0}, nullptr, 2);
    EXPECT_DOUBLE_EQ(view.m_ptAnchor.x, 30);
    EXPECT_DOUBLE_EQ(view.m_ptAnchor.y, 10);
    view.CommandHost().EntryBar().ShowValueEntry();
    document.m_EntityList.SetDragDisplayListId(0);
    view.OnDone();
    EXPECT_FALSE(view.CommandHost().EntryBar().ValueMode());
    EXPECT_EQ(LiveLines(), 1);
    EXPECT_TRUE(messages->shown().empty());
}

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
    document.m_EntityList.Entities().front()->GetEndPoint(t);
    EXPECT_NEAR(t.x, 10, 1e-6);
    EXPECT_NEAR(t.y, 0, 1e-6);
}

}  // namespace viewcommandstest
