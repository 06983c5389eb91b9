// The surface finish dialog and the turning dialogs' surface finish buttons.
#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>
#include <vector>

#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/ui/CContourZezaDlg.h"
#include "machining/turning/ui/CPlainZezaDlg.h"
#include "machining/turning/ui/CSinglePassDlg.h"
#include "machining/turning/ui/CSurfaceFinishDlg.h"
#include "common/WidgetPlaces.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_surfaceFinishDialogTest {

// UpdateFeedFromRoughness is called directly after the roughness is typed. It looks the roughness
// up in the rows, works out the feed with the nose radius, and updates the member, the feed field
// and the preset button together.
TEST(SurfaceFinishDialog, RoughnessGivesTheFeedAndAnEmptyTableChangesNothing)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza tool;
    tool.dToolNoseRadius = 0.8;
    CSurfaceFinishDlg dlg(&tool, 0);
    // Each row pairs a roughness with a second value, here 40 for 8.8. The expected feed agrees
    // with the chord of the nose arc at a height of 0.040: 2 * sqrt(0.8^2 - 0.76^2) = 2 *
    // sqrt(0.0624) = 0.4996, rounded to four decimals.
    dlg.SetRows({{0.99, 6.3}, {4.4, 25.0}, {8.8, 40.0}});
    dlg.m_dFeed = 0.2;
    dlg.m_dRoughness = 0.0;
    dlg.InitDialog();
    dlg.SetDlgItemText(6585, "8.8");
    dlg.UpdateFeedFromRoughness();
    EXPECT_DOUBLE_EQ(dlg.m_dFeed, 0.4996);
    EXPECT_EQ(dlg.GetDlgItemText(6021), "0.4996");
    // Counted from 0, so this is the third row, the one with 8.8.
    EXPECT_EQ(dlg.m_nPreset, 2);
    EXPECT_EQ(dlg.IsDlgButtonChecked(6590), platform::BST_CHECKED);

    CSurfaceFinishDlg empty(&tool, 0);
    // Without rows there is nothing to look the roughness up in, so the feed must stay at 0.2 in
    // the member and in the field.
    empty.SetRows({});
    empty.m_dFeed = 0.2;
    empty.InitDialog();
    empty.SetDlgItemText(6585, "8.8");
    empty.UpdateFeedFromRoughness();
    EXPECT_DOUBLE_EQ(empty.m_dFeed, 0.2);
    EXPECT_EQ(empty.GetDlgItemText(6021), "0.2");
}

// Help stands in the row of OK and Cancel, as small as they are, and opens
// the dialog's topic.
TEST(SurfaceFinishDialog, HelpStandsBesideOkAndCancelAndOpensItsTopic)
{
    platform::ScopedRecordingMessages messages;
    platform::ScopedRecordingHelp help;
    CToolExtZeza tool;
    CSurfaceFinishDlg dlg(&tool, 0);
    dlg.SetRows({});
    dlg.InitDialog();
    // Positions and widths mean something only after the layout has run, so the dialog is shown
    // before they are compared.
    tavotest::ShowLaidOut(dlg);
    auto* button = dlg.Item<QPushButton>(6591);
    QWidget* cancel = dlg.GetDlgItem(platform::IDCANCEL);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(button->text().toStdString(), "&Help");
    // Either side of Cancel will do; the check is about sharing its row.
    EXPECT_TRUE(tavotest::StandsRightOf(*button, *cancel, dlg) || tavotest::StandsRightOf(*cancel, *button, dlg));
    EXPECT_LE(button->width(), 2 * cancel->width());
    button->click();
    // The recorder keeps the requested topics, and the comparison wants exactly one entry from the
    // one click.
    EXPECT_EQ(help->contexts(), (std::vector<unsigned>{platform::kDialogHelpBase + 3106}));
}

// The contour dialog has a button for each feed. Button 6594 works on the finish feed in 5959 and
// 6567 on the rough feed in 5942, and each must leave the other feed as it was.
TEST(SurfaceFinishDialog, ContourDialogButtonsWriteTheFeedBack)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza tool;
    tool.dToolNoseRadius = 0.8;
    CMachContourZeza op;
    op.m_dRoughFeedRate = 0.25;
    op.m_dFinishFeedRate = 0.1;
    op.m_nProcess = 5;
    CContourZezaDlg dlg(&op, &tool, 0, nullptr, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr,
                        1);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    double seenFeed = -1.0;
    // The runner is set for the program and not for one dialog, so it stays in place until it is
    // replaced. This one refers to the local seenFeed and must be gone before the test returns.
    SetSurfaceFinishDialogRunner([&](CSurfaceFinishDlg& sf) {
        seenFeed = sf.m_dFeed;
        sf.m_dFeed = 0.4996;
        sf.m_dRoughness = 8.8;
        return platform::IDOK;
    });
    ASSERT_TRUE(dlg.PressButton(6594));
    // The finish feed of 0.1 was handed in, not the rough 0.25.
    EXPECT_DOUBLE_EQ(seenFeed, 0.1);
    EXPECT_EQ(dlg.GetDlgItemText(5959), "0.4996");
    EXPECT_EQ(dlg.GetDlgItemText(5942), "0.25");

    // Changes the feed and then cancels; the 9.0 must not reach the rough feed field.
    SetSurfaceFinishDialogRunner([](CSurfaceFinishDlg& sf) {
        sf.m_dFeed = 9.0;
        return platform::IDCANCEL;
    });
    ASSERT_TRUE(dlg.PressButton(6567));
    EXPECT_EQ(dlg.GetDlgItemText(5942), "0.25");
    // An empty runner takes the test's own one out again, so that later tests do not get its
    // answers.
    SetSurfaceFinishDialogRunner({});
}

// The same runner serves both dialogs. Their surface finish buttons share the id 6585, but the
// feed lands in 6021 in the plain dialog and in 6241 in the finish dialog.
TEST(SurfaceFinishDialog, PlainAndFinishDialogsTakeTheFeedAndKeepTheRoughness)
{
    platform::ScopedRecordingMessages messages;
    CToolExtZeza tool;
    tool.dToolNoseRadius = 0.8;
    SetSurfaceFinishDialogRunner([](CSurfaceFinishDlg& sf) {
        sf.m_dFeed = 0.4996;
        sf.m_dRoughness = 8.8;
        return platform::IDOK;
    });
    CMachPlainZeza plain;
    plain.m_dRoughFeedRate = plain.m_dFinishFeedRate = 0.2;
    CPlainZezaDlg plainDlg(&tool, 0, nullptr, 20171);
    plainDlg.ReadOperation(plain);
    plainDlg.InitDialog();
    ASSERT_TRUE(plainDlg.PressButton(6585));
    EXPECT_EQ(plainDlg.GetDlgItemText(6021), "0.4996");
    plainDlg.WriteOperation(plain);
    // The roughness reaches the operation through WriteOperation, not at the button press.
    EXPECT_DOUBLE_EQ(plain.m_dFinishSurfaceFinish, 8.8);

    CMachSinglePass single;
    single.m_dFinishFeedRate = 0.1;
    CSinglePassDlg singleDlg(&single, &tool, 0, nullptr, CMachSinglePass::FINISH_TURN, nullptr,
                             nullptr, 1);
    singleDlg.ReadOperation(single);
    singleDlg.InitDialog();
    ASSERT_TRUE(singleDlg.PressButton(6585));
    EXPECT_EQ(singleDlg.GetDlgItemText(6241), "0.4996");
    singleDlg.WriteOperation(single);
    // The finish dialog otherwise stores a roughness of 0 at each opening, so this 8.8 can only
    // come from the surface finish dialog.
    EXPECT_DOUBLE_EQ(single.m_dFinishSurfaceFinish, 8.8);
    SetSurfaceFinishDialogRunner({});
}

}  // namespace detail_surfaceFinishDialogTest
