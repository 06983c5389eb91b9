// The library and tool type dialogs as the user reads them: the words that
// stand around their fields, and which of them are in force.
#include "common/WidgetPlaces.h"
#include "tools/ToolDbTestFixture.h"
#include "tools/editor/ui/EditorDialogs.h"

#include <QCheckBox>
#include <QLineEdit>

class EditorDialogsTest : public tooldbtest::ToolDbTest {};

// "Z feed rate = [ratio] x XY feed rate": the multiplier reads as one line
// with its field, and the safe height has its unit beside it.
TEST_F(EditorDialogsTest, TheFeedRatioReadsAsAMultipleOfTheXYFeedRate)
{
    tooldb::ToolTypeFields fields;
    fields.toolClass = 20;
    fields.libraryIsInch = 0;
    CToolTypeDlg dlg(fields, "Add tool type");
    dlg.InitDialog();
    tavotest::ShowLaidOut(dlg);
    QLabel* times = tavotest::VisibleLabel(dlg, "x     XY feed rate");
    ASSERT_NE(times, nullptr) << "no \"x     XY feed rate\" after the feed ratio";
    EXPECT_TRUE(tavotest::StandsRightOf(*times, *dlg.GetDlgItem(CToolTypeDlg::IDC_FEED_RATIO), dlg));
    QLabel* equals = tavotest::VisibleLabel(dlg, "Z feed rate     =    ");
    ASSERT_NE(equals, nullptr);
    EXPECT_TRUE(tavotest::StandsRightOf(*dlg.GetDlgItem(CToolTypeDlg::IDC_FEED_RATIO), *equals, dlg));
    EXPECT_TRUE(tavotest::StandsRightOf(*dlg.GetDlgItem(CToolTypeDlg::IDC_UNITS),
                                        *dlg.GetDlgItem(CToolTypeDlg::IDC_SAFE_HEIGHT), dlg));
    EXPECT_EQ(dlg.GetDlgItemText(CToolTypeDlg::IDC_UNITS), "mm");
}

// "Copy from" is in force exactly while the copy box is ticked; a library
// being modified has its units and the copy controls greyed, captions too.
TEST_F(EditorDialogsTest, CopyFromIsInForceOnlyWhileTheCopyBoxIsTicked)
{
    tooldb::ManufacturerFields fields;
    fields.units = 1;
    CManufacturerDlg add(fields);
    add.InitDialog();
    tavotest::ShowLaidOut(add);
    ASSERT_TRUE(add.IsDlgItemEnabled(CManufacturerDlg::IDC_COPY));
    EXPECT_FALSE(add.IsDlgItemEnabled(CManufacturerDlg::IDC_COPY_FROM));
    EXPECT_FALSE(add.IsDlgItemEnabled(CManufacturerDlg::IDC_COPY_FROM_LABEL));
    static_cast<QCheckBox*>(add.GetDlgItem(CManufacturerDlg::IDC_COPY))->click();
    EXPECT_TRUE(add.IsDlgItemEnabled(CManufacturerDlg::IDC_COPY_FROM));
    EXPECT_TRUE(add.IsDlgItemEnabled(CManufacturerDlg::IDC_COPY_FROM_LABEL));
    EXPECT_EQ(add.GetDlgItemText(CManufacturerDlg::IDC_COPY_FROM_LABEL), "Copy from");
    // The question stands before its box.
    EXPECT_EQ(add.GetDlgItem(CManufacturerDlg::IDC_COPY)->layoutDirection(), Qt::RightToLeft);

    fields.editFlag = 1;
    fields.name = "Library";
    fields.oldName = "Library";
    CManufacturerDlg modify(fields);
    modify.InitDialog();
    for (int id : {CManufacturerDlg::IDC_UNITS_GROUP, CManufacturerDlg::IDC_INCH, CManufacturerDlg::IDC_MM,
                   CManufacturerDlg::IDC_COPY, CManufacturerDlg::IDC_COPY_FROM,
                   CManufacturerDlg::IDC_COPY_FROM_LABEL})
        EXPECT_FALSE(modify.IsDlgItemEnabled(id)) << id;
}
