// The menus are built from the shell's own entries and the places the
// subsystems register with their commands: they must show exactly the
// entries the frame always had, and tell what they cannot place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/ui/CommandRegistry.h"
#include "shell/MenuTables.h"

namespace menuplacestest {

using shellmenus::MenuItem;
using shellmenus::PlacedEntry;

// One line per entry, indented by depth: "> text" a popup, "-" a
// separator, "id text" an item (a tab shown as \t).
void Dump(const std::vector<MenuItem>& items, int depth, std::string& out)
{
    for (const MenuItem& item : items) {
        out.append(2 * depth, ' ');
        if (item.IsSeparator()) {
            out += "-\n";
        } else if (item.IsPopup()) {
            out += "> " + item.text + "\n";
            Dump(item.children, depth + 1, out);
        } else {
            std::string text = item.text;
            for (std::size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t'))
                text.replace(at, 1, "\\t");
            out += std::to_string(item.id) + " " + text + (item.checkable ? " [checkable]" : "") + "\n";
        }
    }
}

std::string Dump(const std::vector<MenuItem>& items)
{
    std::string out;
    Dump(items, 0, out);
    return out;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

TEST(MenuPlacesTest, BuiltMenusAreTheFramesMenusItemForItem)
{
    EXPECT_TRUE(shellmenus::MenuProblems().empty()) << Joined(shellmenus::MenuProblems());
    std::string built;
    for (unsigned menu : {unsigned(shellmenus::kMenuNCProgram), unsigned(shellmenus::kMenuJob)}) {
        built += "menu " + std::to_string(menu) + "\n";
        std::string items;
        Dump(shellmenus::Menu(menu), 1, items);
        built += items;
    }
    EXPECT_EQ(built, tavotest::ReadText(tavotest::DataDir() / "shell" / "menus.txt"));
}

void NoHandler(CommandContext&) {}

constexpr unsigned kJob = menuplace::kJobMenu;
constexpr unsigned kNC = menuplace::kNCProgramMenu;

// Two menus of the shell: Draw (A, a separator, C) and Help in the job menu,
// View in the NC program menu.
std::vector<PlacedEntry> ShellEntries()
{
    return {{0, {kJob, "", "&Draw", 0}},   {1, {kJob, "&Draw", "A", 0}}, {0, {kJob, "&Draw", "", 20}},
            {2, {kJob, "&Draw", "C", 30}}, {0, {kJob, "", "&Help", 10}}, {0, {kNC, "", "&View", 0}}};
}

TEST(MenuPlacesTest, RegisteredPlacesLandByTheirOrderKeyInEveryMenuTheyName)
{
    CommandRegistry registry;
    // The item is registered before the popup it sits in.
    registry.Add(CommandRegistration{6, "D", &NoHandler}.InMenu({kJob, "&Draw/&Sub", "D", 0}));
    registry.AddMenuEntry({kJob, "&Draw", "&Sub", 25});
    registry.Add(CommandRegistration{5, "B", &NoHandler}
                     .InMenu({kJob, "&Draw", "B\tF9", 10, true})
                     .InMenu({kNC, "&View", "B two", 0}));
    registry.Add(CommandRegistration{7, "No menu", &NoHandler});

    std::vector<std::string> problems;
    EXPECT_EQ(Dump(shellmenus::BuildMenu(kJob, ShellEntries(), registry, &problems)),
              "> &Draw\n"
              "  1 A\n"
              "  5 B\\tF9 [checkable]\n"
              "  -\n"
              "  > &Sub\n"
              "    6 D\n"
              "  2 C\n"
              "> &Help\n");
    EXPECT_EQ(Dump(shellmenus::BuildMenu(kNC, ShellEntries(), registry, &problems)), "> &View\n  5 B two\n");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(MenuPlacesTest, WhatCannotBePlacedIsToldAndTheRestShows)
{
    struct Case {
        const char* what;
        int id;  // 0: a popup or separator entry
        MenuPlace place;
        const char* problem;
    };
    const Case cases[] = {
        {"a path naming no popup", 8, {kJob, "&Draw/&Nowhere", "X", 5}, "no such popup"},
        {"an order key taken", 8, {kJob, "&Draw", "X", 30}, "share the order key 30"},
        {"a command the shell places too", 2, {kJob, "&Draw", "C again", 40}, "command 2 placed twice"},
        {"a popup twice", 0, {kJob, "", "&Draw", 50}, "the popup is there twice"},
        {"an item without a text", 8, {kJob, "&Draw", "", 40}, "an item without a text"},
    };
    for (const Case& c : cases) {
        CommandRegistry registry;
        if (c.id == 0)
            registry.AddMenuEntry(c.place);
        else
            registry.Add(CommandRegistration{c.id, "X", &NoHandler}.InMenu(c.place));
        std::vector<std::string> problems;
        const std::string shown = Dump(shellmenus::BuildMenu(kJob, ShellEntries(), registry, &problems));
        ASSERT_EQ(problems.size(), 1u) << c.what << "\n" << Joined(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
        EXPECT_NE(shown.find("  1 A\n  -\n  2 C\n"), std::string::npos) << c.what << "\n" << shown;
    }
}

}  // namespace menuplacestest
