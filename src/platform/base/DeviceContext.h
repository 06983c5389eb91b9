#pragma once
// The device-context interface: what the program's code draws with where the
// original drew through GDI (rubber bands, markers, highlights, text, print
// output). Header only, so that the rendering library can implement it for
// its overlay without linking the rest of the platform layer.
#include <cstdint>
#include <string>

namespace platform {

using COLORREF = std::uint32_t;  // 0x00BBGGRR

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Point& a, const Point& b) { return !(a == b); }
};

struct Size {
    int cx = 0;
    int cy = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Pen styles (GDI values).
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };
// Raster operations of SetROP2 (GDI values).
enum : int { R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_COPYPEN = 13, R2_WHITE = 16 };
// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Text alignment flags of SetTextAlign.
enum : unsigned { TA_LEFT = 0, TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };
// GetDeviceCaps indices.
enum : int { HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90 };

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    friend bool operator==(const Pen& a, const Pen& b)
    {
        return a.style == b.style && a.width == b.width && a.color == b.color;
    }
};

// Hatch styles of a brush, as the window system numbers them.
enum : int { HS_SOLID = -1, HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3,
             HS_CROSS = 4, HS_DIAGCROSS = 5 };

struct Brush {
    bool hollow = true;  // the null brush: shapes are outlined only
    COLORREF color = 0;
    int hatch = HS_SOLID;  // lines in the colour over what lies below
};

struct Font {
    std::string face = "DejaVu Sans";
    int height = 12;         // character height in device units
    int weight = 400;        // 400 normal, 700 bold
    bool italic = false;
    double escapement = 0.0; // text angle, degrees counter-clockwise
    // Last, so that fonts written as {face, height, weight} keep their weight.
    int width = 0;           // average character width in device units; 0 the face's own
};

// Device coordinates: x to the right, y downwards, as on a window.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Selections return what was selected before, so callers can put it back.
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual Font SelectFont(const Font& font) = 0;
    virtual int SetROP2(int mode) = 0;
    virtual int GetROP2() const = 0;
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual unsigned SetTextAlign(unsigned flags) = 0;

    virtual Point MoveTo(int x, int y) = 0;  // returns the previous position
    virtual void LineTo(int x, int y) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // Counter-clockwise arc of the ellipse in the box, from the ray through
    // (xStart, yStart) to the ray through (xEnd, yEnd), as GDI's Arc.
    virtual void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                     int yEnd) = 0;
    virtual void Polyline(const Point* points, int count) = 0;
    virtual void SetPixel(int x, int y, COLORREF color) = 0;
    virtual void FillSolidRect(const Rect& rect, COLORREF color) = 0;
    virtual void TextOut(int x, int y, const std::string& utf8) = 0;
    virtual Size GetTextExtent(const std::string& utf8) const = 0;
    // How far the selected font reaches below the line its characters stand
    // on, in device units (0 where the context cannot tell).
    virtual int GetTextDescent() const { return 0; }
    virtual int GetDeviceCaps(int index) const = 0;

    Point MoveTo(const Point& p) { return MoveTo(p.x, p.y); }
    void LineTo(const Point& p) { LineTo(p.x, p.y); }
};

}  // namespace platform
