#pragma once
// The tool layout sheet: per sequence item a half section mirrored to a full
// section of the stock before the item, the finished part, the item's own
// contour, its toolpath and the axes, with a header naming the sheet, the
// item, its tool and the part. Drawn through the device-context interface,
// on screen and on paper, from plain segments.
#include "documents/ToolLayoutPages.h"
#include "platform/base/DeviceContext.h"

#include <string>
#include <vector>

struct LayoutSegment {
    enum Kind : int { Line = 0, Rapid = 1, Arc = 2 };
    int kind = Line;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;            // lines
    double cx = 0.0, cy = 0.0, radius = 0.0, start = 0.0, end = 0.0;  // arcs, degrees
};
using LayoutShape = std::vector<LayoutSegment>;

struct LayoutSheetItem {
    int id = 0;
    std::string name;
    std::string tool;       // tool identification, "UNKNOWN" when none
    std::string position;   // "3 of 7"
    LayoutShape stock;      // empty: the raw blank
    LayoutShape contour;    // the item's own contour
    LayoutShape toolpath;
    // 0 an operation, else the single motion's type (11 start, 12 end of operation).
    int kind = 0;
    // Chosen for printing (the item's selection word).
    bool selected = true;
};

class CToolLayoutSheet {
public:
    // The world window of the drawing from the extents of the job.
    void SetWorldFromExtents(double minX, double maxX, double maxY);
    void SetBlank(LayoutShape blank) { blank_ = std::move(blank); }
    void SetPart(LayoutShape part) { part_ = std::move(part); }
    void SetPartName(std::string name) { partName_ = std::move(name); }
    // A text drawn instead of the sheet (a job without blank or part).
    void SetNotice(std::string notice) { notice_ = std::move(notice); }

    // Draws one cell of the sheet into the device rectangle: frame, header
    // (with the title when asked) and the drawing of the item (the raw blank
    // and the part only when item is null). printing: black lines on white.
    void DrawCell(platform::DeviceContext& dc, const platform::Rect& cell, const LayoutSheetItem* item,
                  bool printing, bool title, bool footer, const std::string& footerText = std::string());

    const layoutsheet::PageMapping& Mapping() const { return mapping_; }

    // The arc as chords (start to end, a full turn added when start > end).
    static std::vector<std::pair<double, double>> ArcPoints(double cx, double cy, double radius, double start,
                                                            double end, int segments = 32);
    // Cohen-Sutherland: false when the line is wholly outside.
    static bool ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                         double ymax);

private:
    void DrawLine(platform::DeviceContext& dc, double x1, double y1, double x2, double y2);
    void DrawShape(platform::DeviceContext& dc, const LayoutShape& shape, bool mirror);

    double wx1_ = 0.0, wy1_ = -1.0, wx2_ = 1.0, wy2_ = 1.0;
    LayoutShape blank_;
    LayoutShape part_;
    std::string partName_;
    std::string notice_;
    layoutsheet::PageMapping mapping_;
    platform::Rect area_;
};
