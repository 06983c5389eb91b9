#pragma once
// The completion operations of the commands that collect a selection over
// any number of clicks, by command id, and the "End selection" action that
// calls the running command's one.
namespace platform {
class DeviceContext;
}
class CCommandHost;

using CompletionOperation = void (*)(CCommandHost& host, platform::DeviceContext* dc);

namespace completions {

void Register(int commandId, CompletionOperation operation);
CompletionOperation Find(int commandId);
// True when the running command has a completion and waits for input.
bool Waiting(CCommandHost& host, bool inStep);
// Calls the running command's completion once: 1 when called. Never inside a
// step (inStep), never for a command without a completion, never ends the
// command itself.
int EndSelection(CCommandHost& host, platform::DeviceContext* dc, bool inStep);

}  // namespace completions
