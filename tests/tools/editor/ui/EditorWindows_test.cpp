// The editor's windows on a fresh tool database.
#include "platform/ui/CCheckTreeCtrl.h"
#include "platform/ui/FieldEntry.h"
#include "tools/ToolDbTestFixture.h"
#include "tools/editor/CutParaGrid.h"
#include "tools/editor/ui/CCutParaDlg.h"
#include "tools/editor/ui/CDbConfigPage.h"
#include "tools/editor/ui/CHolderDetailsDlg.h"
#include "tools/editor/ui/CPasswordDlg.h"

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <set>
#include "platform/ui/TreeImages.h"
#include <QLineEdit>
#include <QTreeWidget>

namespace detail_EditorWindowsTest {

// Opens the editor's pages and dialogs, works them through their controls, and checks what they
// show and, in many tests, what the database then holds. The fixture supplies the database, the
// recorded messages and the row counts; the helpers find a tool type of library 1 and select its
// node, which the page's delete and add commands then act on. An answer to a question is queued
// before the command, because the question is asked inside the call. A write fault is armed with 0
// just before the store that has to fail and taken away with -1, so that later steps can write
// again.
class EditorWindowsTest : public tooldbtest::ToolDbTest {
protected:
    // The lowest id is taken, so a class with several tool types gives the same one on each call.
    // The query yields one row even when the class has no tool type, so a caller that needs a real
    // one checks the id, as the deletion test does.
    long ToolType(int toolClass)
    {
        return Count("SELECT min(nToolTypeId) FROM ToolTypeTbl WHERE lToolClass = ? AND nManufacturerId = 1",
                     {toolClass});
    }
    // Selects the node of the tool type under its class node.
    bool SelectToolType(CDbConfigPage& page, long toolType)
    {
        QTreeWidget& tree = page.Tree();
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            for (int k = 0; k < tree.topLevelItem(i)->childCount(); ++k) {
                QTreeWidgetItem* item = tree.topLevelItem(i)->child(k);
                // A child node carries its tool type's id as user data; the match goes by that id,
                // so the node's text and place do not matter.
                if (item->data(0, Qt::UserRole).toLongLong() == toolType) {
                    // Making the node current is what tells the page of the choice, just as a
                    // click would; no separate call to the page is needed.
                    tree.setCurrentItem(item);
                    return true;
                }
            }
        // The callers assert on this, so a test stops here instead of acting on whichever node was
        // current before.
        return false;
    }
};

}  // namespace detail_EditorWindowsTest

using detail_EditorWindowsTest::EditorWindowsTest;

// The class tree shows each class's picture and one picture for the tool
// types under it; "Tool class" heads it and the hint under it is blue.
TEST_F(EditorWindowsTest, TheTreeShowsClassPicturesUnderItsBlueLabels)
{
    CDbConfigPage page(1, false);
    page.InitDialog();
    QTreeWidget& tree = page.Tree();
    std::set<QByteArray> classPictures;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree.topLevelItem(i);
        ASSERT_FALSE(node->icon(0).isNull()) << node->text(0).toStdString();
        // Each icon is drawn at one fixed size, so two pictures can be compared byte by byte.
        const QImage picture = node->icon(0).pixmap(17, 16).toImage();
        // The bytes are copied, since the image itself ends with this pass of the loop. They also
        // give the set an order to sort by, which an image does not have.
        classPictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                                        static_cast<int>(picture.sizeInBytes())));
        for (int k = 0; k < node->childCount(); ++k)
            EXPECT_EQ(node->child(k)->icon(0).pixmap(17, 16).toImage(),
                      platform::TreeImageIcon(78).pixmap(17, 16).toImage());
    }
    // The set keeps equal pictures once, so the sizes agree only if no two classes share a
    // picture: two alike among 17 would leave 16.
    EXPECT_EQ(classPictures.size(), static_cast<size_t>(tree.topLevelItemCount()));
    auto* label = page.Item<QLabel>(CDbConfigPage::IDC_CLASS_LABEL);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Tool class");
    for (int id : {int(CDbConfigPage::IDC_CLASS_LABEL), int(CDbConfigPage::IDC_HINT)})
        EXPECT_EQ(page.GetDlgItem(id)->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << id;
}

// Checks the order of the class nodes, then deletes one tool type twice: first with the write
// failing, when nothing may change, then with it working, when node, type and tools must go
// together.
TEST_F(EditorWindowsTest, TheTreeFollowsTheDatabase)
{
    CDbConfigPage page(1, false);
    page.InitDialog();
    QTreeWidget& tree = page.Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 17);
    const std::vector<std::string> first = {"Center drill", "Drill", "Reamer", "Tap", "Hole mill"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tree.topLevelItem(i)->text(0).toStdString(), first[static_cast<size_t>(i)]);
    EXPECT_EQ(tree.topLevelItem(6)->text(0).toStdString(), "External turn");
    EXPECT_EQ(tree.topLevelItem(15)->text(0).toStdString(), "End mill");
    EXPECT_EQ(tree.topLevelItem(16)->text(0).toStdString(), "Countersink");

    const long reamers = ToolType(3);
    ASSERT_GT(reamers, 0);
    // Node 2 is "Reamer" and its tool class is 3: the place in the tree and the class number are
    // different things, so the node is found by tool type id.
    ASSERT_TRUE(SelectToolType(page, reamers));
    EXPECT_EQ(page.m_nSelectedToolClass, 3);
    // Taken before either deletion: the failed one must leave this count, the successful one must
    // lower it by exactly one.
    const int children = tree.topLevelItem(2)->childCount();

    // The user says yes, but the write fails. The tree must then keep its node, or it would show a
    // state the database does not have.
    platform::Database::InjectWriteFault(0);
    messages_->QueueAnswer(platform::IDYES);
    page.OnDeleteToolType();
    platform::Database::InjectWriteFault(-1);
    EXPECT_EQ(tree.topLevelItem(2)->childCount(), children);
    EXPECT_EQ(Count("SELECT count(*) FROM ToolTypeTbl WHERE nToolTypeId = ?", {reamers}), 1);

    messages_->QueueAnswer(platform::IDYES);
    page.OnDeleteToolType();
    EXPECT_EQ(tree.topLevelItem(2)->childCount(), children - 1);
    EXPECT_EQ(Count("SELECT count(*) FROM ToolTypeTbl WHERE nToolTypeId = ?", {reamers}), 0);
    // The tools of the type are stored in a table of their own and must not outlive it.
    EXPECT_EQ(Count("SELECT count(*) FROM ReamerTbl WHERE nToolTypeId = ?", {reamers}), 0);
    // The question offered Help beside Yes and No, on its own topic.
    int asked = 0;
    for (const auto& shown : messages_->shown()) {
        if (shown.text != "Confirm deletion")
            continue;
        ++asked;
        // The low four bits of a message box type hold the button set; the mask removes the Help
        // flag, which is checked separately on the next line.
        EXPECT_EQ(shown.type & 0xF, unsigned(platform::MB_YESNO));
        EXPECT_NE(shown.type & platform::MB_HELP, 0u);
        EXPECT_EQ(shown.helpId, 50028u);
    }
    // One question for the deletion that failed and one for the deletion that succeeded.
    EXPECT_EQ(asked, 2);
}

// A tool material deleted leaves no row shown chosen: the one that moves
// up into the deleted one's row is not chosen by the deletion.
TEST_F(EditorWindowsTest, ADeletedMaterialLeavesNoRowChosen)
{
    CDbConfigPage page(1, false);
    page.InitDialog();
    // At least two materials are needed: with a single one, no row could move up into the place of
    // the deleted one.
    const long type = Count(
        "SELECT nToolTypeId FROM ToolMaterialTbl WHERE nManufacturerId = 1 GROUP BY nToolTypeId "
        "HAVING count(*) >= 2 LIMIT 1");
    ASSERT_GT(type, 0) << "no tool type with two materials";
    ASSERT_TRUE(SelectToolType(page, type));
    auto* list = page.Item<QTreeWidget>(CDbConfigPage::IDC_MATERIALS);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 2);
    list->setCurrentItem(list->topLevelItem(0));
    // Guards the test itself: -1 stands for no material chosen, and without a choice the deletion
    // below would prove nothing.
    ASSERT_NE(page.m_nSelectedMaterial, -1);
    messages_->QueueAnswer(platform::IDYES);
    page.OnDeleteMaterial();
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(page.GetCurSel(CDbConfigPage::IDC_MATERIALS), -1);
}

// Adds the same tool twice, with the store failing and then working, to show that the list follows
// the database and not the dialog's OK.
TEST_F(EditorWindowsTest, ANewToolIsListedOnlyOnceStored)
{
    CDbConfigPage page(1, false);
    page.InitDialog();
    ASSERT_TRUE(SelectToolType(page, ToolType(13)));
    const int before = page.GetCount(CDbConfigPage::IDC_TOOLS);
    bool failStore = true;
    // Takes the place of showing the dialog and waiting for the user: it receives the dialog the
    // page has made, fills it in and returns the result the page goes on with.
    page.m_runDialog = [&](platform::Dialog& d) {
        auto* holder = dynamic_cast<CHolderDetailsDlg*>(&d);
        // Any other dialog the page might open is cancelled, so the test cannot hang on it.
        if (holder == nullptr)
            return int(platform::IDCANCEL);
        holder->InitDialog();
        holder->SetDlgItemText(CHolderDetailsDlg::IDC_IDENTIFICATION, "EM new");
        // Supplies the geometry in code where the user would enter it. It is set before OK is
        // pressed, so it is in place whenever the dialog asks for it.
        holder->m_editGeometry = [](tooleditor::HolderDetailsData& data) {
            data.geometry.Set("dDiameter", 12.0);
            data.geometry.Set("dFluteLength", 20.0);
            data.geometry.Set("dLengthFromHolderFace", 70.0);
            return true;
        };
        holder->PressButton(platform::IDOK);
        // Armed only after OK has been handled, so the fault meets the page's own store after this
        // function returns.
        if (failStore)
            platform::Database::InjectWriteFault(0);
        return holder->GetResult();
    };
    page.OnAddTool();
    platform::Database::InjectWriteFault(-1);
    EXPECT_EQ(page.GetCount(CDbConfigPage::IDC_TOOLS), before);

    // The function above holds this variable by reference, so the second run fills in the same
    // dialog but leaves the write alone.
    failStore = false;
    page.OnAddTool();
    ASSERT_EQ(page.GetCount(CDbConfigPage::IDC_TOOLS), before + 1);
    // Rows count from 0, so the old count is the new row's index: with 3 tools before, the new one
    // is row 3.
    EXPECT_EQ(page.GetItemText(CDbConfigPage::IDC_TOOLS, before), "EM new");
    // The row carries the id of the stored tool, which ties the listed line to its database
    // record.
    const long id = static_cast<long>(page.GetItemData(CDbConfigPage::IDC_TOOLS, before));
    EXPECT_EQ(Count("SELECT count(*) FROM EndMillTbl WHERE nToolId = ? AND strToolId = 'EM new'", {id}), 1);
}

// Tries to change the work material three times: with an invalid grid, with a failing write, and
// with both in order. Only the last may move the selection, since moving on earlier would lose
// what was typed.
TEST_F(EditorWindowsTest, AFailedStoreKeepsThePreviousWorkMaterial)
{
    CCutParaDlg dlg(CCutParaTable::Drill);
    // The library, tool type and tool material are set before InitDialog, which fills the fields
    // from them.
    dlg.m_nLibraryId = 1;
    dlg.m_nToolTypeId = ToolType(2);
    dlg.m_nToolMaterialId = 1;
    dlg.InitDialog();
    ASSERT_GE(dlg.GetCount(CCutParaDlg::IDC_WORK_MATERIAL), 2);
    const long first = dlg.m_nWorkMaterialId;
    // The control id of a grid field is worked out from the table kind, the column and the row;
    // rows count from 1, as they do in the error message.
    const int range1 = tooleditor::GridColumn{"dDiaRangeFeed", 0, 0}.Field(CCutParaTable::Drill, 1);
    const int range2 = tooleditor::GridColumn{"dDiaRangeFeed", 0, 0}.Field(CCutParaTable::Drill, 2);
    EXPECT_EQ(dlg.GetDlgItemText(range1), "999");  // no record yet: the defaults
    dlg.SetDlgItemText(range2, "500");             // below row 1's range
    // With a feed as well, row 2 is a filled row whose range alone is wrong: 500 after the 999 of
    // row 1.
    dlg.SetDlgItemText(tooleditor::GridColumn{"dCuttingFeed", 0, 0}.Field(CCutParaTable::Drill, 2), "0.1");

    EXPECT_FALSE(dlg.ChangeWorkMaterial(1));
    EXPECT_EQ(dlg.m_nWorkMaterialId, first);
    EXPECT_EQ(dlg.GetCurSel(CCutParaDlg::IDC_WORK_MATERIAL), 0);
    EXPECT_EQ(dlg.GetDlgItemText(range2), "500");
    EXPECT_EQ(messages_->last()->text, "Improper diameter range  in row 2");

    // Emptying row 2 makes the grid valid again, so the next refusal can come only from the write.
    dlg.SetDlgItemText(range2, "");
    dlg.SetDlgItemText(tooleditor::GridColumn{"dCuttingFeed", 0, 0}.Field(CCutParaTable::Drill, 2), "");
    platform::Database::InjectWriteFault(0);
    EXPECT_FALSE(dlg.ChangeWorkMaterial(1));
    platform::Database::InjectWriteFault(-1);
    EXPECT_EQ(dlg.m_nWorkMaterialId, first);
    EXPECT_EQ(messages_->last()->text,
              "The cutting parameters could not be stored. The previous work material stays selected.");

    EXPECT_TRUE(dlg.ChangeWorkMaterial(1));
    EXPECT_NE(dlg.m_nWorkMaterialId, first);
    // The record belongs to the material being left, not to the one just chosen.
    EXPECT_EQ(Count("SELECT count(*) FROM DrillCutParaTbl WHERE nWPMaterialId = ? AND nManufacturerId = 1 AND "
                    "nToolMaterialId = 1 AND nToolTypeId = ?",
                    {first, dlg.m_nToolTypeId}),
              1);
}

TEST(PasswordDlg, AWrongPasswordKeepsTheDialogOpen)
{
    platform::ScopedRecordingMessages messages;
    // The dialog does not know the password; it asks this function on OK and ends only when the
    // answer is true.
    CPasswordDlg dlg([](const std::string& typed) { return typed == "right"; });
    dlg.InitDialog();
    dlg.SetDlgItemText(CPasswordDlg::IDC_PASSWORD, "wrong");
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(messages->last()->text, "Invalid password. Enter correct password.");
    dlg.SetDlgItemText(CPasswordDlg::IDC_PASSWORD, "right");
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
}

// A new user learns from the dialog itself how to get in and where the
// password is changed; the password typed stays hidden.
TEST(PasswordDlg, SaysTheNewInstallationsPasswordAndWhereToChangeIt)
{
    // No button is pressed in this test, so the function's answer plays no part.
    CPasswordDlg dlg([](const std::string&) { return false; });
    dlg.InitDialog();
    const std::string help = dlg.GetDlgItemText(CPasswordDlg::IDC_HELP_TEXT);
    EXPECT_NE(help.find("\"qobtx\""), std::string::npos) << help;
    EXPECT_NE(help.find("Configure > Change password"), std::string::npos) << help;
    auto* field = qobject_cast<QLineEdit*>(dlg.GetDlgItem(CPasswordDlg::IDC_PASSWORD));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
}

TEST_F(EditorWindowsTest, WithoutWorkMaterialsNothingIsStored)
{
    // Emptied before the dialog is set up, so that its list finds no work material to choose.
    db_.Execute("DELETE FROM WorkPieceTbl");
    CCutParaDlg dlg(CCutParaTable::Zeza, 20);
    dlg.m_nLibraryId = 1;
    dlg.m_nToolTypeId = ToolType(20);
    dlg.m_nToolMaterialId = 1;
    dlg.InitDialog();
    EXPECT_EQ(dlg.m_nWorkMaterialId, -1);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(platform::IDOK));
    dlg.SetDlgItemText(CCutParaDlg::IDC_SPEED, "100");
    dlg.SetDlgItemText(CCutParaDlg::IDC_FEED, "0.2");
    // OK is disabled here, so the store is called directly to show that it refuses by itself and
    // does not rely on the button.
    EXPECT_EQ(dlg.SaveParameters(), 0);
    // -1 is the dialog's "none chosen"; a record under that id would belong to no work material.
    EXPECT_EQ(Count("SELECT count(*) FROM ZezaCutParamTbl WHERE nWPMaterialId = -1"), 0);
}

namespace detail_EditorWindowsTest {

// The texts of a grid's shown labels in its group box, in layout order.
std::vector<std::string> LabelsOf(const platform::Dialog& dlg, int group)
{
    std::vector<std::string> texts;
    // A group the dialog does not have gives an empty list, which then fails the comparison. The
    // order is that of Qt's child list, so it depends on the order in which the dialog adds its
    // labels.
    if (QWidget* box = dlg.GetDlgItem(group))
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts.push_back(label->text().toStdString());
    return texts;
}

}  // namespace detail_EditorWindowsTest

// Each grid says what its columns hold and in which units: the library's
// (metric or inch) units under the headings.
TEST_F(EditorWindowsTest, TheGridsHaveHeadingsAndTheLibrarysUnits)
{
    struct Case {
        CCutParaTable::Kind kind;
        int inch;
        int group;
        std::vector<std::string> labels;
    };
    // The headings come first, then one unit for each: the metric drill's speed grid reads "Dia.
    // range", "Speed", then "mm", "m/min".
    const Case cases[] = {
        {CCutParaTable::EndFace, 0, 6346, {"Dia. range", "Rough", "Finish", "mm", "mm/tooth", "mm/tooth"}},
        {CCutParaTable::EndFace, 1, 6348, {"Dia. range", "Rough", "Finish", "inch", "ft/min", "ft/min"}},
        {CCutParaTable::EndFace, 0, 6349, {"Dia. range", "Depth", "mm", "mm"}},
        {CCutParaTable::Drill, 1, 6346, {"Dia. range", "Feed", "inch", "in/tooth"}},
        {CCutParaTable::Drill, 0, 6348, {"Dia. range", "Speed", "mm", "m/min"}},
        {CCutParaTable::SlotDove, 1, 6346, {"Dia. range", "Rough", "Finish", "inch", "in/tooth", "in/tooth"}},
        {CCutParaTable::TapThread, 0, 6344, {"Dia. range", "Speed", "mm", "m/min"}},
    };
    // Each case gets a new dialog, as the kind is fixed on construction and the unit flag is set
    // before InitDialog.
    for (const Case& c : cases) {
        CCutParaDlg dlg(c.kind);
        dlg.m_nLibraryId = 1;
        dlg.m_nToolTypeId = ToolType(2);
        dlg.m_nToolMaterialId = 1;
        dlg.m_bInch = c.inch;
        dlg.InitDialog();
        EXPECT_EQ(detail_EditorWindowsTest::LabelsOf(dlg, c.group), c.labels) << c.kind << " group " << c.group;
    }
    // No ids and no unit flag are set here, so this also shows that metric is the default.
    CCutParaDlg end(CCutParaTable::EndFace);
    end.InitDialog();
    EXPECT_EQ(end.GetDlgItemText(6206), "mm");
    EXPECT_EQ(end.GetDlgItemText(6220), "m/min");
    EXPECT_EQ(end.GetDlgItemText(6215), "mm/tooth");
    EXPECT_EQ(end.GetDlgItemText(6868), "Workpiece material");
}

// Runs the same form once per unit system, with the flag set before InitDialog; speed and feed
// must both switch.
TEST_F(EditorWindowsTest, TheTurningFormNamesItsUnitsBesideTheFields)
{
    for (int inch : {0, 1}) {
        CCutParaDlg dlg(CCutParaTable::Zeza, 20);
        dlg.m_nLibraryId = 1;
        dlg.m_nToolTypeId = ToolType(20);
        dlg.m_nToolMaterialId = 1;
        dlg.m_bInch = inch;
        dlg.InitDialog();
        EXPECT_EQ(dlg.GetDlgItemText(CCutParaDlg::IDC_SPEED_UNIT), inch ? "ft/min" : "m/min");
        EXPECT_EQ(dlg.GetDlgItemText(CCutParaDlg::IDC_FEED_UNIT), inch ? "inch/rev" : "mm/rev");
    }
}

// The work-material list stands under its label and shows every name whole,
// scrolling up and down only.
TEST_F(EditorWindowsTest, TheWorkMaterialListShowsEveryNameWholeUnderItsLabel)
{
    // The turning form and the grid form are both checked, each with a tool type that fits it:
    // class 20 for turning, class 2 for drills.
    for (CCutParaTable::Kind kind : {CCutParaTable::Zeza, CCutParaTable::Drill}) {
        SCOPED_TRACE(kind);
        CCutParaDlg dlg(kind, kind == CCutParaTable::Zeza ? 20 : 0);
        dlg.m_nLibraryId = 1;
        dlg.m_nToolTypeId = ToolType(kind == CCutParaTable::Zeza ? 20 : 2);
        dlg.m_nToolMaterialId = 1;
        dlg.InitDialog();
        dlg.show();
        // Sizes and scroll bars are settled only once the window is really on screen; measured
        // earlier, they could be wrong.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        auto* list = dlg.Item<QListWidget>(CCutParaDlg::IDC_WORK_MATERIAL);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 5);
        QWidget* label = dlg.GetDlgItem(6868);
        ASSERT_NE(label, nullptr);
        // Both rectangles are brought into the dialog's coordinates, since positions relative to
        // different parents cannot be compared.
        const QRect labelRect(label->mapTo(&dlg, QPoint(0, 0)), label->size());
        const QRect listRect(list->mapTo(&dlg, QPoint(0, 0)), list->size());
        EXPECT_LE(labelRect.bottom(), listRect.top()) << "the label stands over the list";
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        for (int row = 0; row < list->count(); ++row) {
            const QString text = list->item(row)->text();
            // Measured in the list's own font against the viewport, which leaves out the frame and
            // the vertical scroll bar.
            EXPECT_LE(list->fontMetrics().horizontalAdvance(text), list->viewport()->width()) << text.toStdString();
        }
        dlg.close();
    }
}

// 'Holder details' of a turning tool: under an etched line the cutting
// factors stand as a table, "Roughing" and "Finishing" over their columns,
// "Cutting speed factor" and "Feed rate factor" before their rows; a
// milling tool has no such table.
TEST(HolderDetailsDlg, TheCuttingFactorsStandInARoughingAndFinishingTable)
{
    platform::ScopedRecordingMessages messages;
    tooleditor::HolderDetailsData data;
    data.toolClass = 20;
    // Gives 1.5, 2.5, 3.5 and 4.5: four different values, so two fields exchanged would show.
    for (int i = 0; i < 4; ++i)
        data.factors[i] = 1.5 + i;
    CHolderDetailsDlg dlg(data, "Turning tools");
    dlg.InitDialog();
    dlg.show();
    QApplication::processEvents();
    // Gives a control's rectangle in dialog coordinates, or an empty one if the dialog does not
    // have the control.
    auto box = [&dlg](int id) {
        QWidget* w = dlg.GetDlgItem(id);
        return w != nullptr ? QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size()) : QRect();
    };
    using D = CHolderDetailsDlg;
    auto* group = dlg.Item<QGroupBox>(D::IDC_CUTTING_GROUP);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title().toStdString(), "Cutting parameters");
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_ROUGHING), "Roughing");
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_FINISHING), "Finishing");
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_SPEED_ROW), "Cutting speed factor");
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_FEED_ROW), "Feed rate factor");
    // Which factor stands where: speed roughing, speed finishing, feed
    // roughing, feed finishing.
    const int column[] = {D::IDC_ROUGHING, D::IDC_FINISHING, D::IDC_ROUGHING, D::IDC_FINISHING};
    // Read together with the columns above and the texts below: factor 2 stands under "Roughing"
    // in the "Feed rate factor" row and shows 3.5.
    const int row[] = {D::IDC_SPEED_ROW, D::IDC_SPEED_ROW, D::IDC_FEED_ROW, D::IDC_FEED_ROW};
    const char* shown[] = {"1.5", "2.5", "3.5", "4.5"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QRect field = box(D::IDC_FACTOR + i);
        EXPECT_TRUE(group->isAncestorOf(dlg.GetDlgItem(D::IDC_FACTOR + i)));
        EXPECT_EQ(dlg.GetDlgItemText(D::IDC_FACTOR + i), shown[i]);
        EXPECT_LT(box(column[i]).bottom(), field.top());
        // Two spans overlap when each begins before the other ends. The heading need not be
        // aligned with its field, only stand over some part of it.
        EXPECT_TRUE(box(column[i]).left() < field.right() && field.left() < box(column[i]).right())
            << "not under its heading";
        // The row's caption may be off the field's centre by less than half the field's height:
        // under 12 pixels for a field 24 high.
        EXPECT_LT(std::abs(box(row[i]).center().y() - field.center().y()), field.height() / 2);
        EXPECT_LE(box(row[i]).right(), field.left());
    }
    auto* line = qobject_cast<QFrame*>(dlg.GetDlgItem(D::IDC_ETCHED_LINE));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    EXPECT_LT(box(D::IDC_ETCHED_LINE).bottom(), box(D::IDC_CUTTING_GROUP).top());
    dlg.hide();

    // Only the class changes and the factors stay filled in, so the table is missing because of
    // the tool class and not for want of values.
    data.toolClass = 13;
    CHolderDetailsDlg mill(data, "End mills");
    mill.InitDialog();
    EXPECT_FALSE(mill.HasDlgItem(D::IDC_CUTTING_GROUP));
    EXPECT_FALSE(mill.HasDlgItem(D::IDC_FACTOR));
}
