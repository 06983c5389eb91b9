/*
 * Maps command ids to controller calls and works out how their menu items and buttons should look.
 * The view commands form one unbroken id range, and an id's distance from kCmdViewFront is the
 * plane number; the other ids are handled one by one. The state query only reads the controller,
 * so it can be asked at any time without affecting a run.
 */
#include "simulation/ui/SimulationCommands.h"

#include "simulation/control/SimulationController.h"

namespace simulation {

// Must list the same ids as RunSimulationCommand: an id added to one has to be added to the other.
// kSelectOperationCommand is in neither, though it has a state below.
bool IsSimulationCommand(int id)
{
    switch (id) {
    case kCmdEnterSimulation: case kCmdLeaveSimulation: case kCmdLineMode: case kCmdSolidMode:
    case kCmdFullComponent: case kCmdStartSimulation: case kCmdStopSimulation: case kCmdNextTool:
    case kCmdNextOperation: case kCmdNextMotion: case kCmdSimulationEnd:
        return true;
    default:
        return id >= kCmdViewFront && id <= kCmdViewIsometric;
    }
}

bool RunSimulationCommand(SimulationController& c, int id)
{
    if (id >= kCmdViewFront && id <= kCmdViewIsometric) {
        // The subtraction gives the plane: the id three above kCmdViewFront gives 3, which is
        // kTopPlane. Reordering the view ids would change the planes chosen.
        c.ChooseViewPlane(id - kCmdViewFront);
        return true;
    }
    // True means that the id was served, not that the controller could act on it; the result of
    // Start, for one, is not passed on.
    switch (id) {
    case kCmdEnterSimulation: c.EnterSimulation(); return true;
    case kCmdLeaveSimulation: c.LeaveSimulation(); return true;
    case kCmdLineMode: c.LineMode(); return true;
    case kCmdSolidMode: c.SolidMode(); return true;
    case kCmdFullComponent: c.FullComponent(); return true;
    case kCmdStartSimulation: c.Start(); return true;
    case kCmdStopSimulation: c.Stop(); return true;
    case kCmdNextTool: c.NextTool(); return true;
    case kCmdNextOperation: c.NextOperation(); return true;
    case kCmdNextMotion: c.NextMotion(); return true;
    case kCmdSimulationEnd: c.End(); return true;
    default: return false;
    }
}

SimulationCommandState GetSimulationCommandState(const SimulationController& c, int id)
{
    const bool running = c.Running();
    const bool busy = c.GetCurrentCommand() == kCmdStartSimulation;
    const bool simulating = c.IsSimulationMode() == 1;
    // Idle needs the simulation mode as well as no run, so outside that mode the commands that
    // depend on it are disabled.
    const bool idle = !running && simulating && !busy;
    const int step = c.GetStepMode();
    SimulationCommandState s;
    const int top = kCmdViewFront + kTopPlane;
    // The top view is left out because its state does not depend on the machine kind; it has its
    // own case below.
    if (id >= kCmdViewFront && id <= kCmdViewIsometric && id != top) {
        // Kind 11 can choose among these planes while idle and ticks the current one. Kinds 12 and
        // 13 have them disabled, with the tick left at -1. For other kinds nothing is set unless a
        // run is in progress, which disables them.
        const int kind = c.Job().machineKind;
        if (running)
            s.enabled = 0;
        else if (kind == 11)
            s.enabled = idle ? 1 : 0;
        else if (kind == 12 || kind == 13)
            s.enabled = 0;
        if (kind == 11)
            s.checked = c.GetViewPlane() == id - kCmdViewFront ? 1 : 0;
        return s;
    }
    switch (id) {
    case kTopPlane + kCmdViewFront:
        s.enabled = idle ? 1 : 0;
        s.checked = c.GetViewPlane() == kTopPlane ? 1 : 0;
        break;
    case kCmdLineMode:
    case kCmdSolidMode:
    case kCmdStartSimulation:
    case kCmdLeaveSimulation:
    case kSelectOperationCommand:
        s.enabled = idle ? 1 : 0;
        // Line and solid mode are ticked as a pair, so one of them is ticked at a time; the other
        // commands of this group leave the tick alone.
        if (id == kCmdLineMode)
            s.checked = c.IsSolidMode() ? 0 : 1;
        if (id == kCmdSolidMode)
            s.checked = c.IsSolidMode() ? 1 : 0;
        break;
    case kCmdEnterSimulation:
        s.enabled = !running && !simulating ? 1 : 0;
        break;
    case kCmdStopSimulation:
        // Busy counts too, so Stop is offered while Start is still the current command even if the
        // controller reports no run.
        s.enabled = running || busy ? 1 : 0;
        break;
    case kCmdNextTool:
    case kCmdNextOperation:
    case kCmdSimulationEnd: {
        const int mode = id == kCmdNextTool ? kStepTool : id == kCmdNextOperation ? kStepOperation : kStepEnd;
        // During a run `enabled` stays -1 and the caller leaves the item as it is; only the tick
        // follows the step mode.
        if (!running)
            s.enabled = simulating ? 1 : 0;
        s.checked = step == mode ? 1 : 0;
        break;
    }
    case kCmdNextMotion:
        // Both motion step modes tick the item between runs, but during a run only
        // kStepMotionAndBlock does.
        if (!running) {
            s.enabled = simulating ? 1 : 0;
            s.checked = step == kStepMotionAndBlock || step == kStepMotion ? 1 : 0;
        } else {
            s.checked = step == kStepMotionAndBlock ? 1 : 0;
        }
        break;
    case kCmdFullComponent:
        if (running)
            s.enabled = 0;
        s.checked = c.IsFullComponent() ? 1 : 0;
        break;
    default:
        break;
    }
    return s;
}

}  // namespace simulation
