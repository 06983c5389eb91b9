#pragma once
// The simulation's commands by name: the ids this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// Toolpath.
constexpr int kLineMode = 20215;
constexpr int kSolidMode = 20217;
constexpr int kSelectOperation = 20239;
constexpr int kStopSimulation = 20219;
constexpr int kShowFullComponent = 20271;
constexpr int kViewTop = 20182;
constexpr int kViewFront = 20179;
constexpr int kViewLeft = 20180;
constexpr int kViewRight = 20181;
constexpr int kViewBottom = 20183;
constexpr int kViewIsometric = 20184;
constexpr int kNextToolPosition = 20240;
constexpr int kNextTool = 20241;
constexpr int kNextOperationSimulated = 20358;
constexpr int kSimulationEnd = 20310;

// Toolbar buttons and internal commands.
constexpr int kLeaveSimulation = 20242;
constexpr int kEnterSimulation = 20283;
constexpr int kFlipPart = 20361;
constexpr int kRotatePart = 20362;
constexpr int kToolpathSwitch1 = 20347;
constexpr int kToolpathSwitch2 = 20350;
constexpr int kSimulationSpeed = 20328;

}  // namespace cmd
