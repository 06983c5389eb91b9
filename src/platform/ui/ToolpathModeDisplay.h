#pragma once
// The display of the Toolpath working mode in the main view. The subsystem
// that shows toolpaths there offers it as a service of the command registry
// (CommandRegistry::AddService), so the view's working-mode switch names
// this interface and not the subsystem behind it.
class CommandContext;

class CToolpathModeDisplay {
public:
    virtual ~CToolpathModeDisplay() = default;
    // The mode is entered: the display takes the job and its extents.
    virtual void Enter(CommandContext& context) = 0;
    // The mode is left: a run in progress stops first (StopRun), then the
    // display is left (Leave).
    virtual void StopRun(CommandContext& context) = 0;
    virtual void Leave(CommandContext& context) = 0;
    // An NC program is ready to be shown: the display shows it with its
    // extents, entering the mode's display when it was not.
    virtual void ShowProgram(CommandContext& context) = 0;
    // Whether `commandId`, the view's current command, is a run shown in
    // the display: the view's clicks and keys then go to the run (a click or
    // the space bar continues it, Esc stops it) and the drawing's commands
    // stay off.
    virtual bool IsRunCommand(int commandId) const = 0;
};
