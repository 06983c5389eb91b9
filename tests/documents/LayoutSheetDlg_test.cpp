/*
 * Tests stepping through and printing a tool layout sheet, and the dialog that asks which items to
 * print. Printed pages are counted from real PDF files with the external pdfinfo program, which
 * must be installed. The last test joins both dialogs: a function put in place of the modal run
 * answers the question, and the choice is followed back into the sheet's items.
 */
#include "common/TestSupport.h"
#include "documents/ui/CPrintSelectionDlg.h"
#include "documents/ui/CToolLayoutSheetDlg.h"

#include <QPdfWriter>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace detail_layoutsheet_test {

// Collects the output of pdfinfo in pieces of up to 1024 bytes and reads the number after
// "Pages:", a label of six characters; atoi skips the blanks before the number. Without the label
// the result is -1, so a failed run cannot pass for a page count.
int PdfPages(const std::string& path)
{
    std::string out;
    if (FILE* p = popen(("pdfinfo '" + path + "'").c_str(), "r")) {
        char buffer[1024];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        pclose(p);
    }
    const auto at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

// Ids start at 1 while the vector starts at 0, so the item with id 2 is at index 1.
std::vector<LayoutSheetItem> Items(int count)
{
    std::vector<LayoutSheetItem> items;
    for (int i = 0; i < count; ++i) {
        LayoutSheetItem item;
        item.id = i + 1;
        item.name = "Op " + std::to_string(i + 1);
        item.tool = "T" + std::to_string(i + 1);
        item.toolpath = {LayoutSegment{LayoutSegment::Rapid, 50, 30, 40, 20}, LayoutSegment{LayoutSegment::Line, 40, 20, 0, 20}};
        items.push_back(item);
    }
    return items;
}

}  // namespace detail_layoutsheet_test

using namespace detail_layoutsheet_test;

TEST(ToolLayoutSheetDlg, StepsThroughTheSequenceAndPrintsTwoOrFourToAPage)
{
    CToolLayoutSheet sheet;
    sheet.SetWorldFromExtents(0, 50, 25);
    sheet.SetPart({LayoutSegment{LayoutSegment::Line, 0, 20, 40, 20}});
    CToolLayoutSheetDlg dlg(sheet, Items(2));
    dlg.InitDialog();
    EXPECT_FALSE(dlg.IsDlgItemEnabled(20323));
    EXPECT_TRUE(dlg.IsDlgItemEnabled(20322));
    // The dialog starts before the first item, so two steps forward reach index 1, the last of
    // two. Two steps back lead to no current item again.
    dlg.PressButton(20322);
    dlg.PressButton(20322);
    EXPECT_EQ(dlg.Current(), 1);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(20322));
    dlg.PressButton(20323);
    dlg.PressButton(20323);
    EXPECT_EQ(dlg.CurrentItem(), nullptr);

    tavotest::TempDir dir;
    // Mode 0 puts two items on a page and mode 1 four, so five items need 3 pages (2 + 2 + 1) or 2
    // pages (4 + 1).
    for (const auto& [mode, pages] : {std::pair<int, int>{0, 3}, {1, 2}}) {
        const std::string path = (dir / ("sheet" + std::to_string(mode) + ".pdf")).string();
        {
            // The writer must be gone before the pages are counted, so that the PDF is finished on
            // disk.
            QPdfWriter writer(QString::fromStdString(path));
            EXPECT_EQ(CToolLayoutSheetDlg::PrintItems(writer, sheet, Items(5), mode), pages);
        }
        EXPECT_EQ(PdfPages(path), pages);
    }
}

TEST(PrintSelectionDlg, GroupsMotionsUnderTheirOperationAndCollectsTheChecks)
{
    // The start entry opens a group that takes in the following entries up to and including the
    // end entry. Five entries thus give three top items, the middle one with two children.
    std::vector<PrintSelectionEntry> entries{{1, "Rough", 0, false},
                                             {2, "Start of operation", 11, true},
                                             {3, "Rapid", 1, true},
                                             {4, "End of operation", 12, true},
                                             {5, "Feed", 1, false}};
    CPrintSelectionDlg dlg(entries, 0, 0);
    dlg.InitDialog();
    QTreeWidget* tree = dlg.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(2)->text(0).toStdString(), "Feed");
    EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // Done collects the checks: one unchecked item clears the all-selected flag.
    dlg.PressButton(CPrintSelectionDlg::kFour);
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(dlg.GetAction(), CPrintSelectionDlg::Done);
    EXPECT_EQ(dlg.Mode(), 1);
    EXPECT_EQ(dlg.AllSelected(), 0);
    EXPECT_FALSE(dlg.Entries()[0].selected);
    EXPECT_TRUE(dlg.Entries()[2].selected);

    CPrintSelectionDlg again(entries, 0, 0);
    again.InitDialog();
    // Two entries start unchecked, so the flag and the loop below show that the button really
    // changed them.
    again.PressButton(CPrintSelectionDlg::kSelectAll);
    again.PressButton(CPrintSelectionDlg::kPrint);
    EXPECT_EQ(again.GetAction(), CPrintSelectionDlg::Print);
    EXPECT_EQ(again.AllSelected(), 1);
    for (const auto& entry : again.Entries())
        EXPECT_TRUE(entry.selected) << entry.id;
}

TEST(ToolLayoutSheetDlg, PrintAsksWhichItemsAndKeepsTheChoiceInTheSequence)
{
    CToolLayoutSheet sheet;
    CToolLayoutSheetDlg dlg(sheet, Items(3));
    dlg.InitDialog();
    std::vector<std::pair<int, bool>> changed;
    dlg.selectionChanged = [&](int id, bool selected) { changed.emplace_back(id, selected); };
    // Takes the place of the modal run, so it must call InitDialog itself before it touches the
    // tree, and return the dialog's result.
    dlg.runSelection = [](CPrintSelectionDlg& ask) {
        ask.InitDialog();
        ask.Tree()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        ask.PressButton(platform::IDOK);
        return ask.GetResult();
    };
    dlg.PressButton(20278);
    // The callback is told about every item in sequence order, not just the one that was
    // unchecked.
    EXPECT_EQ(changed, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, true}}));
    EXPECT_FALSE(dlg.Items()[1].selected);
    EXPECT_EQ(dlg.AllSelected(), 0);
}
