#pragma once
// The hole operations' commands by name: the ids this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// Machining, Hole.
constexpr int kCenterDrill = 20436;
constexpr int kDrilling = 20082;
constexpr int kPeckDrilling = 20083;
constexpr int kDeepDrilling = 20084;
constexpr int kBoring = 20087;
constexpr int kCountersinking = 20068;
constexpr int kCounterboring = 20106;
constexpr int kTapping = 20086;
constexpr int kReaming = 20085;
constexpr int kFinishBoring = 20065;
constexpr int kCombinationHole = 20107;
constexpr int kBackSpotface = 20067;

}  // namespace cmd
