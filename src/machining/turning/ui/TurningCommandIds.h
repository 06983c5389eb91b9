#pragma once
// The turning operations' commands by name: the ids this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds: the commands that make
// the turning kinds' operations are their kinds' descriptors' commands.

namespace cmd {

// File.
constexpr int kThreadStandard = 20231;

}  // namespace cmd
