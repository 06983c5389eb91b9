// The toolbars and accelerators the frame builds from the shell's own
// entries and the buttons and keys the subsystems register with their
// commands: every bar's buttons in order with their texts and whether the
// start-up takes them off, and every key with its command, exactly as the
// frame always had them; and what cannot be placed is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "platform/ui/CommandRegistry.h"
#include "shell/MenuTables.h"

namespace toolbarplacestest {

using shellmenus::Accelerator;
using shellmenus::PlacedButton;

bool Contains(const std::vector<unsigned>& ids, unsigned id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Each line gets its own newline, so an empty list gives an empty string and a failure message
// lists one problem per row.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// One line per button, "-" a separator, then the keys sorted by their text
// (the frame installs each on its own, so their order means nothing).
std::string DumpBarsAndKeys()
{
    // The text is built in the same order as the reference file: the bars in the fixed order of
    // this list, then the keys. The casts give the list a single element type, which the range
    // loop needs to deduce it.
    std::string out;
    for (unsigned bar : {unsigned(shellmenus::kToolbarMain), unsigned(shellmenus::kToolbarSimulation),
                         unsigned(shellmenus::kToolbarView), unsigned(shellmenus::kToolbarLayoutSheet)}) {
        out += "toolbar " + std::to_string(bar) + "\n";
        const std::vector<unsigned>& off = shellmenus::TailoredButtons(bar);
        for (unsigned id : shellmenus::ToolbarButtons(bar)) {
            // Id 0 marks a separator, which has no command behind it, so it is written as a dash
            // and skips the text lookup below.
            if (id == 0) {
                out += "  -\n";
                continue;
            }
            out += "  " + std::to_string(id) + " " + shellmenus::ButtonTextOf(id) +
                   (Contains(off, id) ? " [tailored]" : "") + "\n";
        }
        // The loop above visits only what is on the bar, so an id listed for tailoring but absent
        // from the bar would leave no trace there. It gets a line of its own here and so shows up
        // in the comparison.
        for (unsigned id : off) {
            if (!Contains(shellmenus::ToolbarButtons(bar), id))
                out += "  tailored but not on the bar: " + std::to_string(id) + "\n";
        }
    }
    std::vector<std::string> keys;
    for (const Accelerator& accelerator : shellmenus::Accelerators())
        keys.push_back("  " + std::string(accelerator.keys) + " " + std::to_string(accelerator.id) + "\n");
    // The lines are compared as text, not as key numbers, so F10 sorts before F2.
    std::sort(keys.begin(), keys.end());
    out += "accelerators\n";
    for (const std::string& line : keys)
        out += line;
    return out;
}

TEST(ToolbarPlacesTest, BuiltBarsAndKeysAreTheFramesButtonForButton)
{
    // Checked apart from the dump so that a clash is reported in its own words, not just as a
    // difference between two long texts.
    EXPECT_TRUE(shellmenus::ToolbarProblems().empty()) << Joined(shellmenus::ToolbarProblems());
    // The whole text is compared, so a button added, moved, renamed or given another id needs the
    // matching change in toolbars.txt.
    EXPECT_EQ(DumpBarsAndKeys(), tavotest::ReadText(tavotest::DataDir() / "shell" / "toolbars.txt"));
}

// Fills the handler each registration here is given; these tests only build bars and keys and run
// no command.
void NoHandler(CommandContext&) {}

constexpr unsigned kBar = toolbarplace::kMainBar;
constexpr unsigned kOtherBar = toolbarplace::kViewBar;

// The shell's bar: A, a separator, C.
std::vector<PlacedButton> ShellButtons() { return {{1, {kBar, 0, "A"}}, {0, {kBar, 20}}, {2, {kBar, 30, "C"}}}; }

// Prints from the placed buttons themselves rather than looking texts up by id, so made-up
// commands can be shown. A button with an empty text leaves its id and a trailing space, as in "8
// ".
std::string Shown(const std::vector<PlacedButton>& bar)
{
    std::string out;
    for (const PlacedButton& button : bar) {
        out += button.id == 0 ? std::string("-")
                              : std::to_string(button.id) + " " + button.place.text +
                                    (button.place.tailored ? " [tailored]" : "");
        out += "\n";
    }
    return out;
}

TEST(ToolbarPlacesTest, RegisteredButtonsLandByTheirOrderKeyAndKeysFollowTheShells)
{
    CommandRegistry registry;
    // One registration takes a place on two bars and two keys. Its order key 10 falls between A at
    // 0 and the separator at 20, and the tailored flag belongs to the main bar's place alone.
    registry.Add(CommandRegistration{5, "B", &NoHandler}
                     .OnToolbar({kBar, 10, "B", true})
                     .OnToolbar({kOtherBar, 0, "B too"})
                     .WithKeys("F9")
                     .WithKeys("Ctrl+B"));
    registry.Add(CommandRegistration{6, "D", &NoHandler}.OnToolbar({kBar, 40, "D"}));
    // With neither a place nor a key, command 7 must appear in none of the results below.
    registry.Add(CommandRegistration{7, "No button", &NoHandler});

    std::vector<std::string> problems;
    EXPECT_EQ(Shown(shellmenus::BuildToolbar(kBar, ShellButtons(), registry, &problems)),
              "1 A\n5 B [tailored]\n-\n2 C\n6 D\n");
    // The same shell buttons are passed in, but they all name the main bar, so only the registered
    // "B too" is left, without the tailored mark.
    EXPECT_EQ(Shown(shellmenus::BuildToolbar(kOtherBar, ShellButtons(), registry, &problems)), "5 B too\n");
    std::string keys;
    for (const Accelerator& key : shellmenus::BuildAccelerators({{"F1", 1}}, registry, &problems))
        keys += std::string(key.keys) + " " + std::to_string(key.id) + "\n";
    // The shell's key comes first, then the registered ones in the order they were added: F9 stays
    // ahead of Ctrl+B, so nothing is sorted here.
    EXPECT_EQ(keys, "F1 1\nF9 5\nCtrl+B 5\n");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(ToolbarPlacesTest, WhatCannotBePlacedIsToldAndTheRestShows)
{
    struct Case {
        const char* what;
        int id;
        ToolbarPlace place;
        const char* key;  // null: none
        const char* problem;
        const char* shown;
    };
    // Being told does not always mean being dropped. A taken order key or a repeated command loses
    // the button, while a missing text still shows it as "8 " and a taken key costs only the key,
    // leaving "8 X" on the bar.
    const Case cases[] = {
        {"an order key taken", 8, {kBar, 30, "X"}, nullptr, "shares the order key 30", "1 A\n-\n2 C\n"},
        {"a command the shell places too", 2, {kBar, 40, "C again"}, nullptr, "command 2: placed twice",
         "1 A\n-\n2 C\n"},
        {"a button without a text", 8, {kBar, 40}, nullptr, "a button without a text", "1 A\n-\n2 C\n8 \n"},
        {"a key the shell gives", 8, {kBar, 40, "X"}, "F1", "key F1 of command 8: already the key of command 1",
         "1 A\n-\n2 C\n8 X\n"},
    };
    for (const Case& c : cases) {
        // A new registry and problem list for each row keep one row's problem from counting in the
        // next.
        CommandRegistry registry;
        CommandRegistration row = CommandRegistration{c.id, "X", &NoHandler}.OnToolbar(c.place);
        if (c.key != nullptr)
            row = row.WithKeys(c.key);
        registry.Add(row);
        std::vector<std::string> problems;
        EXPECT_EQ(Shown(shellmenus::BuildToolbar(kBar, ShellButtons(), registry, &problems)), c.shown) << c.what;
        // Both builders append to the same list, so the count below covers the two together: the
        // first three rows get their problem from the bar, the last one from the keys.
        const std::vector<Accelerator> keys = shellmenus::BuildAccelerators({{"F1", 1}}, registry, &problems);
        // Fatal on a mismatch, because the next check reads the first element.
        ASSERT_EQ(problems.size(), 1u) << c.what << "\n" << Joined(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
        ASSERT_FALSE(keys.empty());
        // Even where command 8 asks for F1, the key stays with the shell's command 1.
        EXPECT_EQ(keys[0].id, 1u) << c.what;
    }
}

}  // namespace toolbarplacestest
