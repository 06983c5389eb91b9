#pragma once
// The simulation as the main view hosts it: the controller with the view's
// side of it (prompts, menus, repaints, the end of a run), the simulation
// blank and stock, the scene drawn in the view's frame, the operation
// selection dialog, and the handlers and update rule of the simulation
// commands in the command table.
#include "shell/UpdateUI.h"

class CTAVOView;

namespace simulation {
class CTAVOSimulationPage;
class SimulationController;
}

namespace simulationhost {

// The view's controller, made with its host on first use; the job is the
// view's document.
simulation::SimulationController* EnsureSimulation(CTAVOView& view);
// Runs a simulation command on the view's controller.
void RunCommand(CTAVOView& view, int commandId);
template <int Id>
void Run(CTAVOView& view)
{
    RunCommand(view, Id);
}
// The interpreted NC program is ready: the view shows the simulation
// display with the extents of its toolpath (entered when it was not).
void PrepareSimulationView(CTAVOView& view);
// Toolpath/"Select &operation".
void OnSelectOperations(CTAVOView& view);
// The enabled and checked state of a simulation command.
void CommandState(const UpdateUIContext& context, CmdUI& ui);
// Draws the simulation scene inside the view's OpenGL frame.
void DrawScene(CTAVOView& view);
// The toolpath display dropped: the motions shown and the display lists
// of the run (deleted at the next frame, when the context is current).
void ClearScene(CTAVOView& view);
// The view's simulation page (the docked sheet shows it while the view is
// in simulation mode); none before the first simulation command.
simulation::CTAVOSimulationPage* SimulationPage(CTAVOView& view);

}  // namespace simulationhost
