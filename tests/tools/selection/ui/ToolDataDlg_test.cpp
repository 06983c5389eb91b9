// The single-dialog tool data form headless: its tree rows, the safe
// height, and the spindle question against mounting and turret at OK.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <memory>
#include <vector>

#include "platform/base/MessageService.h"
#include "tools/ToolDbTestFixture.h"
#include "tools/model/CToolData.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/selection/ui/CToolDataDlg.h"
#include "tools/selection/ui/ToolChoiceControls.h"

namespace detail_toolDataDlgTest {

class ToolDataDlgTest : public tooldbtest::ToolDbTest {
protected:
    std::unique_ptr<CToolDataDlg> Open(int kind, int mounting, int turret, int inch = 0)
    {
        toolselection::SheetSetUp setUp;
        setUp.toolMounting = mounting;
        setUp.turretPosition = turret;
        setUp.inch = inch;
        auto dlg = std::make_unique<CToolDataDlg>(kind, 12, setUp,
                                                  std::vector<toolselection::DocumentTool>{}, &db_);
        dlg->InitDialog();
        return dlg;
    }
};

}  // namespace detail_toolDataDlgTest

using ToolDataDlgTest = detail_toolDataDlgTest::ToolDataDlgTest;

TEST_F(ToolDataDlgTest, TreeRowsOfTheDialogAndTheSafeHeight)
{
    auto countersink = Open(20068, 0, 1, 1);
    QTreeWidget* tree = countersink->Choice().Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(2)->text(0).toStdString(), "Form tool");
    EXPECT_EQ(countersink->Data().m_arrFormBaseClasses, (std::vector<unsigned>{2, 8}));
    EXPECT_DOUBLE_EQ(countersink->Data().safeHeight, 3.0);
    auto centre = Open(20436, 0, 1);
    EXPECT_EQ(centre->Choice().Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(centre->GetHelpContext(), 0u);
    EXPECT_EQ(Open(20191, 0, 1)->GetHelpContext(), 134181u);
}

TEST_F(ToolDataDlgTest, SpindleAgainstMountingAndTurretAtOk)
{
    // Face up at the front turret calls for CW: OK passes without a question.
    auto front = Open(20171, 0, 0);
    if (front->Data().GetWorkingTool() == nullptr || front->Data().selectedToolName.empty())
        GTEST_SKIP() << "the fresh database offers no turning tool";
    std::vector<unsigned> asked;
    front->m_ask = [&](unsigned id) { asked.push_back(id); return platform::IDYES; };
    ASSERT_TRUE(front->PressButton(platform::IDOK));
    EXPECT_TRUE(front->IsEnded());
    EXPECT_TRUE(asked.empty());
    // Face up at the rear turret calls for CCW: Yes turns CW into CCW.
    auto rear = Open(20171, 0, 1);
    rear->m_ask = [&](unsigned id) { asked.push_back(id); return platform::IDYES; };
    ASSERT_TRUE(rear->PressButton(platform::IDOK));
    EXPECT_TRUE(rear->IsEnded());
    EXPECT_EQ(asked, std::vector<unsigned>{40854});
    EXPECT_EQ(rear->Data().spindleDirection, 1);
    auto tool = rear->CreateSelectedTool(1);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->nSpindleDirection, 1);
    // The dialog gives no tool change position: the tool keeps its own.
    EXPECT_DOUBLE_EQ(tool->dToolChangeX, 100.0);
    // No answers No: the dialog stays open, Cancel leaves no tool.
    auto refused = Open(20171, 0, 1);
    refused->m_ask = [](unsigned) { return platform::IDNO; };
    ASSERT_TRUE(refused->PressButton(platform::IDOK));
    EXPECT_FALSE(refused->IsEnded());
    ASSERT_TRUE(refused->PressButton(platform::IDCANCEL));
    EXPECT_EQ(refused->Data().GetWorkingTool(), nullptr);
}

// The dialog shows the part above its etched line: the spindle and coolant
// groups below it keep their labels and values, out of sight.
TEST_F(ToolDataDlgTest, TheLowerPartBelowTheLineIsLabelledAndOutOfSight)
{
    auto dlg = Open(20171, 0, 0);
    EXPECT_EQ(dlg->GetDlgItemText(6478), "Spindle direction");
    EXPECT_EQ(dlg->GetDlgItemText(6480), "Coolant");
    EXPECT_EQ(dlg->GetDlgItemText(5501), "&Options >>");
    EXPECT_EQ(dlg->GetDlgItemText(6389), "&Save as default");
    ASSERT_NE(dlg->GetDlgItem(5576), nullptr);
    // The reduced layout hides "&Options >>"; the line stays.
    EXPECT_FALSE(dlg->IsDlgItemVisible(5501));
    dlg->show();
    ASSERT_TRUE(dlg->GetDlgItem(5576)->isVisible());
    for (int id : {6478, 5130, 6480, 5138, 5646, 6389})
        EXPECT_FALSE(dlg->GetDlgItem(id)->isVisible()) << id;
    // Out of sight is not hidden: the checks at OK still see the groups.
    EXPECT_TRUE(dlg->IsDlgItemVisible(5130));
    EXPECT_TRUE(dlg->IsDlgItemVisible(5138));
    dlg->hide();
}

// A face grooving tool saved with "Smaller dia." opens the dialog on that
// edge: radio and tool alike.
TEST_F(ToolDataDlgTest, TheSavedReferenceEdgeIsShownAndBuilt)
{
    auto first = Open(20177, 0, 1);
    const toolselection::CToolSheetData& chosen = first->Data();
    if (chosen.GetWorkingTool() == nullptr || chosen.selectedToolName.empty())
        GTEST_SKIP() << "the fresh database offers no face grooving tool";
    toolselection::ToolDefaultsChoice defaults;
    defaults.library = static_cast<int>(chosen.m_nManufacturerId);
    defaults.toolMaterial = static_cast<int>(chosen.m_nToolMaterialId);
    defaults.toolType = static_cast<int>(chosen.m_nToolTypeId);
    defaults.toolId = static_cast<int>(chosen.m_nToolId);
    defaults.toolClass = chosen.m_nToolClass;
    defaults.referenceEdge = 1;
    toolselection::SheetSetUp setUp;
    setUp.turretPosition = 1;
    CToolDataDlg dlg(20177, 12, setUp, std::vector<toolselection::DocumentTool>{}, &db_);
    dlg.m_pDefaults = &defaults;
    dlg.InitDialog();
    EXPECT_EQ(dlg.IsDlgButtonChecked(5432), platform::BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(5419), platform::BST_UNCHECKED);
    dlg.m_ask = [](unsigned) { return platform::IDYES; };
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    ASSERT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Data().referenceEdge, 1);
    auto tool = dlg.CreateSelectedTool(1);
    auto* groove = dynamic_cast<CToolGrooving*>(tool.get());
    ASSERT_NE(groove, nullptr);
    EXPECT_EQ(groove->nReferenceCorner, 1);
}
