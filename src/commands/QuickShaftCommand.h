#pragma once
// Quick shaft: a start point, a direction picked from four arrows, then one
// line per input, alternately along the lathe's Z axis (horizontal) and X
// axis (vertical); each line is one undo step.
#include "core/PointRecord.h"

class CCommandHost;
class CEntityList;
namespace platform {
class DeviceContext;
}

namespace quickshaft {

constexpr int kQuickShaft = 20267;
// Direction codes: 10 +x, 11 -x, 12 +y, 13 -y; 2 no arrow picked.
enum : int { DIR_PLUS_X = 10, DIR_MINUS_X = 11, DIR_PLUS_Y = 12, DIR_MINUS_Y = 13, NO_ARROW = 2 };

// Mode 1 shows the arrows at p in `shown` (1), mode 2 picks the arrow at
// the click p (a direction code, or 2) and takes the arrows away once one
// is picked, mode 3 and above adds the line p -> q to the drawing with its
// own undo record (1). The arrows are the running command's display
// (`shown` is never saved and is emptied when the command ends): each
// arrow is its main line and two head strokes, in the order 0, 90, 180
// and 270 degrees.
int QuickShaft(CEntityList& drawing, CEntityList& shown, const rxyzcoord_record& p, const rxyzcoord_record& q,
               int commandId, double aperture, int mode);

// Input kinds of the step: 1 typed, 2 mouse. The direction (step 2) is
// taken from a click on an arrow only; typed input there is refused.
constexpr int kTypedInput = 1;
void QuickShaftStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// Undo while Quick shaft runs: the last line goes and the previous end is
// the current point again. 1 when handled.
int UndoQuickShaftLine(CCommandHost& host);

}  // namespace quickshaft
