#pragma once
// The drawing's edit commands: Erase, Break, Trim and Extend (also to the
// axis), Radius and Chamfer, the layer copies, Contour radius and the
// transforms Move, Rotate, Copy, Mirror and Scale.
class CommandRegistry;

namespace editcommandsui {

void RegisterEditCommands(CommandRegistry& registry);

}  // namespace editcommandsui
