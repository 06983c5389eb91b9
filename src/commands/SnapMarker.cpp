/*
 * Maps a one-shot snap mode to a marker shape and draws that shape with plain strokes around a
 * device point. Paint takes the shape as an argument and reads only the colour from the object.
 */
#include "commands/SnapMarker.h"

int CSnapMarker::ShapeOfMode(int m)
{
    switch (m) {
    case 20293: return kSquare;
    case 20294: return kThickCross;
    case 20295:
    case 20298: return kThinCross;
    case 20296: return kTriangle;
    default: return kNone;
    }
}

int CSnapMarker::SetMode(int m)
{
    if (m == mode)
        return 0;
    mode = m;
    // A mode without a shape, such as -1, leaves the previous shape in place; Reset is what clears
    // it.
    if (const int s = ShapeOfMode(m))
        shape = s;
    return 1;
}

void CSnapMarker::Paint(platform::DeviceContext* dc, int cx, int cy, int s) const
{
    if (dc == nullptr || s == kNone)
        return;
    // Device units; the drawing context of the view maps them one to one.
    const int h = 6;
    const int w = 1;
    // The thin cross uses a pen of width 1, the other shapes width 2.
    const platform::Pen old =
        dc->SelectPen(platform::Pen{platform::PS_SOLID, s == kThinCross ? w : 2 * w, colour});
    switch (s) {
    case kSquare:
        // Each side stops one unit short of the corner, from cx - 6 to cx + 5, and the next side
        // starts on it.
        dc->MoveTo(cx - h, cy - h);
        dc->LineTo(cx + h - w, cy - h);
        dc->MoveTo(cx + h, cy - h);
        dc->LineTo(cx + h, cy + h - w);
        dc->MoveTo(cx + h, cy + h);
        dc->LineTo(cx - h + w, cy + h);
        dc->MoveTo(cx - h, cy + h);
        dc->LineTo(cx - h, cy - h + w);
        break;
    case kTriangle:
        dc->MoveTo(cx - h, cy - h);
        dc->LineTo(cx + h, cy - h);
        dc->MoveTo(cx + h, cy - h + w / 2);
        dc->LineTo(cx, cy + h);
        dc->MoveTo(cx - w, cy + h - w / 2);
        dc->LineTo(cx - h, cy - h + w);
        break;
    // Both crosses come here and differ only in the pen; the second diagonal is drawn in two
    // halves through the centre.
    default:
        dc->MoveTo(cx - h, cy - h);
        dc->LineTo(cx + h, cy + h);
        dc->MoveTo(cx + h, cy - h);
        dc->LineTo(cx, cy);
        dc->MoveTo(cx, cy);
        dc->LineTo(cx - h, cy + h);
        break;
    }
    dc->SelectPen(old);
}

int CSnapMarker::Reset()
{
    if (mode == -1 && shape == kNone)
        return 0;
    mode = -1;
    shape = kNone;
    return 1;
}
