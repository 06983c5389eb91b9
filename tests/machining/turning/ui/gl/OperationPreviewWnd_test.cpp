// The machining-area preview window headless: it takes the placeholder's
// place and each paint draws the joining lines in their colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

#include "common/DrawnAtWorldPoints.h"
#include "geometry/math/MathCore.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/ui/CAdvPropertySheet.h"
#include "machining/turning/ui/COperationPreviewWnd.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "opengl/COpenGL.h"
#include "common/PixelCounts.h"

namespace detail_operationPreviewWndTest {

using tavotest::CountLike;

TEST(OperationPreviewWnd, PaintsTheJoiningLinesOnEachChoice)
{
    SetGeometryTolerance(0.001);
    turning_ui_test::Sections sections;
    auto tool = turning_test::ExternalTool(0.0, 1);
    QWidget page;
    page.resize(400, 200);
    auto* placeholder = new QWidget(&page);
    auto* preview = new COperationPreviewWnd(&page);
    ASSERT_EQ(preview->Create(sections.blank.get(), sections.part.get(), tool.get(), QRect(),
                              &page, 6522, placeholder),
              1);
    EXPECT_TRUE(placeholder->isHidden());
    preview->resize(400, 200);
    page.show();
    // The start line is drawn in 0x0A0AFF, the end line in 0xFFFF00 (as
    // COLORREF values: red in the low byte).
    preview->m_nStartVertical = 0;
    preview->m_nEndVertical = 1;
    preview->m_nExtentsMode = 0;
    QImage image = preview->grabFramebuffer();
    EXPECT_GT(CountLike(image, false, true, true), 0);  // the end line
    EXPECT_GT(CountLike(image, true, false, false), 0);  // the start line
    EXPECT_EQ(preview->m_nEndLineVertical, 1);
    preview->m_nEndVertical = 0;
    preview->grabFramebuffer();
    EXPECT_EQ(preview->m_nEndLineVertical, 0);
    page.hide();
}


// The machining area page puts the preview in place of its frame, on the
// sheet's blank, part section and tool, and passes its choices on.
TEST(OperationPreviewWnd, TheMachiningAreaPageShowsItsChoices)
{
    SetGeometryTolerance(0.001);
    turning_ui_test::Sections sections;
    auto tool = turning_test::ExternalTool(0.0, 1);
    CAdvPropertySheet sheet(25511, nullptr, tool.get(), CMachContourZeza::CONTOUR_TURN,
                            sections.blank.get(), sections.part.get(), nullptr, 2);
    CAdvPropertyPage3& page = sheet.m_page3;
    page.m_nStartJoin = 0;
    page.m_nEndJoin = 1;
    sheet.InitDialog();
    sheet.show();
    COperationPreviewWnd* preview = page.GetPreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(page.GetDlgItem(6522)->isHidden());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->m_nCommandId, CMachContourZeza::CONTOUR_TURN);

    EXPECT_EQ(preview->m_nExtentsMode, 1);
    page.PressButton(6554);  // zoom in: only the piece and its lines
    EXPECT_EQ(preview->m_nExtentsMode, 0);
    EXPECT_GE(preview->width(), 320) << "the preview keeps the frame's room";
    QImage image = preview->grabFramebuffer();
    EXPECT_GT(CountLike(image, false, true, true), 0);  // the end line
    EXPECT_GT(CountLike(image, true, false, false), 0);  // the start line
    EXPECT_EQ(preview->m_nStartLineVertical, 0);
    EXPECT_EQ(preview->m_nEndLineVertical, 1);

    page.PressButton(5992);  // start: vertically
    page.PressButton(5995);  // end: horizontally
    preview->grabFramebuffer();
    EXPECT_EQ(preview->m_nStartLineVertical, 1);
    EXPECT_EQ(preview->m_nEndLineVertical, 0);
    page.PressButton(6554);
    EXPECT_EQ(preview->m_nExtentsMode, 1);
    sheet.hide();
}

// In the page's own preview, whatever its shape, the whole subject shows:
// the blank's outline at first, the part section with its joins zoomed in
// (contour turn, finish turn and contour face alike).
TEST(OperationPreviewWnd, TheWholeAreaShowsAtEitherZoom)
{
    SetGeometryTolerance(0.001);
    turning_ui_test::Sections sections;
    auto tool = turning_test::ExternalTool(0.0, 1);
    for (const int command : {int(CMachContourZeza::CONTOUR_TURN), 20174, int(CMachContourZeza::CONTOUR_FACE)}) {
        SCOPED_TRACE(command);
        CAdvPropertySheet sheet(25511, nullptr, tool.get(), command, sections.blank.get(),
                                sections.part.get(), nullptr, 2);
        CAdvPropertyPage3& page = sheet.m_page3;
        page.m_nStartJoin = 0;
        page.m_nEndJoin = 1;
        sheet.InitDialog();
        sheet.show();
        COperationPreviewWnd* preview = page.GetPreviewWindow();
        ASSERT_NE(preview, nullptr);
        QImage image = preview->grabFramebuffer();
        EXPECT_EQ(tavotest::PointsNotDrawn(*preview, image,
                                           {{2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}, {2, 0, 0}, {-50, 25, 0}}),
                  "");
        // The long flat blank fills the preview's width, not half of it.
        preview->MakeContextCurrent();
        CPoint face, end;
        preview->GetOpenGL()->UCtoLP(rxyzcoord_record{2, 25, 0}, &face);
        preview->GetOpenGL()->UCtoLP(rxyzcoord_record{-100, 25, 0}, &end);
        EXPECT_GT(face.x - end.x, image.width() * 8 / 10);
        page.PressButton(6554);
        image = preview->grabFramebuffer();
        EXPECT_EQ(tavotest::PointsNotDrawn(*preview, image,
                                           {{0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}, {-60, 20, 0}}),
                  "");
        sheet.hide();
    }
}

// Zoomed in, the view holds the piece and its joining lines and nothing
// else: the blank's edges that pass through that window are not drawn, and
// they come back when the view is zoomed out again.
TEST(OperationPreviewWnd, ZoomedInShowsOnlyThePieceAndItsLines)
{
    SetGeometryTolerance(0.001);
    turning_ui_test::Sections sections;
    auto tool = turning_test::ExternalTool(0.0, 1);
    CAdvPropertySheet sheet(25511, nullptr, tool.get(), CMachContourZeza::CONTOUR_TURN,
                            sections.blank.get(), sections.part.get(), nullptr, 2);
    CAdvPropertyPage3& page = sheet.m_page3;
    page.m_nStartJoin = 0;
    page.m_nEndJoin = 1;
    sheet.InitDialog();
    sheet.show();
    COperationPreviewWnd* preview = page.GetPreviewWindow();
    ASSERT_NE(preview, nullptr);
    // The blank's top and its face, away from the piece and the lines.
    const std::vector<rxyzcoord_record> blankOnly{{-20, 25, 0}, {-60, 25, 0}, {2, 21, 0}};
    QImage image = preview->grabFramebuffer();
    EXPECT_EQ(tavotest::PointsNotDrawn(*preview, image, blankOnly), "") << "zoomed out the blank shows";

    page.PressButton(6554);
    ASSERT_EQ(page.GetDlgItemText(6554), "&Zoom out");
    image = preview->grabFramebuffer();
    // The piece and both joining lines (to the blank's face at x 2 and its
    // top at y 25) are drawn ...
    EXPECT_EQ(tavotest::PointsNotDrawn(*preview, image,
                                       {{-20, 15, 0}, {-40, 18, 0}, {-60, 20, 0}, {1, 15, 0}, {-80, 23, 0}}),
              "");
    // ... and where only the blank would be, inside the window, nothing is.
    const QRgb background = image.pixel(0, 0);
    preview->MakeContextCurrent();
    for (const rxyzcoord_record& p : blankOnly) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        CPoint q;
        preview->GetOpenGL()->UCtoLP(p, &q);
        ASSERT_TRUE(image.rect().adjusted(3, 3, -3, -3).contains(q.x, q.y)) << "the point lies inside the view";
        int lit = 0;
        for (int y = q.y - 2; y <= q.y + 2; ++y)
            for (int x = q.x - 2; x <= q.x + 2; ++x)
                lit += image.pixel(x, y) != background ? 1 : 0;
        EXPECT_EQ(lit, 0) << "the blank is drawn zoomed in";
    }

    page.PressButton(6554);
    image = preview->grabFramebuffer();
    EXPECT_EQ(tavotest::PointsNotDrawn(*preview, image, blankOnly), "") << "zoomed out again the blank shows";
    sheet.hide();
}

}  // namespace detail_operationPreviewWndTest
