#include "common/TestSupport.h"
#include "documents/ui/CToolLayoutSheetDlg.h"

#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cstdio>

namespace detail_layoutsheet_test {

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
    dlg.PressButton(20322);
    dlg.PressButton(20322);
    EXPECT_EQ(dlg.Current(), 1);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(20322));
    dlg.PressButton(20323);
    dlg.PressButton(20323);
    EXPECT_EQ(dlg.CurrentItem(), nullptr);

    tavotest::TempDir dir;
    for (const auto& [mode, pages] : {std::pair<int, int>{0, 3}, {1, 2}}) {
        const std::string path = (dir / ("sheet" + std::to_string(mode) + ".pdf")).string();
        {
            QPdfWriter writer(QString::fromStdString(path));
            EXPECT_EQ(CToolLayoutSheetDlg::PrintItems(writer, sheet, Items(5), mode), pages);
        }
        EXPECT_EQ(PdfPages(path), pages);
    }
}
