#pragma once
// The simulation commands of the main view (entering and leaving the
// simulation mode, the view planes, line and solid mode, start, stop and
// the go-to steps, Select operation), registered with their menu places;
// they run on the controller of the view hosting the simulation
// (SimulationHostView) and on the job's pieces.
class CommandContext;
class CommandRegistry;

namespace simulationui {

void RegisterSimulationCommands(CommandRegistry& registry);

// Runs a simulation command on the context's view.
void RunCommand(CommandContext& context, int commandId);
// The interpreted NC program is ready: the view shows the simulation
// display with the extents of its toolpath (entered when it was not).
void PrepareSimulationView(CommandContext& context);
// Toolpath/"Select &operation".
void SelectOperations(CommandContext& context);

}  // namespace simulationui
