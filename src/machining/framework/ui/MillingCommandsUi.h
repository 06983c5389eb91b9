#pragma once
// Machining > Milling: the milling operations of a milling set-up. This
// lathe program answers them and does nothing.

class CommandRegistry;

namespace millingui {

void RegisterMillingCommands(CommandRegistry& registry);

}  // namespace millingui
