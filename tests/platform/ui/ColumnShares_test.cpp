// Lists whose columns share their width: the shares hold at the size the
// list is shown at and after it changes, whatever it was when the columns
// were made; grid lines between the cells.
#include "platform/ui/ColumnShares.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace detail_ColumnShares_test {

// A list in a window of its own, filled with a few rows.
struct ShownList {
    QWidget window;
    QTreeWidget* list = new QTreeWidget;
    explicit ShownList(int columns)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        list->setRootIsDecorated(false);
        list->setColumnCount(columns);
        for (int row = 0; row < 3; ++row) {
            auto* item = new QTreeWidgetItem(list);
            for (int c = 0; c < columns; ++c) item->setText(c, QStringLiteral("r%1c%2").arg(row).arg(c));
        }
    }
    void Show(int width)
    {
        window.resize(width, 240);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    bool Holds(const std::vector<int>& percents) const
    {
        const int width = list->viewport()->width();
        for (std::size_t k = 0; k < percents.size(); ++k)
            if (list->columnWidth(static_cast<int>(k)) != width * percents[k] / 100) return false;
        return true;
    }
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int c = 0; c < list->columnCount(); ++c) widths.push_back(list->columnWidth(c));
        return widths;
    }
};

}  // namespace detail_ColumnShares_test

using detail_ColumnShares_test::ShownList;

TEST(ColumnShares, TheSharesHoldAtTheShownWidthAndFollowItsChanges)
{
    // Shares made while the list has the size of a widget never shown.
    ShownList shown(3);
    platform::KeepColumnShares(*shown.list, {60, 20, 20});
    shown.Show(520);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.Holds({60, 20, 20}); }))
        << shown.Widths()[0] << " " << shown.Widths()[1] << " " << shown.Widths()[2] << " of "
        << shown.list->viewport()->width();
    // The last column keeps its share too: nothing is hidden to the right.
    EXPECT_FALSE(shown.list->horizontalScrollBar()->isVisible());

    shown.window.resize(830, 240);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.list->viewport()->width() > 700 && shown.Holds({60, 20, 20}); }));

    // The columns made anew: the new shares replace the old.
    shown.list->setColumnCount(4);
    platform::KeepColumnShares(*shown.list, {25, 25, 25, 25});
    EXPECT_TRUE(shown.Holds({25, 25, 25, 25}));
    shown.window.resize(600, 240);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.list->viewport()->width() < 600 && shown.Holds({25, 25, 25, 25}); }));
}

TEST(ColumnShares, EvenSharesAndAColumnWiderThanTheList)
{
    ShownList thirds(3);
    platform::KeepEvenColumnShares(*thirds.list);
    thirds.Show(450);
    EXPECT_TRUE(QTest::qWaitFor([&] { return thirds.Holds({33, 33, 33}); }));

    ShownList wide(2);
    platform::KeepColumnShares(*wide.list, {60, 100});
    wide.Show(450);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wide.Holds({60, 100}); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return wide.list->horizontalScrollBar()->isVisible(); }));
}

TEST(ColumnShares, GridLinesStandAtTheRightAndBottomOfEveryCell)
{
    ShownList shown(2);
    platform::KeepColumnShares(*shown.list, {50, 50});
    platform::ShowGridLines(*shown.list);
    shown.Show(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.Holds({50, 50}); }));
    const QImage image = shown.list->viewport()->grab().toImage();
    const QColor grid(192, 192, 192);
    const QRect first = shown.list->visualRect(shown.list->model()->index(0, 0));
    const QRect second = shown.list->visualRect(shown.list->model()->index(1, 1));
    EXPECT_EQ(image.pixelColor(first.right(), first.center().y()), grid) << "between the columns";
    EXPECT_EQ(image.pixelColor(first.center().x(), first.bottom()), grid) << "between the rows";
    EXPECT_EQ(image.pixelColor(second.right(), second.center().y()), grid) << "at the right of the last column";
    EXPECT_NE(image.pixelColor(first.right() - 3, first.center().y()), grid) << "inside the cell";

    // Without grid lines the same places show the list's background.
    ShownList plain(2);
    platform::KeepColumnShares(*plain.list, {50, 50});
    plain.Show(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plain.Holds({50, 50}); }));
    const QImage bare = plain.list->viewport()->grab().toImage();
    const QRect cell = plain.list->visualRect(plain.list->model()->index(0, 0));
    EXPECT_NE(bare.pixelColor(cell.right(), cell.center().y()), grid);
}

// A name such as "Part_1" must read with its underscore: a row only as tall
// as the font puts the underscore on the grid line, which hides it.
TEST(ColumnShares, AnUnderscoreShowsAboveTheGridLine)
{
    ShownList shown(2);
    shown.list->topLevelItem(0)->setText(0, QStringLiteral("____"));
    platform::KeepColumnShares(*shown.list, {50, 50});
    platform::ShowGridLines(*shown.list);
    shown.Show(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.Holds({50, 50}); }));
    const QImage image = shown.list->viewport()->grab().toImage();
    const QRect cell = shown.list->visualRect(shown.list->model()->index(0, 0));
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x < cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            dark += c.red() < 110 && c.green() < 110 && c.blue() < 110 ? 1 : 0;
        }
    EXPECT_GT(dark, 0) << "the underscores are hidden";
}

TEST(ColumnShares, AListWidensSoThatEachShareShowsItsWidestText)
{
    ShownList shown(3);
    shown.list->topLevelItem(1)->setText(0, QStringLiteral("A thread type with a long name, external"));
    shown.list->headerItem()->setText(2, QStringLiteral("Location"));
    platform::KeepColumnShares(*shown.list, {60, 20, 20});
    platform::WidenForContents(*shown.list);
    shown.Show(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.Holds({60, 20, 20}); }));
    const QFontMetrics metrics = shown.list->fontMetrics();
    EXPECT_LE(metrics.horizontalAdvance(shown.list->topLevelItem(1)->text(0)), shown.list->columnWidth(0));
    EXPECT_LE(shown.list->header()->sectionSizeHint(2), shown.list->columnWidth(2));
}
