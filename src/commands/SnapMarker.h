#pragma once
// The object-snap marker of the view: a small shape where the cursor would
// snap, and the one-shot snap mode that chooses it. The view keeps where
// the marker stands and draws it afresh with everything else that follows
// the cursor, so the marker remembers no picture of its own.
#include "platform/base/DeviceContext.h"

class CSnapMarker {
public:
    enum Shape : int { kNone = 0, kSquare = 1, kTriangle = 2, kThinCross = 3, kThickCross = 4 };

    // 0 when unchanged; else stores the mode (a one-shot snap command or -1),
    // updates the shape and returns 1.
    int SetMode(int mode);
    // Clears mode and shape (the one-shot snap used up or dropped); 0 when
    // there was nothing.
    int Reset();
    // The marker of the shape drawn once at (x, y), in device units.
    void Paint(platform::DeviceContext* dc, int x, int y, int shape) const;
    // The shape a one-shot mode draws, or 0 for any other mode.
    static int ShapeOfMode(int mode);

    int mode = -1;
    int shape = 0;
    platform::COLORREF colour = 0x0000FFFF;
};
