// The machining-area preview window headless: it takes the placeholder's
// place and each paint draws the joining lines in their colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QWidget>

#include "geometry/math/MathCore.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/TurningChainFixture.h"
#include "machining/turning/ui/COperationPreviewWnd.h"

namespace detail_operationPreviewWndTest {

// Pixels whose red, green and blue are each strong or faint as given (the
// renderer shades the lines a little).
int CountLike(const QImage& image, bool red, bool green, bool blue)
{
    auto strong = [](int v, bool want) { return want ? v > 0xC0 : v < 0x20; };
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (strong(qRed(p), red) && strong(qGreen(p), green) && strong(qBlue(p), blue))
                ++n;
        }
    return n;
}

TEST(OperationPreviewWnd, PaintsTheJoiningLinesOnEachChoice)
{
    SetGeometryTolerance(0.001);
    auto blank = turning_test::Chain({{2, 0, 0}, {2, 25, 0}, {-100, 25, 0}, {-100, 0, 0}});
    auto part = turning_test::Chain({{0, 15, 0}, {-40, 15, 0}, {-40, 20, 0}, {-80, 20, 0}});
    auto tool = turning_test::ExternalTool(0.0, 1);
    QWidget page;
    page.resize(400, 200);
    auto* placeholder = new QWidget(&page);
    auto* preview = new COperationPreviewWnd(&page);
    ASSERT_EQ(preview->Create(blank.get(), part.get(), tool.get(), QRect(), &page, 6522,
                              placeholder),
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

}  // namespace detail_operationPreviewWndTest
