#pragma once
// The tool layout sheet: per sequence item a half section mirrored to a full
// section of the stock before the item, the finished part, the item's own
// contour, its toolpath, the tool at its working position and the axes, with
// a header naming the sheet, the item, its tool and the part. Drawn through
// the device-context interface from plain segments, into the main view's
// client area (white on black) and into the cells of a printed page (on
// white).
#include "documents/ToolLayoutPages.h"
#include "platform/base/DeviceContext.h"

#include <ctime>
#include <string>
#include <vector>

struct LayoutSegment {
    enum Kind : int { Line = 0, Rapid = 1, Arc = 2 };
    int kind = Line;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;                   // lines; arcs: start and end point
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
    LayoutShape toolOutline;  // at its working position
    double toolX = 0.0;     // the working position
    double toolY = 0.0;
    bool hasTool = false;
    // 0 an operation, else the single motion's type (11 start, 12 end of operation).
    int kind = 0;
    // Chosen for printing (the item's selection word).
    bool selected = true;
};

// The colours of the drawing: the simulation settings' blank and part
// colours and the toolpath colour (see layoutsheet::ToolpathColour).
struct LayoutColours {
    platform::COLORREF blank = platform::RGB(70, 185, 153);
    platform::COLORREF part = platform::RGB(255, 255, 0);
    platform::COLORREF toolpath = platform::RGB(0, 255, 255);
};

// What a tool tip over the sheet is given: how to write coordinates (1
// radius, 2 diameter values for X) and the tool's identification (empty
// when the sheet's tool is not in the job).
struct LayoutTipRecord {
    int coordinateKind = 1;
    std::string pointFormat = " X %.5f, Z %.5f ";
    std::string valueFormat = " %.5f ";
    double x = 0.0;
    double y = 0.0;
    double pickDistance = 0.0;
    double value1 = 99999.999;  // no value
    double value2 = 99999.999;
    std::string toolText;
};

// An element of the drawn item: its tool or one of its toolpath motions.
struct LayoutElement {
    enum Kind : int { None = 0, Tool = 1, Motion = 2 };
    int kind = None;
    int index = -1;  // the motion's place in the toolpath
};

class CToolLayoutSheet {
public:
    // The world window of the drawing from the extents of the job: x from
    // 5 % before to 30 % beyond the part, y symmetric about the axis.
    void SetWorldFromExtents(double minX, double maxX, double maxY);
    void SetBlank(LayoutShape blank) { blank_ = std::move(blank); }
    void SetPart(LayoutShape part) { part_ = std::move(part); }
    void SetPartName(std::string name) { partName_ = std::move(name); }
    void SetColours(const LayoutColours& colours) { colours_ = colours; }
    // A text drawn in the drawing area instead of the drawing (a job without
    // blank or part).
    void SetNotice(std::string notice) { notice_ = std::move(notice); }
    // The part's pen width on paper (4 two per page, 6 four per page).
    void SetPrintPartWidth(int width) { printPartWidth_ = width; }

    // Draws one cell of the sheet into the device rectangle: frame, header
    // (with the title when asked; the item's texts when there is one), the
    // drawing of the item (the raw blank and the part only when item is
    // null) and the footer when asked. printing: on white paper.
    void DrawCell(platform::DeviceContext& dc, const platform::Rect& cell, const LayoutSheetItem* item,
                  bool printing, bool title, bool footer, const std::string& footerText = std::string(),
                  const std::string& footerDate = std::string());
    // One printed page: its items in the cells of the mode (cells at most
    // maxWidth wide, see layoutsheet::PrintCells), the title in the first
    // cell, the footer in the last cell of a full page.
    void DrawPrintPage(platform::DeviceContext& dc, const platform::Rect& page, int maxWidth, int mode,
                       const std::vector<const LayoutSheetItem*>& items, const std::string& footerText,
                       const std::string& footerDate);

    const layoutsheet::PageMapping& Mapping() const { return mapping_; }
    // A device point of the last drawn cell as a world point; false outside
    // its drawing area or before a drawing.
    bool DeviceToWorld(int px, int py, double& x, double& y) const;
    // A world point as a device point of the last drawn cell; false before a drawing.
    bool WorldToDevice(double x, double y, int& px, int& py) const;
    // The scale of the last drawing (device units per world unit).
    double Scale() const { return mapping_.scale; }

    // The element of the item at a world point within the distance: its tool
    // (inside the outline's box) before its motions.
    static LayoutElement ElementAt(const LayoutSheetItem& item, double x, double y, double distance);
    // The tip text of an element.
    static std::string ElementText(const LayoutSheetItem& item, const LayoutElement& element,
                                   const LayoutTipRecord& record);

    // The arc as chords (start to end, a full turn added when start > end).
    static std::vector<std::pair<double, double>> ArcPoints(double cx, double cy, double radius, double start,
                                                            double end, int segments = 32);
    // Cohen-Sutherland: false when the line is wholly outside.
    static bool ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                         double ymax);
    // "Date dd/mm/yyyy  Time hh:mm:ss" of the footer.
    static std::string FooterDate(const std::tm& local);

private:
    void DrawFrame(platform::DeviceContext& dc, const platform::Rect& cell, platform::COLORREF ink);
    void DrawHeader(platform::DeviceContext& dc, const platform::Rect& cell, const LayoutSheetItem* item,
                    bool title);
    void DrawDrawing(platform::DeviceContext& dc, const LayoutSheetItem* item, bool printing);
    void DrawAxes(platform::DeviceContext& dc, platform::COLORREF ink);
    void DrawLine(platform::DeviceContext& dc, double x1, double y1, double x2, double y2);
    void DrawShape(platform::DeviceContext& dc, const LayoutShape& shape, bool mirror);

    double wx1_ = 0.0, wy1_ = -1.0, wx2_ = 1.0, wy2_ = 1.0;
    LayoutShape blank_;
    LayoutShape part_;
    std::string partName_;
    std::string notice_;
    LayoutColours colours_;
    int printPartWidth_ = 4;
    layoutsheet::PageMapping mapping_;
    platform::Rect area_;
    bool drawn_ = false;
    bool printing_ = false;
};
