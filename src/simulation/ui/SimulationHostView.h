#pragma once
// What the simulation commands need of the view that hosts the simulation:
// its controller (made on first use), the scene it draws, the operation
// selection it keeps between dialogs, its blank kind and world window. The
// view provides it as a service of its command context.
#include "core/PointRecord.h"

namespace simulation {

class SimulationController;
class SimulationScene;

// The choices of the operation selection dialog, kept for its next opening.
struct OperationSelectionMemory {
    int toolWise = 0;
    int plane = 0;
    double tableAngle = 0.0;
    int firstOperationId = 0;
};

// The controller whose state the simulation commands' items show: the main
// window's active view's (null: no view has one yet). It lasts as long as
// the program.
class ActiveSimulation {
public:
    virtual ~ActiveSimulation() = default;
    virtual SimulationController* Controller() = 0;
};

class SimulationHostView {
public:
    virtual ~SimulationHostView() = default;
    // The view's controller, made with the view's side of it on first use.
    virtual SimulationController* EnsureController() = 0;
    // Whose controller the commands' items follow once there is one.
    virtual ActiveSimulation& Active() = 0;
    // Null before the first simulation command.
    virtual SimulationScene* Scene() = 0;
    virtual OperationSelectionMemory* SelectionMemory() = 0;
    // The user drew or chose a standard blank of their own.
    virtual bool HasUserBlank() const = 0;
    // The job was read from an NC program: the tool moves only where the
    // program moves it (a tool call is no move to the tool change position).
    virtual bool ShowsNCProgram() const { return false; }
    virtual void WorldWindow(rxyzcoord_record& low, rxyzcoord_record& high) const = 0;
    virtual void Repaint() = 0;
};

}  // namespace simulation
