#pragma once
// The device context of an OpenGL window: what is drawn into it is kept as a
// list of shapes and painted over the rendered picture. A shape drawn in an
// inverting mode (XOR, NOT, NOT XOR) a second time with the same pen removes
// the first one, as inverting drawing does on a screen. A new frame of the
// picture wipes everything (the owner draws its overlay again afterwards).
#include "platform/base/DeviceContext.h"

#include <functional>
#include <string>
#include <vector>

class QPainter;
class GlWindow;

class GlOverlayDC : public platform::DeviceContext {
public:
    enum class ShapeKind { Line, Rectangle, Ellipse, Arc, Polyline, Pixel, FillRect, Text };

    struct Shape {
        ShapeKind kind = ShapeKind::Line;
        std::vector<platform::Point> points;  // corners, end points or box and rays
        platform::Pen pen;
        platform::Brush brush;
        platform::Font font;
        platform::COLORREF color = 0;         // text, pixel or fill colour
        platform::COLORREF bkColor = 0xFFFFFF;
        int bkMode = platform::OPAQUE;
        unsigned align = 0;
        int rop = platform::R2_COPYPEN;
        std::string text;
    };

    explicit GlOverlayDC(GlWindow* window = nullptr);

    // Called after every change, so the window can show the new overlay.
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    void Clear();
    const std::vector<Shape>& Shapes() const { return m_shapes; }
    bool IsEmpty() const { return m_shapes.empty(); }
    // Paints the shapes; device units are divided by pixelRatio.
    void Paint(QPainter& painter, double pixelRatio = 1.0) const;

    platform::Pen SelectPen(const platform::Pen& pen) override;
    platform::Brush SelectBrush(const platform::Brush& brush) override;
    platform::Font SelectFont(const platform::Font& font) override;
    int SetROP2(int mode) override;
    int GetROP2() const override { return m_rop; }
    platform::COLORREF SetTextColor(platform::COLORREF color) override;
    platform::COLORREF SetBkColor(platform::COLORREF color) override;
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned flags) override;

    using platform::DeviceContext::LineTo;
    using platform::DeviceContext::MoveTo;
    platform::Point MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override;
    void Polyline(const platform::Point* points, int count) override;
    void SetPixel(int x, int y, platform::COLORREF color) override;
    void FillSolidRect(const platform::Rect& rect, platform::COLORREF color) override;
    void TextOut(int x, int y, const std::string& utf8) override;
    platform::Size GetTextExtent(const std::string& utf8) const override;
    int GetTextDescent() const override;
    int GetDeviceCaps(int index) const override;

private:
    Shape NewShape(ShapeKind kind) const;
    void Add(Shape shape);
    static bool IsInverting(int rop);
    static bool SameShape(const Shape& a, const Shape& b);
    static void PaintShape(QPainter& painter, const Shape& shape);

    GlWindow* m_window = nullptr;
    std::vector<Shape> m_shapes;
    std::function<void()> m_changed;
    platform::Pen m_pen;
    platform::Brush m_brush;
    platform::Font m_font;
    int m_rop = platform::R2_COPYPEN;
    platform::COLORREF m_textColor = 0;
    platform::COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = platform::OPAQUE;
    unsigned m_align = 0;
    platform::Point m_position;
};
