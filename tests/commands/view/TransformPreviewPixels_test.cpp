// The drag preview of Move, Rotate and Mirror on the screen: after the
// first defining point the selected line is drawn where the transformation
// with the cursor would put it, and it follows the cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ShellTestFolders.h"

namespace transformpreviewpixelstest {

class TransformPreviewPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.Job().Drawing().ResetLayers();
        view.SetDocument(&document);
        view.m_nWorkingMode = 0;
        view.m_bSnap = 0;
        view.m_bGrid = 0;
        view.m_bAxis = 0;
        for (int id : {20075, 20076, 20077})
            CTAVOView::RegisterStepHandler(id, commands::Find(id)->step.handler);
        view.resize(400, 300);
        view.show();
        for (int i = 0; i < 200 && !view.HasContext(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(view.HasContext());
        view.OnInitialUpdate();
        view.m_nFocusState = 1;
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        view.GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
        cx = (xmin + xmax) / 2;
        cy = (ymin + ymax) / 2;
        unit = std::min(xmax - xmin, ymax - ymin) / 8;
        // A horizontal line through the middle, a unit either side.
        document.Job().Drawing().AddLineOnLayer({cx - unit, cy, 0}, {cx + unit, cy, 0}, 0, 0, 0);
        background = Frame().pixel(5, 5);
    }

    QImage Frame()
    {
        QApplication::processEvents();
        return view.grabFramebuffer();
    }
    // Whether anything is drawn within two pixels of the world point.
    bool Drawn(const QImage& image, double x, double y)
    {
        CPoint q;
        view.UCtoLP(rxyzcoord_record{x, y, 0}, &q);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (image.valid(q.x + dx, q.y + dy) && image.pixel(q.x + dx, q.y + dy) != background)
                    return true;
        return false;
    }
    // Drawn at each of the points, three along each segment of the line.
    bool SegmentDrawn(const QImage& image, double x1, double y1, double x2, double y2)
    {
        for (double t : {0.2, 0.5, 0.8})
            if (!Drawn(image, x1 + t * (x2 - x1), y1 + t * (y2 - y1)))
                return false;
        return true;
    }
    bool SegmentClear(const QImage& image, double x1, double y1, double x2, double y2)
    {
        for (double t : {0.2, 0.5, 0.8})
            if (Drawn(image, x1 + t * (x2 - x1), y1 + t * (y2 - y1)))
                return false;
        return true;
    }
    void MoveMouseTo(double x, double y)
    {
        CPoint q;
        view.UCtoLP(rxyzcoord_record{x, y, 0}, &q);
        QMouseEvent event(QEvent::MouseMove, QPointF(q.x, q.y), view.mapToGlobal(QPointF(q.x, q.y)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    // Starts the command, picks the line and ends the selection.
    void SelectTheLine(int command)
    {
        ASSERT_EQ(view.OnCommand(command), 1);
        view.DispatchPickedPoint({cx, cy, 0}, nullptr, 2);
        ASSERT_EQ(view.OnCommand(20304), 1);
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
    double cx = 0, cy = 0, unit = 1;
    QRgb background = 0;
};

TEST_F(TransformPreviewPixels, MovedCopyFollowsTheCursor)
{
    const double up = 2 * unit, down = -2 * unit;
    EXPECT_TRUE(SegmentDrawn(Frame(), cx - unit, cy, cx + unit, cy));
    EXPECT_TRUE(SegmentClear(Frame(), cx - unit, cy + up, cx + unit, cy + up));
    SelectTheLine(20075);
    view.DispatchPickedPoint({cx, cy, 0}, nullptr, 2);
    ASSERT_EQ(view.m_nStep, 3);
    MoveMouseTo(cx, cy + up);
    QImage image = Frame();
    EXPECT_TRUE(SegmentDrawn(image, cx - unit, cy + up, cx + unit, cy + up));
    EXPECT_TRUE(SegmentDrawn(image, cx - unit, cy, cx + unit, cy)) << "the original stays until the commit";
    MoveMouseTo(cx, cy + down);
    image = Frame();
    EXPECT_TRUE(SegmentDrawn(image, cx - unit, cy + down, cx + unit, cy + down));
    EXPECT_TRUE(SegmentClear(image, cx - unit, cy + up, cx + unit, cy + up));
    view.OnDone();
    image = Frame();
    EXPECT_TRUE(SegmentClear(image, cx - unit, cy + down, cx + unit, cy + down)) << "Done takes the preview off";
}

TEST_F(TransformPreviewPixels, RotatedCopyTurnsWithTheCursorDirection)
{
    // About the line's left end: the cursor straight above turns it upright.
    const double x0 = cx - unit;
    SelectTheLine(20076);
    view.DispatchPickedPoint({x0, cy, 0}, nullptr, 2);
    ASSERT_EQ(view.m_nStep, 3);
    MoveMouseTo(x0, cy + 3 * unit);
    QImage image = Frame();
    EXPECT_TRUE(SegmentDrawn(image, x0, cy, x0, cy + 2 * unit));
    // Then straight below: the copy hangs down.
    MoveMouseTo(x0, cy - 3 * unit);
    image = Frame();
    EXPECT_TRUE(SegmentDrawn(image, x0, cy, x0, cy - 2 * unit));
    EXPECT_TRUE(SegmentClear(image, x0, cy + 0.5 * unit, x0, cy + 2 * unit));
}

TEST_F(TransformPreviewPixels, MirroredCopyAboutTheLineToTheCursor)
{
    // Mirror line through (cx, cy + unit), horizontal: the copy lies at cy + 2 units.
    SelectTheLine(20077);
    view.DispatchPickedPoint({cx, cy + unit, 0}, nullptr, 2);
    ASSERT_EQ(view.m_nStep, 3);
    MoveMouseTo(cx + 2 * unit, cy + unit);
    QImage image = Frame();
    EXPECT_TRUE(SegmentDrawn(image, cx - unit, cy + 2 * unit, cx + unit, cy + 2 * unit));
    // Again about a vertical line at cx + 1.25 units: the copy stands
    // right of it, and nothing is left where the other run had it.
    view.OnDone();
    SelectTheLine(20077);
    view.DispatchPickedPoint({cx + 1.25 * unit, cy - 3 * unit, 0}, nullptr, 2);
    MoveMouseTo(cx + 1.25 * unit, cy + 3 * unit);
    image = Frame();
    EXPECT_TRUE(SegmentDrawn(image, cx + 1.5 * unit, cy, cx + 3.5 * unit, cy));
    EXPECT_TRUE(SegmentClear(image, cx - unit, cy + 2 * unit, cx + unit, cy + 2 * unit));
}

}  // namespace transformpreviewpixelstest
