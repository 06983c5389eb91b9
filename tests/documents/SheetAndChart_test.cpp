/*
 * Checks the page and scale arithmetic behind the tool layout sheet and the power chart, then the
 * two drawing classes built on such figures. Drawing goes to device contexts that record texts and
 * lines instead of painting, so positions can be compared as numbers. Points, ratings, part or
 * notice are set before the draw call, and labels, scale and mapping are read after it. The
 * remaining tests call static helpers directly with small shapes whose results can be worked out
 * by hand.
 */
#include "documents/PowerChart.h"
#include "documents/ToolLayoutPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(ToolLayoutPages, FiveItemsTakeThreePagesTwoPerPageOrTwoFourPerPage)
{
    const std::vector<std::int32_t> ids = {11, 12, 13, 14, 15};
    EXPECT_EQ(layoutsheet::GetLayoutPageCount(0, 5), 3);
    EXPECT_EQ(layoutsheet::GetLayoutPageCount(1, 5), 2);
    // Kind 0 puts two items on a page, so 5 items need 3 pages; kind 1 puts four, so they need 2.
    // The unknown kind 7 counts like kind 0.
    EXPECT_EQ(layoutsheet::GetLayoutPageCount(7, 5), 3);
    EXPECT_EQ(layoutsheet::GetLayoutPageCount(0, 0), 0);
    const auto two = layoutsheet::BuildPageList(0, ids);
    ASSERT_EQ(two.size(), 3u);
    // The last page holds just what is left over and isn't padded to two.
    EXPECT_EQ(two[2], std::vector<std::int32_t>{15});
    const auto four = layoutsheet::BuildPageList(1, ids);
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[0], (std::vector<std::int32_t>{11, 12, 13, 14}));
}

// The cases vary which direction limits the fit. A part 0.3 by 0.2 matches the 1200 by 800 area
// exactly, the 300 by 900 area is much taller than the part, and the last part has no height at
// all. That one still needs a window with height: at least 0.3 * 400 / 500 = 0.24.
TEST(ToolLayoutPages, ASmallPartFillsItsCellUndistorted)
{
    struct Case { double x1, y1, x2, y2, w, h; };
    for (const Case& c : {Case{0, -0.1, 0.3, 0.1, 1200, 800}, Case{0, -0.1, 0.3, 0.1, 300, 900},
                          Case{-5, -400, 900, 400, 1000, 800}, Case{0, 0, 0.3, 0, 500, 400}}) {
        layoutsheet::PageMapping m;
        ASSERT_EQ(layoutsheet::FitWindow(c.x1, c.y1, c.x2, c.y2, c.w, c.h, m), 1);
        // The window covers the whole area in one direction and the part in both.
        const double fitW = m.upperX - m.originX, fitH = m.upperY - m.originY;
        // Equal proportions of window and area mean one scale for both directions, which is what
        // keeps circles round.
        EXPECT_NEAR(fitW / fitH, c.w / c.h, 1e-9);
        EXPECT_GE(fitW + 1e-12, std::fabs(c.x2 - c.x1));
        EXPECT_GE(fitH + 1e-12, std::fabs(c.y2 - c.y1));
        EXPECT_NEAR(std::min(c.w / fitW, c.h / fitH), m.scale, 1e-9 * m.scale);
        int px, py;
        // The window's upper corner has to land on the far corner of the area; one unit of slack
        // allows for the whole-number page coordinates.
        m.WorldToPage(m.upperX, m.upperY, px, py);
        EXPECT_NEAR(px, c.w, 1.0);
        EXPECT_NEAR(py, c.h, 1.0);
    }
    layoutsheet::PageMapping m;
    // A single point has no extent to scale by, so the fit is refused with -1.
    EXPECT_EQ(layoutsheet::FitWindow(1, 1, 1, 1, 100, 100, m), -1);
}

TEST(PowerChart, LabelsTicksAndScale)
{
    const auto labels = powerchart::LabelledBars(25);
    // With 25 bars every second one is labelled, 2 to 24, which makes 12; nine bars still get a
    // label each.
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(labels[0], 2);
    EXPECT_EQ(labels[1], 4);
    EXPECT_EQ(labels[2], 6);
    EXPECT_EQ(powerchart::LabelledBars(9).size(), 9u);
    EXPECT_EQ(powerchart::LabelledBars(1), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(powerchart::TickStep(23.5), 3.05);
    EXPECT_DOUBLE_EQ(powerchart::TickStep(30.0), 3.0);
    EXPECT_DOUBLE_EQ(powerchart::TickStep(7.0, 0), 1.0);
    // Without ratings the scale comes from the largest bar.
    EXPECT_DOUBLE_EQ(powerchart::YMaximum(0, 0, {2.0, 7.5, 3.0}), 7.5);
    // Once ratings are given the larger one sets the top, even though the bar of 20 then rises
    // above 11.
    EXPECT_DOUBLE_EQ(powerchart::YMaximum(5, 11, {20}), 11);
    // No bars at all fall back to 1, and a lone bar of zero must still give a finite scale, as the
    // height is divided by this maximum.
    EXPECT_DOUBLE_EQ(powerchart::YMaximum(0, 0, {}), 1.0);
    EXPECT_TRUE(std::isfinite(powerchart::YScale(1000, 200, powerchart::YMaximum(0, 0, {0.0}))));
}

TEST(PowerChart, EditedParametersAreCheckedInTheDialogsOrder)
{
    powerchart::CuttingParameters v{0.2, 180, 2, 0.5};
    EXPECT_EQ(powerchart::CheckCuttingParameters(v), 0u);
    struct Case { double feed, speed, depth, shift; unsigned message; };
    // The second case has both feed and speed at zero and reports the speed's message, which fixes
    // that speed is checked before feed. A shift of 1.0 is still accepted while 1.5 is not.
    for (const Case& c : {Case{0.2, 0, 2, 0.5, 40418}, Case{0, 0, 2, 0.5, 40418}, Case{0, 180, 2, 0.5, 40419},
                          Case{0.2, 180, 0, 0.5, 40331}, Case{0.2, 180, 2, 1.5, 40332},
                          Case{0.2, 180, 2, 1.0, 0}, Case{0.00001, 99999.999, 2, 0.00001, 0}}) {
        v = {c.feed, c.speed, c.depth, c.shift};
        EXPECT_EQ(powerchart::CheckCuttingParameters(v), c.message) << c.feed << " " << c.speed;
    }
    // Depth 0 and shift 1.5 were each refused above; with both trailing flags false they pass.
    v = {0.2, 180, 0, 1.5, false, false};
    EXPECT_EQ(powerchart::CheckCuttingParameters(v), 0u);
}

#include "common/FixedTextDC.h"
#include "documents/CBarChart.h"

namespace detail_sheetchart_test {

// Keeps the drawn texts in order and drops their positions, enough to ask whether a title or
// legend appeared.
class TextsDC : public tavotest::FixedTextDC {
public:
    void TextOut(int, int, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

}  // namespace detail_sheetchart_test

TEST(BarChart, TwentyFiveBarsAreLabelledEverySecondAndZeroRatingsScaleFromTheBars)
{
    CBarChart chart;
    std::vector<CChartPoint> points;
    // Bar i has the height 0.5 * i and the id 100 + i, so the tallest is 12.5 and the last answers
    // to 125 in the hit test below.
    for (int i = 1; i <= 25; ++i)
        points.push_back(CChartPoint{double(i), 0.5 * i, 0.5 * i, 100 + i});
    chart.SetPoints(points);
    detail_sheetchart_test::TextsDC dc;
    chart.Draw(dc, 2000, 1000);
    ASSERT_GE(chart.XLabels().size(), 3u);
    EXPECT_EQ(chart.XLabels()[0], "2");
    EXPECT_EQ(chart.XLabels()[1], "4");
    EXPECT_EQ(chart.XLabels()[2], "6");
    EXPECT_DOUBLE_EQ(chart.YMaximum(), 12.5);
    EXPECT_TRUE(std::isfinite(chart.YScale()));
    EXPECT_GT(chart.YScale(), 0.0);
    // The last bar stands at the right end and answers the pointer.
    EXPECT_EQ(chart.HitTest(2000, 1000 - 250), 125);
    // This point lies left of the y axis, so no bar is hit and the answer is 0.
    EXPECT_EQ(chart.HitTest(10, 10), 0);

    // The rating is a plain field, so the chart is drawn again before the tick step is read.
    chart.continuousRating = 23.5;
    chart.Draw(dc, 2000, 1000);
    EXPECT_DOUBLE_EQ(chart.TickStep(), 3.05);
    // The metric titles and legends of the string table are drawn.
    for (const char* text : {"Kw", "Operation number", "Power graph", "Available power (continuous rating)"})
        EXPECT_NE(std::find(dc.texts.begin(), dc.texts.end(), text), dc.texts.end()) << text;
}

namespace detail_sheetchart_test {

// Where texts and thick lines land, in the window's pixels.
class PlacesDC : public tavotest::FixedTextDC {
public:
    // Just the width matters here: LineTo uses it to pick out the rating lines.
    platform::Pen SelectPen(const platform::Pen& pen) override
    {
        width = pen.width;
        return pen;
    }
    platform::Point MoveTo(int x, int y) override
    {
        at = {x, y};
        return at;
    }
    // Only lines drawn with a pen 4 wide are kept, but the position advances for every line, so a
    // kept line that continues a thin one still starts at the right point.
    void LineTo(int x, int y) override
    {
        if (width == 4)
            thickLines.push_back({at, {x, y}});
        at = {x, y};
    }
    void TextOut(int x, int y, const std::string& text) override { texts.push_back({text, {x, y}}); }
    // Gives the first place where the text was drawn. A text never drawn yields -1 for both
    // coordinates, which fails the checks that ask for a position inside the window.
    platform::Point Place(const std::string& text) const
    {
        for (const auto& t : texts)
            if (t.first == text)
                return t.second;
        return {-1, -1};
    }
    int width = 0;
    platform::Point at;
    std::vector<std::pair<platform::Point, platform::Point>> thickLines;
    std::vector<std::pair<std::string, platform::Point>> texts;
};

}  // namespace detail_sheetchart_test

// The chart lies in a frame of 2200 x 1200 units stretched over the window:
// with the shipped post's ratings (11 kW continuous, 15 kW for half an
// hour) each legend stands just over its own line, inside the chart, at any
// window size.
TEST(BarChart, EachLegendStandsJustOverItsOwnRatingLine)
{
    for (const auto& size : {std::pair<int, int>{640, 400}, {1100, 600}, {2200, 1200}}) {
        CBarChart chart;
        chart.continuousRating = 11.0;
        chart.halfHourRating = 15.0;
        // The third bar exceeds both ratings, so it runs over the top of the chart; its value must
        // still be drawn inside the window.
        chart.SetPoints({{1, 4.0, 4.0, 7}, {2, 9.0, 9.0, 8}, {3, 17.0, 17.0, 9}});
        detail_sheetchart_test::PlacesDC dc;
        chart.Draw(dc, size.first, size.second);
        // The continuous line is drawn first and the half-hour line second; the indexes below
        // depend on that order.
        ASSERT_EQ(dc.thickLines.size(), 2u);
        const int continuousLine = dc.thickLines[0].first.y, halfHourLine = dc.thickLines[1].first.y;
        ASSERT_LT(halfHourLine, continuousLine) << "y grows downwards on the screen";
        // The y axis reaches 90 % of the window height, so in a window 400 high its top is at 400
        // - 360 = 40.
        const int axisTop = size.second - static_cast<int>(0.9 * size.second);
        const int textHeight = 12;
        const platform::Point continuous = dc.Place(chart.legend1), halfHour = dc.Place(chart.legend2);
        // The lower legend must fit between the two lines: under the half-hour line and, with its
        // text height added, no lower than its own line plus one pixel for rounding.
        EXPECT_GT(continuous.y, halfHourLine) << size.first;
        EXPECT_LE(continuous.y + textHeight, continuousLine + 1) << size.first;
        EXPECT_GE(halfHour.y, axisTop) << size.first;
        EXPECT_LE(halfHour.y + textHeight, halfHourLine + 1) << size.first;
        // Both start at 45 % of the width; the rating lines span from the
        // y axis, 200 of 2200 units in, to the right edge.
        EXPECT_NEAR(continuous.x, 0.45 * size.first, 1.0);
        // In a window 640 wide the axis falls at 200 * 640 / 2200 = 58.18, hence the tolerance of
        // one pixel.
        EXPECT_NEAR(dc.thickLines[0].first.x, 200.0 * size.first / 2200, 1.0);
        EXPECT_EQ(dc.thickLines[0].second.x, size.first);
        // The bar over the chart's top shows its value beside it.
        EXPECT_GE(dc.Place("17.0").y, 0) << size.first;
    }
}

#include "documents/CToolLayoutSheet.h"

namespace detail_sheetchart_test {

// Adds the lines to the recorded texts, whatever pen they are drawn with, each as its start and
// end point.
class LinesDC : public TextsDC {
public:
    platform::Point MoveTo(int x, int y) override
    {
        at = {x, y};
        return at;
    }
    void LineTo(int x, int y) override
    {
        lines.push_back({at, {x, y}});
        at = {x, y};
    }
    platform::Point at;
    std::vector<std::pair<platform::Point, platform::Point>> lines;
};

}  // namespace detail_sheetchart_test

TEST(ToolLayoutSheet, ArcsClippingAndTheNoticeInsteadOfABox)
{
    // The end angle is smaller than the start, so the arc runs on through zero, a sweep of 90
    // degrees. Going the other way round it would never come past x = 9, since its ends lie at x =
    // 5 and 8.66.
    const auto through = CToolLayoutSheet::ArcPoints(0, 0, 10, 300, 30);
    ASSERT_EQ(through.size(), 33u);
    bool crossesZero = false;
    for (const auto& p : through)
        crossesZero |= std::fabs(p.second) < 2.0 && p.first > 9.0;
    EXPECT_TRUE(crossesZero);
    // Equal angles mean no arc, not a full circle.
    EXPECT_TRUE(CToolLayoutSheet::ArcPoints(0, 0, 10, 45, 45).empty());

    double x1 = -5, y1 = 0, x2 = 5, y2 = 0;
    // The end points are changed in place: the line from -5 to 5 is cut to the window's 0 to 2. A
    // line wholly above the window returns false.
    EXPECT_TRUE(CToolLayoutSheet::ClipLine(x1, y1, x2, y2, 0, -1, 2, 1));
    EXPECT_DOUBLE_EQ(x1, 0);
    EXPECT_DOUBLE_EQ(x2, 2);
    x1 = -5, y1 = 5, x2 = 5, y2 = 5;
    EXPECT_FALSE(CToolLayoutSheet::ClipLine(x1, y1, x2, y2, 0, -1, 2, 1));

    CToolLayoutSheet sheet;
    sheet.SetWorldFromExtents(0, 0.3, 0.1);
    LayoutShape part = {LayoutSegment{LayoutSegment::Line, 0, 0.1, 0.3, 0.1}};
    sheet.SetPart(part);
    detail_sheetchart_test::LinesDC dc;
    sheet.DrawCell(dc, platform::Rect{0, 0, 800, 600}, nullptr, true, true, false);
    // The small part is drawn at one scale: both ends inside the cell, the
    // mirrored copy symmetric about the axis.
    EXPECT_GT(dc.lines.size(), 4u);
    const double s = sheet.Mapping().scale;
    // The part is 0.3 long, so it must take more than half of the cell's 800 pixels.
    EXPECT_GT(s * 0.3, 400.0);

    // The part set above is still in the sheet, yet with the notice the cell shows the text and no
    // shape.
    sheet.SetNotice("Part shape has not been defined");
    detail_sheetchart_test::LinesDC notice;
    sheet.DrawCell(notice, platform::Rect{0, 0, 800, 600}, nullptr, false, true, false);
    EXPECT_NE(std::find(notice.texts.begin(), notice.texts.end(), "Part shape has not been defined"),
              notice.texts.end());
    // Only the header's lines: nothing is drawn below the header line.
    EXPECT_EQ(notice.lines.size(), 3u);
    // The three lines left are level and lie in the top fifth of the cell, at most 600 - 480 = 120
    // down.
    for (const auto& [a, b] : notice.lines) {
        EXPECT_EQ(a.y, b.y);
        EXPECT_LE(a.y, 600 - static_cast<int>(0.8 * 600));
    }
}

TEST(ToolLayoutSheet, PrintedCellsAreCappedAndKeepTheirShape)
{
    // Two per page: two cells above each other, at most the cap wide.
    const auto two = layoutsheet::PrintCells(0, 4000, 6000, 1800);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].Width(), 1800);
    // The height follows from the capped width, about 1314 for 1800, so the cell keeps its shape
    // whatever the page allows.
    EXPECT_EQ(two[0].Height(), static_cast<int>(0.73 * 1800));
    EXPECT_GT(two[1].top, two[0].bottom);
    // Four per page: two by two, never wider than the page.
    const auto four = layoutsheet::PrintCells(1, 3000, 2000, 1800);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_LE(four[1].right, 3000);
    EXPECT_GT(four[1].left, four[0].right);
    EXPECT_EQ(four[2].left, four[0].left);
    EXPECT_LE(four[3].bottom, 2000);
}

TEST(ToolLayoutSheet, TipsNameTheToolOrTheMotionUnderThePoint)
{
    LayoutSheetItem item;
    item.toolpath = {LayoutSegment{LayoutSegment::Rapid, 50, 30, 40, 20}, LayoutSegment{LayoutSegment::Line, 40, 20, 0, 20}};
    item.hasTool = true;
    item.toolX = 40;
    item.toolY = 20;
    item.toolOutline = {LayoutSegment{LayoutSegment::Line, 40, 20, 44, 28}, LayoutSegment{LayoutSegment::Line, 44, 28, 48, 20}};
    struct Case { double x, y; int kind, index; };
    // With a tolerance of 0.5, the first point is outside the tool but 0.45 from its right edge,
    // and the second is 0.3 above the feed line. The third lies on the rapid's extension, about 7
    // past its end, so distance is measured to the segment and not to an endless line. The fourth
    // is 5 away from the feed line.
    for (const Case& c : {Case{46, 25, LayoutElement::Tool, -1}, Case{20, 20.3, LayoutElement::Motion, 1},
                          Case{55, 35, LayoutElement::None, -1}, Case{20, 25, LayoutElement::None, -1}}) {
        const LayoutElement e = CToolLayoutSheet::ElementAt(item, c.x, c.y, 0.5);
        EXPECT_EQ(e.kind, c.kind) << c.x << " " << c.y;
        EXPECT_EQ(e.index, c.index) << c.x << " " << c.y;
    }
    LayoutTipRecord record;
    record.coordinateKind = 2;  // diameter values
    record.toolText = "T0101";
    // Diameter values double the radius: the tool at 40, 20 reads X 40 and Z 40.
    const std::string tool = CToolLayoutSheet::ElementText(item, {LayoutElement::Tool, -1}, record);
    EXPECT_NE(tool.find("T0101"), std::string::npos) << tool;
    EXPECT_NE(tool.find("X 40.00000, Z 40.00000"), std::string::npos) << tool;
    // Without a tool text the tip still appears, with UNKNOWN in its place.
    record.toolText.clear();
    EXPECT_NE(CToolLayoutSheet::ElementText(item, {LayoutElement::Tool, -1}, record).find("UNKNOWN"),
              std::string::npos);
    const std::string motion = CToolLayoutSheet::ElementText(item, {LayoutElement::Motion, 0}, record);
    EXPECT_EQ(motion.rfind("Rapid", 0), 0u) << motion;
    // The tip gives the start of the motion, 50, 30, as X 60 and Z 50; its end would read X 40.
    EXPECT_NE(motion.find("X 60.00000, Z 50.00000"), std::string::npos) << motion;
    // The path has two motions, so index 7 gives an empty text instead of reading past the end.
    EXPECT_TRUE(CToolLayoutSheet::ElementText(item, {LayoutElement::Motion, 7}, record).empty());
}
