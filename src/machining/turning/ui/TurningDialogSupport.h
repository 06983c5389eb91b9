#pragma once
// What the turning dialogs share: the smallest accepted length, the largest
// number a field takes, and the yellow focus and blue group titles.
namespace platform {
class Dialog;
}

namespace turning_ui {

constexpr double kMaxField = 99999.999;

// The program-wide smallest accepted length of the document's unit.
inline double GeometryTolerance(int inchUnits) { return inchUnits != 0 ? 0.00005 : 0.001; }

// Group box titles drawn in blue.
void ColourGroupTitles(platform::Dialog& dialog, const int* ids, int count);

}  // namespace turning_ui
