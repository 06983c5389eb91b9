#include "documents/CBarChart.h"

#include "documents/PowerChart.h"
#include "platform/base/StringTable.h"

#include <algorithm>
#include <cstdio>

namespace detail_barchart {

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
    return platform::Point{static_cast<int>(x), height_ - static_cast<int>(y)};
}

void CBarChart::DrawAxes(platform::DeviceContext& dc)
{
    using namespace detail_barchart;
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, 0});
    dc.MoveTo(Map(originX, originY));
    dc.LineTo(Map(width_, originY));
    dc.MoveTo(Map(originX, originY));
    dc.LineTo(Map(originX, 0.9 * height_));
    xLabels_.clear();
    for (int label : powerchart::LabelledBars(static_cast<int>(points_.size()))) {
        const double x = originX + label * xScale_;
        if (grid) {
            dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, kGrey});
            dc.MoveTo(Map(x, originY));
            dc.LineTo(Map(x, 0.9 * height_));
        }
        xLabels_.push_back(std::to_string(label));
        dc.TextOut(Map(x, originY - 20).x, Map(x, originY - 20).y, xLabels_.back());
    }
    tickStep_ = powerchart::TickStep(yMaximum_, divisions);
    for (int k = 1; k <= (divisions > 0 ? divisions : 10); ++k) {
        const double y = originY + k * tickStep_ * yScale_;
        if (y > 0.9 * height_)
            break;
        dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, grid ? kGrey : 0});
        dc.MoveTo(Map(originX, y));
        dc.LineTo(Map(grid ? width_ : originX + 10, y));
        dc.TextOut(Map(0.4 * originX, y).x, Map(0.4 * originX, y).y, Format("%3.1lf", k * tickStep_));
    }
    dc.TextOut(Map(0.45 * width_, originY / 2.0).x, Map(0.45 * width_, originY / 2.0).y, xTitle);
    dc.TextOut(Map(originX / 4.0, 0.5 * height_).x, Map(originX / 4.0, 0.5 * height_).y, yTitle);
    DrawAxisArrows(dc);
}

void CBarChart::DrawAxisArrows(platform::DeviceContext& dc)
{
    // In the titles' colour: right along the x axis, up along the y axis.
    const double w = width_, h = height_, ox = originX;
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, detail_barchart::kTitle});
    auto line = [&](double x1, double y1, double x2, double y2) {
        dc.MoveTo(Map(x1, y1));
        dc.LineTo(Map(x2, y2));
    };
    line(0.63 * w, 0.078 * h, 0.75 * w, 0.078 * h);
    line(0.73 * w, 0.093 * h, 0.75 * w, 0.078 * h);
    line(0.73 * w, 0.063 * h, 0.75 * w, 0.078 * h);
    line(0.17 * ox, 0.62 * h, 0.27 * ox, 0.65 * h);
    line(0.27 * ox, 0.65 * h, 0.37 * ox, 0.615 * h);
    line(0.27 * ox, 0.65 * h, 0.27 * ox, 0.5 * h);
}

void CBarChart::DrawBars(platform::DeviceContext& dc, bool second)
{
    using namespace detail_barchart;
    for (const auto& p : points_) {
        double value = second ? p.value2 : p.value1;
        bool clipped = false;
        if (value > yMaximum_) {
            value = yMaximum_ + 1;
            clipped = true;
        }
        const double x = originX + p.x * xScale_;
        const platform::Point top = Map(x - 14, originY + value * yScale_);
        const platform::Point bottom = Map(x + 14, originY);
        // The first series solid light blue; the second hatched in red
        // over it, so the first shows through its lines.
        dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, kBarOutline});
        dc.SelectBrush(second ? platform::Brush{false, kRed, platform::HS_BDIAGONAL} : platform::Brush{false, kLightBlue});
        dc.Rectangle(top.x, top.y, bottom.x, bottom.y);
        if (clipped)
            dc.TextOut(top.x, top.y - 20, Format("%.1lf", second ? p.value2 : p.value1));
        if (!second) {
            const int grow = std::max(100, (bottom.y - top.y) * 100);
            hits_.push_back(Hit{platform::Rect{top.x, top.y - grow, bottom.x, bottom.y + grow}, p.id});
        }
    }
}

void CBarChart::Draw(platform::DeviceContext& dc, int width, int height)
{
    width_ = width;
    height_ = height;
    hits_.clear();
    if (points_.empty() || width <= 0 || height <= 0)
        return;
    dc.FillSolidRect(platform::Rect{0, 0, width, height}, platform::RGB(255, 255, 255));
    double largestX = 0.0;
    std::vector<double> values;
    for (const auto& p : points_) {
        largestX = std::max(largestX, p.x);
        values.push_back(std::max(p.value1, p.value2));
    }
    xScale_ = largestX > 0.0 ? (width - originX) / largestX : 1.0;
    yMaximum_ = powerchart::YMaximum(continuousRating, halfHourRating, values);
    yScale_ = powerchart::YScale(height, originY, yMaximum_);
    DrawAxes(dc);
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 4, detail_barchart::kRed});
    for (double rating : {continuousRating, halfHourRating}) {
        if (rating <= 0.0)
            continue;
        dc.MoveTo(Map(originX, originY + rating * yScale_));
        dc.LineTo(Map(width, originY + rating * yScale_));
    }
    DrawBars(dc, false);
    DrawBars(dc, true);
    dc.TextOut(Map(0.45 * width, 0.98 * height).x, Map(0.45 * width, 0.98 * height).y, chartTitle);
    if (continuousRating > 0.0)
        dc.TextOut(Map(0.45 * width, originY + continuousRating * yScale_ + 40).x,
                   Map(0.45 * width, originY + continuousRating * yScale_ + 40).y, legend1);
    if (halfHourRating > 0.0)
        dc.TextOut(Map(0.45 * width, originY + halfHourRating * yScale_ + 40).x,
                   Map(0.45 * width, originY + halfHourRating * yScale_ + 40).y, legend2);
}

int CBarChart::HitTest(int x, int y) const
{
    for (const auto& h : hits_)
        if (x >= h.rect.left && x <= h.rect.right && y >= h.rect.top && y <= h.rect.bottom)
            return h.id;
    return 0;
}
