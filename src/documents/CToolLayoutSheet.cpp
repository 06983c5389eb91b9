#include "documents/CToolLayoutSheet.h"

#include <cmath>

namespace detail_layoutsheet {

int Code(double x, double y, double xmin, double ymin, double xmax, double ymax)
{
    int c = 0;
    if (x < xmin) c |= 1;
    else if (x > xmax) c |= 2;
    if (y < ymin) c |= 4;
    else if (y > ymax) c |= 8;
    return c;
}

}  // namespace detail_layoutsheet

void CToolLayoutSheet::SetWorldFromExtents(double minX, double maxX, double maxY)
{
    const double span = maxX - minX;
    wx1_ = minX - 0.05 * span;
    wx2_ = maxX + 0.3 * span;
    wy1_ = -1.6 * std::fabs(maxY);
    wy2_ = 1.6 * std::fabs(maxY);
}

bool CToolLayoutSheet::ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
                                double xmax, double ymax)
{
    using detail_layoutsheet::Code;
    int c1 = Code(x1, y1, xmin, ymin, xmax, ymax), c2 = Code(x2, y2, xmin, ymin, xmax, ymax);
    for (int guard = 0; guard < 8; ++guard) {
        if ((c1 | c2) == 0)
            return true;
        if (c1 & c2)
            return false;
        const int out = c1 ? c1 : c2;
        double x = 0.0, y = 0.0;
        if (out & 8) { x = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1); y = ymax; }
        else if (out & 4) { x = x1 + (x2 - x1) * (ymin - y1) / (y2 - y1); y = ymin; }
        else if (out & 2) { y = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1); x = xmax; }
        else { y = y1 + (y2 - y1) * (xmin - x1) / (x2 - x1); x = xmin; }
        if (out == c1) { x1 = x; y1 = y; c1 = Code(x1, y1, xmin, ymin, xmax, ymax); }
        else { x2 = x; y2 = y; c2 = Code(x2, y2, xmin, ymin, xmax, ymax); }
    }
    return false;
}

std::vector<std::pair<double, double>> CToolLayoutSheet::ArcPoints(double cx, double cy, double radius, double start,
                                                                   double end, int segments)
{
    std::vector<std::pair<double, double>> points;
    if (start == end)
        return points;
    if (start > end)
        end += 360.0;
    const double step = (end - start) / segments;
    constexpr double kRad = 0.017453292519943295;
    for (int i = 0; i < segments; ++i) {
        const double a = (start + i * step) * kRad;
        points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    points.emplace_back(cx + radius * std::cos(end * kRad), cy + radius * std::sin(end * kRad));
    return points;
}

void CToolLayoutSheet::DrawLine(platform::DeviceContext& dc, double x1, double y1, double x2, double y2)
{
    if (!ClipLine(x1, y1, x2, y2, mapping_.originX, mapping_.originY, mapping_.upperX, mapping_.upperY))
        return;
    int px1, py1, px2, py2;
    mapping_.WorldToPage(x1, y1, px1, py1);
    mapping_.WorldToPage(x2, y2, px2, py2);
    // y upwards on the page, downwards on the device.
    dc.MoveTo(area_.left + px1, area_.bottom - py1);
    dc.LineTo(area_.left + px2, area_.bottom - py2);
}

void CToolLayoutSheet::DrawShape(platform::DeviceContext& dc, const LayoutShape& shape, bool mirror)
{
    for (int side = 0; side < (mirror ? 2 : 1); ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;
        for (const auto& s : shape) {
            if (s.kind == LayoutSegment::Arc) {
                const double start = side == 0 ? s.start : 360.0 - s.end;
                const double end = side == 0 ? s.end : 360.0 - s.start;
                const auto points = ArcPoints(s.cx, sign * s.cy, s.radius, start, end);
                for (size_t i = 1; i < points.size(); ++i)
                    DrawLine(dc, points[i - 1].first, points[i - 1].second, points[i].first, points[i].second);
            } else {
                DrawLine(dc, s.x1, sign * s.y1, s.x2, sign * s.y2);
            }
        }
    }
}

void CToolLayoutSheet::DrawCell(platform::DeviceContext& dc, const platform::Rect& cell, const LayoutSheetItem* item,
                                bool printing, bool title, bool footer, const std::string& footerText)
{
    const platform::COLORREF ink = printing ? platform::RGB(0, 0, 0) : platform::RGB(255, 255, 255);
    dc.FillSolidRect(cell, printing ? platform::RGB(255, 255, 255) : platform::RGB(0, 0, 0));
    dc.SetTextColor(ink);
    dc.SetBkMode(platform::TRANSPARENT);
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, ink});
    dc.SelectBrush(platform::Brush{true, 0});
    dc.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
    const int header = cell.top + cell.Height() / 5;
    dc.MoveTo(cell.left, header);
    dc.LineTo(cell.right, header);
    const int line = 18;
    int y = cell.top + 4;
    if (title) {
        dc.TextOut(cell.left + 8, y, "Tool layout sheet");
        dc.TextOut(cell.left + cell.Width() * 38 / 100, y, "Part name : " + partName_);
    }
    y += line;
    dc.TextOut(cell.left + 8, y, "Operation name : " + (item ? item->name : std::string()));
    if (item)
        dc.TextOut(cell.left + cell.Width() * 80 / 100, y, item->position);
    y += line;
    dc.TextOut(cell.left + 8, y, "Tool name : " + (item ? item->tool : std::string()));
    if (footer)
        dc.TextOut(cell.left + 8, cell.bottom - line, footerText);
    if (!notice_.empty()) {
        dc.TextOut(cell.left + 8, header + line, notice_);
        return;
    }
    area_ = platform::Rect{cell.left + 2, header + 2, cell.right - 2, cell.bottom - (footer ? line : 2)};
    if (layoutsheet::FitWindow(wx1_, wy1_, wx2_, wy2_, area_.Width(), area_.Height(), mapping_) != 1)
        return;
    // Centre the fitted window on the drawing's own window.
    const double dx = ((mapping_.upperX - mapping_.originX) - (wx2_ - wx1_)) / 2.0;
    const double dy = ((mapping_.upperY - mapping_.originY) - (wy2_ - wy1_)) / 2.0;
    mapping_.originX -= dx;
    mapping_.upperX -= dx;
    mapping_.originY -= dy;
    mapping_.upperY -= dy;
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, platform::RGB(70, 185, 153)});
    DrawShape(dc, item && !item->stock.empty() ? item->stock : blank_, true);
    dc.SelectPen(platform::Pen{platform::PS_SOLID, printing ? 4 : 1, platform::RGB(255, 255, 0)});
    DrawShape(dc, part_, true);
    if (item) {
        dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, platform::RGB(255, 255, 0)});
        DrawShape(dc, item->contour, true);
    }
    dc.SelectPen(platform::Pen{platform::PS_DASHDOT, 1, ink});
    DrawLine(dc, mapping_.originX, 0.0, mapping_.upperX, 0.0);
    DrawLine(dc, 0.0, mapping_.originY, 0.0, mapping_.upperY);
    if (item) {
        for (const auto& s : item->toolpath) {
            dc.SelectPen(platform::Pen{s.kind == LayoutSegment::Rapid ? platform::PS_DOT : platform::PS_SOLID, 1,
                                       platform::RGB(0, 255, 255)});
            DrawShape(dc, LayoutShape{s}, false);
        }
    }
}
