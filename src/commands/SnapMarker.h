#pragma once
// The object-snap marker of the view: a small XOR shape where the cursor
// would snap. Drawing the same shape twice takes it off the screen, so the
// marker remembers where and what it drew.
#include "platform/base/DeviceContext.h"

class CSnapMarker {
public:
    enum Shape : int { kNone = 0, kSquare = 1, kTriangle = 2, kThinCross = 3, kThickCross = 4 };

    // 0 when unchanged; else stores the mode (a one-shot snap command or -1),
    // updates the shape and returns 1.
    int SetMode(int mode);
    // Moves the marker to (x, y) with the shape (x -999 hides it).
    void Draw(platform::DeviceContext* dc, int x, int y, int shape);
    // Takes the marker off and clears mode and shape; 0 when there was nothing.
    int Erase(platform::DeviceContext* dc);
    // After a repaint: the old image is gone already.
    void Forget() { x = y = -999; shown = 0; }
    // The shape a one-shot mode draws, or 0 for any other mode.
    static int ShapeOfMode(int mode);

    int x = 0;
    int y = 0;
    int mode = -1;
    int shown = 0;
    int shape = 0;
    platform::COLORREF colour = 0x0000FFFF;

private:
    void DrawShape(platform::DeviceContext* dc, int atX, int atY, int s) const;
};
