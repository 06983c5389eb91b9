#pragma once
// The main frame's menus, toolbars and accelerators as plain data, so that
// the frame builds them from data and tests can read them without a window.
// Each is built from the shell's own entries and the places (menu items,
// buttons, keys) of the registered commands.
#include <string>
#include <vector>

#include "platform/ui/CommandRegistry.h"

namespace shellmenus {

// One menu entry. A popup has id 0 and children; a separator has id 0 and
// an empty text.
struct MenuItem {
    unsigned id = 0;
    std::string text;
    std::vector<MenuItem> children;
    bool checkable = false;

    bool IsPopup() const { return id == 0 && !text.empty(); }
    bool IsSeparator() const { return id == 0 && text.empty(); }
};

// Menu resources: 147 the NC program menu, 128 the job menu.
enum : unsigned { kMenuNCProgram = menuplace::kNCProgramMenu, kMenuJob = menuplace::kJobMenu };
// Toolbar resources: 442 main, 430 simulation, 428 view, 144 the tool
// layout sheet's.
enum : unsigned {
    kToolbarMain = toolbarplace::kMainBar,
    kToolbarSimulation = toolbarplace::kSimulationBar,
    kToolbarView = toolbarplace::kViewBar,
    kToolbarLayoutSheet = toolbarplace::kLayoutSheetBar
};

// The top-level popups of a menu resource; empty for an unknown id.
const std::vector<MenuItem>& Menu(unsigned resourceId);

// An entry the shell places: a command's item, or with id 0 a popup (its
// text) or a separator (no text).
struct PlacedEntry {
    unsigned id = 0;
    MenuPlace place;
};
// The shell's own entries of both menus: the popups, the separators and the
// items of the commands it answers itself.
const std::vector<PlacedEntry>& ShellMenuEntries();
// Builds a menu resource from the shell's entries and the registry's menu
// entries and command places. What cannot be placed (a path naming no popup,
// two entries of one popup with one order key, a command twice in a popup)
// is told in `problems`; the menu shows the rest.
std::vector<MenuItem> BuildMenu(unsigned resourceId, const std::vector<PlacedEntry>& shellEntries,
                                const CommandRegistry& registry, std::vector<std::string>* problems);
// What building the program's two menus could not place; empty when sound.
const std::vector<std::string>& MenuProblems();

// A toolbar entry the shell places: a command's button, or with id 0 a
// separator.
struct PlacedButton {
    unsigned id = 0;
    ToolbarPlace place;
};
// The shell's own entries of the toolbars: the separators and the buttons of
// the commands it answers itself.
const std::vector<PlacedButton>& ShellToolbarEntries();
// Builds a toolbar resource, its entries by ascending order key, from the
// shell's entries and the registry's buttons. Two entries of the bar with
// one order key and a command twice on the bar are told in `problems` (the
// later one is left off), and so is a button without a text (it shows).
std::vector<PlacedButton> BuildToolbar(unsigned resourceId, const std::vector<PlacedButton>& shellEntries,
                                       const CommandRegistry& registry, std::vector<std::string>* problems);

// The buttons of a toolbar resource in order; 0 stands for a separator.
const std::vector<unsigned>& ToolbarButtons(unsigned resourceId);
// The buttons the start-up removes from a toolbar resource, in bar order.
const std::vector<unsigned>& TailoredButtons(unsigned resourceId);

// One accelerator: a key sequence in Qt's portable text form and its command.
struct Accelerator {
    const char* keys;
    unsigned id;
};
// The keys of the commands the shell answers itself.
const std::vector<Accelerator>& ShellAccelerators();
// The shell's keys, then the registry's in registration order. A key given
// twice is told in `problems` and keeps its first command.
std::vector<Accelerator> BuildAccelerators(const std::vector<Accelerator>& shellKeys, const CommandRegistry& registry,
                                           std::vector<std::string>* problems);
const std::vector<Accelerator>& Accelerators();
// What building the program's toolbars and keys could not place; empty when
// sound.
const std::vector<std::string>& ToolbarProblems();

// Every command id that a menu resource carries (depth first).
std::vector<unsigned> CommandIdsOf(unsigned resourceId);
// The menu text of a command in a menu resource ("" when it has none).
std::string MenuTextOf(unsigned resourceId, unsigned id);
// The tool tip text of a toolbar button ("" for a command on no bar).
std::string ButtonTextOf(unsigned id);

// What a command shows beside its menu item and toolbar button: the
// status-bar prompt and the tool tip, from the command's own string
// "prompt\ntip" (string id = command id), each without the blanks around
// it. Where the string gives no prompt or no tip, the text shown stands in
// (for the tip the button's text first): `shownText` is the item's text as
// the menu holds it ("&Open...\tCtrl+O" stands in as "Open...").
struct CommandTexts {
    std::string prompt;
    std::string tip;
};
CommandTexts CommandTextsOf(unsigned id, const std::string& shownText);

}  // namespace shellmenus
