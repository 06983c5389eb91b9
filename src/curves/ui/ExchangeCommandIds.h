#pragma once
// The import and export commands of the drawing exchange formats by name: the ids this library
// registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// File.
constexpr int kImportDxf = 20252;
constexpr int kImportIges = 20253;
constexpr int kExportDxf = 20254;
constexpr int kImportText = 20230;
constexpr int kExportText = 20226;

}  // namespace cmd
