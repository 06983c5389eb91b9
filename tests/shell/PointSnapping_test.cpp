// The view's point services for dispatched clicks: the object and grid snap,
// the second look that the line commands take at a one-shot point, and ortho.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <string>

#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"

namespace detail_PointSnapping_test {

// The automatic snap, recognisable by where it puts a point.
int SnapTo50(CTAVOView&, const rxyzcoord_record&, rxyzcoord_record& found, int& kind)
{
    found = {50.0, 50.0, 0.0};
    kind = 1;
    return 1;
}

class PointSnappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.Job().Drawing().ResetLayers();
        view.SetDocument(&document);
        view.m_nWorkingMode = 0;
        view.m_dPickDistance = 2.0;
        view.m_dGridSize = 5.0;
    }
    void TearDown() override
    {
        CTAVOView::SetSnapSearchHook(nullptr);
        view.SetDocument(nullptr);
    }
    void Circle(double cx, double cy, double r)
    {
        arctype_record a;
        a.cx = cx;
        a.cy = cy;
        a.radius = r;
        a.start_angle = 0;
        a.end_angle = 360;
        document.Job().Drawing().AddArcOnLayer(a, 20050, 0, 0);
    }
    void Show()
    {
        view.resize(600, 400);
        view.show();
        for (int i = 0; i < 100 && !view.HasContext(); ++i)
            QApplication::processEvents();
        view.OnInitialUpdate();
        view.m_nFocusState = 1;
        // Window and world points are converted with the matrices of the last frame.
        view.repaint();
        QApplication::processEvents();
    }
    void ClickAt(double x, double y)
    {
        CPoint at;
        view.UCtoLP(rxyzcoord_record{x, y, 0.0}, &at);
        const QPointF w(at.x, at.y);
        QMouseEvent move(QEvent::MouseMove, w, view.mapToGlobal(w), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QMouseEvent press(QEvent::MouseButtonPress, w, view.mapToGlobal(w), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, w, view.mapToGlobal(w), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&view, &release);
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
};

TEST_F(PointSnappingTest, OneShotPointsAreTakenOnceMoreByTheLineCommandsOnly)
{
    CTAVOView::SetSnapSearchHook(&SnapTo50);
    document.Job().Drawing().AddLineOnLayer({0, 0.5, 0}, {10.5, 0.5, 0}, 20041, 0, 0);
    struct Case {
        int command;
        int oneShot;  // a one-shot snap gave the point
        int snap;
        int grid;
        int result;
        double x, y;
    } cases[] = {
        {20041, 0, 1, 0, 1, 50, 50},          // the automatic snap
        {20050, 0, 1, 1, 1, 50, 50},
        {20003, 0, 1, 1, 0, 10.125, 0.125},   // Zoom and Pan never snap
        {20017, 0, 1, 1, 0, 10.125, 0.125},
        {-1, 0, 1, 1, 0, 10.125, 0.125},      // no command
        {20041, 0, 0, 1, 0, 10.125, 0.125},   // snap off
        {20041, 1, 1, 1, 1, 10, 0},           // the grid node, nearer than the line's end
        {20042, 1, 1, 0, 1, 10.5, 0.5},       // the line's end
        {20041, 1, 0, 1, 0, 10.125, 0.125},   // snap off: the one-shot point stays
        {20050, 1, 1, 1, 0, 10.125, 0.125},   // other commands keep the one-shot point
        {20003, 1, 1, 1, 0, 10.125, 0.125},
    };
    for (const Case& c : cases) {
        view.m_nCurrentCommand = c.command;
        view.m_bPointSnapped = c.oneShot;
        view.m_bSnap = c.snap;
        view.m_bGrid = c.grid;
        rxyzcoord_record p{10.125, 0.125, 0};
        EXPECT_EQ(view.SnapPickedPoint(p), c.result) << c.command << " one-shot " << c.oneShot;
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.command << " one-shot " << c.oneShot;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.command << " one-shot " << c.oneShot;
    }
}

TEST_F(PointSnappingTest, OrthoStraightensTheSecondPointOfTheLineCommands)
{
    view.m_ptAnchor = {1, 2, 0};
    struct Case {
        int command;
        int step;
        int ortho;
        double degrees;
        int result;
        const char* becomes;  // "h" horizontal, "v" vertical, "-" as clicked
    } cases[] = {
        {20041, 2, 1, 44, 1, "h"},  {20041, 2, 1, 46, 1, "v"},  {20042, 2, 1, 45, 1, "-"},
        {20042, 2, 1, 134, 1, "v"}, {20042, 2, 1, 136, 1, "h"}, {20041, 2, 1, 224, 1, "h"},
        {20041, 2, 1, 226, 1, "v"}, {20041, 2, 1, 315, 1, "-"},
        {20041, 2, 0, 10, 1, "-"},  // ortho off: the point is taken as it is
        {20041, 1, 1, 10, 0, "-"},  // the first point
        {20050, 2, 1, 10, 0, "-"},  // another command
    };
    for (const Case& c : cases) {
        view.m_nCurrentCommand = c.command;
        view.m_nStep = c.step;
        view.m_bOrtho = c.ortho;
        const double a = c.degrees * 3.14159265358979323846 / 180.0;
        // Exact diagonals: equal legs, so that no rounding decides.
        const bool diagonal = c.degrees == 45 || c.degrees == 315;
        const rxyzcoord_record clicked = diagonal ? rxyzcoord_record{1 + 7.0, 2 + (c.degrees == 45 ? 7.0 : -7.0), 0}
                                                  : rxyzcoord_record{1 + 10 * std::cos(a), 2 + 10 * std::sin(a), 0};
        rxyzcoord_record p = clicked;
        EXPECT_EQ(view.ApplyOrtho(p), c.result) << c.command << " at " << c.degrees;
        const std::string becomes = c.becomes;
        EXPECT_DOUBLE_EQ(p.x, becomes == "v" ? 1.0 : clicked.x) << c.degrees;
        EXPECT_DOUBLE_EQ(p.y, becomes == "h" ? 2.0 : clicked.y) << c.degrees;
    }
}

TEST_F(PointSnappingTest, LineFromTheCentreOfACircleStartsAtTheGridNodeNextToIt)
{
    Show();
    view.m_dPickDistance = 2.0;
    view.m_bSnap = 1;
    view.m_bGrid = 1;
    Circle(10.25, 0.25, 5);
    ASSERT_EQ(view.OnCommand(20041), 1);
    // Center of, then a click on the circle: the centre, then the node at (10, 0).
    ASSERT_EQ(view.OnCommand(20295), 1);
    ClickAt(15.25, 0.25);
    ASSERT_EQ(view.m_nStep, 1);
    EXPECT_NEAR(view.m_ptAnchor.x, 10.0, 1e-9);
    EXPECT_NEAR(view.m_ptAnchor.y, 0.0, 1e-9);
    // Without the grid the centre itself ends the line.
    view.m_bGrid = 0;
    ASSERT_EQ(view.OnCommand(20295), 1);
    ClickAt(10.25, 5.25);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    const CTavLine* line = nullptr;
    for (auto& e : document.Job().Drawing().Entities())
        if (!e->IsDeleted() && e->GetType() == ENTITY_LINE)
            line = dynamic_cast<const CTavLine*>(e.get());
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->StartPoint().x, 10.0, 1e-9);
    EXPECT_NEAR(line->StartPoint().y, 0.0, 1e-9);
    EXPECT_NEAR(line->EndPoint().x, 10.25, 1e-9);
    EXPECT_NEAR(line->EndPoint().y, 0.25, 1e-9);
    EXPECT_TRUE(messages->shown().empty());
}

}  // namespace detail_PointSnapping_test

