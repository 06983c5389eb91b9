#include "documents/ToolLayoutPages.h"

#include "platform/base/ErrorLog.h"

#include <algorithm>
#include <cmath>

namespace layoutsheet {

int ItemsPerPage(int mode)
{
    if (mode == 1)
        return 4;
    if (mode != 0)
        WRITE_ERROR_LOG("Invalid number of pages.");
    return 2;
}

int GetLayoutPageCount(int mode, int selectedItems)
{
    const int per = ItemsPerPage(mode);
    return selectedItems <= 0 ? 0 : (selectedItems + per - 1) / per;
}

std::vector<std::vector<std::int32_t>> BuildPageList(int mode, const std::vector<std::int32_t>& selectedIds)
{
    const size_t per = static_cast<size_t>(ItemsPerPage(mode));
    std::vector<std::vector<std::int32_t>> pages;
    for (size_t i = 0; i < selectedIds.size(); i += per)
        pages.emplace_back(selectedIds.begin() + static_cast<std::ptrdiff_t>(i),
                           selectedIds.begin() + static_cast<std::ptrdiff_t>(std::min(i + per, selectedIds.size())));
    return pages;
}

void PageMapping::WorldToPage(double x, double y, int& px, int& py) const
{
    px = static_cast<int>((x - originX) * scale + offsetX);
    py = static_cast<int>((y - originY) * scale + offsetY);
}

int FitWindow(double x1, double y1, double x2, double y2, double areaWidth, double areaHeight, PageMapping& mapping)
{
    double w = std::fabs(x2 - x1);
    double h = std::fabs(y2 - y1);
    constexpr double kTiny = 0.00001;
    if ((w < kTiny && h < kTiny) || areaWidth <= 0.0 || areaHeight <= 0.0)
        return -1;
    if (w < kTiny)
        w = h;
    else if (h < kTiny)
        h = w;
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

}  // namespace layoutsheet
