#pragma once
// The command ids that several ui libraries and the shell share: the
// drawing area's popup menu, the working modes and the commands more than
// one library offers. Every other id lives with the ui library that
// registers it (<library>/ui/...CommandIds.h), the shell's own in
// shell/ShellCommandIds.h.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// Draw.
constexpr int kDefineBlank = 20116;

// Toolpath.
constexpr int kStartSimulation = 20243;

// Working modes of the view.
constexpr int kModeGeometry = 0;
constexpr int kModeMachining = 1;
constexpr int kModeToolpath = 2;

}  // namespace cmd
