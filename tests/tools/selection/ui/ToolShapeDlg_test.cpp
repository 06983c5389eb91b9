// "Show tool": the tool's picture has room for the tool, and the whole tool
// is in it, fitted to the picture's frame whatever the tool's proportions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <functional>
#include <memory>

#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/selection/ui/CToolPictureWnd.h"
#include "tools/selection/ui/CToolShapeDlg.h"
#include "common/OpenGLWindows.h"

namespace detail_toolShapeDlgTest {

std::unique_ptr<CToolData> LongDrill()
{
    auto tool = std::make_unique<CToolDrill>();
    tool->dDiameter = 10.0;
    tool->dNoseAngle = 118.0;
    tool->dFluteLength = 40.0;
    tool->dLengthFromHolderFace = 60.0;
    return tool;
}

std::unique_ptr<CToolData> TurningTool()
{
    auto tool = std::make_unique<CToolExtZeza>();
    tool->dToolNoseRadius = 0.8;
    tool->dToolNoseAngle = 80.0;
    tool->dCuttingAngle = 95.0;
    tool->dCuttingLength = 12.0;
    tool->dHolderWidth = 20.0;
    tool->dHolderLength = 100.0;
    tool->strISOHolderStyle = "L";
    return tool;
}

// The same on the front turret: mirrored, its tip at the top of the outline.
std::unique_ptr<CToolData> FrontTurretTool()
{
    std::unique_ptr<CToolData> tool = TurningTool();
    tool->nTurretPosition = 0;
    return tool;
}

}  // namespace detail_toolShapeDlgTest

TEST(ToolShapeDialog, ShowsTheWholeToolInAPictureOfItsOwnSize)
{
    TAVO_SKIP_WITHOUT_OPENGL_WINDOWS();
    using Maker = std::function<std::unique_ptr<CToolData>()>;
    for (const Maker& make : {Maker(detail_toolShapeDlgTest::LongDrill), Maker(detail_toolShapeDlgTest::TurningTool),
                             Maker(detail_toolShapeDlgTest::FrontTurretTool)}) {
        std::unique_ptr<CToolData> tool = make();
        SCOPED_TRACE(tool->GetToolClass());
        tool->BuildOutline();
        CToolShapeDlg dlg;
        dlg.Picture().SetTool(tool.get());
        dlg.InitDialog();
        dlg.show();
        QElapsedTimer waited;
        waited.start();
        while (!dlg.isVisible() && waited.elapsed() < 20000)
            QApplication::processEvents();
        CToolPictureWnd& picture = dlg.Picture();
        EXPECT_GE(picture.width(), int(CToolShapeDlg::kPictureWidth));
        EXPECT_GE(picture.height(), int(CToolShapeDlg::kPictureHeight));
        // The outline is drawn on the black background: many pixels of it,
        // none on the picture's edges (the frame cuts nothing off), filling
        // the picture in one direction at least.
        int drawn = 0, left = 0, right = 0, top = 0, bottom = 0, width = 0, height = 0;
        const auto pictureDrawn = [&] {
            const QImage image = picture.grabFramebuffer();
            width = image.width();
            height = image.height();
            drawn = 0;
            left = width;
            top = height;
            right = bottom = -1;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (qGray(image.pixel(x, y)) > 40) {
                        ++drawn;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            return drawn > 100;
        };
        waited.restart();
        bool seen = false;
        while (!(seen = pictureDrawn()) && waited.elapsed() < 20000)
            QApplication::processEvents();
        EXPECT_TRUE(seen) << drawn << " pixels drawn";
        EXPECT_GT(left, 0);
        EXPECT_GT(top, 0);
        EXPECT_LT(right, width - 1);
        EXPECT_LT(bottom, height - 1);
        EXPECT_TRUE(right - left > width / 2 || bottom - top > height / 2)
            << "the tool spans " << right - left << " x " << bottom - top << " of " << width << " x " << height;
        dlg.hide();
    }
}
