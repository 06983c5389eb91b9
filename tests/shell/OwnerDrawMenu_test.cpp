// The owner-drawn menu: item records, tab alignment, keyboard shortcuts,
// registration of its popups, and the drawn check mark, accelerator column
// and disabled text in pixels.
#include <cstdlib>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "shell/COwnerDrawMenu.h"

namespace detail_OwnerDrawMenu_test {

TEST(OwnerDrawMenuTest, RecordsTabsShortcutsAndRegistration)
{
    COwnerDrawMenu menu;
    menu.AppendODMenu("&Open\tCtrl+O", 0, 101);
    menu.AppendODMenu("", 0, 0);
    menu.AppendODMenu("Save &as...\tCtrl+Shift+S", 0, 102);
    COwnerDrawMenu* recent = menu.AppendODPopupMenu("&Recent");
    recent->AppendODMenu("&1 shaft.tav", 0, 201);
    EXPECT_EQ(menu.Item(1).m_nFlags & COwnerDrawMenu::MF_SEPARATOR, unsigned(COwnerDrawMenu::MF_SEPARATOR));
    EXPECT_TRUE(COwnerDrawMenu::IsMenu(recent));
    QMenu plain;
    EXPECT_FALSE(COwnerDrawMenu::IsMenu(&plain));

    const QFontMetrics metrics(QApplication::font());
    menu.AlignTabs(metrics);
    const std::string& open = menu.Item(0).m_pszText;
    const std::string& save = menu.Item(2).m_pszText;
    const auto labelWidth = [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text.substr(0, text.find('\t'))));
    };
    EXPECT_GE(labelWidth(open), labelWidth("Save &as... ") - metrics.horizontalAdvance(' '));
    EXPECT_LE(std::abs(labelWidth(open) - labelWidth(save)), metrics.horizontalAdvance(' '));
    EXPECT_NE(open.find("\tCtrl+O"), std::string::npos);

    EXPECT_EQ(COwnerDrawMenu::FindKeyboardShortcut('A', menu), (long(COwnerDrawMenu::MNC_EXECUTE) << 16) | 2);
    EXPECT_EQ(COwnerDrawMenu::FindKeyboardShortcut('z', menu), 0);

    std::string text;
    EXPECT_TRUE(menu.GetMenuText(201, text, 0));
    EXPECT_EQ(text, "&1 shaft.tav");
    EXPECT_TRUE(menu.RemoveMenu(201, 0));
    EXPECT_FALSE(menu.GetMenuText(201, text, 0));
    EXPECT_TRUE(menu.RemoveMenu(3, COwnerDrawMenu::MF_BYPOSITION));
    EXPECT_EQ(menu.ItemCount(), 3);

    const QSize separator = menu.MeasureItem(1, metrics, 20);
    EXPECT_EQ(separator, QSize(0, 10));
    EXPECT_EQ(menu.MeasureItem(0, metrics, 20).height(), 20);
}

TEST(OwnerDrawMenuTest, CheckMarkAcceleratorColumnAndDisabledTextInPixels)
{
    COwnerDrawMenu menu;
    menu.AppendODMenu("Grid\tF7", COwnerDrawMenu::MF_CHECKED, 101);
    menu.AppendODMenu("Snap", COwnerDrawMenu::MF_GRAYED, 102);
    QImage image(200, 24, QImage::Format_RGB32);
    const QRect rect(0, 0, 200, 24);
    {
        QPainter painter(&image);
        menu.DrawItem(painter, rect, 0, false);
    }
    const QColor ink = QApplication::palette().color(QPalette::Text);
    // The check mark's first column starts at (5, dy + 2 + 4 + 2).
    const int dy = (24 - 16 - 4) / 2;
    EXPECT_EQ(image.pixelColor(5, dy + 2 + 4 + 2), ink);
    EXPECT_EQ(image.pixelColor(5 + 6, dy + 2 + 4), ink);  // the long arm's top
    // The accelerator stands at the right, left of the image-wide margin.
    bool inkOnRight = false;
    for (int x = 200 - 17 - 40; x < 200 - 17; ++x)
        for (int y = 4; y < 20; ++y)
            inkOnRight = inkOnRight || image.pixelColor(x, y) != image.pixelColor(199, 0);
    EXPECT_TRUE(inkOnRight);

    // A disabled unselected item is embossed: the highlight colour shows.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        menu.DrawItem(painter, rect, 1, false);
    }
    const QColor light = QApplication::palette().color(QPalette::Light);
    bool embossed = false;
    for (int x = 26; x < 80 && !embossed; ++x)
        for (int y = 2; y < 22 && !embossed; ++y)
            embossed = image.pixelColor(x, y) == light;
    EXPECT_TRUE(embossed);
}

}  // namespace detail_OwnerDrawMenu_test
