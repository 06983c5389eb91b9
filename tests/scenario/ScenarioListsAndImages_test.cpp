// The lists and trees a user opens through the menus: the layer list and
// the thread standards' lists share their width as the window shows them,
// with grid lines, the layer list marking the active layer; the mode tabs,
// the operation tree and the tool selection's tree show their images.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/ui/CInPlaceListCtrl.h"
#include "geometry/ui/CLayersDlg.h"
#include "machining/turning/ui/CStdSheet.h"
#include "platform/ui/TreeImages.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVOOperationPage.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioListsAndImages {

// The columns hold their shares of the list as shown, and nothing hides
// behind a scroll bar.
bool Holds(const QTreeWidget& list, const std::vector<int>& percents)
{
    if (list.columnCount() != static_cast<int>(percents.size()) || list.horizontalScrollBar()->isVisible())
        return false;
    const int width = list.viewport()->width();
    for (std::size_t k = 0; k < percents.size(); ++k)
        if (list.columnWidth(static_cast<int>(k)) != width * percents[k] / 100)
            return false;
    return true;
}

int PixelsOf(const QImage& image, const QRect& cell, const QColor& colour)
{
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

bool GridLineRightOf(QTreeWidget& list, int row, int column)
{
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.model()->index(row, column));
    return image.pixelColor(cell.right(), cell.center().y()) == QColor(192, 192, 192);
}

// The style blends a selection's colour a little.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

QImage Picture(const QIcon& icon) { return icon.pixmap(17, 16).toImage(); }

}  // namespace detail_scenarioListsAndImages

using namespace detail_scenarioListsAndImages;

TEST(ScenarioListsAndImages, TheLayerAndThreadStandardListsShareTheirWidthAsShown)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    bool layers = false;
    app.OnNextModal("the dialog 'Layers'", [&layers](QWidget* window) {
        auto* dialog = dynamic_cast<CLayersDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        CInPlaceListCtrl* list = dialog->GetList();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(ScenarioApp::WaitFor([list] { return Holds(*list, {50, 25, 24}); }))
            << list->columnWidth(0) << " " << list->columnWidth(1) << " " << list->columnWidth(2);
        const QImage image = list->viewport()->grab().toImage();
        const QRect active = list->visualRect(list->model()->index(dialog->GetCurrentRow(), 0));
        EXPECT_GT(PixelsOf(image, active, QColor(0, 160, 0)), 4) << "the active layer has its check mark";
        EXPECT_TRUE(GridLineRightOf(*list, 0, 1));
        layers = true;
        scenario::Press(window, "OK");
    });
    app.Menu("View/Layers");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(layers);

    // A first start makes the standards database.
    app.AllowMessage("Standards database not present", QMessageBox::Yes);
    bool standards = false;
    app.OnNextModal("the sheet 'Standards'", [&standards](QWidget* window) {
        auto* sheet = dynamic_cast<CStdSheet*>(window);
        ASSERT_NE(sheet, nullptr);
        auto* types = sheet->m_page1.Item<QTreeWidget>(5042);
        ASSERT_NE(types, nullptr);
        EXPECT_TRUE(ScenarioApp::WaitFor([types] { return Holds(*types, {60, 20, 20}); }))
            << types->columnWidth(0) << " " << types->columnWidth(1) << " " << types->columnWidth(2) << " of "
            << types->viewport()->width();
        ASSERT_GT(types->topLevelItemCount(), 0);
        for (int row = 0; row < types->topLevelItemCount(); ++row)
            for (int column = 0; column < 3; ++column) {
                const QString text = types->topLevelItem(row)->text(column);
                EXPECT_LE(types->fontMetrics().horizontalAdvance(text), types->columnWidth(column))
                    << text.toStdString() << " is cut";
            }
        EXPECT_TRUE(GridLineRightOf(*types, 0, 0));
        // The type's rows on the second page: a quarter each.
        scenario::ClickItem(types, types->topLevelItem(0));
        QTabBar* tabs = sheet->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        auto* rows = sheet->m_page2.Item<QTreeWidget>(5042);
        ASSERT_NE(rows, nullptr);
        EXPECT_TRUE(ScenarioApp::WaitFor([rows] {
            return rows->isVisible() && Holds(*rows, std::vector<int>(static_cast<std::size_t>(rows->columnCount()), 25));
        })) << rows->columnWidth(0) << " of " << rows->viewport()->width();
        standards = true;
        scenario::Press(window, "Cancel");
    });
    app.Menu("NCprogram/Utilities/Thread standard");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(standards);
}

// NCprogram/Utilities/Thread standard: a thread type deleted leaves no row
// chosen, neither in the page nor on screen (the row that moves up into
// its place is not chosen by the deletion). Values then says nothing is
// selected; a click on the row that moved up chooses it, and Values shows
// that type.
TEST(ScenarioListsAndImages, ADeletedThreadTypeLeavesNoRowChosen)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.AllowMessage("Standards database not present", QMessageBox::Yes);
    bool checked = false;
    app.OnNextModal("the sheet 'Standards'", [&](QWidget* window) {
        auto* sheet = dynamic_cast<CStdSheet*>(window);
        ASSERT_NE(sheet, nullptr);
        auto* types = sheet->m_page1.Item<QTreeWidget>(5042);
        ASSERT_NE(types, nullptr);
        ASSERT_GE(types->topLevelItemCount(), 2);
        const std::string next = types->topLevelItem(1)->text(0).toStdString();
        scenario::ClickItem(types, types->topLevelItem(0));
        ASSERT_TRUE(types->topLevelItem(0)->isSelected());
        app.AnswerMessage("Confirm deletion", QMessageBox::Yes);
        scenario::Press(&sheet->m_page1, "Delete");
        ASSERT_TRUE(app.MessageShown("Confirm deletion"));
        ASSERT_EQ(types->topLevelItem(0)->text(0).toStdString(), next);
        EXPECT_TRUE(types->selectedItems().isEmpty()) << "the list shows a row chosen";
        EXPECT_EQ(types->currentItem(), nullptr);
        EXPECT_EQ(sheet->m_page1.m_nSelectedIndex, -1);
        // As drawn: no row highlighted.
        const QImage drawn = types->viewport()->grab().toImage();
        const QRect row = types->visualItemRect(types->topLevelItem(0));
        int lit = 0;
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor c = drawn.pixelColor(x, row.center().y());
            lit += Near(c, types->palette().color(QPalette::Active, QPalette::Highlight)) ||
                           Near(c, types->palette().color(QPalette::Inactive, QPalette::Highlight))
                       ? 1
                       : 0;
        }
        EXPECT_EQ(lit, 0) << "the row that moved up is drawn chosen";

        QTabBar* tabs = sheet->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        app.AnswerMessage("Nothing is selected.", QMessageBox::Ok);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        EXPECT_TRUE(app.MessageShown("Nothing is selected."));
        EXPECT_EQ(sheet->GetActiveIndex(), 0);

        scenario::ClickItem(types, types->topLevelItem(0));
        EXPECT_TRUE(types->topLevelItem(0)->isSelected());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        EXPECT_TRUE(ScenarioApp::WaitFor([sheet] { return sheet->GetActiveIndex() == 1; }));
        EXPECT_EQ(sheet->m_page2.GetDlgItemText(5591).rfind(next + " (", 0), 0u)
            << sheet->m_page2.GetDlgItemText(5591);
        checked = true;
        scenario::Press(window, "Cancel");
    });
    app.Menu("NCprogram/Utilities/Thread standard");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(checked);
}

// The thread standards' lists choose only what the user sees chosen: a
// click beside the types chooses none (Values then says so); a click
// beside the pitches keeps the pitch chosen, shown so; a pitch chosen on
// Values is let go when the page is left, so Modify on coming back asks
// for a choice instead of opening the row no longer shown.
TEST(ScenarioListsAndImages, TheThreadStandardsChooseOnlyWhatIsShownChosen)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.AllowMessage("Standards database not present", QMessageBox::Yes);
    bool checked = false;
    app.OnNextModal("the sheet 'Standards'", [&](QWidget* window) {
        auto* sheet = dynamic_cast<CStdSheet*>(window);
        ASSERT_NE(sheet, nullptr);
        auto* types = sheet->m_page1.Item<QTreeWidget>(5042);
        ASSERT_NE(types, nullptr);
        ASSERT_GT(types->topLevelItemCount(), 0);
        QTabBar* tabs = sheet->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        const auto toTab = [tabs](int tab) {
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
        };

        // A click below the last row.
        scenario::ClickItem(types, types->topLevelItem(0));
        const QRect last = types->visualItemRect(types->topLevelItem(types->topLevelItemCount() - 1));
        ASSERT_LT(last.bottom() + 5, types->viewport()->height()) << "no room below the rows";
        QTest::mouseClick(types->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(last.center().x(), last.bottom() + 5));
        EXPECT_TRUE(types->selectedItems().isEmpty()) << "a type is still shown chosen";
        app.ClearMessages();
        app.AnswerMessage("Nothing is selected.", QMessageBox::Ok);
        toTab(1);
        EXPECT_TRUE(app.MessageShown("Nothing is selected."));
        EXPECT_EQ(sheet->GetActiveIndex(), 0);

        // A type of one pitch, added here; the pitch chosen on Values, then
        // Thread types and back.
        app.OnNextModal("'Add standards'", [](QWidget* add) {
            scenario::TypeInto(add, 5090, "Shop M30");
            scenario::Press(add, "OK");
        });
        scenario::Press(&sheet->m_page1, "Add");
        QTreeWidgetItem* added = types->topLevelItem(types->topLevelItemCount() - 1);
        ASSERT_EQ(added->text(0).toStdString(), "Shop M30");
        scenario::ClickItem(types, added);
        toTab(1);
        ASSERT_TRUE(ScenarioApp::WaitFor([sheet] { return sheet->GetActiveIndex() == 1; }));
        auto* rows = sheet->m_page2.Item<QTreeWidget>(5042);
        ASSERT_NE(rows, nullptr);
        app.OnNextModal("'Threading data'", [](QWidget* data) {
            scenario::TypeInto(data, 5912, "3.5");
            scenario::TypeInto(data, 5758, "2.1");
            scenario::TypeInto(data, 7134, "12");
            scenario::Press(data, "OK");
        });
        scenario::Press(&sheet->m_page2, "Add");
        ASSERT_EQ(rows->topLevelItemCount(), 1);
        scenario::ClickItem(rows, rows->topLevelItem(0));
        const long chosen = sheet->m_page2.m_nSelectedThreadId;
        ASSERT_NE(chosen, -1);
        // Beside the pitches a click keeps the pitch chosen, shown so.
        const QRect lastRow = rows->visualItemRect(rows->topLevelItem(rows->topLevelItemCount() - 1));
        ASSERT_LT(lastRow.bottom() + 5, rows->viewport()->height()) << "no room below the rows";
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(lastRow.center().x(), lastRow.bottom() + 5));
        EXPECT_TRUE(rows->topLevelItem(0)->isSelected()) << "the pitch chosen is no longer shown chosen";
        EXPECT_EQ(sheet->m_page2.m_nSelectedThreadId, chosen);
        toTab(0);
        ASSERT_TRUE(ScenarioApp::WaitFor([sheet] { return sheet->GetActiveIndex() == 0; }));
        toTab(1);
        ASSERT_TRUE(ScenarioApp::WaitFor([sheet] { return sheet->GetActiveIndex() == 1; }));
        EXPECT_TRUE(rows->selectedItems().isEmpty());
        app.ClearMessages();
        app.AnswerMessage("Nothing is selected.", QMessageBox::Ok);
        scenario::Press(&sheet->m_page2, "Modify");
        EXPECT_TRUE(app.MessageShown("Nothing is selected.")) << "Modify took a pitch not shown chosen";
        checked = true;
        scenario::Press(window, "Cancel");
    });
    app.Menu("NCprogram/Utilities/Thread standard");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(checked);
}

// View/Layers: Delete clicked with no layer chosen says so; Return then
// closes the dialog with OK instead of pressing Delete again.
TEST(ScenarioListsAndImages, ReturnInTheLayersDialogIsOkNotTheButtonLastClicked)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.AllowMessage("Nothing is selected.", QMessageBox::Ok);
    bool closed = false;
    app.OnNextModal("the dialog 'Layers'", [&closed](QWidget* window) {
        auto* dialog = dynamic_cast<CLayersDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        QWidget* del = dialog->GetDlgItem(CLayersDlg::IDC_DELETE);
        ASSERT_NE(del, nullptr);
        QTest::mouseClick(del, Qt::LeftButton);
        // The user's next key goes to the button last clicked.
        del->setFocus();
        QTest::keyClick(del, Qt::Key_Return);
        closed = ScenarioApp::WaitFor([window] { return !window->isVisible(); });
        EXPECT_EQ(dialog->GetResult(), platform::IDOK);
        if (!closed)
            scenario::Press(window, "OK");
    });
    app.Menu("View/Layers");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(closed) << "Return left the dialog open";
    const auto shown = app.Messages();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("Nothing is selected.")), 1)
        << ::testing::PrintToString(shown);
}

TEST(ScenarioListsAndImages, TheModeTabsTheOperationTreeAndTheToolTreeShowTheirImages)
{
    ScenarioApp app;
    const auto saved = scenario::SavedJob(app, "external_shaft");
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    QTabBar* tabs = app.Frame()->GetModeTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    for (int tab = 0; tab < 3; ++tab) {
        EXPECT_FALSE(tabs->tabIcon(tab).isNull()) << tab;
        EXPECT_EQ(tabs->tabTextColor(tab), QColor(0, 0, 255)) << tab;
    }
    EXPECT_NE(tabs->tabIcon(0).pixmap(16, 16).toImage(), tabs->tabIcon(1).pixmap(16, 16).toImage());

    // The operation tree: the work set-up, each operation with its geometry,
    // its machining parameters and its tool, the end of the program.
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Frame()->ActivateOperationPage();
    app.AllowMessage("Unable to determine raw material", QMessageBox::Ok);
    CTAVOOperationPage* page = app.Frame()->GetOperationPage();
    ASSERT_NE(page, nullptr);
    QTreeWidget* tree = page->TreeControl();
    ASSERT_TRUE(ScenarioApp::WaitFor([tree] { return tree->topLevelItemCount() > 2; }));
    EXPECT_EQ(Picture(tree->topLevelItem(0)->icon(0)), Picture(platform::TreeImageIcon(87)));
    EXPECT_EQ(Picture(tree->topLevelItem(tree->topLevelItemCount() - 1)->icon(0)), Picture(platform::TreeImageIcon(88)));
    int operations = 0;
    for (int i = 1; i + 1 < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* operation = tree->topLevelItem(i);
        if (operation->childCount() != 3)
            continue;
        ++operations;
        EXPECT_FALSE(operation->icon(0).isNull()) << operation->text(0).toStdString();
        EXPECT_EQ(Picture(operation->child(0)->icon(0)), Picture(platform::TreeImageIcon(85)));
        EXPECT_EQ(Picture(operation->child(1)->icon(0)), Picture(platform::TreeImageIcon(86)));
        EXPECT_FALSE(operation->child(2)->icon(0).isNull()) << operation->child(2)->text(0).toStdString();
    }
    EXPECT_GT(operations, 0);

    // The tool selection's tree: each class its picture, the tool types theirs.
    app.View()->setFocus();
    bool sheet = false;
    app.OnNextModal("the tool selection sheet", [&sheet](QWidget* window) {
        auto* types = window->findChild<QTreeWidget*>();
        ASSERT_NE(types, nullptr);
        int classes = 0, toolTypes = 0;
        for (int i = 0; i < types->topLevelItemCount(); ++i, ++classes) {
            QTreeWidgetItem* cls = types->topLevelItem(i);
            const int image = platform::ToolClassTreeImage(cls->data(0, Qt::UserRole).toInt());
            ASSERT_GE(image, 0);
            EXPECT_EQ(Picture(cls->icon(0)), Picture(platform::TreeImageIcon(image))) << cls->text(0).toStdString();
            for (int k = 0; k < cls->childCount(); ++k, ++toolTypes)
                EXPECT_EQ(Picture(cls->child(k)->icon(0)), Picture(platform::TreeImageIcon(78)));
        }
        EXPECT_GT(classes, 0);
        EXPECT_GT(toolTypes, 0);
        sheet = true;
        scenario::Press(window, "Cancel");
    });
    app.Menu("Machining/Turning/Contour turn");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(sheet);
    app.KeyOverView(Qt::Key_Escape);
}
