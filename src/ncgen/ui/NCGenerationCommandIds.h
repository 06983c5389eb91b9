#pragma once
// The NC generation's commands: machines, post processors, scripts, custom objects by name: the ids
// this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// File.
constexpr int kInstallCustomObjects = 20344;

// Draw.
constexpr int kCustomObjects = 20360;

// NCprogram.
constexpr int kNCProgram = 20202;
constexpr int kMachine = 20227;
constexpr int kContouring = 20356;
constexpr int kHolePositions = 20357;
constexpr int kDnc = 20140;
constexpr int kEditor = 20141;
constexpr int kPostprocessorBuilder = 20015;
constexpr int kScript = 20433;
constexpr int kChangePassword = 20261;

// Toolbar buttons and internal commands.
constexpr int kSelectMachine = 20348;
constexpr int kSelectMachineForJob = 20349;

// The main frame.
constexpr int kMachineDataBuilder = 20415;

}  // namespace cmd
