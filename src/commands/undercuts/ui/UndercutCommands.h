#pragma once
// The undercuts' commands: Undercut with its starter and step, and the
// dialogs the undercut model asks for, opened as this library's windows.
class CommandRegistry;

namespace undercutui {

void RegisterUndercutCommands(CommandRegistry& registry);
// Installs the dialogs for the model (once; Modify object's undercut step
// uses them as well).
void InstallUndercutDialogs();

}  // namespace undercutui
