#pragma once
// The simulation commands as the menus, toolbars and the control bar see
// them: what each id does on the controller, and when it is enabled and
// checked.
namespace simulation {

class SimulationController;

// Toolpath/"Select &operation": the view opens the selection dialog.
constexpr int kSelectOperationCommand = 20239;
// The view plane of the turning kinds.
constexpr int kTopPlane = 3;

// -1 leaves the state as it is.
struct SimulationCommandState {
    int enabled = -1;
    int checked = -1;
};

// True for the ids RunSimulationCommand serves.
bool IsSimulationCommand(int commandId);
// Runs the command on the controller; false for an id it does not serve.
bool RunSimulationCommand(SimulationController& controller, int commandId);
// The enabled and checked state of a command (running: a run is in progress;
// busy: the view's current command is Start).
SimulationCommandState GetSimulationCommandState(const SimulationController& controller,
                                                 int commandId);

}  // namespace simulation
