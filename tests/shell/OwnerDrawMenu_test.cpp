// The owner-drawn menu: item records, tab alignment, keyboard shortcuts,
// registration of its popups, and the drawn check mark, accelerator column
// and disabled text in pixels.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <QAction>
#include <QKeyEvent>

#include "shell/COwnerDrawMenu.h"
#include "shell/MenuTables.h"

namespace detail_OwnerDrawMenu_test {

// The items take positions 0 to 3 as they are appended: Open, a separator, Save as and the Recent
// popup. The checks below rely on those positions.
TEST(OwnerDrawMenuTest, RecordsTabsShortcutsAndRegistration)
{
    COwnerDrawMenu menu;
    menu.AppendODMenu("&Open\tCtrl+O", 0, 101);
    // An empty text is enough to make a separator: the flags passed here are 0, yet the record
    // must come back with MF_SEPARATOR set.
    menu.AppendODMenu("", 0, 0);
    menu.AppendODMenu("Save &as...\tCtrl+Shift+S", 0, 102);
    COwnerDrawMenu* recent = menu.AppendODPopupMenu("&Recent");
    recent->AppendODMenu("&1 shaft.tav", 0, 201);
    EXPECT_EQ(menu.Item(1).m_nFlags & COwnerDrawMenu::MF_SEPARATOR, unsigned(COwnerDrawMenu::MF_SEPARATOR));
    EXPECT_TRUE(COwnerDrawMenu::IsMenu(recent));
    QMenu plain;
    EXPECT_FALSE(COwnerDrawMenu::IsMenu(&plain));

    const QFontMetrics metrics(QApplication::font());
    // Alignment pads the label in front of the tab with spaces, so the shorter Open label grows to
    // the width of the Save as label. Whole spaces seldom hit a width exactly, hence the tolerance
    // of one space in the checks.
    menu.AlignTabs(metrics);
    const std::string& open = menu.Item(0).m_pszText;
    const std::string& save = menu.Item(2).m_pszText;
    // Measures the part before the tab. A text without a tab is measured whole, since find gives
    // npos and substr then takes everything.
    const auto labelWidth = [&](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text.substr(0, text.find('\t'))));
    };
    EXPECT_GE(labelWidth(open), labelWidth("Save &as... ") - metrics.horizontalAdvance(' '));
    EXPECT_LE(std::abs(labelWidth(open) - labelWidth(save)), metrics.horizontalAdvance(' '));
    EXPECT_NE(open.find("\tCtrl+O"), std::string::npos);

    // The result packs the action in the high word and the item position in the low word. 'A'
    // matches the lower case mnemonic of "Save &as...", at position 2; a character that no item
    // claims gives 0.
    EXPECT_EQ(COwnerDrawMenu::FindKeyboardShortcut('A', menu), (long(COwnerDrawMenu::MNC_EXECUTE) << 16) | 2);
    EXPECT_EQ(COwnerDrawMenu::FindKeyboardShortcut('z', menu), 0);

    std::string text;
    // With flags 0 the number is a command id, and the search goes down into popups: 201 belongs
    // to Recent, not to the menu itself.
    EXPECT_TRUE(menu.GetMenuText(201, text, 0));
    EXPECT_EQ(text, "&1 shaft.tav");
    EXPECT_TRUE(menu.RemoveMenu(201, 0));
    EXPECT_FALSE(menu.GetMenuText(201, text, 0));
    // By position, 3 is the Recent popup. The removal of 201 took nothing from the top level, so
    // the count falls from 4 to 3 here.
    EXPECT_TRUE(menu.RemoveMenu(3, COwnerDrawMenu::MF_BYPOSITION));
    EXPECT_EQ(menu.ItemCount(), 3);

    // For an item height of 20 a separator is 10 high and asks for no width, while a text item
    // gets the full 20.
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
        // The inner block ends the painter before any pixel of the image is read.
        QPainter painter(&image);
        menu.DrawItem(painter, rect, 0, false);
    }
    const QColor ink = QApplication::palette().color(QPalette::Text);
    // The check mark's first column starts at (5, dy + 2 + 4 + 2).
    const int dy = (24 - 16 - 4) / 2;
    // In a 24 pixel row dy is 2, so this reads pixel (5, 10), and the next check reads (11, 8),
    // six columns right and two rows up.
    EXPECT_EQ(image.pixelColor(5, dy + 2 + 4 + 2), ink);
    EXPECT_EQ(image.pixelColor(5 + 6, dy + 2 + 4), ink);  // the long arm's top
    // The accelerator stands at the right, left of the image-wide margin.
    bool inkOnRight = false;
    // Scans columns 143 to 182 for any pixel that differs from the top right corner, which stands
    // for the background. The exact glyph pixels depend on the font, so none is named.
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
    // The search starts at column 26, to the right of the image column, so only the text can
    // supply the highlight. The black fill has already wiped out what item 0 left.
    for (int x = 26; x < 80 && !embossed; ++x)
        for (int y = 2; y < 22 && !embossed; ++y)
            embossed = image.pixelColor(x, y) == light;
    EXPECT_TRUE(embossed);
}

// A menu resource loads as a tree: the bar's items plain, the items of
// the popups drawn, their labels padded to one column.
TEST(OwnerDrawMenuTest, LoadMenuBuildsTheTreeWithPlainTopAndAlignedPopups)
{
    COwnerDrawMenu menu;
    // The same object is loaded again after this failure, so the item count below also shows that
    // the failed load left no records behind.
    EXPECT_FALSE(menu.LoadMenu(9999)) << "no such menu";
    ASSERT_TRUE(menu.LoadMenu(shellmenus::kMenuNCProgram));
    const auto& top = shellmenus::Menu(shellmenus::kMenuNCProgram);
    ASSERT_EQ(menu.ItemCount(), static_cast<int>(top.size()));
    EXPECT_EQ(menu.Item(0).m_pszText, "&File");
    for (int i = 0; i < menu.ItemCount(); ++i)
        EXPECT_EQ(menu.Item(i).m_nFlags & COwnerDrawMenu::MF_OWNERDRAW, 0u) << i;
    // The record of a popup keeps the address of its submenu in m_nId, so the number is cast back
    // to a pointer. IsMenu must confirm it before anything is read through it.
    auto* edit = reinterpret_cast<COwnerDrawMenu*>(menu.Item(1).m_nId);
    ASSERT_TRUE(COwnerDrawMenu::IsMenu(edit));
    ASSERT_GT(edit->ItemCount(), 3);
    // LoadMenu is given no metrics, so the labels are measured in the font Qt uses for menus, not
    // in the general application font.
    const QFontMetrics metrics(QApplication::font("QMenu"));
    // The value -1 means that no label with a tab has been met. The first one sets the reference
    // width and the later ones must lie within one space of it.
    int labelWidth = -1;
    for (int i = 0; i < edit->ItemCount(); ++i) {
        const CMenuItemData& item = edit->Item(i);
        EXPECT_NE(item.m_nFlags & COwnerDrawMenu::MF_OWNERDRAW, 0u) << item.m_pszText;
        const std::size_t tab = item.m_pszText.find('\t');
        if (tab == std::string::npos)
            continue;
        const int width = metrics.horizontalAdvance(QString::fromStdString(item.m_pszText.substr(0, tab)));
        if (labelWidth < 0)
            labelWidth = width;
        EXPECT_LE(std::abs(width - labelWidth), metrics.horizontalAdvance(' ')) << item.m_pszText;
    }
    // Fails if no item had a tab, in which case the loop would have compared nothing.
    EXPECT_GE(labelWidth, 0);
    std::string text;
    EXPECT_TRUE(menu.GetMenuText(32793, text, COwnerDrawMenu::MF_BYCOMMAND));
    EXPECT_EQ(text, "S&yntax");

    // Destroying the tree takes its popups' registration with it.
    menu.DestroyMenu();
    EXPECT_EQ(menu.ItemCount(), 0);
    // After DestroyMenu the pointer serves only as an address to look up; no item may be read
    // through it.
    EXPECT_FALSE(COwnerDrawMenu::IsMenu(edit));
}

// Items the platform added or changed behind the records are taken in when
// the popup opens; the menu characters find them.
TEST(OwnerDrawMenuTest, UpdateMenuFollowsThePlatformAndShortcutsTriggerTheItem)
{
    COwnerDrawMenu root;
    COwnerDrawMenu* popup = root.AppendODPopupMenu("&Tools");
    popup->AppendODMenu("&Grid", 0, 101);
    popup->AppendODMenu("&Snap", 0, 102);
    // Added through Qt directly, so no record is made. The action's data carries the command id
    // that UpdateMenu later stores in m_nId.
    QAction* added = popup->addAction(QStringLiteral("&Ortho"));
    added->setData(103u);
    added->setCheckable(true);
    added->setChecked(true);
    popup->actions().at(0)->setEnabled(false);
    popup->actions().at(1)->setText(QStringLiteral("S&nap to objects"));
    // The records do not follow the actions by themselves: there are three actions now, but still
    // two records until UpdateMenu runs.
    EXPECT_EQ(popup->ItemCount(), 2);
    COwnerDrawMenu::UpdateMenu(popup);
    ASSERT_EQ(popup->ItemCount(), 3);
    EXPECT_NE(popup->Item(0).m_nFlags & COwnerDrawMenu::MF_GRAYED, 0u);
    EXPECT_EQ(popup->Item(1).m_pszText, "S&nap to objects");
    EXPECT_EQ(popup->Item(2).m_nId, 103u);
    EXPECT_NE(popup->Item(2).m_nFlags & COwnerDrawMenu::MF_CHECKED, 0u);

    // Deleting an action also takes it out of the popup, which leaves two actions against three
    // records.
    delete popup->actions().at(0);
    // Out of step: the shortcut search brings the records in line first.
    EXPECT_EQ(COwnerDrawMenu::FindKeyboardShortcut('o', 0, popup), (COwnerDrawMenu::MNC_EXECUTE << 16) | 1);
    EXPECT_EQ(popup->ItemCount(), 2);
    int triggered = 0;
    QObject::connect(popup->actions().at(1), &QAction::triggered, [&] { ++triggered; });
    QKeyEvent key(QEvent::KeyPress, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
    // sendEvent delivers the key before it returns, so the counter can be checked at once.
    QApplication::sendEvent(popup, &key);
    EXPECT_EQ(triggered, 1);
}

TEST(OwnerDrawMenuTest, ModifyByCommandAndByTextAndImagesFromResources)
{
    QPixmap strip(3 * 17, 16);
    strip.fill(Qt::red);
    // The sources are set for the whole class: one gives a bitmap by id, the other the command ids
    // of that toolbar. The 0 entry counts as a place, so 57601 has index 2, which becomes its
    // image number.
    COwnerDrawMenu::SetResourceSources(
        [&](int id) { return id == 442 ? strip : QPixmap(); },
        [](int id) { return id == 442 ? std::vector<unsigned>{57600, 0, 57601, 57603} : std::vector<unsigned>{}; });
    COwnerDrawMenu menu;
    menu.AppendODMenu("&Open", 0, 57601, 442);
    menu.AppendODMenu("&Close", 0, 57602, 442);
    menu.AppendODMenu("&Print", 0, 57607, 999);
    EXPECT_EQ(menu.Item(0).m_nImage, 2) << "the command's button on the toolbar";
    EXPECT_EQ(menu.Item(0).m_nImageSource, 442);
    EXPECT_EQ(menu.Item(1).m_nImage, 0) << "not on the toolbar: the first image";
    EXPECT_EQ(menu.Item(2).m_nImage, -1) << "no such bitmap";
    EXPECT_EQ(menu.Item(2).m_nImageSource, -1);

    const std::string renamed = "&Open a job";
    // Image -1 takes the picture away. The new text must reach the Qt action as well as the
    // record.
    EXPECT_TRUE(menu.ModifyODMenu(&renamed, 57601, -1));
    EXPECT_EQ(menu.Item(0).m_pszText, renamed);
    EXPECT_EQ(menu.Item(0).m_nImage, -1);
    EXPECT_EQ(menu.actions().at(0)->text().toStdString(), renamed);
    EXPECT_TRUE(menu.ModifyODMenu(nullptr, 57699, -1)) << "a new record for an unknown command";
    EXPECT_EQ(menu.ItemCount(), 4);
    const std::string printAll = "Print &all";
    // This overload finds the item by its full text, ampersand included. An unknown text is
    // refused, whereas an unknown command above got a new record.
    EXPECT_TRUE(menu.ModifyODMenu(&printAll, std::string("&Print"), 442));
    EXPECT_EQ(menu.Item(2).m_pszText, printAll);
    EXPECT_EQ(menu.Item(2).m_nImage, 0);
    EXPECT_FALSE(menu.ModifyODMenu(&printAll, std::string("&Nothing"), 442));

    EXPECT_FALSE(menu.SetCheckImages(7, 8)) << "bitmaps that cannot be had";
    EXPECT_FALSE(menu.HasCheckImages());
    // The bitmap source refers to the local strip, so it must be taken back before this test ends
    // and another menu asks for an image.
    COwnerDrawMenu::SetResourceSources(nullptr, nullptr);
}

// Pictures: a check image for a checked item, a sunken frame around the
// image of a checked item, an embossed image for a disabled one.
TEST(OwnerDrawMenuTest, CheckImagesSunkenImagesAndEmbossedDisabledImagesInPixels)
{
    QPixmap unselected(17, 16), selected(17, 16), image(17, 16);
    unselected.fill(Qt::green);
    selected.fill(Qt::blue);
    image.fill(Qt::magenta);
    COwnerDrawMenu menu;
    ASSERT_TRUE(menu.SetCheckImages(unselected, selected));
    // The popup takes position 0, so Grid, Snap and Ortho are drawn as 1, 2 and 3. It is appended
    // after the check images are set and shares them.
    COwnerDrawMenu* sub = menu.AppendODPopupMenu("Sub");
    EXPECT_TRUE(sub->SharesCheckImages());
    menu.AppendODMenu("Grid", COwnerDrawMenu::MF_CHECKED, 101);
    menu.AppendODMenu("Snap", COwnerDrawMenu::MF_CHECKED, 102, image);
    menu.AppendODMenu("Ortho", COwnerDrawMenu::MF_GRAYED, 103, image);
    const QRect rect(0, 0, 200, 24);
    const int dy = (24 - 16 - 4) / 2;
    // Each call draws on a new white image, so no pixel carries over from one state to the next.
    auto draw = [&](int position, bool isSelected) {
        QImage out(200, 24, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        menu.DrawItem(painter, rect, position, isSelected);
        return out;
    };
    // Grid has no image of its own, so the check image fills the image area. With dy 2 the pixel
    // read is (10, 12), near its centre; the selected state switches to the second pixmap.
    EXPECT_EQ(draw(1, false).pixelColor(2 + 8, dy + 2 + 8), QColor(Qt::green));
    EXPECT_EQ(draw(1, true).pixelColor(2 + 8, dy + 2 + 8), QColor(Qt::blue));

    const QImage sunken = draw(2, false);
    // A checked item with its own image keeps that image and gets the frame instead of the check
    // image.
    EXPECT_EQ(sunken.pixelColor(2 + 8, dy + 2 + 8), QColor(Qt::magenta));
    const QColor shadow = QApplication::palette().color(QPalette::Dark);
    EXPECT_EQ(sunken.pixel(0, dy + 8), shadow.rgb()) << "the left edge of a sunken frame";

    const QImage disabled = draw(3, false);
    // The loops cover the whole 17 by 16 image area, columns 2 to 18 and rows 4 to 19: one magenta
    // pixel fails the test, and one shadow pixel proves the embossing.
    bool magenta = false, embossed = false;
    for (int y = dy + 2; y < dy + 18; ++y)
        for (int x = 2; x < 19; ++x) {
            magenta = magenta || disabled.pixelColor(x, y) == QColor(Qt::magenta);
            embossed = embossed || disabled.pixel(x, y) == shadow.rgb();
        }
    EXPECT_FALSE(magenta) << "a disabled image is never shown in its colours";
    EXPECT_TRUE(embossed);
}

// The frame keeps its menu bar the platform's: none of its popups is one
// of this class, so opening them changes nothing.
TEST(OwnerDrawMenuTest, NoPopupOfAnOrdinaryMenuIsOwnerDrawn)
{
    QMenu bar;
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    EXPECT_FALSE(COwnerDrawMenu::IsMenu(file));
    COwnerDrawMenu::UpdateMenu(file);
    // The item does have the mnemonic O, but the result is 0 because the popup is not of this
    // class.
    EXPECT_EQ(COwnerDrawMenu::FindKeyboardShortcut('o', 0, file), 0);
    EXPECT_TRUE(COwnerDrawMenu::IsNewShell());
}

}  // namespace detail_OwnerDrawMenu_test
