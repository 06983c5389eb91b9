#pragma once
// File > Save defaults and File > Load defaults: the open job's defaults
// lists and geometry defaults to and from a defaults file (*.dft) the user
// chooses.

class CommandRegistry;

namespace defaultsui {

void RegisterDefaultsCommands(CommandRegistry& registry);

}  // namespace defaultsui
