#pragma once
// The main frame's menus, toolbars and accelerators as plain tables of
// command ids, so that the frame builds them from data and tests can read
// them without a window.
#include <string>
#include <vector>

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
enum : unsigned { kMenuNCProgram = 147, kMenuJob = 128 };
// Toolbar resources: 442 main, 430 simulation, 428 view.
enum : unsigned { kToolbarMain = 442, kToolbarSimulation = 430, kToolbarView = 428 };

// The top-level popups of a menu resource; empty for an unknown id.
const std::vector<MenuItem>& Menu(unsigned resourceId);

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
