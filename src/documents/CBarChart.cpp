/*
 * Draws a bar chart of two value series with axes, optional grid and rating lines, and finds the
 * bar under the pointer. Draw works out the scales from the points and ratings first, since the
 * axis, bar and text helpers all read them from members. The helpers work in logical units with y
 * pointing up, and Map turns these into device pixels. While drawing the first series, DrawBars
 * records a rectangle per point, and HitTest searches these, so its answers refer to the last
 * Draw.
 */
#include "documents/CBarChart.h"

#include "documents/PowerChart.h"
#include "platform/base/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace detail_barchart {

// The format must take exactly one double. Text beyond 63 characters is cut off, not written past
// the buffer.
std::string Format(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

constexpr platform::COLORREF kLightBlue = platform::RGB(135, 197, 255);
constexpr platform::COLORREF kRed = platform::RGB(255, 0, 0);
constexpr platform::COLORREF kGrey = platform::RGB(192, 192, 192);
constexpr platform::COLORREF kBarOutline = platform::RGB(150, 150, 150);
constexpr platform::COLORREF kTitle = platform::RGB(0, 0, 0);

}  // namespace detail_barchart

CBarChart::CBarChart()
    : xTitle(platform::LoadString(25643)), yTitle(platform::LoadString(25644)), chartTitle(platform::LoadString(25648)),
      legend1(platform::LoadString(25646)), legend2(platform::LoadString(25647))
{
}

platform::Point CBarChart::Map(double x, double y) const
{
    const double sx = static_cast<double>(deviceWidth_) / kLogicalWidth;
    const double sy = static_cast<double>(deviceHeight_) / kLogicalHeight;
    // Device y grows downwards, so it is subtracted from the height: logical y 0 lands on
    // deviceHeight_ and kLogicalHeight on 0.
    return platform::Point{static_cast<int>(std::lround(x * sx)), deviceHeight_ - static_cast<int>(std::lround(y * sy))};
}

void CBarChart::Line(platform::DeviceContext& dc, double x1, double y1, double x2, double y2) const
{
    dc.MoveTo(Map(x1, y1));
    dc.LineTo(Map(x2, y2));
}

void CBarChart::Text(platform::DeviceContext& dc, double x, double y, const std::string& text) const
{
    const platform::Point at = Map(x, y);
    dc.TextOut(at.x, at.y, text);
}

void CBarChart::DrawXAxis(platform::DeviceContext& dc, int spacing)
{
    using namespace detail_barchart;
    const double w = kLogicalWidth, h = kLogicalHeight;
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, 0});
    Line(dc, originX, originY, w, originY);
    xLabels_.clear();
    for (int label : powerchart::LabelledBars(static_cast<int>(points_.size()))) {
        const double x = originX + label * xScale_;
        // Selected anew on each pass, because the grid line of the previous label leaves the grey
        // pen in place.
        dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, 0});
        // Integer division: a spacing of 400 gives a tick of 20 units to either side of the axis,
        // and one below 20 gives none.
        Line(dc, x, originY - spacing / 20, x, originY + spacing / 20);
        if (grid) {
            dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, kGrey});
            Line(dc, x, originY + spacing / 20, x, 0.9 * h);
        }
        xLabels_.push_back(std::to_string(label));
        Text(dc, x, 180, xLabels_.back());
    }
    Text(dc, 0.45 * w, originY / 2.0, xTitle);
}

void CBarChart::DrawYAxis(platform::DeviceContext& dc, int spacing)
{
    using namespace detail_barchart;
    const double h = kLogicalHeight;
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, 0});
    Line(dc, originX, originY, originX, 0.9 * h);
    const int divisionCount = divisions > 0 ? divisions : 10;
    tickStep_ = powerchart::TickStep(yMaximum_, divisionCount);
    for (int k = 1; k <= divisionCount; ++k) {
        const double above = k * tickStep_ * yScale_;
        // Ticks stop at nine tenths of the height, where the axis line itself ends, even if fewer
        // than divisionCount have been drawn.
        if (above > 0.9 * h - originY)
            break;
        const double y = originY + above;
        dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, 0});
        Line(dc, originX - spacing / 60, y, originX + spacing / 60, y);
        // The label is the value and not the position: with a tickStep_ of 2.5 the first two read
        // 2.5 and 5.0.
        Text(dc, 0.6 * originX, y, Format("%3.1lf", k * tickStep_));
        if (grid) {
            dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, kGrey});
            Line(dc, originX + spacing / 60, y, kLogicalWidth, y);
        }
    }
    Text(dc, originX / 2.0, 0.5 * h, yTitle);
}

void CBarChart::DrawAxes(platform::DeviceContext& dc)
{
    const int bars = static_cast<int>(points_.size());
    // Four fifths of the width shared among the bars. It only sets the tick lengths; the bars are
    // placed by xScale_.
    const int spacing = bars > 0 ? (kLogicalWidth - kLogicalWidth / 5) / bars : 0;
    DrawXAxis(dc, spacing);
    DrawYAxis(dc, spacing);
    DrawAxisArrows(dc);
}

void CBarChart::DrawAxisArrows(platform::DeviceContext& dc)
{
    // In the titles' colour: right along the x axis, up along the y axis.
    const double w = kLogicalWidth, h = kLogicalHeight, ox = originX;
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, detail_barchart::kTitle});
    // Each arrow is three lines: here the shaft and then two barbs meeting at its right end. The
    // second arrow draws its barbs first and its shaft last.
    Line(dc, 0.63 * w, 0.078 * h, 0.75 * w, 0.078 * h);
    Line(dc, 0.73 * w, 0.093 * h, 0.75 * w, 0.078 * h);
    Line(dc, 0.73 * w, 0.063 * h, 0.75 * w, 0.078 * h);
    Line(dc, 0.17 * ox, 0.62 * h, 0.27 * ox, 0.65 * h);
    Line(dc, 0.27 * ox, 0.65 * h, 0.37 * ox, 0.615 * h);
    Line(dc, 0.27 * ox, 0.65 * h, 0.27 * ox, 0.5 * h);
}

void CBarChart::DrawBars(platform::DeviceContext& dc, bool second)
{
    using namespace detail_barchart;
    for (const auto& p : points_) {
        double value = second ? p.value2 : p.value1;
        bool clipped = false;
        if (value > yMaximum_) {
            // A value above the scale is drawn one unit past the maximum and labelled with its
            // true figure: with a maximum of 10, a value of 12.34 is drawn as 11 and marked 12.3.
            value = yMaximum_ + 1;
            clipped = true;
        }
        const double x = originX + p.x * xScale_;
        const double top = originY + value * yScale_;
        // The bar is 28 logical units wide and centred on its x, whatever the number of points.
        const platform::Point topLeft = Map(x - 14, top);
        const platform::Point bottomRight = Map(x + 14, originY);
        // The first series solid light blue; the second hatched in red
        // over it, so the first shows through its lines.
        dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, kBarOutline});
        dc.SelectBrush(second ? platform::Brush{false, kRed, platform::HS_BDIAGONAL} : platform::Brush{false, kLightBlue});
        dc.Rectangle(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        if (clipped)
            Text(dc, x - 14, top + 40, Format("%.1lf", second ? p.value2 : p.value1));
        // Both series of a point share the same x, so one rectangle per point is enough.
        if (!second) {
            // The pointer finds a low bar as easily as a tall one.
            const double grow = std::max(100.0, (top - originY) * 100);
            const platform::Point hitTop = Map(x - 14, top + grow);
            const platform::Point hitBottom = Map(x + 14, originY - grow);
            hits_.push_back(Hit{platform::Rect{hitTop.x, hitTop.y, hitBottom.x, hitBottom.y}, p.id});
        }
    }
}

void CBarChart::Draw(platform::DeviceContext& dc, int width, int height)
{
    deviceWidth_ = width;
    deviceHeight_ = height;
    // Cleared before the early return, so that a chart without points does not answer for bars
    // drawn earlier.
    hits_.clear();
    if (points_.empty() || width <= 0 || height <= 0)
        return;
    const double w = kLogicalWidth, h = kLogicalHeight;
    dc.FillSolidRect(platform::Rect{0, 0, width, height}, platform::RGB(255, 255, 255));
    double largestX = 0.0;
    std::vector<double> values;
    for (const auto& p : points_) {
        largestX = std::max(largestX, p.x);
        // The larger value of each pair goes in, so that one y scale serves both series.
        values.push_back(std::max(p.value1, p.value2));
    }
    // Puts the largest x on the right edge of the logical area. Without a positive x the scale is
    // 1, which avoids dividing by zero.
    xScale_ = largestX > 0.0 ? (w - originX) / largestX : 1.0;
    yMaximum_ = powerchart::YMaximum(continuousRating, halfHourRating, values);
    yScale_ = powerchart::YScale(h, originY, yMaximum_);
    DrawAxes(dc);
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 4, detail_barchart::kRed});
    // The rating lines are drawn before the bars, so the bars cover them where they cross. A
    // rating of 0 or less means there is none, and it gets neither line nor legend.
    for (double rating : {continuousRating, halfHourRating})
        if (rating > 0.0)
            Line(dc, originX, originY + rating * yScale_, w, originY + rating * yScale_);
    DrawBars(dc, false);
    DrawBars(dc, true);
    Text(dc, 0.45 * w, 0.98 * h, chartTitle);
    if (continuousRating > 0.0)
        Text(dc, 0.45 * w, originY + continuousRating * yScale_ + 40, legend1);
    if (halfHourRating > 0.0)
        Text(dc, 0.45 * w, originY + halfHourRating * yScale_ + 40, legend2);
}

int CBarChart::HitTest(int x, int y) const
{
    // x and y are device pixels. Where rectangles overlap, the point that comes first in points_
    // wins. Since 0 stands for no hit, a point needs another id to be recognised.
    for (const auto& h : hits_)
        if (x >= h.rect.left && x <= h.rect.right && y >= h.rect.top && y <= h.rect.bottom)
            return h.id;
    return 0;
}
