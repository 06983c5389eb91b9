// One rendered picture per tool family: the outline drawn through the
// renderer into a frame buffer, then checked pixel by pixel, so that an
// outline that only looks right in its numbers (nothing drawn, entities
// far away, non-finite points) does not pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "common/EglTestContext.h"
#include "common/TestSupport.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"
#include "opengl/COpenGL.h"
#include "platform/base/MessageService.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolEndMill.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace toolmodel_picture_test {

// Side of the square frame buffer in pixels. The GL surface, the projection in Project and the row
// stride of the pixel scan all use it, so they must change together.
constexpr int kSize = 160;

// Starts inside out, with the minima at 1e300 and the maxima at -1e300, so the first Add sets all
// four limits, and a box that no point entered can still be told apart.
struct Box {
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    void Add(double x, double y)
    {
        xmin = std::min(xmin, x);
        ymin = std::min(ymin, y);
        xmax = std::max(xmax, x);
        ymax = std::max(ymax, y);
    }
    // The order test is needed beside isfinite: the starting limits are finite numbers themselves,
    // so an outline without lines or arcs would otherwise count as a usable box. An infinite
    // coordinate is caught by isfinite.
    bool IsFinite() const
    {
        return std::isfinite(xmin) && std::isfinite(ymin) && std::isfinite(xmax) &&
               std::isfinite(ymax) && xmin <= xmax && ymin <= ymax;
    }
};

// The extent of the outline in x and y, arcs walked along their sweep.
Box OutlineBox(const CToolData& tool)
{
    Box box;
    for (const auto& e : tool.GetOutline().Entities()) {
        if (e->GetType() == ENTITY_LINE) {
            const auto& line = static_cast<const CTavLine&>(*e);
            box.Add(line.StartPoint().x, line.StartPoint().y);
            box.Add(line.EndPoint().x, line.EndPoint().y);
        } else if (e->GetType() == ENTITY_ARC) {
            const arctype_record& a = static_cast<const CTavArc&>(*e).GetArcData();
            // Arc angles are in degrees when unit is 1 and are used as radians otherwise.
            const double k = a.unit == 1 ? 3.141592653589793 / 180.0 : 1.0;
            double start = a.start_angle * k, end = a.end_angle * k;
            // Brings the end past the start so that the arc is walked counter-clockwise. An arc
            // from 270 to 0 degrees becomes 270 to 360 and covers the lower right quarter, not the
            // three quarters it leaves out.
            while (end < start)
                end += 2 * 3.141592653589793;
            // The ends alone would miss the bulge: a half circle from 0 to 180 degrees has both
            // ends at cy but reaches cy + radius. The 91 samples include both ends, so a quarter
            // arc is stepped by one degree and a full circle by four.
            for (int i = 0; i <= 90; ++i) {
                const double t = start + (end - start) * i / 90.0;
                box.Add(a.cx + a.radius * std::cos(t), a.cy + a.radius * std::sin(t));
            }
        }
    }
    return box;
}

// Pixel rectangle, bottom-up rows as OpenGL counts them.
struct PixelBox {
    // Starts empty, beyond the buffer on every side. If no pixel passes the colour test, the drawn
    // box keeps these values and the comparisons with the expected sides fail.
    int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
};

// Gives each test its own GL surface and renderer and sets the geometry tolerance to 0.001 for its
// duration. A test fills in a tool and calls ExpectPicture, which builds the outline and hands it
// to ExpectDrawnOutline; that one compares the drawn pixels with the box Project derives from the
// entities. The tolerance is shared by the whole process, so TearDown puts the old value back.
class ToolOutlinePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves SetUp at once and the test body does not run, but TearDown still
        // does.
        if (!gl.IsValid())
            GTEST_SKIP() << "no surfaceless EGL context on this machine";
        ASSERT_EQ(renderer.InitializeOpenGL(nullptr), 1);
        saved = GetGeometryTolerance();
        SetGeometryTolerance(0.001);
    }
    void TearDown() override
    {
        // After a skip saved still holds its initial 0.0 and not a tolerance that was read, so it
        // must not be written back.
        if (gl.IsValid())
            SetGeometryTolerance(saved);
    }

    // Builds the tool, draws its outline in the tool colour (green) into a
    // square window a fifth larger than the outline and checks the pixels:
    // some are drawn, none lies outside the outline's projected box, and the
    // drawn pixels reach every side of that box.
    void ExpectPicture(CToolData& tool, const char* family)
    {
        tool.DeleteOutline();
        ASSERT_EQ(tool.BuildOutline(), TOOL_BUILD_OK) << family << ": " << tool.GetBuildMessage();
        ExpectDrawnOutline(tool, family);
    }

    // Works on an outline that is already built, so the form tool, which builds its outline from a
    // folder, can use it too. A failed ASSERT leaves only this function, which is why both callers
    // make it their last step.
    void ExpectDrawnOutline(CToolData& tool, const char* family)
    {
        ASSERT_GT(tool.GetOutline().GetCount(), 0) << family;
        const Box box = OutlineBox(tool);
        ASSERT_TRUE(box.IsFinite()) << family;

        // Half the side of the window: 0.6 of the longer extent plus 1, which keeps the window
        // open even for an outline without size. A 20 by 10 outline from the origin gives 13, so
        // the window runs from -3 to 23 in x and from -8 to 18 in y.
        const double half = std::max(box.xmax - box.xmin, box.ymax - box.ymin) * 0.6 + 1.0;
        const double cx = (box.xmin + box.xmax) * 0.5, cy = (box.ymin + box.ymax) * 0.5;
        renderer.SetWorldWindow(cx - half, cy - half, cx + half, cy + half);
        renderer.SetScaleRatio();
        // Colour 4 has to arrive in the buffer as green, because the scan below counts nothing
        // else.
        tool.SetColour(4);
        renderer.PrepareForDrawing();
        tool.GetOutline().DrawAllGLColored(renderer, 0, 1, tool.GetColour());
        renderer.PostDrawing();
        const auto pixels = gl.Pixels();

        const PixelBox expected = Project(box);
        PixelBox drawn;
        int count = 0, outside = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Four bytes per pixel, kSize pixels per row, bottom row first: x = 3, y = 2
                // starts at byte (2 * 160 + 3) * 4 = 1292.
                const unsigned char* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
                // Keeps clearly green pixels and passes over the background and anything drawn in
                // another colour.
                if (!(p[1] > 150 && p[0] < 80 && p[2] < 80))
                    continue;
                ++count;
                drawn.x0 = std::min(drawn.x0, x);
                drawn.y0 = std::min(drawn.y0, y);
                drawn.x1 = std::max(drawn.x1, x);
                drawn.y1 = std::max(drawn.y1, y);
                // Two pixels of slack absorb the rounding between the floor in Project and the way
                // lines are rasterised.
                if (x < expected.x0 - 2 || x > expected.x1 + 2 || y < expected.y0 - 2 ||
                    y > expected.y1 + 2)
                    ++outside;
            }
        }
        // Asks for more pixels than two full-width edges would have. With the 20 by 10 example the
        // box spans columns 18 to 141, so more than 246 pixels must be green.
        EXPECT_GT(count, 2 * (expected.x1 - expected.x0)) << family << ": too little drawn";
        EXPECT_EQ(outside, 0) << family << ": pixels outside the outline's box";
        // Staying inside the box is not enough, since a fragment of the outline would do that too.
        // Each side of the drawn box must also lie within two pixels of its expected place.
        EXPECT_LE(std::abs(drawn.x0 - expected.x0), 2) << family;
        EXPECT_LE(std::abs(drawn.x1 - expected.x1), 2) << family;
        EXPECT_LE(std::abs(drawn.y0 - expected.y0), 2) << family;
        EXPECT_LE(std::abs(drawn.y1 - expected.y1), 2) << family;
        tool.DeleteDisplayList(renderer);
    }

    // The box in pixels of the window the renderer settled on.
    PixelBox Project(const Box& box) const
    {
        double wx0, wy0, wx1, wy1;
        // Reads the window back after drawing, because the renderer may have changed the one it
        // was given, and a projection with the requested limits would then be off.
        renderer.GetWorldWindow(&wx0, &wy0, &wx1, &wy1);
        // Linear map from world to pixel column. With a window from -3 to 23, x = 20 gives 23 / 26
        // * 160 = 141.5 and so column 141. The row map has no flip, since both sides count rows
        // from the bottom.
        auto px = [&](double x) { return static_cast<int>(std::floor((x - wx0) / (wx1 - wx0) * kSize)); };
        auto py = [&](double y) { return static_cast<int>(std::floor((y - wy0) / (wy1 - wy0) * kSize)); };
        PixelBox p;
        p.x0 = px(box.xmin);
        p.x1 = px(box.xmax);
        p.y0 = py(box.ymin);
        p.y1 = py(box.ymax);
        return p;
    }

    // Declared before the renderer on purpose: members are built in this order and destroyed in
    // reverse, so the context exists for the renderer's whole life.
    tavotest::SurfacelessGl gl{kSize, kSize};
    COpenGL renderer;
    platform::ScopedRecordingMessages messages;
    double saved = 0.0;
};

TEST_F(ToolOutlinePicture, ExternalTurningTool)
{
    CToolExtZeza t;
    t.strISOHolderStyle = "L";
    t.nInsertShape = 0;
    t.dToolNoseAngle = 80;
    t.dCuttingAngle = 95;
    t.dToolNoseRadius = 0.8;
    t.dCuttingLength = 12.9;
    t.dHolderWidth = 25;
    t.dHolderLength = 150;
    t.iToolHand = 0;
    ExpectPicture(t, "external turning");
}

TEST_F(ToolOutlinePicture, InternalTurningTool)
{
    CToolIntZeza t;
    t.strISOBarStyle = "L";
    t.nInsertShape = 0;
    t.dCutEdgeAngle = 95;
    t.dToolNoseAngle = 80;
    t.dCutEdgeLength = 12;
    t.dToolNoseRadius = 0.4;
    t.dBarDiameter = 16;
    t.dBarLength = 100;
    t.dTipOffset = 10;
    t.iToolHand = 0;
    // The qualified name reaches the CToolData member even where a derived class declares one of
    // the same name, so both ways of reading the hand give 0.
    t.CToolData::iToolHand = 0;
    ExpectPicture(t, "internal turning");
}

TEST_F(ToolOutlinePicture, BackBoringTool)
{
    CToolBackBore t;
    t.nInsertShape = 0;
    t.dCutEdgeAngle = 95;
    t.dToolNoseAngle = 80;
    t.dToolNoseRadius = 0.4;
    t.dCutEdgeLength = 12;
    t.dBarDiameter = 25;
    t.dBarLength = 150;
    t.dTipDistanceFromEnd = 20;
    t.dTipOffset = 10;
    ExpectPicture(t, "back boring");
}

TEST_F(ToolOutlinePicture, ThreadingTool)
{
    CToolExtThread t;
    t.dThreadAngle = 60;
    t.dMaxThreadDepth = 1.5;
    t.dShankWidth = 20;
    t.dShankLength = 100;
    t.iToolHand = 0;
    ExpectPicture(t, "threading");
}

TEST_F(ToolOutlinePicture, GroovingTool)
{
    CToolExtGroove t;
    t.dToolTipWidth = 3;
    t.dShankWidth = 20;
    t.dShankLength = 100;
    t.dEffectiveCutLength = 15;
    t.dToolNoseRadius = 0.2;
    t.iToolHand = 0;
    ExpectPicture(t, "grooving");
}

TEST_F(ToolOutlinePicture, MillingTool)
{
    CToolEndMill t;
    t.dDiameter = 10;
    t.dFluteLength = 20;
    t.dLengthFromHolderFace = 50;
    t.nMachineKind = 11;
    ExpectPicture(t, "milling");
}

TEST_F(ToolOutlinePicture, DrillingTool)
{
    CToolDrill t;
    t.dDiameter = 10;
    t.dNoseAngle = 118;
    t.dFluteLength = 40;
    t.dLengthFromHolderFace = 60;
    t.nMachineKind = 12;
    ExpectPicture(t, "drilling");
}

TEST_F(ToolOutlinePicture, CombinationTool)
{
    CToolCombination t;
    // The diameters grow from step to step, and the lengths add up to 24, well under the 60 from
    // the holder face.
    t.nNumOfSteps = 3;
    t.dStep1Diameter = 5;
    t.dStep2Diameter = 8;
    t.dStep3Diameter = 12;
    t.dStep1Length = 10;
    t.dStep2Length = 8;
    t.dStep3Length = 6;
    t.dStep1Angle = 118;
    t.dStep2Angle = 90;
    t.dStep3Angle = 90;
    t.dLengthFromHolderFace = 60;
    t.nMachineKind = 12;
    ExpectPicture(t, "combination");
}

TEST_F(ToolOutlinePicture, FormTool)
{
    tavotest::TempDir dir;
    // A closed profile of 20 by 10 with its upper right corner rounded. Records starting with 1
    // are lines given by their two ends. The one starting with 2 is an arc about (15, 5) with
    // radius 5 from 0 to 90 degrees, which joins the line ending at (20, 5) to the one starting at
    // (15, 10).
    tavotest::WriteText(dir.path() / "profile.ft",
                        "Form tool 8.0\n0\n1 0 0 20 0\n1 20 0 20 5\n2 1 15 5 5 0 90\n"
                        "1 15 10 0 10\n1 0 10 0 0\n");
    CToolForm t;
    t.strShapeFileName = "profile";
    t.lFormToolClass = 20;
    t.CreateBaseTool();
    // Called directly instead of through ExpectPicture, because the folder of the shape file has
    // to be passed in. The tool names the file without its extension.
    ASSERT_EQ(t.BuildOutlineFrom(dir.path().string()), 1);
    const Box box = OutlineBox(t);
    // The tight tolerance holds because the arc's own ends, at 0 and 90 degrees, are among the
    // sampled points, and the straight edges reach the same limits.
    EXPECT_NEAR(box.xmax, 20.0, 1e-9);
    EXPECT_NEAR(box.ymax, 10.0, 1e-9);
    ExpectDrawnOutline(t, "form tool");
}

}  // namespace toolmodel_picture_test
