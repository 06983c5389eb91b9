#pragma once
// The simulation as the main view hosts it: the controller with the view's
// side of it (prompts, menus, repaints, the end of a run), the scene drawn
// in the view's frame, the simulation page and what the operation
// selection dialog keeps between openings. The simulation commands
// themselves are the simulation subsystem's (simulation/ui).

class CTAVOView;
class QCheckBox;

namespace simulation {
class ActiveSimulation;
class RvtLibrary;
class CTAVOSimulationPage;
class SimulationController;
class SimulationScene;
struct OperationSelectionMemory;
}

namespace simulationhost {

// The controller of the main window's active view, which the simulation
// commands' items follow; it lasts as long as the program.
simulation::ActiveSimulation& ActiveSimulation();

// The view's controller, made with its host on first use; the job is the
// view's document.
simulation::SimulationController* EnsureSimulation(CTAVOView& view);
// Draws the simulation scene inside the view's OpenGL frame.
void DrawScene(CTAVOView& view);
// The toolpath display dropped: the motions shown and the display lists
// of the run (deleted at the next frame, when the context is current).
void ClearScene(CTAVOView& view);
// A page's "Highlight NC program during simulation" box shows and edits the
// program-wide switch, and follows it when another page's box changes it.
void FollowHighlightSwitch(QCheckBox& box);
// The rows of the view's simulation page and of the error pane's page laid
// out afresh for the view's document (its machine, units and radial
// values); ShowMachineOnPages renews only the machine's row.
void ShowDocumentOnPages(CTAVOView& view);
void ShowMachineOnPages(CTAVOView& view);
// The view's simulation page (the docked sheet shows it while the view is
// in simulation mode); none before the first simulation command.
simulation::CTAVOSimulationPage* SimulationPage(CTAVOView& view);
// The scene and the selection memory of the view's host; null before the
// first simulation command.
simulation::SimulationScene* Scene(CTAVOView& view);
simulation::OperationSelectionMemory* SelectionMemory(CTAVOView& view);

// The milling solid mode's solid-cutting library of the view's host (null
// before the first simulation command); the controller cuts with it.
simulation::RvtLibrary* SolidLibrary(CTAVOView& view);
// Ends the library's use when solid mode started it (File New, Open).
void TerminateSolidSimulation(CTAVOView& view);
// The library draws its model again (the dynamic zoom and pan of the
// Simulate mode in solid mode).
void RedrawSolidModel(CTAVOView& view);

}  // namespace simulationhost
