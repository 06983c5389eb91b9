/*
 * Drives the tool selection dialog over a vector of tools that the test owns and the dialog
 * changes in place. The constructor's command number decides which of those tools are listed and
 * which columns follow the four common ones. Questions and refusals go through the recording
 * message service, so an answer has to be queued before the button that asks for it is pressed.
 * The last test opens the modal viewer from the dialog and inspects it from a timer, since the
 * test's own code stands still meanwhile.
 */
#include "platform/base/MessageService.h"
#include "tools/editor/ui/CSelectToolDlg.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace detail_SelectToolDlgTest {

// Makes drills numbered from 1 with matching IDs, so Drills(2) gives tools 1 and 2 named "D1" and
// "D2". The numbers tell the tests which tool is left after a removal.
std::vector<std::unique_ptr<CToolData>> Drills(int count)
{
    std::vector<std::unique_ptr<CToolData>> tools;
    for (int n = 1; n <= count; ++n) {
        tools.push_back(std::make_unique<CToolDrill>());
        tools.back()->nToolNumber = n;
        tools.back()->strToolId = "D" + std::to_string(n);
    }
    return tools;
}

}  // namespace detail_SelectToolDlgTest

TEST(SelectToolDlg, AnEmptyListAsksForANewTool)
{
    platform::ScopedRecordingMessages messages;
    std::vector<std::unique_ptr<CToolData>> tools;
    CSelectToolDlg dlg(20082, 12, &tools);
    dlg.m_names = {};
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCount(CSelectToolDlg::IDC_TOOL_LIST), 0);
    // Answering no must leave the dialog open, so that OK can be pressed again below and asks the
    // same question once more.
    messages->QueueAnswer(platform::IDNO);
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    messages->QueueAnswer(platform::IDYES);
    dlg.PressButton(platform::IDOK);
    EXPECT_TRUE(dlg.IsEnded());
    // The dialog ends with a code of its own and not with IDOK, so the caller can tell the wish
    // for a new tool from a chosen one.
    EXPECT_EQ(dlg.GetResult(), 5011);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].text, "No tool selected. Create a new one ?");
}

TEST(SelectToolDlg, RemovingAUsedToolChangesNothing)
{
    platform::ScopedRecordingMessages messages;
    auto tools = detail_SelectToolDlgTest::Drills(2);
    // Only the first tool counts as used. The second stays free, so one list shows both the
    // refusal and the removal.
    tools[0]->IncrementUseCount();
    CSelectToolDlg dlg(20082, 12, &tools);
    dlg.m_names = {};
    dlg.InitDialog();
    ASSERT_EQ(dlg.GetCount(CSelectToolDlg::IDC_TOOL_LIST), 2);
    // Columns 0 to 3 are common to all lists, so the columns of the tool's family start at 4.
    EXPECT_EQ(dlg.Item<QTreeWidget>(CSelectToolDlg::IDC_TOOL_LIST)->headerItem()->text(4).toStdString(), "Diameter");

    dlg.SelectRow(0);
    dlg.PressButton(CSelectToolDlg::IDC_REMOVE_TOOL);
    EXPECT_EQ(messages->last()->text, "The tool is used by an operation. Cannot be deleted");
    EXPECT_EQ(tools.size(), 2u);
    EXPECT_EQ(dlg.GetCount(CSelectToolDlg::IDC_TOOL_LIST), 2);

    // The unused tool goes from the caller's vector as well as from the list, and afterwards no
    // tool number is selected.
    dlg.SelectRow(1);
    dlg.PressButton(CSelectToolDlg::IDC_REMOVE_TOOL);
    EXPECT_EQ(tools.size(), 1u);
    EXPECT_EQ(dlg.GetCount(CSelectToolDlg::IDC_TOOL_LIST), 1);
    EXPECT_EQ(dlg.m_nSelectedToolNumber, -1);

    // Row 0 has to be selected again after the removal. OK then reports tool number 1, the used
    // one that was kept.
    dlg.SelectRow(0);
    dlg.PressButton(platform::IDOK);
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
    EXPECT_EQ(dlg.m_nSelectedToolNumber, 1);
}

// The list stands in its group "Current list of tools", with the hint under it.
TEST(SelectToolDlg, TheListHasItsCaptionAndHint)
{
    platform::ScopedRecordingMessages messages;
    std::vector<std::unique_ptr<CToolData>> tools;
    CSelectToolDlg dlg(20082, 12, &tools);
    dlg.m_names = {};
    dlg.InitDialog();
    auto* group = dlg.Item<QGroupBox>(CSelectToolDlg::IDC_LIST_GROUP);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title().toStdString(), "Current list of tools");
    // The list has to be inside the group and not merely near it, so that the group's title
    // belongs to it.
    EXPECT_TRUE(group->isAncestorOf(dlg.GetDlgItem(CSelectToolDlg::IDC_TOOL_LIST)));
    EXPECT_EQ(dlg.GetDlgItemText(CSelectToolDlg::IDC_HINT), "Pick a tool from the list above or click on new tool");
}

// Every family's columns carry their headings, and a neutral turning tool
// reads "Neutral" in the hand column: the texts come from the string table.
TEST(SelectToolDlg, TurningGroovingAndThreadingListsShowTheirHeadingsAndHand)
{
    platform::ScopedRecordingMessages messages;
    struct Case {
        int command;
        std::vector<std::string> headings;
        std::string hand;
    };
    const Case cases[] = {
        {20171, {"Insert shape", "Holder style", "Cutting edge length", "Nose radius", "Hand of tool"}, "Neutral"},
        {20176, {"Tool tip width", "Cutting edge length", "Nose radius", "Hand of tool"}, "Right"},
        {20178, {"Thread depth", "Thread angle", "Hand of tool"}, "Right"},
    };
    // The vector holds one tool of each of the three families on every turn, and the command must
    // filter out all but its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::vector<std::unique_ptr<CToolData>> tools;
        auto turning = std::make_unique<CToolExtZeza>();
        // Hand 2 reads "Neutral" and hand 1 reads "Right" in the list.
        turning->iToolHand = 2;
        tools.push_back(std::move(turning));
        auto groove = std::make_unique<CToolExtGroove>();
        groove->iToolHand = 1;
        tools.push_back(std::move(groove));
        auto thread = std::make_unique<CToolExtThread>();
        thread->iToolHand = 1;
        tools.push_back(std::move(thread));
        for (std::size_t i = 0; i < tools.size(); ++i)
            tools[i]->nToolNumber = static_cast<int>(i) + 1;
        CSelectToolDlg dlg(c.command, 12, &tools);
        dlg.m_names = {};
        dlg.InitDialog();
        auto* list = dlg.Item<QTreeWidget>(CSelectToolDlg::IDC_TOOL_LIST);
        // Four common columns plus those of the family: 4 + 5 = 9 for the first case, 8 and 7 for
        // the others. The hand is the last column each time.
        ASSERT_EQ(list->columnCount(), 4 + static_cast<int>(c.headings.size()));
        for (std::size_t i = 0; i < c.headings.size(); ++i)
            EXPECT_EQ(list->headerItem()->text(4 + static_cast<int>(i)).toStdString(), c.headings[i]);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(list->columnCount() - 1).toStdString(), c.hand);
    }
}

// View tool shows a tool of each family in its own dialog with nothing that
// can be changed: every field, choice and list is disabled, the tool's name
// included, while Show tool, OK and Cancel still answer.
TEST(SelectToolDlg, TheViewerDisablesEveryInputAndShowsTheToolsName)
{
    platform::ScopedRecordingMessages messages;
    const struct {
        int toolClass;
        int machineKind;
        const char* caption;
    } cases[] = {{2, 12, "Drill"},      {10, 11, "Combination tool"}, {13, 11, "End mill"},
                 {20, 12, "External turn"}, {24, 12, "External groove "}, {28, 12, "Form tool"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolClass);
        std::vector<std::unique_ptr<CToolData>> tools;
        tools.push_back(CreateToolOfClass(c.toolClass));
        tools.back()->nToolNumber = 7;
        // A text that no other field would hold, so the field with the tool's name can be found by
        // its content.
        tools.back()->strToolId = "Shop tool 7";
        CSelectToolDlg dlg(20191, c.machineKind, &tools);
        dlg.m_names = {};
        dlg.InitDialog();
        ASSERT_EQ(dlg.GetCount(CSelectToolDlg::IDC_TOOL_LIST), 1);
        dlg.SelectRow(0);
        std::vector<std::string> enabledInputs;
        std::vector<std::string> buttons;
        std::string caption;
        std::string name;
        bool seen = false;
        // PressButton on View tool does not return until the modal viewer closes. The inspection
        // therefore runs from a timer, which the viewer's own event loop keeps serving.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            QWidget* viewer = QApplication::activeModalWidget();
            // A tick may come before the viewer is up. The timer then just goes on and tries again
            // 10 ms later.
            if (viewer == nullptr || viewer == &dlg)
                return;
            timer->stop();
            timer->deleteLater();
            seen = true;
            caption = viewer->windowTitle().toStdString();
            for (auto* edit : viewer->findChildren<QLineEdit*>()) {
                if (edit->isEnabled())
                    enabledInputs.push_back("edit " + edit->text().toStdString());
                if (edit->text().toStdString() == "Shop tool 7")
                    name = edit->text().toStdString();
            }
            for (auto* box : viewer->findChildren<QComboBox*>())
                if (box->isEnabled())
                    enabledInputs.push_back("list");
            // Radio buttons and check boxes count as inputs and must be disabled. The remaining
            // buttons are collected as those that still answer.
            for (auto* button : viewer->findChildren<QAbstractButton*>())
                if (button->isEnabled() && button->isVisible())
                    (qobject_cast<QRadioButton*>(button) != nullptr || qobject_cast<QCheckBox*>(button) != nullptr
                         ? enabledInputs
                         : buttons)
                        .push_back(button->text().toStdString());
            // The close is queued, so this function finishes before the viewer ends and
            // PressButton returns.
            QMetaObject::invokeMethod(viewer, "reject", Qt::QueuedConnection);
        });
        timer->start();
        dlg.PressButton(CSelectToolDlg::IDC_VIEW_TOOL);
        ASSERT_TRUE(seen) << "no viewer opened";
        EXPECT_EQ(caption, c.caption);
        EXPECT_TRUE(enabledInputs.empty()) << enabledInputs.front();
        // The ampersands are removed on both sides, so the comparison doesn't depend on which
        // letter is the shortcut.
        for (const char* text : {"&Show tool", "OK", "Cancel"})
            EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                                    [&](const std::string& b) { return QString::fromStdString(b).remove('&') == QString(text).remove('&'); }))
                << text;
        // The name field is looked for only in classes 20 to 27, which here means the external
        // turn and external groove cases.
        if (c.toolClass >= 20 && c.toolClass <= 27) {
            EXPECT_EQ(name, "Shop tool 7");
        }
    }
}
