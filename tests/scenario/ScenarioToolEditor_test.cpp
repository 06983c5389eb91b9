// The tool library editor as the user opens it: Simulate > Configure > Tool
// database behind the password, a library's configuration, and a new tool's
// 'Holder details' with the geometry dialog of its class. The lists draw
// their grid lines, the holder details show the cutting factors as a
// roughing and finishing table, the external turn dialog its holder style
// group and an end mill its teeth and blue hand caption beside the tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <string>

#include "job/CJob.h"
#include "platform/ui/CCheckTreeCtrl.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "tools/editor/ToolForms.h"
#include "tools/editor/ui/CDbConfigPage.h"
#include "tools/editor/ui/CDbConfigSheet.h"
#include "tools/editor/ui/CDbLibPage1.h"
#include "tools/editor/ui/CDbLibSheet.h"
#include "tools/editor/ui/CHolderDetailsDlg.h"
#include "tools/editor/ui/CHolderStyleDlg.h"
#include "tools/editor/ui/CPasswordDlg.h"
#include "tools/editor/ui/CSelectToolDlg.h"
#include "tools/editor/ui/CToolFormDlg.h"
#include "tools/editor/ui/ToolDialogPictures.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_ScenarioToolEditor {

using scenario::ClickItem;
using scenario::Press;

// Grabs the viewport, not the whole list, because visualRect answers in viewport coordinates.
// QRect::right() is left + width - 1, so the sample is the last pixel column inside the cell, at
// mid height. The colour must match exactly, so a line in another grey counts as no line.
bool GridLineRightOf(QTreeWidget& list, int row, int column)
{
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.model()->index(row, column));
    return image.pixelColor(cell.right(), cell.center().y()) == QColor(192, 192, 192);
}

// The style blends a selection's colour a little.
bool Near(const QColor& a, const QColor& b)
{
    // Each channel may differ by up to 8 on its own: 200 against 208 still matches, 200 against
    // 209 does not, however close the other two are.
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

// Puts a widget's rectangle in the coordinates of the window, so that controls with different
// parents can be compared. The window has to be an ancestor of the widget, as mapTo requires.
QRect BoxIn(QWidget* widget, QWidget* window) { return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()); }

// The first tool type under the class node of the tree.
QTreeWidgetItem* FirstTypeOf(QTreeWidget& tree, const std::string& toolClass)
{
    // Class nodes are the top level of the tree, their types the children. A class node without
    // children is passed over, so the result is nullptr both for an unknown class and for an empty
    // one; callers assert on it before they use parent().
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree.topLevelItem(i);
        if (node->text(0).toStdString() == toolClass && node->childCount() > 0)
            return node->child(0);
    }
    return nullptr;
}

// A right click on the list, and the item of its menu clicked.
void ListMenu(QTreeWidget& list, const std::string& item)
{
    // Written by the timer's lambda through a reference to this frame. The timer is deleted before
    // the function returns, so no tick can reach the variable later.
    bool clicked = false;
    // The menu is expected to open, and be answered, while sendEvent below is still running. The
    // timer is what gets a turn inside the menu's own event loop.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, item, &clicked] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Not open yet: the timer keeps running and looks again 20 ms later.
        if (menu == nullptr || !menu->isVisible())
            return;
        // Stopped before the click, so that an event loop started by the chosen item does not tick
        // this lambda again.
        timer->stop();
        for (QAction* action : menu->actions())
            if (action->isEnabled() && scenario::CleanText(action->text()) == item) {
                // actionGeometry is relative to the menu, which is also the widget that receives
                // the mouse events, so the point needs no mapping.
                const QPoint p = menu->actionGeometry(action).center();
                // Moving onto the item first lets the menu make it the active one, as a hand on
                // the mouse would.
                QTest::mouseMove(menu, p);
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, p);
                clicked = true;
                return;
            }
        // With no enabled item of that name the menu is closed, otherwise its loop would keep the
        // test waiting. The flag stays false and the expectation at the end reports the item.
        menu->close();
    });
    timer->start();
    // A point in the viewport lies below the header, near the top left of the rows. The event
    // needs it twice, in viewport and in screen coordinates.
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &event);
    // Needed when no menu came up at all: the lambda has then not stopped the timer itself.
    timer->stop();
    delete timer;
    EXPECT_TRUE(clicked) << "no enabled item " << item << " in the list's menu";
}

// Compares positions rather than fixed coordinates, so fonts and styles may change sizes without
// failing it. An ASSERT here leaves this helper alone; the calling handler goes on and still
// closes its windows.
void CheckHolderDetails(CHolderDetailsDlg& holder)
{
    using D = CHolderDetailsDlg;
    auto* group = holder.Item<QGroupBox>(D::IDC_CUTTING_GROUP);
    ASSERT_NE(group, nullptr) << "no cutting factors for a turning tool";
    const QRect roughing = BoxIn(holder.GetDlgItem(D::IDC_ROUGHING), &holder);
    const QRect finishing = BoxIn(holder.GetDlgItem(D::IDC_FINISHING), &holder);
    // Of the factor fields 0 to 3, the first and the last are compared. If 3 lies both below and
    // to the right of 0, they stand on the diagonal of a table with two rows and two columns.
    const QRect speed = BoxIn(holder.GetDlgItem(D::IDC_FACTOR + 0), &holder);
    const QRect feedFinishing = BoxIn(holder.GetDlgItem(D::IDC_FACTOR + 3), &holder);
    // right() and bottom() name the last pixel inside a box, so the strict comparison means that
    // no pixel is shared: a heading at x = 10 and 50 wide ends at 59, and its neighbour may start
    // at 60.
    EXPECT_LT(roughing.right(), finishing.left());
    EXPECT_LT(roughing.bottom(), speed.top());
    EXPECT_GT(feedFinishing.top(), speed.bottom());
    EXPECT_GT(feedFinishing.left(), speed.right());
}

// Checks the dialog as it opens for a new tool, before anything is typed or picked. The group is
// reached through the field's parent, so a field placed outside a group box fails at the cast.
void CheckExternalTurn(CToolFormDlg& dlg)
{
    auto* field = dlg.Item<QLineEdit>(dlg.FieldId("strISOHolderStyle"));
    QWidget* picker = dlg.GetDlgItem(tooleditor::IDC_FORM_STYLE_PICKER);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(picker, nullptr);
    auto* group = qobject_cast<QGroupBox*>(field->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title().toStdString(), "Holder style");
    EXPECT_EQ(group->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(field->text().toStdString(), "A") << "a new external turning tool's style";
    // The letter cannot be typed here; it is changed through the picker button beside it.
    EXPECT_TRUE(field->isReadOnly());
    // A field for one letter stays narrow. The division is in integers: in a group 210 wide the
    // limit is 52, so the field may be at most 51.
    EXPECT_LT(field->width(), group->width() / 4);
    EXPECT_EQ(picker->parentWidget(), group);
    // x + width is the first pixel after the field, so a picker that touches the field passes and
    // one that overlaps it does not.
    EXPECT_GE(picker->mapTo(group, QPoint(0, 0)).x(), field->mapTo(group, QPoint(0, 0)).x() + field->width());
}

// Both groups have to stand to the right of the tool's picture, the teeth above the hand. The
// three controls are asserted first because the checks below dereference them.
void CheckEndMill(CToolFormDlg& dlg)
{
    auto* teeth = dlg.Item<QGroupBox>(5509);
    auto* hand = dlg.Item<QGroupBox>(tooleditor::IDC_FORM_HAND + 100);
    QWidget* picture = dlg.GetDlgItem(tooleditor_ui::IDC_TOOL_PICTURE);
    ASSERT_NE(teeth, nullptr);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(teeth->title().toStdString(), "Number of teeth");
    // isAncestorOf accepts the field at any depth inside the group, so an extra container between
    // them does no harm.
    EXPECT_TRUE(teeth->isAncestorOf(dlg.GetDlgItem(dlg.FieldId("nNumTeeth"))));
    EXPECT_EQ(hand->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_GE(BoxIn(teeth, &dlg).left(), BoxIn(picture, &dlg).right());
    EXPECT_GE(BoxIn(hand, &dlg).left(), BoxIn(picture, &dlg).right());
    EXPECT_LT(BoxIn(teeth, &dlg).bottom(), BoxIn(hand, &dlg).top());
}

}  // namespace detail_ScenarioToolEditor

// Each handler is registered before the step that opens its window, and the handlers nest as the
// windows do. An ASSERT in a handler returns from that lambda alone, so the flag and the counter
// checked at the end prove that the innermost steps were reached.
TEST(ScenarioToolEditor, ListsHolderDetailsAndToolDialogsAreLaidOutAsTheShopReadsThem)
{
    namespace d = detail_ScenarioToolEditor;
    using scenario::Press;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);
    app.OnNextModal("the password", [&app](QWidget* password) {
        // Read from the open document's job when the dialog appears, so this test follows whatever
        // password the job holds.
        scenario::TypeInto(password, CPasswordDlg::IDC_PASSWORD, app.Doc()->Job().DatabasePassword());
        Press(password, "OK");
    });
    int toolsChecked = 0;
    bool libraries = false;
    app.OnNextModal("'Configure tools and FS database'", [&](QWidget* window) {
        auto* sheet = dynamic_cast<CDbLibSheet*>(window);
        ASSERT_NE(sheet, nullptr);
        auto* list = sheet->Page().Item<QTreeWidget>(CDbLibPage1::IDC_LIBRARIES);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->topLevelItemCount(), 0);
        // Asked repeatedly instead of once, since the list may not have been painted with its
        // lines yet.
        EXPECT_TRUE(ScenarioApp::WaitFor([list] { return d::GridLineRightOf(*list, 0, 0); })) << "no grid lines";
        libraries = true;
        d::ClickItem(list, list->topLevelItem(0));
        // Registered here, answered when 'Configure tool library' is pressed at the end of the
        // enclosing handler. The library has been clicked by then.
        app.OnNextModal("'Configure tools and FS library'", [&](QWidget* pageWindow) {
            auto* sheet = dynamic_cast<CDbConfigSheet*>(pageWindow);
            ASSERT_NE(sheet, nullptr);
            CDbConfigPage* page = &sheet->Page();
            auto* tools = page->Item<QTreeWidget>(CDbConfigPage::IDC_TOOLS);
            ASSERT_NE(tools, nullptr);
            // The loop variable is a fresh string in each pass and the handlers below hold it by
            // reference, so their dialogs must be closed before the pass ends. ListMenu at the end
            // of the body opens them.
            for (const std::string toolClass : {"External turn", "End mill"}) {
                SCOPED_TRACE(toolClass);
                QTreeWidgetItem* type = d::FirstTypeOf(page->Tree(), toolClass);
                ASSERT_NE(type, nullptr) << "no tool type";
                // The children of a collapsed node have no visible row, so the type could not be
                // clicked without this.
                page->Tree().expandItem(type->parent());
                d::ClickItem(&page->Tree(), type);
                // A new database holds a tool of each type.
                ASSERT_GT(tools->topLevelItemCount(), 0);
                EXPECT_TRUE(ScenarioApp::WaitFor([tools] { return d::GridLineRightOf(*tools, 0, 0); }))
                    << "no grid lines";
                app.OnNextModal("'Holder details'", [&](QWidget* holderWindow) {
                    auto* holder = dynamic_cast<CHolderDetailsDlg*>(holderWindow);
                    ASSERT_NE(holder, nullptr);
                    // The factor table belongs to the turning tool; for the end mill this step is
                    // left out.
                    if (toolClass == "External turn")
                        d::CheckHolderDetails(*holder);
                    app.OnNextModal("the tool's geometry", [&](QWidget* geometry) {
                        auto* dlg = dynamic_cast<CToolFormDlg*>(geometry);
                        // EXPECT and a null check instead of ASSERT: a return at this point would
                        // skip the Cancel below and leave the geometry dialog open.
                        EXPECT_NE(dlg, nullptr);
                        if (dlg != nullptr) {
                            EXPECT_EQ(dlg->windowTitle().toStdString(), toolClass);
                            if (toolClass == "External turn")
                                d::CheckExternalTurn(*dlg);
                            else
                                d::CheckEndMill(*dlg);
                            ++toolsChecked;
                        }
                        Press(geometry, "Cancel");
                    });
                    // The geometry dialog is answered inside this press, so the Cancel that
                    // follows meets the holder details with nothing in front of them.
                    Press(holderWindow, "Tool geometry");
                    Press(holderWindow, "Cancel");
                });
                d::ListMenu(*tools, "Add a new tool");
            }
            Press(pageWindow, "Cancel");
        });
        Press(window, "Configure tool library");
        Press(window, "Cancel");
    });
    app.Menu("Simulate/Configure/Tool database");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(libraries);
    // One for each of the two classes in the loop. A dialog that did not open, or was of another
    // type, leaves the count lower.
    EXPECT_EQ(toolsChecked, 2);
}

// NCprogram > Utilities > Tools and FS database, behind the shipped
// password: a library's configuration is a sheet whose tab names the
// library. A new external turning tool proposes no cutting factors, and its
// holder style is chosen by the buttons on the styles' chart, "Other" beside
// the field of a letter of one's own.
TEST(ScenarioToolEditor, ALibraryIsConfiguredInASheetNamedOnItsTab)
{
    namespace d = detail_ScenarioToolEditor;
    using scenario::Press;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);
    app.OnNextModal("the password", [](QWidget* password) {
        scenario::TypeInto(password, CPasswordDlg::IDC_PASSWORD, "qobtx");
        Press(password, "OK");
    });
    // Carries the name from the first sheet's list to the tab check in the second sheet. It is
    // read before the second sheet is opened.
    std::string library;
    bool styleChosen = false;
    app.OnNextModal("'Configure tools and FS database'", [&](QWidget* window) {
        auto* libraries = dynamic_cast<CDbLibSheet*>(window);
        ASSERT_NE(libraries, nullptr);
        auto* list = libraries->Page().Item<QTreeWidget>(CDbLibPage1::IDC_LIBRARIES);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->topLevelItemCount(), 0);
        library = list->topLevelItem(0)->text(0).toStdString();
        d::ClickItem(list, list->topLevelItem(0));
        app.OnNextModal("'Configure tools and FS library'", [&](QWidget* sheetWindow) {
            auto* sheet = dynamic_cast<CDbConfigSheet*>(sheetWindow);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->windowTitle().toStdString(), "Configure tools and FS library");
            // Asserted before the title is read, because tabText gives an empty string for a tab
            // that does not exist.
            ASSERT_EQ(sheet->Tabs()->count(), 1);
            EXPECT_EQ(sheet->Tabs()->tabText(0).toStdString(), library);
            // This edition's sheet: OK and Cancel, no Apply and no Help.
            EXPECT_FALSE(sheet->IsDlgItemVisible(platform::IDHELP));
            EXPECT_EQ(scenario::ButtonNamed(sheetWindow, "Apply"), nullptr);
            CDbConfigPage& page = sheet->Page();
            auto* tools = page.Item<QTreeWidget>(CDbConfigPage::IDC_TOOLS);
            ASSERT_NE(tools, nullptr);
            QTreeWidgetItem* type = d::FirstTypeOf(page.Tree(), "External turn");
            ASSERT_NE(type, nullptr);
            page.Tree().expandItem(type->parent());
            d::ClickItem(&page.Tree(), type);
            app.OnNextModal("'Holder details'", [&](QWidget* holderWindow) {
                auto* holder = dynamic_cast<CHolderDetailsDlg*>(holderWindow);
                ASSERT_NE(holder, nullptr);
                // The fields are compared as text, so "0.0" or an empty field would fail as well.
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(holder->GetDlgItemText(CHolderDetailsDlg::IDC_FACTOR + i), "0") << i;
                app.OnNextModal("the external turn's geometry", [&](QWidget* geometry) {
                    auto* dlg = dynamic_cast<CToolFormDlg*>(geometry);
                    ASSERT_NE(dlg, nullptr);
                    app.OnNextModal("'Holder style'", [&](QWidget* styleWindow) {
                        auto* style = dynamic_cast<CHolderStyleDlg*>(styleWindow);
                        ASSERT_NE(style, nullptr);
                        QWidget* chart = style->GetDlgItem(tooleditor_ui::IDC_TOOL_PICTURE);
                        ASSERT_NE(chart, nullptr);
                        // M, the twelfth style, on its drawing.
                        auto* m = style->Item<QRadioButton>(CHolderStyleDlg::IDC_FIRST_STYLE + 11);
                        ASSERT_NE(m, nullptr);
                        // The button has to be a child of the chart for the next check: geometry()
                        // is relative to the parent, and the cell is computed from the chart's own
                        // rectangle.
                        EXPECT_EQ(m->parentWidget(), chart);
                        // The index counts from 0, like the offset of the button's id, so 11 names
                        // the same style in both places.
                        const QRectF cell = tooleditor_ui::HolderStyleCell(chart->rect(), tooleditor::HolderKind::External, 11);
                        EXPECT_TRUE(cell.contains(QRectF(m->geometry())));
                        QAbstractButton* other = scenario::ButtonNamed(styleWindow, "Other");
                        ASSERT_NE(other, nullptr);
                        QWidget* entry = style->GetDlgItem(CHolderStyleDlg::IDC_ENTRY);
                        // The button's centre must fall strictly between the top and the bottom
                        // edge of the entry. With an entry from 100 to 124, a centre at 112 passes
                        // and one at 100 or 124 fails.
                        const int otherY = other->mapTo(styleWindow, other->rect().center()).y();
                        EXPECT_GT(otherY, entry->mapTo(styleWindow, QPoint(0, 0)).y());
                        EXPECT_LT(otherY, entry->mapTo(styleWindow, QPoint(0, entry->height())).y());
                        QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->rect().center());
                        Press(styleWindow, "OK");
                    });
                    // The caption of the picker button. The style dialog is answered inside this
                    // press, so the field can be read in the next statement.
                    Press(geometry, ".....");
                    // Kept in a flag while the dialog still exists; Cancel closes it right after.
                    // The tool began with another letter, so "M" shows that the choice came back
                    // from the chart.
                    styleChosen = dlg->GetDlgItemText(dlg->FieldId("strISOHolderStyle")) == "M";
                    Press(geometry, "Cancel");
                });
                Press(holderWindow, "Tool geometry");
                Press(holderWindow, "Cancel");
            });
            d::ListMenu(*tools, "Add a new tool");
            Press(sheetWindow, "Cancel");
        });
        Press(window, "Configure tool library");
        Press(window, "Cancel");
    });
    app.Menu("NCprogram/Utilities/Tools and FS database");
    ASSERT_TRUE(app.WaitAnswered());
    // The name stays empty if the first sheet's handler did not get as far as reading it.
    EXPECT_FALSE(library.empty());
    EXPECT_TRUE(styleChosen) << "the style clicked on the chart is not the tool's";
}

// NCprogram > Utilities > Tools and FS database: the libraries stand on the sheet's
// one tab, 'Tool library', under OK and Cancel. In a library's
// configuration a right click on another node of the tree leaves the tool
// type chosen: it stays highlighted and its tools stay listed.
TEST(ScenarioToolEditor, TheLibrariesStandOnATabAndARightClickKeepsTheTreesChoice)
{
    namespace d = detail_ScenarioToolEditor;
    using scenario::Press;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);
    app.OnNextModal("the password", [](QWidget* password) {
        scenario::TypeInto(password, CPasswordDlg::IDC_PASSWORD, "qobtx");
        Press(password, "OK");
    });
    // Set as the last step before the inner sheet is cancelled, so an ASSERT that ends a handler
    // early leaves it false and fails the test at the end.
    bool kept = false;
    app.OnNextModal("'Configure tools and FS database'", [&](QWidget* window) {
        auto* libraries = dynamic_cast<CDbLibSheet*>(window);
        ASSERT_NE(libraries, nullptr);
        EXPECT_EQ(libraries->windowTitle().toStdString(), "Configure tools and FS database");
        ASSERT_NE(libraries->Tabs(), nullptr);
        EXPECT_TRUE(libraries->Tabs()->isVisible());
        ASSERT_EQ(libraries->Tabs()->count(), 1);
        EXPECT_EQ(libraries->Tabs()->tabText(0).toStdString(), "Tool library");
        // The page held by the sheet at index 0 and the one returned by Page() must be one object,
        // or the checks on the list would look at a page that is not shown.
        EXPECT_EQ(libraries->GetPage(0), &libraries->Page());
        auto* list = libraries->Page().Item<QTreeWidget>(CDbLibPage1::IDC_LIBRARIES);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(libraries->Tabs()->isAncestorOf(list));
        // This edition: no Help, no Apply, no takeover and no hint.
        EXPECT_FALSE(libraries->IsDlgItemVisible(platform::IDHELP));
        EXPECT_EQ(scenario::ButtonNamed(window, "Apply"), nullptr);
        EXPECT_EQ(scenario::ButtonNamed(window, "Read old version file"), nullptr);
        EXPECT_NE(scenario::ButtonNamed(window, "OK"), nullptr);
        ASSERT_GT(list->topLevelItemCount(), 0);
        d::ClickItem(list, list->topLevelItem(0));
        app.OnNextModal("'Configure tools and FS library'", [&](QWidget* sheetWindow) {
            auto* sheet = dynamic_cast<CDbConfigSheet*>(sheetWindow);
            ASSERT_NE(sheet, nullptr);
            CDbConfigPage& page = sheet->Page();
            QTreeWidget& tree = page.Tree();
            auto* tools = page.Item<QTreeWidget>(CDbConfigPage::IDC_TOOLS);
            ASSERT_NE(tools, nullptr);
            QTreeWidgetItem* type = d::FirstTypeOf(tree, "External turn");
            ASSERT_NE(type, nullptr);
            tree.expandItem(type->parent());
            d::ClickItem(&tree, type);
            // The count and the chosen type are noted before the right click, as the values to
            // compare with after it.
            const int listed = tools->topLevelItemCount();
            ASSERT_GT(listed, 0);
            const long chosenType = page.m_nSelectedToolType;
            // A class node at the top level, while the chosen type is a child, so the two differ
            // even when this is the type's own class.
            QTreeWidgetItem* other = tree.topLevelItem(0);
            ASSERT_NE(other, type);
            const QPoint at = tree.visualItemRect(other).center();
            QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, at);
            QTest::mouseRelease(tree.viewport(), Qt::RightButton, Qt::NoModifier, at);
            // Lets handlers queued by the click run first; a choice changed with a delay would
            // otherwise be missed.
            QCoreApplication::processEvents();
            // Qt keeps the current item and the selection apart, so either could move without the
            // other and both are checked.
            EXPECT_EQ(tree.currentItem(), type);
            EXPECT_TRUE(type->isSelected());
            EXPECT_FALSE(other->isSelected()) << "the right-clicked node is shown chosen";
            EXPECT_EQ(tools->topLevelItemCount(), listed) << "the tool list was emptied";
            EXPECT_EQ(page.m_nSelectedToolType, chosenType);
            // As drawn: the tool type's row highlighted, the clicked one not.
            const QImage drawn = tree.viewport()->grab().toImage();
            // Which of the two colours is painted depends on whether the window is active, so a
            // row lit in either counts.
            const QColor active = tree.palette().color(QPalette::Active, QPalette::Highlight);
            const QColor inactive = tree.palette().color(QPalette::Inactive, QPalette::Highlight);
            // Counts highlighted pixels along the row's middle line. The text is drawn over that
            // line, so the chosen row is asked for more than 10 such pixels and not for its full
            // width, while the other row must have none.
            const auto lit = [&](const QRect& row) {
                int n = 0;
                for (int x = row.left(); x <= row.right(); ++x) {
                    const QColor c = drawn.pixelColor(x, row.center().y());
                    n += d::Near(c, active) || d::Near(c, inactive) ? 1 : 0;
                }
                return n;
            };
            EXPECT_GT(lit(tree.visualItemRect(type)), 10);
            EXPECT_EQ(lit(tree.visualItemRect(other)), 0);

            // A tool deleted leaves no tool chosen: the one that moves up
            // into its row is not shown chosen. A tool type with two tools:
            QTreeWidgetItem* several = nullptr;
            // Each type is clicked so that the tool list fills for it, and both loops end at the
            // first hit. The type found is therefore still the chosen one, with its tools listed,
            // when the search is over.
            for (int i = 0; i < tree.topLevelItemCount() && several == nullptr; ++i)
                for (int k = 0; k < tree.topLevelItem(i)->childCount() && several == nullptr; ++k) {
                    QTreeWidgetItem* node = tree.topLevelItem(i)->child(k);
                    tree.expandItem(node->parent());
                    d::ClickItem(&tree, node);
                    if (tools->topLevelItemCount() >= 2)
                        several = node;
                }
            ASSERT_NE(several, nullptr) << "no tool type with two tools";
            // At least 2 here, so a tool is left after the deletion to move up into the first row;
            // with a single tool the selection check would prove nothing.
            const int before = tools->topLevelItemCount();
            d::ClickItem(tools, tools->topLevelItem(0));
            // Makes sure that there is a selection to lose before its absence is checked.
            ASSERT_TRUE(tools->topLevelItem(0)->isSelected());
            // The answer has to be in place before the menu item is clicked, because the question
            // comes up during ListMenu.
            app.AnswerMessage("Confirm deletion", QMessageBox::Yes);
            d::ListMenu(*tools, "Delete this tool");
            EXPECT_EQ(tools->topLevelItemCount(), before - 1);
            EXPECT_TRUE(tools->selectedItems().isEmpty()) << "a tool is shown chosen after the deletion";
            kept = true;
            Press(sheetWindow, "Cancel");
        });
        Press(window, "Configure tool library");
        Press(window, "Cancel");
    });
    app.Menu("NCprogram/Utilities/Tools and FS database");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(kept);
}

// Change tool on an operation's tool row lists the job's tools with grid
// lines; View tool shows the operation's external turning tool in its
// dialog with every field, choice and its name greyed.
TEST(ScenarioToolEditor, TheJobsToolsAreListedInAGridAndViewedWithoutChange)
{
    namespace d = detail_ScenarioToolEditor;
    using scenario::Press;
    ScenarioApp app;
    // The job file is written first, since its path is a start argument of the application.
    const auto saved = scenario::SavedJob(app, "external_shaft");
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    // The operation rows are looked up after their page has been brought to the front.
    app.Frame()->ActivateOperationPage();
    QTreeWidgetItem* shaft = app.OperationRow("Shaft");
    ASSERT_NE(shaft, nullptr);
    ASSERT_GT(shaft->childCount(), 0);
    shaft->setExpanded(true);
    bool viewed = false;
    app.OnNextModal("the job's tools", [&](QWidget* window) {
        auto* dlg = dynamic_cast<CSelectToolDlg*>(window);
        ASSERT_NE(dlg, nullptr);
        auto* list = dlg->Item<QTreeWidget>(CSelectToolDlg::IDC_TOOL_LIST);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->topLevelItemCount(), 0);
        EXPECT_TRUE(ScenarioApp::WaitFor([list] { return d::GridLineRightOf(*list, 0, 0); })) << "no grid lines";
        // Compared with the identification shown in the viewer, which proves that the viewer
        // opened on the tool clicked in the list.
        const std::string name = list->topLevelItem(0)->text(0).toStdString();
        d::ClickItem(list, list->topLevelItem(0));
        app.OnNextModal("the tool's viewer", [&](QWidget* viewer) {
            // Gathers every input found enabled into one string, so a failure names them together:
            // an enabled field holding 12 adds " [12]".
            std::string enabled;
            for (auto* edit : viewer->findChildren<QLineEdit*>())
                if (edit->isEnabled())
                    enabled += " [" + edit->text().toStdString() + "]";
            for (auto* box : viewer->findChildren<QComboBox*>())
                if (box->isEnabled())
                    enabled += " list";
            // Checkable buttons are the choices, such as radio buttons and check boxes. Plain push
            // buttons are left out, because 'Show tool' and 'Cancel' have to keep working in a
            // view.
            for (auto* button : viewer->findChildren<QAbstractButton*>())
                if (button->isEnabled() && button->isCheckable())
                    enabled += " " + button->text().toStdString();
            EXPECT_EQ(enabled, "") << "inputs that can be changed in a view";
            auto* form = dynamic_cast<CToolFormDlg*>(viewer);
            EXPECT_NE(form, nullptr);
            if (form != nullptr)
                EXPECT_EQ(form->GetDlgItemText(tooleditor::IDC_FORM_IDENTIFICATION), name);
            // Asserted before the next line dereferences the same lookup.
            ASSERT_NE(scenario::ButtonNamed(viewer, "Show tool"), nullptr);
            EXPECT_TRUE(scenario::ButtonNamed(viewer, "Show tool")->isEnabled());
            viewed = true;
            Press(viewer, "Cancel");
        });
        Press(window, "View tool");
        Press(window, "Cancel");
    });
    // The tool row is the last child of the operation. The check for children above keeps the
    // index from becoming -1, and the row is handed over by its text.
    app.OperationRowMenu(shaft->child(shaft->childCount() - 1)->text(0).toStdString(), "Change tool");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(viewed);
}
