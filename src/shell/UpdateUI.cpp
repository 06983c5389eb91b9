/*
 * Decides whether menu, toolbar and status items are enabled, checked or filled with text. Update
 * looks up the item's row in the command table and runs the rule named there on a snapshot of the
 * program's state. The rules read that snapshot, the per-command rules and two registered
 * services, and write to the CmdUI alone. Most enabling rules just switch an item off, so they
 * depend on the caller to offer it enabled.
 */
#include "shell/UpdateUI.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "platform/ui/ToolpathModeDisplay.h"
#include "platform/ui/ViewSheet.h"
#include "shell/CommandTable.h"
#include "shell/UpdateRules.h"

namespace detail_updateui {

bool IsCommand(const UpdateUIContext& c, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), c.currentCommand) != ids.end();
}

bool NoCommand(const UpdateUIContext& c) { return c.currentCommand == -1; }
bool ShowingSimulation(const UpdateUIContext& c)
{
    // Looked up at each call; with no such service registered, no command counts as a simulation.
    const CToolpathModeDisplay* display = commands::Registry().Service<CToolpathModeDisplay>();
    return display != nullptr && display->IsRunCommand(c.currentCommand);
}
bool ShowingSheet(const UpdateUIContext& c)
{
    const CViewSheet* sheet = commands::Registry().Service<CViewSheet>();
    return sheet != nullptr && sheet->IsSheetCommand(c.currentCommand);
}
bool DynamicView(const UpdateUIContext& c) { return IsCommand(c, {cmd::kDynamicZoom, cmd::kDynamicPan}); }
bool ToolpathMode(const UpdateUIContext& c) { return c.workingMode == cmd::kModeToolpath; }

// Does nothing when the condition is false, so several calls in a row add up: one true condition
// is enough to disable the item, and a later false one does not enable it again.
void OffWhen(CmdUI& ui, bool condition)
{
    if (condition)
        ui.Enable(false);
}

}  // namespace detail_updateui

std::string UpdateUI::FormatCoordinatePane(const char* axis, double value)
{
    char digits[64];
    // to_chars ignores the locale, so the decimal separator is a point on all systems.
    auto result = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, 5);
    std::string number(digits, result.ptr);
    // Pads on the left to ten characters: 12.5 becomes 12.50000, eight characters, and gets two
    // blanks. Longer numbers are not cut, so -12345.678 takes twelve.
    if (number.size() < 10)
        number.insert(0, 10 - number.size(), ' ');
    return std::string(" ") + axis + " " + number;
}

bool UpdateUI::Update(const UpdateUIContext& context, CmdUI& ui)
{
    const CommandRow* row = commands::Find(static_cast<int>(ui.id()));
    // An unknown command and a row without a rule are treated alike; the item is not touched in
    // either case.
    if (row == nullptr || row->update == nullptr)
        return false;
    row->update(context, ui);
    return true;
}

namespace updaterules {
using namespace detail_updateui;





void Done(const UpdateUIContext& c, CmdUI& ui)
{
    OffWhen(ui, NoCommand(c) || ShowingSimulation(c));
    if (ToolpathMode(c)) {
        // In toolpath mode a dynamic zoom or pan is held back by a running simulation, other
        // commands by solid mode. A dynamic zoom in solid mode with the simulation idle can thus
        // still be finished.
        if (DynamicView(c) && c.simulationRunning)
            ui.Enable(false);
        else if (!NoCommand(c) && !DynamicView(c) && c.solidMode)
            ui.Enable(false);
    }
}

void Cancel(const UpdateUIContext& c, CmdUI& ui)
{
    OffWhen(ui, NoCommand(c) || ShowingSimulation(c));
    // Once a dynamic zoom or pan has changed the view, Cancel is no longer offered, while Done can
    // still end it.
    OffWhen(ui, DynamicView(c) && c.viewChanged);
    OffWhen(ui, c.simulationRunning);
}

void SnapOf(const UpdateUIContext& c, CmdUI& ui)
{
    OffWhen(ui, NoCommand(c) || ToolpathMode(c) || ShowingSimulation(c));
    // Evaluated even when no command runs, so commands::Rules must have an answer for -1.
    OffWhen(ui, !commands::Rules(c.currentCommand).oneShotSnaps);
}

void TangentTo(const UpdateUIContext& c, CmdUI& ui)
{
    // Depends on the step as well as the command: the snap can be offered at one step and be off
    // at the next.
    OffWhen(ui, ShowingSimulation(c) || !InStepSet(commands::Rules(c.currentCommand).tangentTo, c.step));
}

// Deselect is offered while objects are picked, but not while it runs
// itself, nor to a command that takes no picks back.
void Deselect(const UpdateUIContext& c, CmdUI& ui)
{
    // Comparing with the item's own id lets the rule recognise its command without naming it.
    OffWhen(ui, !c.picking || ShowingSimulation(c) || c.pickCount == 0 ||
                    c.currentCommand == static_cast<int>(ui.id()) || !commands::Rules(c.currentCommand).deselect);
}

// Has three outcomes: off for a command without select-all steps, on at a listed step, and at
// other steps the item keeps the state it came with.
void SelectAll(const UpdateUIContext& c, CmdUI& ui)
{
    const StepSet steps = commands::Rules(c.currentCommand).selectAll;
    if (steps == StepSet::kNone)
        ui.Enable(false);
    else if (InStepSet(steps, c.step))
        ui.Enable(true);
}

// Away from the drawing the cursor has no coordinates: the panes go blank
// rather than show the last point, or one beyond the view's edge.
void XCoordinatePane(const UpdateUIContext& c, CmdUI& ui)
{
    // X comes from the cursor's Y coordinate and is scaled: with cursorY 12.5 and xScale 2 the
    // pane shows 25.00000. Z below takes the cursor's X as it is.
    ui.SetText(c.cursorInView ? UpdateUI::FormatCoordinatePane("X", c.cursorY * c.xScale) : std::string());
}

void ZCoordinatePane(const UpdateUIContext& c, CmdUI& ui)
{
    ui.SetText(c.cursorInView ? UpdateUI::FormatCoordinatePane("Z", c.cursorX) : std::string());
}

void EmptyPane(const UpdateUIContext&, CmdUI& ui) { ui.SetText(std::string()); }

void PreviousView(const UpdateUIContext& c, CmdUI& ui)
{
    OffWhen(ui, (ToolpathMode(c) && c.solidMode) || !c.previousViewPresent);
}

void Redraw(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, ShowingSimulation(c) || c.simulationRunning); }

void ZoomAndPan(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, c.simulationRunning || ShowingSimulation(c)); }

// Stricter than ZoomAndPan by one condition: in the solid display of toolpath mode the plain zooms
// stay available, the dynamic ones do not.
void DynamicZoomAndPan(const UpdateUIContext& c, CmdUI& ui)
{
    OffWhen(ui, (ToolpathMode(c) && c.solidMode) || c.simulationRunning || ShowingSimulation(c));
}

void NotWhileSimulating(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, c.simulationRunning); }

void NotInToolpathMode(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, ToolpathMode(c)); }


// The left pane is never created here: its switch is always off.
void NCProgramView(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.leftPaneVisible ? 1 : 0); }

void OperationView(const UpdateUIContext& c, CmdUI& ui)
{
    // When the item is disabled, its check mark is not set in this call; otherwise it follows the
    // left pane.
    if (c.simulationRunning || ShowingSheet(c))
        ui.Enable(false);
    else
        ui.SetCheck(c.leftPaneVisible ? 1 : 0);
}

void ShowStartupDialog(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.showStartupDialog ? 1 : 0); }

void ErrorMessagesPane(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.errorPaneVisible ? 1 : 0); }

void NCProgramPane(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.ncPaneVisible ? 1 : 0); }

}  // namespace updaterules
