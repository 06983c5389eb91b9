// The set-up sheets and dialogs driven headless: controls filled by id,
// buttons pressed, messages and stored values checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/framework/ui/CWSetUpDocumentPage.h"
#include "machining/framework/ui/CWSetUpZezaPage1.h"
#include "machining/framework/ui/CWSetUpZezaPage2.h"
#include "machining/framework/ui/CWSetUpZezaSheet.h"
#include "machining/framework/ui/SetUpMaterials.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <QImage>
#include <QPushButton>

namespace detail_setupdialogs_test {

// Tests open a sheet, work on its pages and copy the result back with CopyFromZezaSheet. Until
// then the sheet changes only its own m_values, apart from the defaults object it points to.
class TurningSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetGeometryTolerance(0.001);
        // The material list comes from a replaceable source, so the tests know its rows and ids:
        // Steel is 1 and Aluminium is 2.
        SetSetUpMaterialSourceForTesting([] {
            return SetUpMaterialRows{{"Steel", 1}, {"Aluminium", 2}};
        });
        defaults_.CreateFactoryDefaults(0);
    }
    // The source is not a member of the fixture and would outlast it. An empty function takes the
    // two test rows out again, so that later tests do not see them.
    void TearDown() override { SetSetUpMaterialSourceForTesting({}); }

    // A sheet on the work set-up, opened as the document opens it.
    std::unique_ptr<CWSetUpZezaSheet> Open(int existingJob)
    {
        auto sheet = std::make_unique<CWSetUpZezaSheet>(&defaults_, existingJob);
        // The values have to be copied in before InitDialog, which fills the controls from them. A
        // test that wants other starting values must therefore change setUp_ before it calls Open.
        setUp_.CopyToZezaSheet(sheet->m_values);
        sheet->InitDialog();
        return sheet;
    }

    platform::ScopedRecordingMessages messages_;
    CTavDefaultsList defaults_;
    CWorkSetUp setUp_;
};

// Each unit system has a clearance default of its own. Switching from mm to inch shows 1.25, not 5
// / 25.4 = 0.197, and switching back shows 5 again.
TEST_F(TurningSheet, NewJobShowsTheDefaultsOfTheUnitSystemUnconverted)
{
    auto sheet = Open(0);
    CWSetUpZezaPage1& p1 = sheet->Page1();
    EXPECT_EQ(p1.GetDlgItemText(5832), "5");
    EXPECT_EQ(p1.GetDlgItemText(5718), "Steel");  // id -1: the first material
    EXPECT_EQ(sheet->m_values.materialId, 1);
    ASSERT_TRUE(p1.PressButton(6398));
    EXPECT_EQ(p1.GetDlgItemText(5832), "1.25");
    // The unit buttons act on the defaults object itself, not just on the text shown on the page.
    EXPECT_TRUE(defaults_.IsInch());
    ASSERT_TRUE(p1.PressButton(5847));
    EXPECT_EQ(p1.GetDlgItemText(5832), "5");
}

// A page is checked when it is left: SetActivePage returns false and the page stays active until
// its fields are in order. Each refusal is told apart by the text of its message.
TEST_F(TurningSheet, LeavingThePagesChecksTheirFields)
{
    auto sheet = Open(0);
    CWSetUpZezaPage1& p1 = sheet->Page1();
    p1.SetDlgItemText(6273, "0");
    // The outer and inner clearance diameters are equal here, and that is already refused; the
    // outer one has to be the larger.
    p1.SetDlgItemText(5819, "50");
    p1.SetDlgItemText(6143, "50");
    EXPECT_FALSE(sheet->SetActivePage(1));
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40115));
    p1.SetDlgItemText(5819, "");
    EXPECT_FALSE(sheet->SetActivePage(1));
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40569));
    p1.SetDlgItemText(5819, "80");
    // Number fields take arithmetic, so "20+5" is read as 25. Leaving the page is also what moves
    // the value into m_values.
    p1.SetDlgItemText(6143, "20+5");
    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_DOUBLE_EQ(sheet->m_values.clearanceId, 25.0);

    CWSetUpZezaPage2& p2 = sheet->Page2();
    p2.SetDlgItemText(5829, "10");
    EXPECT_FALSE(sheet->SetActivePage(2));
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40894));
    // With 5829 now at -200 a different message appears, so that value has passed and the -10 in
    // 6157 is what stops the page.
    p2.SetDlgItemText(5829, "-200");
    p2.SetDlgItemText(6157, "-10");
    EXPECT_FALSE(sheet->SetActivePage(2));
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40156));
}

// A job's clearances inside its blank (Ø70 from Z1) are refused on their
// fields as the other clearances are: the rapids to and from them would run
// through the stock. On the blank's surface they are accepted.
TEST_F(TurningSheet, ClearancesInsideTheJobsBlankAreRefused)
{
    auto sheet = Open(1);
    // The first three numbers are the radius 35 and the Z range from -80 to 1. The fields on the
    // page hold diameters, so a clearance of 50 means radius 25, which lies inside the stock.
    const BlankExtent blank{35.0, -80.0, 1.0, true, -70.0};
    // The sheet gets only a pointer, so the blank has to stay alive for as long as pages are being
    // checked against it.
    sheet->m_pBlank = &blank;
    CWSetUpZezaPage1& p1 = sheet->Page1();
    struct Case {
        const char* od;
        const char* z;
        unsigned message;  // 0: accepted
        int focused;
    } cases[] = {
        {"50", "5", 40766, 5819},
        {"80", "0.5", 40767, 5832},
        {"70", "1", 0, 0},
        {"80", "5", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.od) + " / " + c.z);
        // An accepted case leaves the sheet on page 1, so each case first goes back to the page
        // whose fields it fills.
        ASSERT_TRUE(sheet->SetActivePage(0));
        messages_->clear();
        p1.SetDlgItemText(6273, "-75");
        p1.SetDlgItemText(5819, c.od);
        p1.SetDlgItemText(5832, c.z);
        EXPECT_EQ(sheet->SetActivePage(1), c.message == 0);
        if (c.message == 0) {
            EXPECT_TRUE(messages_->shown().empty());
            continue;
        }
        ASSERT_FALSE(messages_->shown().empty());
        EXPECT_EQ(messages_->last()->text, platform::LoadString(c.message));
        // Without an active window Qt reports no focus widget at all, which can happen in a
        // headless run. The field is therefore compared only when there is a focus.
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == nullptr || focused == p1.GetDlgItem(c.focused));
    }
}

// OK fills m_values, and the set-up changes only when CopyFromZezaSheet is called. The material
// was never chosen by hand: the first row, Steel, is taken and its name reaches the set-up.
TEST_F(TurningSheet, OkStoresTheSetUpAndTheToolPositionFollowsTheRearTurret)
{
    auto sheet = Open(0);
    CWSetUpZezaPage1& p1 = sheet->Page1();
    p1.SetDlgItemText(6273, "-30");
    p1.SetDlgItemText(5819, "60");
    // Going on to the document page leaves the first page and so runs its checks. That is why the
    // jaw position and the outer clearance are filled in beforehand.
    ASSERT_TRUE(sheet->SetActivePage(2));
    sheet->DocumentPage().SetDlgItemText(5935, "Shaft");
    ASSERT_TRUE(sheet->PressButton(platform::IDOK));
    ASSERT_EQ(sheet->GetResult(), platform::IDOK);
    setUp_.CopyFromZezaSheet(sheet->m_values);
    EXPECT_EQ(setUp_.m_strPartName, "Shaft");
    EXPECT_EQ(setUp_.m_strMaterial, "Steel");
    EXPECT_DOUBLE_EQ(setUp_.m_dJawPosition, -30.0);
    // In the stored position x is the tool change Z, which is 10 by default, and y is the distance
    // across the axis.
    EXPECT_DOUBLE_EQ(setUp_.GetCurrentToolPosition().x, 10.0);
    EXPECT_DOUBLE_EQ(setUp_.GetCurrentToolPosition().y, 100.0);
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(TurningSheet, ExistingJobKeepsUnitsProgramModeAndPartsFixed)
{
    // This has to be set before Open, which copies the set-up into the sheet.
    setUp_.m_nMaterialId = 2;
    auto sheet = Open(1);
    EXPECT_FALSE(sheet->Page1().IsDlgItemEnabled(5847));
    EXPECT_FALSE(sheet->Page1().IsDlgItemEnabled(6398));
    EXPECT_EQ(sheet->Page1().GetDlgItemText(5718), "Aluminium");
    EXPECT_EQ(sheet->Page1().GetDlgItemText(5819), "");  // undefined: blank
    // The undefined outer clearance would be refused as an empty field, so it is filled in before
    // moving to the second page.
    sheet->Page1().SetDlgItemText(5819, "60");
    sheet->Page1().SetDlgItemText(6273, "0");
    ASSERT_TRUE(sheet->SetActivePage(1));
    for (int id : {5868, 6402, 5628})
        EXPECT_FALSE(sheet->Page2().IsDlgItemEnabled(id)) << id;
}

TEST_F(TurningSheet, SaveAsDefaultShowsTheRowsAndStoresOnlyOnSave)
{
    auto sheet = Open(0);
    CWSetUpZezaPage1& p1 = sheet->Page1();
    p1.SetDlgItemText(6273, "0");
    p1.SetDlgItemText(5832, "7.5");
    std::vector<std::string> rows;
    int answer = platform::IDCANCEL;
    // The answer is captured by reference, so the same callback cancels on the first press and
    // confirms on the second.
    sheet->m_runSaveAsDefault = [&](CSaveAsDefaultDlg& dlg) {
        dlg.InitDialog();
        rows = dlg.GetRows();
        return answer;
    };
    ASSERT_TRUE(sheet->PressButton(6389));
    // GetRows returns one flat list with labels at even and values at odd positions, so 26 strings
    // are 13 rows. Row 5, for example, is the pair at 10 and 11, the Z clearance.
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0], "Units");
    EXPECT_EQ(rows[1], "mm");
    EXPECT_EQ(rows[3], "Steel");
    EXPECT_EQ(rows[10], "Clearance Z");
    // The list shows the 7.5 typed on the page, although it is not a default yet.
    EXPECT_EQ(rows[11], "7.500000");
    EXPECT_EQ(rows[12], "Tool change position ( Front turret) ");
    EXPECT_EQ(rows[13], "X =  -200.00000, Z =    10.00000");
    // After Cancel the stored default is still the factory value 5. Only the second run, answered
    // with OK, changes it to 7.5.
    EXPECT_DOUBLE_EQ(defaults_.GetWorkSetUpDefaults()->m_dClearanceZ, 5.0);
    answer = platform::IDOK;
    ASSERT_TRUE(sheet->PressButton(6389));
    EXPECT_DOUBLE_EQ(defaults_.GetWorkSetUpDefaults()->m_dClearanceZ, 7.5);
    EXPECT_EQ(defaults_.GetWorkSetUpDefaults()->m_nMaterialId, 1);
}

// The sheet has its Help button; the second page's group captions are blue
// and the fields inside are not.
TEST_F(TurningSheet, HelpButtonAndBlueCaptionsOfTheSecondPage)
{
    auto sheet = Open(0);
    ASSERT_NE(sheet->GetDlgItem(platform::IDHELP), nullptr);
    CWSetUpZezaPage2& page = sheet->Page2();
    EXPECT_EQ(page.HelpContext(), platform::kDialogHelpBase + 3101);
    const QColor blue(0, 0, 255);
    for (int group : {CWSetUpZezaPage2::kJawSizeGroup, CWSetUpZezaPage2::kToolChangeGroup,
                      CWSetUpZezaPage2::kMountingGroup}) {
        QWidget* box = page.GetDlgItem(group);
        ASSERT_NE(box, nullptr) << group;
        EXPECT_EQ(box->palette().color(QPalette::WindowText), blue) << group;
        // Qt children inherit the palette of their parent, so the blue of a group box would spread
        // to the fields inside it unless they are given their own colour.
        for (QWidget* inside : box->findChildren<QWidget*>())
            EXPECT_NE(inside->palette().color(QPalette::WindowText), blue) << group;
    }
}

// The material's help button shows its picture, the help sign, and no text.
TEST_F(TurningSheet, TheMaterialHelpButtonShowsItsPicture)
{
    auto sheet = Open(0);
    auto* help = sheet->Page1().Item<QPushButton>(5720);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->text().isEmpty());
    ASSERT_FALSE(help->icon().isNull());
    // The icon is drawn at the size the button uses, so the pixels counted are those the user
    // sees.
    const QImage picture = help->icon().pixmap(help->iconSize()).toImage();
    int blue = 0, white = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            blue += c == QColor(0, 0, 255);
            white += c == QColor(255, 255, 255);
        }
    // The blue ground has to cover more than a quarter of the picture. The white of the sign is
    // thin, so a few pure white pixels are enough.
    EXPECT_GT(blue, picture.width() * picture.height() / 4);
    EXPECT_GT(white, 10) << "the question mark";
}

// Shown, the Data column leaves the values in view.
TEST(SaveAsDefaultDialog, TheValuesAreInViewWhenItOpens)
{
    CSaveAsDefaultDlg dlg;
    dlg.AddDoubleValue("Tool change position ( Front turret) ", 2.0);
    dlg.AddTextById(25098, 25096);
    dlg.InitDialog();
    // Column widths depend on the real size of the list, which is settled only once the dialog is
    // shown and its events are processed.
    dlg.show();
    QApplication::processEvents();
    auto* list = dlg.Item<QTreeWidget>(6300);
    ASSERT_NE(list, nullptr);
    const int shown = list->viewport()->width();
    // In a list 400 pixels wide, for example, the Value column has to start before pixel 280 and
    // the Data column has to be at least 200 wide.
    EXPECT_LT(list->header()->sectionPosition(1), shown * 7 / 10);
    EXPECT_GE(list->header()->sectionSize(0), shown / 2);
}

// Each label reads in full in the Data column and each value in the part of
// the Value column in view, as the tool sheet's rows are.
TEST(SaveAsDefaultDialog, LabelsAndValuesReadInFull)
{
    CSaveAsDefaultDlg dlg;
    dlg.AddRow("Selected tool", "Face groove tool M");
    dlg.AddRow("Go to tool change position", "Yes");
    dlg.AddRow("Radial shift before tool retraction in X", "0.200000");
    dlg.InitDialog();
    dlg.show();
    QApplication::processEvents();
    auto* list = dlg.Item<QTreeWidget>(6300);
    ASSERT_NE(list, nullptr);
    const QFontMetrics metrics(list->font());
    // The visible part of the Value column is measured from its start to the edge of the viewport.
    // Its section size would not do, since a column can reach beyond the edge.
    const int inView = list->viewport()->width() - list->header()->sectionPosition(1);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        // The 12 pixels leave room for the cell margins around the text, which the font metrics do
        // not include.
        EXPECT_GE(list->header()->sectionSize(0), metrics.horizontalAdvance(item->text(0)) + 12)
            << "the label \"" << item->text(0).toStdString() << "\" is cut";
        EXPECT_GE(inView, metrics.horizontalAdvance(item->text(1)) + 12)
            << "the value \"" << item->text(1).toStdString() << "\" runs out of view";
    }
}

// Rows are added before InitDialog, which puts them into the list. Doubles get six decimals, and
// the ById variants take their texts from the string table. A dialog without rows has to open as
// well, with an empty list.
TEST(SaveAsDefaultDialog, RowsAndButtons)
{
    CSaveAsDefaultDlg dlg;
    dlg.AddDoubleValue("Safe approach", 2.0);
    dlg.AddIntValueById(25095, 3);
    dlg.AddTextById(25098, 25096);
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCount(6300), 3);
    EXPECT_EQ(dlg.GetItemText(6300, 0, 1), "2.000000");
    EXPECT_EQ(dlg.GetItemText(6300, 1, 0), "Jaw height");
    EXPECT_EQ(dlg.GetItemText(6300, 2, 1), "Radius");
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
    CSaveAsDefaultDlg empty;
    empty.InitDialog();
    EXPECT_EQ(empty.GetCount(6300), 0);
}

}  // namespace detail_setupdialogs_test

#include "machining/framework/ui/CTableSetupPage.h"
#include "machining/framework/ui/CWSetUpMillPage1.h"
#include "machining/framework/ui/CWSetUpMillSheet.h"

namespace detail_setupdialogs_mill_test {

// The same arrangement as for turning, with a single material. There is no Open helper here, so
// each test copies the set-up into the sheet before InitDialog by itself.
class MillingSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSetUpMaterialSourceForTesting([] { return SetUpMaterialRows{{"Steel", 1}}; });
        defaults_.CreateFactoryDefaults(0);
    }
    void TearDown() override { SetSetUpMaterialSourceForTesting({}); }

    platform::ScopedRecordingMessages messages_;
    CTavDefaultsList defaults_;
    CWorkSetUp setUp_;
};

TEST_F(MillingSheet, ChecksToolChangeAndStoresThePosition)
{
    CWSetUpMillSheet sheet(&defaults_, 0);
    setUp_.CopyToMillSheet(sheet.m_values);
    sheet.InitDialog();
    CWSetUpMillPage1& p1 = sheet.Page1();
    EXPECT_EQ(p1.GetDlgItemText(5960), "100");
    // The value is out of range and keeps the first page active. The 50 typed next is accepted and
    // later found as the y of the stored tool position.
    p1.SetDlgItemText(5978, "100000");
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40117));
    p1.SetDlgItemText(5978, "50");
    ASSERT_TRUE(sheet.SetActivePage(1));
    sheet.TablePage().Choose(3);
    ASSERT_TRUE(sheet.PressButton(platform::IDOK));
    setUp_.CopyFromMillSheet(sheet.m_values);
    // The kind chosen on the table page reaches the set-up through m_values, like the fields of
    // the first page. The copy also marks the set-up as defined.
    EXPECT_EQ(setUp_.m_nTableSetUpKind, 3);
    EXPECT_DOUBLE_EQ(setUp_.GetCurrentToolPosition().y, 50.0);
    EXPECT_EQ(setUp_.m_nDefined, 1);
}

TEST_F(MillingSheet, SaveAsDefaultStoresTheMillingDefaults)
{
    CWSetUpMillSheet sheet(&defaults_, 0);
    setUp_.CopyToMillSheet(sheet.m_values);
    sheet.InitDialog();
    sheet.Page1().SetDlgItemText(5975, "12.5");
    std::vector<std::string> rows;
    sheet.m_runSaveAsDefault = [&](CSaveAsDefaultDlg& dlg) {
        // The rows are read without InitDialog, so the sheet must have added them before it hands
        // the dialog over.
        rows = dlg.GetRows();
        return int(platform::IDOK);
    };
    ASSERT_TRUE(sheet.PressButton(6389));
    // Eight strings are four rows. The three tool change coordinates share one value with three
    // decimals, so the typed 12.5 reads "12.500" there.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], "Units");
    EXPECT_EQ(rows[1], "MM");
    EXPECT_EQ(rows[5], "X = 12.500, Y = 100.000,Z = 100.000");
    EXPECT_DOUBLE_EQ(defaults_.GetWorkSetUpDefaults()->m_dMillToolChangeX, 12.5);
}

TEST(TableSetupPage, ChoosingAnotherKindStopsTheAnimationAndShowsThePicture)
{
    int kind = 1;
    // The page keeps a reference to the variable, so each button press changes kind at once and no
    // OK is needed.
    CTableSetupPage page(kind);
    page.InitDialog();
    // No sheet is around to activate the page, so the test makes that call itself.
    page.OnSetActive();
    EXPECT_EQ(page.IsDlgButtonChecked(6924), 1);
    EXPECT_FALSE(page.GetAnimation(1).open);  // no such file here: an empty control
    ASSERT_TRUE(page.PressButton(6931));
    EXPECT_EQ(kind, 4);
    // The still picture of the chosen kind is hidden, as its animation takes the place. Choosing
    // another kind stops that animation and brings the picture back.
    EXPECT_FALSE(page.IsDlgItemVisible(CTableSetupPage::PictureOf(4)));
    ASSERT_TRUE(page.PressButton(6924));
    EXPECT_EQ(kind, 1);
    EXPECT_FALSE(page.GetAnimation(4).playing);
    EXPECT_TRUE(page.IsDlgItemVisible(CTableSetupPage::PictureOf(4)));
}

}  // namespace detail_setupdialogs_mill_test
