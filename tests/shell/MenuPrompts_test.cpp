// What the menus and toolbars show beside their commands: each menu item's
// prompt for the status bar, each button's tool tip, and each menu its own
// text and check mark for a command it shares with the other menu (the
// scenario tests hover over them).
#include "common/TestSupport.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVStatusBar.h"
#include "shell/CTAVToolBar.h"
#include "shell/MenuTables.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace menuprompts_test {

constexpr unsigned kScript = 20433;  // NCprogram/Utilities/Script, View/Enquire of the NC program menu

// Every command item of a menu bar as the user reaches it, with its path.
struct ShownItem {
    std::string path;
    QAction* action;
};

void CollectItems(QMenu* menu, const std::string& path, std::vector<ShownItem>& items)
{
    for (QAction* action : menu->actions()) {
        const std::string here = path + "/" + action->text().toStdString();
        if (action->menu() != nullptr)
            CollectItems(action->menu(), here, items);
        else if (!action->isSeparator())
            items.push_back({here, action});
    }
}

std::vector<ShownItem> ShownItems(CMainFrame& frame)
{
    std::vector<ShownItem> items;
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu() != nullptr)
            CollectItems(top->menu(), top->text().toStdString(), items);
    return items;
}

QAction* ItemAt(CMainFrame& frame, const std::vector<std::string>& path, QMenu** in = nullptr)
{
    QList<QAction*> actions = frame.menuBar()->actions();
    QAction* found = nullptr;
    for (const std::string& part : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text().toStdString() == part)
                found = action;
        if (found == nullptr)
            return nullptr;
        if (found->menu() != nullptr) {
            if (in != nullptr)
                *in = found->menu();
            actions = found->menu()->actions();
        }
    }
    return found;
}

class MenuPrompts : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProfileFileForTesting((dir / "profile.ini").string());
        CSplashWnd::EnableSplashScreen(false);
    }
    void TearDown() override { platform::SetProfileFileForTesting(""); }

    std::unique_ptr<CMainFrame> MakeFrame()
    {
        auto frame = std::make_unique<CMainFrame>();
        EXPECT_EQ(frame->OnCreate(), 0);
        return frame;
    }

    tavotest::TempDir dir;
    platform::ScopedRecordingMessages messages;
};

TEST(CommandTexts, TheCommandsStringGivesPromptAndTipAndTheShownTextFillsWhatItLacks)
{
    struct Case {
        unsigned id;
        const char* shown;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        // "prompt\ntip"
        {20041, "&Point - point", "Draws a line between two points", "Line : Point - point"},
        {20198, "&Call", "Calls a subprogram", "Call"},
        // the blanks around either half go
        {20263, "&Groove", "Draws a symmetrical radial or face groove", "Groove"},
        // a prompt without a tip: the item's text is the tip
        {20089, "Copy to &layer", "Copies objects from one layer to another", "Copy to layer"},
        // no string of its own: the menu text, and the button's text as tip
        {57601, "&Open...\tCtrl+O", "Open...", "Open"},
        {20279, "&Geometry", "Geometry", "Geometry"},
        // strings whose halves were swapped or split by "/n"
        {20351, "&Fit curve", "Fits a curve passing through the given points.", "Fit curve"},
        {20439, "Curves NURBS Fit", "To draw a NURBS fit curve.", "NURBS Fit"},
        {20303, "Hide basic objects", "Show/Hide basic objects (Line/Arc/Circles).", "Show/Hide basic objects"},
    };
    for (const Case& c : cases) {
        const shellmenus::CommandTexts texts = shellmenus::CommandTextsOf(c.id, c.shown);
        EXPECT_EQ(texts.prompt, c.prompt) << c.id;
        EXPECT_EQ(texts.tip, c.tip) << c.id;
    }
}

TEST_F(MenuPrompts, EveryMenuItemHasItsPromptAndEveryButtonItsTip)
{
    auto frame = MakeFrame();
    for (unsigned menu : {unsigned(shellmenus::kMenuNCProgram), unsigned(shellmenus::kMenuJob)}) {
        frame->LoadMenu(menu);
        const std::vector<ShownItem> items = ShownItems(*frame);
        ASSERT_GT(items.size(), 20u);
        for (const ShownItem& item : items)
            EXPECT_FALSE(item.action->statusTip().isEmpty()) << menu << " " << item.path;
    }
    QAction* line = ItemAt(*frame, {"&Draw", "&Line", "Point - point"});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->statusTip(), "Draws a line between two points");

    for (unsigned bar : {unsigned(shellmenus::kToolbarMain), unsigned(shellmenus::kToolbarSimulation),
                         unsigned(shellmenus::kToolbarView)}) {
        CTAVToolBar* toolbar = frame->GetToolBar(bar);
        ASSERT_NE(toolbar, nullptr) << bar;
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator() || action->data().toUInt() == 0)
                continue;
            EXPECT_FALSE(action->toolTip().isEmpty()) << bar << " " << action->data().toUInt();
            EXPECT_FALSE(action->statusTip().isEmpty()) << bar << " " << action->data().toUInt();
        }
    }
    EXPECT_EQ(frame->ActionFor(20003)->toolTip(), "Zoom");
    EXPECT_EQ(frame->ActionFor(20003)->statusTip(), "Zooms into a selected area");
    EXPECT_EQ(frame->ActionFor(20219)->statusTip(), "Stops the toolpath simulation");
}

TEST_F(MenuPrompts, EachMenuShowsItsOwnTextAndCheckMarkOfASharedCommand)
{
    auto frame = MakeFrame();
    frame->m_bEnquireCld = 1;
    frame->UpdateAllCommandUI();
    QAction* enquire = ItemAt(*frame, {"&Simulate", "&View", "En&quire"});
    ASSERT_NE(enquire, nullptr) << "the NC program menu's Simulate/View/Enquire";
    EXPECT_TRUE(enquire->isChecked());

    frame->LoadMenu(shellmenus::kMenuJob);
    frame->UpdateAllCommandUI();
    QAction* script = ItemAt(*frame, {"&NCprogram", "&Utilities", "Script"});
    ASSERT_NE(script, nullptr) << "NCprogram/Utilities/Script";
    EXPECT_EQ(script->data().toUInt(), kScript);
    EXPECT_FALSE(script->isChecked());
    EXPECT_FALSE(script->isCheckable());
    EXPECT_TRUE(script->isEnabled());
    EXPECT_EQ(ItemAt(*frame, {"&NCprogram", "&Utilities", "En&quire"}), nullptr);
    // It keeps following its command's state.
    frame->EnableMenuItem(kScript, false);
    EXPECT_FALSE(script->isEnabled());
    frame->EnableMenuItem(kScript, true);
    EXPECT_TRUE(script->isEnabled());

    // Every item of both menus reads as its own menu names it, and a check
    // mark another menu owns is never shown.
    for (unsigned menu : {unsigned(shellmenus::kMenuNCProgram), unsigned(shellmenus::kMenuJob)}) {
        frame->LoadMenu(menu);
        frame->UpdateAllCommandUI();
        for (const ShownItem& item : ShownItems(*frame)) {
            const unsigned id = item.action->data().toUInt();
            const std::string text = shellmenus::MenuTextOf(menu, id);
            if (text.empty())
                continue;  // the recent files
            EXPECT_EQ(item.action->text().toStdString(), text.substr(0, text.find('\t'))) << menu << " " << id;
        }
    }
}

}  // namespace menuprompts_test
