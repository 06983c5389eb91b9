// The library window: adding a library as a copy of another one, with the
// copy on its own thread, and what stays refused meanwhile.
#include "tools/ToolDbTestFixture.h"
#include "tools/editor/LibraryCopy.h"
#include "tools/editor/CombinationToolCheck.h"
#include "tools/editor/ui/CCombinationToolDlg.h"
#include "tools/editor/ui/CCopyProgressDlg.h"
#include "tools/editor/ui/CDbConfigPage.h"
#include "tools/editor/ui/CDbLibPage1.h"
#include "tools/editor/ui/CDbLibSheet.h"
#include "tools/editor/ui/CHoleToolDlg.h"
#include "tools/editor/ui/CHolderStyleDlg.h"
#include "tools/editor/ui/EditorDialogs.h"
#include "tools/editor/ui/CCutParaDlg.h"
#include "tools/editor/ui/CHolderDetailsDlg.h"
#include "tools/editor/ui/ToolDialogPictures.h"
#include "tools/editor/ui/ToolFormDialogs.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeImages.h"
#include "tools/model/ToolClasses.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <QTreeWidget>

// Adds nothing to the base fixture and only gives these cases a suite name of their own. Path(),
// Count() and messages_, used below, come from the base.
class LibrarySheetTest : public tooldbtest::ToolDbTest {};

// The add runs in two halves. OnAddLibrary opens the library dialog through m_runDialog and
// returns with the new row listed and a copy job in place; the copied rows are checked only after
// that job has been waited for.
TEST_F(LibrarySheetTest, ANewLibraryIsFilledOnItsOwnThread)
{
    CDbLibSheet sheet(false);
    sheet.InitDialog();
    const int libraries = sheet.Page().GetCount(CDbLibPage1::IDC_LIBRARIES);
    ASSERT_GE(libraries, 1);
    // The library ID to copy from. It serves both as the item data looked for in the dialog's list
    // and as the key in the count queries at the end.
    const long source = 1;
    // The hook takes the place of the modal run: it gets the dialog before InitDialog, so it has
    // to initialise, fill and close it itself. What it returns is what the page sees as the
    // dialog's result.
    sheet.Page().m_runDialog = [&](platform::Dialog& d) {
        auto* dlg = dynamic_cast<CManufacturerDlg*>(&d);
        // Any other dialog the page might open is cancelled, so the test fails on its row count
        // and doesn't wait for input.
        if (dlg == nullptr)
            return int(platform::IDCANCEL);
        dlg->InitDialog();
        dlg->SetDlgItemText(CManufacturerDlg::IDC_NAME, "Copied");
        dlg->CheckDlgButton(CManufacturerDlg::IDC_COPY, 1);
        // The check mark is set directly and not by PressButton, so UpdateControls is called
        // explicitly before the list of source libraries is used.
        dlg->UpdateControls();
        // The row is found by its item data and not by its position, so the order in which the
        // list shows the libraries doesn't matter.
        for (int i = 0; i < dlg->GetCount(CManufacturerDlg::IDC_COPY_FROM); ++i)
            if (dlg->GetItemData(CManufacturerDlg::IDC_COPY_FROM, i) == source)
                dlg->SetCurSel(CManufacturerDlg::IDC_COPY_FROM, i);
        // OK goes through the dialog's own handler, and GetResult passes on what came of it. Had
        // the dialog refused the input, the page would not be told IDOK.
        dlg->PressButton(platform::IDOK);
        return dlg->GetResult();
    };
    sheet.Page().OnAddLibrary();
    // The new row is there as soon as OnAddLibrary returns, before anything has waited for the
    // copy.
    ASSERT_EQ(sheet.Page().GetCount(CDbLibPage1::IDC_LIBRARIES), libraries + 1);
    ASSERT_NE(sheet.Page().CopyJob(), nullptr);
    // Wait has to come before processEvents. With the order reversed, the events could be handled
    // while the thread still had some to post, and Finished() might still be false below.
    sheet.Page().CopyJob()->Wait();
    QApplication::processEvents();  // the queued progress and the end of the copy
    ASSERT_NE(sheet.Page().Progress(), nullptr);
    EXPECT_TRUE(sheet.Page().Progress()->Finished());
    EXPECT_TRUE(sheet.Page().Progress()->IsDlgItemEnabled(CCopyProgressDlg::IDC_DONE));
    EXPECT_GT(sheet.Page().Progress()->GetCount(CCopyProgressDlg::IDC_ROWS), 0);
    // The window names the database file and says it copies from a library.
    EXPECT_EQ(sheet.Page().Progress()->GetDlgItemText(CCopyProgressDlg::IDC_FILE), Path());
    EXPECT_EQ(sheet.Page().Progress()->GetDlgItemText(CCopyProgressDlg::IDC_STATUS),
              "Copying data from existing library......................");
    // The page doesn't hand back the new library's ID here, so the highest one in the table is
    // taken as the copy's.
    const long target = Count("SELECT max(nManufacturerId) FROM ToolManufacturerTbl");
    // The copy must have as many tool types as its source. Equal counts would also hold for 0 and
    // 0, which is why the drill count after it must be above zero.
    EXPECT_EQ(Count("SELECT count(*) FROM ToolTypeTbl WHERE nManufacturerId = ?", {target}),
              Count("SELECT count(*) FROM ToolTypeTbl WHERE nManufacturerId = ?", {source}));
    EXPECT_GT(Count("SELECT count(*) FROM DrillTbl WHERE nManufacturerId = ?", {target}), 0);
}

// The test claims the exclusive library work itself, so no real copy has to be running and the
// outcome doesn't depend on a thread's timing.
TEST_F(LibrarySheetTest, NoLibraryIsDeletedWhileLibraryWorkRuns)
{
    CDbLibSheet sheet(false);
    sheet.InitDialog();
    sheet.Page().SelectLibrary(0);
    // The ID is kept from before the attempt, so that the query at the end asks for this very
    // library whatever the page has selected by then.
    const long library = sheet.Page().m_nSelectedLibrary;
    ASSERT_TRUE(tooleditor::ExclusiveLibraryWork::TryBegin());
    sheet.Page().OnDeleteLibrary();
    // The claim is held by static functions and not by the sheet, so it must be given back here or
    // it would still stand in later tests. No ASSERT lies between TryBegin and End that could
    // leave early.
    tooleditor::ExclusiveLibraryWork::End();
    EXPECT_EQ(messages_->last()->text, "Another library copy or takeover is running. Wait until it has finished.");
    EXPECT_EQ(Count("SELECT count(*) FROM ToolManufacturerTbl WHERE nManufacturerId = ?", {library}), 1);
}

// A library deleted leaves no library chosen, on the page and in its list:
// the library that moves up into the deleted one's row is not shown chosen.
TEST_F(LibrarySheetTest, ADeletedLibraryLeavesNoRowChosen)
{
    CDbLibSheet sheet(false);
    sheet.InitDialog();
    CDbLibPage1& page = sheet.Page();
    // This dialog is given a name only, with no copying asked for. The second library is needed so
    // that, after the first row is deleted, another one moves up into row 0.
    page.m_runDialog = [](platform::Dialog& d) {
        d.InitDialog();
        d.SetDlgItemText(CManufacturerDlg::IDC_NAME, "Second");
        d.PressButton(platform::IDOK);
        return d.GetResult();
    };
    page.OnAddLibrary();
    auto* list = page.Item<QTreeWidget>(CDbLibPage1::IDC_LIBRARIES);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 2);
    // The row is chosen through the tree widget and not through SelectLibrary, so the page has to
    // learn of it from the list. The assertion after it proves that it did.
    list->setCurrentItem(list->topLevelItem(0));
    ASSERT_EQ(page.m_nSelectedIndex, 0);
    // The answer must be queued before the call, because OnDeleteLibrary asks for confirmation
    // while it runs.
    messages_->QueueAnswer(platform::IDYES);
    page.OnDeleteLibrary();
    EXPECT_EQ(page.m_nSelectedLibrary, -1);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty selection.
    EXPECT_TRUE(list->selectedItems().isEmpty()) << list->selectedItems().front()->text(0).toStdString();
    EXPECT_EQ(page.GetCurSel(CDbLibPage1::IDC_LIBRARIES), -1);
}

// The sheet's title bar shows its own icon, the turning tool of the class
// tree, with the edition flag set or clear.
TEST_F(LibrarySheetTest, TheSheetHasItsIcon)
{
    // Both icons are rendered at the same 17 by 16 size, since the images can only be compared
    // pixel by pixel when their sizes match.
    const QImage tool = platform::TreeImageIcon(platform::ToolClassTreeImage(toolclass::kExternalTurning))
                            .pixmap(QSize(17, 16))
                            .toImage();
    // Without this check a missing tree image could be compared with an equally empty window icon
    // and pass.
    ASSERT_FALSE(tool.isNull());
    for (bool edition : {false, true}) {
        CDbLibSheet sheet(edition);
        ASSERT_FALSE(sheet.windowIcon().isNull()) << edition;
        EXPECT_EQ(sheet.windowIcon().pixmap(QSize(17, 16)).toImage(), tool) << edition;
    }
}

// One set of invalid values goes through the dialog twice: the editable dialog must refuse it,
// while the view-only one must close with OK all the same.
TEST_F(LibrarySheetTest, HoleToolDialogChecksAndViewOnly)
{
    tooldb::ToolDbRecord values;
    values.Set("dDiameter", 10.0);
    // The flute length has to lie between the diameter and the length from the holder face. Here 5
    // is below the diameter of 10, so the rule 10 < flute length < 50 is broken.
    values.Set("dFluteLength", 5.0);
    values.Set("dLengthFromHolderFace", 50.0);
    values.Set("dNoseAngle", 118.0);
    values.Set("nHand", 1);
    {
        CHoleToolDlg dlg(2, values);
        dlg.InitDialog();
        dlg.PressButton(platform::IDOK);
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(messages_->last()->text,
                  "Flute length must be more than diameter and less than length from holder face");
    }
    CHoleToolDlg view(2, values);
    // Set before InitDialog, so that the controls are already disabled when the dialog comes up.
    // The hand must still be shown: nHand 1 checks the right-hand button.
    view.m_bViewOnly = 1;
    view.InitDialog();
    EXPECT_FALSE(view.IsDlgItemEnabled(5801));
    EXPECT_EQ(view.IsDlgButtonChecked(CHoleToolDlg::IDC_RIGHT), 1);
    view.PressButton(platform::IDOK);
    EXPECT_EQ(view.GetResult(), platform::IDOK);
}

// Each hole tool's dialog is titled as the tool's window names it, which is
// not always the class list's name ("Back spotface" there).
TEST_F(LibrarySheetTest, EachHoleToolDialogHasItsOwnCaption)
{
    const struct {
        int toolClass;
        const char* caption;
    } cases[] = {{1, "Center drill"}, {2, "Drill"}, {3, "Reamer"}, {4, "Tap"},
                 {7, "Bore"},         {8, "Countersink"}, {9, "Backspot face"}};
    for (const auto& c : cases) {
        // An empty record is enough, and InitDialog is not called: the caption is already in place
        // after construction.
        CHoleToolDlg dlg(c.toolClass, tooldb::ToolDbRecord{});
        EXPECT_EQ(dlg.windowTitle().toStdString(), c.caption) << c.toolClass;
    }
}

// Three of the five step rows are filled. OK is pressed first with a diameter that breaks the
// order and then with the right one, and only the second press may end the dialog.
TEST(CombinationToolDlg, OkTakesTheStepsOverWithTheirNumber)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord values;
    const double dia[] = {10, 20, 30}, len[] = {5, 10, 10}, ang[] = {118, 90, 90};
    for (int k = 0; k < 3; ++k) {
        // The record's field names count the steps from 1, while CombinationFields counts from 0.
        // Diameter(1) below is therefore the field of dStep2Diameter.
        values.Set("dStep" + std::to_string(k + 1) + "Diameter", dia[k]);
        values.Set("dStep" + std::to_string(k + 1) + "Length", len[k]);
        values.Set("dStep" + std::to_string(k + 1) + "Angle", ang[k]);
    }
    values.Set("dLengthFromHolderFace", 100.0);
    CCombinationToolDlg dlg(values);
    dlg.InitDialog();
    // Step 2 now has the same diameter as step 1, 10 and 10. An equal diameter is refused as well,
    // since each step must be larger than the one before.
    dlg.SetDlgItemText(tooleditor::CombinationFields::Diameter(1), "10");
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(messages->last()->text,
              "Diameter must be continuously increasing. Step 2  diameter is less than  step  1 diameter.");
    dlg.SetDlgItemText(tooleditor::CombinationFields::Diameter(1), "20");
    dlg.PressButton(platform::IDOK);
    ASSERT_EQ(dlg.GetResult(), platform::IDOK);
    // The record passed in had no nNumOfSteps. The dialog works it out on OK from the rows that
    // are filled in, here 3.
    EXPECT_EQ(dlg.Values().GetLong("nNumOfSteps"), 3);
}

// The step grid: "Diameter", "Length" and "Angle" stand over their columns,
// each step's label before its row.
TEST(CombinationToolDlg, TheHeadingsStandOverTheirColumns)
{
    tooldb::ToolDbRecord values;
    CCombinationToolDlg dlg(values);
    dlg.InitDialog();
    // The positions mean something only once the layout has run, so the dialog is shown and its
    // events are handled before any rectangle is read.
    dlg.show();
    QApplication::processEvents();
    // Gives a widget's rectangle in the dialog's coordinates. Labels and fields may have different
    // parents, and their own geometry() values could not be compared then.
    const auto at = [&dlg](QWidget* w) { return QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size()); };
    const char* headings[] = {"Diameter", "Length", "Angle"};
    std::vector<QLabel*> labels;
    for (const char* heading : headings) {
        QLabel* found = nullptr;
        for (QLabel* label : dlg.findChildren<QLabel*>())
            if (label->text() == QLatin1String(heading)) found = label;
        ASSERT_NE(found, nullptr) << heading;
        labels.push_back(found);
    }
    using F = tooleditor::CombinationFields;
    for (int k = 0; k < 5; ++k) {
        const int fields[] = {F::Diameter(k), F::Length(k), F::Angle(k)};
        for (int c = 0; c < 3; ++c) {
            const QRect heading = at(labels[static_cast<std::size_t>(c)]);
            const QRect field = at(dlg.GetDlgItem(fields[c]));
            // The left edges must match exactly in each of the five rows, so a single wider label
            // in front of one step would be noticed.
            EXPECT_EQ(heading.left(), field.left()) << headings[c] << " over step " << k + 1;
            EXPECT_LT(heading.bottom(), field.top());
        }
    }
    // The headings must also stand side by side from left to right without overlapping, which
    // matching left edges alone would not show.
    EXPECT_LT(at(labels[0]).right(), at(labels[1]).left());
    EXPECT_LT(at(labels[1]).right(), at(labels[2]).left());
}

TEST(HolderStyleDlg, StandardAndNonStandardStyles)
{
    platform::ScopedRecordingMessages messages;
    CHolderStyleDlg external(tooleditor::HolderKind::External);
    external.InitDialog();
    // A style's button ID is IDC_FIRST_STYLE plus its index, so index 11 is the button for "M",
    // which brings an approach angle of 50 degrees with it.
    external.PressButton(CHolderStyleDlg::IDC_FIRST_STYLE + 11);
    EXPECT_EQ(external.m_strChosenStyle, "M");
    EXPECT_EQ(external.m_nStyleIndex, 11);
    EXPECT_DOUBLE_EQ(external.m_dApproachAngle, 50.0);
    // This button takes the angle of 50 back to 0, and OK then looks at the typed letter. "A" is a
    // standard style of external holders, so it is refused and the dialog stays open.
    external.PressButton(CHolderStyleDlg::IDC_FIRST_STYLE + 19);
    EXPECT_DOUBLE_EQ(external.m_dApproachAngle, 0.0);
    external.SetDlgItemText(CHolderStyleDlg::IDC_ENTRY, "A");
    external.PressButton(platform::IDOK);
    EXPECT_FALSE(external.IsEnded());
    EXPECT_EQ(messages->last()->text,
              "The holder style you have entered is a standard style.\nEnter a non standard style.");

    // The style is set before InitDialog, as for a holder that already has one, and must show up
    // in the entry field. "A", refused above, is accepted here: which letters count as standard
    // depends on the kind of holder.
    CHolderStyleDlg bar(tooleditor::HolderKind::Bar);
    bar.m_nStyleIndex = 6;
    bar.m_strChosenStyle = "Z";
    bar.InitDialog();
    EXPECT_EQ(bar.GetDlgItemText(CHolderStyleDlg::IDC_ENTRY), "Z");
    bar.SetDlgItemText(CHolderStyleDlg::IDC_ENTRY, "A");
    bar.PressButton(platform::IDOK);
    EXPECT_EQ(bar.GetResult(), platform::IDOK);
    EXPECT_EQ(bar.m_strChosenStyle, "A");
}

// Each standard style is chosen by a button without text on its own
// drawing in the chart; the non-standard one, "Other", stands under the
// chart beside the label "Holder style" and the field of its letter.
TEST(HolderStyleDlg, TheStyleButtonsLieOnTheChartAndOtherBesideTheField)
{
    platform::ScopedRecordingMessages messages;
    for (const auto kind : {tooleditor::HolderKind::External, tooleditor::HolderKind::Bar}) {
        SCOPED_TRACE(kind == tooleditor::HolderKind::Bar ? "bar" : "external");
        CHolderStyleDlg dlg(kind);
        // Starting on style 0 makes sure that the click on the last button further down really
        // changes the index.
        dlg.m_nStyleIndex = 0;
        dlg.InitDialog();
        dlg.show();
        // isVisible() and the geometry checks below need a window that is really on the screen
        // with its layout done.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QWidget* picture = dlg.GetDlgItem(tooleditor_ui::IDC_TOOL_PICTURE);
        ASSERT_NE(picture, nullptr);
        const int count = tooleditor::StandardStyleCount(kind);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            auto* radio = dlg.Item<QRadioButton>(CHolderStyleDlg::IDC_FIRST_STYLE + i);
            ASSERT_NE(radio, nullptr);
            // With the picture as parent, the button's geometry() is in the picture's coordinates,
            // the same ones in which HolderStyleCell returns the drawing's cell. The two can be
            // compared only because of this.
            EXPECT_EQ(radio->parentWidget(), picture);
            EXPECT_TRUE(radio->isVisible());
            EXPECT_TRUE(radio->text().isEmpty());
            const QRectF cell = tooleditor_ui::HolderStyleCell(picture->rect(), kind, i);
            EXPECT_TRUE(cell.contains(QRectF(radio->geometry()))) << "the button is off its style's drawing";
        }
        // A click on a button of the chart chooses its style.
        auto* last = dlg.Item<QRadioButton>(CHolderStyleDlg::IDC_FIRST_STYLE + count - 1);
        // A real mouse event is sent and not PressButton, so the click takes the same way through
        // Qt as a user's.
        QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, last->rect().center());
        EXPECT_EQ(dlg.m_nStyleIndex, count - 1);

        // The standard styles take the indexes 0 to count - 1, and "Other" has the next one.
        auto* other = dlg.Item<QRadioButton>(CHolderStyleDlg::IDC_FIRST_STYLE + count);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->text().toStdString(), "Other");
        EXPECT_NE(other->parentWidget(), picture);
        QLabel* label = dlg.GetRowLabel(CHolderStyleDlg::IDC_ENTRY);
        QWidget* entry = dlg.GetDlgItem(CHolderStyleDlg::IDC_ENTRY);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), "Holder style");
        const auto box = [&dlg](QWidget* w) { return QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size()); };
        EXPECT_GE(box(other).top(), box(picture).bottom());
        EXPECT_LT(box(other).right(), box(label).left());
        EXPECT_LT(box(label).right(), box(entry).left());
        // The button's vertical centre must lie within the height of the entry field. This proves
        // that they share a row without asking for equal heights.
        EXPECT_GT(box(other).center().y(), box(entry).top());
        EXPECT_LT(box(other).center().y(), box(entry).bottom());
    }
}

// The editor's windows whose layout has a Help button show it, and it opens
// the window's own topic.
TEST(EditorHelpButtons, TheWindowsWithAHelpButtonShowIt)
{
    platform::ScopedRecordingMessages messages;
    // Each entry holds a function that builds its window, so a window exists only during its own
    // turn in the loop. The button ID is listed because the tool material window uses 5074 where
    // the others use IDHELP.
    const struct {
        const char* window;
        std::function<std::unique_ptr<platform::Dialog>()> open;
        int button;
        unsigned context;
    } windows[] = {
        {"library", [] { return std::make_unique<CManufacturerDlg>(tooldb::ManufacturerFields{}); }, platform::IDHELP,
         3223},
        {"tool material", [] { return std::make_unique<CToolMaterialDlg>(tooldb::ToolMaterialFields{}, "Add"); },
         5074, 3012},
        {"tool type", [] { return std::make_unique<CToolTypeDlg>(tooldb::ToolTypeFields{}, "Add"); },
         platform::IDHELP, 3009},
        {"drill cutting parameters", [] { return std::make_unique<CCutParaDlg>(CCutParaTable::Drill); },
         platform::IDHELP, 3021},
        {"turning cutting parameters", [] { return std::make_unique<CCutParaDlg>(CCutParaTable::Zeza, 20); },
         platform::IDHELP, 3148},
        {"holder details",
         [] { return std::make_unique<CHolderDetailsDlg>(tooleditor::HolderDetailsData{}, "Type"); },
         platform::IDHELP, 3172},
        {"form tool", [] { return CreateToolFormDlg(28, tooldb::ToolDbRecord{}); }, platform::IDHELP, 3144},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        std::unique_ptr<platform::Dialog> dlg = w.open();
        auto* help = dlg->Item<QPushButton>(w.button);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text().toStdString(), "&Help");
        // The context in the table is the topic's bare number. HelpContext() returns it with
        // kDialogHelpBase added.
        EXPECT_EQ(dlg->HelpContext(), platform::kDialogHelpBase + w.context);
    }
}

// The library window's Help button shows unless the edition hides it, and
// opens the window's topic.
TEST_F(LibrarySheetTest, TheHelpButtonShowsWithoutTheEditionFlag)
{
    for (const bool edition : {false, true}) {
        SCOPED_TRACE(edition);
        CDbLibSheet sheet(edition);
        sheet.InitDialog();
        auto* help = sheet.Item<QPushButton>(platform::IDHELP);
        // The button must exist in both editions. The flag only decides whether it is visible, and
        // the help topic stays the same.
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text().toStdString(), "&Help");
        EXPECT_EQ(sheet.IsDlgItemVisible(platform::IDHELP), !edition);
        EXPECT_EQ(sheet.HelpContext(), platform::kDialogHelpBase + 3309);
    }
}

// "Configure tool library" opens the library's sheet: its caption is the
// sheet's own, the library's name stands on its one tab, it has no Apply
// button and its Help button shows unless the edition hides it.
TEST_F(LibrarySheetTest, TheLibrarysSheetCarriesItsNameOnItsTab)
{
    for (const bool edition : {false, true}) {
        SCOPED_TRACE(edition);
        CDbLibSheet sheet(edition);
        sheet.InitDialog();
        ASSERT_GE(sheet.Page().GetCount(CDbLibPage1::IDC_LIBRARIES), 1);
        sheet.Page().SelectLibrary(0);
        const std::string name = sheet.Page().GetItemText(CDbLibPage1::IDC_LIBRARIES, 0);
        ASSERT_FALSE(name.empty());
        // Counts the runs of the hook. Most of the expectations are inside it and would be skipped
        // silently if OnConfigure opened nothing.
        int opened = 0;
        sheet.Page().m_runDialog = [&](platform::Dialog& d) {
            ++opened;
            auto* config = dynamic_cast<platform::PropertySheet*>(&d);
            // EXPECT with an explicit return is used because ASSERT returns without a value, which
            // doesn't compile in a lambda that returns int.
            EXPECT_NE(config, nullptr) << "the library is configured in a dialog, not a sheet";
            if (config == nullptr)
                return int(platform::IDCANCEL);
            config->InitDialog();
            EXPECT_EQ(config->windowTitle().toStdString(), "Configure tools and FS library");
            EXPECT_EQ(config->GetPageCount(), 1);
            EXPECT_NE(dynamic_cast<CDbConfigPage*>(config->GetPage(0)), nullptr);
            EXPECT_EQ(config->Tabs()->tabText(0).toStdString(), name);
            EXPECT_FALSE(config->HasDlgItem(platform::ID_APPLY_NOW));
            EXPECT_TRUE(config->HasDlgItem(platform::IDHELP));
            EXPECT_EQ(config->IsDlgItemVisible(platform::IDHELP), !edition);
            EXPECT_EQ(config->HelpContext(), platform::kDialogHelpBase + 3307);
            // The sheet is only looked at, so it ends as cancelled.
            return int(platform::IDCANCEL);
        };
        sheet.Page().OnConfigure();
        EXPECT_EQ(opened, 1);
    }
}

// The cutting-parameter windows end with Done or the close box: they show
// Done and Help, and no Cancel.
TEST(EditorHelpButtons, TheCuttingParameterWindowsShowDoneAndHelpOnly)
{
    platform::ScopedRecordingMessages messages;
    // Each lambda has a type of its own, so both are wrapped in the same std::function type to
    // stand in one list.
    for (const auto& open : {std::function<std::unique_ptr<CCutParaDlg>()>(
                                 [] { return std::make_unique<CCutParaDlg>(CCutParaTable::Drill); }),
                             std::function<std::unique_ptr<CCutParaDlg>()>(
                                 [] { return std::make_unique<CCutParaDlg>(CCutParaTable::Zeza, 20); })}) {
        std::unique_ptr<CCutParaDlg> dlg = open();
        std::vector<std::string> shown;
        // The window is never shown, so isVisible() would be false for every button. isHidden()
        // tells only whether a button was hidden explicitly.
        for (QPushButton* button : dlg->findChildren<QPushButton*>())
            if (!button->isHidden())
                shown.push_back(button->text().toStdString());
        // The order of findChildren is not the order on the screen. Sorting makes the comparison
        // depend on the captions alone.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"&Done", "&Help"}));
    }
}
