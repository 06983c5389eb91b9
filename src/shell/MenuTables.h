#pragma once
// The main frame's menus, toolbars and accelerators as plain data, so that
// the frame builds them from data and tests can read them without a window.
// The menus are built from the shell's own entries and the menu places of
// the registered commands.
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
// Toolbar resources: 442 main, 430 simulation, 428 view.
enum : unsigned { kToolbarMain = 442, kToolbarSimulation = 430, kToolbarView = 428 };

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

// The buttons of a toolbar resource in order; 0 stands for a separator.
const std::vector<unsigned>& ToolbarButtons(unsigned resourceId);

// Buttons the start-up removes from the simulation and the main toolbar.
const std::vector<unsigned>& TailoredSimulationButtons();
const std::vector<unsigned>& TailoredMainButtons();

// One accelerator: a key sequence in Qt's portable text form and its command.
struct Accelerator {
    const char* keys;
    unsigned id;
};
const std::vector<Accelerator>& Accelerators();

// Every command id that a menu resource carries (depth first).
std::vector<unsigned> CommandIdsOf(unsigned resourceId);
// The menu text of a command in a menu resource ("" when it has none).
std::string MenuTextOf(unsigned resourceId, unsigned id);
// The tool tip text of a toolbar button.
std::string ButtonTextOf(unsigned id);

}  // namespace shellmenus
