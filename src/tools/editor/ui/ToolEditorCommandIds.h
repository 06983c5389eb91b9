#pragma once
// The tool editor's commands by name: the ids this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// File.
constexpr int kFormToolExport = 20272;
constexpr int kFormToolImport = 20273;

// Toolbar buttons and internal commands.
constexpr int kModifyFormTool = 20343;

}  // namespace cmd
