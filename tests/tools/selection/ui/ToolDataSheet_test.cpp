// The tool selection sheet headless: the pages filled from a fresh tool
// database, the numbers it proposes, the OK checks by control id, the
// modify mode's refused OKs and Cancel, and the tool picture windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "platform/ui/TreeImages.h"
#include "tools/ToolDbTestFixture.h"
#include "tools/database/ToolDbRecord.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/model/turning/CToolThread.h"
#include "tools/selection/ToolSheetRules.h"
#include "tools/selection/ui/CToolDataPage1.h"
#include "tools/selection/ui/ToolChoiceControls.h"
#include "tools/selection/ui/CToolDataPage2.h"
#include "tools/selection/ui/CToolDataSheet.h"
#include "tools/selection/ui/CToolDataWnd.h"
#include "tools/selection/ui/CToolPictureWnd.h"
#include "common/OpenGLWindows.h"
#include "common/WidgetPlaces.h"

#include <QPushButton>
#include <QTabWidget>

namespace detail_toolDataSheetTest {

toolselection::SheetSetUp RearSetUp()
{
    toolselection::SheetSetUp setUp;
    setUp.turretPosition = 1;
    setUp.rearToolChangeX = 100.0;
    setUp.rearToolChangeZ = 350.0;
    setUp.frontToolChangeX = -100.0;
    setUp.frontToolChangeZ = 300.0;
    return setUp;
}

const std::vector<toolselection::DocumentTool> kTools{{1, 3, 3, 3}, {2, 7, 5, 9}};

class ToolDataSheetTest : public tooldbtest::ToolDbTest {
protected:
    std::unique_ptr<CToolDataSheet> NewSheet(int kind = 20171)
    {
        auto sheet = std::make_unique<CToolDataSheet>("Select tool", kind, 12, RearSetUp(), kTools, &db_);
        sheet->InitDialog();
        return sheet;
    }
    std::vector<std::string> Shown() { return messages_->texts(); }
};

}  // namespace detail_toolDataSheetTest

using ToolDataSheetTest = detail_toolDataSheetTest::ToolDataSheetTest;

TEST_F(ToolDataSheetTest, NewToolSheetFillsThePagesAndProposesNumbers)
{
    auto sheet = NewSheet();
    CToolDataPage1& page = sheet->Page1();
    EXPECT_EQ(sheet->Data().toolNumber, 8);
    EXPECT_EQ(sheet->Data().lengthOffset, 6);
    ASSERT_GE(page.GetCount(6377), 2);
    EXPECT_EQ(page.GetItemText(6377, page.GetCount(6377) - 1), "NONE");
    QTreeWidget* tree = page.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "External turn");
    EXPECT_EQ(tree->topLevelItem(3)->text(0).toStdString(), "Form tool");
    for (int id : {5148, 5150, 5153, 7124, 6857, 5496, 5495})
        EXPECT_FALSE(page.IsDlgItemVisible(id)) << id;
    EXPECT_FALSE(page.IsDlgItemVisible(5494));
    // Choosing "NONE" leaves no tool type to choose.
    page.SetCurSel(6377, page.GetCount(6377) - 1);
    sheet->OnLibrarySelected();
    EXPECT_EQ(sheet->Data().m_nManufacturerId, -1);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0);
}

// The class nodes show their classes' pictures, the tool types the tool
// type's picture.
TEST_F(ToolDataSheetTest, TheTreeShowsTheClassAndToolTypeImages)
{
    const auto image = [](const QIcon& icon) { return icon.pixmap(17, 16).toImage(); };
    for (int kind : {20171, 20191}) {
        SCOPED_TRACE(kind);
        auto sheet = NewSheet(kind);
        QTreeWidget* tree = sheet->Page1().Tree();
        ASSERT_GT(tree->topLevelItemCount(), 0);
        int types = 0;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* cls = tree->topLevelItem(i);
            const int toolClass = cls->data(0, Qt::UserRole).toInt();
            SCOPED_TRACE(cls->text(0).toStdString());
            if (platform::ToolClassTreeImage(toolClass) < 0) {
                EXPECT_TRUE(cls->icon(0).isNull());
            } else {
                ASSERT_FALSE(cls->icon(0).isNull());
                EXPECT_EQ(image(cls->icon(0)), image(platform::TreeImageIcon(platform::ToolClassTreeImage(toolClass))));
            }
            for (int k = 0; k < cls->childCount(); ++k, ++types) {
                ASSERT_FALSE(cls->child(k)->icon(0).isNull()) << cls->child(k)->text(0).toStdString();
                EXPECT_EQ(image(cls->child(k)->icon(0)), image(platform::TreeImageIcon(78)));
            }
        }
        EXPECT_GT(types, 0) << "the fresh database has tool types";
    }
}

// The sheet has its Help button. The tool parameters page: "At start of
// tool" and "At end of tool" are blue; the groups, labels and buttons inside
// keep their own colours.
TEST_F(ToolDataSheetTest, HelpButtonAndOnlyTheStartAndEndCaptionsBlue)
{
    auto sheet = NewSheet();
    EXPECT_NE(sheet->GetDlgItem(platform::IDHELP), nullptr);
    CToolDataPage2& page = sheet->Page2();
    const QColor blue(0, 0, 255);
    for (int id : {5650, 5649})
        EXPECT_EQ(page.GetDlgItem(id)->palette().color(QPalette::WindowText), blue) << id;
    auto* start = page.GetDlgItem(5650);
    int inside = 0;
    for (QWidget* w : start->findChildren<QWidget*>()) {
        const QPalette p = w->palette();
        EXPECT_NE(p.color(QPalette::WindowText), blue) << w->metaObject()->className();
        EXPECT_NE(p.color(QPalette::ButtonText), blue) << w->metaObject()->className();
        ++inside;
    }
    EXPECT_GT(inside, 8);
}

// A fresh database's default row for the tool change names no tool type:
// the sheet opens on its first fill without a word.
TEST_F(ToolDataSheetTest, AFreshDatabaseOpensTheToolChangeSheetWithoutAMessage)
{
    messages_->clear();
    auto sheet = NewSheet(20191);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_GT(sheet->Page1().Tree()->topLevelItemCount(), 0);
}

// The picture of the chosen tool has room in the page and shows the whole
// outline of the tool the fresh database proposes (a grooving tool's blade,
// so its width can be seen; a turning and a threading tool).
TEST_F(ToolDataSheetTest, ThePageShowsThePictureOfTheChosenTool)
{
    TAVO_SKIP_WITHOUT_OPENGL_WINDOWS();
    for (const int kind : {20176, 20171, 20178}) {
        SCOPED_TRACE(kind);
        auto sheet = NewSheet(kind);
        ASSERT_NE(sheet->Data().GetWorkingTool(), nullptr);
        sheet->show();
        CToolDataWnd* picture = sheet->Page1().Picture();
        ASSERT_NE(picture, nullptr);
        QElapsedTimer timer;
        timer.start();
        while (!(picture->isVisible() && picture->HasContext()) && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(picture->HasContext());
        EXPECT_GE(picture->height(), 100);
        EXPECT_GE(picture->width(), 150);
        const QImage image = picture->grabFramebuffer();
        int lit = 0, left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 40) {
                    ++lit;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GT(lit, 100) << "the outline is drawn";
        // Whole: no edge of the picture cuts it.
        EXPECT_GT(left, 0);
        EXPECT_GT(top, 0);
        EXPECT_LT(right, image.width() - 1);
        EXPECT_LT(bottom, image.height() - 1);
        sheet->hide();
    }
}

// "Edit tool geometry" opens the class's dialog on the working tool with the
// sheet's hand; what it returns goes into the block and the picture.
TEST_F(ToolDataSheetTest, EditToolGeometryTakesTheDialogsValuesIntoTheTool)
{
    auto sheet = NewSheet(20176);
    CToolData* tool = sheet->Data().GetWorkingTool();
    ASSERT_NE(tool, nullptr);
    int opened = 0, shownClass = 0, shownHand = -1;
    ToolChoiceControls::SetGeometryEditor(
        [&](const CToolData& shown, int hand, int operationKind, QWidget* parent, tooldb::ToolDbRecord& edited) {
            ++opened;
            EXPECT_EQ(operationKind, 20176);
            shownClass = shown.GetToolClass();
            shownHand = hand;
            EXPECT_NE(parent, nullptr);
            edited.Set("dToolTipWidth", 4.5);
            return true;
        });
    sheet->Data().block.hand = 1;
    ASSERT_TRUE(sheet->Page1().PressButton(5164));
    ToolChoiceControls::SetGeometryEditor(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shownClass, 24);
    EXPECT_EQ(shownHand, 1);
    EXPECT_DOUBLE_EQ(sheet->Data().block.toolTipWidth, 4.5);
    EXPECT_DOUBLE_EQ(sheet->Data().GetWorkingTool()->GetTipWidth(), 4.5);
    // Without an editor the button does nothing.
    ASSERT_TRUE(sheet->Page1().PressButton(5164));
    EXPECT_EQ(opened, 1);
}

// A tap made left-hand in its dialog, after the parameters page was looked
// at: the spindle turns the way the new hand wants, and OK asks nothing.
TEST_F(ToolDataSheetTest, AHandChangedInTheToolsDialogTurnsTheSpindleItsWay)
{
    auto sheet = NewSheet(20086);
    ASSERT_NE(sheet->Data().GetWorkingTool(), nullptr);
    const int hand = sheet->Data().block.hand;
    ASSERT_TRUE(hand == 0 || hand == 1);
    EXPECT_EQ(sheet->Data().spindleDirection, toolselection::SpindleDirectionForHand(hand));
    sheet->SetActivePage(&sheet->Page2());
    sheet->SetActivePage(&sheet->Page1());
    ToolChoiceControls::SetGeometryEditor([&](const CToolData&, int, int, QWidget*, tooldb::ToolDbRecord& edited) {
        edited.Set("nHand", 1 - hand);
        return true;
    });
    ASSERT_TRUE(sheet->Page1().PressButton(5164));
    ToolChoiceControls::SetGeometryEditor(nullptr);
    messages_->clear();
    ASSERT_TRUE(sheet->PressButton(platform::IDOK));
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    ASSERT_EQ(sheet->GetResult(), platform::IDOK);
    auto tool = sheet->CreateSelectedTool(1);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->iToolHand, 1 - hand);
    EXPECT_EQ(tool->nSpindleDirection, toolselection::SpindleDirectionForHand(1 - hand));
}

TEST_F(ToolDataSheetTest, OkRefusesDuplicateNumbersAndAWrongToolChangeX)
{
    auto sheet = NewSheet();
    CToolDataPage1& page = sheet->Page1();
    if (sheet->Data().GetWorkingTool() == nullptr || sheet->Data().selectedToolName.empty())
        GTEST_SKIP() << "the fresh database offers no turning tool";
    messages_->clear();
    page.SetDlgItemText(5148, "7");
    ASSERT_TRUE(sheet->PressButton(platform::IDOK));
    EXPECT_FALSE(sheet->IsEnded());
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "The tool number already exists. Specify a unique number");
    page.SetDlgItemText(5148, "8");
    page.SetDlgItemText(5150, "5");
    ASSERT_TRUE(sheet->PressButton(platform::IDOK));
    EXPECT_EQ(Shown().back(), "The offset number already exists. Specify a unique number");
    page.SetDlgItemText(5150, "6");
    page.CheckRadioButton(5447, 5452, 5447);
    ASSERT_TRUE(sheet->SetActivePage(1));
    sheet->Page2().SetDlgItemText(5975, "0.001");
    ASSERT_TRUE(sheet->PressButton(platform::IDOK));
    EXPECT_EQ(Shown().back(),
              "X coordinate of tool change position for front turret must be less than or equal to 0.0");
    EXPECT_FALSE(sheet->IsEnded());
    sheet->Page2().SetDlgItemText(5975, "0");
    ASSERT_TRUE(sheet->PressButton(platform::IDOK));
    EXPECT_TRUE(sheet->IsEnded()) << Shown().back();
    EXPECT_EQ(sheet->GetResult(), platform::IDOK);
    auto tool = sheet->CreateSelectedTool(1);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->nToolNumber, 8);
    EXPECT_EQ(tool->nTurretPosition, 0);
}

TEST_F(ToolDataSheetTest, ModifyModeSurvivesRefusedOksAndCancel)
{
    auto tool = std::make_unique<CToolExtZeza>();
    tool->nToolIndex = 2;
    tool->nToolNumber = 7;
    tool->nLengthOffset = 5;
    tool->nTurretPosition = 1;
    tool->dToolChangeX = 100.0;
    tool->strToolId = "Mine";
    std::vector<toolselection::DocumentTool> tools = detail_toolDataSheetTest::kTools;
    tools.push_back({4, 11, 5, 4});
    CToolDataSheet sheet("Select tool", std::move(tool), 20171, tools, &db_);
    sheet.InitDialog();
    // Whatever the page checks answer, the copy must outlive every refused OK.
    sheet.PressButton(platform::IDOK);
    EXPECT_FALSE(sheet.IsEnded());
    sheet.PressButton(platform::IDOK);
    EXPECT_FALSE(sheet.IsEnded());
    ASSERT_TRUE(sheet.PressButton(platform::IDCANCEL));
    EXPECT_TRUE(sheet.IsEnded());
    EXPECT_EQ(sheet.GetResult(), platform::IDCANCEL);
    EXPECT_EQ(sheet.Data().GetWorkingTool(), nullptr);
    EXPECT_EQ(sheet.Data().GetToolCopy(), nullptr);
}

// Modifying a tool, the first tab names the tool's class; a new tool's
// sheet keeps "Tool".
TEST_F(ToolDataSheetTest, TheToolTabNamesTheClassOfTheToolBeingModified)
{
    auto sheet = NewSheet();
    EXPECT_EQ(sheet->Tabs()->tabText(0).toStdString(), "Tool");
    auto tool = std::make_unique<CToolExtZeza>();
    tool->nToolIndex = 2;
    tool->nToolNumber = 7;
    tool->nLengthOffset = 5;
    tool->nTurretPosition = 1;
    tool->dToolChangeX = 100.0;
    tool->strToolId = "Mine";
    CToolDataSheet modify("Select tool", std::move(tool), 20171, detail_toolDataSheetTest::kTools, &db_);
    modify.InitDialog();
    EXPECT_EQ(modify.Tabs()->tabText(0).toStdString(), "External turn");
    EXPECT_EQ(modify.Page1().GetCaption(), "External turn");
}

// "Save as default" sits at the left end of the OK row, as high as OK and
// wide enough for its words.
TEST_F(ToolDataSheetTest, SaveAsDefaultSitsLeftOnTheOkRow)
{
    auto sheet = NewSheet();
    tavotest::ShowLaidOut(*sheet);
    auto* save = sheet->Item<QPushButton>(6389);
    QWidget* ok = sheet->GetDlgItem(platform::IDOK);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(tavotest::StandsRightOf(*ok, *save, *sheet));
    EXPECT_EQ(save->height(), ok->height());
    EXPECT_LT(tavotest::PlaceIn(*save, *sheet).left(), sheet->width() / 4);
    EXPECT_GE(save->width(), save->fontMetrics().horizontalAdvance(QStringLiteral("Save as default")));
}

// Modifying a tool, the library "NONE" keeps the tool's class as the one
// root of the tree (without tool types), and the first library again shows
// its types under it: the class is the tool's throughout.
TEST_F(ToolDataSheetTest, AnotherLibraryInModifyModeKeepsTheToolsClass)
{
    auto made = NewSheet(20171);
    ASSERT_TRUE(made->PressButton(platform::IDOK));
    ASSERT_EQ(made->GetResult(), platform::IDOK);
    std::unique_ptr<CToolData> tool = made->CreateSelectedTool(1);
    ASSERT_NE(tool, nullptr);
    const int toolClass = tool->GetToolClass();
    CToolDataSheet sheet("Select tool", std::move(tool), 20171, detail_toolDataSheetTest::kTools, &db_);
    sheet.InitDialog();
    CToolDataPage1& page = sheet.Page1();
    QTreeWidget* tree = page.Tree();
    const int none = page.GetCount(6377) - 1;
    for (int library : {none, 0}) {
        SCOPED_TRACE(page.GetItemText(6377, library));
        messages_->clear();
        page.SetCurSel(6377, library);
        sheet.OnLibrarySelected();
        for (const std::string& text : Shown())
            EXPECT_EQ(text.find("Incorrect tool base class"), std::string::npos);
        EXPECT_EQ(sheet.Data().m_nToolClass, toolClass);
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(tree->topLevelItem(0)->data(0, Qt::UserRole).toInt(), toolClass);
        EXPECT_EQ(tree->topLevelItem(0)->childCount() > 0, library != none);
    }
}

// A face grooving tool saved as default with "Smaller dia." opens the next
// sheet on that edge: the radios, the picture and the tool built at OK.
TEST_F(ToolDataSheetTest, ASavedReferenceEdgeOpensTheNextSheet)
{
    toolselection::ToolDefaultsChoice defaults;
    auto open = [&] {
        auto sheet = std::make_unique<CToolDataSheet>("Select tool", 20177, 12, detail_toolDataSheetTest::RearSetUp(),
                                                      detail_toolDataSheetTest::kTools, &db_);
        sheet->m_pDefaults = &defaults;
        sheet->InitDialog();
        return sheet;
    };
    {
        auto first = open();
        if (first->Data().GetWorkingTool() == nullptr || first->Data().selectedToolName.empty())
            GTEST_SKIP() << "the fresh database offers no face grooving tool";
        ASSERT_TRUE(first->Page1().PressButton(5432));
        first->m_confirmSaveAsDefault = [](const CToolDataSheet::Rows&) { return true; };
        first->OnSaveAsDefault();
        ASSERT_EQ(defaults.referenceEdge, 1);
        first->PressButton(platform::IDCANCEL);
    }
    auto sheet = open();
    CToolDataPage1& page = sheet->Page1();
    EXPECT_EQ(page.IsDlgButtonChecked(5432), platform::BST_CHECKED);
    EXPECT_EQ(page.IsDlgButtonChecked(5419), platform::BST_UNCHECKED);
    EXPECT_EQ(page.GetReferenceEdgeBitmap(), ReferenceEdgeBitmap(sheet->Data().m_nToolClass, 1));
    // Leaving the page takes the radios back into the data.
    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(sheet->Data().referenceEdge, 1);
    ASSERT_TRUE(sheet->PressButton(platform::IDOK));
    ASSERT_TRUE(sheet->IsEnded()) << (Shown().empty() ? std::string() : Shown().back());
    auto tool = sheet->CreateSelectedTool(1);
    auto* groove = dynamic_cast<CToolGrooving*>(tool.get());
    ASSERT_NE(groove, nullptr);
    EXPECT_EQ(groove->nReferenceCorner, 1);
}

// A job's tool opened for a change and OK pressed without one: the tool that
// comes back is the job's, byte for byte, whatever the library holds under
// its type (a drill made Ø8 and renamed from the library's drill, a 2 mm
// groove blade on its right edge, a renamed threading tool).
TEST_F(ToolDataSheetTest, OkWithoutAChangeGivesTheJobsToolBack)
{
    const auto stored = [](const CToolData& tool) {
        platform::Archive ar;
        const_cast<CToolData&>(tool).Serialize(ar);
        return ar.GetBuffer();
    };
    struct Case {
        int kind;
        const char* name;
        std::function<void(CToolData&)> edit;
    };
    const Case cases[] = {
        {20083, "Drill 8 pilot",
         [](CToolData& t) {
             auto& drill = static_cast<CToolDrill&>(t);
             drill.dDiameter = 8.0;
             drill.dFluteLength = 61.0;
             drill.dNoseAngle = 130.0;
             drill.dCutSpeed = 31.0;
         }},
        {20176, "GROOVE 2MM",
         [](CToolData& t) {
             auto& blade = static_cast<CToolGrooving&>(t);
             blade.dToolTipWidth = 2.0;
             blade.dToolNoseRadius = 0.2;
             blade.nReferenceCorner = 1;
             blade.dCutSpeedRough = 95.0;
         }},
        {20178, "THREAD M20x1.5", [](CToolData& t) { static_cast<CToolThread&>(t).dMaxThreadDepth = 1.1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = NewSheet(c.kind);
        ASSERT_TRUE(made->PressButton(platform::IDOK));
        ASSERT_EQ(made->GetResult(), platform::IDOK);
        std::unique_ptr<CToolData> tool = made->CreateSelectedTool(1);
        ASSERT_NE(tool, nullptr);
        tool->strToolId = c.name;
        tool->nToolIndex = 9;
        c.edit(*tool);
        const std::vector<unsigned char> before = stored(*tool);
        std::vector<toolselection::DocumentTool> tools = detail_toolDataSheetTest::kTools;
        tools.push_back({9, tool->nToolNumber, tool->nLengthOffset, tool->nDiameterOffset});
        CToolDataSheet sheet("Select tool", tool->Clone(), c.kind, tools, &db_);
        sheet.InitDialog();
        EXPECT_EQ(sheet.Page1().GetDlgItemText(7124), c.name);
        ASSERT_TRUE(sheet.PressButton(platform::IDOK));
        ASSERT_EQ(sheet.GetResult(), platform::IDOK) << (Shown().empty() ? "" : Shown().back());
        std::unique_ptr<CToolData> back = sheet.CreateSelectedTool(1);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->strToolId, c.name);
        EXPECT_EQ(back->GetToolClass(), tool->GetToolClass());
        EXPECT_TRUE(stored(*back) == before) << "the tool changed on OK without a change";
    }
}

TEST(ToolPictureWindow, FitsOnceOnTheFirstPaintWithATool)
{
    TAVO_SKIP_WITHOUT_OPENGL_WINDOWS();
    QWidget host;
    host.resize(300, 200);
    auto* placeholder = new QWidget(&host);
    auto* picture = new CToolPictureWnd(&host);
    picture->CreateChildWindow(6092, &host, placeholder);
    picture->resize(300, 200);
    host.show();
    picture->grabFramebuffer();
    EXPECT_EQ(picture->IsFitPending(), 1);
    CToolExtZeza tool;
    tool.dToolNoseRadius = 0.8;
    tool.dToolNoseAngle = 80.0;
    tool.dCuttingAngle = 95.0;
    tool.dCuttingLength = 12.0;
    tool.dHolderWidth = 20.0;
    tool.dHolderLength = 100.0;
    tool.strISOHolderStyle = "L";
    tool.BuildOutline();
    picture->SetTool(&tool);
    picture->grabFramebuffer();
    EXPECT_EQ(picture->IsFitPending(), 0);
    host.hide();
}
