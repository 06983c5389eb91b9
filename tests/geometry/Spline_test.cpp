// The spline entity: fitting through the installed fitting entries, fit
// point editing, transforms, copies and the archive layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/DrawingTestSupport.h"
#include "geometry/EntityTestSupport.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CPointList.h"
#include "geometry/contour/CTavSpline.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"

namespace spline_test {

using enttest::Bytes;

// Hands back the data points themselves as the curve (or fails), and
// remembers what it was given.
class EchoFitting : public CTavSpline::Fitting {
public:
    // Only the first n values are kept, so both vectors must hold at least n. The third vector is
    // ignored, and m is stored for the test to check.
    bool SetFitData(const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<double>&, std::uint32_t n, std::uint32_t m) override
    {
        x_.assign(x.begin(), x.begin() + n);
        y_.assign(y.begin(), y.begin() + n);
        samples = m;
        return true;
    }
    bool SetFairingParameters(const double* a, const double* b) override
    {
        fairing = {*a, *b};
        return true;
    }
    // The call is counted and its kind noted before the failure check, so failed fits show up in
    // fits too. On failure the output vectors and the count stay untouched.
    bool Fit(int kind, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
             std::uint32_t* count) override
    {
        lastKind = kind;
        ++fits;
        if (fail)
            return false;
        x = x_;
        y = y_;
        // The input z values are all 0, so a height of 7 would be noticed at once if the spline
        // took z from the curve.
        z.assign(x_.size(), 7.0);
        *count = static_cast<std::uint32_t>(x_.size());
        return true;
    }

    bool fail = false;
    int fits = 0;
    int lastKind = 0;
    std::uint32_t samples = 0;
    std::vector<double> fairing;

private:
    std::vector<double> x_, y_;
};

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override { SetSplineFitting(&fitting_); }
    // The installed pointer refers to a member of this fixture. It must be cleared before the
    // fixture is destroyed, or the next user of the fitting would follow a dangling pointer.
    void TearDown() override { SetSplineFitting(nullptr); }

    // Two lines: (0, 0) - (5, 5) - (10, 0).
    static void Chevron(CContour& c)
    {
        // The lines share the point (5, 5), which becomes one data point, so the contour gives
        // three data points and not four.
        c.AppendLineFromPoints({0, 0, 0}, {5, 5, 0});
        c.AppendLineFromPoints({5, 5, 0}, {10, 0, 0});
    }
    static std::vector<double> FitXs(const CTavSpline& s)
    {
        std::vector<double> xs;
        for (const auto& r : s.GetFitPoints())
            xs.push_back(r->m_firstPoint.x);
        return xs;
    }

    EchoFitting fitting_;
    platform::ScopedRecordingMessages messages_;
};

TEST_F(SplineTest, FitThroughContour)
{
    CContour chevron;
    Chevron(chevron);
    CTavSpline s;
    EXPECT_EQ(s.GetSplineKind(), 1);
    ASSERT_EQ(s.FitThroughContour(chevron, 6), 1);
    EXPECT_EQ(s.GetType(), 0x400);
    EXPECT_EQ(s.GetSubTypeCode(), 0x18000);
    EXPECT_EQ(s.GetSplineKind(), 6);
    EXPECT_EQ(fitting_.lastKind, 6);
    EXPECT_EQ(fitting_.samples, 6u);  // twice the three data points
    EXPECT_EQ(fitting_.fairing, (std::vector<double>{0.1, 1.0}));
    EXPECT_EQ(FitXs(s), (std::vector<double>{0, 5, 10}));
    // The echoed curve has three points, and each neighbouring pair becomes one line member.
    ASSERT_EQ(s.GetMemberCount(), 2);
    for (const auto& m : s.GetMemberList().Entities()) {
        EXPECT_EQ(m->GetType(), ENTITY_LINE);
        rxyzcoord_record p;
        m->GetEndPoint(p);
        EXPECT_EQ(p.z, 0.0);  // the curve's z is not taken
    }
    EXPECT_TRUE(messages_->shown().empty());
}

// The fitting shows nothing itself: the spline keeps the text of a failure
// for the command to show.
TEST_F(SplineTest, FailuresKeepTheirMessages)
{
    const std::vector<std::string> texts = {
        "Failed to fit a cubic spline",  "Failed to fit a Bezier spline",
        "Failed to fair a BSpline curve", "Failed to fair a BSpline fit",
        "Failed to fair a NURBS fair",   "Failed to fair a NURBS fit",
    };
    CContour chevron;
    Chevron(chevron);
    fitting_.fail = true;
    for (int kind = 1; kind <= 6; ++kind) {
        CTavSpline s;
        // Starting from kind 3 makes a failed fit that stored its own kind visible for every kind
        // but 3 itself.
        s.SetSplineKind(3);
        EXPECT_EQ(s.FitThroughContour(chevron, kind), 0);
        EXPECT_EQ(s.GetFitMessage(), texts[kind - 1]);
        EXPECT_EQ(s.GetSplineKind(), 3);          // the kind stays
        EXPECT_EQ(s.GetFitPoints().size(), 3u);   // the fit points were replaced
        EXPECT_EQ(s.GetMemberCount(), 0);
    }
    fitting_.fail = false;

    CTavSpline s;
    ASSERT_EQ(s.FitThroughContour(chevron, 1), 1);
    EXPECT_EQ(s.GetFitMessage(), "");
    // The setter accepts an unknown kind, and only Refit refuses it. The two lines of the earlier
    // successful fit are gone after that refusal.
    s.SetSplineKind(7);
    EXPECT_EQ(s.Refit(), 0);
    EXPECT_EQ(s.GetFitMessage(), "Unknown spline type !!");
    EXPECT_EQ(s.GetMemberCount(), 0);

    CContour single;
    // A single line gives only two data points, too few for this fit.
    single.AppendLineFromPoints({0, 0, 0}, {1, 1, 0});
    CTavSpline few;
    EXPECT_EQ(few.FitThroughContour(single, 6), 0);
    EXPECT_EQ(few.GetFitMessage(), "Spline cannot be fit on the given points.");

    EXPECT_EQ(CTavSpline().Refit(), 0);
    EXPECT_TRUE(messages_->shown().empty()) << "nothing is ever shown";
}

TEST_F(SplineTest, FitPointEditing)
{
    CContour chevron;
    Chevron(chevron);
    CTavSpline s;
    ASSERT_EQ(s.FitThroughContour(chevron, 6), 1);
    EXPECT_EQ(s.InsertFitPoint({1, 1, 0}), 0);  // nothing selected
    EXPECT_EQ(s.SelectFitPoint({5.5, 4.5, 0}, 0.4), 0);
    // The probe is 0.5 away from (5, 5) in x and in y, which is about 0.707 in a straight line.
    // That 0.5 is enough shows that each axis is compared on its own.
    EXPECT_EQ(s.SelectFitPoint({5.5, 4.5, 0}, 0.5), 1);  // bounds included
    EXPECT_EQ(s.GetSelectedFitPoint(), 1);
    // The new point goes in right after the selected one: with index 1 selected, (7, 3) becomes
    // index 2. A successful edit also drops the selection, so each further edit needs a new
    // SelectFitPoint.
    ASSERT_EQ(s.InsertFitPoint({7, 3, 0}), 1);
    EXPECT_EQ(FitXs(s), (std::vector<double>{0, 5, 7, 10}));
    EXPECT_EQ(s.GetSelectedFitPoint(), -1);
    EXPECT_EQ(s.GetMemberCount(), 3);

    ASSERT_EQ(s.SelectFitPoint({0, 0, 0}, 0.01), 1);
    ASSERT_EQ(s.MoveFitPoint({-1, 0, 0}), 1);
    EXPECT_EQ(FitXs(s), (std::vector<double>{-1, 5, 7, 10}));

    // A failed edit keeps the edit and the selection.
    ASSERT_EQ(s.SelectFitPoint({10, 0, 0}, 0.01), 1);
    fitting_.fail = true;
    EXPECT_EQ(s.RemoveFitPoint(), 0);
    EXPECT_EQ(FitXs(s), (std::vector<double>{-1, 5, 7}));
    // Index 3 was the last of four points. After the removal only 0 to 2 exist, but the failed
    // refit leaves the selection at 3.
    EXPECT_EQ(s.GetSelectedFitPoint(), 3);
    EXPECT_EQ(s.GetMemberCount(), 0);
    // The selection now lies past the list: no change at all.
    EXPECT_EQ(s.MoveFitPoint({1, 1, 0}), 0);
    // The four calls are the first fit, the insertion, the move to (-1, 0) and the failed removal.
    // Edits with no selection, or with one past the end, never reach the fitting.
    EXPECT_EQ(fitting_.fits, 4);
}

TEST_F(SplineTest, TransformsCarryTheFitPoints)
{
    CContour chevron;
    Chevron(chevron);
    CTavSpline s;
    ASSERT_EQ(s.FitThroughContour(chevron, 6), 1);
    s.Move(1, 2);
    // The middle point goes from (5, 5) to (6, 7) by the move and to (6, -7) by the mirroring. The
    // start point of the curve follows from (0, 0) to (1, 2) and (1, -2), so fit points and
    // members stay together.
    EXPECT_EQ(s.GetFitPoints()[1]->m_firstPoint.y, 7.0);
    rxyzcoord_record start;
    s.GetStartPoint(start);
    EXPECT_EQ(start.x, 1.0);
    s.Mirror(0, 0, 0, 0);  // about the x axis
    EXPECT_EQ(s.GetFitPoints()[1]->m_firstPoint.y, -7.0);
    s.GetStartPoint(start);
    EXPECT_NEAR(start.y, -2.0, 1e-12);

    // A point is selected first so that the -1 expected from the clone shows that the selection is
    // not copied.
    ASSERT_EQ(s.SelectFitPoint({6, -7, 0}, 0.1), 1);
    s.SetLayerId(4);
    s.SetId(9);
    auto copy = s.Clone();
    auto& clone = dynamic_cast<CTavSpline&>(*copy);
    EXPECT_EQ(clone.GetSelectedFitPoint(), -1);
    EXPECT_EQ(clone.GetSplineKind(), 6);
    EXPECT_EQ(clone.GetId(), 9);
    EXPECT_EQ(clone.GetLayerId(), 4);
    EXPECT_EQ(FitXs(clone), FitXs(s));
    EXPECT_EQ(clone.GetMemberCount(), 2);
}

TEST_F(SplineTest, ArchiveBytesAndRoundTrip)
{
    CContour chevron;
    Chevron(chevron);
    CTavSpline s;
    ASSERT_EQ(s.FitThroughContour(chevron, 6), 1);
    s.SetId(42);
    s.SetLayerId(2);

    Bytes b;
    // Classes and objects share one running index in the archive. The spline class is 1 and the
    // spline 2, the point class 3 and its points 4 to 6, the line class 7. A repeated class is
    // written as 0x8000 plus its index, hence 0x8003 and 0x8007 below.
    b.newClass("CTavSpline", 5).i32(6).u16(3);
    b.newClass("CPointList", 1).f64(0).f64(0).f64(0).f64(0);
    b.u16(0x8003).f64(5).f64(5).f64(0).f64(0);  // the point class by its index
    b.u16(0x8003).f64(10).f64(0).f64(0).f64(0);
    b.u16(2).newClass("CTavLine", 5);
    b.i32(1).f64(0).f64(0).f64(5).f64(5).i32(0).i32(0).u32(0xFFFFFF).i32(0).i32(1);
    b.u16(0x8007);
    b.i32(2).f64(5).f64(5).f64(10).f64(0).i32(0).i32(0).u32(0xFFFFFF).i32(0).i32(1);
    b.u16(0).i32(3).i32(1).u32(3);  // the member list's empty layer table and next id
    // The spline's own id 42 and layer 2 come after its fit points and members, so a change of
    // this order breaks reading of stored drawings.
    b.i32(42).i32(0).i32(2).u32(0xFFFFFF).i32(0).i32(1).i32(0);
    EXPECT_EQ(enttest::StoreObject(s), b.data);

    const int fitsBefore = fitting_.fits;
    auto loaded = enttest::LoadObject<CTavSpline>(b.data);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(fitting_.fits, fitsBefore);  // loading does not refit
    EXPECT_EQ(loaded->GetSplineKind(), 6);
    EXPECT_EQ(FitXs(*loaded), (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(loaded->GetMemberCount(), 2);
    EXPECT_EQ(loaded->GetId(), 42);
    EXPECT_EQ(loaded->GetSelectedFitPoint(), -1);
    // Storing the loaded spline again must give the same bytes, which also covers fields that the
    // checks above do not read.
    EXPECT_EQ(enttest::StoreObject(*loaded), b.data);
}

// Counts the marker squares and the red selection marks.
class MarkerDC : public drawing_test::RecordingDC {
public:
    void Rectangle(int left, int top, int right, int bottom) override
    {
        squares.push_back(right - left);
        EXPECT_EQ(bottom - top, right - left);
    }
    void FillSolidRect(const platform::Rect& r, platform::COLORREF colour) override
    {
        marks.push_back(r.right - r.left);
        EXPECT_EQ(colour, 0x0000FFu);
    }
    std::vector<int> squares, marks;
};

TEST_F(SplineTest, MarkersAndCurveOnADeviceContext)
{
    drawing_test::UnitView view;
    // The view has to stay active for all the drawing below, so the scope object lives until the
    // end of the test.
    CActiveEntityViewScope active(&view);
    CContour chevron;
    Chevron(chevron);
    CTavSpline s;
    ASSERT_EQ(s.FitThroughContour(chevron, 6), 1);

    MarkerDC own;
    s.DrawDC(&own);
    EXPECT_EQ(own.squares, (std::vector<int>{10, 10, 10}));
    EXPECT_TRUE(own.marks.empty());
    EXPECT_EQ(own.lines, 0);  // the curve is not drawn by DrawDC

    ASSERT_EQ(s.SelectFitPoint({5, 5, 0}, 0.1), 1);
    MarkerDC pen;
    s.DrawWithPen(&pen, platform::PS_DOT, 2, 0x00FF00);
    EXPECT_EQ(pen.squares.size(), 3u);
    // Only the selected point gets a mark, 20 wide around a marker square of 10.
    EXPECT_EQ(pen.marks, std::vector<int>{20});
    EXPECT_EQ(pen.lines, 2);
    ASSERT_FALSE(pen.pens.empty());
    EXPECT_EQ(pen.pens.front().color, 0x00FF00u);

    MarkerDC mirrored;
    s.DrawWithMirror(0, &mirrored, 1);
    // Twice the three fit points: the mirrored drawing adds a second set of markers. The fit
    // points themselves must end up where they were.
    EXPECT_EQ(mirrored.squares.size(), 6u);
    EXPECT_EQ(s.GetFitPoints()[1]->m_firstPoint.y, 5.0);  // mirrored back

    // A failed refit leaves the markers only; a deleted spline draws nothing.
    fitting_.fail = true;
    // The failed refit drops the two line members but keeps the three fit points, so three squares
    // and no lines are left to draw.
    s.Refit();
    MarkerDC markersOnly;
    s.DrawWithPen(&markersOnly, platform::PS_SOLID, 1, 0);
    EXPECT_EQ(markersOnly.squares.size(), 3u);
    EXPECT_EQ(markersOnly.lines, 0);
    s.SetDeleted(1);
    MarkerDC none;
    s.DrawWithPen(&none, platform::PS_SOLID, 1, 0);
    s.DrawDC(&none);
    EXPECT_TRUE(none.squares.empty());
}

}  // namespace spline_test
