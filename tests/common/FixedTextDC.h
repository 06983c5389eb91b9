/*
 * Gives code under test a drawing surface that remembers nothing. The select calls hand back the
 * object just passed in, and the state setters return 0, so a return value never tells what was
 * set before.
 */
#pragma once
// A device context that draws nothing and whose characters are all 8 by 12
// pixels, so text extents in tests are exact.
#include "platform/base/DeviceContext.h"

#include <string>

namespace tavotest {

class FixedTextDC : public platform::DeviceContext {
public:
    platform::Pen SelectPen(const platform::Pen& pen) override { return pen; }
    platform::Brush SelectBrush(const platform::Brush& brush) override { return brush; }
    platform::Font SelectFont(const platform::Font& font) override { return font; }
    int SetROP2(int) override { return 0; }
    int GetROP2() const override { return 0; }
    platform::COLORREF SetTextColor(platform::COLORREF) override { return 0; }
    platform::COLORREF SetBkColor(platform::COLORREF) override { return 0; }
    int SetBkMode(int) override { return 0; }
    unsigned SetTextAlign(unsigned) override { return 0; }
    platform::Point MoveTo(int, int) override { return platform::Point{}; }
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Polyline(const platform::Point*, int) override {}
    void SetPixel(int, int, platform::COLORREF) override {}
    void FillSolidRect(const platform::Rect&, platform::COLORREF) override {}
    void TextOut(int, int, const std::string&) override {}
    platform::Size GetTextExtent(const std::string& utf8) const override
    {
        // Counts UTF-8 code points, not bytes: continuation bytes (10xxxxxx) are skipped, so "é"
        // (C3 A9) counts once and measures 8 wide.
        int chars = 0;
        for (const char c : utf8)
            chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        // The height is 12 even for an empty string, whose width is 0.
        return platform::Size{8 * chars, 12};
    }
    // The index is ignored, so resolutions asked for across and down agree.
    int GetDeviceCaps(int) const override { return 96; }
};

}  // namespace tavotest
