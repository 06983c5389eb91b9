// The thread standards sheet over a fresh standards database: types and rows
// edited through their dialogs, and the selection wizard's two steps.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "common/WidgetPlaces.h"
#include "machining/turning/ui/CAddStandardDlg.h"
#include "machining/turning/ui/CStdSheet.h"
#include "machining/turning/ui/CThreadDataDlg.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "tools/database/ThreadStandards.h"
#include "tools/database/ToolDbLocation.h"

namespace detail_ThreadStandardsSheet_test {

using turning_ui_test::LastReported;

// Opens a standards database in a temporary folder and empties it, so that counts and list
// positions start from zero. The folder and the password source are settings shared by the
// program: the constructor redirects them and the destructor puts them back. The folder is
// declared before the connection, so it is destroyed after it.
struct StandardsDatabase {
    tavotest::TempDir dir;
    CStdMachineDatabase connection;
    platform::Database* db = nullptr;
    StandardsDatabase()
    {
        // Folder and password source must be set before Open, which depends on both.
        tooldb::ToolDbLocation::SetFolderForTesting(dir.path().string());
        tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return std::string("Pw-1"); });
        // Answers yes to each question, so opening cannot wait for a user. The result may be null,
        // which is why each test asserts on db before using it.
        db = connection.Open([](const platform::Question&) { return true; });
        // The sheet is tried on a database without the shipped threads.
        if (db != nullptr) {
            CStdMachTable types(db);
            for (const ThreadType& type : types.ListStandards())
                types.DeleteStandard(type.id);
        }
    }
    ~StandardsDatabase()
    {
        // Closed first, while the folder still exists and the settings still point to it.
        connection.Close();
        tooldb::ToolDbLocation::SetFolderForTesting(std::string());
        tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
    }
};

// Answers the 'Add standards' dialog: name, units and location, then OK;
// a refused OK is followed by Cancel.
std::function<int(CAddStandardDlg&)> TypeAnswer(std::string name, int inch, int external)
{
    // Captures by value, because the returned function runs after the arguments of TypeAnswer are
    // gone.
    return [=](CAddStandardDlg& dlg) {
        dlg.InitDialog();
        dlg.SetDlgItemText(5090, name);
        dlg.PressButton(inch != 0 ? 6882 : 7152);
        dlg.PressButton(external != 0 ? 6884 : 6883);
        dlg.PressButton(platform::IDOK);
        // A refused OK leaves the dialog open with no result of its own. Returning Cancel then
        // makes the page drop the entry, as if the user had given up.
        return dlg.IsEnded() ? dlg.GetResult() : platform::IDCANCEL;
    };
}

// Moves the current row of the list, which has the id 5042 on both pages. The tests call
// OnListClick afterwards so that the page takes the row over as its selection.
void Select(platform::Dialog& page, int index)
{
    page.SetCurSel(5042, index);
}

// The list's columns have the shares of its width as shown.
bool HoldsShares(QTreeWidget& list, const std::vector<int>& percents)
{
    // A different number of columns is a plain no, and it keeps the loop from asking for columns
    // that are not there.
    if (list.columnCount() != static_cast<int>(percents.size()))
        return false;
    // The viewport is the room the columns really have, without the frame or a vertical scroll
    // bar.
    const int width = list.viewport()->width();
    // Integer division rounds each share down: at a width of 333, shares of 60, 20 and 20 give
    // 199, 66 and 66. Their sum of 331 still fits, so no horizontal scroll bar is needed.
    for (std::size_t k = 0; k < percents.size(); ++k)
        if (list.columnWidth(static_cast<int>(k)) != width * percents[k] / 100)
            return false;
    return !list.horizontalScrollBar()->isVisible();
}

// A grid line at the right of the first cell of the first row.
bool HasGridLines(QTreeWidget& list)
{
    // The image covers the viewport, and visualRect uses the viewport's coordinates, so the cell's
    // right edge can be looked up in it directly.
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.model()->index(0, 0));
    // The rectangle is empty when the list has no first row; testing that first avoids reading a
    // pixel outside the image.
    return !cell.isEmpty() && image.pixelColor(cell.right(), cell.center().y()) == QColor(192, 192, 192);
}

}  // namespace detail_ThreadStandardsSheet_test

using namespace detail_ThreadStandardsSheet_test;

// Calls the page's handlers directly and answers their dialog through m_runAddDialog. The steps
// build on each other: two types are added, a duplicate is refused, the first type is changed and
// then deleted, and the handlers are tried once more with nothing left selected.
TEST(ThreadStandardsSheet, TypesAreAddedModifiedAndDeletedThroughTheList)
{
    StandardsDatabase standards;
    ASSERT_NE(standards.db, nullptr);
    platform::ScopedRecordingMessages messages;
    CStdSheet sheet(25697, standards.db);
    sheet.InitDialog();
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Standards");
    CStdPage1& page = sheet.m_page1;

    page.m_runAddDialog = TypeAnswer("ISO metric", 0, 1);
    page.OnAdd();
    page.m_runAddDialog = TypeAnswer("UNC", 1, 0);
    page.OnAdd();
    ASSERT_EQ(page.GetCount(5042), 2);
    EXPECT_EQ(page.GetItemText(5042, 0, 1), "mm");
    EXPECT_EQ(page.GetItemText(5042, 0, 2), "external");
    EXPECT_EQ(page.GetItemText(5042, 1, 1), "inch");
    // Read back through a separate table object, so this checks the database and not just the list
    // on the page.
    const auto stored = CStdMachTable(standards.db).ListStandards();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[0].external);
    EXPECT_FALSE(stored[1].external);

    // Names are unique without regard to case, also when only the case changes.
    page.m_runAddDialog = TypeAnswer("iso METRIC", 0, 1);
    page.OnAdd();
    EXPECT_EQ(LastReported(messages), "Specified tool name already exists. Enter a different name.");
    EXPECT_EQ(page.GetCount(5042), 2);
    Select(page, 0);
    page.OnListClick();
    page.m_runAddDialog = TypeAnswer("ISO Metric", 0, 1);
    // The same message is expected again, so the earlier one is cleared; otherwise it could pass
    // for a new report.
    messages->clear();
    page.OnModify();
    EXPECT_EQ(LastReported(messages), "Specified tool name already exists. Enter a different name.");
    // The name is spelled exactly as stored, so it does not count as a duplicate and only the
    // location changes.
    page.m_runAddDialog = TypeAnswer("ISO metric", 0, 0);
    messages->clear();
    page.OnModify();
    EXPECT_EQ(LastReported(messages), "");
    EXPECT_EQ(page.GetItemText(5042, 0, 2), "internal");

    // A deleted type stays selected: Modify then finds no record.
    messages->QueueAnswer(platform::IDYES);
    page.OnDelete();
    EXPECT_EQ(page.GetCount(5042), 1);
    EXPECT_EQ(page.m_nSelectedIndex, -1);
    EXPECT_EQ(CStdMachTable(standards.db).ListStandards().size(), 1u);
    // Starts with a text the dialog would not show. The empty string expected below therefore
    // proves that Modify did open the dialog, with no name in it, and that the missing record is
    // reported only after its OK.
    std::string shownName = "unset";
    page.m_runAddDialog = [&](CAddStandardDlg& dlg) {
        shownName = dlg.m_strName;
        return TypeAnswer("Other", 0, 1)(dlg);
    };
    page.OnModify();
    EXPECT_EQ(shownName, "");
    EXPECT_EQ(LastReported(messages), "Record not found");
    // Leaving the page needs a selection.
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(LastReported(messages), "Nothing is selected.");
}

// Measures the real widgets, so the sheet has to be on screen. Both lists are checked for their
// shares and their grid lines, and the second one also for the change from four columns to three.
TEST(ThreadStandardsSheet, BothListsShareTheirWidthAsShownWithGridLines)
{
    StandardsDatabase standards;
    ASSERT_NE(standards.db, nullptr);
    platform::ScopedRecordingMessages messages;
    long inchId = 0, metricId = 0;
    // The flags are external, then inch, the other way round than in TypeAnswer. The new id comes
    // back through the last argument.
    CStdMachTable(standards.db).AddStandard("UNC", true, true, inchId);
    CStdMachTable(standards.db).AddStandard("ISO metric fine - external", true, false, metricId);
    CStdSheet sheet(25697, standards.db);
    sheet.InitDialog();
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    auto* types = sheet.m_page1.Item<QTreeWidget>(5042);
    ASSERT_NE(types, nullptr);
    // Thread type 60 %, units and Location 20 % each: all in view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HoldsShares(*types, {60, 20, 20}); }))
        << types->columnWidth(0) << " " << types->columnWidth(1) << " " << types->columnWidth(2) << " of "
        << types->viewport()->width();
    EXPECT_TRUE(HasGridLines(*types));
    // The list is wide enough for the longest name, its units and location.
    for (int row = 0; row < types->topLevelItemCount(); ++row)
        for (int column = 0; column < 3; ++column) {
            // Checks each text against its own column, so a share that is right in percent but too
            // narrow for the text still fails.
            const QString text = types->topLevelItem(row)->text(column);
            EXPECT_LE(types->fontMetrics().horizontalAdvance(text), types->columnWidth(column)) << text.toStdString();
        }

    // An inch type's rows: TPI, Pitch, Depth and No. of cuts a quarter each;
    // a metric type's three columns a quarter each too.
    Select(sheet.m_page1, 0);
    // Needed before the page change: the first page refuses to be left while nothing is selected.
    sheet.m_page1.OnListClick();
    ASSERT_TRUE(sheet.SetActivePage(1));
    auto* rows = sheet.m_page2.Item<QTreeWidget>(5042);
    ASSERT_NE(rows, nullptr);
    ThreadRow row;
    row.typeId = inchId;
    row.pitch = 0.05;
    row.depth = 0.03;
    row.cuts = 6;
    long rowId = 0;
    CThreadMachTable(standards.db).AddThread(row, rowId);
    // The row went straight into the database while the page was already showing, so the page is
    // activated again to read it.
    sheet.m_page2.OnSetActive();
    EXPECT_TRUE(QTest::qWaitFor([&] { return HoldsShares(*rows, {25, 25, 25, 25}); }))
        << rows->columnWidth(0) << " of " << rows->viewport()->width();
    EXPECT_TRUE(HasGridLines(*rows));
    ASSERT_TRUE(sheet.SetActivePage(0));
    // List row 1 is the metric type, added second. The sheet had to go back to the first page to
    // choose it.
    Select(sheet.m_page1, 1);
    sheet.m_page1.OnListClick();
    ASSERT_TRUE(sheet.SetActivePage(1));
    // Without the threads-per-inch column the other three keep a quarter each, which leaves a
    // quarter of the list free.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HoldsShares(*rows, {25, 25, 25}); }));
}

// Adds one row to an inch type and one to a metric type through the data dialog. In the first, the
// pitch drives the threads per inch; in the second that field is disabled and the stored value is
// 0.
TEST(ThreadStandardsSheet, RowsOfAnInchTypeKeepPitchAndThreadsPerInchInStep)
{
    StandardsDatabase standards;
    ASSERT_NE(standards.db, nullptr);
    platform::ScopedRecordingMessages messages;
    long inchId = 0, metricId = 0;
    CStdMachTable(standards.db).AddStandard("UNC", true, true, inchId);
    CStdMachTable(standards.db).AddStandard("ISO", true, false, metricId);
    CStdSheet sheet(25697, standards.db);
    sheet.InitDialog();
    Select(sheet.m_page1, 0);
    sheet.m_page1.OnListClick();
    ASSERT_TRUE(sheet.SetActivePage(1));
    CStdPage2& page = sheet.m_page2;
    // The text is compared exactly, including the two spaces after the comma.
    EXPECT_EQ(page.GetDlgItemText(5591), "UNC (inch,  external)");

    std::string shownTpi;
    page.m_runDataDialog = [&](CThreadDataDlg& dlg) {
        dlg.InitDialog();
        // Typing the pitch fills in the threads per inch at once: 1 / 0.05 = 20, shown with five
        // decimals here and with four in the list.
        dlg.SetDlgItemText(5912, "0.05");
        shownTpi = dlg.GetDlgItemText(7125);
        dlg.SetDlgItemText(5758, "0.03");
        // Zero cuts must be refused with the dialog still open. The same dialog is then corrected
        // to 6, which also shows that a refusal does not end the entry.
        dlg.SetDlgItemText(7134, "0");
        dlg.PressButton(platform::IDOK);
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(LastReported(messages), "Invalid keyboard input");
        dlg.SetDlgItemText(7134, "6");
        dlg.PressButton(platform::IDOK);
        return dlg.GetResult();
    };
    page.OnAdd();
    EXPECT_EQ(shownTpi, "20.00000");
    ASSERT_EQ(page.GetCount(5042), 1);
    // For an inch type the columns are threads per inch, pitch, depth and cuts, so the cuts are in
    // column 3.
    EXPECT_EQ(page.GetItemText(5042, 0, 0), "20.0000");
    EXPECT_EQ(page.GetItemText(5042, 0, 1), "0.0500");
    EXPECT_EQ(page.GetItemText(5042, 0, 3), "6");

    // A metric type has no threads per inch and stores 0.
    ASSERT_TRUE(sheet.SetActivePage(0));
    Select(sheet.m_page1, 1);
    // The second page shows the rows of the type chosen on the first, so the choice has to be made
    // before the page changes.
    sheet.m_page1.OnListClick();
    ASSERT_TRUE(sheet.SetActivePage(1));
    page.m_runDataDialog = [&](CThreadDataDlg& dlg) {
        dlg.InitDialog();
        EXPECT_FALSE(dlg.IsDlgItemEnabled(7125));
        dlg.SetDlgItemText(5912, "1.5");
        dlg.SetDlgItemText(5758, "0.92");
        dlg.SetDlgItemText(7134, "5");
        dlg.PressButton(platform::IDOK);
        return dlg.GetResult();
    };
    page.OnAdd();
    // The row is read by the metric type's id, so it must have been stored under the type chosen
    // last.
    const auto rows = CThreadMachTable(standards.db).ListThreads(metricId, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].threadsPerInch, 0.0);
    EXPECT_DOUBLE_EQ(rows[0].pitch, 1.5);
    // With no threads-per-inch column, the pitch moves to column 0.
    EXPECT_EQ(page.GetItemText(5042, 0, 0), "1.5000");
}

// Goes through the wizard with and without a selection at each step. Next is refused both times
// until a row has been chosen, and the second Next, by then labelled Finish, ends the sheet with
// OK.
TEST(ThreadStandardsSheet, SelectionWizardListsOneLocationAndNeedsARow)
{
    StandardsDatabase standards;
    ASSERT_NE(standards.db, nullptr);
    platform::ScopedRecordingMessages messages;
    long externalId = 0, internalId = 0, rowId = 0;
    // One type for each location; only the internal one may appear in the list, since the sheet is
    // opened for that location.
    CStdMachTable(standards.db).AddStandard("ISO external", true, false, externalId);
    CStdMachTable(standards.db).AddStandard("ISO internal", false, false, internalId);
    ThreadRow row;
    row.typeId = internalId;
    row.pitch = 1.5;
    row.depth = 0.8;
    row.cuts = 5;
    CThreadMachTable(standards.db).AddThread(row, rowId);

    // The third argument turns the sheet into the selection wizard, and the fourth gives the
    // location, with 0 for internal.
    CStdSheet sheet(25697, standards.db, 1, 0);
    sheet.InitDialog();
    tavotest::ShowLaidOut(sheet);
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Select thread type");
    // Next stands in the row of Cancel, before it.
    QWidget* next = sheet.GetDlgItem(CStdSheet::ID_WIZNEXT);
    QWidget* back = sheet.GetDlgItem(CStdSheet::ID_WIZBACK);
    QWidget* cancel = sheet.GetDlgItem(platform::IDCANCEL);
    ASSERT_TRUE(next != nullptr && back != nullptr && cancel != nullptr);
    EXPECT_TRUE(tavotest::StandsRightOf(*cancel, *next, sheet));
    // The first step has nothing to go back to, so Back appears only on the second page.
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(sheet.m_page1.IsDlgItemVisible(6803));
    ASSERT_EQ(sheet.m_page1.GetCount(5042), 1);
    EXPECT_EQ(sheet.m_page1.GetItemText(5042, 0), "ISO internal");
    sheet.PressButton(CStdSheet::ID_WIZNEXT);
    EXPECT_EQ(LastReported(messages), "Nothing is selected.");
    // The refused Next must also leave the first page active.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);

    Select(sheet.m_page1, 0);
    sheet.m_page1.OnListClick();
    sheet.PressButton(CStdSheet::ID_WIZNEXT);
    ASSERT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Select pitch");
    // Finish is the Next button under another label, so the test goes on pressing the same id.
    EXPECT_EQ(sheet.GetDlgItemText(CStdSheet::ID_WIZNEXT), "Finish");
    // Showing Back moves the buttons. The pending events are handled first, so that the positions
    // below are the new ones.
    QApplication::processEvents();
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(tavotest::StandsRightOf(*next, *back, sheet));
    EXPECT_TRUE(tavotest::StandsRightOf(*cancel, *next, sheet));
    // The first page reported the same text, so it is cleared to make sure the second page reports
    // it itself.
    messages->clear();
    sheet.PressButton(CStdSheet::ID_WIZNEXT);
    EXPECT_EQ(LastReported(messages), "Nothing is selected.");
    EXPECT_FALSE(sheet.IsEnded());
    Select(sheet.m_page2, 0);
    sheet.m_page2.OnListClick();
    sheet.PressButton(CStdSheet::ID_WIZNEXT);
    ASSERT_TRUE(sheet.IsEnded());
    EXPECT_EQ(sheet.GetResult(), platform::IDOK);
    // After OK the choice is read from the second page: the id matches the one AddThread gave
    // back, and the name is that of the type chosen in the first step.
    EXPECT_EQ(sheet.m_page2.m_nSelectedThreadId, rowId);
    EXPECT_EQ(sheet.m_page2.m_strTypeName, "ISO internal");
}

// Both ways of the sheet carry Help beside Cancel; it opens the topic of the
// page shown.
TEST(ThreadStandardsSheet, HelpStandsBesideCancelAndOpensThePagesTopic)
{
    StandardsDatabase standards;
    ASSERT_NE(standards.db, nullptr);
    platform::ScopedRecordingMessages messages;
    platform::ScopedRecordingHelp help;
    // 0 opens the sheet for editing and 1 as the wizard. Both start on the first page, so both
    // expect the same topic.
    for (int selection : {0, 1}) {
        // Adds the mode to a failure's output, as both passes run the same checks.
        SCOPED_TRACE(selection);
        CStdSheet sheet(25697, standards.db, selection, 1);
        sheet.InitDialog();
        tavotest::ShowLaidOut(sheet);
        auto* button = sheet.Item<QPushButton>(platform::IDHELP);
        QWidget* cancel = sheet.GetDlgItem(platform::IDCANCEL);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(tavotest::StandsRightOf(*button, *cancel, sheet));
        // Cleared in each pass, since one recorder serves both and the comparison expects a single
        // entry.
        help->clear();
        button->click();
        EXPECT_EQ(help->contexts(), (std::vector<unsigned>{platform::kDialogHelpBase + 3252}));
    }
}

// 'Add standards': the units and the location are two titled groups side by
// side, each with its two buttons on one line; a choice in one group leaves
// the other as it was.
TEST(ThreadStandardsSheet, AddStandardsShowsUnitsAndLocationAsTwoGroupsSideBySide)
{
    platform::ScopedRecordingMessages messages;
    CAddStandardDlg dlg(nullptr);
    dlg.InitDialog();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The buttons sit in different group boxes, so their own positions are not comparable. Each
    // centre is mapped into the dialog's coordinates first.
    const auto centre = [&dlg](int id) {
        QWidget* button = dlg.GetDlgItem(id);
        return button->mapTo(&dlg, button->rect().center());
    };
    // Gives an empty title when the parent is not a group box, so a misplaced button fails the
    // comparison instead of causing a null access.
    const auto groupOf = [&dlg](int id) {
        auto* group = qobject_cast<QGroupBox*>(dlg.GetDlgItem(id)->parentWidget());
        return group != nullptr ? group->title().toStdString() : std::string();
    };
    // The other three are compared with 7152, which puts the buttons of both groups on one line.
    for (int id : {6882, 6883, 6884})
        EXPECT_EQ(centre(id).y(), centre(7152).y()) << id << " is not on the line of MM";
    // Together these fix the order from left to right: 7152, 6882, 6883, 6884, with the units
    // before the location.
    EXPECT_LT(centre(7152).x(), centre(6882).x());
    EXPECT_LT(centre(6882).x(), centre(6883).x());
    EXPECT_LT(centre(6883).x(), centre(6884).x());
    EXPECT_EQ(groupOf(7152), "Units");
    EXPECT_EQ(groupOf(6882), "Units");
    EXPECT_EQ(groupOf(6883), "Location");
    EXPECT_EQ(groupOf(6884), "Location");
    // Compares top edges: the name field stands above the two groups.
    EXPECT_LT(dlg.GetDlgItem(5090)->mapTo(&dlg, QPoint(0, 0)).y(), dlg.GetDlgItem(7152)->mapTo(&dlg, QPoint(0, 0)).y());
    // Real clicks, one in each group. If the groups shared one choice, the click on 6884 would
    // clear 6882, which is expected to stay checked.
    QTest::mouseClick(dlg.GetDlgItem(6882), Qt::LeftButton);
    QTest::mouseClick(dlg.GetDlgItem(6884), Qt::LeftButton);
    EXPECT_EQ(dlg.IsDlgButtonChecked(6882), platform::BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(7152), platform::BST_UNCHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(6884), platform::BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(6883), platform::BST_UNCHECKED);
    dlg.hide();
}
