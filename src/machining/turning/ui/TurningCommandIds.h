#pragma once
// The turning operations' commands by name: the ids this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// File.
constexpr int kThreadStandard = 20231;

// Machining, Turning.
constexpr int kPlainTurn = 20171;
constexpr int kPlainFace = 20172;
constexpr int kContourTurn = 20208;
constexpr int kContourFace = 20209;
constexpr int kContourTurnAlongPart = 20207;
constexpr int kContourFaceAlongPart = 20173;
constexpr int kFinishTurn = 20174;
constexpr int kFinishFace = 20175;
constexpr int kThread = 20178;
constexpr int kGrooveRadial = 20176;
constexpr int kGrooveFace = 20177;
constexpr int kParting = 20233;

}  // namespace cmd
