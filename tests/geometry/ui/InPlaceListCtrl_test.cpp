// The layer table's grid: its current cell, shortened texts and swatches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "geometry/ui/CInPlaceListCtrl.h"

namespace detail_InPlaceListCtrl_test {

// Checks the grid control in two ways: by its state after direct calls and by the pixels it
// paints. The first test shortens texts, then moves the current cell with arrow keys and
// selection. The other two show a small list, let Qt process its events and examine the grabbed
// viewport at the rectangles the list reports for its cells.
TEST(InPlaceListCtrlTest, ShortTextsCurrentColumnAndSelection)
{
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(CInPlaceListCtrl::MakeShortString(metrics, "Part", 200, 12), "Part");
    const std::string cut = CInPlaceListCtrl::MakeShortString(metrics, "A very long layer name", 60, 12);
    // Guards the substr below, whose start would wrap around for a text shorter than three
    // characters.
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // The kept characters plus the margin of 12 fit in 60, while the dots may run past it.
    EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(cut)) + 12, 60 + metrics.horizontalAdvance("..."));
    EXPECT_EQ(CInPlaceListCtrl::MakeShortString(metrics, "Wide", 1, 12), "W...");

    CInPlaceListCtrl list;
    list.setColumnCount(3);
    list.setHeaderLabels({"Layer name", "Visibility", "Color"});
    // With no rows the arrows move only the current column, within bounds.
    EXPECT_TRUE(list.OnArrowKey(Qt::Key_Left));
    EXPECT_EQ(list.m_nCurColumn, 0);
    list.OnArrowKey(Qt::Key_Right);
    list.OnArrowKey(Qt::Key_Right);
    list.OnArrowKey(Qt::Key_Right);
    // Three steps right from column 0 stop at 2, the last of three columns.
    EXPECT_EQ(list.m_nCurColumn, 2);
    EXPECT_FALSE(list.OnArrowKey(Qt::Key_Up));

    for (int i = 0; i < 2; ++i) {
        auto* row = new QTreeWidgetItem(&list, {QString("L%1").arg(i), "Yes", ""});
        row->setData(0, CInPlaceListCtrl::kItemDataRole, 40 + i);
    }
    list.setCurrentItem(list.topLevelItem(1));
    EXPECT_EQ(list.m_nCurRow, 1);
    EXPECT_EQ(list.m_dwCurItemData, 41u);
    // Row -1 clears the current row, but the item data of the last row, 40 + 1, is kept.
    list.OnItemChanged(-1);
    EXPECT_EQ(list.m_nCurRow, -1);
    EXPECT_EQ(list.m_dwCurItemData, 41u);
    EXPECT_EQ(list.ColumnToPosition(2), 2);
    EXPECT_EQ(list.ColumnToPosition(7), -1);
}

TEST(InPlaceListCtrlTest, TheColourColumnShowsTheRowsSwatch)
{
    CInPlaceListCtrl list;
    list.setColumnCount(3);
    list.resize(400, 120);
    new QTreeWidgetItem(&list, {"Part", "Yes", "text"});
    new QTreeWidgetItem(&list, {"Blank", "Yes", "text"});
    // A COLORREF holds red in its low byte. Row 1 has no entry here, so it must show no red
    // swatch.
    list.m_rowColours = {0x0000FF};  // red for row 0 only
    list.show();
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    const QRect first = list.visualRect(list.model()->index(0, 2));
    const QRect second = list.visualRect(list.model()->index(1, 2));
    EXPECT_EQ(image.pixelColor(first.center()), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(second.center()), QColor(255, 0, 0));
}

// A layer made for a file's "Part" layer is named "Part_1": the underscore
// stands above the row's grid line, not under it.
TEST(InPlaceListCtrlTest, AnUnderscoreShowsAboveTheGridLine)
{
    CInPlaceListCtrl list;
    list.setColumnCount(3);
    list.resize(400, 120);
    list.m_bGridLines = true;
    new QTreeWidgetItem(&list, {"____", "", ""});
    list.show();
    QApplication::processEvents();
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.model()->index(0, 0));
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left() + 20; x < cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels must be below 110, so a light grey grid line is not counted as
            // text.
            dark += c.red() < 110 && c.green() < 110 && c.blue() < 110 ? 1 : 0;
        }
    EXPECT_GT(dark, 0) << "the underscores are hidden";
}

}  // namespace detail_InPlaceListCtrl_test
