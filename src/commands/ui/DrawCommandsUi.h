#pragma once
// The Draw menu's lines, arcs and circles and Multiline: each starts at step
// 0 with its first prompt, and each step runs on the context's command host.
class CommandRegistry;

namespace drawcommandsui {

void RegisterDrawCommands(CommandRegistry& registry);

}  // namespace drawcommandsui
