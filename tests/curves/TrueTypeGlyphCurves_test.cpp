/*
 * Checks how a glyph outline, a flat list of on-curve and control points with end-of-contour
 * marks, becomes a list of points that all lie on the curve. Hand-made outlines go straight to
 * BuildGlyphCurves, and the last test feeds it outlines read from an installed font.
 * BuildGlyphCurves returns 1 on success and empties the list it is given, so a test that still
 * needs the input keeps a copy or counts its marks beforehand.
 */
#include "curves/truetype/CTrueTypeFontFile.h"
#include "curves/truetype/GlyphCurves.h"
#include "platform/base/MessageService.h"

#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace glyph_curves_test {

CGlyphPoint On(double x, double y, int end = 0) { return CGlyphPoint(x, y, 1, end); }
CGlyphPoint Off(double x, double y, int end = 0) { return CGlyphPoint(x, y, 0, end); }

// Adding up the flags counts the contours, because a mark is either 0 or 1.
int EndMarks(const CGlyphPointList& points)
{
    int marks = 0;
    for (const CGlyphPoint& p : points)
        marks += p.isEndOfContour;
    return marks;
}

bool SameSpot(const CGlyphPoint& a, double x, double y) { return std::fabs(a.x - x) < 1e-9 && std::fabs(a.y - y) < 1e-9; }

// Compares neighbours exactly, with no tolerance. The step from one contour's end to the next
// one's start is compared too, but not the closing step from a contour's last point back to its
// first.
bool HasRepeats(const CGlyphPointList& points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].x == points[i - 1].x && points[i].y == points[i - 1].y)
            return true;
    }
    return false;
}

TEST(TrueTypeGlyphCurvesTest, OnCurveContoursAreCopiedUnchanged)
{
    CGlyphPointList points = {On(0, 0), On(10, 0), On(10, 10, 1), On(20, 20), On(30, 20), On(30, 30, 1)};
    const CGlyphPointList original = points;
    CGlyphPointList result;
    ASSERT_EQ(BuildGlyphCurves(points, result), 1);
    ASSERT_EQ(result.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(result[i].x, original[i].x);
        EXPECT_EQ(result[i].y, original[i].y);
        EXPECT_EQ(result[i].isEndOfContour, original[i].isEndOfContour);
        EXPECT_EQ(result[i].isOnCurve, 1);
    }
    EXPECT_TRUE(points.empty());
}

TEST(TrueTypeGlyphCurvesTest, ControlPointRunsBecomeCurvePoints)
{
    // One quadratic piece from (0, 0) over (5, 10) to (10, 0), then a line back.
    CGlyphPointList points = {On(0, 0), Off(5, 10), On(10, 0, 1)};
    CGlyphPointList result;
    ASSERT_EQ(BuildGlyphCurves(points, result), 1);
    // The run's six curve points, its first being the opening on-curve point.
    ASSERT_EQ(result.size(), 6u);
    EXPECT_TRUE(SameSpot(result.front(), 0, 0));
    EXPECT_TRUE(SameSpot(result.back(), 10, 0));
    EXPECT_EQ(EndMarks(result), 1);
    EXPECT_EQ(result.back().isEndOfContour, 1);
    for (const CGlyphPoint& p : result) {
        EXPECT_EQ(p.isOnCurve, 1);
        EXPECT_GE(p.y, 0.0);
        EXPECT_LE(p.y, 5.0 + 1e-9);  // a quadratic piece rises to half its control point
    }
    EXPECT_FALSE(HasRepeats(result));
}

// One long run of control points, as a hostile glyph holds: the curve is
// still evaluated point by point from the few basis functions that reach
// each sample, and stays inside the hull of its control points.
TEST(TrueTypeGlyphCurvesTest, LongRunOfControlPointsIsEvaluatedPointByPoint)
{
    // With its two on-curve ends the run has n = 32002 points, so 64004 curve points are expected.
    constexpr int kRun = 32000;
    CGlyphPointList points;
    points.push_back(On(0, 0));
    for (int i = 1; i <= kRun; ++i)
        points.push_back(Off(i, (i % 2) ? 10.0 : -10.0));
    points.push_back(On(kRun + 1, 0, 1));
    CGlyphPointList result;
    ASSERT_EQ(BuildGlyphCurves(points, result), 1);
    // The run's 2n curve points, the first being the opening point.
    ASSERT_EQ(result.size(), std::size_t(2 * (kRun + 2)));
    EXPECT_TRUE(SameSpot(result.front(), 0, 0));
    EXPECT_TRUE(SameSpot(result.back(), kRun + 1, 0));
    // The x of the control points rises by 1 from point to point, so the curve may never step back
    // in x. The start value lies left of the first point at x = 0.
    double lastX = -1.0;
    for (const CGlyphPoint& p : result) {
        EXPECT_GE(p.x, lastX);
        EXPECT_LE(std::fabs(p.y), 10.0 + 1e-9);
        lastX = p.x;
    }
}

TEST(TrueTypeGlyphCurvesTest, ContourEndingOffCurveClosesOnItsStart)
{
    // The two closing control points have no on-curve point after them, so the curve has to run
    // back to (0, 0), the contour's own start.
    CGlyphPointList points = {On(0, 0), On(10, 0), Off(10, 10), Off(0, 10, 1)};
    CGlyphPointList result;
    ASSERT_EQ(BuildGlyphCurves(points, result), 1);
    EXPECT_TRUE(SameSpot(result.front(), 0, 0));
    EXPECT_FALSE(SameSpot(result.back(), 0, 0));  // the start is not repeated
    EXPECT_EQ(result.back().isEndOfContour, 1);
    EXPECT_EQ(EndMarks(result), 1);
    EXPECT_FALSE(HasRepeats(result));
}

TEST(TrueTypeGlyphCurvesTest, ContoursStartingOffCurveStartWhereTheOutlinePasses)
{
    // startX and startY are where the last contour of the result has to begin.
    struct Case {
        const char* name;
        CGlyphPointList points;
        double startX, startY;
    };
    // The start depends on the contour's last point. If that is on the curve, it becomes the
    // start, as (10, 20) in the first case. If it is a control point too, the start is halfway
    // between last and first: (0, 10) and (0, 0) give (0, 5), and (10, 10) and (0, 0) give (5, 5).
    const Case cases[] = {
        {"last point on the curve", {Off(0, 10), On(10, 0), Off(20, 10), On(10, 20, 1)}, 10, 20},
        {"all control points", {Off(0, 0), Off(10, 0), Off(10, 10), Off(0, 10, 1)}, 0, 5},
        {"second contour", {On(50, 50), On(60, 50), On(60, 60, 1), Off(0, 0), On(10, 0), Off(10, 10, 1)}, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const and the call empties its input, so it works on a copy while c.points
        // stays whole for counting the marks.
        CGlyphPointList points = c.points;
        CGlyphPointList result;
        ASSERT_EQ(BuildGlyphCurves(points, result), 1);
        const int contours = EndMarks(c.points);
        EXPECT_EQ(EndMarks(result), contours);
        // The last contour begins right after the previous end mark.
        std::size_t start = 0;
        // Stops before the final point, whose own end mark would otherwise move start past the end
        // of the list.
        for (std::size_t i = 0; i + 1 < result.size(); ++i) {
            if (result[i].isEndOfContour)
                start = i + 1;
        }
        EXPECT_TRUE(SameSpot(result[start], c.startX, c.startY))
            << result[start].x << ", " << result[start].y;
        EXPECT_FALSE(HasRepeats(result));
    }
}

TEST(TrueTypeGlyphCurvesTest, RealGlyphBecomesClosedChainsInsideItsBox)
{
    if (!std::filesystem::exists(font_test_support::DejaVuSansPath()))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    platform::ScopedRecordingMessages messages;
    CTrueTypeFontFile font;
    ASSERT_EQ(font.Open(font_test_support::DejaVuSansPath()), 1);
    for (char letter : {'O', 'S', 'g', '@'}) {
        SCOPED_TRACE(std::string(1, letter));
        glyph_location_record location;
        ASSERT_EQ(font.GetGlyphLocation(font.GetGlyphIndex(static_cast<unsigned char>(letter)), location), 1);
        CGlyphPointList points;
        // Holds the smallest x and y, then the largest x and y, as the checks below use it.
        double box[4];
        ASSERT_EQ(font.ReadGlyphOutline(location, points, box), 1);
        // Has to be counted before the call, which leaves points empty.
        const int contours = EndMarks(points);
        CGlyphPointList result;
        ASSERT_EQ(BuildGlyphCurves(points, result), 1);
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(EndMarks(result), contours);
        EXPECT_TRUE(result.back().isEndOfContour);
        for (const CGlyphPoint& p : result) {
            EXPECT_EQ(p.isOnCurve, 1);
            // The curve stays inside the hull of its control points, so inside the box.
            EXPECT_GE(p.x, box[0] - 1e-9);
            EXPECT_GE(p.y, box[1] - 1e-9);
            EXPECT_LE(p.x, box[2] + 1e-9);
            EXPECT_LE(p.y, box[3] + 1e-9);
        }
        EXPECT_FALSE(HasRepeats(result));
    }
    EXPECT_TRUE(messages->texts().empty());
}

}  // namespace glyph_curves_test
