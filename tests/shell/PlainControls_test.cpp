// The black panel, the black frame static and the plain list: windows no
// command of the program creates, checked as they are made and drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "shell/CBlackFrameStatic.h"
#include "shell/CBlackPanelWnd.h"
#include "shell/CPlainListCtrl.h"

namespace detail_PlainControls_test {

// Every pixel of the widget's picture is black.
bool AllBlack(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::black))
                return false;
    return !image.isNull();
}

TEST(PlainControlsTest, BlackPanelAndBlackFrameShowBlackAtTheirRectangleWithTheCrossCursor)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.show();
    CBlackPanelWnd* panel = CBlackPanelWnd::Create(QRect(10, 10, 40, 30), &parent);
    CBlackFrameStatic* frame = CBlackFrameStatic::Create(QRect(60, 20, 50, 40), &parent);
    QApplication::processEvents();
    struct Case {
        QWidget* widget;
        QRect rect;
        int id;
    } cases[] = {{panel, QRect(10, 10, 40, 30), 5416}, {frame, QRect(60, 20, 50, 40), 5087}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.widget->isVisible()) << c.id;
        EXPECT_EQ(c.widget->parentWidget(), &parent) << c.id;
        EXPECT_EQ(c.widget->geometry(), c.rect) << c.id;
        EXPECT_EQ(c.widget->property("controlId").toInt(), c.id);
        EXPECT_EQ(c.widget->cursor().shape(), Qt::CrossCursor) << c.id;
        EXPECT_TRUE(AllBlack(*c.widget)) << c.id;
    }
}

TEST(PlainControlsTest, PlainListHoldsRowsOfColumns)
{
    CPlainListCtrl list;
    list.setColumnCount(2);
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{"Drill", "12"}));
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "12");
}

}  // namespace detail_PlainControls_test
