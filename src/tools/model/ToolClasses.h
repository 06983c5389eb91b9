#pragma once
// The tool class codes as stored in tool lists, job files and the tool
// database, and the families the machining and the windows ask about.
// Ask a family ("is it a turning insert"), never compare raw codes: the
// families are what the callers mean, and a new class joins them here.
namespace toolclass {

enum Code : int {
    kCenterDrill = 1,
    kDrill = 2,
    kReamer = 3,
    kTap = 4,
    kHoleMill = 5,
    kTrepan = 6,
    kBore = 7,
    kCountersink = 8,
    kCounterBore = 9,
    kCombination = 10,
    kFaceMill = 11,
    kSideAndFaceMill = 12,
    kEndMill = 13,
    kBallNoseEndMill = 14,
    kRoundedEndMill = 15,
    kTSlotMill = 16,
    kThreadMill = 17,
    kChamferMill = 18,
    kDoveTailCutter = 19,
    kExternalTurning = 20,
    kInternalTurning = 21,
    kBackBore = 22,
    kFaceGroove = 23,
    kExternalGroove = 24,
    kInternalGroove = 25,
    kExternalThread = 26,
    kInternalThread = 27,
    kForm = 28,
};

constexpr bool IsKnown(int c) { return c >= kCenterDrill && c <= kForm; }
// Turning inserts: external turning, internal turning (boring bar), back bore.
constexpr bool IsTurningInsert(int c) { return c >= kExternalTurning && c <= kBackBore; }
// The turning inserts held in a bar (internal turning and back bore).
constexpr bool IsBarTurning(int c) { return c == kInternalTurning || c == kBackBore; }
constexpr bool IsGrooving(int c) { return c >= kFaceGroove && c <= kInternalGroove; }
// The grooving blades cutting along x (external and internal grooving).
constexpr bool IsRadialGrooving(int c) { return c == kExternalGroove || c == kInternalGroove; }
constexpr bool IsThreading(int c) { return c == kExternalThread || c == kInternalThread; }
// Every lathe insert class: turning, grooving and threading.
constexpr bool IsLatheInsert(int c) { return c >= kExternalTurning && c <= kInternalThread; }
// The hole-making tools from centre drill to countersink.
constexpr bool IsDrilling(int c) { return c >= kCenterDrill && c <= kCountersink; }
// Rotating tools: hole tools, combination and the milling cutters.
constexpr bool IsRotating(int c) { return c >= kCenterDrill && c <= kDoveTailCutter; }
constexpr bool IsMilling(int c) { return c >= kFaceMill && c <= kDoveTailCutter; }
constexpr bool IsForm(int c) { return c == kForm; }

}  // namespace toolclass
