// The main view's drawing helpers (rubber box, direction arrow, length
// test) in pixels, the pick filter by command and the object tool tip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavText.h"
#include "platform/ui/QPainterDeviceContext.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ObjectToolTips.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandHost.h"

namespace detail_ViewHelpers_test {

// Works in pixels on a 400 by 300 view and an image of the same size, so a point converted by the
// view is used directly as an image pixel. The view is declared after the document and is
// therefore destroyed first.
class ViewHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();  // the drawing's layers
        view.SetDocument(&doc);
        view.resize(400, 300);
        view.show();
        // The view may need events processed before it has its context, so this pumps them up to
        // 50 times and stops as soon as the context is there.
        for (int i = 0; i < 50 && !view.HasContext(); ++i)
            QApplication::processEvents();
        view.OnInitialUpdate();
        image.fill(Qt::black);
    }
    // Draws into the image through the program's device context.
    template <class F>
    void Paint(F draw)
    {
        QPainter painter(&image);
        platform::QPainterDeviceContext dc(painter);
        draw(dc);
    }
    bool White(int x, int y) const { return image.pixelColor(x, y) == QColor(Qt::white); }
    bool WhiteNear(int x, int y) const
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (White(x + dx, y + dy))
                    return true;
        return false;
    }
    CPoint LP(double x, double y)
    {
        CPoint p;
        view.UCtoLP(x, y, 0.0, &p);
        return p;
    }
    // White pixels on the top edge of a box between its corners.
    int WhiteOnTopEdge(const CPoint& a, const CPoint& b)
    {
        int white = 0;
        // The corners are left out, and the smaller y is the top because y grows downwards. With
        // corners at x 100 and 300 it tests 101 to 299, which is 199 pixels.
        for (int x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x)
            white += White(x, std::min(a.y, b.y));
        return white;
    }

    ShellTestFolders folders;
    CTAVODoc doc;
    CTAVOView view;
    QImage image{400, 300, QImage::Format_RGB32};
};

TEST_F(ViewHelpersTest, AWindowDraggedToTheLeftIsDottedToTheRightSolid)
{
    struct Case {
        int command;
        double startX, endX;
        bool dotted;
    };
    const Case cases[] = {
        {20017, 100.0, -100.0, true},   // dragged to the left
        {20017, -100.0, 100.0, false},  // to the right
        {20143, 100.0, -100.0, false},  // rectangle by corners: always solid
        {20124, 100.0, -100.0, false},  // modify object: always solid
    };
    for (const Case& c : cases) {
        // The boxes of all cases share the same corners, so white left from one would be counted
        // in the next.
        image.fill(Qt::black);
        view.m_nCurrentCommand = c.command;
        view.m_TempLine.SetStartPoint(c.startX, 40.0, 0.0);
        view.m_TempLine.SetEndPoint(c.endX, -40.0, 0.0);
        Paint([&](platform::DeviceContext& dc) { view.DrawRubberBox(&dc); });
        const CPoint a = LP(c.startX, 40.0), b = LP(c.endX, -40.0);
        const int span = std::abs(b.x - a.x) - 1;
        ASSERT_GT(span, 10);
        const int white = WhiteOnTopEdge(a, b);
        if (c.dotted) {
            // A dotted edge is neither empty nor full: for a span of 199 the count must be from 50
            // to 148.
            EXPECT_GT(white, span / 4) << c.command;
            EXPECT_LT(white, span * 3 / 4) << c.command;
        } else {
            EXPECT_EQ(white, span) << c.command;
        }
    }
    view.m_nCurrentCommand = -1;
}

TEST_F(ViewHelpersTest, TheArrowsArmsPointBackTowardsTheOtherPoint)
{
    const rxyzcoord_record tip{0.0, 0.0, 0.0}, other{10.0, 0.0, 0.0};
    // The arrow sits at the first point and its arms run towards the second. The last argument
    // picks the drawing: -1 gives this one, 1 the turned one below.
    Paint([&](platform::DeviceContext& dc) { view.DrawDirectionArrow(&dc, tip, other, -1); });
    const CPoint t = LP(0.0, 0.0);
    // Arms 30 pixels long at 30 degrees either side of the direction (+x).
    EXPECT_TRUE(WhiteNear(t.x + 17, t.y - 10));
    // The probe (17, 10) lies 19.7 pixels from the tip at about 30.5 degrees, so it is on an arm
    // and well short of its end.
    EXPECT_TRUE(WhiteNear(t.x + 17, t.y + 10));
    EXPECT_FALSE(WhiteNear(t.x - 17, t.y - 10));
    // Turned a quarter clockwise: the arms open downwards on the screen.
    image.fill(Qt::black);
    Paint([&](platform::DeviceContext& dc) { view.DrawDirectionArrow(&dc, tip, other, 1); });
    // A quarter turn on the screen takes the probe (17, 10) to (-10, 17), and (17, -10) to (10,
    // 17).
    EXPECT_TRUE(WhiteNear(t.x - 10, t.y + 17));
    EXPECT_TRUE(WhiteNear(t.x + 10, t.y + 17));
}

TEST_F(ViewHelpersTest, ALengthBelowAPixelIsNotVisible)
{
    EXPECT_EQ(view.IsLengthVisible(nullptr, 50.0), 1);
    EXPECT_EQ(view.IsLengthVisible(nullptr, 1e-6), 0);
}

TEST_F(ViewHelpersTest, TheCrossCursorArmsReachThreeAndAHalfAperturesPlusThree)
{
    view.m_dAperture = 4.0;
    view.SetInputMode(1);
    const CPoint at{200, 150};
    Paint([&](platform::DeviceContext& dc) { view.DrawCrossCursor(&dc, at); });
    // With an aperture of 4 the reach is 3.5 * 4 + 3 = 17. The right arm is probed one pixel
    // inside that and one beyond it, the left arm at 17 itself.
    EXPECT_TRUE(White(200 + 16, 150));
    EXPECT_TRUE(White(200 - 17, 150));
    EXPECT_FALSE(White(200 + 18, 150));
    // The box spans twice the aperture: from 200 - 4 = 196 to 200 + 4 - 1 = 203 in x, and from 146
    // to 153 in y.
    EXPECT_TRUE(White(196, 146));  // the pick box, 8 pixels wide
    EXPECT_TRUE(White(203, 153));
}

TEST_F(ViewHelpersTest, ObjectTipNamesTheEntityAndIsEmptyOverAnEmptySpot)
{
    const int id = doc.Job().Drawing().AddLine({-100.0, 0.0, 0.0}, {100.0, 0.0, 0.0});
    doc.Job().Drawing().FindById(id)->SetLayerId(doc.Job().Drawing().GetCurrentLayerId());
    view.m_nWorkingMode = 0;
    view.RecomputePickDistance();
    const CPoint onLine = LP(5.0, 0.0);
    // A true result means the request was dealt with, not that there is text: the empty spot below
    // also returns true, with an empty tip.
    ASSERT_TRUE(view.OnToolTipNeedText(onLine));
    EXPECT_FALSE(view.m_strTipText.empty());
    EXPECT_EQ(view.m_bToolTipActive, 1);
    const CPoint empty = LP(5.0, 120.0);
    view.m_bToolTipActive = 0;
    ASSERT_TRUE(view.OnToolTipNeedText(empty));
    EXPECT_TRUE(view.m_strTipText.empty());
    EXPECT_EQ(view.m_bToolTipActive, 1);
    // Outside the client area, and in the Toolpath mode: no tip is asked for.
    view.m_strTipText = "kept";
    // A refused request returns false and must leave the old text alone, which the marker text
    // shows.
    EXPECT_FALSE(view.OnToolTipNeedText(CPoint{-5, 10}));
    view.m_nWorkingMode = 2;
    EXPECT_FALSE(view.OnToolTipNeedText(onLine));
    EXPECT_EQ(view.m_strTipText, "kept");
}

// The object tip and the status bar give X alike: a new job keeps the
// set-up's diameter programming, and both show the diameter.
TEST_F(ViewHelpersTest, TheObjectTipGivesXAsTheStatusBarDoes)
{
    ASSERT_EQ(doc.NewJob(), 1);
    ASSERT_EQ(doc.Job().WorkSetUp().m_nProgramMode, 1);
    EXPECT_DOUBLE_EQ(doc.Job().XFactor(), 2.0) << "the status bar's factor";
    const int id = doc.Job().Drawing().AddLine({-100.0, 10.0, 0.0}, {100.0, 10.0, 0.0});
    doc.Job().Drawing().FindById(id)->SetLayerId(doc.Job().Drawing().GetCurrentLayerId());
    view.m_nWorkingMode = 0;
    view.RecomputePickDistance();
    ASSERT_TRUE(view.OnToolTipNeedText(LP(5.0, 10.0)));
    // The X shown is the drawing's y times the factor: 10 * 2 gives 20.00000.
    EXPECT_NE(view.m_strTipText.find("X 20.00000"), std::string::npos) << view.m_strTipText;
    doc.Job().SetXFactor(1.0);  // radius programming
    // The same spot now reads 10 * 1 = 10.00000, so a changed factor must reach the next tip
    // without a new job.
    ASSERT_TRUE(view.OnToolTipNeedText(LP(5.0, 10.0)));
    EXPECT_NE(view.m_strTipText.find("X 10.00000"), std::string::npos) << view.m_strTipText;
}

TEST_F(ViewHelpersTest, EachCommandsPickFilterKeepsOnlyTheEntitiesItCanUse)
{
    CTavLine line(0, 0, 10, 0);
    arctype_record full;
    full.radius = 5.0;
    full.end_angle = 360.0;
    CTavArc circle(full);
    arctype_record part = full;
    // Differs from the circle in the end angle alone, so a filter that drops the circle but keeps
    // the arc has to go by the angles.
    part.end_angle = 90.0;
    CTavArc arc(part);
    CTavText text("T", {}, {});
    CTavLine onPart(0, 0, 5, 5);
    onPart.SetLayerId(CEntityList::LAYER_PART);
    CTavLine used(1, 1, 2, 2);
    // Holds one more reference than the other lines. Command 20071 must drop it for that, together
    // with the line on the part layer.
    used.AddRef();
    CTavLine selected(3, 3, 4, 4);
    selected.SetSelected(1);
    CTavLine onLayer7(5, 5, 6, 6);
    onLayer7.SetLayerId(7);
    // The filter works on pointers to these locals. The expected lists keep this order, because
    // comparing vectors also compares the order of their elements.
    const std::vector<CTavEntity*> all = {&line, &circle, &arc, &text, &onPart, &used, &selected, &onLayer7};

    struct Case {
        int mask, command;
        std::vector<CTavEntity*> kept;
    };
    const std::vector<CTavEntity*> noCircle = {&line, &arc, &text, &onPart, &used, &selected, &onLayer7};
    const std::vector<CTavEntity*> noText = {&line, &circle, &arc, &onPart, &used, &selected, &onLayer7};
    const Case cases[] = {
        {2, 20169, {&circle}},
        {0, 12345, all},
        {0, 20069, noCircle},  // Radius
        {0, 20070, noCircle},  // Chamfer
        {0, 20166, noCircle},  // Arc parallel
        {0, 20071, {&line, &circle, &arc, &text, &selected, &onLayer7}},
        {0, 20073, noText},  // Trim
        {0, 20074, noText},  // Extend
        {0, 20077, noText},  // Mirror
        {0, 20356, noText},  // Contouring
        {0, 20299, {&selected}},
        {1, 20352, {&onLayer7}},
    };
    // Needed by the 20352 row, which keeps only the entity on layer 7. The other rows run with the
    // list set too and must not be affected by it.
    view.CommandHost().m_idList = {7};  // Copy from layer's source layer
    for (Case c : cases) {
        std::vector<CTavEntity*> picked = all;
        view.m_nCurrentCommand = c.command;
        view.FilterPickedEntities(&c.mask, picked);
        EXPECT_EQ(picked, c.kept) << c.command;
    }
    view.m_nCurrentCommand = -1;
    view.CommandHost().m_idList.clear();
}

}  // namespace detail_ViewHelpers_test
