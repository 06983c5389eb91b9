// The wizard's pictures as the user sees them: the start and main pages'
// choices and banners, the blue step labels, the pages' button bitmaps and
// the images of the drawing and operations command trees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <set>

#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"
#include "platform/ui/TreeImages.h"
#include "shell/CTAVOWizardPage.h"
#include "shell/WizardPictures.h"

namespace detail_WizardPictures_test {

QByteArray Bytes(const QImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
}

int Drawn(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c != QColor(Qt::white) && c != platform::Sketch::kBackground;
        }
    return n;
}

QImage Of(const QIcon& icon, int size) { return icon.pixmap(size, size).toImage(); }

// The pictures of the page (the control has no meta-object of its own, so
// the widgets are filtered by their type).
std::vector<platform::PictureControl*> PicturesOf(QWidget& page)
{
    std::vector<platform::PictureControl*> found;
    for (QWidget* w : page.findChildren<QWidget*>())
        if (auto* picture = dynamic_cast<platform::PictureControl*>(w)) found.push_back(picture);
    return found;
}

void Open(CTAVOWizardPage& page, int index)
{
    page.Flow().SetActivePage(index);
    page.Refresh();
}

}  // namespace detail_WizardPictures_test

using namespace detail_WizardPictures_test;

TEST(WizardPictures, ChoicesAndBannersOfTheStartAndMainPages)
{
    CTAVOWizardPage page(nullptr);
    page.resize(320, 700);
    page.show();
    const struct {
        int index;
        int choices;
        int banners;
    } pages[] = {{wizard::kStart, 4, 2}, {wizard::kMain, 10, 1}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.index);
        Open(page, p.index);
        QApplication::processEvents();
        const auto radios = page.findChildren<QRadioButton*>();
        ASSERT_EQ(static_cast<int>(radios.size()), p.choices);
        std::set<QByteArray> pictures;
        for (QRadioButton* radio : radios) {
            ASSERT_FALSE(radio->icon().isNull()) << radio->text().toStdString();
            const QImage picture = Of(radio->icon(), 32);
            EXPECT_GT(Drawn(picture), 60) << radio->text().toStdString();
            pictures.insert(Bytes(picture));
        }
        EXPECT_EQ(static_cast<int>(pictures.size()), p.choices) << "each choice its own picture";
        const auto banners = PicturesOf(page);
        ASSERT_EQ(static_cast<int>(banners.size()), p.banners);
        for (platform::PictureControl* banner : banners)
            EXPECT_GT(Drawn(banner->grab().toImage()), 300) << banner->GetBitmap();
    }
    // The five steps are named in blue beside their choices.
    for (int step = 1; step <= 5; ++step) {
        auto* label = page.findChild<QLabel*>(QStringLiteral("step%1").arg(step));
        ASSERT_NE(label, nullptr) << step;
        EXPECT_EQ(label->text(), QStringLiteral("Step %1").arg(step));
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
}

TEST(WizardPictures, PageButtonsShowTheirBitmaps)
{
    CTAVOWizardPage page(nullptr);
    const struct {
        int index;
        std::vector<int> controls;
    } pages[] = {
        {wizard::kConfig, {6692, 5726, 7113, 7115}},
        {wizard::kEditLinesArcs, {6711, 6710, 6712, 6713, 6714, 6715, 6733, 6717, 6718, 6730, 5051}},
        {wizard::kEditObjects, {6712, 6733, 6717, 6718, 6730, 6739, 5051}},
        {wizard::kDisplay, {6740, 6741, 6789, 6893, 6742, 6743, 6744}},
        {wizard::kSimulation, {6756, 6757, 7105, 20215, 20217, 20240, 20241, 20358, 20310}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.index);
        Open(page, p.index);
        std::set<QByteArray> pictures;
        for (int control : p.controls) {
            QPushButton* button = page.Button(control);
            ASSERT_NE(button, nullptr) << control;
            ASSERT_FALSE(button->icon().isNull()) << control;
            const QImage picture = Of(button->icon(), 24);
            EXPECT_GT(Drawn(picture), 30) << control;
            pictures.insert(Bytes(picture));
        }
        EXPECT_EQ(pictures.size(), p.controls.size()) << "each button its own bitmap";
    }
    // The part definition page shows the part's contour beside each of its
    // three shapes, the blank definition page beside "Define blank": each
    // picture in its button's row, at its left.
    const struct {
        int index;
        std::vector<int> beside;
    } defining[] = {{wizard::kDefinePart, {6794, 6795, 6796}}, {wizard::kDefineBlank, {6797}}};
    page.resize(900, 500);
    page.show();
    for (const auto& d : defining) {
        Open(page, d.index);
        QApplication::processEvents();
        const auto shown = PicturesOf(page);
        ASSERT_EQ(shown.size(), d.beside.size()) << d.index;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->GetBitmap(), 287);
            QPushButton* button = page.Button(d.beside[i]);
            ASSERT_NE(button, nullptr);
            const QRect picture(shown[i]->mapTo(&page, QPoint(0, 0)), shown[i]->size());
            const QRect beside(button->mapTo(&page, QPoint(0, 0)), button->size());
            EXPECT_LT(picture.right(), beside.left()) << d.beside[i];
            EXPECT_GT(picture.bottom(), beside.top()) << d.beside[i];
            EXPECT_LT(picture.top(), beside.bottom()) << d.beside[i];
            EXPECT_GT(Drawn(shown[i]->grab().toImage()), 30) << d.beside[i];
        }
    }
    // The part deletion page carries its Save button too.
    Open(page, wizard::kDeletePart);
    ASSERT_NE(page.Button(6696), nullptr);
    EXPECT_EQ(page.Button(6696)->text(), QStringLiteral("Save"));
    EXPECT_EQ(page.HeadingLabel()->text(), QStringLiteral("Delete part shape"));
}

TEST(WizardPictures, CommandTreesShowTheirImages)
{
    // The drawing tree: the Line group (Multiline first), Arc, Circle and the
    // point patterns, then Fit curve, Radius, Chamfer and Import drawing,
    // each node with its own picture.
    QTreeWidget drawing;
    CTAVOWizardPage::FillCommandTree(drawing, "&Draw");
    std::vector<std::string> roots;
    for (int i = 0; i < drawing.topLevelItemCount(); ++i)
        roots.push_back(drawing.topLevelItem(i)->text(0).toStdString());
    EXPECT_EQ(roots, (std::vector<std::string>{"Line", "Arc", "Circle", "Point pattern", "Fit curve", "Radius",
                                               "Chamfer", "Import drawing"}));
    ASSERT_GT(drawing.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(drawing.topLevelItem(0)->child(0)->text(0).toStdString(), "Multiline");
    EXPECT_EQ(drawing.topLevelItem(7)->data(0, Qt::UserRole).toInt(), -3);
    std::set<QByteArray> pictures;
    int nodes = 0;
    for (QTreeWidgetItemIterator it(&drawing); *it; ++it, ++nodes) {
        ASSERT_FALSE((*it)->icon(0).isNull()) << (*it)->text(0).toStdString();
        const QImage picture = Of((*it)->icon(0), 16);
        EXPECT_GT(Drawn(picture), 12) << (*it)->text(0).toStdString();
        pictures.insert(Bytes(picture));
    }
    EXPECT_EQ(static_cast<int>(pictures.size()), nodes) << "each node its own picture";

    QTreeWidget operations;
    CTAVOWizardPage::FillCommandTree(operations, "&Machining");
    bool drilling = false;
    for (QTreeWidgetItemIterator it(&operations); *it; ++it) {
        const int command = (*it)->data(0, Qt::UserRole).toInt();
        const int image = platform::CommandTreeImage(command);
        if (image >= 0) {
            EXPECT_EQ(Of((*it)->icon(0), 16), Of(platform::TreeImageIcon(image), 16)) << command;
        }
        if (command == 20082) drilling = true;
        if (command == -1 && (*it)->childCount() > 0) {
            EXPECT_FALSE((*it)->icon(0).isNull()) << "group " << (*it)->text(0).toStdString() << " "
                                                  << (*it)->child(0)->text(0).toStdString();
        }
    }
    EXPECT_TRUE(drilling);
}

// The operations tree holds the three groups of the Machining menu's first
// three submenus, the holes opened; it names the first two by what they
// hold and the turning group as the menu does; the drawing tree keeps the
// menu's texts.
TEST(WizardPictures, TheOperationGroupsReadHoleAndMillingOperations)
{
    QTreeWidget operations;
    CTAVOWizardPage::FillCommandTree(operations, "&Machining");
    ASSERT_EQ(operations.topLevelItemCount(), 3);
    EXPECT_EQ(operations.topLevelItem(0)->text(0).toStdString(), "Hole Operations");
    EXPECT_EQ(operations.topLevelItem(1)->text(0).toStdString(), "Milling Operations");
    EXPECT_EQ(operations.topLevelItem(2)->text(0).toStdString(), "Turning");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(operations.topLevelItem(i)->isExpanded(), i == 0) << i;
        EXPECT_EQ(operations.topLevelItem(i)->data(0, Qt::UserRole).toInt(), -1 - i) << i;
        EXPECT_GT(operations.topLevelItem(i)->childCount(), 0) << i;
    }
    QTreeWidget drawing;
    CTAVOWizardPage::FillCommandTree(drawing, "&Draw");
    for (int i = 0; i < drawing.topLevelItemCount(); ++i)
        EXPECT_FALSE(drawing.topLevelItem(i)->text(0).endsWith(" Operations")) << i;
}

// The page headings are blue, but on the part deletion and blank choice
// pages, which keep the window's text colour.
TEST(WizardPictures, HeadingsAreBlueButOnThePartDeletionAndBlankChoicePages)
{
    CTAVOWizardPage page(nullptr);
    const struct {
        int page;
        bool blue;
    } cases[] = {{wizard::kMain, true}, {wizard::kDefinePart, true}, {wizard::kDeletePart, false},
                 {wizard::kBlankChoice, false}, {wizard::kOperations, true}};
    for (const auto& c : cases) {
        page.Flow().SetActivePage(c.page);
        page.Refresh();
        const QColor text = page.HeadingLabel()->palette().color(QPalette::WindowText);
        EXPECT_EQ(text == QColor(0, 0, 255), c.blue) << c.page << " " << text.name().toStdString();
    }
}
