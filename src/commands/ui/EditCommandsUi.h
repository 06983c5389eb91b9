#pragma once
// The drawing's edit commands: Erase, Break, Trim and Extend (also to the
// axis), Radius and Chamfer, the layer copies, Contour radius and the
// transforms Move, Rotate, Copy, Mirror and Scale; and End selection, which
// completes the running command's selection.
class CommandRegistry;

// Whether the view is inside a step of the running command just now (a
// service of the context): a selection is not completed from within a step.
class CCommandStepView {
public:
    virtual ~CCommandStepView() = default;
    virtual bool InStep() const = 0;
};

namespace editcommandsui {

void RegisterEditCommands(CommandRegistry& registry);

}  // namespace editcommandsui
