// The dialogs of the edit commands: the layer choice of the layer copies and
// the options of Radius and Chamfer, driven without showing them.
#include <gtest/gtest.h>

#include "commands/LayerCopyCommands.h"
#include "commands/ui/CCornerOptionsDlg.h"
#include "commands/ui/CSelectLayerDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "../FakeHost.h"

namespace editdialogstest {

// Checks that the dialogs take their state from the caller and give it back through plain members.
// The layer dialog is filled from a list worked out beforehand and keeps the answer in its own
// fields, while the corner dialogs write straight to the host they were given. Each dialog needs
// InitDialog before its controls are read or pressed.
TEST(EditDialogs, LayerDialogListsTheDestinationsAndWantsAChoice)
{
    platform::ScopedRecordingMessages messages;
    CEntityList drawing;
    drawing.ResetLayers();
    const int user = drawing.AddLayer("Copies", 0, 1, 0x00FF00, 0, 1, 0x00FF00);
    // The direction decides the list: the same drawing offers one layer to copy to, but four to
    // copy from.
    const auto listed = layercopy::ListedLayers(drawing, layercopy::kCopyToLayer);
    ASSERT_EQ(listed.size(), 1u) << "not the current layer, nor Blank, Part or Fixture";
    EXPECT_EQ(listed[0]->GetId(), user);
    EXPECT_EQ(layercopy::ListedLayers(drawing, layercopy::kCopyFromLayer).size(), 4u);

    CSelectLayerDlg dialog(nullptr, listed, layercopy::kCopyToLayer);
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetCount(CSelectLayerDlg::IDC_LAYER_LIST), 1);
    // PressButton returns true even though OK is refused here, so only IsEnded tells whether the
    // dialog closed.
    ASSERT_TRUE(dialog.PressButton(platform::IDOK));
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40019)});
    dialog.SetCurSel(CSelectLayerDlg::IDC_LAYER_LIST, 0);
    // The row's item data has to be the layer id itself, since this value is compared with the id
    // from AddLayer after OK.
    dialog.m_nLayerId = static_cast<int>(dialog.GetItemData(CSelectLayerDlg::IDC_LAYER_LIST, 0));
    dialog.CheckDlgButton(CSelectLayerDlg::IDC_USE_PROPERTIES, 1);
    ASSERT_TRUE(dialog.PressButton(platform::IDOK));
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_nLayerId, user);
    EXPECT_EQ(dialog.m_bUseProperties, 1);
}

// One host serves both dialogs, and its fields are read after each press without any OK, so a
// change must arrive with the press itself.
TEST(EditDialogs, OptionDialogsWriteIntoTheHostAtOnce)
{
    FakeHost host;
    host.m_dChamferDistance1 = 2.5;
    CCornerOptionsDlg chamfer(nullptr, host, 20070);
    chamfer.InitDialog();
    EXPECT_EQ(chamfer.GetDlgItemText(CCornerOptionsDlg::IDC_DISTANCE1), "2.50000");
    EXPECT_FALSE(chamfer.IsDlgItemEnabled(CCornerOptionsDlg::IDC_DISTANCE2)) << "equal distances";
    // The second type needs its own second value, so choosing it enables the field that was
    // disabled for equal distances and changes its label.
    ASSERT_TRUE(chamfer.PressButton(CCornerOptionsDlg::IDC_CHAMFER2));
    EXPECT_EQ(host.m_nChamferType, 2);
    EXPECT_TRUE(chamfer.IsDlgItemEnabled(CCornerOptionsDlg::IDC_DISTANCE2));
    EXPECT_EQ(chamfer.GetDlgItemText(CCornerOptionsDlg::IDC_LABEL2), platform::LoadString(25713));
    ASSERT_TRUE(chamfer.PressButton(CCornerOptionsDlg::IDC_TRIM));
    EXPECT_EQ(host.m_bTrimObjects, 0);

    CCornerOptionsDlg radius(nullptr, host, 20069);
    radius.InitDialog();
    ASSERT_TRUE(radius.PressButton(CCornerOptionsDlg::IDC_ARC2));
    EXPECT_EQ(host.m_nFilletArcType, 2);
    ASSERT_TRUE(radius.PressButton(CCornerOptionsDlg::IDC_CORNER));
    EXPECT_EQ(host.m_bAllowCorner, 1);
}

}  // namespace editdialogstest
