// "Show tool": the tool's picture has room for the tool, and the tool is in
// it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>

#include "tools/model/rotating/CToolDrill.h"
#include "tools/selection/ui/CToolPictureWnd.h"
#include "tools/selection/ui/CToolShapeDlg.h"

TEST(ToolShapeDialog, ShowsTheToolInAPictureOfItsOwnSize)
{
    CToolDrill tool;
    tool.dDiameter = 10.0;
    tool.dNoseAngle = 118.0;
    tool.dFluteLength = 40.0;
    tool.dLengthFromHolderFace = 60.0;
    tool.BuildOutline();
    CToolShapeDlg dlg;
    dlg.Picture().SetTool(&tool);
    dlg.InitDialog();
    dlg.show();
    QElapsedTimer waited;
    waited.start();
    while (!dlg.isVisible() && waited.elapsed() < 20000)
        QApplication::processEvents();
    CToolPictureWnd& picture = dlg.Picture();
    EXPECT_GE(picture.width(), int(CToolShapeDlg::kPictureWidth));
    EXPECT_GE(picture.height(), int(CToolShapeDlg::kPictureHeight));
    // The outline is drawn on the black background: many pixels of it, from
    // well left to well right of the picture.
    int drawn = 0, left = picture.width(), right = 0;
    const auto pictureDrawn = [&] {
        const QImage image = picture.grabFramebuffer();
        drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 40) {
                    ++drawn;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return drawn > 100;
    };
    waited.restart();
    bool seen = false;
    while (!(seen = pictureDrawn()) && waited.elapsed() < 20000)
        QApplication::processEvents();
    EXPECT_TRUE(seen) << drawn << " pixels drawn";
    EXPECT_GT(right - left, picture.width() / 4);
    dlg.hide();
}
