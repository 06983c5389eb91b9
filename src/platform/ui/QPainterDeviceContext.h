#pragma once
// The device context over a QPainter: screen widgets, images, printers and
// PDF writers. Mirrors the drawing rules the program's code was written
// for: lines leave out their last pixel, shapes are outlined with the pen and
// filled with the brush, XOR raster operations undo themselves when drawn
// twice (on images, whose paint engine supports raster operations; other
// devices draw plainly), text goes out in the text colour at the alignment
// point, rotated by the font's escapement.
#include "platform/base/DeviceContext.h"

class QPainter;
class QFont;

namespace platform {

class QPainterDeviceContext : public DeviceContext {
public:
    // The painter must be active and outlive this object.
    explicit QPainterDeviceContext(QPainter& painter);
    ~QPainterDeviceContext() override;

    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    Font SelectFont(const Font& font) override;
    int SetROP2(int mode) override;
    int GetROP2() const override { return rop2_; }
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned flags) override;

    using DeviceContext::LineTo;
    using DeviceContext::MoveTo;
    Point MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
             int yEnd) override;
    void Polyline(const Point* points, int count) override;
    void SetPixel(int x, int y, COLORREF color) override;
    void FillSolidRect(const Rect& rect, COLORREF color) override;
    void TextOut(int x, int y, const std::string& utf8) override;
    Size GetTextExtent(const std::string& utf8) const override;
    int GetTextDescent() const override;
    int GetDeviceCaps(int index) const override;

    // True when the device can combine the pen with what is there (XOR).
    bool SupportsRasterOps() const;

private:
    void ApplyLineState();
    void ApplyFillState();
    void ApplyRasterOp();
    // The font at scale times its logical height (device pixels per unit).
    QFont MakeFont(double scale = 1.0) const;

    QPainter& painter_;
    Pen pen_;
    Brush brush_;
    Font font_;
    int rop2_ = R2_COPYPEN;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF bkColor_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
    unsigned textAlign_ = TA_LEFT | TA_TOP;
    Point position_;
};

}  // namespace platform
