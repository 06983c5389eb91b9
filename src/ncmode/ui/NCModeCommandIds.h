#pragma once
// The NC program mode's commands by name: the ids this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// File.
constexpr int kNewNCProgram = 20406;
constexpr int kOpenNCProgram = 20407;
constexpr int kSaveNCProgram = 20408;
constexpr int kSaveNCProgramAs = 20409;

// NCprogram.
constexpr int kNCRapidTraverse = 20055;
constexpr int kNCFeedTraverse = 20056;
constexpr int kNCCircularCw = 20057;
constexpr int kNCCircularCcw = 20058;

// Toolbar buttons and internal commands.
constexpr int kToolsButton = 20425;
constexpr int kToolsButton2 = 20426;

// The main frame.
constexpr int kSyntax = 32793;
constexpr int kPreferences = 20420;
constexpr int kTools = 20413;

}  // namespace cmd
