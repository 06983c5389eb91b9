/*
 * Splits the selected items into pages, places the cells of a printed page and maps a world window
 * onto a page area. The page count and the page list both take their page size from ItemsPerPage,
 * so they agree on how many pages there are. FitWindow fills a PageMapping, whose two methods then
 * convert points in either direction. The functions keep no state between calls.
 */
#include "documents/ToolLayoutPages.h"

#include "platform/base/ErrorLog.h"

#include <algorithm>
#include <cmath>

namespace layoutsheet {

int ItemsPerPage(int mode)
{
    if (mode == 1)
        return 4;
    // An unknown mode is logged but still yields 2, so the callers never divide by zero or step by
    // zero.
    if (mode != 0)
        WRITE_ERROR_LOG("Invalid number of pages.");
    return 2;
}

int GetLayoutPageCount(int mode, int selectedItems)
{
    const int per = ItemsPerPage(mode);
    // Rounds up: 5 items at 4 per page give (5 + 3) / 4 = 2 pages.
    return selectedItems <= 0 ? 0 : (selectedItems + per - 1) / per;
}

std::vector<std::vector<std::int32_t>> BuildPageList(int mode, const std::vector<std::int32_t>& selectedIds)
{
    const size_t per = static_cast<size_t>(ItemsPerPage(mode));
    std::vector<std::vector<std::int32_t>> pages;
    // The last page may be short: 5 ids at 2 per page give pages of 2, 2 and 1.
    for (size_t i = 0; i < selectedIds.size(); i += per)
        pages.emplace_back(selectedIds.begin() + static_cast<std::ptrdiff_t>(i),
                           selectedIds.begin() + static_cast<std::ptrdiff_t>(std::min(i + per, selectedIds.size())));
    return pages;
}

void PageMapping::WorldToPage(double x, double y, int& px, int& py) const
{
    // The cast cuts toward zero, so converting back can miss the start point by a fraction of a
    // page unit.
    px = static_cast<int>((x - originX) * scale + offsetX);
    py = static_cast<int>((y - originY) * scale + offsetY);
}

void PageMapping::PageToWorld(double px, double py, double& x, double& y) const
{
    x = (px - offsetX) / scale + originX;
    y = (py - offsetY) / scale + originY;
}

int FitWindow(double x1, double y1, double x2, double y2, double areaWidth, double areaHeight, PageMapping& mapping)
{
    double w = std::fabs(x2 - x1);
    double h = std::fabs(y2 - y1);
    constexpr double kTiny = 0.00001;
    // A refused window leaves the mapping as it was.
    if ((w < kTiny && h < kTiny) || areaWidth <= 0.0 || areaHeight <= 0.0)
        return -1;
    if (w < kTiny)
        w = h;
    else if (h < kTiny)
        h = w;
    // A 10 by 2 window in a 200 by 100 area has w / h = 5 against a ratio of 2, so h grows to 5
    // and the scale is 20.
    const double ratio = areaWidth / areaHeight;
    // Closed form: grow the short direction so that w / h equals the area's ratio.
    if (w / h > ratio)
        h = w / ratio;
    else
        w = h * ratio;
    mapping.scale = areaWidth / w;
    mapping.originX = std::min(x1, x2);
    mapping.originY = std::min(y1, y2);
    mapping.upperX = mapping.originX + w;
    mapping.upperY = mapping.originY + h;
    mapping.offsetX = 0.0;
    mapping.offsetY = 0.0;
    return 1;
}

std::vector<platform::Rect> PrintCells(int mode, int pageWidth, int pageHeight, int maxWidth)
{
    std::vector<platform::Rect> cells;
    const int across = mode == 1 ? 2 : 1;
    const int total = std::min(pageWidth, mode == 1 ? maxWidth * 3 / 2 : maxWidth);
    const int gap = std::max(1, pageHeight / 100);
    // With mode 1, maxWidth 400 and a page of 1000 by 800, total is 600, the gap 8, the width 300
    // - 8 = 292 and the height 213.
    const int width = total / across - (across - 1) * gap;
    const int height = std::min(pageHeight / 2 - gap, static_cast<int>(0.73 * width));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < across; ++column) {
            const int left = column * (width + gap);
            const int top = row * (height + gap);
            cells.push_back(platform::Rect{left, top, left + width, top + height});
        }
    return cells;
}

platform::COLORREF ToolpathColour(int number)
{
    switch (number) {
    case 1: return platform::RGB(255, 255, 0);
    case 2: return platform::RGB(255, 128, 64);
    case 3: return platform::RGB(128, 0, 128);
    case 4: return platform::RGB(0, 255, 0);
    case 5: return platform::RGB(128, 128, 128);
    case 6: return platform::RGB(0, 0, 255);
    case 8: return platform::RGB(255, 128, 255);
    case 9: return platform::RGB(166, 140, 106);
    case 10: return platform::RGB(163, 206, 18);
    default: return platform::RGB(0, 255, 255);
    }
}

}  // namespace layoutsheet
