#pragma once
// The shop documents' commands (tool layout sheet, time study, tool list, power graph) by name: the
// ids this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// File.
constexpr int kReadVersion71File = 20341;

// NCprogram.
constexpr int kToolLayoutSheet = 20355;
constexpr int kTimeStudySheet = 20138;
constexpr int kToolList = 20200;
constexpr int kPowerGraph = 20199;

// Toolbar buttons and internal commands.
constexpr int kNextOperation = 20322;
constexpr int kPreviousOperation = 20323;
constexpr int kPrintToolLayoutSheet = 20278;
constexpr int kCloseToolLayoutSheet = 20324;

}  // namespace cmd
