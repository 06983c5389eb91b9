#pragma once
// The machining framework's commands: the defaults files and the milling kinds by name: the ids
// this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// File.
constexpr int kSaveDefaults = 20000;
constexpr int kLoadDefaults = 20001;

// Machining, Milling.
constexpr int kFaceMill = 20094;
constexpr int kSideMill = 20095;
constexpr int kPocket = 20093;
constexpr int kChamferMill = 20105;
constexpr int kSlotMill = 20114;
constexpr int kSideSlot = 20103;
constexpr int kTSlotMill = 20104;
constexpr int kSpotface = 20066;
constexpr int kHelicalBoring = 20437;
constexpr int kThreadMill = 20092;
constexpr int kCylindricalInterpolation = 20115;
constexpr int kEngrave = 20329;

}  // namespace cmd
