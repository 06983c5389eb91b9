#pragma once
// The single motions' and subprograms' commands by name: the ids this library registers in the
// command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// Machining, Single motions.
constexpr int kRapidTraverse = 20185;
constexpr int kFeedTraverse = 20186;
constexpr int kCwEndRadius = 20187;
constexpr int kCwCenterEnd = 20188;
constexpr int kCwCenterAngle = 20189;
constexpr int kCcwEndRadius = 20211;
constexpr int kCcwCenterEnd = 20212;
constexpr int kCcwCenterAngle = 20213;
constexpr int kSpindleSpeed = 20274;
constexpr int kFeedRate = 20214;
constexpr int kFeedMode = 20192;
constexpr int kMotionTool = 20191;
constexpr int kTableRotation = 20332;
constexpr int kMachiningPlane = 20333;
constexpr int kWorkCoordinateSystem = 20334;
constexpr int kLocalCoordinateSystem = 20335;
constexpr int kNCBlock = 20193;
constexpr int kComments = 20195;
constexpr int kMiscFunctionStandard = 20194;
constexpr int kMiscFunctionMachine = 20234;
constexpr int kStartOperation = 20216;
constexpr int kEndOperation = 20218;

// Machining, Subprogram.
constexpr int kSubprogramDefine = 20196;
constexpr int kSubprogramDelete = 20228;
constexpr int kSubprogramModify = 20197;
constexpr int kSubprogramCall = 20198;

// Toolbar buttons and internal commands.
constexpr int kCompensationType = 20210;

}  // namespace cmd
