/*
 * Draws the sheet of one operation into a rectangle, and answers which tool or motion lies under a
 * point of it. DrawCell leads the work: it paints frame and header, sets area_ to the space left,
 * fits mapping_ to the world window from SetWorldFromExtents and then hands over to DrawDrawing.
 * Shapes pass through DrawShape, which turns arcs into chords and mirrors them, and end in
 * DrawLine, which clips in world units and converts to device points. area_, mapping_ and drawn_
 * stay as the last cell left them, and the conversions between device and world rely on them. In
 * the world x runs along the axis and y is the radius.
 */
#include "documents/CToolLayoutSheet.h"

#include "platform/base/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace detail_layoutsheet {

constexpr double kDegree = 0.017453292519943295;

// Tells on which sides of the box a point lies: 1 left, 2 right, 4 below, 8 above. A point on the
// border counts as inside. For a box from 0 to 10 both ways, (12, 15) gives 2 | 8 = 10.
int Code(double x, double y, double xmin, double ymin, double xmax, double ymax)
{
    int c = 0;
    if (x < xmin) c |= 1;
    else if (x > xmax) c |= 2;
    if (y < ymin) c |= 4;
    else if (y > ymax) c |= 8;
    return c;
}

// The row heights of the header as parts of the cell's height, from its
// bottom: the header line, the line above the tool row, the line below the
// title, and the text rows' tops.
constexpr double kHeaderLine = 0.8;
// 1.08 * 0.8 = 0.864, which falls between the operation row and the tool row.
constexpr double kToolRowLine = 1.08 * kHeaderLine;
constexpr double kTitleLine = 0.925;
constexpr double kTitleTop = 0.98;
constexpr double kRowStep = 0.07;
constexpr double kTextHeight = 0.04;

// Parts count upwards from the bottom while device y grows downwards, hence the subtraction. In a
// cell from 0 to 1000, part 0.8 gives 1000 - 800 = 200.
int Y(const platform::Rect& cell, double part)
{
    return cell.bottom - static_cast<int>(part * cell.Height());
}

int X(const platform::Rect& cell, double part)
{
    return cell.left + static_cast<int>(part * cell.Width());
}

// The format must ask for no more than two floating-point values. One that asks for a single value
// is fine, as snprintf ignores the extra argument. Results longer than 255 characters are cut.
std::string Format(const std::string& format, double a, double b)
{
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), a, b);
    return text;
}

double DistanceToSegment(double px, double py, const LayoutSegment& s)
{
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double length2 = dx * dx + dy * dy;
    // t is the place of the nearest point along the line, 0 at the start and 1 at the end; a
    // segment without length uses its start. Clamping keeps the point on the segment: from (0, 0)
    // to (10, 0), the point (13, 4) gives t = 1.3, clamped to 1, and a distance of 5.
    double t = length2 > 0.0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

// Measures against the same chords that DrawShape draws, so picking agrees with what is seen. An
// arc with equal start and end angles has no chords and gives the largest double, so it is not
// picked at any ordinary distance.
double DistanceToArc(double px, double py, const LayoutSegment& s)
{
    const auto points = CToolLayoutSheet::ArcPoints(s.cx, s.cy, s.radius, s.start, s.end);
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 1; i < points.size(); ++i) {
        LayoutSegment chord;
        chord.x1 = points[i - 1].first;
        chord.y1 = points[i - 1].second;
        chord.x2 = points[i].first;
        chord.y2 = points[i].second;
        best = std::min(best, DistanceToSegment(px, py, chord));
    }
    return best;
}

}  // namespace detail_layoutsheet

// Extents of 0 to 100 in x and a maxY of 50 give a window from -5 to 130 and from -80 to 80. The
// sign of maxY does not matter.
void CToolLayoutSheet::SetWorldFromExtents(double minX, double maxX, double maxY)
{
    const double span = maxX - minX;
    wx1_ = minX - 0.05 * span;
    wx2_ = maxX + 0.3 * span;
    wy1_ = -1.6 * std::fabs(maxY);
    wy2_ = 1.6 * std::fabs(maxY);
}

// Moves the ends in place, one per round, until both are inside or both lie beyond the same side.
// The ends may already have been changed when the result is false, so they are of use only after
// true.
bool CToolLayoutSheet::ClipLine(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin,
                                double xmax, double ymax)
{
    using detail_layoutsheet::Code;
    int c1 = Code(x1, y1, xmin, ymin, xmax, ymax), c2 = Code(x2, y2, xmin, ymin, xmax, ymax);
    for (int guard = 0; guard < 8; ++guard) {
        if ((c1 | c2) == 0)
            return true;
        // A shared bit means both ends lie beyond the same side, so no part of the line can cross
        // the box.
        if (c1 & c2)
            return false;
        // Takes an end that is outside. The other end does not share its side, or the test above
        // would have returned, so the divisor for that side is not zero. Example with a box from 0
        // to 10: the line (0, 0) to (10, 20) has code 8 at its second end, which moves to x = 0 +
        // 10 * 10 / 20 = 5, y = 10.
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
    // Equal angles mean no arc, not a full turn. A whole circle has to be given as 0 to 360, as
    // DrawAxes does.
    if (start == end)
        return points;
    // An arc from 350 to 10 degrees becomes 350 to 370, a sweep of 20 degrees across zero instead
    // of 340 degrees backwards.
    if (start > end)
        end += 360.0;
    const double step = (end - start) / segments;
    using detail_layoutsheet::kDegree;
    for (int i = 0; i < segments; ++i) {
        const double a = (start + i * step) * kDegree;
        points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    // The last point comes from the end angle itself and not from the summed steps, so rounding
    // leaves no gap to the next segment. 32 segments give 33 points.
    points.emplace_back(cx + radius * std::cos(end * kDegree), cy + radius * std::sin(end * kDegree));
    return points;
}

std::string CToolLayoutSheet::FooterDate(const std::tm& local)
{
    char text[64];
    // std::tm counts months from 0 and years from 1900, hence the two additions.
    std::snprintf(text, sizeof text, "Date %02d/%02d/%02d  Time %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

void CToolLayoutSheet::DrawLine(platform::DeviceContext& dc, double x1, double y1, double x2, double y2)
{
    // mapping_ has to be fitted and area_ set before this runs; DrawCell does both. Clipping in
    // world units keeps lines that leave the window from running into header or footer.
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
    // The second pass draws the same shape with y negated, which turns the half section into a
    // full one.
    for (int side = 0; side < (mirror ? 2 : 1); ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;
        for (const auto& s : shape) {
            if (s.kind == LayoutSegment::Arc) {
                // Mirroring about the axis turns an angle a into 360 - a and reverses the
                // direction, so start and end change places. An arc from 30 to 90 degrees becomes
                // 270 to 330, still running from start to end as ArcPoints expects.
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

void CToolLayoutSheet::DrawFrame(platform::DeviceContext& dc, const platform::Rect& cell, platform::COLORREF ink)
{
    namespace d = detail_layoutsheet;
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, ink});
    dc.SelectBrush(platform::Brush{true, 0});
    dc.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
    // The lines use the same constants as the header's text rows, so both scale with the cell.
    for (double line : {d::kTitleLine, d::kHeaderLine, d::kToolRowLine}) {
        dc.MoveTo(cell.left, d::Y(cell, line));
        dc.LineTo(cell.right, d::Y(cell, line));
    }
}

void CToolLayoutSheet::DrawHeader(platform::DeviceContext& dc, const platform::Rect& cell,
                                  const LayoutSheetItem* item, bool title)
{
    namespace d = detail_layoutsheet;
    using platform::LoadString;
    // Small cells keep a text height of at least 8: a cell 150 high would otherwise get 6. The
    // rows still follow the cell's height.
    const int height = std::max(8, static_cast<int>(d::kTextHeight * cell.Height()));
    const std::string face = printing_ ? "Arial" : "Courier";
    const int titleRow = d::Y(cell, d::kTitleTop);
    const int operationRow = d::Y(cell, d::kTitleTop - d::kRowStep);
    const int toolRow = d::Y(cell, d::kTitleTop - 2 * d::kRowStep);
    if (title) {
        dc.SelectFont(platform::Font{face, height, printing_ ? 700 : 800});
        dc.TextOut(d::X(cell, 0.02), titleRow, LoadString(50192));
    }
    // This font must be selected before the labels are measured below, or the colons would be
    // placed for another font's widths.
    dc.SelectFont(platform::Font{face, height, printing_ ? 700 : 400});
    // The colons stand clear of the longest label, whatever the font.
    const std::string operationLabel = LoadString(50200), toolLabel = LoadString(50193), partLabel = LoadString(50197);
    const int gap = d::X(cell, 0.01) - cell.left;
    const int labelEnd = d::X(cell, 0.02) + std::max(dc.GetTextExtent(operationLabel).cx, dc.GetTextExtent(toolLabel).cx);
    // In a cell 1000 wide starting at 0 the gap is 10 and the colon normally stands at 230. A
    // label 240 wide ends at 260, which moves the colon to 270 and the value to 290.
    const int colonX = std::max(d::X(cell, 0.23), labelEnd + gap);
    const int valueX = colonX + 2 * gap;
    const int partColonX = std::max(d::X(cell, 0.5), d::X(cell, 0.38) + dc.GetTextExtent(partLabel).cx + gap);
    if (title) {
        dc.TextOut(d::X(cell, 0.38), titleRow, partLabel);
        dc.TextOut(partColonX, titleRow, ":");
    }
    dc.TextOut(d::X(cell, 0.02), operationRow, operationLabel);
    dc.TextOut(colonX, operationRow, ":");
    dc.TextOut(d::X(cell, 0.02), toolRow, toolLabel);
    dc.TextOut(colonX, toolRow, ":");
    dc.SelectFont(platform::Font{face, height, 400});
    if (title)
        dc.TextOut(partColonX + 2 * gap, titleRow, partName_);
    // Without an item the labels and colons remain and only the values are left out.
    if (item == nullptr)
        return;
    dc.TextOut(valueX, operationRow, item->name);
    dc.TextOut(d::X(cell, 0.85), operationRow, item->position);
    dc.TextOut(valueX, toolRow, item->tool);
}

void CToolLayoutSheet::DrawAxes(platform::DeviceContext& dc, platform::COLORREF ink)
{
    dc.SelectPen(platform::Pen{platform::PS_DASHDOT, 1, ink});
    // The axes run across the whole fitted window, so this needs mapping_ in its final, centred
    // state.
    DrawLine(dc, mapping_.originX, 0.0, mapping_.upperX, 0.0);
    DrawLine(dc, 0.0, mapping_.originY, 0.0, mapping_.upperY);
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, ink});
    // The mark at the origin grows with the window: for an upper edge of 80 the circle has a
    // radius of 1.2 and the cross reaches 4 to each side.
    const double upper = std::fabs(mapping_.upperY);
    LayoutSegment circle;
    circle.kind = LayoutSegment::Arc;
    circle.radius = 0.015 * upper;
    circle.end = 360.0;
    DrawShape(dc, LayoutShape{circle}, false);
    const double half = 0.05 * upper;
    DrawLine(dc, -half, 0.0, half, 0.0);
    DrawLine(dc, 0.0, -half, 0.0, half);
}

// Later shapes are painted over earlier ones: stock, part, the item's contour, axes, toolpath and
// last the tool. Changing the order changes what stays visible where lines coincide.
void CToolLayoutSheet::DrawDrawing(platform::DeviceContext& dc, const LayoutSheetItem* item, bool printing)
{
    const platform::COLORREF ink = printing ? platform::RGB(0, 0, 0) : platform::RGB(255, 255, 255);
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, colours_.blank});
    DrawShape(dc, item && !item->stock.empty() ? item->stock : blank_, true);
    dc.SelectPen(platform::Pen{platform::PS_SOLID, printing ? printPartWidth_ : 1, colours_.part});
    DrawShape(dc, part_, true);
    if (item) {
        // The pen is selected again because the part may have been drawn with the wide paper pen,
        // while the contour stays one unit wide.
        dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, colours_.part});
        DrawShape(dc, item->contour, true);
    }
    DrawAxes(dc, ink);
    if (item == nullptr)
        return;
    for (const auto& s : item->toolpath) {
        // Rapid motions dotted, white on screen and black on paper.
        if (s.kind == LayoutSegment::Rapid)
            dc.SelectPen(platform::Pen{platform::PS_DOT, 1, ink});
        else
            dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, colours_.toolpath});
        // Each segment goes out as a shape of its own so that it can have its own pen. Toolpath
        // and tool are not mirrored, unlike the sections.
        DrawShape(dc, LayoutShape{s}, false);
    }
    dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, colours_.toolpath});
    DrawShape(dc, item->toolOutline, false);
}

void CToolLayoutSheet::DrawCell(platform::DeviceContext& dc, const platform::Rect& cell, const LayoutSheetItem* item,
                                bool printing, bool title, bool footer, const std::string& footerText,
                                const std::string& footerDate)
{
    namespace d = detail_layoutsheet;
    // Cleared first, so that after either early return below DeviceToWorld and WorldToDevice
    // refuse to answer instead of using the previous cell's mapping.
    drawn_ = false;
    // DrawHeader takes its font and weights from this member, so it has to be set before that
    // call.
    printing_ = printing;
    const platform::COLORREF ink = printing ? platform::RGB(0, 0, 0) : platform::RGB(255, 255, 255);
    dc.FillSolidRect(cell, printing ? platform::RGB(255, 255, 255) : platform::RGB(0, 0, 0));
    dc.SetTextColor(ink);
    dc.SetBkMode(platform::TRANSPARENT);
    dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    DrawFrame(dc, cell, ink);
    DrawHeader(dc, cell, item, title);
    const int textHeight = std::max(8, static_cast<int>(d::kTextHeight * cell.Height()));
    if (footer) {
        dc.SelectFont(platform::Font{printing ? "Arial" : "Courier", textHeight * 4 / 5, 400});
        dc.TextOut(d::X(cell, 0.1), cell.bottom - textHeight, footerText);
        dc.TextOut(d::X(cell, 0.6), cell.bottom - textHeight, footerDate);
    }
    // The drawing area stays one unit inside the frame and below the header line, and gives up one
    // text height at the bottom only when there is a footer.
    area_ = platform::Rect{cell.left + 1, d::Y(cell, d::kHeaderLine) + 1, cell.right - 1,
                           cell.bottom - 1 - (footer ? textHeight : 0)};
    if (!notice_.empty()) {
        dc.SelectFont(platform::Font{printing ? "Arial" : "Courier", textHeight, 700});
        dc.TextOut(d::X(cell, 0.02), area_.top + textHeight, notice_);
        return;
    }
    if (layoutsheet::FitWindow(wx1_, wy1_, wx2_, wy2_, area_.Width(), area_.Height(), mapping_) != 1)
        return;
    // Centre the fitted window on the drawing's own window.
    const double dx = ((mapping_.upperX - mapping_.originX) - (wx2_ - wx1_)) / 2.0;
    // With a fitted window 155 wide and an own window 135 wide, the matching dx is 10. Both edges
    // then move by the same amount, so the window's size and the scale stay as they were fitted.
    const double dy = ((mapping_.upperY - mapping_.originY) - (wy2_ - wy1_)) / 2.0;
    mapping_.originX -= dx;
    mapping_.upperX -= dx;
    mapping_.originY -= dy;
    mapping_.upperY -= dy;
    // From here on area_ and mapping_ belong to the same cell, so points can be converted.
    drawn_ = true;
    DrawDrawing(dc, item, printing);
}

void CToolLayoutSheet::DrawPrintPage(platform::DeviceContext& dc, const platform::Rect& page, int maxWidth, int mode,
                                     const std::vector<const LayoutSheetItem*>& items, const std::string& footerText,
                                     const std::string& footerDate)
{
    const int perPage = layoutsheet::ItemsPerPage(mode);
    // This replaces a width set earlier through SetPrintPartWidth and stays in force after the
    // page.
    SetPrintPartWidth(mode == 1 ? 6 : 4);
    auto cells = layoutsheet::PrintCells(mode, page.Width(), page.Height(), maxWidth);
    // Items beyond the number of cells are not drawn, so the caller has to split the list into
    // pages.
    for (std::size_t k = 0; k < items.size() && k < cells.size(); ++k) {
        platform::Rect cell = cells[k];
        // PrintCells is given only the page's size, so its cells are moved to where the page lies
        // on the device.
        cell.left += page.left;
        cell.right += page.left;
        cell.top += page.top;
        cell.bottom += page.top;
        // The footer depends on the cell's place and not on the last item: with four items per
        // page, a page holding three has no footer.
        const bool last = static_cast<int>(k) + 1 == perPage;
        DrawCell(dc, cell, items[k], true, k == 0, last, footerText, footerDate);
    }
}

bool CToolLayoutSheet::DeviceToWorld(int px, int py, double& x, double& y) const
{
    if (!drawn_ || px < area_.left || px > area_.right || py < area_.top || py > area_.bottom)
        return false;
    // Undoes the shift and the flip of y made in DrawLine: page coordinates start at the lower
    // left corner of area_.
    mapping_.PageToWorld(px - area_.left, area_.bottom - py, x, y);
    return true;
}

bool CToolLayoutSheet::WorldToDevice(double x, double y, int& px, int& py) const
{
    if (!drawn_)
        return false;
    // No check against area_ is made, so a world point outside the window gives a device point
    // outside the drawing area.
    mapping_.WorldToPage(x, y, px, py);
    px += area_.left;
    py = area_.bottom - py;
    return true;
}

LayoutElement CToolLayoutSheet::ElementAt(const LayoutSheetItem& item, double x, double y, double distance)
{
    namespace d = detail_layoutsheet;
    LayoutElement found;
    if (item.hasTool && !item.toolOutline.empty()) {
        // The box starts inside out, with the minima at the largest double and the maxima at its
        // negative, so the first point sets all four sides.
        double xmin = std::numeric_limits<double>::max(), xmax = -xmin, ymin = xmin, ymax = -xmin;
        for (const auto& s : item.toolOutline) {
            for (double px : {s.x1, s.x2}) { xmin = std::min(xmin, px); xmax = std::max(xmax, px); }
            for (double py : {s.y1, s.y2}) { ymin = std::min(ymin, py); ymax = std::max(ymax, py); }
        }
        // The box is widened by the pick distance on each side. A hit returns at once, so the tool
        // wins over a motion passing through it.
        if (x >= xmin - distance && x <= xmax + distance && y >= ymin - distance && y <= ymax + distance)
            return LayoutElement{LayoutElement::Tool, -1};
    }
    double best = distance;
    for (std::size_t i = 0; i < item.toolpath.size(); ++i) {
        const LayoutSegment& s = item.toolpath[i];
        const double away = s.kind == LayoutSegment::Arc ? d::DistanceToArc(x, y, s) : d::DistanceToSegment(x, y, s);
        // best starts at the allowed distance, so motions further away are not found. On a tie the
        // later motion wins: at the point where two motions meet, the second is reported.
        if (away <= best) {
            best = away;
            found = LayoutElement{LayoutElement::Motion, static_cast<int>(i)};
        }
    }
    return found;
}

std::string CToolLayoutSheet::ElementText(const LayoutSheetItem& item, const LayoutElement& element,
                                          const LayoutTipRecord& record)
{
    namespace d = detail_layoutsheet;
    // World y is a radius. With diameter values a y of 25 is written as X 50; x goes out unchanged
    // as the second value.
    const double f = record.coordinateKind == 2 ? 2.0 : 1.0;
    if (element.kind == LayoutElement::Tool) {
        const std::string tool = record.toolText.empty() ? std::string("UNKNOWN") : record.toolText;
        return platform::LoadString(50193) + " : " + tool + "\n" + d::Format(record.pointFormat, f * item.toolY, item.toolX);
    }
    // Covers no element and an index that does not fit this item's toolpath; the text is then
    // empty.
    if (element.kind != LayoutElement::Motion || element.index < 0 ||
        element.index >= static_cast<int>(item.toolpath.size()))
        return {};
    const LayoutSegment& s = item.toolpath[static_cast<std::size_t>(element.index)];
    // The order follows LayoutSegment::Kind, and the clamp below keeps other values of kind within
    // the table.
    static const char* const kinds[] = {"Linear", "Rapid", "Circular"};
    std::string text = std::string(kinds[std::clamp(s.kind, 0, 2)]) + "\n";
    text += d::Format(record.pointFormat, f * s.y1, s.x1) + "\n";
    text += d::Format(record.pointFormat, f * s.y2, s.x2);
    if (s.kind == LayoutSegment::Arc)
        text += "\nR" + d::Format(record.valueFormat, s.radius, 0.0);
    return text;
}
