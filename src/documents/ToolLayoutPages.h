#pragma once
// The page arithmetic of the tool layout sheet: how many pages the selected
// items take, which items each page shows, and the world-to-page mapping
// that fits a world window into a page area.
#include "platform/base/DeviceContext.h"

#include <cstdint>
#include <vector>

namespace layoutsheet {

// Items per page of an operations-per-page mode: 2 (mode 0) or 4 (mode 1);
// any other mode counts 2 per page.
int ItemsPerPage(int mode);
// The number of pages for the selected items.
int GetLayoutPageCount(int mode, int selectedItems);
// Page k (0-based) holds these ids, in selection order.
std::vector<std::vector<std::int32_t>> BuildPageList(int mode, const std::vector<std::int32_t>& selectedIds);

// A world-to-page mapping: page = (world - origin) * scale.
struct PageMapping {
    double scale = 1.0;  // one scale for both directions: the drawing is never stretched
    double originX = 0.0;
    double originY = 0.0;
    double upperX = 0.0;  // the fitted window's upper corner
    double upperY = 0.0;
    double offsetX = 0.0;  // page units that centre the window in the area
    double offsetY = 0.0;

    void WorldToPage(double x, double y, int& px, int& py) const;
    void PageToWorld(double px, double py, double& x, double& y) const;
};

// Fits the world window (x1, y1)-(x2, y2) into a page area of the given size
// keeping its shape: the window grows in the direction that is short for the
// area's shape. A window smaller than 0.00001 both ways is refused (-1); one
// that is thin in one direction takes the other's size there. 1 fitted.
int FitWindow(double x1, double y1, double x2, double y2, double areaWidth, double areaHeight, PageMapping& mapping);

// The cells of a printed page, in the order they are filled: two above each
// other (mode 0) or four, two by two (mode 1). A cell is at most maxWidth
// wide (two per page; one and a half times that across four per page) and
// 0.73 times as high as it is wide, as far as the page allows.
std::vector<platform::Rect> PrintCells(int mode, int pageWidth, int pageHeight, int maxWidth);

// The simulation settings' toolpath colour number as a colour: 1 yellow,
// 2 orange, 3 purple, 4 green, 5 grey, 6 blue, 8 pink, 9 and 10 two browns
// and greens, any other cyan.
platform::COLORREF ToolpathColour(int number);

}  // namespace layoutsheet
