// Every list whose window gives its columns shares of the list's width: the
// shares hold at the size the window shows the list at (not the size the
// list had when its columns were made), and the lists the windows draw with
// grid lines have them. Lists of columns in pixels keep their widths, and a
// list without a header shows none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/PickedPoints.h"
#include "commands/patterns/ui/CPPLineUnEqualDlg.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "commands/ui/CSelectLayerDlg.h"
#include "commands/ui/CSelectedPointsDlg.h"
#include "commands/ui/CTAVOListPage.h"
#include "geometry/entities/CListPageInterface.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CConfigLocalCoordinate.h"
#include "machining/framework/ui/CConfigMachLocationPage.h"
#include "machining/framework/ui/CConfigTablePositionPage.h"
#include "machining/framework/ui/CConfigWorkcoordinatePage.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "ncgen/ui/CCustomObjectDlg.h"
#include "ncgen/ui/CMachineDialogs.h"
#include "ncmode/ui/CCompileStatusPage.h"
#include "ncmode/ui/CNCConfigureSheet.h"
#include "platform/ui/Dialog.h"
#include "simulation/ui/CTAVOSimulationPage.h"
#include "tools/editor/ui/CCopyProgressDlg.h"
#include "tools/editor/ui/CDbConfigPage.h"
#include "tools/editor/ui/CDbLibPage1.h"
#include "tools/editor/ui/CSelectToolDlg.h"

namespace detail_ListLayouts_test {

// A window shown with its lists found.
struct Shown {
    // Owns the widget tree. The pointers in lists belong to it and are good only while this window
    // lives.
    std::unique_ptr<QWidget> window;
    std::vector<QTreeWidget*> lists;
};

QTreeWidget* ById(QWidget& window, int id)
{
    // A platform dialog looks its item up by id; any other widget is searched for a child whose
    // object name is the id in decimal, such as "6901". The result may be null, which the test
    // checks before using it.
    if (auto* dialog = dynamic_cast<platform::Dialog*>(&window))
        return dialog->Item<QTreeWidget>(id);
    return window.findChild<QTreeWidget*>(QString::number(id));
}

template <class W>
Shown Make(std::unique_ptr<W> window, std::vector<int> ids, bool init = false)
{
    // Decided at compile time, so a window type without InitDialog still compiles. For such a type
    // the init flag has no effect.
    if constexpr (std::is_base_of_v<platform::Dialog, W>) {
        if (init) window->InitDialog();
    }
    Shown shown;
    for (int id : ids) shown.lists.push_back(ById(*window, id));
    // Moving the unique_ptr hands over ownership without moving the widget, so the list pointers
    // collected above stay valid.
    shown.window = std::move(window);
    return shown;
}

// A negative value cannot be a real percentage, so it can stand for "divide evenly" in the shares.
constexpr int kEven = -1;

struct Case {
    const char* window;
    // A function rather than a finished window: each window is built when its case runs, not when
    // the table is.
    std::function<Shown()> make;
    std::vector<int> shares;  // per cent of the list's width, {kEven} the same share each; empty: pixels below
    // Lower bounds for the first columns, in order; a wider column passes.
    std::vector<int> pixels = {};
    // Checked both ways: with false, the test fails if a grid line is drawn.
    bool grid = true;
};

bool HoldsShares(const QTreeWidget& list, const std::vector<int>& percents)
{
    // The viewport is the area inside the frame and beside any scroll bar, so the shares refer to
    // the space the columns really have. The division truncates: 33 per cent of 630 is 207, not
    // 207.9. Columns beyond the given percentages are not compared, and the percentages need not
    // add up to 100; with {60, 100} the second column is as wide as the whole viewport.
    const int width = list.viewport()->width();
    for (std::size_t k = 0; k < percents.size(); ++k)
        if (list.columnWidth(static_cast<int>(k)) != width * percents[k] / 100)
            return false;
    return true;
}

std::string Widths(const QTreeWidget& list)
{
    // Text for a failed check, for example "207 207 207 of 630".
    std::string text;
    for (int c = 0; c < list.columnCount(); ++c) text += std::to_string(list.columnWidth(c)) + " ";
    return text + "of " + std::to_string(list.viewport()->width());
}

CWorkSetUp& SetUp()
{
    // Static, so it outlives the sheets built on it; the four location cases share this one
    // object.
    static CWorkSetUp setUp;
    return setUp;
}

CPickedPointList& Points()
{
    // Static for the same reason: the dialog is given a reference to it.
    static CPickedPointList points;
    return points;
}

// The machining location sheet's page of the index, shown alone.
Shown LocationPage(int index, std::vector<int> ids)
{
    auto sheet = std::make_unique<CMachLocationSheet>(SetUp());
    platform::Dialog* page = nullptr;
    // Index 3 reaches the location page through the default branch, as would any other number.
    switch (index) {
    case 0: page = &sheet->TablePage(); break;
    case 1: page = &sheet->WorkOffsetPage(); break;
    case 2: page = &sheet->LocalPage(); break;
    default: page = &sheet->LocationPage(); break;
    }
    Shown shown;
    for (int id : ids) shown.lists.push_back(page->Item<QTreeWidget>(id));
    // The sheet, not the page, goes into window, because the page and its lists come from the
    // sheet and must not outlive it.
    shown.window = std::move(sheet);
    return shown;
}

const std::vector<Case>& Cases()
{
    using L = CListPageInterface;
    static const std::vector<Case> cases = {
        {"Table rotation", [] { return LocationPage(0, {6901}); }, {33, 33, 33}},
        {"Work coordinate system", [] { return LocationPage(1, {7060}); }, {25, 25, 25, 25}},
        {"Local coordinate system", [] { return LocationPage(2, {6902}); }, {25, 25, 25, 25}},
        {"Machining locations", [] { return LocationPage(3, {6891, 6894, 6896}); }, {kEven}},
        {"Save as default", [] { return Make(std::make_unique<CSaveAsDefaultDlg>(), {6300}, true); }, {60, 100}},
        {"Select object", [] { return Make(std::make_unique<CNearestEntitiesDlg>(), {CNearestEntitiesDlg::kList}); },
         {100}},
        {"Selected points",
         [] { return Make(std::make_unique<CSelectedPointsDlg>(Points()), {CSelectedPointsDlg::IDC_POINTS}); },
         {50, 50}},
        {"List", [] { return Make(std::make_unique<CTAVOListPage>(), {L::IDC_LIST_FIRST, L::IDC_LIST_SECOND}); },
         {35, 65}},
        {"Points - unequal pitch",
         [] { return Make(std::make_unique<CPPLineUnEqualDlg>(), {CPPListPitchDlg::IDC_PITCH_LIST}); },
         {30, 70}},
        {"Tool library", [] { return Make(std::make_unique<CDbLibPage1>(false), {CDbLibPage1::IDC_LIBRARIES}); },
         {100}},
        {"Configure tool library",
         [] {
             return Make(std::make_unique<CDbConfigPage>(-1, false),
                         {CDbConfigPage::IDC_MATERIALS, CDbConfigPage::IDC_TOOLS});
         },
         {100}},
        {"Copying", [] { return Make(std::make_unique<CCopyProgressDlg>("a", "b"), {CCopyProgressDlg::IDC_ROWS}, true); },
         {45, 25, 25}},
        {"Syntax status", [] { return Make(std::make_unique<CCompileStatusPage>(), {CCompileStatusPage::IDC_ERROR_LIST}); },
         {30}},
        {"Configure tools", [] { return Make(std::make_unique<CNCConfigureTools>(), {CNCConfigureTools::IDC_TOOL_LIST}); },
         {20, 33, 50}},
        {"Simulation", [] { return Make(std::make_unique<simulation::CTAVOSimulationPage>(), {simulation::CTAVOSimulationPage::IDC_LIST}); },
         {50, 30}},
        // Columns in pixels.
        {"Select layer",
         [] { return Make(std::make_unique<CSelectLayerDlg>(nullptr, std::vector<const CLayer*>{}, 0), {CSelectLayerDlg::IDC_LAYER_LIST}); },
         {},
         {150}},
        {"Select a custom object", [] { return Make(std::make_unique<CCustomObjectDlg>("", ""), {5707}); }, {}, {200},
         false},
        {"Install postprocessors", [] { return Make(std::make_unique<CInstallPostDlg>(""), {6559, 6563}); }, {}, {200},
         false},
    };
    return cases;
}

}  // namespace detail_ListLayouts_test

TEST(ListLayouts, ColumnsKeepTheirSharesAtTheShownSizeWithGridLines)
{
    using namespace detail_ListLayouts_test;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.window);
        // Local to the loop body, so the window is destroyed before the next case builds its own.
        Shown shown = c.make();
        ASSERT_FALSE(shown.lists.empty());
        // The columns already exist at this point. Widths worked out once from the earlier size
        // would no longer match the shares after this change.
        shown.window->resize(640, 480);
        shown.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.window.get()));
        for (QTreeWidget* list : shown.lists) {
            ASSERT_NE(list, nullptr);
            // The grid check further down needs a cell to look at, so an empty list gets one row
            // with a short text in each column.
            if (list->topLevelItemCount() == 0) {
                auto* row = new QTreeWidgetItem(list);
                for (int k = 0; k < list->columnCount(); ++k) row->setText(k, QStringLiteral("x"));
            }
            std::vector<int> shares = c.shares;
            // Turns {kEven} into one entry per column: four columns give 25 each, three give 33 by
            // integer division. The count is taken from the list itself, since the lists of one
            // case may differ in it.
            if (shares == std::vector<int>{kEven})
                shares.assign(static_cast<std::size_t>(list->columnCount()), 100 / list->columnCount());
            if (!shares.empty()) {
                // Polled rather than checked once, because layout and resize events may still be
                // on their way after the window is exposed.
                EXPECT_TRUE(QTest::qWaitFor([&] { return HoldsShares(*list, shares); })) << Widths(*list);
            }
            for (std::size_t k = 0; k < c.pixels.size(); ++k)
                EXPECT_GE(list->columnWidth(static_cast<int>(k)), c.pixels[k]) << Widths(*list);
            // Lets pending layout and paint work finish, so the picture and the cell rectangle
            // below describe the same state.
            QApplication::processEvents();
            const QImage image = list->viewport()->grab().toImage();
            const QRect cell = list->visualRect(list->model()->index(0, 0));
            // Samples the last pixel column of the first cell, halfway down, where a vertical grid
            // line would run. The exact grey 192, 192, 192 counts as a line; any other colour
            // counts as none.
            const bool line = image.pixelColor(cell.right(), cell.center().y()) == QColor(192, 192, 192);
            EXPECT_EQ(line, c.grid) << "grid lines";
        }
        shown.window->close();
    }
}

TEST(ListLayouts, InstallingPostProcessorsShowsTwoListsOfNamesWithoutHeaders)
{
    CInstallPostDlg dialog("");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (int id : {6559, 6563}) {
        auto* list = dialog.Item<QTreeWidget>(id);
        // Stops here on a missing list, because the next lines dereference the pointer.
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->header()->isHidden()) << id;
        EXPECT_EQ(list->columnCount(), 1);
    }
}
