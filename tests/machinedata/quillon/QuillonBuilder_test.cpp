// The builder's window, headless: open a file, edit fields, save.
#include "machinedata/builder/QuillonLists.h"
#include "machinedata/model/MachineData.h"
#include "machinedata/quillon/CAboutDlg.h"
#include "machinedata/quillon/CDrillCyclesPage.h"
#include "machinedata/quillon/CGCodesPage.h"
#include "machinedata/quillon/CGenProgramFormatPage.h"
#include "machinedata/quillon/CMachineSetupDlg.h"
#include "machinedata/quillon/CMachPropertySheet.h"
#include "machinedata/quillon/CMainFrame.h"
#include "machinedata/quillon/CMCodesPage.h"
#include "machinedata/quillon/CNCwordsPage.h"
#include "machinedata/quillon/CQuillonDoc.h"
#include "machinedata/quillon/CQuillonView.h"
#include "machinedata/quillon/QuillonPictures.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include "machinedata/quillon/CStartUpDlg.h"
#include "machinedata/quillon/CTurningCyclePage.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <set>
#include <functional>

namespace detail_quillonbuilder_test {

using Bytes = std::vector<unsigned char>;

double DoubleAt(const Bytes& b, std::size_t off)
{
    double d;
    std::memcpy(&d, &b.at(off), sizeof d);
    return d;
}

}  // namespace detail_quillonbuilder_test

using detail_quillonbuilder_test::Bytes;
using detail_quillonbuilder_test::DoubleAt;

// Chooses a list entry as the user does (a selection made by code notifies no one).
void Choose(platform::Dialog& dialog, int listId, int index)
{
    dialog.Item<QListWidget>(listId)->setCurrentRow(index);
}

class QuillonBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = (dir_ / "lathe.tfg").string();
        tavotest::WriteBytes(file_, tavotest::ReadBytes(tavotest::DataDir() / "machinedata" / "default.tfg"));
        frame_.InitInstance();
        frame_.Document().m_askOpenPath = [] { return std::string(); };
        frame_.Document().m_askSavePath = [](const std::string&) { return std::string(); };
    }

    CQuillonView& View() { return frame_.View(); }
    CQuillonDoc& Doc() { return frame_.Document(); }
    CMachPropertySheet& Sheet() { return *View().Sheet(); }

    tavotest::TempDir dir_;
    std::string file_;
    platform::ScopedRecordingMessages messages_;
    quillon::CMainFrame frame_;
};

TEST_F(QuillonBuilder, OpensEditsAFieldAndSaves)
{
    EXPECT_FALSE(View().ControlsVisible());
    ASSERT_TRUE(Doc().OpenFile(file_));
    EXPECT_TRUE(View().ControlsVisible());
    EXPECT_EQ(View().CurrentPageIndex(), CMachPropertySheet::kGeneral);
    // Just opened: nothing to save.
    EXPECT_FALSE(Doc().IsModified());

    CGenProgramFormatPage& page = Sheet().GeneralPage();
    EXPECT_EQ(page.GetDlgItemText(CGenProgramFormatPage::IDC_X), "100");
    EXPECT_TRUE(page.IsDlgItemVisible(CGenProgramFormatPage::IDC_Z));  // a mill shows X, Y and Z
    page.SetDlgItemText(CGenProgramFormatPage::IDC_X, "2*3");
    page.SetDlgItemText(CGenProgramFormatPage::IDC_COMMENT_START, "");
    page.SetDlgItemText(CGenProgramFormatPage::IDC_TOOLS, "128");
    ASSERT_TRUE(Doc().OnFileSave());
    EXPECT_TRUE(messages_->shown().empty());
    EXPECT_FALSE(Doc().IsModified());

    const Bytes saved = tavotest::ReadBytes(file_);
    ASSERT_EQ(saved.size(), 16256u);
    EXPECT_EQ(DoubleAt(saved, 106), 2.0);
    EXPECT_EQ(saved[147], 0);    // comment start cleared
    EXPECT_EQ(saved[180], 128);  // tools
    EXPECT_EQ(page.GetDlgItemText(CGenProgramFormatPage::IDC_X), "2");

    // Escape and Enter in a field do not close the sheet that is part of the view.
    Sheet().reject();
    Sheet().accept();
    EXPECT_FALSE(Sheet().IsEnded());
    // Choosing a branch only expands it: no page change, nothing modified.
    ASSERT_TRUE(View().SelectTreeItem(2005));
    EXPECT_EQ(View().CurrentPageIndex(), CMachPropertySheet::kGeneral);
    EXPECT_FALSE(Doc().IsModified());
}

// A file just opened and walked through its pages and cycles without a
// change: nothing to save, and leaving asks nothing.
TEST_F(QuillonBuilder, AFileOpenedAndWalkedThroughUnchangedAsksNothing)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    for (int item : {157, 152, 153, 201, 2002})
        ASSERT_TRUE(View().SelectTreeItem(item)) << item;
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Doc().SaveModified());
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(QuillonBuilder, AFieldThePageRefusesStopsTheSave)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    const Bytes before = tavotest::ReadBytes(file_);
    CGenProgramFormatPage& page = Sheet().GeneralPage();
    struct Case {
        int id;
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {CGenProgramFormatPage::IDC_TOOLS, "0", platform::LoadString(5016)},
        {CGenProgramFormatPage::IDC_TOOLS, "129", "Enter an integer between 0 and 128."},
        {CGenProgramFormatPage::IDC_LINES_TO_SKIP, "1001", platform::LoadString(5019)},
        {CGenProgramFormatPage::IDC_Y, "1..2", platform::LoadString(5012)},
    };
    for (const Case& c : cases) {
        page.OnSetActive();
        page.SetDlgItemText(c.id, c.text);
        messages_->clear();
        EXPECT_FALSE(Doc().OnFileSave()) << c.text;
        ASSERT_EQ(messages_->texts(), std::vector<std::string>{c.message}) << c.text;
        EXPECT_EQ(page.GetFocusedControl(), c.id) << c.text;
        EXPECT_EQ(tavotest::ReadBytes(file_), before) << c.text;
    }
}

TEST_F(QuillonBuilder, CyclesStoreTheirWordsIntoTheirSlots)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    // Back spot facing, boring and finish boring have no tree item; the
    // other seven drilling cycles can be chosen.
    for (int id : {158, 159, 160})
        EXPECT_FALSE(View().SelectTreeItem(id)) << id;
    ASSERT_TRUE(View().SelectTreeItem(157));
    ASSERT_TRUE(View().SelectTreeItem(152));
    EXPECT_EQ(View().CurrentPageIndex(), CMachPropertySheet::kDrillCycles);
    CDrillCyclesPage& drill = Sheet().DrillPage();
    ASSERT_EQ(drill.GetCount(CDrillCyclesPage::IDC_WORD_LIST), 5);
    EXPECT_EQ(drill.GetItemText(CDrillCyclesPage::IDC_WORD_LIST, 3), "Dwell at hole bottom");
    EXPECT_EQ(drill.GetDlgItemText(CDrillCyclesPage::IDC_CODE), "G73");

    Choose(drill, CDrillCyclesPage::IDC_WORD_LIST, 3);   // dwell
    drill.SetDlgItemText(CCyclePage::IDC_ADDRESS, "DW");
    Choose(drill, CDrillCyclesPage::IDC_WORD_LIST, 2);   // peck depth
    drill.SetDlgItemText(CCyclePage::IDC_ADDRESS, "PK");
    // Another cycle on the same page: the shown one is stored first.
    ASSERT_TRUE(View().SelectTreeItem(153));
    EXPECT_EQ(View().Data().FindDrillCycleById(152)->words[3].Address(), "DW");
    EXPECT_EQ(View().Data().FindDrillCycleById(152)->words[3].id, 185);
    EXPECT_EQ(View().Data().FindDrillCycleById(152)->words[4].Address(), "PK");
    EXPECT_EQ(View().Data().FindDrillCycleById(152)->words[4].supported, 0);

    // A bad group number keeps the page and the tree on the cycle shown.
    drill.SetDlgItemText(CDrillCyclesPage::IDC_GROUP_NUMBER, "26");
    messages_->clear();
    EXPECT_FALSE(View().SelectTreeItem(209));
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{platform::LoadString(5010)});
    EXPECT_EQ(View().CurrentSelectionId(), 153);
    drill.SetDlgItemText(CDrillCyclesPage::IDC_GROUP_NUMBER, "3");

    ASSERT_TRUE(View().SelectTreeItem(209));
    CTurningCyclePage& turn = Sheet().TurningPage();
    ASSERT_EQ(turn.GetCount(CTurningCyclePage::IDC_WORD_LIST), 11);
    Choose(turn, CTurningCyclePage::IDC_WORD_LIST, 9);   // minimum cutting depth (271)
    turn.SetDlgItemText(CCyclePage::IDC_ADDRESS, "MQ");
    ASSERT_TRUE(Doc().OnFileSave());
    CMachineData saved;
    ASSERT_TRUE(saved.ReadFile(file_));
    EXPECT_EQ(saved.FindDrillCycleById(153)->group, 3);
    EXPECT_EQ(saved.m_RoughThreading.words[10].Address(), "MQ");
    EXPECT_EQ(saved.m_RoughThreading.words[10].id, 271);
}

TEST_F(QuillonBuilder, RoughTurningListFollowsTheMultipleBlockBox)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    ASSERT_TRUE(View().SelectTreeItem(207));
    CTurningCyclePage& turn = Sheet().TurningPage();
    EXPECT_TRUE(turn.IsDlgItemVisible(CTurningCyclePage::IDC_MULTIPLE_BLOCKS));
    EXPECT_EQ(turn.GetItemText(CTurningCyclePage::IDC_WORD_LIST, 5), "Retract amount");
    turn.PressButton(CTurningCyclePage::IDC_MULTIPLE_BLOCKS);
    ASSERT_EQ(turn.GetCount(CTurningCyclePage::IDC_WORD_LIST), 7);
    EXPECT_EQ(turn.GetItemText(CTurningCyclePage::IDC_WORD_LIST, 6), "Relief in Z - direction");
    ASSERT_TRUE(View().SelectTreeItem(201));
    EXPECT_FALSE(turn.IsDlgItemVisible(CTurningCyclePage::IDC_MULTIPLE_BLOCKS));
    EXPECT_EQ(View().Data().m_RoughTurning.multipleBlocks, 0);
}

TEST_F(QuillonBuilder, OpenAsksToSaveModifiedDataAndRefusesForeignNames)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    View().Data().SetMachineName("CHANGED");
    // Cancel: nothing is opened and the data stay.
    messages_->QueueAnswer(platform::IDCANCEL);
    bool asked = false;
    Doc().m_askOpenPath = [&asked] { asked = true; return std::string(); };
    Doc().OnFileOpen();
    EXPECT_FALSE(asked);
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].text, "Save changes to lathe.tfg?");
    EXPECT_EQ(View().Data().MachineName(), "CHANGED");

    // Only the file's own name counts, in exact case.
    const std::string folder = (dir_ / "x.tfg").string();
    std::filesystem::create_directory(folder);
    for (const std::string& name : {(dir_ / "lathe.TFG").string(), folder + "/plain.dat"}) {
        tavotest::WriteBytes(name, tavotest::ReadBytes(file_));
        messages_->clear();
        EXPECT_FALSE(Doc().OpenFile(name)) << name;
        EXPECT_EQ(messages_->texts(), std::vector<std::string>{"Invalid file"}) << name;
    }
    const std::string odd = (dir_ / "part.tfg.old").string();
    tavotest::WriteBytes(odd, tavotest::ReadBytes(file_));
    EXPECT_TRUE(Doc().OpenFile(odd));

    // A damaged file is refused and the data stay as they were.
    const std::string damaged = (dir_ / "damaged.tfg").string();
    Bytes bytes = tavotest::ReadBytes(file_);
    bytes.resize(9000);
    tavotest::WriteBytes(damaged, bytes);
    View().Data().SetMachineName("KEPT");
    messages_->clear();
    EXPECT_FALSE(Doc().OpenFile(damaged));
    EXPECT_EQ(View().Data().MachineName(), "KEPT");
    EXPECT_EQ(Doc().GetPathName(), odd);
}

TEST_F(QuillonBuilder, NewLatheDataFromMachineSetup)
{
    View().m_runSetupDialog = [](CMachineSetupDlg& dialog) {
        dialog.InitDialog();
        EXPECT_EQ(dialog.GetDlgItemText(CMachineSetupDlg::IDC_MACHINE_NAME), "Mach 1");
        // The builder makes lathe files: the dialog asks the two names only.
        EXPECT_EQ(dialog.findChildren<QRadioButton*>().size(), 0);
        EXPECT_EQ(dialog.findChildren<QLineEdit*>().size(), 2);
        dialog.SetDlgItemText(CMachineSetupDlg::IDC_MACHINE_NAME, "Turn 1");
        dialog.PressButton(platform::IDOK);
        return dialog.GetResult();
    };
    Doc().OnFileNew();
    EXPECT_TRUE(View().ControlsVisible());
    EXPECT_TRUE(View().Data().IsLathe());
    EXPECT_EQ(View().Data().FindDrillCycleById(152)->Code(), "");
    // A lathe shows X and Z; its Z is the data's second coordinate.
    CGenProgramFormatPage& page = Sheet().GeneralPage();
    EXPECT_FALSE(page.IsDlgItemVisible(CGenProgramFormatPage::IDC_Z));
    EXPECT_EQ(page.GetDlgItemText(CGenProgramFormatPage::IDC_LABEL_Y), "Z");
    page.SetDlgItemText(CGenProgramFormatPage::IDC_Y, "-5.5");

    // Save asks for a name first.
    const std::string path = (dir_ / "turn").string();
    Doc().m_askSavePath = [&path](const std::string& first) {
        EXPECT_EQ(first, "*.tfg");
        return path;
    };
    ASSERT_TRUE(Doc().OnFileSave());
    EXPECT_EQ(Doc().GetPathName(), path + ".tfg");
    CMachineData saved;
    ASSERT_TRUE(saved.ReadFile(path + ".tfg"));
    EXPECT_EQ(saved.MachineName(), "Turn 1");
    EXPECT_EQ(saved.m_nMachineKind, 1);
    // The Z typed for a lathe is where every reader of a lathe's Z finds it.
    EXPECT_EQ(saved.m_dToolChangeY, -5.5);
    EXPECT_EQ(saved.m_dToolChangeZ, -5.5);
    EXPECT_EQ(saved.FindDrillCycle("G73"), nullptr);
    EXPECT_EQ(saved.FindDrillCycleById(160)->Code(), "");
    // A new lathe speaks the common Fanuc lathe dialect, as the shipped
    // machine data do, apart from its names.
    CMachineData lathe;
    lathe.SetFanucLatheDefaults();
    for (const gmcode_record& expected : lathe.m_GCodeList) {
        const gmcode_record* got = saved.FindGCodeById(expected.id);
        ASSERT_NE(got, nullptr) << expected.id;
        EXPECT_EQ(got->Code(), expected.Code()) << expected.id;
        EXPECT_EQ(got->supported, expected.supported) << expected.id;
        EXPECT_EQ(got->modal, expected.modal) << expected.id;
    }
    EXPECT_EQ(saved.m_dRapidRateMetric, lathe.m_dRapidRateMetric);
    EXPECT_GT(saved.m_dRapidRateMetric, 0.0);
}

TEST_F(QuillonBuilder, GCodePageStoresTheEntryItLeaves)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    ASSERT_TRUE(View().SelectTreeItem(2002));
    CGCodesPage& page = Sheet().GCodesPage();
    ASSERT_EQ(page.GetCount(CGCodesPage::IDC_LIST), 27);
    EXPECT_EQ(page.GetDlgItemText(CGCodesPage::IDC_CODE), "G00;G0");
    page.SetDlgItemText(CGCodesPage::IDC_CODE, "G0");
    page.SetDlgItemText(CGCodesPage::IDC_GROUP_NUMBER, "2a");
    Choose(page, CGCodesPage::IDC_LIST, 1);
    EXPECT_EQ(page.GetCurSel(CGCodesPage::IDC_LIST), 0);
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{platform::LoadString(5010)});
    page.SetDlgItemText(CGCodesPage::IDC_GROUP_NUMBER, "4");
    Choose(page, CGCodesPage::IDC_LIST, 1);
    EXPECT_EQ(View().Data().FindGCodeById(1)->Code(), "G0");
    EXPECT_EQ(View().Data().FindGCodeById(1)->group, 4);
    EXPECT_EQ(page.GetDlgItemText(CGCodesPage::IDC_CODE), "G01;G1");
}

TEST(QuillonStrings, RecordNamesComeFromTheTable)
{
    EXPECT_EQ(platform::LoadString(2402), "Peck drilling cycle");
    EXPECT_EQ(platform::LoadString(2728), "Retract at tool bottom");
}

TEST_F(QuillonBuilder, StartUpOpensTheLastFileOrStaysOpen)
{
    {
        QSettings settings(QStringLiteral("VARNE"), QStringLiteral("Quillon"));
        settings.remove(QStringLiteral("Recent File List"));
    }
    CStartUpDlg empty(frame_);
    empty.InitDialog();
    empty.CheckRadioButton(CStartUpDlg::IDC_NEW, CStartUpDlg::IDC_EXIT, CStartUpDlg::IDC_OPEN_LAST);
    empty.PressButton(platform::IDOK);
    EXPECT_FALSE(empty.IsEnded());
    EXPECT_EQ(messages_->shown().size(), 1u);

    ASSERT_TRUE(Doc().OpenFile(file_));
    ASSERT_TRUE(Doc().OnFileSave());
    CStartUpDlg last(frame_);
    last.InitDialog();
    last.CheckRadioButton(CStartUpDlg::IDC_NEW, CStartUpDlg::IDC_EXIT, CStartUpDlg::IDC_OPEN_LAST);
    last.PressButton(platform::IDOK);
    EXPECT_TRUE(last.IsEnded());
    EXPECT_EQ(Doc().GetPathName(), file_);

    // Save As offers the file's name without folder and extension.
    std::string offered;
    Doc().m_askSavePath = [&](const std::string& first) {
        offered = first;
        return (dir_ / "copy.tfg").string();
    };
    ASSERT_TRUE(Doc().OnFileSaveAs());
    EXPECT_EQ(offered, "lathe");
    // The dialog opens in the folder of the file, not the current one.
    EXPECT_EQ(Doc().SaveAsStartPath(offered), (dir_ / "lathe").string());
    EXPECT_EQ(tavotest::ReadBytes(dir_ / "copy.tfg"), tavotest::ReadBytes(file_));
}

TEST_F(QuillonBuilder, FieldsTypedAfterASaveAreNotLostByOpen)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    ASSERT_TRUE(Doc().OnFileSave());
    ASSERT_FALSE(Doc().IsModified());
    Sheet().GeneralPage().SetDlgItemText(CGenProgramFormatPage::IDC_RAPID_MM, "5000");
    messages_->QueueAnswer(platform::IDYES);
    bool asked = false;
    Doc().m_askOpenPath = [&asked] { asked = true; return std::string(); };
    Doc().OnFileOpen();
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{"Save changes to lathe.tfg?"});
    EXPECT_TRUE(asked);
    CMachineData saved;
    ASSERT_TRUE(saved.ReadFile(file_));
    EXPECT_EQ(saved.m_dRapidRateMetric, 5000.0);

    // Machine setup renames an opened machine; its kind stays as read.
    const int16_t kind = View().Data().m_nMachineKind;
    View().m_runSetupDialog = [](CMachineSetupDlg& dialog) {
        dialog.InitDialog();
        dialog.SetDlgItemText(CMachineSetupDlg::IDC_MACHINE_NAME, "Mach 7");
        dialog.PressButton(platform::IDOK);
        return dialog.GetResult();
    };
    View().OnMachineSetup();
    EXPECT_EQ(View().Data().MachineName(), "Mach 7");
    EXPECT_EQ(View().Data().m_nMachineKind, kind);
}

namespace detail_quillonbuilder_test {

// One list of a page: where it is, the field that shows the chosen entry's
// text, and that text in the data by the entry's id.
struct ListCase {
    const char* name;
    int treeId;
    int listId;
    int fieldId;
    std::function<platform::Dialog&(CMachPropertySheet&)> page;
    std::function<std::string(CMachineData&, int)> text;
    std::function<void(CMachineData&, int, const std::string&)> setText;
};

ncword_record& DrillWord(CMachineData& data, int wordId)
{
    return data.FindDrillCycleById(152)->words[DrillWordSlot(wordId)];
}

ncword_record& ThreadingWord(CMachineData& data, int wordId)
{
    return data.GetMultiBlockCycle(209)->words[MultiBlockWordSlot(209, wordId)];
}

void ClickRow(QListWidget& list, int row)
{
    QListWidgetItem* item = list.item(row);
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::KeyboardModifiers(), list.visualItemRect(item).center());
}

// Types into a field as the user does: click, select all, type.
void TypeInto(QLineEdit& edit, const char* text)
{
    QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, QString::fromLatin1(text));
}

}  // namespace detail_quillonbuilder_test

// A mouse click on an entry shows that entry, the entry left is stored, and
// typing changes the entry shown, on every page with a list.
TEST_F(QuillonBuilder, AClickedEntryIsTheOneShownAndEdited)
{
    using namespace detail_quillonbuilder_test;
    ASSERT_TRUE(Doc().OpenFile(file_));
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));

    auto code = [](gmcode_record* r) { return r->Code(); };
    const ListCase cases[] = {
        {"G codes", quillon::kSectionGCodes, CGCodesPage::IDC_LIST, CGCodesPage::IDC_CODE,
         [](CMachPropertySheet& s) -> platform::Dialog& { return s.GCodesPage(); },
         [code](CMachineData& d, int id) { return code(d.FindGCodeById(id)); },
         [](CMachineData& d, int id, const std::string& t) { d.FindGCodeById(id)->SetCode(t); }},
        {"M codes", quillon::kSectionMCodes, CMCodesPage::IDC_LIST, CMCodesPage::IDC_CODE,
         [](CMachPropertySheet& s) -> platform::Dialog& { return s.MCodesPage(); },
         [code](CMachineData& d, int id) { return code(d.FindMCodeById(id)); },
         [](CMachineData& d, int id, const std::string& t) { d.FindMCodeById(id)->SetCode(t); }},
        {"NC words", quillon::kSectionNCWords, CNCwordsPage::IDC_LIST, CNCwordsPage::IDC_ADDRESS,
         [](CMachPropertySheet& s) -> platform::Dialog& { return s.NCWordsPage(); },
         [](CMachineData& d, int id) { return d.FindNCWordById(id)->Address(); },
         [](CMachineData& d, int id, const std::string& t) {
             d.FindNCWordById(id)->SetAddress(t);
             d.FindNCWordById(id)->supported = 1;
         }},
        {"drilling cycle", 152, CDrillCyclesPage::IDC_WORD_LIST, CCyclePage::IDC_ADDRESS,
         [](CMachPropertySheet& s) -> platform::Dialog& { return s.DrillPage(); },
         [](CMachineData& d, int id) { return DrillWord(d, id).Address(); },
         [](CMachineData& d, int id, const std::string& t) { DrillWord(d, id).SetAddress(t); }},
        {"turning cycle", 209, CTurningCyclePage::IDC_WORD_LIST, CCyclePage::IDC_ADDRESS,
         [](CMachPropertySheet& s) -> platform::Dialog& { return s.TurningPage(); },
         [](CMachineData& d, int id) { return ThreadingWord(d, id).Address(); },
         [](CMachineData& d, int id, const std::string& t) { ThreadingWord(d, id).SetAddress(t); }},
    };
    View().Data().FindDrillCycleById(152)->supported = 1;
    View().Data().GetMultiBlockCycle(209)->supported = 1;
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(View().SelectTreeItem(c.treeId));
        platform::Dialog& page = c.page(Sheet());
        QListWidget& list = *page.Item<QListWidget>(c.listId);
        QLineEdit& field = *page.Item<QLineEdit>(c.fieldId);
        ASSERT_TRUE(list.isVisible() && list.isEnabled());
        ASSERT_GE(list.count(), 3);
        const int first = static_cast<int>(page.GetItemData(c.listId, 0));
        const int second = static_cast<int>(page.GetItemData(c.listId, 1));
        const int third = static_cast<int>(page.GetItemData(c.listId, 2));
        // Entries not yet shown get texts of their own.
        c.setText(View().Data(), second, "U");
        c.setText(View().Data(), third, "V");
        const std::string firstText = c.text(View().Data(), first);
        EXPECT_EQ(page.GetDlgItemText(c.fieldId), firstText);

        ClickRow(list, 2);
        EXPECT_EQ(page.GetCurSel(c.listId), 2);
        EXPECT_EQ(page.GetDlgItemText(c.fieldId), "V");
        TypeInto(field, "W");
        EXPECT_EQ(page.GetDlgItemText(c.fieldId), "W");

        ClickRow(list, 1);
        EXPECT_EQ(page.GetCurSel(c.listId), 1);
        EXPECT_EQ(page.GetDlgItemText(c.fieldId), "U");
        EXPECT_EQ(c.text(View().Data(), third), "W");
        EXPECT_EQ(c.text(View().Data(), first), firstText);
        EXPECT_EQ(c.text(View().Data(), second), "U");

        // The arrow keys move the same way.
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(page.GetDlgItemText(c.fieldId), "W");
        ClickRow(list, 1);
        EXPECT_EQ(page.GetDlgItemText(c.fieldId), "U");

        // A click on the entry shown changes nothing.
        TypeInto(field, "X");
        ClickRow(list, 1);
        EXPECT_EQ(page.GetDlgItemText(c.fieldId), "X");
        // Leaving the page stores the entry shown.
        ASSERT_TRUE(View().SelectTreeItem(quillon::kSectionGeneral));
        EXPECT_EQ(c.text(View().Data(), second), "X");
        EXPECT_EQ(c.text(View().Data(), third), "W");
    }
}

TEST_F(QuillonBuilder, AClickAwayFromAFaultyEntryKeepsItShownAndSelected)
{
    using detail_quillonbuilder_test::ClickRow;
    ASSERT_TRUE(Doc().OpenFile(file_));
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    ASSERT_TRUE(View().SelectTreeItem(quillon::kSectionGCodes));
    CGCodesPage& page = Sheet().GCodesPage();
    QListWidget& list = *page.Item<QListWidget>(CGCodesPage::IDC_LIST);
    ClickRow(list, 1);
    page.SetDlgItemText(CGCodesPage::IDC_GROUP_NUMBER, "26");
    messages_->clear();
    ClickRow(list, 3);
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{platform::LoadString(5010)});
    EXPECT_EQ(page.GetCurSel(CGCodesPage::IDC_LIST), 1);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(page.GetDlgItemText(CGCodesPage::IDC_CODE), "G01;G1");
    page.SetDlgItemText(CGCodesPage::IDC_GROUP_NUMBER, "5");
    ClickRow(list, 3);
    EXPECT_EQ(View().Data().FindGCodeById(page.CurrentId())->Code(), page.GetDlgItemText(CGCodesPage::IDC_CODE));
    EXPECT_EQ(View().Data().FindGCodeById(static_cast<int>(page.GetItemData(CGCodesPage::IDC_LIST, 1)))->group, 5);
}

TEST_F(QuillonBuilder, TheTreeClickedAwayFromAFaultyCycleStaysOnIt)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    QTreeWidget& tree = *View().Tree();
    auto click = [&tree](int id) {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == id) {
                tree.scrollToItem(*it);
                QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::KeyboardModifiers(),
                                  tree.visualItemRect(*it).center());
                return;
            }
        ADD_FAILURE() << id;
    };
    auto selectedId = [&tree] {
        const QList<QTreeWidgetItem*> items = tree.selectedItems();
        return items.size() == 1 ? items[0]->data(0, Qt::UserRole).toInt() : -1;
    };
    click(152);
    EXPECT_EQ(View().CurrentSelectionId(), 152);
    CDrillCyclesPage& drill = Sheet().DrillPage();
    EXPECT_EQ(drill.GetDlgItemText(CDrillCyclesPage::IDC_CODE), "G73");

    drill.SetDlgItemText(CDrillCyclesPage::IDC_GROUP_NUMBER, "26");
    click(153);
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{platform::LoadString(5010)});
    EXPECT_EQ(View().CurrentSelectionId(), 152);
    EXPECT_EQ(tree.currentItem()->data(0, Qt::UserRole).toInt(), 152);
    EXPECT_EQ(selectedId(), 152);

    // A branch only opens; the page and its cycle stay.
    drill.SetDlgItemText(CDrillCyclesPage::IDC_GROUP_NUMBER, "4");
    click(quillon::kSectionDrillCycles);
    EXPECT_EQ(View().CurrentSelectionId(), 152);
    click(153);
    EXPECT_EQ(View().CurrentSelectionId(), 153);
    EXPECT_EQ(selectedId(), 153);
    EXPECT_EQ(drill.GetDlgItemText(CDrillCyclesPage::IDC_CODE), View().Data().FindDrillCycleById(153)->Code());
    EXPECT_EQ(View().Data().FindDrillCycleById(152)->group, 4);

    // The arrow keys choose the same way.
    const int below = tree.itemBelow(tree.currentItem())->data(0, Qt::UserRole).toInt();
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(View().CurrentSelectionId(), below);
    EXPECT_EQ(selectedId(), below);
}

// Each row of the tree, the cycles' names too, reads in full beside its
// indentation: none is cut short.
TEST_F(QuillonBuilder, TheTreeShowsEveryNameWhole)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    QTreeWidget& tree = *View().Tree();
    int rows = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++rows) {
        const QRect cell = tree.visualItemRect(*it);
        const int icon = (*it)->icon(0).isNull() ? 0 : tree.iconSize().width();
        const int textEnd = cell.left() + icon + tree.fontMetrics().horizontalAdvance((*it)->text(0));
        EXPECT_LE(textEnd, tree.viewport()->width()) << (*it)->text(0).toStdString();
    }
    EXPECT_GT(rows, 20);
}

// The sections show a closed folder, and their page while chosen; the
// cycles show their page.
TEST_F(QuillonBuilder, TheTreeShowsItsImages)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    QTreeWidget& tree = *View().Tree();
    const auto image = [](const QIcon& icon, QIcon::Mode mode) { return icon.pixmap(17, 16, mode).toImage(); };
    const QImage folder = image(quillon::QuillonTreeImage(1), QIcon::Normal);
    const QImage page = image(quillon::QuillonTreeImage(0), QIcon::Normal);
    ASSERT_FALSE(folder.isNull());
    ASSERT_NE(folder, page);
    ASSERT_EQ(tree.topLevelItemCount(), 6);
    int cycles = 0;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* section = tree.topLevelItem(i);
        SCOPED_TRACE(section->text(0).toStdString());
        EXPECT_EQ(image(section->icon(0), QIcon::Normal), folder);
        EXPECT_EQ(image(section->icon(0), QIcon::Selected), page);
        for (int k = 0; k < section->childCount(); ++k, ++cycles)
            EXPECT_EQ(image(section->child(k)->icon(0), QIcon::Normal), page) << section->child(k)->text(0).toStdString();
    }
    EXPECT_GT(cycles, 15);
}

// A machine's data are edited on a 1024 x 768 screen as well: the widest
// page scrolls inside the view instead of pushing the window off the screen.
TEST_F(QuillonBuilder, EveryMenuItemSaysWhatItDoesInTheStatusBar)
{
    const QList<QAction*> tops = frame_.menuBar()->actions();
    ASSERT_EQ(tops.size(), 2);
    int items = 0;
    for (QAction* top : tops) {
        emit top->menu()->aboutToShow();
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator())
                continue;
            // The recent files, as many as were used.
            const int id = item->data().toInt();
            if (id < quillon::CMainFrame::ID_FILE_MRU_FILE1 || id > quillon::CMainFrame::ID_FILE_MRU_FILE1 + 3)
                ++items;
            const QString label = item->text().remove('&');
            EXPECT_FALSE(item->statusTip().isEmpty()) << label.toStdString();
            EXPECT_NE(item->statusTip(), label) << label.toStdString();
        }
    }
    EXPECT_EQ(items, 7);
}

TEST_F(QuillonBuilder, EveryPageFitsA1024By768Screen)
{
    ASSERT_TRUE(Doc().OpenFile(file_));
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    for (int page = 0; page < Sheet().GetPageCount(); ++page) {
        ASSERT_TRUE(Sheet().SetActivePage(page));
        QCoreApplication::processEvents();
        const QSize least = frame_.minimumSizeHint().expandedTo(frame_.minimumSize());
        EXPECT_LE(least.width(), 1024 - 16) << "page " << page;
        EXPECT_LE(least.height(), 768 - 48) << "page " << page;
    }
    // Where the screen has room a window widened by the user shows the
    // whole sheet unscrolled, the widest page (a turning cycle's) too.
    ASSERT_TRUE(View().SelectTreeItem(quillon::ZezaCycleTreeIds().front()));
    QScrollArea* scroll = View().findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QTest::qWait(50);
    // A smaller screen (Qt's offscreen one is 800 x 600) keeps the window
    // to its size, and then the page rightly scrolls.
    const int wanted = frame_.width() - scroll->maximumViewportSize().width() + scroll->widget()->sizeHint().width();
    if (frame_.screen()->availableGeometry().width() < wanted)
        return;
    frame_.resize(wanted, std::max(frame_.height(), frame_.height() - scroll->maximumViewportSize().height() +
                                                        scroll->widget()->sizeHint().height()));
    QTest::qWait(50);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
        << "window " << frame_.width() << ", page " << scroll->widget()->sizeHint().width() << ", shown "
        << scroll->viewport()->width();
}

// Quillon opens in the screen's corner at 765 x 580. Its File menu lists
// the recent files itself, numbered, between Save As and Exit (the place
// greyed while none was used); choosing one opens it.
TEST_F(QuillonBuilder, StartsInTheCornerWithTheRecentFilesInTheFileMenu)
{
    {
        QSettings settings(QStringLiteral("VARNE"), QStringLiteral("Quillon"));
        settings.remove(QStringLiteral("Recent File List"));
    }
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    EXPECT_EQ(frame_.pos(), QPoint(0, 0));
    EXPECT_EQ(frame_.size(), QSize(765, 580));

    // The File menu as it drops from the menu bar.
    const auto shown = [this] {
        QMenuBar* bar = frame_.menuBar();
        QAction* file = bar->actions().value(0);
        EXPECT_NE(file, nullptr);
        QMenu* menu = file != nullptr ? file->menu() : nullptr;
        std::vector<QAction*> items;
        if (menu == nullptr)
            return items;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(file).center());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction* item : menu->actions())
            items.push_back(item);
        menu->close();
        return items;
    };
    const auto texts = [](const std::vector<QAction*>& items) {
        std::vector<std::string> out;
        for (QAction* item : items) {
            EXPECT_EQ(item->menu(), nullptr) << "a submenu in the File menu: " << item->text().toStdString();
            out.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        }
        return out;
    };
    std::vector<QAction*> items = shown();
    EXPECT_EQ(texts(items), (std::vector<std::string>{"&New", "&Open...", "&Save", "Save &As...", "-", "Recent File",
                                                      "-", "E&xit"}));
    ASSERT_GT(items.size(), 5u);
    EXPECT_FALSE(items[5]->isEnabled());

    const std::string other = (dir_ / "other.tfg").string();
    tavotest::WriteBytes(other, tavotest::ReadBytes(file_));
    ASSERT_TRUE(Doc().OpenFile(file_));
    ASSERT_TRUE(Doc().OpenFile(other));
    items = shown();
    EXPECT_EQ(texts(items), (std::vector<std::string>{"&New", "&Open...", "&Save", "Save &As...", "-", "&1 " + other,
                                                      "&2 " + file_, "-", "E&xit"}));
    ASSERT_GT(items.size(), 6u);
    EXPECT_TRUE(items[6]->isEnabled());
    items[6]->trigger();
    EXPECT_EQ(Doc().GetPathName(), file_);
}

// The window opens in the screen's corner and, once a file shows, is made as
// small as its form wants, never larger; the user then makes it smaller or
// larger, and choosing pages in the tree keeps the size given.
TEST_F(QuillonBuilder, TheWindowShrinksToItsFormAndKeepsTheSizeTheUserGives)
{
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    const QSize start = frame_.size();
    ASSERT_TRUE(Doc().OpenFile(file_));
    QCoreApplication::processEvents();
    const QSize fitted = frame_.size();
    EXPECT_LE(fitted.width(), start.width());
    EXPECT_LE(fitted.height(), start.height());
    // Every page, the cycles' with their names too, still shows whole where
    // the screen has room.
    QScrollArea* scroll = View().findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (const int item : {152, quillon::ZezaCycleTreeIds().front()}) {
        ASSERT_TRUE(View().SelectTreeItem(item));
        QCoreApplication::processEvents();
        const QSize page = scroll->widget()->sizeHint();
        const QSize shown = scroll->viewport()->size();
        if (fitted.width() < start.width()) {
            EXPECT_GE(shown.width(), page.width()) << item;
        }
        if (fitted.height() < start.height()) {
            EXPECT_GE(shown.height(), page.height()) << item;
        }
    }
    for (const QSize given : {QSize(700, 500), fitted + QSize(150, 100)}) {
        SCOPED_TRACE(std::to_string(given.width()) + " x " + std::to_string(given.height()));
        frame_.resize(given);
        QCoreApplication::processEvents();
        ASSERT_EQ(frame_.size(), given);
        for (const int item : std::vector<int>{quillon::kSectionGCodes, 152, quillon::ZezaCycleTreeIds().back(),
                                               quillon::kSectionGeneral}) {
            ASSERT_TRUE(View().SelectTreeItem(item)) << item;
            QCoreApplication::processEvents();
            EXPECT_EQ(frame_.size(), given) << "after choosing " << item;
        }
    }
}

// A window narrower than the sheet scrolls it sideways; the fitted height
// leaves room for that bar, so the sheet does not scroll up and down too.
TEST_F(QuillonBuilder, AWindowNarrowerThanTheSheetScrollsItOnlySideways)
{
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    // Narrower than the sheet, and as high as the screen lets it be.
    frame_.resize(600, frame_.screen()->availableGeometry().height() - 48);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Doc().OpenFile(file_));
    QCoreApplication::processEvents();
    QScrollArea* scroll = View().findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    if (frame_.height() - scroll->viewport()->height() + scroll->widget()->minimumSizeHint().height() +
            scroll->horizontalScrollBar()->sizeHint().height() >
        frame_.screen()->availableGeometry().height())
        GTEST_SKIP() << "the screen is too low for the whole sheet";
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
        << "window " << frame_.height() << ", page " << scroll->widget()->minimumSizeHint().height() << ", shown "
        << scroll->viewport()->height();
}

// Before a file shows, the form is empty but for the program's picture,
// which keeps its own size instead of filling the window's height.
TEST_F(QuillonBuilder, TheEmptyFormKeepsItsPictureAtItsSize)
{
    frame_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame_));
    ASSERT_FALSE(View().ControlsVisible());
    QCoreApplication::processEvents();
    ASSERT_NE(View().Picture(), nullptr);
    EXPECT_EQ(View().Picture()->size(), View().Picture()->sizeHint());
}

// The program's pictures: each start-up choice with its own, the About box
// and the view with theirs, and the window with the program icon.
TEST_F(QuillonBuilder, StartUpAboutAndViewShowTheirPictures)
{
    const auto drawn = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c != QColor(Qt::white) && c != platform::Sketch::kBackground;
            }
        return n;
    };
    CStartUpDlg startUp(frame_);
    startUp.InitDialog();
    std::set<QByteArray> pictures;
    for (int id : {CStartUpDlg::IDC_NEW, CStartUpDlg::IDC_OPEN, CStartUpDlg::IDC_EXIT}) {
        auto* radio = startUp.Item<QRadioButton>(id);
        ASSERT_NE(radio, nullptr);
        ASSERT_FALSE(radio->icon().isNull()) << id;
        const QImage image = radio->icon().pixmap(32, 32).toImage();
        EXPECT_GT(drawn(image), 60) << id;
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                   static_cast<int>(image.sizeInBytes())));
    }
    EXPECT_EQ(pictures.size(), 3u);
    EXPECT_FALSE(startUp.Item<QRadioButton>(CStartUpDlg::IDC_OPEN_LAST)->icon().isNull());

    CAboutDlg about;
    about.InitDialog();
    auto* aboutPicture = dynamic_cast<platform::PictureControl*>(about.GetDlgItem(CAboutDlg::IDC_PICTURE));
    ASSERT_NE(aboutPicture, nullptr);
    aboutPicture->resize(aboutPicture->sizeHint());
    EXPECT_GT(drawn(aboutPicture->grab().toImage()), 500);

    platform::PictureControl* view = View().Picture();
    ASSERT_NE(view, nullptr);
    view->resize(view->sizeHint());
    EXPECT_GT(drawn(view->grab().toImage()), 500);
    ASSERT_NE(View().IconLabel(), nullptr);
    EXPECT_FALSE(View().IconLabel()->pixmap().isNull());
    EXPECT_FALSE(frame_.windowIcon().isNull());
}
