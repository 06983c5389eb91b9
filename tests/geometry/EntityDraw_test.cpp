// Device-context drawing of the entities through the active view, their
// List page rows and tooltip texts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"
#include "geometry/entities/EntityRecords.h"

namespace entdraw_test {

// One world unit is ten window units; the world origin sits at (100, 200).
class LinearView : public CEntityView {
public:
    // y grows upwards in the drawing and downwards in the window, so it is subtracted: (1, 2)
    // becomes (110, 180).
    platform::Point UCtoLP(const rxyzcoord_record& p) override
    {
        return {static_cast<int>(std::lround(p.x * 10.0 + 100.0)),
                static_cast<int>(std::lround(200.0 - p.y * 10.0))};
    }
    // The exact inverse of UCtoLP; entities use it to turn measured window sizes back into drawing
    // units.
    rxyzcoord_record LPtoUC(const platform::Point& q) override
    {
        return {(q.x - 100.0) / 10.0, (200.0 - q.y) / 10.0, 0.0};
    }
    void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const override
    {
        *xmin = -10.0;
        *ymin = -10.0;
        *xmax = 5.0;
        *ymax = 20.0;
    }
    double GetYScale() const override { return 1.0; }
    // Arm length of a point's cross in drawing units, which makes 5 window units.
    double GetPointSize() const override { return 0.5; }
    int GetArcResolution() const override { return 4; }
    int GetDocumentUnits() const override { return units; }
    // Set by a test before drawing, as the height and size of a text depend on it.
    int units = 0;
};

// Records what is drawn; text is 7 units wide per character and 12 high.
class RecordingDC : public platform::DeviceContext {
public:
    // One LineTo, with the pen that was selected at that moment. A pen put back later does not
    // change it.
    struct Segment {
        platform::Point from, to;
        platform::Pen pen;
    };
    // Returns the previous pen as a real device context does; the entities need it to restore the
    // state they found.
    platform::Pen SelectPen(const platform::Pen& p) override
    {
        platform::Pen old = pen;
        pen = p;
        return old;
    }
    platform::Brush SelectBrush(const platform::Brush& b) override { return b; }
    platform::Font SelectFont(const platform::Font& f) override
    {
        platform::Font old = font;
        font = f;
        // Every selection is logged, including the one that puts the old font back, so one drawn
        // text leaves two entries.
        fonts.push_back(f);
        return old;
    }
    int SetROP2(int) override { return 0; }
    int GetROP2() const override { return platform::R2_COPYPEN; }
    platform::COLORREF SetTextColor(platform::COLORREF c) override
    {
        // After the swap the parameter holds the old value, which is what the caller gets back.
        // The background and alignment setters work the same way.
        std::swap(c, textColor);
        return c;
    }
    platform::COLORREF SetBkColor(platform::COLORREF c) override
    {
        std::swap(c, bkColor);
        return c;
    }
    int SetBkMode(int m) override
    {
        std::swap(m, bkMode);
        return m;
    }
    unsigned SetTextAlign(unsigned a) override
    {
        std::swap(a, align);
        return a;
    }
    using DeviceContext::LineTo;
    using DeviceContext::MoveTo;
    platform::Point MoveTo(int x, int y) override
    {
        platform::Point old = position;
        position = {x, y};
        return old;
    }
    void LineTo(int x, int y) override
    {
        // The segment starts at the current position, which then moves on, so a MoveTo followed by
        // several LineTo calls gives a connected chain.
        segments.push_back({position, {x, y}, pen});
        position = {x, y};
    }
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Polyline(const platform::Point*, int) override {}
    void SetPixel(int, int, platform::COLORREF) override {}
    void FillSolidRect(const platform::Rect&, platform::COLORREF) override {}
    void TextOut(int x, int y, const std::string& text) override
    {
        texts.push_back({x, y});
        // Colour and alignment are saved with each text because the entity restores both right
        // after drawing.
        textColors.push_back(textColor);
        textAligns.push_back(align);
        (void)text;
    }
    platform::Size GetTextExtent(const std::string& text) const override
    {
        return {static_cast<int>(text.size()) * 7, 12};
    }
    int GetTextDescent() const override { return 3; }
    int GetDeviceCaps(int index) const override { return index == platform::LOGPIXELSY ? 96 : 0; }

    // The starting pen and colours are unusual values, so a test can tell a restored state from
    // one that happens to equal a common default.
    platform::Pen pen{platform::PS_SOLID, 1, 0x123456};
    platform::Font font;
    std::vector<platform::Font> fonts;
    platform::COLORREF textColor = 0xABCDEF;
    platform::COLORREF bkColor = 0x111111;
    int bkMode = platform::OPAQUE;
    platform::Point position;
    std::vector<Segment> segments;
    std::vector<platform::Point> texts;
    std::vector<platform::COLORREF> textColors;
    std::vector<unsigned> textAligns;
    unsigned align = platform::TA_TOP | platform::TA_LEFT;
};

// Has to equal the initial pen of RecordingDC, as the tests compare against it after drawing.
const platform::Pen kStartPen{platform::PS_SOLID, 1, 0x123456};

using mathtest::Arc;

class EntityDraw : public ::testing::Test {
protected:
    LinearView view;
    // Makes the view the active one for the length of a test. It is declared after the view so
    // that it is destroyed first and the active pointer does not outlive its target.
    CActiveEntityViewScope active{&view};
    RecordingDC dc;
};

TEST_F(EntityDraw, LineThroughTheViewAndBackToTheOldPen)
{
    CTavLine line(0.0, 0.0, 2.0, 1.0);
    line.SetColor(0x0000FF);
    line.SetLineWidth(3);
    // The view is not passed in: drawing fetches the active one, which maps (2, 1) to (120, 190).
    line.DrawDC(&dc);
    ASSERT_EQ(dc.segments.size(), 1u);
    EXPECT_EQ(dc.segments[0].from, (platform::Point{100, 200}));
    EXPECT_EQ(dc.segments[0].to, (platform::Point{120, 190}));
    EXPECT_EQ(dc.segments[0].pen, (platform::Pen{0, 3, 0x0000FF}));
    EXPECT_EQ(dc.pen, kStartPen);

    // Clipped output: coordinates in units of the geometry tolerance, black pen of width 0.
    CClipRecord clip;
    clip.dc = &dc;
    clip.left = 0.0;
    clip.right = 100000.0;
    clip.bottom = -10.0;
    clip.top = 200000.0;
    line.DrawClipped(clip);
    ASSERT_EQ(dc.segments.size(), 2u);
    EXPECT_EQ(dc.segments[1].from, (platform::Point{0, 0}));
    // The segment stops at the right edge of the clip record, 100000, and its y is half of x, as
    // everywhere on this line.
    EXPECT_EQ(dc.segments[1].to, (platform::Point{100000, 50000}));
    EXPECT_EQ(dc.segments[1].pen, (platform::Pen{0, 0, 0}));
    EXPECT_EQ(dc.pen, kStartPen);

    SetActiveEntityView(nullptr);
    line.DrawDC(&dc);  // no view: nothing to draw into
    EXPECT_EQ(dc.segments.size(), 2u);
}

TEST_F(EntityDraw, ArcPolylineAndWindowClipping)
{
    CTavArc quarter(Arc(0.0, 0.0, 10.0, 0.0, 90.0));
    // DrawWithPen draws the whole arc: its first point, (200, 200), is x = 10 in the drawing and
    // lies outside the world window. DrawDC below does clip.
    quarter.DrawWithPen(&dc, platform::PS_DOT, 1, 0xFFFF);
    // A zero-length first step, four steps of the resolution, the closing segment.
    ASSERT_EQ(dc.segments.size(), 5u);
    EXPECT_EQ(dc.segments.front().from, (platform::Point{200, 200}));
    EXPECT_EQ(dc.segments.back().to, (platform::Point{100, 100}));
    EXPECT_EQ(dc.pen, kStartPen);

    // The world window ends at x = 5: nothing right of it is drawn.
    dc.segments.clear();
    quarter.DrawDC(&dc);
    ASSERT_FALSE(dc.segments.empty());
    for (const auto& s : dc.segments) {
        // The edge at x = 5 is 5 * 10 + 100 = 150 in window units.
        EXPECT_LE(s.from.x, 150);
        EXPECT_LE(s.to.x, 150);
    }
    EXPECT_EQ(dc.segments.back().to, (platform::Point{100, 100}));

    dc.segments.clear();
    // With a radius of 0 there is nothing to draw, and no segment may come out.
    CTavArc tiny(Arc(0.0, 0.0, 0.0, 0.0, 90.0));
    tiny.DrawDC(&dc);
    EXPECT_TRUE(dc.segments.empty());
}

TEST_F(EntityDraw, PointCrossAndHighlightPens)
{
    CTavPoint point(1.0, 2.0, 0.0);
    point.DrawDC(&dc);
    ASSERT_EQ(dc.segments.size(), 2u);
    // The centre is at (110, 180), and the cross reaches 5 to each side: the vertical stroke
    // first, then the horizontal one.
    EXPECT_EQ(dc.segments[0].from, (platform::Point{110, 175}));
    EXPECT_EQ(dc.segments[0].to, (platform::Point{110, 185}));
    EXPECT_EQ(dc.segments[1].from, (platform::Point{105, 180}));
    EXPECT_EQ(dc.segments[1].to, (platform::Point{115, 180}));
    EXPECT_EQ(dc.segments[0].pen.width, 2);
    EXPECT_EQ(dc.pen, kStartPen);
}

TEST_F(EntityDraw, TextIsMeasuredWhileDrawn)
{
    view.units = 1;
    CTavText text("abcd", rxyzcoord_record{1.0, 2.0, 0.0}, rxyzcoord_record{});
    text.SetTextColor(0x00FF00);
    text.DrawDC(&dc);
    // The test sets neither height nor size; drawing derives them for document units 1. With units
    // 0 a text is listed with size 18, as the List page test shows.
    EXPECT_DOUBLE_EQ(text.GetHeight(), 0.167);
    EXPECT_EQ(text.GetSize(), 12);
    // 28 by 12 window units are 2.8 by 1.2 drawing units; the box holds the
    // letters from the font's descent (3 units, 0.3) below the insertion
    // point, on which they stand, to its ascent above.
    EXPECT_NEAR(text.GetLowerLeft().x, 1.0, 1e-9);
    // The insertion point at 2.0 less the descent of 0.3 gives 1.7, and the text height of 1.2
    // above that gives 2.9.
    EXPECT_NEAR(text.GetLowerLeft().y, 1.7, 1e-9);
    EXPECT_NEAR(text.GetUpperLeft().x, 1.0, 1e-9);
    EXPECT_NEAR(text.GetUpperLeft().y, 2.9, 1e-9);
    EXPECT_NEAR(text.GetUpperRight().x, 3.8, 1e-9);
    EXPECT_NEAR(text.GetUpperRight().y, 2.9, 1e-9);
    // The characters stand on the insertion point, not hang from the box top.
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0], (platform::Point{110, 180}));
    // Baseline alignment holds during the output only; the next check shows the old alignment back
    // in place.
    EXPECT_EQ(dc.textAligns[0], platform::TA_LEFT | platform::TA_BASELINE);
    EXPECT_EQ(dc.align, platform::TA_TOP | platform::TA_LEFT);
    EXPECT_EQ(dc.textColors[0], 0x00FF00u);
    ASSERT_EQ(dc.fonts.size(), 2u);  // selected, then the old one back
    EXPECT_EQ(dc.fonts[0].face, "Courier New");
    EXPECT_EQ(dc.fonts[0].weight, 400);
    EXPECT_EQ(dc.textColor, 0xABCDEFu);
    EXPECT_EQ(dc.bkColor, 0x111111u);
    // It is picked by that box: below the line where a "g" reaches, not
    // above its letters.
    EXPECT_EQ(text.DistanceTo(rxyzcoord_record{2.0, 2.5, 0.0}), 0.0);
    EXPECT_EQ(text.DistanceTo(rxyzcoord_record{2.0, 1.8, 0.0}), 0.0);
    // The point is just 0.15 above the box, yet the result exceeds 1.0: outside the box the value
    // is not the plain distance to its edge.
    EXPECT_GT(text.DistanceTo(rxyzcoord_record{2.0, 3.05, 0.0}), 1.0);

    // With the frame flag (a text being placed) the box is outlined around
    // the letters.
    text.SetFrame(1);
    text.DrawDC(&dc);
    EXPECT_EQ(dc.texts.size(), 2u);
    ASSERT_EQ(dc.segments.size(), 4u);
    // The outline starts at the lower left corner: (1.0, 1.7) maps to (110, 183).
    EXPECT_EQ(dc.segments[0].from, (platform::Point{110, 183}));
}

// Records the rows the entities put on the List page.
class RecordingPage : public CListPageInterface {
public:
    void EnableItem(int id, bool enable) override { enabled[id] = enable; }
    void SetItemText(int id, const std::string& text) override { texts[id] = text; }
    void ResetList(int listId) override { rows[listId].clear(); }
    // Returns the index of the new row counted from zero. Rows pile up until ResetList is called
    // for that list.
    int AddRow(int listId, const std::string& label, const std::string& value) override
    {
        rows[listId].push_back(label + " | " + value);
        return static_cast<int>(rows[listId].size()) - 1;
    }
    int GetDiameterFactor() const override { return factor; }
    void SetCurrentText(CTavText* text) override { current = text; }

    int factor = 1;
    std::map<int, bool> enabled;
    std::map<int, std::string> texts;
    std::map<int, std::vector<std::string>> rows;
    CTavText* current = nullptr;
};

TEST_F(EntityDraw, ListPageRows)
{
    RecordingPage page;
    page.factor = 2;
    CTavLine vertical(1.0, 0.0, 1.0, 3.0);
    // The page shows the drawing's y, times the diameter factor, as the first coordinate and x as
    // the second. With factor 2 the end (1, 3) reads 6, 1, while length and angle stay those of
    // the drawing.
    vertical.FillListPage(page, "Part", rxyzcoord_record{}, 0.0, &dc, 0);
    EXPECT_EQ(page.texts[CListPageInterface::IDC_LIST_TITLE], "Line");
    EXPECT_FALSE(page.enabled[CListPageInterface::IDC_LIST_NEXT]);
    EXPECT_FALSE(page.enabled[CListPageInterface::IDC_LIST_SECOND]);
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST],
              (std::vector<std::string>{"Layer name | Part", "Start point | 0.000000, 1.000000",
                                        "End point | 6.000000, 1.000000", "Length | 3.000000",
                                        "Angle | 90.000000", "Slope | Infinity",
                                        "dX, dZ | 6.000000, 0.000000"}));
    // Highlighted twice (solid black, then dotted yellow) with the pen put back.
    ASSERT_EQ(dc.segments.size(), 2u);
    EXPECT_EQ(dc.segments[1].pen, (platform::Pen{platform::PS_DOT, 1, 0xFFFF}));
    EXPECT_EQ(dc.pen, kStartPen);

    CTavLine slanted(0.0, 0.0, 2.0, 1.0);
    slanted.FillSecondList(page);
    // The factor applies to the slope as well: 1 / 2 in the drawing, times 2, gives 1.
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_SECOND][4], "Slope | 1.000000");

    // Angles beyond one turn are listed reduced, so 360 to 450 reads as 0 to 90.
    CTavArc arc(Arc(0.0, 1.0, 2.0, 360.0, 450.0));
    page.factor = 1;
    arc.FillListPage(page, "L", rxyzcoord_record{}, 0.0, &dc, 0);
    EXPECT_EQ(page.texts[CListPageInterface::IDC_LIST_TITLE], "Arc");
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST][5], "Start angle | 0.000000");
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST][6], "End angle | 90.000000");
    CTavArc circle(1.5, rxyzcoord_record{2.0, 3.0, 0.0});
    circle.FillListPage(page, "L", rxyzcoord_record{}, 0.0, &dc, 0);
    EXPECT_EQ(page.texts[CListPageInterface::IDC_LIST_TITLE], "Circle");
    // A circle has fewer rows than an arc because it lists no angles. Exactly three can be found
    // only if the arc's rows were cleared from the same list first.
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST].size(), 3u);

    CTavText text("t", rxyzcoord_record{1.0, 2.0, 0.0}, rxyzcoord_record{});
    // A style number without a name is listed as NONE.
    text.SetStyle(7);
    text.FillListPage(page, "L", rxyzcoord_record{}, 0.0, &dc, 0);
    EXPECT_EQ(page.current, &text);
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST][2], "Style | NONE");
    EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST][3], "Size | 18");
}

TEST_F(EntityDraw, TooltipTexts)
{
    CTooltipFormat format;
    format.diameterFactor = 2;
    // The leading space is part of the value, as the text is appended directly to "Layer name".
    format.layerText = " Part";
    format.showLayer = 1;
    std::string out;
    // As on the List page, X is the drawing's y times the factor and Z is its x: the start (1, 2)
    // reads X 4, Z 1.
    CTavLine(1.0, 2.0, 3.0, 4.0).GetPropertyText(out, format);
    EXPECT_EQ(out, "Line\n\nLayer name Part\nStart point X 4.00000, Z 1.00000 \n"
                   "End point X 8.00000, Z 3.00000 ");
    format.showLayer = 0;
    format.diameterFactor = 1;
    // The same string is passed again and has to hold just the point's text, so each call replaces
    // the old content.
    CTavPoint(1.0, 2.0, 0.0).GetPropertyText(out, format);
    EXPECT_EQ(out, "Point\n X 1.00000, Z 2.00000 \n");
    // A full circle starts and ends at the same place, (2, 0) in the drawing, and its end angle is
    // printed as 0, not 360.
    CTavArc(2.0, rxyzcoord_record{0.0, 0.0, 0.0}).GetPropertyText(out, format);
    EXPECT_EQ(out, "Circle\nCenter point X 0.00000, Z 0.00000 \nRadius 2.00000 \n"
                   "Start point X 0.00000, Z 2.00000 \nEnd point X 0.00000, Z 2.00000 \n"
                   "Start angle 0.00000 \nEnd angle 0.00000 \n");
}

}  // namespace entdraw_test
