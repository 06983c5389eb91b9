// The texts of the menus as the user reads them, access keys included: each
// item named here is held, in every menu that shows it, to its exact text
// (the part before a tab, which shows the shortcut). The table was checked
// item by item against the program's menu texts; an item that loses its key,
// gets another one or leaves the menu fails here.
#include "common/TestSupport.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/MenuTables.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace detail_MenuAccessKeysTest {

// One bit for each menu, so a row can name either or both (kBoth is 3) and the test can pick its
// rows with a bitwise and.
enum Menus : unsigned { kJob = 1, kNC = 2, kBoth = kJob | kNC };

struct Expected {
    // The menus that must show the item. A menu left out is not searched for it, so the row does
    // not claim that the item is absent there.
    unsigned menus;
    // The command number, which the menu actions carry in QAction::data().
    unsigned id;
    // Compared character by character, so the place of the ampersand, double spaces and a trailing
    // space, as in "Po&wer ", all count.
    const char* text;
};

// Command items.
const Expected kItems[] = {
    // File
    {kJob, 20341, "Read &version 7.1 file"},
    {kJob, 20344, "&Install custom objects"},
    {kJob, 20406, "New NCprogram"},
    {kJob, 20407, "Open NCprogram"},
    {kJob, 20408, "Save NCprogram"},
    {kJob, 20409, "Save NCprogram As"},
    {kBoth, 20403, "&Set temporary directory"},
    // Edit
    {kJob, 20071, "&Erase"},
    {kJob, 20073, "&Trim"},
    {kJob, 20072, "&Break"},
    {kJob, 20074, "E&xtend"},
    {kJob, 20270, "Extend to axis"},
    {kJob, 20269, "Trim to axis"},
    {kJob, 20089, "Copy to &layer"},
    {kJob, 20352, "Copy from layer"},
    {kNC, 57643, "&Undo"},
    {kNC, 57635, "Cu&t"},
    {kNC, 57634, "&Copy"},
    {kNC, 57637, "&Paste"},
    {kNC, 32791, "&Delete"},
    {kNC, 32792, "Select &all"},
    {kNC, 57636, "&Find"},
    {kNC, 20429, "&Go to line number"},
    // View
    {kJob, 20002, "&Redraw"},
    {kJob, 20303, "&Hide basic objects"},
    {kJob, 20311, "Show &wizard"},
    // Draw: arcs, tangent arcs, the parallel arc
    {kJob, 20144, "3 &Points"},
    {kJob, 20047, "Start - end - &radius"},
    {kJob, 20048, "&Start - center - end"},
    {kJob, 20046, "S&tart - center - angle"},
    {kJob, 20049, "St&art - center - Chord"},
    {kJob, 20145, "Start - e&nd - angle"},
    {kJob, 20146, "Start - end - &direction"},
    {kJob, 20150, "&Center - radius - angle -  angle"},
    {kJob, 20151, "Start - radius - an&gle - angle"},
    {kJob, 20152, "&End - radius - angle - angle"},
    {kJob, 20147, "Tangent - radius - se&mi circle"},
    {kJob, 20148, "Tangent - po&int - radius"},
    {kJob, 20149, "Tangent - tangent - radi&us"},
    {kJob, 20166, "Parallel"},
    // circles
    {kJob, 20050, "Center - &radius"},
    {kJob, 20190, "Center - &diameter"},
    {kJob, 20052, "&2 - Points"},
    {kJob, 20051, "&3 - Points"},
    {kJob, 20154, "&Point - point - radius"},
    {kJob, 20053, "&Tangent - tangent - radius"},
    {kJob, 20153, "T&angent - point - radius"},
    {kJob, 20169, "Para&llel"},
    // shapes
    {kJob, 20037, "Rectangle (Center - length - width)"},
    {kJob, 20142, "Rectangle (Corner - length - width)"},
    {kJob, 20143, "Rectangle (Opposite corners)"},
    {kJob, 20039, "&Track"},
    {kJob, 20038, "Poly&gon"},
    {kJob, 20023, "Sl&ot"},
    {kJob, 20043, "Rectangular face ring"},
    {kJob, 20044, "Circular face ring"},
    // the rest of Draw
    {kJob, 20069, "&Radius"},
    {kJob, 20070, "&Chamfer"},
    {kJob, 20438, "&Radius"},
    {kJob, 20360, "Custom &objects"},
    // Machining: holes
    {kJob, 20436, "&Center drill"},
    {kJob, 20082, "&Drilling"},
    {kJob, 20083, "&Peck drilling"},
    {kJob, 20084, "D&eep drilling"},
    {kJob, 20087, "&Boring"},
    {kJob, 20068, "Countersinking"},
    {kJob, 20106, "Counterboring"},
    {kJob, 20086, "Tapping"},
    {kJob, 20085, "&Reaming"},
    {kJob, 20065, "Finish boring"},
    {kJob, 20107, "Combination hole"},
    {kJob, 20067, "Back spotface"},
    // milling
    {kJob, 20094, "&Face mill"},
    {kJob, 20095, "&Side mill"},
    {kJob, 20093, "&Pocket"},
    {kJob, 20105, "&Chamfer"},
    {kJob, 20114, "S&lot mill"},
    {kJob, 20103, "Side s&lot"},
    {kJob, 20104, "&T-slot mill"},
    {kJob, 20066, "Sp&otface"},
    {kJob, 20437, "&Helical boring"},
    {kJob, 20092, "T&hread mill"},
    {kJob, 20115, "C&ylindrical interpolation"},
    // turning
    {kJob, 20208, "Contour &turn"},
    {kJob, 20209, "Contour &face"},
    {kJob, 20207, "&Contour turn - along part"},
    {kJob, 20173, "C&ontour face - along part"},
    {kJob, 20174, "Fi&nish turn"},
    {kJob, 20175, "F&inish face"},
    {kJob, 20171, "&Plain turn"},
    {kJob, 20172, "P&lain face"},
    {kJob, 20176, "&Radial"},
    {kJob, 20177, "&Face"},
    {kJob, 20233, "&Parting"},
    {kJob, 20178, "Thr&ead"},
    // single motions
    {kJob, 20185, "&Rapid traverse"},
    {kJob, 20186, "&Feed traverse"},
    {kJob, 20189, "Center - &Angle"},
    {kJob, 20188, "&Center - End"},
    {kJob, 20187, "&End - Radius"},
    {kJob, 20213, "Center - &Angle"},
    {kJob, 20212, "&Center - End"},
    {kJob, 20211, "&End - Radius"},
    {kJob, 20274, "&Spindle speed"},
    {kJob, 20214, "F&eed rate"},
    {kJob, 20192, "Feed &mode"},
    {kJob, 20191, "&Tool"},
    {kJob, 20332, "Ta&ble &rotation"},
    {kJob, 20333, "&Machining plane"},
    {kJob, 20334, "Wor&k coordinate system"},
    {kJob, 20335, "&Local coordinate system"},
    {kJob, 20193, "&NC block"},
    {kJob, 20195, "C&omments"},
    {kJob, 20194, "&Standard"},
    {kJob, 20234, "&Machine dependent"},
    {kJob, 20216, "St&art operation"},
    {kJob, 20218, "En&d operation"},
    // subprograms
    {kJob, 20196, "&Define"},
    {kJob, 20197, "&Modify"},
    {kJob, 20228, "De&lete"},
    {kJob, 20198, "&Call"},
    // Toolpath and Simulate
    {kBoth, 20215, "&Line mode"},
    {kBoth, 20271, "Show &full component"},
    {kJob, 20239, "Select &operation"},
    {kBoth, 20241, "Next &tool"},
    {kBoth, 20358, "Next &operation"},
    {kBoth, 20240, "&Next tool position"},
    {kBoth, 20310, "&End"},
    {kNC, 20217, "&Solid mode"},
    {kNC, 20243, "&Start"},
    {kNC, 20219, "&Stop"},
    {kNC, 20179, "&Front plane"},
    {kNC, 20180, "&Left plane"},
    {kNC, 20181, "&Right plane"},
    {kNC, 20182, "&Top plane"},
    {kNC, 20183, "&Bottom plane"},
    {kNC, 20184, "&Isometric plane1"},
    // NCprogram
    {kJob, 20202, "&NCprogram"},
    {kJob, 20227, "Mac&hine"},
    {kNC, 20227, "&Machine"},
    {kJob, 20055, "&Rapid traverse"},
    {kJob, 20056, "&Feed traverse"},
    {kJob, 20057, "&Circular CW"},
    {kJob, 20058, "Circular CC&W"},
    {kJob, 20138, "&Time study sheet..."},
    {kJob, 20200, "T&ool list"},
    {kJob, 20199, "Po&wer "},
    {kJob, 20355, "Tool &layout sheet"},
    {kJob, 20161, "&Grid"},
    {kJob, 20163, "&Ortho"},
    {kJob, 20164, "S&nap"},
    {kJob, 20165, "A&xis"},
    {kJob, 20162, "Grid si&ze"},
    {kJob, 20006, "&Limits"},
    {kJob, 20245, "&Snap settings"},
    {kJob, 20302, "&Mask settings"},
    {kJob, 20167, "&Aperture"},
    {kJob, 20007, "Circle &resolution"},
    {kJob, 20009, "Selected object color"},
    {kJob, 20016, "Tools and &FS database"},
    // the NC program menu's own
    {kNC, 32793, "S&yntax"},
    {kNC, 20413, "&Tools"},
    {kNC, 32808, "&Error messages"},
    {kNC, 32809, "&NC program"},
    {kNC, 20433, "En&quire"},
    {kNC, 20415, "&Machine data builder"},
    {kNC, 20420, "&Preferences"},
    {kNC, 20016, "&Tool database"},
    {kNC, 20431, "Show &startup dialog"},
    {kNC, 20432, "&NC programming guide"},
    // Help
    {kBoth, 57667, "&Help Topics"},
};

// Popups, by the path of texts that reaches them.
const std::vector<std::string> kPopups[] = {
    {"&Machining", "&Single motions", "&Circular CW"},
    {"&Machining", "&Single motions", "Circular CC&W"},
    {"&Machining", "&Single motions", "Miscellaneous f&unctions"},
};

std::string Label(const QAction* action)
{
    const std::string text = action->text().toStdString();
    // Cuts at the first tab: a text of the form "&Undo", tab, shortcut gives "&Undo". Without a
    // tab, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find('\t'));
}

// Every command item of the menu bar: its id and the labels it shows.
void Collect(const QList<QAction*>& actions, std::multimap<unsigned, std::string>& shown)
{
    // Walks the menu tree depth first. An action that opens a submenu contributes the submenu's
    // items but not itself, and separators are skipped. The map is a multimap because one command
    // may stand in several places, and each label has to be kept for checking. An action whose
    // data holds no number is filed under 0, an id that no row of the table uses.
    for (QAction* action : actions) {
        if (action->menu() != nullptr)
            Collect(action->menu()->actions(), shown);
        else if (!action->isSeparator())
            shown.emplace(action->data().toUInt(), Label(action));
    }
}

// Follows the path one level at a time and returns the last popup reached, or null as soon as a
// part has no match; an empty path gives null too. Parts are compared with the full action text,
// ampersands included, and an action without a submenu never matches. If two popups on a level had
// the same text, the later one would be taken.
QMenu* Popup(const QList<QAction*>& top, const std::vector<std::string>& path)
{
    QList<QAction*> actions = top;
    QMenu* found = nullptr;
    for (const std::string& part : path) {
        // Cleared at each level; otherwise a part that is not found would leave the menu of the
        // level before in place and the search would seem to succeed.
        found = nullptr;
        for (QAction* action : actions)
            if (action->menu() != nullptr && action->text().toStdString() == part)
                found = action->menu();
        if (found == nullptr)
            return nullptr;
        actions = found->actions();
    }
    return found;
}

class MenuAccessKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile is redirected and the splash screen switched off before the frame exists, so
        // that its construction and OnCreate already run under the test's settings.
        platform::SetProfileFileForTesting((dir.path() / "profile.ini").string());
        CSplashWnd::EnableSplashScreen(false);
        frame = std::make_unique<CMainFrame>();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use the frame without checking it again.
        ASSERT_EQ(frame->OnCreate(), 0);
    }
    void TearDown() override
    {
        // The frame goes first, while the temporary profile is still in force; only then is the
        // redirection cleared. The directory is a member and is removed after TearDown has
        // returned.
        frame.reset();
        platform::SetProfileFileForTesting("");
    }

    tavotest::TempDir dir;
    // Stands ahead of the frame, so messages raised while the frame is created or destroyed are
    // recorded too.
    platform::ScopedRecordingMessages messages;
    // Held by pointer because the frame must not be built with the fixture, but later in SetUp,
    // once the profile is redirected.
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace detail_MenuAccessKeysTest

using detail_MenuAccessKeysTest::MenuAccessKeys;

TEST_F(MenuAccessKeys, EveryItemShowsItsTextAndAccessKeyInEveryMenu)
{
    namespace d = detail_MenuAccessKeysTest;
    // Pairs each menu's bit in the table with the resource that loads it. Both menus are loaded
    // one after the other into the same frame.
    for (const auto& [menu, resource] : {std::pair<unsigned, unsigned>{d::kJob, shellmenus::kMenuJob},
                                         std::pair<unsigned, unsigned>{d::kNC, shellmenus::kMenuNCProgram}}) {
        SCOPED_TRACE(resource);
        frame->LoadMenu(resource);
        std::multimap<unsigned, std::string> shown;
        d::Collect(frame->menuBar()->actions(), shown);
        // Ends the test at once when the menu came out empty or nearly so, instead of reporting
        // each row of the table as missing.
        ASSERT_GT(shown.size(), 30u);
        for (const d::Expected& item : d::kItems) {
            // The mask also keeps apart rows that share an id but differ in text: 20227 is
            // "Mac&hine" in the job menu and "&Machine" in the NC program menu.
            if ((item.menus & menu) == 0)
                continue;
            // The range covers each place where the command appears. It is empty, with both ends
            // equal, when the id is not in the menu; the check below reports that and the loop
            // then has nothing to do.
            const auto [from, to] = shown.equal_range(item.id);
            EXPECT_NE(from, to) << item.id << " \"" << item.text << "\" is in no item of the menu";
            // One right label is not enough: a second copy of the command with another text or
            // access key fails here.
            for (auto it = from; it != to; ++it)
                EXPECT_EQ(it->second, item.text) << item.id;
        }
    }
    // The loop above leaves the NC program menu loaded, while the popup paths start in the job
    // menu, so that one has to be loaded again.
    frame->LoadMenu(shellmenus::kMenuJob);
    // Popups are looked up by path because Collect leaves out the actions that open them.
    for (const auto& path : d::kPopups)
        EXPECT_NE(d::Popup(frame->menuBar()->actions(), path), nullptr) << path.back();
}

// Draw > Shapes: the three rectangles, the track and the polygon, the slot
// and the two rings, each group set off by a separator.
TEST_F(MenuAccessKeys, TheShapesMenuHasItsThreeGroups)
{
    namespace d = detail_MenuAccessKeysTest;
    frame->LoadMenu(shellmenus::kMenuJob);
    QMenu* shapes = d::Popup(frame->menuBar()->actions(), {"&Draw", "&Shapes"});
    ASSERT_NE(shapes, nullptr);
    std::vector<unsigned> ids;
    for (QAction* action : shapes->actions())
        ids.push_back(action->isSeparator() ? 0u : action->data().toUInt());
    // The whole sequence is compared, so order, grouping and extra entries matter: three ids, a
    // separator, two ids, a separator, three ids, ten entries in all.
    EXPECT_EQ(ids, (std::vector<unsigned>{20037, 20142, 20143, 0, 20039, 20038, 0, 20023, 20043, 20044}));
}

// The NC program mode's View and Configure are popups of Simulate, with
// the panes, the enquire setting and the configuration commands in them.
TEST_F(MenuAccessKeys, TheNCProgramModesViewAndConfigureStandUnderSimulate)
{
    namespace d = detail_MenuAccessKeysTest;
    frame->LoadMenu(shellmenus::kMenuNCProgram);
    // Each entry pairs the path to a popup with the commands that must be found in it. Further
    // commands are allowed and the order is not checked.
    const struct {
        std::vector<std::string> path;
        std::vector<unsigned> ids;
    } popups[] = {{{"&Simulate", "&View"}, {32808, 32809, 20433}}, {{"&Simulate", "&Configure"}, {20415, 20420}}};
    for (const auto& popup : popups) {
        QMenu* menu = d::Popup(frame->menuBar()->actions(), popup.path);
        ASSERT_NE(menu, nullptr) << popup.path.back();
        for (unsigned id : popup.ids) {
            bool found = false;
            // Looks at the popup's direct entries only; a command moved down into a submenu of it
            // would count as missing.
            for (QAction* action : menu->actions())
                found = found || action->data().toUInt() == id;
            EXPECT_TRUE(found) << id << " not in " << popup.path.back();
        }
    }
    // The other half of the rule: finding the popups under Simulate would not show that they are
    // gone from the top level, so the bar's own entries are compared as well.
    for (QAction* top : frame->menuBar()->actions())
        for (const char* text : {"&View", "&Configure"})
            EXPECT_NE(top->text().toStdString(), text) << "on the menu bar itself";
}
