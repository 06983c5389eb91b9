#pragma once
// "End selection" for the registered commands: a command that registered
// the end of its selection has it in the completion table, answered in the
// main view's command context.
namespace registeredcompletions {

// Enters every registered end of selection (once, at start-up).
void Install();

}  // namespace registeredcompletions
