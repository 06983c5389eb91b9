// The settings and selection dialogs driven by control id, the check-box
// tree's clicks, and the speed slider and control bar on a real controller.
#include <gtest/gtest.h>

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTest>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include "common/FixedTextDC.h"
#include "platform/base/MessageService.h"
#include "simulation/scene/CViewWindow.h"
#include "simulation/ui/SimulationScene.h"
#include "simulation/control/SimulationController.h"
#include "simulation/ui/SimulationCommands.h"
#include "platform/ui/CCheckTreeCtrl.h"
#include "simulation/ui/CSimSelectOprnsDlg.h"
#include "simulation/ui/CSimSpeedSlider.h"
#include "simulation/ui/CSimulationControlBar.h"
#include "simulation/ui/CSimulationSettingsDlg.h"
#include "simulation/ui/CTAVOSimulationPage.h"
#include "platform/base/StringTable.h"

#include <QImage>
#include <QLabel>
#include <QTreeWidgetItemIterator>

#include <iterator>
#include <map>
#include <QListWidget>
#include <QPushButton>

using namespace simulation;

namespace detail_simulationdialogs_test {

// Sends the press and the release straight to the widget, so the click has been handled when this
// returns. The point is in the target's own coordinates; for a tree the target must be the
// viewport, not the tree.
void ClickAt(QWidget* target, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // By the time of the release no button is held any more, hence NoButton for the held buttons
    // while LeftButton still names the one that changed.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), target->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Asks the style where it draws the item's check box instead of assuming a pixel offset, so the
// click hits under any style. The item must be laid out and visible, or its rectangle is empty.
QPoint CheckBoxOf(QTreeWidget& tree, QTreeWidgetItem* item)
{
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = tree.visualItemRect(item);
    // Without HasCheckIndicator the style would reserve no room for a box.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    return tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree).center();
}

// The expand button lies in the indentation to the left of the item's rectangle. With an
// indentation of 20 and a rectangle starting at x = 20, the click goes to x = 10.
QPoint ExpandButtonOf(QTreeWidget& tree, QTreeWidgetItem* item)
{
    const QRect r = tree.visualItemRect(item);
    return {r.left() - tree.indentation() / 2, r.center().y()};
}

// Operation 1 (tool 1), a group of single motions (start, feed, end), then
// operation 5 (tool 2) and operation 6 (tool 2).
std::vector<SequenceItem> Sequence()
{
    std::vector<SequenceItem> s(6);
    // The three motions in a row form one group: the first becomes the group's node and the other
    // two its children, so six items make four top-level nodes.
    const int kinds[6] = {kItemOperation, kItemSingleMotion, kItemSingleMotion, kItemSingleMotion,
                          kItemOperation, kItemOperation};
    const int keys[6] = {20208, 11, 13, 12, 20176, 20178};
    const int tools[6] = {1, 0, 0, 0, 2, 2};
    for (int i = 0; i < 6; ++i) {
        // Ids start at 1, so the item at index 4 has id 5. The tests use both numbers.
        s[i].id = i + 1;
        s[i].kind = kinds[i];
        s[i].key = keys[i];
        s[i].toolNumber = tools[i];
        s[i].name = "item " + std::to_string(i + 1);
        s[i].toolName = "tool " + std::to_string(tools[i]);
    }
    return s;
}

}  // namespace detail_simulationdialogs_test

using namespace detail_simulationdialogs_test;

TEST(SimulationSettingsDialog, ControlsByIdAndWhatOkStores)
{
    SimulationSettings settings;  // solid mode, colour 7 (Cyan)
    CSimulationSettingsDlg dlg;
    // Loading comes before InitDialog, which sets the controls from the loaded values.
    dlg.LoadFrom(settings);
    dlg.InitDialog();
    EXPECT_EQ(dlg.IsDlgButtonChecked(CSimulationSettingsDlg::IDC_SOLID_MODE), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(7164), 1) << "Cyan";
    // The tool-in-line-mode switch is enabled just while line mode is chosen; pressing the line
    // button below enables it.
    EXPECT_FALSE(dlg.IsDlgItemEnabled(CSimulationSettingsDlg::IDC_TOOL_IN_LINE_MODE));
    // Built with its default arguments, the dialog hides these four controls and keeps the blank
    // outline.
    for (int hidden : {6772, 6775, 6821, 6776})
        EXPECT_FALSE(dlg.IsDlgItemVisible(hidden)) << hidden;
    EXPECT_TRUE(dlg.IsDlgItemVisible(CSimulationSettingsDlg::IDC_BLANK_OUTLINE));

    ASSERT_TRUE(dlg.PressButton(CSimulationSettingsDlg::IDC_LINE_MODE));
    EXPECT_TRUE(dlg.IsDlgItemEnabled(CSimulationSettingsDlg::IDC_TOOL_IN_LINE_MODE));
    ASSERT_TRUE(dlg.PressButton(7166));  // Lime
    dlg.CheckDlgButton(CSimulationSettingsDlg::IDC_BLANK_COLLISION, 1);
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    ASSERT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
    // Stored into a copy, so the original settings remain for comparing the fields that were not
    // touched.
    SimulationSettings stored = settings;
    EXPECT_EQ(dlg.StoreTo(stored), 20215) << "solid to line posts Line mode";
    // What is stored is the colour number 10, not the button's id 7166.
    EXPECT_EQ(stored.toolPathColour, 10);
    EXPECT_EQ(stored.solidMode, 0);
    EXPECT_EQ(stored.checkBlankCollision, 1);
    // A field whose control was not touched comes back unchanged.
    EXPECT_EQ(stored.blankColour, settings.blankColour);

    // Unchanged mode posts nothing; the part outline stays without the edition flag.
    CSimulationSettingsDlg again(nullptr, false);
    again.LoadFrom(stored);
    again.InitDialog();
    EXPECT_TRUE(again.IsDlgItemVisible(CSimulationSettingsDlg::IDC_PART_OUTLINE));
    ASSERT_TRUE(again.PressButton(platform::IDOK));
    SimulationSettings same = stored;
    // Line mode was loaded and line mode is stored, so there is no command to post and the result
    // is 0.
    EXPECT_EQ(again.StoreTo(same), 0);
    EXPECT_EQ(same.toolPathColour, 10);
}

TEST(SimulationSettingsDialog, SolidModeChecksContinuous)
{
    SimulationSettings settings;
    // Starts in line mode with point-to-point display, a pair that solid mode does not allow.
    settings.solidMode = 0;
    settings.toolDisplayMode = 0;
    CSimulationSettingsDlg dlg;
    dlg.LoadFrom(settings);
    dlg.InitDialog();
    EXPECT_EQ(dlg.IsDlgButtonChecked(CSimulationSettingsDlg::IDC_POINT_TO_POINT), 1);
    // Solid mode moves the choice to continuous and disables point-to-point, so OK stores a
    // toolDisplayMode of 1 although nobody pressed that button.
    ASSERT_TRUE(dlg.PressButton(CSimulationSettingsDlg::IDC_SOLID_MODE));
    EXPECT_EQ(dlg.IsDlgButtonChecked(CSimulationSettingsDlg::IDC_CONTINUOUS), 1);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(CSimulationSettingsDlg::IDC_POINT_TO_POINT));
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    // The opposite change to the test above: line to solid returns the solid mode command.
    EXPECT_EQ(dlg.StoreTo(settings), 20217);
    EXPECT_EQ(settings.toolDisplayMode, 1);
}

TEST(SelectOperationsDialog, OnlyACheckBoxHitPassesTheCheckToTheChildren)
{
    std::vector<SequenceItem> sequence = Sequence();
    // The dialog keeps working on this vector and writes the active flags into it on OK, so the
    // vector has to outlive the dialog.
    CSimSelectOprnsDlg dlg(sequence, {{1, 101, 20}, {2, 102, 24}});
    dlg.m_bAllSelected = 1;
    dlg.InitDialog();
    dlg.resize(400, 500);
    // The clicks below are aimed at item rectangles, which need a tree that has been sized and
    // shown.
    dlg.show();
    QTreeWidget& tree = *dlg.Tree();
    ASSERT_EQ(dlg.GetDlgItem(CSimSelectOprnsDlg::IDC_TREE), &tree);
    ASSERT_EQ(tree.topLevelItemCount(), 4);
    QTreeWidgetItem* group = tree.topLevelItem(1);
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->data(0, CSimSelectOprnsDlg::kImageRole).toInt(), 55);
    ASSERT_EQ(group->checkState(0), Qt::Checked);

    // A click on the expand button reaches the tree as well, but must be told apart from one on
    // the check box: it folds the group and leaves all checks alone.
    ClickAt(tree.viewport(), ExpandButtonOf(tree, group));
    EXPECT_FALSE(group->isExpanded()) << "the button folds the group";
    EXPECT_EQ(group->child(0)->checkState(0), Qt::Checked) << "and copies no check";
    group->setExpanded(true);

    // This click does hit the box, so the group's new state is copied to both children.
    ClickAt(tree.viewport(), CheckBoxOf(tree, group));
    ASSERT_EQ(group->checkState(0), Qt::Unchecked);
    EXPECT_EQ(group->child(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(group->child(1)->checkState(0), Qt::Unchecked);

    ClickAt(tree.viewport(), CheckBoxOf(tree, tree.topLevelItem(0)));  // the first operation
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    // Went in as 1; with items unchecked, OK turns it to 0.
    EXPECT_EQ(dlg.m_bAllSelected, 0);
    // Item 1 and the group (ids 2 to 4) are off, which leaves 5 as the first id still active.
    EXPECT_EQ(dlg.m_nFirstSelectedId, 5) << "the first active item";
    const int active[6] = {0, 0, 0, 0, 1, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sequence[i].active, active[i]) << i;
}

// Each item shows the picture of its image on screen, operation-wise and
// tool-wise: the operations, the single motions and the tools each their own.
TEST(SelectOperationsDialog, ItemsShowTheirTreeImages)
{
    std::vector<SequenceItem> sequence = Sequence();
    sequence[0].image = 24;  // contour turn
    sequence[4].image = 30;  // radial groove
    sequence[5].image = 33;  // thread
    CSimSelectOprnsDlg dlg(sequence, {{1, 101, 20}, {2, 102, 24}});
    dlg.InitDialog();
    // The dialog opens operation-wise, so the first pass looks at the tree as built and the second
    // presses the button to have it rebuilt tool-wise.
    for (const bool toolWise : {false, true}) {
        SCOPED_TRACE(toolWise);
        if (toolWise) {
            ASSERT_TRUE(dlg.PressButton(CSimSelectOprnsDlg::IDC_TOOL_WISE));
        }
        // Keyed by image number, so items sharing an image count once and are not compared with
        // each other.
        std::map<int, QImage> pictures;
        for (QTreeWidgetItemIterator it(dlg.Tree()); *it; ++it) {
            const int image = (*it)->data(0, CSimSelectOprnsDlg::kImageRole).toInt();
            // A negative number means the item has no image, so there is no picture to check.
            if (image < 0) continue;
            ASSERT_FALSE((*it)->icon(0).isNull()) << (*it)->text(0).toStdString();
            // The icon is rendered and its non-white pixels are counted: an icon that exists but
            // is blank passes the null check above and fails here.
            const QImage shown = (*it)->icon(0).pixmap(17, 16).toImage();
            int drawn = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) drawn += shown.pixelColor(x, y) != QColor(Qt::white);
            EXPECT_GT(drawn, 20) << image;
            pictures[image] = shown;
        }
        // The three operations and the motions; tool-wise the two tools too.
        EXPECT_GE(pictures.size(), toolWise ? 7u : 5u);
        // Starting b after a compares each pair once. Two equal pictures would mean that two image
        // numbers show the same drawing.
        for (auto a = pictures.begin(); a != pictures.end(); ++a)
            for (auto b = std::next(a); b != pictures.end(); ++b)
                EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
    }
}

TEST(SelectOperationsDialog, ToolWiseGroupsUnderToolsAndKeepsTheChecks)
{
    std::vector<SequenceItem> sequence = Sequence();
    // Switched off before the dialog opens, to see that the check survives the change to the
    // tool-wise tree and the way back to the flags.
    sequence[0].active = 0;
    // The second number of each tool is its id. Ids 5 and 6 are chosen to collide with the ids of
    // the last two operations.
    CSimSelectOprnsDlg dlg(sequence, {{1, 5, 20}, {2, 6, 24}});
    dlg.InitDialog();
    ASSERT_TRUE(dlg.PressButton(CSimSelectOprnsDlg::IDC_TOOL_WISE));
    QTreeWidget& tree = *dlg.Tree();
    // tool 1 (op 1), the single-motion group, tool 2 (ops 5, 6)
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(tree.topLevelItem(0)->text(0).toStdString(), "tool 1");
    EXPECT_EQ(tree.topLevelItem(0)->data(0, CSimSelectOprnsDlg::kImageRole).toInt(), 76);
    EXPECT_EQ(tree.topLevelItem(2)->childCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->checkState(0), Qt::Unchecked);
    // Tool 2's node carries tool id 6, the id of an operation too: it must
    // not decide that operation's flag.
    tree.topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    // The check was set by code and not by a click, so the tool's children kept theirs. Operation
    // 6 therefore has to stay active although the node with tool id 6 is off.
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_EQ(dlg.m_bToolWise, 1);
    EXPECT_EQ(sequence[5].active, 1);
    EXPECT_EQ(sequence[0].active, 0);
    // Item 1 is inactive, so the first active one is id 2, the first motion of the group.
    EXPECT_EQ(dlg.m_nFirstSelectedId, 2);
}

TEST(SelectOperationsDialog, SelectAllDeselectAllAndCancel)
{
    std::vector<SequenceItem> sequence = Sequence();
    CSimSelectOprnsDlg dlg(sequence, {});
    dlg.InitDialog();
    ASSERT_TRUE(dlg.PressButton(CSimSelectOprnsDlg::IDC_DESELECT_ALL));
    // Looks at a child, since the button has to reach the items below a group and not just the top
    // level.
    EXPECT_EQ(dlg.Tree()->topLevelItem(1)->child(1)->checkState(0), Qt::Unchecked);
    ASSERT_TRUE(dlg.PressButton(CSimSelectOprnsDlg::IDC_SELECT_ALL));
    EXPECT_EQ(dlg.Tree()->topLevelItem(3)->checkState(0), Qt::Checked);
    // Switches everything off again, so that Cancel has a change to drop; the flags are written on
    // OK alone.
    ASSERT_TRUE(dlg.PressButton(CSimSelectOprnsDlg::IDC_DESELECT_ALL));
    ASSERT_TRUE(dlg.PressButton(platform::IDCANCEL));
    for (const SequenceItem& item : sequence)
        EXPECT_EQ(item.active, 1) << "Cancel changes nothing";
}

TEST(SpeedSlider, PauseOfTheCurrentModeOnly)
{
    SimulationViewSink sink;
    SimulationController controller(sink, true);
    CSimSpeedSlider slider;
    // The slider fetches its controller through this function, so one without a source can still
    // be moved, as the orphan below shows.
    slider.SetControllerSource([&] { return &controller; });
    SimulationSettings s = controller.GetSettings();
    // The two delays differ so that a mix-up of the modes would show at once: the slider must
    // follow solidDelay here, not lineDelay.
    s.solidMode = 1;
    s.lineDelay = 300;
    s.solidDelay = 0;
    controller.ApplySettings(s);
    slider.ShowPauseOf(controller);
    // The slider runs against the delay: value = 1000 - pause, so no pause puts it at 1000.
    EXPECT_EQ(slider.value(), 1000);
    slider.HScroll(3, 0);  // page down at the end stays at 1000
    EXPECT_EQ(slider.value(), 1000);
    // Code 2 moves back by a page of 5, from 1000 to 995, which stores a pause of 1000 - 995 = 5.
    slider.HScroll(2, 0);
    EXPECT_EQ(slider.value(), 995);
    EXPECT_EQ(controller.GetSettings().solidDelay, 5);
    // Code 5 takes the position passed with it: 0 is the slow end and stores the longest pause,
    // 1000.
    slider.HScroll(5, 0);
    EXPECT_EQ(controller.GetSettings().solidDelay, 1000);
    EXPECT_EQ(controller.GetSettings().lineDelay, 300) << "the line-mode pause is left alone";
    // The position 400 that comes with an unhandled code must be ignored.
    slider.HScroll(9, 400);
    EXPECT_EQ(slider.value(), 0) << "other codes keep the position";

    CSimSpeedSlider orphan;  // without an active view nothing is stored
    orphan.HScroll(4, 10);
    EXPECT_EQ(orphan.value(), 10);
}

// Pointing at the slider tells what it does in the status bar and names it
// in its tool tip, as the tool bar's buttons do.
TEST(SpeedSlider, PromptAndToolTip)
{
    CSimSpeedSlider slider;
    EXPECT_EQ(slider.statusTip().toStdString(), "Set the simulation speed.");
    EXPECT_EQ(slider.toolTip().toStdString(), "Simulation speed");
}

TEST(SimulationControlBar, ButtonsFollowTheControllersStates)
{
    SimulationViewSink sink;
    SimulationController controller(sink, true);
    CSimulationControlBar bar;
    // The bar is given the controller here, and the presses below act on it. A change made
    // directly on the controller, such as EnterSimulation, needs another UpdateStates before the
    // buttons show it.
    bar.UpdateStates(controller);
    EXPECT_FALSE(bar.Button(kCmdStartSimulation)->isEnabled()) << "not in simulation mode";
    EXPECT_FALSE(bar.Button(kCmdStopSimulation)->isEnabled());
    controller.EnterSimulation();
    bar.UpdateStates(controller);
    EXPECT_TRUE(bar.Button(kCmdStartSimulation)->isEnabled());
    EXPECT_TRUE(bar.Button(kCmdSolidMode)->isChecked());
    // After a press the bar refreshes itself: the checks below read the new states without another
    // UpdateStates.
    ASSERT_TRUE(bar.Press(kCmdLineMode));
    EXPECT_EQ(controller.IsSolidMode(), 0);
    EXPECT_TRUE(bar.Button(kCmdLineMode)->isChecked());
    // The two mode buttons exclude each other, so choosing line mode has to release solid mode.
    EXPECT_FALSE(bar.Button(kCmdSolidMode)->isChecked());
    ASSERT_TRUE(bar.Press(kCmdNextMotion));
    EXPECT_EQ(controller.GetStepMode(), kStepMotionAndBlock) << "edition flag set";
    EXPECT_TRUE(bar.Button(kCmdNextMotion)->isChecked());
    EXPECT_FALSE(bar.Button(kCmdSimulationEnd)->isChecked());
    EXPECT_FALSE(controller.Start()) << "no job: no run";

    // Selecting operations is not a controller state; the bar passes the command id on to its
    // sink, and exactly once.
    std::vector<int> sent;
    bar.SetCommandSink([&](int id) { sent.push_back(id); });
    ASSERT_TRUE(bar.Press(kSelectOperationCommand));
    EXPECT_EQ(sent, std::vector<int>{kSelectOperationCommand});
}

namespace detail_simulationdialogs_test {

// Keeps the lines and texts drawn.
struct RecordingDC : tavotest::FixedTextDC {
    // Keeps the pen position, because LineTo is given just the end of a line. The returned point
    // is a default one and not the previous position, so drawing code that restores the pen from
    // it would go wrong here.
    platform::Point MoveTo(int x, int y) override
    {
        at = {x, y};
        return {};
    }
    void LineTo(int x, int y) override
    {
        // The start comes from the pen, and the pen then moves to the end, so chained calls record
        // connected segments.
        lines.push_back({at.x, at.y, x, y});
        at = {x, y};
    }
    void TextOut(int x, int y, const std::string& text) override { texts.push_back({x, y, text}); }
    struct Text {
        int x, y;
        std::string text;
    };
    platform::Point at;
    std::vector<CScreenSegment> lines;
    std::vector<Text> texts;
};

}  // namespace detail_simulationdialogs_test

TEST(SolidModeAxes, LinesOnlyWhereTheWidenedWindowHoldsTheOrigin)
{
    RecordingDC dc;
    // The window reaches from -200 to 5 in x and from -60 to 60 in y, so it holds both axes. The
    // origin is at pixel (390, 150) of a 400 by 300 client.
    DrawOriginAxes(dc, {-200, -60, 5, 60}, {390, 150}, 400, 300);
    ASSERT_EQ(dc.lines.size(), 4u) << "two axis lines and the symbol's two";
    // The first line is the horizontal axis at the origin's y, running to the right edge at 400;
    // the second is the vertical one at x = 390, down to 300.
    EXPECT_EQ(dc.lines[0].y1, 150);
    EXPECT_EQ(dc.lines[0].x2, 400);
    EXPECT_EQ(dc.lines[1].x1, 390);
    EXPECT_EQ(dc.lines[1].y2, 300);
    // The symbol: origin at 3 and 10 percent of the client, length oy - 10.
    EXPECT_EQ(dc.lines[2].x1, 12);
    // 3 percent of 400 is 12 and 10 percent of 300 is 30. The length is 30 - 10 = 20, so one arm
    // ends at x = 12 + 20 = 32 and the other at y = 30 - 20 = 10.
    EXPECT_EQ(dc.lines[2].y1, 30);
    EXPECT_EQ(dc.lines[2].x2, 32);
    EXPECT_EQ(dc.lines[3].y2, 10);
    ASSERT_EQ(dc.texts.size(), 2u);
    // The label starts 5 pixels past the end of the arm at 32.
    EXPECT_EQ(dc.texts[0].x, 37);

    // A limit below 0 widens away from 0: x = -10 stays short of the axis.
    RecordingDC left;
    // The y range still holds 0, so one axis line joins the symbol's two.
    DrawOriginAxes(left, {-200, -60, -10, 60}, {420, 150}, 400, 300);
    EXPECT_EQ(left.lines.size(), 3u) << "the horizontal line only";

    RecordingDC far;
    // Both ranges lie above 0, from 10 to 100, and widening does not bring them down to the
    // origin.
    DrawOriginAxes(far, {10, 10, 100, 100}, {0, 0}, 400, 300);
    EXPECT_EQ(far.lines.size(), 2u) << "no axis lines: the symbol only";
}

namespace detail_simulationdialogs_test {

// Items 1 and 5 in the xy-plane at 90 and 0 degrees, item 6 in the
// xz-plane at 90 degrees; the single motions name no plane.
std::vector<SequenceItem> SequenceWithPlanes()
{
    std::vector<SequenceItem> s = Sequence();
    // Planes are numbered 0 for xy, 1 for yz and 2 for xz. Items 1 and 5 share a plane and differ
    // in the angle, items 1 and 6 share the angle and differ in the plane, so a filter that looked
    // at one of the two alone would show too much.
    s[0].planes = {0};
    s[0].tableAngles = {90.0};
    s[4].planes = {0};
    s[4].tableAngles = {0.0};
    s[5].planes = {2};
    s[5].tableAngles = {90.0};
    return s;
}

}  // namespace detail_simulationdialogs_test

TEST(SelectOperationsDialog, PlanesAndTablePositionsKeepTheItemsOfBoth)
{
    std::vector<SequenceItem> sequence = SequenceWithPlanes();
    CSimSelectOprnsDlg dlg(sequence, {});
    // Locations: xy at table positions 1 and 2, xz at 2, yz at a position
    // the set-up does not have.
    dlg.SetTablePositions({{1, 0.0}, {2, 90.0}}, {{0, 1}, {0, 2}, {2, 2}, {1, 9}});
    dlg.m_bAllSelected = 1;
    // Plane and angle are set before InitDialog, which opens with them chosen.
    dlg.m_nPlane = 0;
    dlg.m_dTableAngle = 90.0;
    dlg.InitDialog();
    // Asks for isHidden and not isVisible: the dialog is not shown in this test, so isVisible
    // would be false for every control.
    EXPECT_FALSE(dlg.GetDlgItem(CSimSelectOprnsDlg::IDC_TABLE_POSITIONS)->isHidden());
    EXPECT_EQ(dlg.m_bHasTablePositions, 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CSimSelectOprnsDlg::IDC_PLANE_XY), platform::BST_CHECKED);
    // One row for each location of the chosen plane whose position exists in the set-up: xy has
    // positions 1 and 2.
    ASSERT_EQ(dlg.GetCount(CSimSelectOprnsDlg::IDC_TABLE_POSITIONS), 2);
    EXPECT_EQ(dlg.GetItemText(CSimSelectOprnsDlg::IDC_TABLE_POSITIONS, 0), "0.00000");
    // 90.0 belongs to the second position, so row 1 is selected and the id becomes 2.
    EXPECT_EQ(dlg.GetCurSel(CSimSelectOprnsDlg::IDC_TABLE_POSITIONS), 1) << "the angle passed in";
    EXPECT_EQ(dlg.m_nTablePositionId, 2);
    // Items in another plane or at another angle drop out, and so do the single motions, which
    // name no plane.
    ASSERT_EQ(dlg.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.Tree()->topLevelItem(0)->text(0).toStdString(), "item 1");

    QListWidget* positions = dlg.Item<QListWidget>(CSimSelectOprnsDlg::IDC_TABLE_POSITIONS);
    positions->setCurrentRow(0);  // as a click would
    ASSERT_EQ(dlg.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.Tree()->topLevelItem(0)->text(0).toStdString(), "item 5");
    EXPECT_EQ(dlg.m_dTableAngle, 0.0);

    // A change of plane fills the position list anew: xz has just position 2, at 90 degrees, which
    // leaves item 6.
    ASSERT_TRUE(dlg.PressButton(CSimSelectOprnsDlg::IDC_PLANE_XZ));
    EXPECT_EQ(dlg.m_nPlane, 2);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CSimSelectOprnsDlg::IDC_PLANE_XY), platform::BST_UNCHECKED);
    ASSERT_EQ(dlg.GetCount(CSimSelectOprnsDlg::IDC_TABLE_POSITIONS), 1);
    ASSERT_EQ(dlg.Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.Tree()->topLevelItem(0)->text(0).toStdString(), "item 6");

    ASSERT_TRUE(dlg.PressButton(CSimSelectOprnsDlg::IDC_PLANE_YZ));
    EXPECT_EQ(dlg.GetCount(CSimSelectOprnsDlg::IDC_TABLE_POSITIONS), 0) << "its position is missing";
    // -1 stands for no position chosen.
    EXPECT_EQ(dlg.m_nTablePositionId, -1);
    EXPECT_EQ(dlg.Tree()->topLevelItemCount(), 0) << "nothing chosen, nothing shown";

    // The list was empty, so the row has to be chosen again: row 1 is 90 degrees and brings item 1
    // back.
    ASSERT_TRUE(dlg.PressButton(CSimSelectOprnsDlg::IDC_PLANE_XY));
    positions->setCurrentRow(1);
    dlg.Tree()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_EQ(sequence[0].active, 0) << "the item shown takes its check";
    EXPECT_EQ(sequence[4].active, 1) << "the items not shown keep theirs";
    EXPECT_EQ(dlg.m_dTableAngle, 90.0);
    EXPECT_EQ(dlg.m_bHasMachiningLocations, 1);
}

TEST(SelectOperationsDialog, WithoutTablePositionsThePlaneControlsAreHidden)
{
    std::vector<SequenceItem> sequence = SequenceWithPlanes();
    CSimSelectOprnsDlg dlg(sequence, {});
    // A plane alone does not filter: SetTablePositions was not called, so the tree keeps its usual
    // four top-level nodes.
    dlg.m_nPlane = 0;
    dlg.InitDialog();
    EXPECT_TRUE(dlg.GetDlgItem(CSimSelectOprnsDlg::IDC_PLANE_GROUP)->isHidden());
    EXPECT_TRUE(dlg.GetDlgItem(CSimSelectOprnsDlg::IDC_TABLE_POSITIONS)->isHidden());
    EXPECT_EQ(dlg.Tree()->topLevelItemCount(), 4) << "the whole sequence";
    // An angle has no meaning without table positions, so OK sets it back to 0 whatever was passed
    // in.
    dlg.m_dTableAngle = 45.0;
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_EQ(dlg.m_dTableAngle, 0.0);
}

TEST(SimulationPage, SettingsButtonFieldsAndPrompt)
{
    CTAVOSimulationPage page;
    page.InitList("Lathe 2", 0, 2.0);
    EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowMachine), "Lathe 2");
    EXPECT_EQ(page.LabelText(CTAVOSimulationPage::kRowFeed), "Feed rate");
    int opened = 0;
    page.SetSettingsHandler([&] { ++opened; });
    page.SettingsButton()->click();
    EXPECT_EQ(opened, 1) << "\"&Settings\" opens the settings";

    SimulationInfo info;
    // The same code marks both ends of a run: number 1 locks the settings button, and the default
    // 0 at the end of this test unlocks it.
    info.code = SIM_INFO_RESET;
    info.number = 1;  // a run has started
    page.OnSimulationMessage(info);
    EXPECT_FALSE(page.SettingsButton()->isEnabled());
    // A reset leaves a single space in the value, not an empty text.
    EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowX), " ");

    // Every message starts from a fresh SimulationInfo, so no field of the one before leaks into
    // it.
    info = SimulationInfo();
    info.code = SIM_INFO_CUTTER_SIZE;
    info.value1 = 0.8;
    info.number = 2;
    page.OnSimulationMessage(info);
    EXPECT_EQ(page.LabelText(CTAVOSimulationPage::kRowToolSize), "Nose radius");
    EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowToolSize), "0.8000    mm");

    info = SimulationInfo();
    info.code = SIM_INFO_POSITION;
    // The page knows a rapid motion by its text, which is why the loaded string is used here; with
    // "Linear" at the same point the rapid display goes off.
    info.text = platform::LoadString(25514);
    info.point = {-5.0, 10.0, 0.0};
    page.OnSimulationMessage(info);
    EXPECT_TRUE(page.ShowsRapid());
    // The drawing's y is a radius and shows doubled in the X row, 2 * 10 = 20; its x goes
    // unchanged to the Z row.
    EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowX), "20.0000") << "a diameter";
    EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowZ), "-5.0000");
    info.text = "Linear";
    page.OnSimulationMessage(info);
    EXPECT_FALSE(page.ShowsRapid());
    EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowMotion), "Linear");

    info = SimulationInfo();
    info.code = SIM_INFO_FEED;
    info.value1 = 0.25;
    page.OnSimulationMessage(info);
    EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowFeed), "0.2500    mm/rev");

    // A fixed speed has no cutting speed: an undefined one leaves the row empty.
    for (const double cuttingSpeed : {200.0, -999999.999, 0.0}) {
        // Of the three values just 200 is a real cutting speed; both the undefined marker and 0
        // have to empty the row, also when an earlier message filled it.
        info = SimulationInfo();
        info.code = SIM_INFO_SPINDLE;
        info.value1 = 800.0;
        info.value2 = cuttingSpeed;
        page.OnSimulationMessage(info);
        EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowCuttingSpeed),
                  cuttingSpeed > 0.0 ? "200.0000    m/min" : "")
            << cuttingSpeed;
    }

    // The spindle state: 0 clockwise, 2 stopped, anything else counter-clockwise.
    for (const auto& [state, text] : {std::pair{0, "CW"}, std::pair{2, "STOP"}, std::pair{1, "CCW"}}) {
        // Despite its name, this message code brings the spindle state, in number.
        info = SimulationInfo();
        info.code = SIM_INFO_COOLANT;
        info.number = state;
        page.OnSimulationMessage(info);
        EXPECT_EQ(page.ValueText(CTAVOSimulationPage::kRowSpindleState), text) << state;
    }

    page.SetContinuePrompt(true);
    EXPECT_EQ(page.Prompt()->text().toStdString(), platform::LoadString(50177));
    page.SetContinuePrompt(false);
    EXPECT_TRUE(page.Prompt()->text().isEmpty());

    info = SimulationInfo();
    info.code = SIM_INFO_RESET;  // the run has ended
    page.OnSimulationMessage(info);
    EXPECT_TRUE(page.SettingsButton()->isEnabled());
}

// The space bar steps a run from the view. A click on the page's
// "Highlight NC program during simulation" (or its other switches) leaves
// the keyboard with the view: the next space reaches the view and toggles
// nothing on the page.
TEST(SimulationPage, ASwitchClickedLeavesTheSpaceBarToTheView)
{
    // Counts the spaces that arrive and handles no other key.
    class StandInView : public QWidget {
    public:
        int spaces = 0;

    protected:
        void keyPressEvent(QKeyEvent* event) override
        {
            if (event->key() == Qt::Key_Space)
                ++spaces;
        }
    };
    QWidget window;
    // The layout makes both widgets children of the window, which deletes them at the end of the
    // test.
    auto* layout = new QHBoxLayout(&window);
    auto* view = new StandInView;
    // A plain QWidget takes no keyboard focus by default; without this setFocus would do nothing.
    view->setFocusPolicy(Qt::StrongFocus);
    view->setMinimumSize(200, 200);
    auto* page = new CTAVOSimulationPage;
    layout->addWidget(view);
    layout->addWidget(page);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window; otherwise focusWidget() may be null and the test
    // would say nothing about the page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(page->HighlightNC()),
                                 static_cast<QAbstractButton*>(page->AutoRefresh())}) {
        const bool before = box->isChecked();
        // Aimed 8 pixels from the left edge at half height, onto the box itself: the middle of a
        // wide check box can lie beyond its label, where a click does not count.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        ASSERT_NE(box->isChecked(), before) << "the click switches it";
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // The view's counter runs on through both rounds, so the check compares with the count
        // taken just before the key.
        const int spaces = view->spaces;
        // Sent to whichever widget holds the focus, as a real key would be. Had the switch taken
        // the focus with the click, the space would toggle it and not reach the view.
        QTest::keyClick(focused, Qt::Key_Space);
        EXPECT_NE(box->isChecked(), before) << "the space bar switched it back";
        EXPECT_EQ(view->spaces, spaces + 1) << "the space bar did not reach the view";
    }
}
